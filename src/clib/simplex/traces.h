// Consistency traces of the simplex work record: basis quantities
// recomputed from scratch and structure displays written to the model log.
#pragma once

struct glp_t;

// 1 when some basic column does not solve to its unit vector (tol 1e-4).
int beqlu(glp_t *glp);
// Recomputes xval from the basis and logs the residual and feasibility line
// (the first call only allocates xval when it is missing).
void cksol(glp_t *glp);
void dbg_iter_count(glp_t *glp, int kind);
void dbg_simplex_iters(glp_t *glp);
void dbg_feas(glp_t *glp, double dtol, double ptol);
double dbg_cursumdinf(glp_t *glp, double tol);
// Reduced costs from scratch (needs the row-wise copy col2).
void dbg_comprdc(glp_t *glp, double *d, double *sum);
void dbg_dinflist(glp_t *glp, int count, const int *list, const char *title1,
                  const char *title2);
// 1 when skipped (status not optimal, infeasible or unbounded), 0 when done.
int dbg_ftran(glp_t *glp);
int dbg_btran(glp_t *glp);
void dbg_disp_shifts(glp_t *glp);
void dbg_check_rhsf(glp_t *glp);
void dbg_three_array(glp_t *glp, const int *ind, const int *beg, const double *val, int k);
int vxi_dbg_three_array(const int *ind, const int *beg, const double *val, int k);
int vxi_dbg_three_array2(const int *ind, const int *beg, const double *val, int k);
void dbg_rowcolmat(glp_t *glp);
