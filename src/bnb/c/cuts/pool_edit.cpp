// Editing and deleting cuts: coefficient changes and insertions,
// replacement, rewriting over the stored pattern, right-hand sides carried
// into the LP in place, deletion with compaction, and folding fixed columns.
#include <algorithm>
#include <cmath>
#include <vector>

#include "bnb/c/cuts/pool_internal.h"
#include "clib/base/modify_common.h"
#include "varno.h"

namespace {

int find_entry(const cutpool_t *p, int cut, int col) {
  for (int q = p->rows->adjlist[cut]; q < p->rows->adjlist[cut + 1]; q++)
    if (p->rows->subs[q] == col) return q;
  return -1;
}

// Removes the zero entries of the last cut, keeping the order of the others.
void squeeze_last(cutpool_t *p, int cut) {
  lmat_t *R = p->rows;
  int w = R->adjlist[cut];
  double mx = 0;
  for (int q = R->adjlist[cut]; q < R->adjlist[cut + 1]; q++) {
    if (R->vals[q] == 0) continue;
    R->subs[w] = R->subs[q];
    R->vals[w] = R->vals[q];
    mx = std::max(mx, std::fabs(R->vals[q]));
    w++;
  }
  R->adjlist[cut + 1] = w;
  p->coef_max[cut] = mx;
}

void edited(VXmodel *m, cutpool_t *p, int cut, double value) {
  p->coef_max[cut] = std::max(p->coef_max[cut], std::fabs(value));
  p->slack_bound[cut] = 1e30;
  m->cut_rows_current = 0;
}

}  // namespace

int VXmodifyCutsAij(VXmodel *model, int cut, int col, double value) {
  cutpool_t *p = vxi_pool(model);
  if (!vxi_cut_ok(p, cut)) return 0;
  const int q = find_entry(p, cut, col);
  if (q < 0) return VXERR_PARAMETER_OUT_OF_RANGE;
  p->rows->vals[q] = value;
  edited(model, p, cut, value);
  if (value == 0 && cut == p->ncuts - 1) squeeze_last(p, cut);
  return 0;
}

int VXinsertCutsAij(VXmodel *model, int cut, int col, double value) {
  cutpool_t *p = vxi_pool(model);
  if (!vxi_cut_ok(p, cut)) return 0;
  if (find_entry(p, cut, col) >= 0) return VXmodifyCutsAij(model, cut, col, value);
  if (value == 0) return 0;
  if (col < 0 || col >= model->n_vars) return VXERR_INDEX_OUT_OF_RANGE;
  const int rc = VXinsertEmptySpacesCut(model, cut, 1);
  if (rc != 0) return rc;
  lmat_t *R = p->rows;
  const int beg = R->adjlist[cut];
  int q = R->adjlist[cut + 1] - 1;  // the new empty slot
  while (q > beg && R->subs[q - 1] > col) {
    R->subs[q] = R->subs[q - 1];
    R->vals[q] = R->vals[q - 1];
    q--;
  }
  R->subs[q] = col;
  R->vals[q] = value;
  edited(model, p, cut, value);
  return 0;
}

int VXreplaceCut(VXmodel *model, int cut, int nnz, const int *ind, const double *val, char type,
                 double rhs, char class_code) {
  cutpool_t *p = vxi_pool(model);
  if (!vxi_cut_ok(p, cut) || nnz < 0) return 0;
  lmat_t *R = p->rows;
  const int beg = R->adjlist[cut], len = R->adjlist[cut + 1] - beg;
  if (nnz > len) return 0;
  double mx = 0;
  for (int k = 0; k < nnz; k++) {
    R->subs[beg + k] = ind[k];
    R->vals[beg + k] = val[k];
    mx = std::max(mx, std::fabs(val[k]));
  }
  for (int k = nnz; k < len; k++) R->vals[beg + k] = 0;
  p->active[cut] = 1;
  p->flag[cut] = 0;
  p->type[cut] = type;
  p->rhs[cut] = rhs;
  p->class_code[cut] = class_code;
  p->slack_bound[cut] = 1e30;
  p->slack_count[cut] = 0;
  p->coef_max[cut] = mx;
  model->cut_rows_current = 0;
  return 1;
}

void cp_modified_cut(VXmodel *model, int cut) {
  cutpool_t *p = vxi_pool(model);
  if (!vxi_cut_ok(p, cut)) return;
  p->coef_max[cut] = vxi_cut_absmax(p, cut);
  p->slack_bound[cut] = 1e30;
  model->cut_rows_current = 0;
}

int cp_modifyCut(VXmodel *model, int cut, char type, int nnz, const int *ind,
                 const double *val, double rhs, int *work) {
  cutpool_t *p = vxi_pool(model);
  if (!vxi_cut_ok(p, cut) || work == nullptr) return 0;
  lmat_t *R = p->rows;
  const int beg = R->adjlist[cut], end = R->adjlist[cut + 1];
  for (int q = beg; q < end; q++) work[R->subs[q]] = -1;
  for (int k = 0; k < nnz; k++) {
    if (ind[k] < 0 || ind[k] >= model->n_vars) return VXERR_INDEX_OUT_OF_RANGE;
    work[ind[k]] = k;
  }
  int covered = 0;
  for (int q = beg; q < end; q++)
    if (work[R->subs[q]] >= 0) covered++;
  if ((nnz > 0 && end == beg) || covered < nnz) return VXERR_PARAMETER_OUT_OF_RANGE;
  p->coef_max[cut] = 0;
  for (int q = beg; q < end; q++) {
    const int k = work[R->subs[q]];
    R->vals[q] = k >= 0 ? val[k] : 0.0;
    p->coef_max[cut] = std::max(p->coef_max[cut], std::fabs(R->vals[q]));
  }
  p->slack_bound[cut] = 1e30;
  model->cut_rows_current = 0;
  int one = cut;
  VXmodifyCutsType(model, 1, &one, &type);
  VXmodifyCutsRHS(model, 1, &one, &rhs);
  return 0;
}

int VXmodifyCutsRHS(VXmodel *model, int n, int *cuts, const double *rhs) {
  cutpool_t *p = vxi_pool(model);
  if (p == nullptr || cuts == nullptr) return 0;
  for (int k = 0; k < n; k++) {
    const int c = cuts[k];
    if (!vxi_cut_ok(p, c)) continue;
    p->rhs[c] = rhs[k];
    p->slack_bound[c] = 1e30;
    p->slack_count[c] = 0;
  }
  if (!model->cut_rows_current) return 0;
  if (vxi_cutrows_active_only(model)) {
    model->cut_rows_current = 0;
    return 0;
  }
  // Cut rows in the LP take the new right-hand sides in place.
  if (model->cuts_in_use) {
    const int m = vxi_model_rows(model);
    for (int k = 0; k < n; k++) {
      const int c = cuts[k];
      // Inactive cut rows of the active-only form carry 0 = 0: left alone.
      if (vxi_cut_ok(p, c) && m + c < model->n_cons) model->rhs[m + c] = rhs[k];
    }
    vxi_relay_change(model);
    vxi_sol_stale(model, 12);
  }
  return 0;
}

int VXdeleteCuts(VXmodel *model, int n, const int *cuts) {
  cutpool_t *p = vxi_pool(model);
  if (p == nullptr || cuts == nullptr) return 0;
  int marked = 0;
  for (int k = 0; k < n; k++)
    if (vxi_cut_ok(p, cuts[k]) && p->type[cuts[k]] != 'N') p->type[cuts[k]] = 'N', marked++;
  if (marked == 0) return 0;
  lmat_t *R = p->rows;
  int kept = 0, w = 0;
  for (int i = 0; i < p->ncuts; i++) {
    const int beg = R->adjlist[i], end = R->adjlist[i + 1];
    if (p->type[i] == 'N') continue;
    R->adjlist[kept] = w;
    for (int q = beg; q < end; q++) {
      if (R->vals[q] == 0) continue;
      R->subs[w] = R->subs[q];
      R->vals[w] = R->vals[q];
      w++;
    }
    p->type[kept] = p->type[i];
    p->class_code[kept] = p->class_code[i];
    p->slack_bound[kept] = p->slack_bound[i];
    p->coef_max[kept] = p->coef_max[i];
    p->active[kept] = p->active[i];
    p->flag[kept] = p->flag[i];
    p->slack_count[kept] = p->slack_count[i];
    p->rhs[kept] = p->rhs[i];
    kept++;
  }
  p->ncuts = kept;
  R->nvec = kept;
  R->adjlist[kept] = w;
  model->cut_rows_current = 0;
  VXfreeSolverMemory(model);
  return 0;
}

namespace {

// Folds entries out of cuts first..ncuts-1; keep(i, a, c) decides.
template <typename F>
bool fold(cutpool_t *p, int first, const double *lb, F keep) {
  lmat_t *R = p->rows;
  const int before = vxi_pool_nnz(p);
  int w = R->adjlist[first];
  for (int i = first; i < p->ncuts; i++) {
    const int beg = R->adjlist[i], end = R->adjlist[i + 1];
    R->adjlist[i] = w;
    for (int q = beg; q < end; q++) {
      const double a = R->vals[q];
      const int c = R->subs[q];
      if (keep(i, a, c)) {
        R->subs[w] = c;
        R->vals[w] = a;
        w++;
      } else {
        p->rhs[i] -= a * lb[c];
      }
    }
  }
  R->adjlist[p->ncuts] = w;
  return w != before;
}

}  // namespace

int cp_reduce_nnz_last_ncuts(VXmodel *model, int n_last, const double *lb, const double *ub,
                             const int *col_status, int keep_cut) {
  cutpool_t *p = vxi_pool(model);
  if (p == nullptr || p->ncuts == 0) return 0;
  const int first = std::max(0, p->ncuts - n_last);
  const bool removed = fold(p, first, lb, [&](int i, double a, int c) {
    return i == keep_cut ||
           (a != 0 && (lb[c] != ub[c] || (col_status != nullptr && col_status[c] >= 0 &&
                                          p->active[i] != 0)));
  });
  if (removed) {
    model->cut_rows_current = 0;
    VXfreeSolverMemory(model);
  }
  return removed ? 1 : 0;
}

void VXdeleteFixed(VXmodel *model, const double *lb, const double *ub) {
  cutpool_t *p = vxi_pool(model);
  if (p == nullptr || p->ncuts == 0) return;
  if (fold(p, 0, lb, [&](int, double a, int c) { return a != 0 && lb[c] != ub[c]; })) {
    model->cut_rows_current = 0;
    VXfreeSolverMemory(model);
  }
}
