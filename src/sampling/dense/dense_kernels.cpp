// Dense factor and eigen kernels: thin layers over LAPACK and BLAS that copy
// the input into LAPACK's column-major layout, pick the triangle letter, size
// the workspaces, call one routine and map its info.
#include <cstdlib>
#include <cstring>

#include "bnb/c/lmat.h"
#include "clib/hipo/sparse_containers.h"
#include "sampling/dense/decomposition.h"
#include "sampling/dense/lapack_calls.h"
#include "varno/errors.h"

namespace {

// Folds a triangle letter: the LAPACK letter for a row-major triangle, or 0.
char swap_letter(char uplo) {
  char u = static_cast<char>(uplo & ~0x20);
  if (u == 'U') return 'L';
  if (u == 'L') return 'U';
  return 0;
}

template <typename T>
T *zalloc(long long count) {
  if (count <= 0) return nullptr;
  return static_cast<T *>(std::calloc(static_cast<size_t>(count), sizeof(T)));
}

// Copies the triangle of a row-major matrix that dsyevr reads: the upper
// triangle for 'U' (same positions); for 'L' the lower triangle, or its
// transposed copy (the upper triangle again) when transpose_lower is set.
void copy_triangle(int n, char uplo, const double *A, double *work, bool transpose_lower) {
  char u = static_cast<char>(uplo & ~0x20);
  for (int i = 0; i < n; i++) {
    if (u == 'U') {
      for (int j = i; j < n; j++) work[(long long)i * n + j] = A[(long long)i * n + j];
    } else if (transpose_lower) {
      for (int k = 0; k <= i; k++) work[(long long)i * n + k] = A[(long long)k * n + i];
    } else {
      for (int j = 0; j <= i; j++) work[(long long)i * n + j] = A[(long long)i * n + j];
    }
  }
}

// One dsyevr run over a copy of A; w and Z as the caller gives them.
int run_dsyevr(int n, char uplo, const double *A, char range, int il, int iu, double abstol,
               double *w, double *Z, bool transpose_lower, int *info, bool checked) {
  char lap = swap_letter(uplo);
  if (lap == 0) return -1;
  long long nn = (long long)n * n;
  double *copy = zalloc<double>(nn);
  double *work = zalloc<double>(134LL * n);
  int *isuppz = zalloc<int>(2LL * n);
  int *iwork = zalloc<int>(100LL * n);
  if (checked && ((nn > 0 && !copy) || (n > 0 && (!work || !isuppz || !iwork)))) {
    std::free(copy);
    std::free(work);
    std::free(isuppz);
    std::free(iwork);
    return VXERR_OUT_OF_MEMORY;
  }
  if (n > 0 && (!copy || !work || !isuppz || !iwork)) {
    *info = VXERR_OUT_OF_MEMORY;
  } else {
    if (n > 0) copy_triangle(n, uplo, A, copy, transpose_lower);
    int m = 0;
    double dummy = 0.0;
    int idummy = 0;
    *info = vx_dsyevr('V', range, lap, n, copy ? copy : &dummy, n, 0.0, 0.0, il, iu, abstol, &m, w,
                      Z, n, isuppz ? isuppz : &idummy, work ? work : &dummy, 134 * n,
                      iwork ? iwork : &idummy, 100 * n);
  }
  std::free(copy);
  std::free(work);
  std::free(isuppz);
  std::free(iwork);
  return 0;
}

}  // namespace

void MMproduct(int m, int k, int n, const double *A, const double *B, double *C) {
  if (n <= 0) return;
  for (int i = 0; i < m; i++) {
    double *c = C + (long long)i * n;
    for (int j = 0; j < n; j++) c[j] = 0.0;
    for (int l = 0; l < k; l++) {
      double a = A[(long long)i * k + l];
      const double *b = B + (long long)l * n;
      for (int j = 0; j < n; j++) c[j] += a * b[j];
    }
  }
}

int eigen_value_decomposition(int n, char uplo, const double *A, double *w, double *Z) {
  int info = 0;
  int rc = run_dsyevr(n, uplo, A, 'A', 0, 0, 0.0, w, Z, false, &info, false);
  return rc != 0 ? rc : info;
}

int eigen_value_range(int n, char uplo, const double *A, int il, int iu, double *w, double *Z) {
  if (swap_letter(uplo) == 0) return -1;
  // The eigenvalues go to the tail of one block; at most iu - il + 1 are
  // copied to w.
  double *tail = zalloc<double>(n > 0 ? n : 1);
  if (tail == nullptr) return VXERR_OUT_OF_MEMORY;
  int info = 0;
  int rc = run_dsyevr(n, uplo, A, 'I', il, iu, 0.0, tail, Z, true, &info, false);
  if (rc == 0 && info == 0 && iu >= il)
    std::memcpy(w, tail, sizeof(double) * (size_t)(iu - il + 1));
  std::free(tail);
  return rc != 0 ? rc : info;
}

int cholesky_decomposition(int n, char uplo, double *A) {
  char lap = swap_letter(uplo);
  if (lap == 0) return -1;
  return vx_dpotrf(lap, n, A, n);
}

int cla_FactorizeCholesky(const lmat_t *M, SparseFactor *F, int *pnStatus) {
  if (M == nullptr || F == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (M->maxnnz >= 0) return VXERR_NOT_SUPPORTED;
  if (pnStatus) *pnStatus = 1;
  int rc = SparseFactor_Resize(F, 1, M->nvec, M->maxnnz);
  if (rc != 0) return rc;
  if (F->nnzcap > 0) std::memcpy(F->values, M->vals, sizeof(double) * (size_t)F->nnzcap);
  int info;
  if (F->nnz == -2) {
    info = vx_dpptrf('U', F->dim, F->values);
  } else {
    if (M->maxnnz != -1) return VXERR_INTERNAL_ERROR;
    double dummy = 0.0;
    info = vx_dpotrf('U', F->dim, F->values ? F->values : &dummy, F->dim);
  }
  if (info < 0) return VXERR_ERROR_IN_INPUT;
  if (info == 0 && pnStatus) *pnStatus = 2;
  return 0;
}

int cla_FactorFSolve(const SparseFactor *F, char uplo, char trans, double *x, const double *b) {
  int n = F->dim;
  if (n > 0) std::memcpy(x, b, sizeof(double) * (size_t)n);
  int rc;
  if (F->nnz == -2)
    rc = vx_dtpsv(uplo, trans, 'N', n, F->values, x);
  else if (F->nnz == -1)
    rc = vx_dtrsm('L', uplo, trans, 'N', n, 1, 1.0, F->values, n, x, n);
  else
    return VXERR_INTERNAL_ERROR;
  return rc != 0 ? VXERR_ERROR_IN_INPUT : 0;
}

int cla_FactorBSolve(const SparseFactor *F, char uplo, char trans, double *x, const double *b) {
  return cla_FactorFSolve(F, uplo, trans, x, b);
}

int cla_FactorTimesVector(const SparseFactor *F, char uplo, char trans, const double *x,
                          double *y) {
  int n = F->dim;
  if (n > 0) std::memcpy(y, x, sizeof(double) * (size_t)n);
  int rc;
  if (F->nnz == -2)
    rc = vx_dtpmv(uplo, trans, 'N', n, F->values, y);
  else if (F->nnz == -1)
    rc = vx_dtrmv(uplo, trans, 'N', n, F->values, n, y);
  else
    return VXERR_INTERNAL_ERROR;
  return rc != 0 ? VXERR_ERROR_IN_INPUT : 0;
}

int cla_LMatrixTimesLMatrix(const lmat_t *A, const char *transa, const lmat_t *B,
                            const char *transb, lmat_t *C) {
  if (A->maxnnz != -1 || B->maxnnz != -1) return VXERR_NOT_SUPPORTED;
  int rc = vx_dgemm(*transa, *transb, A->nvec, B->nvec, B->nvec, 1.0, A->vals, A->nvec, B->vals,
                    B->nvec, 0.0, C->vals, C->nvec);
  return rc != 0 ? VXERR_ERROR_IN_INPUT : 0;
}

// 'L' reads the row-major lower triangle, as eigen_value_decomposition does,
// so that VXcalcSVDDense and VXgetEigs agree on both letters.
int cla_EigenVD(int n, char uplo, const double *A, double *w, double *Z, int *pnInfo,
                double dAbstol) {
  int info = 0;
  int rc = run_dsyevr(n, uplo, A, 'A', 0, 0, dAbstol, w, Z, false, &info, true);
  if (rc != 0) return rc;
  if (pnInfo) *pnInfo = info;
  return 0;
}
