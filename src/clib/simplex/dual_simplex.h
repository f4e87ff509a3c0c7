// Dual simplex on the simplex work record glp_t: bounded dual simplex with
// a crash start basis, dual steepest-edge pricing, a bound-flipping ratio
// test with Harris tolerances, cost perturbation, a dual phase 1 on the
// auxiliary box problem, and a feasibility pass that tells infeasible from
// unbounded.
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
