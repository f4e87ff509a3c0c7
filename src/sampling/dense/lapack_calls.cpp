// Argument checks in front of LAPACK and BLAS (see lapack_calls.h).
#include "sampling/dense/lapack_calls.h"

#include <algorithm>

#include "sampling/dense/lapack.h"

namespace {

// LSAME: case-insensitive letter comparison.
bool same(char a, char b) { return (a | 0x20) == (b | 0x20); }
bool is_trans(char t) { return same(t, 'N') || same(t, 'T') || same(t, 'C'); }
bool is_uplo(char u) { return same(u, 'U') || same(u, 'L'); }
bool is_diag(char d) { return same(d, 'N') || same(d, 'U'); }

}  // namespace

int vx_dsyevr(char jobz, char range, char uplo, int n, double *a, int lda, double vl, double vu,
              int il, int iu, double abstol, int *m, double *w, double *z, int ldz, int *isuppz,
              double *work, int lwork, int *iwork, int liwork) {
  bool wantz = same(jobz, 'V');
  bool alleig = same(range, 'A'), valeig = same(range, 'V'), indeig = same(range, 'I');
  if (!(wantz || same(jobz, 'N'))) return -1;
  if (!(alleig || valeig || indeig)) return -2;
  if (!is_uplo(uplo)) return -3;
  if (n < 0) return -4;
  if (lda < std::max(1, n)) return -6;
  if (valeig && n > 0 && vu <= vl) return -8;
  if (indeig) {
    if (il < 1 || il > std::max(1, n)) return -9;
    if (iu < std::min(n, il) || iu > n) return -10;
  }
  if (ldz < 1 || (wantz && ldz < n)) return -15;
  if (lwork < std::max(1, 26 * n) && lwork != -1) return -18;
  if (liwork < std::max(1, 10 * n) && liwork != -1) return -20;
  int info = 0;
  dsyevr_(&jobz, &range, &uplo, &n, a, &lda, &vl, &vu, &il, &iu, &abstol, m, w, z, &ldz, isuppz,
          work, &lwork, iwork, &liwork, &info, 1, 1, 1);
  return info;
}

int vx_dpotrf(char uplo, int n, double *a, int lda) {
  if (!is_uplo(uplo)) return -1;
  if (n < 0) return -2;
  if (lda < std::max(1, n)) return -4;
  int info = 0;
  dpotrf_(&uplo, &n, a, &lda, &info, 1);
  return info;
}

int vx_dpptrf(char uplo, int n, double *ap) {
  if (!is_uplo(uplo)) return -1;
  if (n < 0) return -2;
  int info = 0;
  dpptrf_(&uplo, &n, ap, &info, 1);
  return info;
}

int vx_dgesv(int n, int nrhs, double *a, int lda, int *ipiv, double *b, int ldb) {
  if (n < 0) return -1;
  if (nrhs < 0) return -2;
  if (lda < std::max(1, n)) return -4;
  if (ldb < std::max(1, n)) return -7;
  int info = 0;
  dgesv_(&n, &nrhs, a, &lda, ipiv, b, &ldb, &info);
  return info;
}

int vx_dsysv(char uplo, int n, int nrhs, double *a, int lda, int *ipiv, double *b, int ldb,
             double *work, int lwork) {
  if (!is_uplo(uplo)) return -1;
  if (n < 0) return -2;
  if (nrhs < 0) return -3;
  if (lda < std::max(1, n)) return -5;
  if (ldb < std::max(1, n)) return -8;
  if (lwork < 1 && lwork != -1) return -10;
  int info = 0;
  dsysv_(&uplo, &n, &nrhs, a, &lda, ipiv, b, &ldb, work, &lwork, &info, 1);
  return info;
}

int vx_dgetrf(int m, int n, double *a, int lda, int *ipiv) {
  if (m < 0) return -1;
  if (n < 0) return -2;
  if (lda < std::max(1, m)) return -4;
  int info = 0;
  dgetrf_(&m, &n, a, &lda, ipiv, &info);
  return info;
}

int vx_dgeqrf(int m, int n, double *a, int lda, double *tau, double *work, int lwork) {
  if (m < 0) return -1;
  if (n < 0) return -2;
  if (lda < std::max(1, m)) return -4;
  if (lwork != -1 && (lwork <= 0 || (m > 0 && lwork < std::max(1, n)))) return -7;
  int info = 0;
  dgeqrf_(&m, &n, a, &lda, tau, work, &lwork, &info);
  return info;
}

int vx_dgesdd(char jobz, int m, int n, double *a, int lda, double *s, double *u, int ldu,
              double *vt, int ldvt, double *work, int lwork, int *iwork) {
  bool wntqa = same(jobz, 'A'), wntqs = same(jobz, 'S'), wntqo = same(jobz, 'O');
  bool wntqn = same(jobz, 'N');
  if (!(wntqa || wntqs || wntqo || wntqn)) return -1;
  if (m < 0) return -2;
  if (n < 0) return -3;
  if (lda < std::max(1, m)) return -5;
  if (ldu < 1 || ((wntqa || wntqs || (wntqo && m < n)) && ldu < m)) return -8;
  if (ldvt < 1 || (wntqa && ldvt < n) || (wntqs && ldvt < std::min(m, n)) ||
      (wntqo && m >= n && ldvt < n))
    return -10;
  int info = 0;
  // A too short workspace (-12) is left to the routine's own check after the
  // workspace query; callers size it from the query.
  dgesdd_(&jobz, &m, &n, a, &lda, s, u, &ldu, vt, &ldvt, work, &lwork, iwork, &info, 1);
  return info;
}

int vx_dgeev(char jobvl, char jobvr, int n, double *a, int lda, double *wr, double *wi, double *vl,
             int ldvl, double *vr, int ldvr, double *work, int lwork) {
  bool wantvl = same(jobvl, 'V'), wantvr = same(jobvr, 'V');
  if (!wantvl && !same(jobvl, 'N')) return -1;
  if (!wantvr && !same(jobvr, 'N')) return -2;
  if (n < 0) return -3;
  if (lda < std::max(1, n)) return -5;
  if (ldvl < 1 || (wantvl && ldvl < n)) return -9;
  if (ldvr < 1 || (wantvr && ldvr < n)) return -11;
  int minwrk = n == 0 ? 1 : ((wantvl || wantvr) ? 4 * n : 3 * n);
  if (lwork < minwrk && lwork != -1) return -13;
  int info = 0;
  dgeev_(&jobvl, &jobvr, &n, a, &lda, wr, wi, vl, &ldvl, vr, &ldvr, work, &lwork, &info, 1, 1);
  return info;
}

int vx_dgglse(int m, int n, int p, double *a, int lda, double *b, int ldb, double *c, double *d,
              double *x, double *work, int lwork) {
  if (m < 0) return -1;
  if (n < 0) return -2;
  if (p < 0 || p > n || p < n - m) return -3;
  if (lda < std::max(1, m)) return -5;
  if (ldb < std::max(1, p)) return -7;
  if (lwork < std::max(1, m + n + p) && lwork != -1) return -12;
  int info = 0;
  dgglse_(&m, &n, &p, a, &lda, b, &ldb, c, d, x, work, &lwork, &info);
  return info;
}

int vx_dtrsm(char side, char uplo, char transa, char diag, int m, int n, double alpha,
             const double *a, int lda, double *b, int ldb) {
  bool lside = same(side, 'L');
  int nrowa = lside ? m : n;
  if (!lside && !same(side, 'R')) return -1;
  if (!is_uplo(uplo)) return -2;
  if (!is_trans(transa)) return -3;
  if (!is_diag(diag)) return -4;
  if (m < 0) return -5;
  if (n < 0) return -6;
  if (lda < std::max(1, nrowa)) return -9;
  if (ldb < std::max(1, m)) return -11;
  dtrsm_(&side, &uplo, &transa, &diag, &m, &n, &alpha, a, &lda, b, &ldb, 1, 1, 1, 1);
  return 0;
}

int vx_dtrmv(char uplo, char trans, char diag, int n, const double *a, int lda, double *x) {
  if (!is_uplo(uplo)) return -1;
  if (!is_trans(trans)) return -2;
  if (!is_diag(diag)) return -3;
  if (n < 0) return -4;
  if (lda < std::max(1, n)) return -6;
  int inc = 1;
  dtrmv_(&uplo, &trans, &diag, &n, a, &lda, x, &inc, 1, 1, 1);
  return 0;
}

int vx_dtpsv(char uplo, char trans, char diag, int n, const double *ap, double *x) {
  if (!is_uplo(uplo)) return -1;
  if (!is_trans(trans)) return -2;
  if (!is_diag(diag)) return -3;
  if (n < 0) return -4;
  int inc = 1;
  dtpsv_(&uplo, &trans, &diag, &n, ap, x, &inc, 1, 1, 1);
  return 0;
}

int vx_dtpmv(char uplo, char trans, char diag, int n, const double *ap, double *x) {
  if (!is_uplo(uplo)) return -1;
  if (!is_trans(trans)) return -2;
  if (!is_diag(diag)) return -3;
  if (n < 0) return -4;
  int inc = 1;
  dtpmv_(&uplo, &trans, &diag, &n, ap, x, &inc, 1, 1, 1);
  return 0;
}

int vx_dgemm(char transa, char transb, int m, int n, int k, double alpha, const double *a, int lda,
             const double *b, int ldb, double beta, double *c, int ldc) {
  bool nota = same(transa, 'N'), notb = same(transb, 'N');
  int nrowa = nota ? m : k, nrowb = notb ? k : n;
  if (!is_trans(transa)) return -1;
  if (!is_trans(transb)) return -2;
  if (m < 0) return -3;
  if (n < 0) return -4;
  if (k < 0) return -5;
  if (lda < std::max(1, nrowa)) return -8;
  if (ldb < std::max(1, nrowb)) return -10;
  if (ldc < std::max(1, m)) return -13;
  dgemm_(&transa, &transb, &m, &n, &k, &alpha, a, &lda, b, &ldb, &beta, c, &ldc, 1, 1);
  return 0;
}
