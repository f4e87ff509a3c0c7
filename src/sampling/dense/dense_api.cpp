// Exported dense matrix functions: symmetric eigen-decomposition, Cholesky
// and QR in place, inverses, transposition, triangular solves, and the
// internal linear solve. Row-major arrays except where the name says LAPACK
// layout; every LAPACK and BLAS call goes through the argument checks of
// lapack_calls so that a bad dimension or letter ends in 2025 and nothing is
// written outside the caller's arrays.
#include <cstdlib>
#include <cstring>

#include "sampling/dense/decomposition.h"
#include "sampling/dense/lapack_calls.h"
#include "varno/dense.h"
#include "varno/errors.h"

namespace {

// Zeroed block of count elements; NULL for a count of 0 or less.
template <typename T>
T *zalloc(long long count) {
  if (count <= 0) return nullptr;
  return static_cast<T *>(std::calloc(static_cast<size_t>(count), sizeof(T)));
}

// LAPACK letter of a row-major triangle ('U' <-> 'L'), either case; 0 if bad.
char swap_first(const char *s) {
  char u = static_cast<char>(s[0] & ~0x20);
  if (u == 'U') return 'L';
  if (u == 'L') return 'U';
  return 0;
}

void set_identity(int n, double *a) {
  if (n <= 0) return;
  std::memset(a, 0, sizeof(double) * (size_t)n * (size_t)n);
  for (int i = 0; i < n; i++) a[(size_t)i * n + i] = 1.0;
}

int map_info(int info, int positive_code) {
  if (info < 0) return VXERR_ERROR_IN_INPUT;
  if (info > 0) return positive_code;
  return 0;
}

}  // namespace

int VXgetEigs(int nDim, char cUpLo, const double *padA, double *padValues, double *padVectors,
              int *pnInfo) {
  if (padA == nullptr || padValues == nullptr || padVectors == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  int info = 0;
  int rc = cla_EigenVD(nDim, cUpLo, padA, padValues, padVectors, &info, 0.0);
  if (rc == VXERR_OUT_OF_MEMORY) return rc;
  int r = rc == -1 ? -1 : info;
  if (pnInfo) *pnInfo = r;
  return map_info(r, VXERR_INTERNAL_ERROR);
}

int VXcalcCholDense(char cUpLo, int nDim, double *padA, int nStorage, int *pnInfo) {
  if (padA == nullptr || pnInfo == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  char u = static_cast<char>(cUpLo & ~0x20);
  if (u != 'U' && u != 'L') return VXERR_ERROR_IN_INPUT;
  if (nStorage == -2)
    *pnInfo = vx_dpptrf(u, nDim, padA);
  else if (nStorage == -1)
    *pnInfo = vx_dpotrf(u, nDim, padA, nDim);
  else
    return VXERR_ERROR_IN_INPUT;
  return 0;
}

int VXcalcSVDDense(char cUpLo, int nDim, const double *padA, double *padValues, double *padVectors,
                   int *pnInfo, double dAbstol) {
  if (padVectors == nullptr || padValues == nullptr || padA == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  int info = 0;
  int rc = cla_EigenVD(nDim, cUpLo, padA, padValues, padVectors, &info, dAbstol);
  if (rc == -1) return VXERR_ERROR_IN_INPUT;
  if (rc != 0) return rc;
  if (pnInfo) *pnInfo = info;
  return 0;
}

int VXcalcQRDense(int nRows, int nCols, double *padA, double *padTau, int *pnInfo) {
  if (padA == nullptr || padTau == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int lda = nRows > 1 ? nRows : 1;
  int lwork = nCols > 1 ? nCols : 1;
  double *work = zalloc<double>(lwork);
  if (work == nullptr) return VXERR_OUT_OF_MEMORY;
  int info = vx_dgeqrf(nRows, nCols, padA, lda, padTau, work, lwork);
  std::free(work);
  if (pnInfo) *pnInfo = info;
  return map_info(info, VXERR_INTERNAL_ERROR);
}

namespace {

// Solves with a copy of the n-by-n A (transposed into column-major order, or
// as it is) for the nrhs columns of B in place: 0, 2001, 2025 or 2598.
// prepare fills B once the work arrays exist, so that a shortage of memory
// leaves the caller's arrays untouched.
template <typename Prepare>
int general_solve(int n, const double *A, bool transpose, double *B, int nrhs, Prepare prepare) {
  long long nn = (long long)n * n;
  double *copy = zalloc<double>(nn);
  int *piv = zalloc<int>(n);
  int info = VXERR_OUT_OF_MEMORY;
  if (copy != nullptr && piv != nullptr) {
    prepare();
    if (transpose)
      VXgetMatrixTranspose(n, n, A, copy);
    else
      std::memcpy(copy, A, sizeof(double) * (size_t)nn);
    info = map_info(vx_dgesv(n, nrhs, copy, n, piv, B, n), VXERR_MATRIX_SINGULAR);
  }
  std::free(copy);
  std::free(piv);
  return info;
}

}  // namespace

int VXgetMatrixInverse(int nDim, const double *padA, double *padAinv, int *pnInfo) {
  (void)pnInfo;
  if (padA == nullptr || padAinv == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (nDim <= 0) return VXERR_ERROR_IN_INPUT;  // LAPACK refuses n < 0 and lda 0
  // The row-major A read column-major is A'; solving A' X = I gives X' =
  // A^-1 column-major, which is A^-1 read row-major.
  return general_solve(nDim, padA, false, padAinv, nDim, [&] { set_identity(nDim, padAinv); });
}

int VXgetMatrixInverseSY(int nDim, char cUpLo, const double *padA, double *padAinv) {
  if (padA == nullptr || padAinv == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (cUpLo != 'U' && cUpLo != 'L') return VXERR_ERROR_IN_INPUT;
  if (nDim <= 0) return VXERR_ERROR_IN_INPUT;
  long long nn = (long long)nDim * nDim;
  double *block = zalloc<double>(2 * nn);
  int *piv = zalloc<int>(nDim);
  if (block == nullptr || piv == nullptr) {
    std::free(block);
    std::free(piv);
    return VXERR_OUT_OF_MEMORY;
  }
  double *copy = block, *work = block + nn;
  for (int i = 0; i < nDim; i++) {
    int j0 = cUpLo == 'U' ? i : 0, j1 = cUpLo == 'U' ? nDim - 1 : i;
    for (int j = j0; j <= j1; j++) copy[i + (long long)j * nDim] = padA[(long long)i * nDim + j];
  }
  set_identity(nDim, padAinv);
  int lwork = nn > 0x7fffffffLL ? 0x7fffffff : (int)nn;
  int info = vx_dsysv(cUpLo, nDim, nDim, copy, nDim, piv, padAinv, nDim, work, lwork);
  std::free(block);
  std::free(piv);
  return map_info(info, VXERR_MATRIX_SINGULAR);
}

int VXgetMatrixTranspose(int nRows, int nCols, const double *padA, double *padAT) {
  if (nRows <= 0 || nCols <= 0) return 0;
  if (padA == nullptr || padAT == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  for (int i = 0; i < nRows; i++) {
    const double *row = padA + (long long)i * nCols;
    for (int j = 0; j < nCols; j++) padAT[i + (long long)j * nRows] = row[j];
  }
  return 0;
}

int VXgetMatrixSoln(int nDim, const double *padA, const double *padb, double *padx) {
  if (padA == nullptr || padb == nullptr || padx == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (nDim <= 0) return VXERR_ERROR_IN_INPUT;
  return general_solve(nDim, padA, true, padx, 1,
                       [&] { std::memcpy(padx, padb, sizeof(double) * (size_t)nDim); });
}

int VXgetMatrixCholFactor(int nDim, char cUpLo, const double *padA, double *padCholFac,
                          int *pnInfo) {
  if (padA == nullptr || padCholFac == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (nDim > 0) std::memcpy(padCholFac, padA, sizeof(double) * (size_t)nDim * (size_t)nDim);
  int r = cholesky_decomposition(nDim, cUpLo, padCholFac);
  if (pnInfo) *pnInfo = r;
  return map_info(r, VXERR_NOT_CONVEX);
}

namespace {

// Shared body of the one-vector solves: side 'L' solves a column, 'R' a row.
int triangular_solve(char side, const char *pszUpLo, const char *pszTrans, const char *pszDiag,
                     int nDim, const double *padA, const double *padb, double dAlpha,
                     double *padx) {
  if (pszUpLo == nullptr || pszDiag == nullptr || pszTrans == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  if (padA == nullptr || padb == nullptr || padx == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (nDim > 0) std::memcpy(padx, padb, sizeof(double) * (size_t)nDim);
  char letter = swap_first(pszUpLo);
  if (letter == 0) return VXERR_ERROR_IN_INPUT;
  int rc =
      side == 'L'
          ? vx_dtrsm('L', letter, pszTrans[0], pszDiag[0], nDim, 1, dAlpha, padA, nDim, padx, nDim)
          : vx_dtrsm('R', letter, pszTrans[0], pszDiag[0], 1, nDim, dAlpha, padA, nDim, padx, 1);
  return rc != 0 ? VXERR_ERROR_IN_INPUT : 0;
}

}  // namespace

int VXgetMatrixFSolve(const char *pszUpLo, const char *pszTrans, const char *pszDiag, int nDim,
                      const double *padA, const double *padb, double dAlpha, double *padx) {
  return triangular_solve('L', pszUpLo, pszTrans, pszDiag, nDim, padA, padb, dAlpha, padx);
}

int VXgetMatrixBSolve(const char *pszUpLo, const char *pszTrans, const char *pszDiag, int nDim,
                      const double *padA, const double *padb, double dAlpha, double *padx) {
  return triangular_solve('R', pszUpLo, pszTrans, pszDiag, nDim, padA, padb, dAlpha, padx);
}

int VXgetMatrixSolve(const char *pszSide, const char *pszUpLo, const char *pszTrans,
                     const char *pszDiag, int nRows, int nRHS, double dAlpha, const double *padA,
                     int nLDA, const double *padB, int nLDB, double *padX) {
  if (pszDiag == nullptr || pszSide == nullptr || pszTrans == nullptr || pszUpLo == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  if (padA == nullptr || padB == nullptr || padX == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  char letter = swap_first(pszUpLo);
  if (letter == 0) return VXERR_ERROR_IN_INPUT;
  // The whole nLDB-by-nRHS block is copied, and only once every argument
  // that BLAS checks has passed, so a refused call writes nothing.
  char s = static_cast<char>(pszSide[0] & ~0x20);
  char t = static_cast<char>(pszTrans[0] & ~0x20);
  char d = static_cast<char>(pszDiag[0] & ~0x20);
  int nrowa = s == 'L' ? nRows : nRHS;
  if ((s != 'L' && s != 'R') || (t != 'N' && t != 'T' && t != 'C') || (d != 'N' && d != 'U') ||
      nRows < 0 || nRHS < 0 || nLDA < (nrowa > 1 ? nrowa : 1) || nLDB < (nRows > 1 ? nRows : 1))
    return VXERR_ERROR_IN_INPUT;
  long long count = (long long)nLDB * nRHS;
  if (count > 0) std::memcpy(padX, padB, sizeof(double) * (size_t)count);
  int rc = vx_dtrsm(pszSide[0], letter, pszTrans[0], pszDiag[0], nRows, nRHS, dAlpha, padA, nLDA,
                    padX, nLDB);
  return rc != 0 ? VXERR_ERROR_IN_INPUT : 0;
}
