// Primal simplex on the simplex work record glp_t: bounded primal simplex
// with a composite phase 1 (bound violations of the basic variables plus
// the costs over bigM), devex or partial pricing, a two-pass ratio test with
// bound swings, a progress monitor that perturbs degenerate basic values
// (removed before any verdict), and an unbounded ray recorded by its column
// in glp->pivj_xray.
#pragma once

#include "clib/simplex/dual_simplex.h"

struct glp_t;

// Runs the primal simplex from the basis in glp->cbas/rbas (a crash basis
// when glp->nobasis is set or the given basis is ill-conditioned, the
// identity basis when the given basis is not consistent). Logs the start
// basis, an entry line and every status change at the record's print level.
// Leaves values in glp->xval (work-record units), reduced costs in glp->rdc
// (row duals in entries n+i) and the exit status in glp->xstat (XSTAT_OPT,
// _INF, _UNB, _ITERLIM, _TIMELIM, _INTERRUPT, or XSTAT_SWITCH: a numerical
// failure or an untrusted ray hands the basis to the dual, counted in
// glp->dpswitch, while at most two switches were requested). Returns 0,
// 2019 after a numerical failure with the switches used up, or 2001
// without memory.
int vxi_primal_simplex(glp_t *glp, const dual_ctl_t *ctl);

// Direction of unboundedness after an XSTAT_UNB verdict of the primal pass:
// ray[0..n+m-1] over all variables of the record (slacks included), with
// A ray = 0 in the computational form and the objective decreasing along
// it. Returns 0, or 1 when the record holds no ray.
int vxi_primal_ray(glp_t *glp, double *ray);

// What a progress-check result (pprogress) means for the pass: 0 go on;
// XSTAT_SWITCH the dual simplex takes over (results 1 and 2, the request
// counted in glp->dpswitch; result 1, a suspicious infeasibility, is logged
// and never becomes an infeasible verdict); -1 stop on cycling that cannot
// be broken (result 3). Results 0 and 5 go on.
int vxi_pprogress_verdict(glp_t *glp, int result);

// End-of-pass consistency warnings (print level nonzero) for a final
// optimal, infeasible or unbounded status: perturbation still in force, a
// refactorization pending or update factors held. Always returns 0.
int vxi_psanity(glp_t *glp);

// The primal pass with the pass return codes of the simplex drivers: 0 the
// verdict is in glp->xstat (XSTAT_SWITCH hands the basis to the dual), 2 out
// of memory, 3 numerical failure, 9 interrupted (glp->xstat stays
// XSTAT_CONT). Limits come from the record (ilim, tlim, t0).
int psimplex(glp_t *glp);

// Optimality test of the next-best-solution search on an optimal basis
// (reduced costs in glp->rdc, row duals in the entries of the logicals):
// without nonbasic variables of zero reduced cost the optimum is unique and
// xstat becomes XSTAT_OPT. Returns 0 go on, 2 out of memory, 10 pool full,
// 11 and 12 search finished; the counters belong to the caller.
int vxi_check_optpool(glp_t *glp, int *nrepeat, int *ncalls);

// The primal simplex in two runs: a pure feasibility pass (structural costs
// zero, bigM 1), then, from the feasible basis it found, the optimizing
// pass. An infeasible first run is the verdict. Returns like psimplex.
int psimplex_phase1_mode(glp_t *glp);
