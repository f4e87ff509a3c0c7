// Extreme eigenvalues of a row's quadratic matrix and of the simplex basis
// by ARPACK's symmetric Lanczos iteration, with the products they use.
#pragma once

struct VXmodel;
struct glp_t;

// y = Q x for the quadratic row at list position pos (not a row index).
int vxi_calc_Qx(VXmodel *model, int pos, const double *x, double *y);
// y = B x for the basis of the simplex record.
int vxi_calc_Bx(const glp_t *glp, const double *x, double *y);
// y = Q x for the symmetric Q of the terms (first <= second, one per pair).
int cla_CalcQx(int nterms, const double *values, const int *first, const int *second, int n,
               const double *x, double *y, int *iwork);
// x'Qx on the slice of x from offset (off-diagonal terms counted twice).
int cla_CalcxQx(int nterms, const double *values, const int *first, const int *second, int n,
                const double *x, double *result, int *iwork, int offset);
// Name of a matrix type code (anything but 2..5 is "indefinite").
const char *vxi_qtype(int code);
// Text of an information code of the Lanczos driver.
const char *vxi_eigs_msg(int code);
