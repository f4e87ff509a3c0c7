// Services of the primal and dual passes that the common simplex services
// call: the dual's nonbasic-row counts, released rejected rows, the limit
// of right-hand-side condition checks, values of all variables from their
// statuses, and reduced costs from duals.
#pragma once

struct glp_t;
struct spx_col_t;

// Rebuilds the dual pass's per-row count of nonbasic entries.
void reset_nnb(glp_t *glp);
// Releases the rows the dual pass rejected; returns how many.
int vxi_unreject_allrow(glp_t *glp);
// Limit for right-hand-side condition checks (at least 20).
int vxi_init_rhscndmax(glp_t *glp);
// Values of all n+m variables from their statuses; basic ones from xb (by
// basis position). Returns 0.
int compsol(glp_t *glp, const double *xb, double *x);
// Runs the primal pass from the record's current basis, method switches
// included; returns 0 or an error code (xstat holds the exit status).
int vxi_spx_primal_pass(glp_t *glp);
// Reduced costs d_j = c_j - y^T a_j of all variables; the number of dual
// infeasibilities (beyond tol, by status) goes to *count.
void pdrdc(glp_t *glp, int n, int m, const double *cost, const spx_col_t *cols, const int *cbas,
           double tol, double *rdc, const double *y, int *count);
