// Quadratic evaluators of the NLP route for models with explicit quadratic
// data, and the structures they read (kept in the model's NLP solver
// memory: block pattern, column pattern, linear part of quadratic rows).
#pragma once

#include "clib/base/model.h"

// Builds the three structures when the model does not hold them; 0, 2001,
// or the error of the row-wise copy (returned after storing).
int vxi_qp_build_structs(VXmodel *model);
// Value of the objective (row -1) or of row `row` at x.
int QP_Funcalc(pVXmodel model, void *user_data, int row, double *x, int jchanged, double xold,
               double *value, void *reserved);
// Partial derivatives of the row at x for the listed columns (taken in
// ascending order); fixed columns get 0.
int QP_Gradcalc(pVXmodel model, void *user_data, int row, double *x, double *lower,
                double *upper, int newpoint, int count, int *cols, double *partials);
