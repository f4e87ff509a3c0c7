// LDL' set-up of symmetric matrices. The factorization is dense inside (no
// fill-reducing order): the matrix is expanded, factored column by column
// with zero pivots dropped, and stored in sparse factor form with the
// identity permutation.
#include "qcheck/checkq.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "bnb/c/lmat.h"
#include "clib/base/alloc.h"
#include "clib/base/model.h"
#include "clib/hipo/sparse_containers.h"
#include "varno/errors.h"
#include "varno/params.h"

int setup_factor_Q(VXmodel *pModel, SparseFactor *f, lmat_t *q, int n, int *status) {
  if (f == nullptr || q == nullptr || status == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (n < 0 || q->nvec < n) return VXERR_LDL_INVALID_DIM;
  *status = 1;
  int level = 0;
  if (pModel != nullptr) {
    int pl = 0;
    VXgetModelIntParameter(pModel, VX_IPARAM_LP_PRINTLEVEL, &pl);
    level = pl > 1 ? 1 : 0;
    VXlogmod(pModel, level, "\nLDL' factorization started.");
  }
  std::vector<double> a;
  try {
    a.assign((size_t)n * (size_t)n, 0.0);
  } catch (...) {
    return VXERR_OUT_OF_MEMORY;
  }
  auto at = [&a, n](int r, int c) -> double & { return a[(size_t)r * n + c]; };
  if (q->maxnnz >= 0) {
    for (int c = 0; c < n; c++)
      for (int k = q->adjlist[c]; k < q->adjlist[c + 1]; k++) {
        int r = q->subs[k];
        if (r < 0 || r >= n) return VXERR_LDL_BAD_MATRIX_DATA;
        at(r, c) = at(c, r) = q->vals[k];
      }
  } else if (q->maxnnz == -1) {
    for (int r = 0; r < n; r++)
      for (int c = 0; c < n; c++) at(r, c) = q->vals[(size_t)r * q->nvec + c];
  } else if (q->maxnnz == -2) {
    for (int j = 0; j < n; j++)
      for (int i = 0; i <= j; i++) at(i, j) = at(j, i) = q->vals[i + (size_t)j * (j + 1) / 2];
  } else {
    return VXERR_LDL_BAD_MATRIX_DATA;
  }
  // Right-looking LDL': column j of L below the diagonal, d_j on it.
  std::vector<double> d((size_t)n, 0.0);
  int dropped = 0, negative = 0;
  for (int j = 0; j < n; j++) {
    double orig = std::fabs(at(j, j));
    double dj = at(j, j);
    double tol = 1e-12 * (orig > 1.0 ? orig : 1.0);
    if (dj <= tol) {
      if (dj < -tol) negative++;
      dropped++;
      d[j] = 0.0;
      for (int r = j + 1; r < n; r++) at(r, j) = 0.0;
      continue;
    }
    d[j] = dj;
    for (int r = j + 1; r < n; r++) at(r, j) /= dj;
    for (int c = j + 1; c < n; c++) {
      double lcj = at(c, j) * dj;
      if (lcj == 0.0) continue;
      for (int r = c; r < n; r++) at(r, c) -= at(r, j) * lcj;
    }
  }
  long long nnz = n;
  for (int j = 0; j < n; j++)
    for (int r = j + 1; r < n; r++)
      if (at(r, j) != 0.0) nnz++;
  if (nnz > 0x7fffffffLL) return VXERR_OUT_OF_MEMORY;
  int rc = SparseFactor_Resize(f, 1, n, (int)nnz);
  if (rc == 0) rc = DoubleRealloc(&f->dwork, 2 * (vx_count_t)n + 1, "qcheck/checkq", __LINE__);
  if (rc != 0) return rc;
  int pos = 0;
  for (int j = 0; j < n; j++) {
    f->colbeg[j] = pos;
    f->rowind[pos] = j;
    f->values[pos++] = d[j];
    for (int r = j + 1; r < n; r++)
      if (at(r, j) != 0.0) {
        f->rowind[pos] = r;
        f->values[pos++] = at(r, j);
      }
    f->perm[j] = f->iperm[j] = j;
    f->flags[j] = d[j] == 0.0 ? 1 : 0;
    f->supernode[j] = j;
  }
  f->colbeg[n] = pos;
  f->dim = n;
  f->nnz = pos;
  *status = negative > 0 ? 1 : (dropped > 0 ? 4 : 2);
  if (pModel != nullptr)
    VXlogmod(pModel, level, "\nLDL' factorization %s (%d).",
             *status == 2   ? "positive definite"
             : *status == 4 ? "positive semidefinite"
                            : "indefinite",
             *status);
  return 0;
}
