// List matrix: construction, capacity, transposition and the row-wise view
// of a model's matrix.
#include "bnb/c/lmat.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "clib/base/model.h"

namespace {

// The dense forms: -1 holds nvec*nvec values (+1), -2 the packed triangle in
// nvec*(nvec+1) values; other negative capacities get no arrays.
lmat_t *make_dense(int nvec, int maxnvec, int maxnnz) {
  auto *A = static_cast<lmat_t *>(std::calloc(1, sizeof(lmat_t)));
  if (A == nullptr) return nullptr;
  A->nvec = nvec, A->maxnvec = maxnvec, A->maxnnz = maxnnz;
  if (maxnnz == -1 || maxnnz == -2) {
    const size_t n = static_cast<size_t>(nvec);
    const size_t count = maxnnz == -1 ? n * n + 1 : (n * (n + 1) > 0 ? n * (n + 1) : 1);
    A->vals = static_cast<double *>(std::calloc(count, sizeof(double)));
    if (A->vals == nullptr) lmat_destroy(&A);
  }
  return A;
}

lmat_t *make(int nvec, int maxnvec, int maxnnz, bool with_vals) {
  if (nvec < 0 || maxnvec < nvec) return nullptr;
  if (maxnnz < 0) return with_vals ? make_dense(nvec, maxnvec, maxnnz) : nullptr;
  auto *A = static_cast<lmat_t *>(std::calloc(1, sizeof(lmat_t)));
  if (A == nullptr) return nullptr;
  A->nvec = nvec, A->maxnvec = maxnvec, A->maxnnz = maxnnz;
  A->adjlist = static_cast<int *>(std::calloc(maxnvec + 1L, sizeof(int)));
  A->subs = static_cast<int *>(std::calloc(maxnnz + 1L, sizeof(int)));
  if (with_vals) A->vals = static_cast<double *>(std::calloc(maxnnz + 1L, sizeof(double)));
  if (A->adjlist == nullptr || A->subs == nullptr || (with_vals && A->vals == nullptr))
    lmat_destroy(&A);
  return A;
}

}  // namespace

lmat_t *lmat_make(int nvec, int maxnvec, int maxnnz) { return make(nvec, maxnvec, maxnnz, true); }

lmat_t *lmat_make_novals(int nvec, int maxnvec, int maxnnz) {
  return make(nvec, maxnvec, maxnnz, false);
}

void lmat_destroy(lmat_t **mat) {
  if (mat == nullptr || *mat == nullptr) return;
  std::free((*mat)->adjlist);
  std::free((*mat)->subs);
  std::free((*mat)->vals);
  std::free(*mat);
  *mat = nullptr;
}

int lmat_resize_nnz(lmat_t *A, int newmax) {
  if (A == nullptr || newmax < 0 || newmax < A->adjlist[A->nvec]) return 0;
  const size_t cells = static_cast<size_t>(newmax > 0 ? newmax : 1);
  int *s = static_cast<int *>(std::realloc(A->subs, sizeof(int) * cells));
  if (s == nullptr) return 0;
  A->subs = s;
  double *v = static_cast<double *>(std::realloc(A->vals, sizeof(double) * cells));
  if (v == nullptr) return 0;
  A->vals = v;
  A->maxnnz = newmax;
  return 1;
}

void lmat_transpose(const lmat_t *A, lmat_t *T) {
  if (A == nullptr || T == nullptr) return;
  const int m = T->nvec;
  const int total = A->adjlist[A->nvec];
  if (T->maxnnz < total || T->maxnvec < m) {
    std::fprintf(stderr, "\n fatal error arow  mxnnz is to small in transpose");
    return;
  }
  for (int k = 0; k < A->nvec; k++)
    for (int p = A->adjlist[k]; p < A->adjlist[k + 1]; p++) {
      const int r = A->subs[p] < 0 ? ~A->subs[p] : A->subs[p];
      if (r >= m) {
        std::fprintf(stderr, "\n fatal error in index in acol in transpose i=%d ", A->subs[p]);
        return;
      }
    }
  for (int r = 0; r <= m; r++) T->adjlist[r] = 0;
  for (int k = 0; k < A->nvec; k++)
    for (int p = A->adjlist[k]; p < A->adjlist[k + 1]; p++) {
      const int r = A->subs[p] < 0 ? ~A->subs[p] : A->subs[p];
      T->adjlist[r + 1]++;
    }
  for (int r = 1; r <= m; r++) T->adjlist[r] += T->adjlist[r - 1];
  const bool vals = A->vals != nullptr && T->vals != nullptr;
  for (int k = 0; k < A->nvec; k++)
    for (int p = A->adjlist[k]; p < A->adjlist[k + 1]; p++) {
      const int r = A->subs[p] < 0 ? ~A->subs[p] : A->subs[p];
      const int at = T->adjlist[r]++;
      T->subs[at] = k;
      if (vals) T->vals[at] = A->vals[p];
    }
  for (int r = m; r > 0; r--) T->adjlist[r] = T->adjlist[r - 1];
  T->adjlist[0] = 0;
}

lmat_t *lmat_get_arow_model(VXmodel *model, int extra_rows, int extra_nnz, int with_vals,
                            int drop_small, double drop_tol) {
  if (model == nullptr || model->status != VXI_MODEL_LOADED) return nullptr;
  const int m = model->n_cons, n = model->n_vars;
  lmat_t *A = with_vals ? lmat_make(m, m + extra_rows, model->nonz + extra_nnz)
                        : lmat_make_novals(m, m + extra_rows, model->nonz + extra_nnz);
  if (A == nullptr) return nullptr;
  auto keep = [&](double a) {
    if (!drop_small) return true;
    return a > drop_tol || a < -drop_tol;
  };
  std::vector<int> count(static_cast<size_t>(m) + 1, 0);
  for (int j = 0; j < n; j++) {
    const int len = model->a_len != nullptr ? model->a_len[j] : model->a_beg[j + 1] - model->a_beg[j];
    for (int p = model->a_beg[j]; p < model->a_beg[j] + len; p++)
      if (keep(model->a_coef[p])) count[model->a_row[p] + 1]++;
  }
  for (int r = 0; r < m; r++) count[r + 1] += count[r];
  for (int r = 0; r <= m; r++) A->adjlist[r] = count[r];
  for (int j = 0; j < n; j++) {
    const int len = model->a_len != nullptr ? model->a_len[j] : model->a_beg[j + 1] - model->a_beg[j];
    for (int p = model->a_beg[j]; p < model->a_beg[j] + len; p++) {
      if (!keep(model->a_coef[p])) continue;
      const int at = count[model->a_row[p]]++;
      A->subs[at] = j;
      if (A->vals != nullptr) A->vals[at] = model->a_coef[p];
    }
  }
  return A;
}

lmat_t *lmat_get_acol_model(VXmodel *model, int extra_cols, int extra_nnz, int unit_nl,
                            int drop_small, int *ndropped, double drop_tol) {
  if (ndropped != nullptr) *ndropped = 0;
  if (model == nullptr || model->status != VXI_MODEL_LOADED) return nullptr;
  const int n = model->n_vars;
  lmat_t *A = lmat_make(n, n + extra_cols, model->nonz + extra_nnz);
  if (A == nullptr) return nullptr;
  // Positions of a column's nonlinear entries, marked per column.
  std::vector<char> nlpos;
  int w = 0, dropped = 0;
  for (int j = 0; j < n; j++) {
    A->adjlist[j] = w;
    const int beg = model->a_beg[j];
    const int len = model->a_len != nullptr ? model->a_len[j] : model->a_beg[j + 1] - beg;
    const int nnl = model->nlp_len != nullptr ? model->nlp_len[j] : 0;
    if (nnl > 0) {
      nlpos.assign(static_cast<size_t>(len), 0);
      for (int t = 0; t < nnl; t++) {
        const int at = model->nlp_pos[model->nlp_beg[j] + t];
        if (at >= 0 && at < len) nlpos[at] = 1;
      }
    }
    for (int p = 0; p < len; p++) {
      double a = model->a_coef[beg + p];
      const bool nl = nnl > 0 && nlpos[p];
      if (drop_small && !(a > drop_tol || a < -drop_tol)) {
        if (!nl) {
          dropped++;
          continue;
        }
        if (unit_nl) a = 1.0;
      }
      A->subs[w] = model->a_row[beg + p];
      A->vals[w] = a;
      w++;
    }
  }
  A->adjlist[n] = w;
  if (ndropped != nullptr) *ndropped = dropped;
  return A;
}
