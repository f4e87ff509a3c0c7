// Callback and evaluator registration on a model, and the combined
// evaluator FDE_general that the nonlinear solvers call.
#pragma once

#include "varno.h"

// Combined evaluator over the model's function and gradient evaluators
// (installed by VXsetFuncalc): mode 1 value, 2 partials, 3 both. Returns 1
// when the function evaluation was interrupted (2023), else 0; failed
// evaluations are added to *nerr.
int FDE_general(pVXmodel model, void *user_data, int base, int row, int mode, double *x,
                int newpoint, int *vars, int count, double *value, double *partials, int *nerr);

// Last result of the user's function or plain gradient evaluator on this
// thread (read by the slack and objective computations).
int vxi_last_eval_status();
