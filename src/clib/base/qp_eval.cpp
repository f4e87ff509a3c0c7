// Function and gradient evaluators of models with explicit quadratic data,
// registered by the NLP route so that the nonlinear solvers can evaluate
// c'x + 1/2 x'Q0 x (objective) and a_i'x + 1/2 x'Qi x - b_i (row i), with
// the sparse structures they read: the variables of each quadratic block,
// the blocks of each column and the linear part of the quadratic rows.
#include "clib/base/qp_eval.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bnb/c/lmat.h"
#include "clib/base/getters.h"
#include "clib/base/load_data.h"
#include "varno.h"

namespace {

// Quadratic work buffer of the model: n doubles (Qx), then n int marks.
double *work_g(VXmodel *m) { return m->qc_work; }
int *work_mark(VXmodel *m) { return reinterpret_cast<int *>(m->qc_work + m->n_vars); }

const lmat_t *block_pattern(VXmodel *m) {
  if (m->nlp_lmat1 != nullptr) return m->nlp_lmat1;
  // A worker copy without its own pattern reads its parent's.
  return m->origin != nullptr ? m->origin->nlp_lmat1 : nullptr;
}

// Block of row r, or -1 (the cursor walks the ascending block list).
int find_block(VXmodel *m, int r) {
  const int nb = m->n_qc_rows;
  if (nb <= 0) return -1;
  int &c = m->qc_cursor;
  if (c < 0 || c >= nb || m->qc_row_idx[c] > r) c = 0;
  while (c < nb - 1 && m->qc_row_idx[c] < r) c++;
  if (m->qc_row_idx[c] == r) return c;
  if (c > 0) c--;
  return -1;
}

// g = Q x over the block's variables; the marks of its nonzeros are set.
void block_qx(VXmodel *m, int b, const double *x) {
  double *g = work_g(m);
  int *mark = work_mark(m);
  const lmat_t *pat = block_pattern(m);
  if (pat != nullptr && b < pat->nvec)
    for (int p = pat->adjlist[b]; p < pat->adjlist[b + 1]; p++) {
      g[pat->subs[p]] = 0.0;
      mark[pat->subs[p]] = 0;
    }
  const int beg = m->qc_row_beg[b], end = beg + m->qc_row_nnz[b];
  for (int k = beg; k < end; k++) {
    const int i = m->qc_col1[k], j = m->qc_col2[k];
    const double q = m->qc_coef[k];
    if (pat == nullptr && !mark[i]) g[i] = 0.0;
    if (pat == nullptr && !mark[j]) g[j] = 0.0;
    mark[i] = mark[j] = 1;
    if (i != j) g[j] += q * x[i];
    g[i] += q * x[j];
  }
}

// Clears the marks of the block's variables again, so that every mark is 0
// between two evaluations.
void clear_marks(VXmodel *m, int b) {
  int *mark = work_mark(m);
  const lmat_t *pat = block_pattern(m);
  if (pat != nullptr && b < pat->nvec)
    for (int p = pat->adjlist[b]; p < pat->adjlist[b + 1]; p++) mark[pat->subs[p]] = 0;
}

}  // namespace

int vxi_qp_build_structs(VXmodel *m) {
  if (m == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (m->nlp_lmat1 != nullptr) return 0;
  int rc_rows = VXtransposeA(m);
  const int n = m->n_vars, nb = m->n_qc_rows;
  std::vector<int> mark, list;
  try {
    mark.assign(static_cast<size_t>(n > 0 ? n : 1), 0);
    list.reserve(static_cast<size_t>(n > 0 ? n : 1));
  } catch (...) {
    return VXERR_OUT_OF_MEMORY;
  }
  long total = 0;
  for (int b = 0; b < nb; b++) {
    list.clear();
    for (int k = m->qc_row_beg[b]; k < m->qc_row_beg[b] + m->qc_row_nnz[b]; k++)
      for (int v : {m->qc_col1[k], m->qc_col2[k]})
        if (!mark[v]) mark[v] = 1, list.push_back(v);
    total += static_cast<long>(list.size());
    for (int v : list) mark[v] = 0;
  }
  lmat_t *pat = lmat_make_novals(nb, nb, static_cast<int>(total) + 1);
  if (pat == nullptr) return VXERR_OUT_OF_MEMORY;
  bool has_rows = false;
  int at = 0;
  for (int b = 0; b < nb; b++) {
    list.clear();
    for (int k = m->qc_row_beg[b]; k < m->qc_row_beg[b] + m->qc_row_nnz[b]; k++)
      for (int v : {m->qc_col1[k], m->qc_col2[k]})
        if (!mark[v]) mark[v] = 1, list.push_back(v);
    if (list.size() < 1000 && list.size() * 10 < static_cast<size_t>(n)) {
      for (int v : list) mark[v] = 0;
      std::sort(list.begin(), list.end());
    } else {
      list.clear();
      for (int j = 0; j < n; j++)
        if (mark[j]) mark[j] = 0, list.push_back(j);
    }
    pat->adjlist[b] = at;
    for (int v : list) pat->subs[at++] = v;
    pat->adjlist[b + 1] = at;
    if (m->qc_row_idx[b] != -1) has_rows = true;
  }
  lmat_resize_nnz(pat, static_cast<int>(total));
  lmat_t *colpat = lmat_make_novals(n, n, static_cast<int>(total) + 1);
  if (colpat == nullptr) {
    lmat_destroy(&pat);
    return VXERR_OUT_OF_MEMORY;
  }
  lmat_transpose(pat, colpat);
  for (int p = 0; p < colpat->adjlist[n]; p++) colpat->subs[p] = m->qc_row_idx[colpat->subs[p]];
  lmat_t *lin = nullptr;
  if (has_rows) {
    lin = lmat_get_arow_model(m, 0, 0, 1, 0, 0.0);
    if (lin == nullptr) {
      lmat_destroy(&pat);
      lmat_destroy(&colpat);
      return VXERR_OUT_OF_MEMORY;
    }
    // Keep the entries of the rows that have a block, close the gaps.
    int w = 0, b = 0;
    for (int r = 0; r < lin->nvec; r++) {
      while (b < nb && m->qc_row_idx[b] < r) b++;
      const bool keep = b < nb && m->qc_row_idx[b] == r;
      const int s = lin->adjlist[r], e = lin->adjlist[r + 1];
      lin->adjlist[r] = w;
      if (keep)
        for (int p = s; p < e; p++) {
          lin->subs[w] = lin->subs[p];
          lin->vals[w] = lin->vals[p];
          w++;
        }
    }
    lin->adjlist[lin->nvec] = w;
    lmat_resize_nnz(lin, w);
  }
  m->nlp_lmat1 = pat;
  m->nlp_lmat2 = colpat;
  m->nlp_lmat3 = lin;
  if (m->qc_work != nullptr) std::memset(m->qc_work, 0, sizeof(double) * 2 * static_cast<size_t>(n));
  return rc_rows;
}

int QP_Funcalc(pVXmodel m, void *, int row, double *x, int, double, double *value, void *) {
  const int b = find_block(m, row);
  double lin = 0.0;
  if (row < 0) {
    for (int j = 0; j < m->n_vars; j++) lin += m->obj_coef[j] * x[j];
  } else {
    lin = -m->rhs[row];
    const lmat_t *L = m->nlp_lmat3;
    if (L != nullptr && row < L->nvec)
      for (int p = L->adjlist[row]; p < L->adjlist[row + 1]; p++) lin += L->vals[p] * x[L->subs[p]];
  }
  if (m->qc_work == nullptr) {
    int lp = 0;
    VXgetModelIntParameter(m, VX_IPARAM_LP_PRINTLEVEL, &lp);
    VXlogmod(m, lp > 1 ? 1 : 0, "\n Unexpected NULL buffer in QP funccalc ");
    return 0;
  }
  double quad = 0.0;
  if (b >= 0) {
    block_qx(m, b, x);
    const double *g = work_g(m);
    const lmat_t *pat = block_pattern(m);
    if (pat != nullptr && b < pat->nvec) {
      for (int p = pat->adjlist[b]; p < pat->adjlist[b + 1]; p++) quad += g[pat->subs[p]] * x[pat->subs[p]];
    }
    quad *= 0.5;
    clear_marks(m, b);
  }
  *value = lin + quad;
  return 0;
}

int QP_Gradcalc(pVXmodel m, void *, int row, double *x, double *lower, double *upper, int,
                int count, int *cols, double *partials) {
  const int b = find_block(m, row);
  for (int t = 0; t < count; t++) partials[cols[t]] = 0.0;
  if (b < 0) {
    std::printf("\n fault in QP gradcalc 333 inrow=%u", static_cast<unsigned>(row));
    std::printf("\n QClist[0]=%u ", static_cast<unsigned>(m->n_qc_rows > 0 ? m->qc_row_idx[0] : 0));
    return 0;
  }
  if (m->qc_work == nullptr) return 0;
  block_qx(m, b, x);
  const double *g = work_g(m);
  const int *mark = work_mark(m);
  const lmat_t *L = row >= 0 ? m->nlp_lmat3 : nullptr;
  int p = L != nullptr && row < L->nvec ? L->adjlist[row] : 0;
  const int pend = L != nullptr && row < L->nvec ? L->adjlist[row + 1] : 0;
  for (int t = 0; t < count; t++) {
    const int j = cols[t];
    if (lower != nullptr && upper != nullptr && lower[j] == upper[j]) continue;
    const double gj = mark[j] ? g[j] : 0.0;
    if (row < 0) {
      partials[j] = gj + m->obj_coef[j];
    } else {
      while (p < pend && L->subs[p] < j) p++;
      const double a = (p < pend && L->subs[p] == j) ? L->vals[p] : 0.0;
      partials[j] = gj + a;
    }
  }
  clear_marks(m, b);
  return 0;
}
