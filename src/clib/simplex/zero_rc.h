// Nonbasic variables with zero reduced cost at an optimal basis: the
// directions along which other optimal solutions lie (the degrees of
// freedom that the optimal-pool check reports).
#pragma once

#include <vector>

struct glp_t;

// Counts the nonbasic, non-fixed variables (status -1, -2, -3) with
// |reduced cost| <= tol and a nonempty column into *count, and lists them
// in increasing order into list when given. tol is scaled by oscal when
// objective scaling applies to the tolerances and by bigM while primal
// infeasibilities remain. Every call clears all rejection marks (logged
// when the record's print flag is set). cbas and rdc are the record's
// arrays or copies of them; rdc entries of the logicals hold the row duals
// (the record's convention) and their reduced costs are derived from them.
void vxi_calc_djnul(glp_t *glp, const int *cbas, const double *rdc, int *count, double tol,
                    std::vector<int> *list = nullptr);
