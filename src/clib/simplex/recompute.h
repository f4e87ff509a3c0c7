// Primal and dual values recomputed from the current basis of the simplex
// work record without a pass.
#pragma once

struct glp_t;

// Basic values from the right-hand side (plus the passes' row offsets when
// use_offsets) and nonbasic values; fills x (n+m) and the count of
// infeasible basic variables. Returns 0, or an LU status on failure.
int vxi_calc_primal(glp_t *glp, double *x, int use_offsets, int *ninf);
// Duals and reduced costs for the costs (n+m); *count gets the number of
// dual infeasibilities.
void vxi_calc_dual(glp_t *glp, double *rdc, const double *cost, int *count);
// Model costs (n) laid out in the record's variable space (n+m).
void vxi_calc_objv(glp_t *glp, const double *cost, double *out);
