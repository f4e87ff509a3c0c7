/*
 * Dense matrix functions over LAPACK and BLAS, on caller-owned arrays, and
 * ordinary least-squares regression. No environment or model is needed.
 *
 * Arrays are row-major (element (i, j) of an m-by-n matrix at i*n + j),
 * except for VXcalcCholDense and VXcalcQRDense, which work in place in
 * LAPACK's column-major layout. Triangle letters are 'U' or 'L'. A negative
 * LAPACK info maps to 2025, an exactly singular matrix to
 * VXERR_MATRIX_SINGULAR (2598, a code without message text), a convergence
 * failure to 2015, a matrix that is not positive definite
 * (VXgetMatrixCholFactor) to 2018.
 */
#ifndef VARNO_DENSE_H
#define VARNO_DENSE_H
#include "varno/base.h"

/* An exactly singular matrix (the code has no message text). */
#define VXERR_MATRIX_SINGULAR 2598

/* Eigenvalues (ascending) and unit eigenvectors (row j for value j) of the
 * symmetric matrix whose triangle cUpLo padA holds. *pnInfo: LAPACK's info,
 * -1 for a bad letter. */
VX_API int VXgetEigs(int nDim, char cUpLo, const double *padA, double *padValues,
                     double *padVectors, int *pnInfo);
/* In-place Cholesky of a column-major matrix (nStorage -1 full, -2 packed);
 * returns 0 also when the matrix is not positive definite: test *pnInfo. */
VX_API int VXcalcCholDense(char cUpLo, int nDim, double *padA, int nStorage, int *pnInfo);
/* Symmetric eigen-decomposition with an absolute tolerance. */
VX_API int VXcalcSVDDense(char cUpLo, int nDim, const double *padA, double *padValues,
                          double *padVectors, int *pnInfo, double dAbstol);
/* In-place Householder QR of a column-major matrix; padTau min(m, n). */
VX_API int VXcalcQRDense(int nRows, int nCols, double *padA, double *padTau, int *pnInfo);
/* Inverse of a general square matrix (pnInfo is not used). */
VX_API int VXgetMatrixInverse(int nDim, const double *padA, double *padAinv, int *pnInfo);
/* Inverse of a symmetric matrix given by its triangle cUpLo ('U' or 'L'). */
VX_API int VXgetMatrixInverseSY(int nDim, char cUpLo, const double *padA, double *padAinv);
/* padAT = the nCols-by-nRows transpose of padA; always 0. */
VX_API int VXgetMatrixTranspose(int nRows, int nCols, const double *padA, double *padAT);
/* Cholesky factor in the triangle cUpLo of a copy; the other triangle keeps
 * the input. */
VX_API int VXgetMatrixCholFactor(int nDim, char cUpLo, const double *padA, double *padCholFac,
                                 int *pnInfo);
/* Triangular solves with a row-major triangle (BLAS dtrsm); 'N' solves with
 * the transpose of the row-major matrix. FSolve: one column, BSolve: one
 * row, Solve: nRHS right-hand sides with leading dimensions. */
VX_API int VXgetMatrixFSolve(const char *pszUpLo, const char *pszTrans, const char *pszDiag,
                             int nDim, const double *padA, const double *padb, double dAlpha,
                             double *padx);
VX_API int VXgetMatrixBSolve(const char *pszUpLo, const char *pszTrans, const char *pszDiag,
                             int nDim, const double *padA, const double *padb, double dAlpha,
                             double *padx);
VX_API int VXgetMatrixSolve(const char *pszSide, const char *pszUpLo, const char *pszTrans,
                            const char *pszDiag, int nRows, int nRHS, double dAlpha,
                            const double *padA, int nLDA, const double *padB, int nLDB,
                            double *padX);
/* A = P*L*U: panP (may be NULL) k = min(m, n) 0-based interchanges, L m-by-k,
 * U k-by-n. Without panP the interchanges are applied to the rows of L. */
VX_API int VXgetMatrixLUFactor(int nRows, int nCols, const double *padA, int *panP,
                               double *padL, double *padU, int *pnInfo);
/* A = Q*R with Q m-by-m orthogonal and R m-by-n (pnInfo is not used). */
VX_API int VXgetMatrixQRFactor(int nRows, int nCols, const double *padA, double *padQ,
                               double *padR, int *pnInfo);
/* Determinant; 0 for an exactly singular matrix (pnInfo is not used). */
VX_API int VXgetMatrixDeterminant(int nDim, const double *padA, double *pdDet, int *pnInfo);
/* A = U*diag(S)*V': U m-by-m, S min(m, n) descending, V n-by-n. */
VX_API int VXgetMatrixSVDFactor(int nRows, int nCols, const double *padA, double *padU,
                                double *padS, double *padV);
/* Eigenvalues of a general matrix (real and imaginary parts) and, by cJobv
 * ('R' right, 'L' left, 'B' both, otherwise none), eigenvectors with real
 * and imaginary parts in separate arrays, row j for value j. */
VX_API int VXgetEigg(int nDim, char cJobv, const double *padA, double *padValuesRR,
                     double *padValuesRI, double *padVectorsRR, double *padVectorsRI,
                     double *padVectorsLR, double *padVectorsLI, int *pnInfo);

/* Least-squares fit of y on the nPDim columns of the row-major pX (nNDim
 * observations), with an intercept in *pB0 when pB0 is given. pR (n
 * residuals) and pdStats (R^2, F statistic, its p-value, residual variance)
 * may be NULL. 2598 when the design matrix is rank deficient. */
VX_API int VXregress(int nNDim, int nPDim, const double *pY, const double *pX, double *pB,
                     double *pB0, double *pR, double *pdStats);

#endif /* VARNO_DENSE_H */
