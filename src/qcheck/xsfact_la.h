// Small kernels of the sparse LDL' package: dense vector helpers over level-1
// BLAS and structure/product routines for sparse matrices in column-range
// form (1-based positions beg[j]..end[j] per column, 1-based row numbers).
// They keep no state; results are 0 or 10001 (a work array not allocated).
#pragma once

#include "qcheck/xsf_spmat.h"

// Dense helpers (n entries; BLAS with stride 1).
double xsf_ddot_x2(const double *x, int n);
void xsf_dscal_copy(double *y, const double *x, int n, double a);  // y = a x
void xsf_daxpy_add(double *y, const double *x, int n, double a);   // y += a x
void xsf_daxpy_neg(double *y, const double *x, int n, double a);   // y -= a x
void xsf_dscal_self(double *x, int n, double a);                   // x = a x
double xsf_norm_inf(const double *x, int n);                       // 0 for n <= 0
void xsf_make_zero(double *x, int n);
void xsf_make_index(int *p, int first, int last);  // p[k - first] = k

// Column-range kernels.
int RealSparseMatrixVectorProduct(const double *val, const int *beg, const int *end, const int *idx,
                                  const double *x, double *y, const int *m, const int *n);
int RealSparseMatrixVectorProductPlusx(const double *val, const int *beg, const int *end,
                                       const int *idx, const double *x, double *y, const int *m,
                                       const int *n);
int RealSparseMatrixTransposeVectorProduct(const double *val, const int *beg, const int *end,
                                           const int *idx, const double *x, double *y,
                                           const int *m, const int *n);
int RealSparseMatrixTransposeVectorProductPlusx(const double *val, const int *beg, const int *end,
                                                const int *idx, const double *x, double *y,
                                                const int *m, const int *n);
int DiagonalMatrixTimesDiagonalMatrix(const double *a, const double *b, double *c, const int *n);
int CopyRealVectorxToy(const double *x, double *y, const int *n);
int NegateRealVector(double *x, const int *n);
int NormTwoSquareRealDenseVector(const double *x, const int *n, double *out);
double TwoNorm2(const double *x, int n);
int ZeroRealDenseVector(double *x, const int *n);
int ZeroIntegerDenseVector(int *k, const int *n);
int CopyIntegerVectorxToy(const int *x, int *y, const int *n);
int ZeroIntegerSparseVector(int *k, const int *m, const int *list, const int *count);
int FindNonzeroinaMatrix(const int *beg, const int *end, const int *n, int *out);
int TransposeStructureSparseMatrix(const int *beg, const int *end, const int *idx, int *tbeg,
                                   int *tend, int *tidx, const int *m, const int *n);
int TransposeSparseRealMatrix(const double *val, const int *beg, const int *end, const int *idx,
                              double *tval, int *tbeg, int *tend, int *tidx, const int *m,
                              const int *n);
// Sorts each column's entries by ascending row; unchanged when work is short.
int SortColumnRealSparseMatrix(double *val, int *idx, const int *beg, int *end, const int *m,
                               const int *n);
// Structure of H = A C for a C whose m columns index columns of A.
int FindNonzeroHEqualAC(const int *beg, const int *end, const int *idx, const int *cbeg,
                        const int *cend, const int *cidx, const int *m, const int *n, int *count);
// status: 0, or the 1-based column that did not fit; -1 when work is short.
int FindStructureHEqualAC(const int *beg, const int *end, const int *idx, const int *cbeg,
                          const int *cend, const int *cidx, int *hbeg, int *hend, int *hidx,
                          const int *m, const int *n, const int *capacity, int *status);
int FindNonzeroNormalEquations(const int *beg, const int *end, const int *idx, const int *m,
                               const int *n, const int *nnz, int *count);
int FindStructureNormalEquations(const int *beg, const int *end, const int *idx, int *hbeg,
                                 int *hend, int *hidx, const int *m, const int *n, const int *nnz,
                                 const int *capacity, int *status);
// r = A diag(d) A' x - b.
int FindResidualSolutionofNormalEquations(const double *val, const int *idx, const int *beg,
                                          const int *end, const double *d, const double *x,
                                          const double *b, double *r, const int *m, const int *n);

// Products over the package's matrix record.
int xsf_spmat_sax(const xsf_spmat *S, const double *x, double *y);     // y = A x
int xsf_spmat_saxpb(const xsf_spmat *S, const double *x, double *y);   // y += A x
int xsf_spmat_saxpy(const xsf_spmat *S, const double *x, double *y);   // y += A x
int xsf_spmat_satypx(const xsf_spmat *S, const double *x, double *y);  // y += A' x
