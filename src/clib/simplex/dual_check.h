// Termination checks of the dual simplex.
#pragma once

#include "clib/base/timer.h"

struct glp_t;

// Pass state of the termination checks that the work record does not hold
// yet. The dual start clears it; the driver keeps it current.
struct dual_term_t {
  double ilim = -1.0;      // iteration limit of the pass (negative: none)
  double iterprev = 0.0;   // iterations of earlier work records of the solve
  double tlim = -1.0;      // time limit in seconds (negative: none)
  lt_time_t start{};       // start time for the checkpoint
  int ndinftrue = 0;       // dual infeasibilities against the unperturbed costs
  int nbshift = 0;         // basic variables with a cost perturbation
  int rhscndlen = 0;       // leaving-row candidates left (0: none)
  int nmodetgl = 0;        // phase changes of the pass
  double cepsbase = 0.0;
  double minopttol = 1e-9, maxopttol = 1e-2;  // range of the raised ceps
  int usecutoff = 0;
  double cutoff = 0.0;     // cutoff in the user's objective sense
  double objcomp = 0.0;    // objective with the unperturbed costs
  double curobj = 0.0;     // objective with the costs in force
  int npinfprev = 0, ndinfprev = 0;
  double lastobj = 0.0, pinfref = 0.0;
  int cutoffcnt1 = 0, cutoffcnt2 = 0;
  char mletter = 'D';
  const char *unit = "dsimplex";  // source unit named in the trace lines
};

// Tests the reduced costs glp->rdc of all nonbasic, non-fixed variables of
// the n+m against tol: at lower bound rdc >= -tol, at upper bound
// rdc <= tol (in dual phase 3 also rdc >= -tol), free |rdc| <= tol.
// Basic variables and variables with equal bounds are not tested.
// Returns 1 when every variable passes (also for an empty record or a null
// pointer), else 0.
int check_if_feas_ceps(const glp_t *glp, double tol);

// Termination check of dual phases 1 and 2, run once per pass through the
// driver loop with current reduced costs and basic values. Sets glp->xstat
// (iteration or time limit, optimal, infeasible, infeasible or unbounded,
// cutoff, method switch) or asks for a refactorization to confirm a verdict
// (glp->wfact). The iteration limit stops when iter + iterprev >= ilim, so
// a limit of N allows N iterations. ceps0 is the optimality tolerance at the
// start of the pass; *objunscaled and *oscalsaved belong to the driver,
// which restores the objective scaling when the pass ends with *objunscaled
// set. Returns 0, the checkpoint value after a time limit (positive), or a
// negative value on an interrupt.
int check_terminate_phase12(glp_t *glp, double ceps0, int *objunscaled, double *oscalsaved,
                            dual_term_t *st);

// Termination check of dual phase 3 (bounds truncated at bndinf). Like the
// phase 1/2 check, but with the cutoff before the verdict, the verdict only
// with the merged candidate list (glp->dpickrow 0), bound moves of
// perturbed columns instead of an infeasible-or-unbounded verdict, and no
// phase change. A time limit returns 0 (xstat tells); an interrupt returns
// the negative checkpoint value.
int check_terminate_phase3(glp_t *glp, double ceps0, int *objunscaled, double *oscalsaved,
                           dual_term_t *st);
