// Exported dense factorizations that return several factors as row-major
// arrays: LU with partial pivoting, QR with an explicit Q, the singular value
// decomposition, the determinant and the eigen-decomposition of a general
// matrix with real and imaginary parts split.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "sampling/dense/decomposition.h"
#include "sampling/dense/lapack_calls.h"
#include "varno/dense.h"
#include "varno/errors.h"

namespace {

template <typename T>
T *zalloc(long long count) {
  if (count <= 0) return nullptr;
  return static_cast<T *>(std::calloc(static_cast<size_t>(count), sizeof(T)));
}

// Column-major element (i, j) of an array with leading dimension ld.
inline double &cm(double *a, int ld, int i, int j) { return a[i + (long long)j * ld]; }

// Q = H Q with H = I - tau v v', where v(j) = 1, v(r) = work(r, j) below it
// and 0 above: only rows j..m-1 of Q change, each reflector in O(m^2)
// instead of a dense m-by-m product. qtv is scratch of m doubles.
void apply_reflector(int m, int j, double tau, const double *work, double *Q, double *qtv) {
  if (tau == 0.0) return;
  for (int c = 0; c < m; c++) qtv[c] = Q[(long long)j * m + c];
  for (int r = j + 1; r < m; r++) {
    const double vr = work[r + (long long)j * m];
    const double *row = Q + (long long)r * m;
    for (int c = 0; c < m; c++) qtv[c] += vr * row[c];
  }
  for (int r = j; r < m; r++) {
    const double f = tau * (r == j ? 1.0 : work[r + (long long)j * m]);
    double *row = Q + (long long)r * m;
    for (int c = 0; c < m; c++) row[c] -= f * qtv[c];
  }
}

}  // namespace

int VXgetMatrixLUFactor(int nRows, int nCols, const double *padA, int *panP, double *padL,
                        double *padU, int *pnInfo) {
  if (padA == nullptr || padL == nullptr || padU == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int m = nRows, n = nCols, k = m < n ? m : n;
  if (m < 0 || n < 0) {
    if (pnInfo) *pnInfo = m < 0 ? -1 : -2;
    return VXERR_ERROR_IN_INPUT;
  }
  long long mn = (long long)m * n;
  double *work = zalloc<double>(mn);
  int *piv = zalloc<int>(k);
  if ((mn >= 1 && work == nullptr) || (k >= 1 && piv == nullptr)) {
    std::free(work);
    std::free(piv);
    return VXERR_OUT_OF_MEMORY;
  }
  VXgetMatrixTranspose(m, n, padA, work);
  double dummy = 0.0;
  int idummy = 0;
  int info = vx_dgetrf(m, n, work ? work : &dummy, m, piv ? piv : &idummy);
  if (pnInfo) *pnInfo = info;
  int rc = 0;
  if (info < 0) {
    rc = VXERR_ERROR_IN_INPUT;
  } else if (info > 0) {
    rc = VXERR_MATRIX_SINGULAR;
  } else {
    if (panP)
      for (int i = 0; i < k; i++) panP[i] = piv[i] - 1;
    if (m <= n) {
      for (int i = 0; i < m; i++) {
        for (int c = 0; c < i; c++) {
          padL[(long long)i * m + c] = cm(work, m, i, c);
          cm(work, m, i, c) = 0.0;
        }
        padL[(long long)i * m + i] = 1.0;
        for (int c = i + 1; c < m; c++) padL[(long long)i * m + c] = 0.0;
      }
      VXgetMatrixTranspose(n, m, work, padU);
    } else {
      for (int i = 0; i < n; i++) {
        for (int j = 0; j < i; j++) padU[(long long)i * n + j] = 0.0;
        padU[(long long)i * n + i] = cm(work, m, i, i);
        cm(work, m, i, i) = 1.0;
        for (int j = i + 1; j < n; j++) {
          padU[(long long)i * n + j] = cm(work, m, i, j);
          cm(work, m, i, j) = 0.0;
        }
      }
      VXgetMatrixTranspose(n, m, work, padL);
    }
    // Without a pivot array the interchanges go into L. dgetrf gives
    // A = P0 P1 ... P(k-1) L U, so P L is formed by applying them from the
    // last one down; in ascending order A = L U would fail whenever two
    // interchanges do not commute.
    if (panP == nullptr) {
      for (int i = k - 1; i >= 0; i--) {
        int r = piv[i] - 1;
        if (r == i) continue;
        double *a = padL + (long long)i * k, *b = padL + (long long)r * k;
        for (int c = 0; c < k; c++) {
          double t = a[c];
          a[c] = b[c];
          b[c] = t;
        }
      }
    }
  }
  std::free(work);
  std::free(piv);
  return rc;
}

int VXgetMatrixQRFactor(int nRows, int nCols, const double *padA, double *padQ, double *padR,
                        int *pnInfo) {
  (void)pnInfo;
  if (padA == nullptr || padQ == nullptr || padR == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int m = nRows, n = nCols, k = m < n ? m : n;
  if (m <= 0 || n <= 0) return VXERR_ERROR_IN_INPUT;  // dgeqrf refuses lda 0 and lwork 0
  long long mn = (long long)m * n;
  double *work = zalloc<double>(mn);
  double *tau = zalloc<double>(k);
  double *lwk = zalloc<double>(64LL * n);
  if (work == nullptr || tau == nullptr || lwk == nullptr) {
    std::free(work);
    std::free(tau);
    std::free(lwk);
    return VXERR_OUT_OF_MEMORY;
  }
  VXgetMatrixTranspose(m, n, padA, work);
  int info = vx_dgeqrf(m, n, work, m, tau, lwk, 64 * n);
  int rc = 0;
  if (info < 0) {
    rc = VXERR_ERROR_IN_INPUT;
  } else {
    for (int i = 0; i < m; i++)
      for (int j = 0; j < n; j++) padR[(long long)i * n + j] = j >= i ? cm(work, m, i, j) : 0.0;
    // Q = H0 H1 ... H(k-1), formed from the identity by applying the
    // reflectors from the last one down.
    double *qtv = zalloc<double>(m);
    if (qtv == nullptr) {
      rc = VXERR_OUT_OF_MEMORY;
    } else {
      std::memset(padQ, 0, sizeof(double) * (size_t)m * (size_t)m);
      for (int i = 0; i < m; i++) padQ[(long long)i * m + i] = 1.0;
      for (int j = k - 1; j >= 0; j--) apply_reflector(m, j, tau[j], work, padQ, qtv);
      std::free(qtv);
    }
  }
  std::free(work);
  std::free(tau);
  std::free(lwk);
  return rc;
}

int VXgetMatrixDeterminant(int nDim, const double *padA, double *pdDet, int *pnInfo) {
  (void)pnInfo;
  if (padA == nullptr || pdDet == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (nDim <= 0) return VXERR_ERROR_IN_INPUT;
  int *piv = zalloc<int>(nDim);
  double *copy = zalloc<double>((long long)nDim * nDim);
  if (piv == nullptr || copy == nullptr) {
    std::free(piv);
    std::free(copy);
    return VXERR_OUT_OF_MEMORY;
  }
  VXgetMatrixTranspose(nDim, nDim, padA, copy);
  int info = vx_dgetrf(nDim, nDim, copy, nDim, piv);
  int rc = 0;
  if (info < 0) {
    rc = VXERR_ERROR_IN_INPUT;
  } else if (info > 0) {
    *pdDet = 0.0;
  } else {
    double det = 1.0;
    for (int i = 0; i < nDim; i++) {
      double u = copy[(long long)i * (nDim + 1)];
      det = piv[i] == i + 1 ? det * u : det * -u;
    }
    *pdDet = det;
  }
  std::free(piv);
  std::free(copy);
  return rc;
}

int VXgetMatrixSVDFactor(int nRows, int nCols, const double *padA, double *padU, double *padS,
                         double *padV) {
  if (padA == nullptr || padU == nullptr || padS == nullptr || padV == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  int m = nRows, n = nCols, k = m < n ? m : n;
  if (m <= 0 || n <= 0) return VXERR_ERROR_IN_INPUT;  // dgesdd refuses lda 0 and ldvt 0
  int *iwork = zalloc<int>(8LL * k);
  double *copy = zalloc<double>((long long)m * n);
  if (iwork == nullptr || copy == nullptr) {
    std::free(iwork);
    std::free(copy);
    return VXERR_OUT_OF_MEMORY;
  }
  VXgetMatrixTranspose(m, n, padA, copy);
  double query = 0.0;
  int info = vx_dgesdd('A', m, n, copy, m, padS, padU, m, padV, n, &query, -1, iwork);
  int rc = info < 0 ? VXERR_ERROR_IN_INPUT : info > 0 ? VXERR_INTERNAL_ERROR : 0;
  if (rc == 0) {
    double *lwk = nullptr;
    int L = query > 2147483647.0 ? 2147483647 : (int)query;
    if (L > 0 && (lwk = zalloc<double>(L)) == nullptr) {
      rc = VXERR_OUT_OF_MEMORY;
    } else {
      info = vx_dgesdd('A', m, n, copy, m, padS, padU, m, padV, n, lwk ? lwk : &query, L, iwork);
      rc = info < 0 ? VXERR_ERROR_IN_INPUT : info > 0 ? VXERR_INTERNAL_ERROR : 0;
      std::free(lwk);
    }
  }
  if (rc == 0)
    for (int i = 0; i < m; i++)
      for (int j = i + 1; j < m; j++) {
        double t = padU[(long long)i * m + j];
        padU[(long long)i * m + j] = padU[(long long)j * m + i];
        padU[(long long)j * m + i] = t;
      }
  std::free(iwork);
  std::free(copy);
  return rc;
}

namespace {

// Splits LAPACK's packed complex eigenvectors into real parts X and
// imaginary parts Y (vector j in elements j*n .. j*n+n-1).
void split_vectors(int n, const double *wi, double *X, double *Y) {
  for (int t = 0; t < n;) {
    double *xt = X + (long long)t * n, *yt = Y + (long long)t * n;
    if (std::fabs(wi[t]) <= 2.220446049250313e-16 || t + 1 >= n) {
      for (int c = 0; c < n; c++) yt[c] = 0.0;
      t += 1;
    } else {
      double *x1 = xt + n, *y1 = yt + n;
      for (int c = 0; c < n; c++) {
        yt[c] = x1[c];
        y1[c] = -x1[c];
        x1[c] = xt[c];
      }
      t += 2;
    }
  }
}

}  // namespace

int VXgetEigg(int nDim, char cJobv, const double *padA, double *padValuesRR, double *padValuesRI,
              double *padVectorsRR, double *padVectorsRI, double *padVectorsLR,
              double *padVectorsLI, int *pnInfo) {
  (void)pnInfo;
  if (padValuesRR == nullptr || padValuesRI == nullptr || padA == nullptr)
    return VXERR_ERROR_IN_INPUT;
  bool right = cJobv == 'R' || cJobv == 'B', left = cJobv == 'L' || cJobv == 'B';
  if (right && (padVectorsRR == nullptr || padVectorsRI == nullptr)) return VXERR_ERROR_IN_INPUT;
  if (left && (padVectorsLR == nullptr || padVectorsLI == nullptr)) return VXERR_ERROR_IN_INPUT;
  if (nDim <= 0) return VXERR_ERROR_IN_INPUT;  // dgeev refuses lda 0
  double *copy = zalloc<double>((long long)nDim * nDim);
  double *lwk = zalloc<double>(8LL * nDim);
  if (copy == nullptr || lwk == nullptr) {
    std::free(copy);
    std::free(lwk);
    return VXERR_OUT_OF_MEMORY;
  }
  VXgetMatrixTranspose(nDim, nDim, padA, copy);
  double dummy = 0.0;
  int info = vx_dgeev(left ? 'V' : 'N', right ? 'V' : 'N', nDim, copy, nDim, padValuesRR,
                      padValuesRI, left ? padVectorsLR : &dummy, nDim,
                      right ? padVectorsRR : &dummy, nDim, lwk, 8 * nDim);
  int rc = info < 0 ? VXERR_ERROR_IN_INPUT : info > 0 ? VXERR_INTERNAL_ERROR : 0;
  if (rc == 0) {
    if (left) split_vectors(nDim, padValuesRI, padVectorsLR, padVectorsLI);
    if (right) split_vectors(nDim, padValuesRI, padVectorsRR, padVectorsRI);
  }
  std::free(copy);
  std::free(lwk);
  return rc;
}
