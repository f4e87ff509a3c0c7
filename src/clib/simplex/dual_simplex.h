// Dual simplex on the simplex work record glp_t: bounded dual simplex with
// a crash start basis, dual steepest-edge pricing, the ratio tests of the
// dual ratio type (long-step bound flipping by default), cost perturbation,
// a dual phase 1 (by default the slope walk on the phase-1 values rhs1p1,
// on request the auxiliary box problem: glp->dphase1_kind), a dual phase 3 over bounds
// truncated at a big-M (VX_IPARAM_SPLEX_DUAL_PHASE 3), and a feasibility
// pass that tells infeasible from unbounded.
#pragma once

#include "clib/base/timer.h"

struct glp_t;
struct VXmodel;

// Limits and checkpoint of one dual pass.
struct dual_ctl_t {
  double itrlim;     // iteration limit of the pass (negative: none)
  double tlim;       // time limit in seconds (negative: none)
  lt_time_t start;   // start time for the checkpoint
  int top_level;     // forced checkpoint calls
  int warm;          // the record holds a basis to start from
};

// Runs the dual simplex from the basis in glp->cbas/rbas (the slack basis
// when glp->nobasis is set). Leaves values in glp->xval (work-record units),
// reduced costs in glp->rdc (row duals in entries n+i) and the exit status
// in glp->xstat (XSTAT_OPT, _INF, _UNB, _ITERLIM, _TIMELIM, _INTERRUPT).
// Returns 0, or 2019 when the basis cannot be factorized.
int vxi_dual_simplex(glp_t *glp, const dual_ctl_t *ctl);

// Dual phase from the dual infeasibilities (glp->ndinf) after a
// factorization: phase 3 stays for the whole pass; phase 2 falls back to
// phase 1 when infeasibilities appear (and marks the perturbation on when
// glp->dinfup_cnt or dinflo_cnt counted shifts); phases 0 and 1 go to
// phase 2 without infeasibilities, and an undecided phase 0 with some goes
// to phase 1. Other values are left alone. Logs the change.
void choose_dual_phase(glp_t *glp);

// Sign recovery of the row duals: flips the sign bit of x[k] for every
// logical k (n <= k < n+m) whose status is -1 or -4. The last step of a
// dual pass that ends with a verdict of its own (not a switch, an interrupt
// or a failure): afterwards the entries n+i of glp->rdc hold the row duals
// in the sign the primal pass leaves and the installation reads.
void drecover(glp_t *glp, double *x);
