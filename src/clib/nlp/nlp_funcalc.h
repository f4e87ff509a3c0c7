// Evaluators installed by the special value -1 of the evaluator setters:
// the instruction-list function evaluator and the relay to the user
// function library.
#pragma once

struct VXmodel;

// Function value of a row from the model's instruction list; 0 or an error.
int VXFuncalcNLPCode(VXmodel *model, void *user_data, int row, double *x, int jchanged,
                     double xold, double *value, void *reserved);
// Partial derivatives of a row at x for the listed variables (reverse mode).
int VXGradcalcNLPCode(VXmodel *model, void *user_data, int row, double *x, double *lower,
                      double *upper, int newpoint, int count, int *vars, double *partials);
// USER-operator evaluator forwarding to the user function library.
int fnInternalUserFuncRelay(VXmodel *model, int nargs, double *args, void *user_data,
                            double *result);
