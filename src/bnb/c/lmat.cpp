// List matrix: construction, capacity, transposition, compression, free
// slots, debugging dumps and the views of a model's matrix.
#include "bnb/c/bnb_alloc.h"
#include "bnb/c/lmat.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "clib/base/model.h"
#include "varno.h"

namespace {

// The dense forms: -1 holds nvec*nvec values (+1), -2 the packed triangle in
// nvec*(nvec+1) values; other negative capacities get no arrays.
lmat_t *make_dense(int nvec, int maxnvec, int maxnnz) {
  auto *A = static_cast<lmat_t *>(bnb_calloc(1, sizeof(lmat_t)));
  if (A == nullptr) return nullptr;
  A->nvec = nvec, A->maxnvec = maxnvec, A->maxnnz = maxnnz;
  if (maxnnz == -1 || maxnnz == -2) {
    const size_t n = static_cast<size_t>(nvec);
    const size_t count = maxnnz == -1 ? n * n + 1 : (n * (n + 1) > 0 ? n * (n + 1) : 1);
    A->vals = static_cast<double *>(bnb_calloc(count, sizeof(double)));
    if (A->vals == nullptr) lmat_destroy(&A);
  }
  return A;
}

lmat_t *make(int nvec, int maxnvec, int maxnnz, bool with_vals) {
  if (nvec < 0 || maxnvec < nvec) return nullptr;
  if (maxnnz < 0) return with_vals ? make_dense(nvec, maxnvec, maxnnz) : nullptr;
  auto *A = static_cast<lmat_t *>(bnb_calloc(1, sizeof(lmat_t)));
  if (A == nullptr) return nullptr;
  A->nvec = nvec, A->maxnvec = maxnvec, A->maxnnz = maxnnz;
  A->adjlist = static_cast<int *>(bnb_calloc(maxnvec + 1L, sizeof(int)));
  A->subs = static_cast<int *>(bnb_calloc(maxnnz + 1L, sizeof(int)));
  if (with_vals) A->vals = static_cast<double *>(bnb_calloc(maxnnz + 1L, sizeof(double)));
  if (A->adjlist == nullptr || A->subs == nullptr || (with_vals && A->vals == nullptr))
    lmat_destroy(&A);
  return A;
}

inline int unmark(int k) { return k < 0 ? ~k : k; }

// Nonlinear positions of column j of the model, marked by entry offset.
void nl_positions(const VXmodel *m, int j, int len, std::vector<char> &mark) {
  mark.assign(static_cast<size_t>(len), 0);
  if (m->nlp_len == nullptr) return;
  for (int t = 0; t < m->nlp_len[j]; t++) {
    const int at = m->nlp_pos[m->nlp_beg[j] + t];
    if (at >= 0 && at < len) mark[at] = 1;
  }
}

inline int col_len(const VXmodel *m, int j) {
  return m->a_len != nullptr ? m->a_len[j] : m->a_beg[j + 1] - m->a_beg[j];
}

inline bool loaded(const VXmodel *m) { return m != nullptr && m->status == VXI_MODEL_LOADED; }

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

int lmat_resize_maxnvec(lmat_t *A, int newmax) {
  if (A == nullptr || newmax < A->nvec || A->maxnnz < 0) return 0;
  int *p = static_cast<int *>(bnb_realloc(A->adjlist, sizeof(int) * (newmax + 1L)));
  if (p == nullptr) return 0;
  A->adjlist = p;
  A->maxnvec = newmax;
  return 1;
}

int lmat_resize_nnz(lmat_t *A, int newmax) {
  if (A == nullptr || A->maxnnz < 0 || newmax < 0 || newmax < A->adjlist[A->nvec]) return 0;
  const size_t cells = static_cast<size_t>(newmax > 0 ? newmax : 1);
  int *s = static_cast<int *>(bnb_realloc(A->subs, sizeof(int) * cells));
  if (s == nullptr) return 0;
  A->subs = s;
  double *v = static_cast<double *>(bnb_realloc(A->vals, sizeof(double) * cells));
  if (v == nullptr) {
    // The index array may have shrunk already: the capacity follows it.
    if (newmax < A->maxnnz) A->maxnnz = newmax;
    return 0;
  }
  A->vals = v;
  A->maxnnz = newmax;
  return 1;
}

int lmat_set_nvec(lmat_t *A, int n) {
  if (A == nullptr || A->maxnnz < 0 || n < 0 || n > A->maxnvec) return 0;
  for (int i = A->nvec + 1; i <= n; i++) A->adjlist[i] = A->adjlist[A->nvec];
  A->nvec = n;
  return 1;
}

void lmat_transpose(const lmat_t *A, lmat_t *T) {
  if (A == nullptr || T == nullptr || A->maxnnz < 0 || T->maxnnz < 0) return;
  const int m = T->nvec;
  const int total = A->adjlist[A->nvec];
  if (T->maxnnz < total || T->maxnvec < m) {
    VXlogenv(nullptr, 1, "\n fatal error arow  mxnnz is to small in transpose");
    VXlogenv(nullptr, 1, "\n mxnnz=%u adjlist[ncol]=%u \n", static_cast<unsigned>(T->maxnnz),
             static_cast<unsigned>(total));
    VXlogenv(nullptr, 1, "\n ncol=%u nrow=%u \n", static_cast<unsigned>(A->nvec),
             static_cast<unsigned>(m));
    return;
  }
  for (int k = 0; k < A->nvec; k++)
    for (int p = A->adjlist[k]; p < A->adjlist[k + 1]; p++)
      if (unmark(A->subs[p]) >= m) {
        VXlogenv(nullptr, 1, "\n fatal error in index in acol in transpose i=%d ", A->subs[p]);
        return;
      }
  for (int r = 0; r <= m; r++) T->adjlist[r] = 0;
  for (int k = 0; k < A->nvec; k++)
    for (int p = A->adjlist[k]; p < A->adjlist[k + 1]; p++) T->adjlist[unmark(A->subs[p]) + 1]++;
  for (int r = 1; r <= m; r++) T->adjlist[r] += T->adjlist[r - 1];
  const bool vals = A->vals != nullptr && T->vals != nullptr;
  for (int k = 0; k < A->nvec; k++)
    for (int p = A->adjlist[k]; p < A->adjlist[k + 1]; p++) {
      const int at = T->adjlist[unmark(A->subs[p])]++;
      T->subs[at] = k;
      if (vals) T->vals[at] = A->vals[p];
    }
  for (int r = m; r > 0; r--) T->adjlist[r] = T->adjlist[r - 1];
  T->adjlist[0] = 0;
}

void lmat_compress_a(lmat_t *A) {
  if (A == nullptr || A->maxnnz < 0 || A->vals == nullptr) return;
  int w = 0;
  for (int i = 0; i < A->nvec; i++) {
    const int beg = A->adjlist[i], end = A->adjlist[i + 1];
    A->adjlist[i] = w;
    for (int p = beg; p < end; p++)
      if (A->vals[p] != 0.0) {
        A->subs[w] = A->subs[p];
        A->vals[w] = A->vals[p];
        w++;
      }
  }
  A->adjlist[A->nvec] = w;
  lmat_resize_nnz(A, w);
}

int lmat_insert_emptyspaces_a(lmat_t *A, const int *extra) {
  if (A == nullptr || A->nvec <= 0) return 1;
  if (A->maxnnz < 0 || A->vals == nullptr) return 0;
  long e = 0;
  for (int i = 0; i < A->nvec; i++) e += extra[i] > 0 ? extra[i] : 0;
  if (e == 0) return 1;
  const long g0 = e + A->adjlist[A->nvec];
  if (g0 > 2147483647L) return 0;
  if (A->maxnnz < g0 && !lmat_resize_nnz(A, static_cast<int>(g0))) return 0;
  int g = static_cast<int>(g0);
  for (int i = A->nvec - 1; i >= 0; i--) {
    const int beg = A->adjlist[i], len = A->adjlist[i + 1] - beg;
    const int k = extra[i] > 0 ? extra[i] : 0;
    const int start = g - len - k;
    for (int t = len - 1; t >= 0; t--) {
      A->subs[start + t] = A->subs[beg + t];
      A->vals[start + t] = A->vals[beg + t];
    }
    for (int t = 0; t < k; t++) A->subs[start + len + t] = 0, A->vals[start + len + t] = 0.0;
    A->adjlist[i + 1] = g;
    g = start;
  }
  return 1;
}

void lmat_check_a(const lmat_t *A, int bound, const char *where) {
  if (A == nullptr || A->maxnnz < 0) return;
  for (int k = 0; k < A->nvec; k++)
    for (int p = A->adjlist[k]; p < A->adjlist[k + 1]; p++)
      if (unmark(A->subs[p]) >= bound) {
        VXlogenv(nullptr, 1, "\n fatal error in index in a in check_a i=%d ", A->subs[p]);
        VXlogenv(nullptr, 1, "\n check a =%s", where != nullptr ? where : "");
        return;
      }
}

int lmat_dump(const lmat_t *A, const char *where) {
  if (A == nullptr) return 0;
  const int n = A->nvec;
  std::vector<double> cell;
  if (n >= 1) {
    try {
      cell.assign(static_cast<size_t>(n) * n, 0.0);
    } catch (...) {
      return VXERR_OUT_OF_MEMORY;
    }
  }
  std::printf("%s\n", where != nullptr ? where : "");
  auto at = [&](int a, int b) -> double & { return cell[static_cast<size_t>(a) * n + b]; };
  if (A->maxnnz >= 0) {
    for (int i = 0; i < n; i++)
      for (int p = A->adjlist[i]; p < A->adjlist[i + 1]; p++) {
        const int r = unmark(A->subs[p]);
        if (r >= n) continue;
        const double v = A->vals != nullptr ? A->vals[p] : 1.0;
        at(i, r) = v;
        at(r, i) = v;
      }
  } else if (A->maxnnz == -1) {
    for (int a = 0; a < n; a++)
      for (int b = 0; b < n; b++) at(a, b) = A->vals[static_cast<size_t>(a) * n + b];
  } else if (A->maxnnz == -2) {
    for (int j = 0; j < n; j++)
      for (int i = 0; i <= j; i++) at(i, j) = A->vals[static_cast<size_t>(j) * (j + 1) / 2 + i];
  }
  std::fflush(stdout);
  for (int r = 0; r < n; r++) {
    for (int k = 0; k < n; k++) std::printf("%15.7f ", at(k, r));
    std::printf("\n");
  }
  std::fflush(stdout);
  return 0;
}

void lmat_dump_raw(const lmat_t *A, const char *where) {
  if (A == nullptr) return;
  std::printf("\nwhere: %s\n", where != nullptr ? where : "");
  std::printf("nvec: %d\n", A->nvec);
  std::printf("maxnvec: %d\n", A->maxnvec);
  std::printf("maxnnz: %d\n", A->maxnnz);
  std::printf("adjlist:\n");
  for (int i = 0; A->adjlist != nullptr && i <= A->nvec; i++) {
    std::printf("%6d ", A->adjlist[i]);
    if (i > 0 && i % 20 == 0) std::printf("\n");
  }
  std::printf("\n[subs,vals]:\n");
  for (int p = 0; A->subs != nullptr && p < A->maxnnz; p++) {
    std::printf("%6d %14g", A->subs[p], A->vals != nullptr ? A->vals[p] : 0.0);
    if (p > 0 && p % 10 == 0) std::printf("\n");
  }
  std::printf("\n");
  std::fflush(stdout);
}

lmat_t *lmat_get_acol_model(VXmodel *model, int extra_cols, int extra_nnz, int unit_nl,
                            int drop_small, int *ndropped, double drop_tol) {
  if (ndropped != nullptr) *ndropped = 0;
  if (!loaded(model) || model->n_vars <= 0) return nullptr;
  const int n = model->n_vars;
  lmat_t *A = lmat_make(n, n + extra_cols, model->nonz + extra_nnz);
  if (A == nullptr) return nullptr;
  std::vector<char> nl;
  const bool keep_all = drop_tol == 0 && !drop_small;
  int w = 0, dropped = 0;
  for (int j = 0; j < n; j++) {
    A->adjlist[j] = w;
    const int beg = model->a_beg[j], len = col_len(model, j);
    nl_positions(model, j, len, nl);
    for (int p = 0; p < len; p++) {
      double a = model->a_coef[beg + p];
      const bool small = !(a > drop_tol || a < -drop_tol);
      if (small && !keep_all && !nl[p]) {
        dropped++;
        continue;
      }
      if (nl[p] && unit_nl && small) a = 1.0;
      A->subs[w] = model->a_row[beg + p];
      A->vals[w] = a;
      w++;
    }
  }
  A->adjlist[n] = w;
  if (ndropped != nullptr) *ndropped = dropped;
  return A;
}

lmat_t *lmat_get_arow_model(VXmodel *model, int extra_rows, int extra_nnz, int with_vals,
                            int drop_small, double drop_tol) {
  if (!loaded(model)) return nullptr;
  const int m = model->n_cons, n = model->n_vars;
  lmat_t *A = with_vals ? lmat_make(m, m + extra_rows, model->nonz + extra_nnz)
                        : lmat_make_novals(m, m + extra_rows, model->nonz + extra_nnz);
  if (A == nullptr) return nullptr;
  const bool nonlinear = model->nlp_len != nullptr && model->nlp_nonz > 0;
  std::vector<char> nl;
  auto keep = [&](double a, bool nlpos) {
    const bool big = a > drop_tol || a < -drop_tol;
    if (nonlinear) return big || (drop_tol == 0 && !drop_small) || nlpos;
    return !drop_small || big;
  };
  std::vector<int> count(static_cast<size_t>(m) + 1, 0);
  for (int j = 0; j < n; j++) {
    const int beg = model->a_beg[j], len = col_len(model, j);
    if (nonlinear) nl_positions(model, j, len, nl);
    for (int p = 0; p < len; p++)
      if (keep(model->a_coef[beg + p], nonlinear && nl[p])) count[model->a_row[beg + p] + 1]++;
  }
  for (int r = 0; r < m; r++) count[r + 1] += count[r];
  for (int r = 0; r <= m; r++) A->adjlist[r] = count[r];
  for (int j = 0; j < n; j++) {
    const int beg = model->a_beg[j], len = col_len(model, j);
    if (nonlinear) nl_positions(model, j, len, nl);
    for (int p = 0; p < len; p++) {
      if (!keep(model->a_coef[beg + p], nonlinear && nl[p])) continue;
      const int at = count[model->a_row[beg + p]]++;
      A->subs[at] = j;
      if (A->vals != nullptr) A->vals[at] = model->a_coef[beg + p];
    }
  }
  return A;
}

lmat_t *lmat_get_arow_model_nlp(VXmodel *model, int with_vals) {
  if (!loaded(model) || model->n_cons <= 0) return nullptr;
  const int m = model->n_cons, n = model->n_vars;
  lmat_t *A = with_vals ? lmat_make(m, m, model->nonz) : lmat_make_novals(m, m, model->nonz);
  if (A == nullptr) return nullptr;
  std::vector<int> count(static_cast<size_t>(m) + 1, 0);
  auto each = [&](auto fn) {
    if (model->nlp_len == nullptr) return;
    for (int j = 0; j < n; j++)
      for (int t = 0; t < model->nlp_len[j]; t++) {
        const int at = model->a_beg[j] + model->nlp_pos[model->nlp_beg[j] + t];
        fn(j, model->a_row[at], model->a_coef[at]);
      }
  };
  each([&](int, int r, double) { count[r + 1]++; });
  for (int r = 0; r < m; r++) count[r + 1] += count[r];
  for (int r = 0; r <= m; r++) A->adjlist[r] = count[r];
  each([&](int j, int r, double a) {
    const int at = count[r]++;
    A->subs[at] = j;
    if (A->vals != nullptr) A->vals[at] = a;
  });
  return A;
}
