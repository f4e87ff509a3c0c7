// Partial derivatives of one row approximated by finite differences of the
// model's function evaluator.
#pragma once

struct VXmodel;

// Forward differences of row (rowp1 - 1; 0 is the objective) at x for the
// listed variables (indices reduced by base); the partials go to the full
// array partial[] by variable; failed evaluations are added to *nerr.
void compute_partials_finite_diff(VXmodel *model, int newpoint, int base, double *x,
                                  const double *lower, const double *upper, double *partial,
                                  int count, const int *vars, int rowp1, int *nerr);
