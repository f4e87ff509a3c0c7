// LDL' set-up of symmetric matrices: the lower part of a sparse list matrix
// is expanded to its full pattern, ordered by minimum degree and factorized
// by the sparse Cholesky factorization with pivot dropping.
#include "qcheck/checkq.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "bnb/c/lmat.h"
#include "clib/base/alloc.h"
#include "clib/base/model.h"
#include "clib/hipo/cholesky.h"
#include "clib/hipo/mindeg.h"
#include "clib/hipo/sparse_containers.h"
#include "qcheck/xsf_ldlblk.h"
#include "qcheck/xsf_spmat.h"
#include "varno/qcheck.h"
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

int vxi_map_xsf_type(int type) { return type >= 1 && type <= 5 ? type : 1; }

int vxi_map_xsf_err(int code) {
  switch (code) {
    case 0: return 0;
    case XSF_ERR_NOMEM: return VXERR_OUT_OF_MEMORY;
    case XSF_ERR_FACTOR: return VXERR_LDL_FACTORIZATION;
    case XSF_ERR_EMPTY_COL: return VXERR_LDL_EMPTY_COL;
    case XSF_ERR_BAD_DATA: return VXERR_LDL_BAD_MATRIX_DATA;
    case XSF_ERR_NULL: return VXERR_ILLEGAL_NULL_POINTER;
    case XSF_ERR_FILE: return VXERR_CANNOT_OPEN_FILE;
    case XSF_ERR_DIM:
    case XSF_ERR_DIM2: return VXERR_LDL_INVALID_DIM;
    case XSF_ERR_EMPTY: return VXERR_LDL_EMPTY_MATRIX;
    case XSF_ERR_NOT_SYM: return VXERR_LDL_MATRIX_NOTSYM;
    case XSF_ERR_ZERO_DIAG: return VXERR_LDL_ZERO_DIAG;
    case XSF_ERR_PERM: return VXERR_LDL_INVALID_PERM;
    case XSF_ERR_DUP: return VXERR_LDL_DUPELEM;
    case XSF_ERR_RANK: return VXERR_LDL_RANK;
    case XSF_ERR_INPUT: return VXERR_ERROR_IN_INPUT;
    default: return VXERR_INTERNAL_ERROR;
  }
}

int VXgetQtermLt(pVXmodel model) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (model->status == VXI_MODEL_UNLOADED) return VXERR_MODEL_NOT_LOADED;
  return 0;
}

namespace {

// Classifies one block by the LDL' package: its terms, with local numbers
// by ascending variable index so that every entry lies in the lower
// triangle, scaled by s so the diagonal is positive.
int factor_block(VXmodel *m, int beg, int t, int r, const int *local, double s, int *type) {
  lmat_t *A = lmat_make(r, r, t);
  if (A == nullptr) return VXERR_OUT_OF_MEMORY;
  for (int c = 0; c <= r; c++) A->adjlist[c] = 0;
  for (int e = beg; e < beg + t; e++) A->adjlist[local[m->qc_col1[e]]]++;  // local is 1-based
  for (int c = 1; c <= r; c++) A->adjlist[c] += A->adjlist[c - 1];
  std::vector<int> fill(A->adjlist, A->adjlist + r);
  for (int e = beg; e < beg + t; e++) {
    const int c = local[m->qc_col1[e]] - 1;
    const int k = fill[c]++;
    A->subs[k] = local[m->qc_col2[e]] - 1;
    A->vals[k] = s * m->qc_coef[e];
  }
  int code = 0;
  xsf_spmat *sp = xsf_spmat_new(r, r, A->subs, A->adjlist, A->vals, &code);
  xsf_ldlblk *blk = nullptr;
  if (code == 0) blk = xsf_ldlblk_new(sp, r, &code);
  if (code == 0) code = xsf_ldlblk_symfact(blk, 0);
  if (code == 0) code = xsf_ldlblk_numfact(blk, nullptr, type);
  xsf_spmat_dispose(&sp);
  xsf_ldlblk_dispose(&blk);
  lmat_destroy(&A);
  if (code != 0) return vxi_map_xsf_err(code);
  *type = vxi_map_xsf_type(*type);
  if (s < 0) {
    if (*type == 2) *type = 3;
    else if (*type == 4) *type = 5;
  }
  return 0;
}

}  // namespace

int VXcheckQterms(pVXmodel model, int nrows, int *rows, int *types) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (model->status == VXI_MODEL_UNLOADED) return VXERR_MODEL_NOT_LOADED;
  if (nrows < 1) return 0;
  if (rows == nullptr || types == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const int m = model->n_cons;
  for (int k = 0; k < nrows; k++)
    if (rows[k] < -1 || rows[k] >= m) return VXERR_INDEX_OUT_OF_RANGE;
  std::vector<int> local;
  try {
    local.assign((size_t)model->n_vars + 1, 0);
  } catch (...) {
    return VXERR_OUT_OF_MEMORY;
  }
  for (int k = 0; k < nrows; k++) {
    types[k] = 0;
    const int slot = rows[k] + 1;
    if (model->n_qc_nnz == 0 || model->qc_row_of == nullptr || slot >= model->qc_row_of_len ||
        model->qc_row_of[slot] <= 0)
      continue;
    const int b = model->qc_row_of[slot] - 1;
    const int t = model->qc_row_nnz[b], beg = model->qc_row_beg[b];
    const int *c1 = model->qc_col1, *c2 = model->qc_col2;
    const double *cf = model->qc_coef;
    // Variables of the runs, numbered by ascending index.
    std::vector<int> vars;
    int d = 0, p = 0;
    for (int e = beg; e < beg + t; e++) {
      if (e == beg || c1[e] != c1[e - 1]) vars.push_back(c1[e]);
      if (c2[e] == c1[e]) {
        d++;
        if (cf[e] > 0.0) p++;
      }
    }
    std::sort(vars.begin(), vars.end());
    const int r = (int)vars.size();
    for (int i = 0; i < r; i++) local[vars[i]] = i + 1;
    int type = 0;
    bool unnumbered = false;
    for (int e = beg; e < beg + t && !unnumbered; e++) unnumbered = local[c2[e]] == 0;
    int rc = 0;
    if (unnumbered || r != d || (p != 0 && p != d))
      type = 1;
    else if (t == d)
      type = p > 0 ? 2 : 3;
    else
      rc = factor_block(model, beg, t, r, local.data(), p > 0 ? 1.0 : -1.0, &type);
    for (int e = beg; e < beg + t; e++) local[c1[e]] = local[c2[e]] = 0;
    if (rc != 0) return rc;
    types[k] = type;
  }
  return 0;
}
