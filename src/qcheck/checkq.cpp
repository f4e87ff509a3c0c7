// LDL' set-up of symmetric matrices: the lower part of a sparse list matrix
// is expanded to its full pattern, ordered by minimum degree and factorized
// by the sparse Cholesky factorization with pivot dropping.
#include "qcheck/checkq.h"

#include <cstdlib>
#include <vector>

#include "bnb/c/lmat.h"
#include "clib/base/alloc.h"
#include "clib/base/model.h"
#include "clib/hipo/cholesky.h"
#include "clib/hipo/mindeg.h"
#include "clib/hipo/sparse_containers.h"
#include "varno/errors.h"
#include "varno/params.h"

namespace {

const char *const kUnit = "qcheck/checkq";

// Full symmetric pattern of the lower part of q (rows sorted per vector):
// column j lists the rows i < j with (j, i) in q, then the rows i >= j with
// (i, j) in q, both ascending.
int build_pattern(SparseFactor *f, const lmat_t *q, int n, int *count) {
  const int nnz = q->adjlist[n];
  int rc = SparseFactor_Resize(f, 0, n, 2 * nnz);
  if (rc) return rc;
  f->dim = n;
  int total = 0;
  for (int c = 0; c < n; c++) {
    f->colbeg[c] = total;
    total += count[c];  // slots for the rows above the diagonal
    for (int k = q->adjlist[c]; k < q->adjlist[c + 1]; k++) {
      const int r = q->subs[k];
      if (r < c) continue;
      f->rowind[total++] = r;
      if (r != c) count[r]++;
    }
  }
  f->colbeg[n] = total;
  f->nnz = total;
  std::vector<int> fill(f->colbeg, f->colbeg + n);
  for (int c = 0; c < n; c++)
    for (int k = q->adjlist[c]; k < q->adjlist[c + 1]; k++) {
      const int r = q->subs[k];
      if (r > c) f->rowind[fill[r]++] = c;
    }
  return 0;
}

// Loads column c of the symmetric matrix, lower part in elimination order,
// into every factor column.
void load_values(SparseFactor *f, const lmat_t *q, const lmat_t *t, double *work) {
  const int n = f->dim;
  for (int i = 0; i < n; i++) {
    const int c = f->perm[i];
    for (const lmat_t *m : {q, t})
      for (int k = m->adjlist[c]; k < m->adjlist[c + 1]; k++) {
        const int p = f->iperm[m->subs[k]];
        if (p >= i) work[p] = m->vals[k];
      }
    for (int k = f->colbeg[i]; k < f->colbeg[i + 1]; k++) {
      f->values[k] = work[f->rowind[k]];
      work[f->rowind[k]] = 0.0;
    }
    for (const lmat_t *m : {q, t})  // entries outside the pattern
      for (int k = m->adjlist[c]; k < m->adjlist[c + 1]; k++) work[f->iperm[m->subs[k]]] = 0.0;
  }
}

// Sparse lower triangle (diagonal always stored) of a list matrix in dense
// storage: -1 full row by row, -2 packed upper triangle.
lmat_t *sparse_lower(const lmat_t *d, int n) {
  auto entry = [d, n](int r, int c) {  // r >= c
    return d->maxnnz == -1 ? d->vals[(size_t)r * d->nvec + c] : d->vals[c + (size_t)r * (r + 1) / 2];
  };
  long long nnz = 0;
  for (int c = 0; c < n; c++)
    for (int r = c; r < n; r++)
      if (r == c || entry(r, c) != 0.0) nnz++;
  if (nnz > 0x7fffffffLL) return nullptr;
  lmat_t *s = lmat_make(n, n, (int)(nnz > 0 ? nnz : 1));
  if (s == nullptr) return nullptr;
  int pos = 0;
  for (int c = 0; c < n; c++) {
    s->adjlist[c] = pos;
    for (int r = c; r < n; r++)
      if (r == c || entry(r, c) != 0.0) {
        s->subs[pos] = r;
        s->vals[pos++] = entry(r, c);
      }
  }
  s->adjlist[n] = pos;
  return s;
}

}  // namespace

int setup_factor_Q(VXmodel *pModel, SparseFactor *f, lmat_t *q, int n, int *status) {
  if (f == nullptr || q == nullptr || status == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (n < 0 || q->nvec != n) return VXERR_LDL_INVALID_DIM;
  if (q->vals == nullptr || q->maxnnz < -2) return VXERR_LDL_BAD_MATRIX_DATA;
  if (q->maxnnz < 0) {  // dense storage: factor its sparse lower triangle
    lmat_t *s = sparse_lower(q, n);
    if (s == nullptr) return VXERR_OUT_OF_MEMORY;
    int rc = setup_factor_Q(pModel, f, s, n, status);
    lmat_destroy(&s);
    return rc;
  }
  for (int k = 0; k < q->adjlist[n]; k++)
    if (q->subs[k] < 0 || q->subs[k] >= n) return VXERR_LDL_BAD_MATRIX_DATA;
  bool log = false;
  if (pModel != nullptr) {
    int pl = 0;
    VXgetModelIntParameter(pModel, VX_IPARAM_LP_PRINTLEVEL, &pl);
    log = pl > 1;
    if (log) VXlogmod(pModel, 1, "\nLDL' factorization started.");
  }
  int rc = 0;
  int factored = 0;
  int *count = nullptr;
  double *work = nullptr;
  lmat_t *T = lmat_make(n, n, q->maxnnz);
  if (T == nullptr) {
    rc = VXERR_OUT_OF_MEMORY;
  } else {
    lmat_transpose(q, T);
    lmat_transpose(T, q);
    *status = 2;
    f->dense_start = -1;
    rc = IntCalloc(&count, (vx_count_t)(n > 0 ? n : 1), kUnit, __LINE__);
    if (!rc) rc = DoubleCalloc(&work, 2 * (vx_count_t)(n > 0 ? n : 1), kUnit, __LINE__);
    if (!rc) rc = build_pattern(f, q, n, count);
    if (!rc) rc = VXI_MinimumDegreeHeuristic(f);
    if (!rc) {
      load_values(f, q, T, work);
      int negative = 0, ndropped = 0;
      rc = SparseFactor_CholeskyFactor(f, &negative, &ndropped, 1e-12);
      factored = 1;
      if (!rc) *status = negative ? 1 : (ndropped > 0 ? 4 : 2);
    }
  }
  if (log)
    VXlogmod(pModel, 1, "\nLDL' factorization %s (%d).",
             factored && rc == 0 ? "SUCCEEDED" : "FAILED", rc);
  lmat_destroy(&T);
  std::free(count);
  std::free(work);
  return rc;
}
