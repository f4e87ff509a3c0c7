// Row slacks and objective value of a model at a point, over its linear and
// quadratic data (instruction-list rows join once such lists exist).
#pragma once

#include "varno/advanced.h"

struct VXmodel;

// slacks[i] = right-hand side minus activity of row i at x (m values; the
// buffer may hold m + 1). Unless linear_only is set, rows with nonlinear terms
// take their activity from the combined evaluator; *nerr counts the rows
// whose evaluation failed. Returns 0 or 2010.
int VXcalSlacks(VXmodel *model, const double *x, double *slacks, int *nerr, int mark_rows,
                int linear_only);
// VXcalcObjFunc (objective constant plus c'x plus the quadratic objective
// terms at x; 0 or 2010 for a missing model, point or result) and the other
// evaluation entry points are declared in varno/advanced.h.
// Quadratic part 1/2 x'Qx of one block of the model's quadratic data
// (row -1 the objective); 0 when the row has none.
double vxi_qc_row_value(const VXmodel *model, int row, const double *x);
// Largest primal infeasibility of the rows given their slacks (right-hand
// side minus activity); *count gets the number of violated rows.
double do_slack_feas2(VXmodel *model, const double *slacks, int *count);
