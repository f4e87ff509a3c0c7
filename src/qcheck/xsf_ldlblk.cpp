// Block LDL' factorization of the package, in the elimination order of the
// symbolic step, with threshold dropping and raising of small pivots.
#include "qcheck/xsf_ldlblk.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "qcheck/xsf_spmat.h"

namespace {

template <class T>
T *zalloc(size_t count) {
  return static_cast<T *>(std::calloc(count > 0 ? count : 1, sizeof(T)));
}

xsf_spmat *copy_matrix(const xsf_spmat *a) {
  xsf_spmat *c = zalloc<xsf_spmat>(1);
  if (!c) return nullptr;
  *c = *a;
  c->beg = zalloc<int>((size_t)a->n);
  c->end = zalloc<int>((size_t)a->n);
  c->idx = zalloc<int>((size_t)a->nnz);
  c->val = zalloc<double>((size_t)a->nnz);
  if (!c->beg || !c->end || !c->idx || !c->val) {
    xsf_spmat_dispose(&c);
    return nullptr;
  }
  // Packed copy: columns in order, no gaps.
  int pos = 1;
  for (int j = 0; j < a->n; j++) {
    c->beg[j] = pos;
    for (int p = a->beg[j] - 1; p < a->end[j]; p++) {
      c->idx[pos - 1] = a->idx[p];
      c->val[pos - 1] = a->val[p];
      pos++;
    }
    c->end[j] = pos - 1;
  }
  return c;
}

}  // namespace

xsf_ldlblk *xsf_ldlblk_new(xsf_spmat *a, int n, int *err) {
  int dummy;
  if (err == nullptr) err = &dummy;
  if (a == nullptr) {
    *err = XSF_ERR_NULL;
    return nullptr;
  }
  if (n <= 0 || a->m != n || a->n != n) {
    *err = XSF_ERR_DIM;
    return nullptr;
  }
  if (a->empty_rows > 0 || a->empty_cols > 0) {
    *err = XSF_ERR_EMPTY_COL;
    return nullptr;
  }
  for (int j = 0; j < n; j++) {
    bool diag = false;
    for (int p = a->beg[j] - 1; p < a->end[j] && !diag; p++) diag = a->idx[p] == j + 1;
    if (!diag) {
      *err = XSF_ERR_ZERO_DIAG;
      return nullptr;
    }
  }
  xsf_ldlblk *r = zalloc<xsf_ldlblk>(1);
  if (r) r->a = copy_matrix(a);
  if (!r || !r->a) {
    xsf_ldlblk_dispose(&r);
    *err = XSF_ERR_NOMEM;
    return nullptr;
  }
  r->n = n;
  r->tol_zero = 1e-12;
  r->tol_ratio = 500.0;
  r->tol_abs = 1e-20;
  *err = 0;
  return r;
}

int xsf_ldlblk_symfact(xsf_ldlblk *r, int) {
  if (r == nullptr) return XSF_ERR_NULL;
  std::free(r->perm);
  r->perm = zalloc<int>((size_t)r->n);
  if (!r->perm) return XSF_ERR_NOMEM;
  for (int k = 0; k < r->n; k++) r->perm[k] = k;
  r->symbolic_done = 1;
  return 0;
}

int xsf_ldlblk_numfact(xsf_ldlblk *r, void *, int *type) {
  if (type) *type = 1;
  if (r == nullptr || type == nullptr) return XSF_ERR_NULL;
  if (!r->symbolic_done) return XSF_ERR_FACTOR;
  const int n = r->n;
  const size_t nn = (size_t)n * (size_t)n;
  std::free(r->lower);
  std::free(r->d);
  std::free(r->skipped);
  r->lower = zalloc<double>(nn);
  r->d = zalloc<double>((size_t)n);
  r->skipped = zalloc<int>((size_t)n);
  std::vector<double> diag((size_t)n, 0.0);
  if (!r->lower || !r->d || !r->skipped) return XSF_ERR_NOMEM;
  std::vector<int> ipos((size_t)n);
  for (int k = 0; k < n; k++) ipos[r->perm[k]] = k;
  double *L = r->lower;
  auto at = [L, n](int i, int j) -> double & { return L[(size_t)j * n + i]; };
  const xsf_spmat *a = r->a;
  for (int j = 0; j < n; j++)
    for (int p = a->beg[j] - 1; p < a->end[j]; p++) {
      const int pi = ipos[a->idx[p] - 1], pj = ipos[j];
      if (pi >= pj) at(pi, pj) = a->val[p];
      else at(pj, pi) = a->val[p];
    }
  double maxdiag = 0.0;
  for (int k = 0; k < n; k++) {
    diag[k] = at(k, k);
    maxdiag = std::max(maxdiag, diag[k]);
  }
  const double small = maxdiag / (r->tol_ratio * r->tol_ratio);
  int negative = 0, zero = 0, raised = 0;
  for (int k = 0; k < n; k++) {
    double h = at(k, k);
    const double thr = std::max(r->tol_zero * diag[k], r->tol_abs);
    if (h <= thr) {
      // Dropped: a clearly negative pivot marks indefiniteness, one within
      // the threshold of zero only singularity.
      if (h < -thr) negative++;
      else zero++;
      r->skipped[k] = 1;
      r->d[k] = 0.0;
      for (int i = k + 1; i < n; i++) at(i, k) = 0.0;
      continue;
    }
    if (h < small) {
      double big = 0.0;
      for (int i = k + 1; i < n; i++) big = std::max(big, std::fabs(at(i, k)));
      big /= r->tol_ratio;
      if (big > h) {
        h = big;
        raised++;
        r->skipped[k] = 2;
      }
    }
    r->d[k] = h;
    for (int i = k + 1; i < n; i++) at(i, k) /= h;
    for (int c = k + 1; c < n; c++) {
      const double w = at(c, k) * h;
      if (w == 0.0) continue;
      for (int i = c; i < n; i++) at(i, c) -= at(i, k) * w;
    }
  }
  if (negative == 0)
    *type = zero + raised == 0 ? 2 : 4;
  else if (negative == n)
    *type = 3;
  else if (negative + zero + raised == n)
    *type = 5;
  else
    *type = 1;
  return 0;
}

void xsf_ldlblk_dispose(xsf_ldlblk **r) {
  if (r == nullptr || *r == nullptr) return;
  xsf_spmat_dispose(&(*r)->a);
  std::free((*r)->perm);
  std::free((*r)->lower);
  std::free((*r)->d);
  std::free((*r)->skipped);
  std::free(*r);
  *r = nullptr;
}

void xsf_ldlnp_dispose(xsf_ldlblk **r) { xsf_ldlblk_dispose(r); }
