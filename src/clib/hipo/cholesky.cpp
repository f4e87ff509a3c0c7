// Left-looking sparse LDL' with linked column lists, and a right-looking
// packed dense factorization of the trailing dense block in 16-column panels.
#include "clib/hipo/cholesky.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "clib/base/alloc.h"
#include "clib/hipo/sparse_containers.h"
#include "varno/errors.h"

namespace {

const char *const kUnit = "clib/hipo/cholesky";
const int kPanel = 16;

enum PivotResult { kKept, kDropped, kNegative };

inline PivotResult test_pivot(double h, double tau, double nu) {
  if (h < nu) return kNegative;
  if (h < tau) return kDropped;
  return kKept;
}

// Packed lower block of order m: column t starts at col[t], row u >= t at
// col[t] + (u - t).
struct Block {
  double *v;
  const int *colbeg;
  int b;
  double &at(int u, int t) const { return v[colbeg[b + t] + (u - t)]; }
  double *col(int t) const { return v + colbeg[b + t]; }
};

// Updates the columns s in [s0, s1) of the block by the finished columns
// t in [t0, t1): entry (u, s) -= sum_t L(u, t) D_t L(s, t).
void block_update(const Block &B, const double *piv, int m, int t0, int t1, int s0, int s1) {
  for (int s = s0; s < s1; s++) {
    double *cs = B.col(s);  // rows s..m-1
    for (int t = t0; t < t1; t++) {
      const double *ct = B.col(t);  // rows t..m-1
      const double w = ct[s - t] * piv[t];
      if (w == 0.0) continue;
      const double *src = ct + (s - t);
      const int len = m - s;
      for (int u = 0; u < len; u++) cs[u] -= src[u] * w;
    }
  }
}

}  // namespace

int SparseFactor_CholeskyFactor(SparseFactor *f, int *negative, int *ndropped, double tol) {
  if (f == nullptr || negative == nullptr || ndropped == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const int n = f->dim;
  *negative = 0;
  *ndropped = 0;
  if (n <= 0) return 0;
  int rc = 0;
  if (!f->dwork) rc = DoubleCalloc(&f->dwork, 2 * (vx_count_t)n, kUnit, __LINE__);
  if (!rc && !f->iwork) rc = IntMalloc(&f->iwork, 3 * (vx_count_t)n, kUnit, __LINE__);
  if (rc) return rc;
  double *work = f->dwork;
  std::memset(work, 0, sizeof(double) * (size_t)n);
  int *next = f->iwork, *head = f->iwork + n, *link = f->iwork + 2 * n;
  const int none = n + 1;
  for (int k = 0; k < n; k++) {
    next[k] = none;
    head[k] = -1;
    f->flags[k] = 0;
  }
  const int *cb = f->colbeg, *ri = f->rowind;
  double *val = f->values;
  double c = 0.0;
  for (int k = 0; k < n; k++) c = std::max(c, std::fabs(val[cb[k]]));
  c = std::min(c, 1.0);
  const double tau = tol * c;
  const double nu = -std::max(tau, 1e-8);
  int dropped = 0;
  const int b = f->dense_start;
  const int send = b < 0 ? n : std::min(b, n);

  for (int k = 0; k < send; k++) {
    const int kb = cb[k], ke = cb[k + 1];
    double h = val[kb];
    for (int i = head[k]; i != -1;) {
      const int nxt = link[i];
      const int q = next[i];
      const double u = val[q];
      const double w = val[cb[i]] * u;
      const int ie = cb[i + 1];
      if (q + 1 < ie) {
        next[i] = q + 1;
        const int r = ri[q + 1];
        link[i] = head[r];
        head[r] = i;
        for (int p = q + 1; p < ie; p++) work[ri[p]] += val[p] * w;
      } else {
        next[i] = none;
      }
      h -= u * w;
      i = nxt;
    }
    head[k] = -1;
    for (int p = kb + 1; p < ke; p++) val[p] -= work[ri[p]];
    switch (test_pivot(h, tau, nu)) {
      case kNegative:
        *negative = 1;
        return 0;
      case kDropped:
        f->flags[k] = 1;
        val[kb] = 1.0;
        for (int p = kb + 1; p < ke; p++) val[p] = 0.0;
        dropped++;
        break;
      case kKept:
        val[kb] = h;
        for (int p = kb + 1; p < ke; p++) val[p] /= h;
        break;
    }
    for (int p = kb + 1; p < ke; p++) work[ri[p]] = 0.0;
    if (kb + 1 < ke) {
      next[k] = kb + 1;
      const int r = ri[kb + 1];
      link[k] = head[r];
      head[r] = k;
    }
  }

  if (b >= 0 && b < n) {
    const int m = n - b;
    Block B{val, cb, b};
    double *piv = work + b;  // pivots of the block, by block column
    // Updates from the sparse columns with entries in the block.
    for (int i = 0; i < b; i++) {
      const int q = next[i];
      if (q == none) continue;
      const int ie = cb[i + 1];
      const double di = val[cb[i]];
      for (int pt = q; pt < ie; pt++) {
        const int t = ri[pt] - b;
        const double w = val[pt] * di;
        if (w == 0.0) continue;
        for (int pu = pt; pu < ie; pu++) B.at(ri[pu] - b, t) -= val[pu] * w;
      }
    }
    for (int t = 0; t < m; t++) piv[t] = B.at(t, t);
    auto factor_column = [&](int t) -> bool {
      double *ct = B.col(t);
      const double h = ct[0];
      switch (test_pivot(h, tau, nu)) {
        case kNegative:
          return false;
        case kDropped:
          f->flags[b + t] = 1;
          ct[0] = 1.0;
          piv[t] = 0.0;  // a dropped column updates nothing
          for (int u = 1; u < m - t; u++) ct[u] = 0.0;
          dropped++;
          break;
        case kKept:
          ct[0] = h;
          piv[t] = h;
          for (int u = 1; u < m - t; u++) ct[u] /= h;
          break;
      }
      return true;
    };
    const int paneled = m - m % kPanel;
    for (int p0 = 0; p0 < paneled; p0 += kPanel) {
      const int p1 = p0 + kPanel;
      for (int t = p0; t < p1; t++) {
        if (!factor_column(t)) {
          *negative = 1;
          return 0;
        }
        block_update(B, piv, m, t, t + 1, t + 1, p1);
      }
      block_update(B, piv, m, p0, p1, p1, m);
    }
    for (int t = paneled; t < m; t++) {
      if (!factor_column(t)) {
        *negative = 1;
        return 0;
      }
      block_update(B, piv, m, t, t + 1, t + 1, m);
    }
    for (int t = 0; t < m; t++)
      if (f->flags[b + t]) piv[t] = 1.0;
  }
  *ndropped = dropped;
  return 0;
}
