// Norms and extrema of plain arrays (element type named by "int" or
// "double") and of the sparse work vectors of the simplex.
#pragma once

struct glp_t;
struct spvec_t;
struct spx_col_t;

double vec_normp(const void *x, int n, const char *type, double p);
double vecmax(const void *x, int n, const char *type);
double vecmin(const void *x, int n, const char *type);
double vec_absmax(const void *x, int n, const char *type, int skipzero);
double vec_absmin(const void *x, int n, const char *type, int skipzero);
double vxi_spvec_norminf(const spvec_t *v, int n);
double vxi_spvec_norm2(const spvec_t *v, int n);
// 2-norm, written as "norm=..." to path (mode "w" when none) when given.
double dbg_svec_norm(const spvec_t *v, int n, const char *path, const char *mode);
// y += b * a for packed y, using glp->dtmp (zero on entry and exit).
void dbg_addsp(glp_t *glp, spvec_t *y, const spx_col_t *a, double b);
