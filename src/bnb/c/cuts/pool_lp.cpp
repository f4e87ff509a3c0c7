// The cuts as rows of the model's LP: while in use, cut i is row m + i.
// The rows are appended through the model store's row addition when the
// cuts are used and removed again when they are unused, so the solvers and
// the solution records see an ordinary model of m + ncuts rows.
#include <algorithm>
#include <cmath>
#include <vector>

#include "bnb/c/cuts/pool_internal.h"
#include "clib/base/sol_records.h"
#include "varno.h"

namespace {

// Appends the cut rows; active_only leaves inactive cuts as 0 = 0 rows,
// otherwise they become free rows with their coefficients.
int append_cut_rows(VXmodel *m, bool active_only) {
  cutpool_t *p = m->cutpool;
  const int nc = p->ncuts;
  const lmat_t *R = p->rows;
  std::vector<char> types(static_cast<size_t>(nc));
  std::vector<double> rhs(static_cast<size_t>(nc));
  std::vector<int> beg(static_cast<size_t>(nc) + 1), ind;
  std::vector<double> val;
  try {
    ind.reserve(static_cast<size_t>(vxi_pool_nnz(p)));
    val.reserve(static_cast<size_t>(vxi_pool_nnz(p)));
  } catch (...) {
    return VXERR_OUT_OF_MEMORY;
  }
  for (int c = 0; c < m->n_vars && p->col_counts != nullptr && c < p->col_counts_len; c++)
    p->col_counts[c] = 0;
  for (int i = 0; i < nc; i++) {
    beg[i] = static_cast<int>(ind.size());
    const bool on = p->active[i] != 0;
    if (active_only && !on) {
      types[i] = 'E';
      rhs[i] = 0.0;
      continue;
    }
    types[i] = on ? p->type[i] : 'N';
    rhs[i] = p->rhs[i];
    for (int q = R->adjlist[i]; q < R->adjlist[i + 1]; q++) {
      if (R->vals[q] == 0.0) continue;
      ind.push_back(R->subs[q]);
      val.push_back(R->vals[q]);
      if (p->col_counts != nullptr && R->subs[q] < p->col_counts_len) p->col_counts[R->subs[q]]++;
    }
  }
  beg[nc] = static_cast<int>(ind.size());
  const int rc = VXaddConstraints(m, nc, types.data(), nullptr, beg.data(), val.data(),
                                  ind.data(), rhs.data());
  if (rc != 0) return rc;
  p->n_in_lp = nc;
  m->cuts_in_use = 1;
  m->cut_rows_current = 1;
  return 0;
}

int insert(VXmodel *m, bool active_only) {
  cutpool_t *p = vxi_pool(m);
  if (p == nullptr || p->ncuts == 0 || m->cuts_in_use) return 0;
  if (p->col_counts == nullptr || p->col_counts_len != m->n_vars) {
    int *c = static_cast<int *>(std::realloc(p->col_counts, sizeof(int) * (m->n_vars + 1L)));
    if (c == nullptr) return VXERR_OUT_OF_MEMORY;
    p->col_counts = c;
    p->col_counts_len = m->n_vars;
  }
  return append_cut_rows(m, active_only);
}

}  // namespace

int VXinsertCutsA(VXmodel *model) { return model == nullptr ? 0 : insert(model, false); }

int VXinsertCutsB(VXmodel *model) { return model == nullptr ? 0 : insert(model, true); }

int VXinsertCuts(VXmodel *model) {
  if (model == nullptr) return 0;
  return vxi_cutrows_active_only(model) ? VXinsertCutsB(model) : VXinsertCutsA(model);
}

int VXuseCuts(VXmodel *model) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  cutpool_t *p = model->cutpool;
  if (p == nullptr || p->ncuts == 0 || model->cuts_in_use) return 0;
  return VXinsertCuts(model);
}

int VXunuseCuts(VXmodel *model) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  cutpool_t *p = model->cutpool;
  if (p == nullptr || !model->cuts_in_use) return 0;
  const int k = p->n_in_lp, m = model->n_cons;
  std::vector<int> rows(static_cast<size_t>(k));
  for (int i = 0; i < k; i++) rows[i] = m - k + i;
  const int rc = k > 0 ? VXdeleteConstraints(model, k, rows.data()) : 0;
  p->n_in_lp = 0;
  model->cuts_in_use = 0;
  return rc;
}

int VXgetCutColPrt(VXmodel *model, int col, int *count, const int **row_index,
                   const double **value) {
  if (count != nullptr) *count = 0;
  if (row_index != nullptr) *row_index = nullptr;
  if (value != nullptr) *value = nullptr;
  cutpool_t *p = vxi_pool(model);
  if (p == nullptr || p->ncuts == 0 || col < 0 || col >= model->n_vars) return 0;
  const int m = vxi_model_rows(model);
  lmat_t *C = p->col_view;
  if (C == nullptr || C->nvec != model->n_vars || C->maxnnz < vxi_pool_nnz(p) ||
      !model->cut_rows_current) {
    lmat_destroy(&p->col_view);
    C = lmat_make(model->n_vars, model->n_vars, vxi_pool_nnz(p));
    if (C == nullptr) return VXERR_OUT_OF_MEMORY;
    lmat_transpose(p->rows, C);
    // Zero coefficients get no matrix entry: drop them; rows become LP rows.
    lmat_compress_a(C);
    for (int q = 0; q < C->adjlist[C->nvec]; q++) C->subs[q] += m;
    p->col_view = C;
  }
  const int b = C->adjlist[col];
  if (count != nullptr) *count = C->adjlist[col + 1] - b;
  if (row_index != nullptr) *row_index = C->subs + b;
  if (value != nullptr) *value = C->vals + b;
  return 0;
}

void cp_get_active_on_j(VXmodel *model, int col, int *count, int *cut_list) {
  *count = 0;
  cutpool_t *p = vxi_pool(model);
  if (p == nullptr || model->sol == nullptr || model->sol->model_status == 13) return;
  if (col < 0 || col >= model->n_vars) return;
  const bool was_in_use = model->cuts_in_use != 0;
  if (VXuseCuts(model) != 0) return;
  const int m = vxi_model_rows(model);
  const sol_t *s = model->sol;
  const int b = model->a_beg[col];
  for (int q = model->a_len[col] - 1; q >= 0; q--) {
    const int r = model->a_row[b + q];
    if (r < m) continue;
    const int k = r - m;
    if (!vxi_cut_ok(p, k) || p->active[k] != 1 || (p->flag[k] & (CUTF_BRANCH | CUTF_NOTOUCH)) ||
        p->type[k] == 'E' || r >= s->n_rows_cap)
      continue;
    if (s->rstatus[r] >= 0 && std::fabs(s->slacks[r]) > 0.001) cut_list[(*count)++] = k;
  }
  if (!was_in_use) VXunuseCuts(model);
}
