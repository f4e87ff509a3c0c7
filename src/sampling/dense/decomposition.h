// Dense linear algebra of the solver library over LAPACK and BLAS: the
// internal kernels (row-major product, symmetric eigen-decompositions,
// Cholesky factorizations into arrays or into a dense SparseFactor, solves
// and products with such a factor, products of dense list matrices) and the
// internal linear solve. The exported members are declared in varno/dense.h.
#pragma once

struct SparseFactor;
struct lmat_t;

// C = A*B for row-major A (m-by-k), B (k-by-n), C (m-by-n); nothing for n <= 0.
void MMproduct(int m, int k, int n, const double *A, const double *B, double *C);
// All eigenvalues (ascending) and unit eigenvectors (vector j at Z[j*n]) of
// the symmetric matrix whose row-major triangle uplo A holds. LAPACK's info,
// or -1 for a bad letter.
int eigen_value_decomposition(int n, char uplo, const double *A, double *w, double *Z);
// The eigenvalues with 1-based indices il..iu and their vectors.
int eigen_value_range(int n, char uplo, const double *A, int il, int iu, double *w, double *Z);
// In-place Cholesky of the row-major triangle uplo: info, or -1.
int cholesky_decomposition(int n, char uplo, double *A);
// Dense Cholesky (upper, A = U'U) of a dense list matrix into F; *pnStatus 2
// positive definite, else 1. 2029 for a sparse list matrix, 2025 when LAPACK
// rejects the input.
int cla_FactorizeCholesky(const lmat_t *M, SparseFactor *F, int *pnStatus);
// x = op(T)^-1 b with T the triangle uplo of the dense factor F (2015 for a
// sparse factor, after copying b to x).
int cla_FactorFSolve(const SparseFactor *F, char uplo, char trans, double *x, const double *b);
int cla_FactorBSolve(const SparseFactor *F, char uplo, char trans, double *x, const double *b);
// y = op(T) x; note the input comes first.
int cla_FactorTimesVector(const SparseFactor *F, char uplo, char trans, const double *x, double *y);
// C = op(A) op(B) for dense full list matrices (2029 otherwise).
int cla_LMatrixTimesLMatrix(const lmat_t *A, const char *transa, const lmat_t *B,
                            const char *transb, lmat_t *C);
// Eigen-decomposition with the caller's tolerance; LAPACK's info through
// pnInfo. 0, 2001, or -1 for a bad letter.
int cla_EigenVD(int n, char uplo, const double *A, double *w, double *Z, int *pnInfo,
                double dAbstol);
// Solves A x = b for a row-major A: 0, 2001, 2025, or 2598 when singular.
int VXgetMatrixSoln(int nDim, const double *padA, const double *padb, double *padx);
