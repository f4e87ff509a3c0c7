// Optimize dispatcher: the public entry VXoptimize (route choice by model
// class and method), the closed-form solver of models without rows or
// columns, the LP route onto the simplex, and the orientation test.
#pragma once

#include "varno/base.h"

// Solves a model without rows or without columns in closed form.
int VXtrivialOptimizer(pVXmodel model);
// The LP route: simplex cold start or re-optimization, with one unscaled
// retry after a numerical failure of a scaled pass.
int VXoptimizeLP(pVXmodel model, int nMethod);
// One LP method on the model: picks primal or dual simplex, runs it warm
// when a work record is resident and retries a numerically doubtful pass.
int ydo_the_lp_opt(pVXmodel model, int nMethod);
// Simplex method (1 primal, 2 dual) for the first pass (reason -1) or for a
// retry after recovery action `reason`; drops the work record on restart.
int pick_imethod_lp(pVXmodel model, int reason, int nMethod, int *method);
// Judges a finished simplex pass: 0 accept, else the recovery action
// (1 instability scaled, 2 instability unscaled, 3 not primal feasible,
// 4 not dual feasible, 5 infeasible though nearly feasible, 6 singular
// start basis, 7 cutoff solution not dual feasible).
int do_the_event_check(pVXmodel model, int rc);
// 1 when the remaining primal (dual) infeasibility is acceptable.
int vxi_accept_priminf(pVXmodel model);
int vxi_accept_dualinf(pVXmodel model);
// 1 when the explicit dual should be solved instead of the model.
int VXI_choose_orient(pVXmodel model, int nMethod);
// 1 when no solve-context flag is set (a solve called by the host).
int vxi_top_level_solve(const struct VXmodel *model);
