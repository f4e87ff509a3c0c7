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
// 1 when the explicit dual should be solved instead of the model.
int VXI_choose_orient(pVXmodel model, int nMethod);
// 1 when no solve-context flag is set (a solve called by the host).
int vxi_top_level_solve(const struct VXmodel *model);
