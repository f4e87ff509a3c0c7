// Checked calls of LAPACK and BLAS. Reference LAPACK and BLAS end the
// process (XERBLA) on an illegal argument; these wrappers test the arguments
// in the routine's own order first and return the negative info it would
// report (BLAS: -position) without calling it. Otherwise they call the
// routine and return its info (BLAS: 0).
#pragma once

int vx_dsyevr(char jobz, char range, char uplo, int n, double *a, int lda, double vl, double vu,
              int il, int iu, double abstol, int *m, double *w, double *z, int ldz, int *isuppz,
              double *work, int lwork, int *iwork, int liwork);
int vx_dpotrf(char uplo, int n, double *a, int lda);
int vx_dpptrf(char uplo, int n, double *ap);
int vx_dgesv(int n, int nrhs, double *a, int lda, int *ipiv, double *b, int ldb);
int vx_dsysv(char uplo, int n, int nrhs, double *a, int lda, int *ipiv, double *b, int ldb,
             double *work, int lwork);
int vx_dgetrf(int m, int n, double *a, int lda, int *ipiv);
int vx_dgeqrf(int m, int n, double *a, int lda, double *tau, double *work, int lwork);
int vx_dgesdd(char jobz, int m, int n, double *a, int lda, double *s, double *u, int ldu,
              double *vt, int ldvt, double *work, int lwork, int *iwork);
int vx_dgeev(char jobvl, char jobvr, int n, double *a, int lda, double *wr, double *wi, double *vl,
             int ldvl, double *vr, int ldvr, double *work, int lwork);
int vx_dgglse(int m, int n, int p, double *a, int lda, double *b, int ldb, double *c, double *d,
              double *x, double *work, int lwork);

int vx_dtrsm(char side, char uplo, char transa, char diag, int m, int n, double alpha,
             const double *a, int lda, double *b, int ldb);
int vx_dtrmv(char uplo, char trans, char diag, int n, const double *a, int lda, double *x);
int vx_dtpsv(char uplo, char trans, char diag, int n, const double *ap, double *x);
int vx_dtpmv(char uplo, char trans, char diag, int n, const double *ap, double *x);
int vx_dgemm(char transa, char transb, int m, int n, int k, double alpha, const double *a, int lda,
             const double *b, int ldb, double beta, double *c, int ldc);
