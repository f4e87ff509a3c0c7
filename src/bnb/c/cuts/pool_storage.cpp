// Cut pool record: creation and release, growth and trimming of the
// storage, addition of cuts and the readers of one cut.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "bnb/c/bnb_alloc.h"
#include "bnb/c/cuts/pool_internal.h"
#include "bnb/c/lpdata/lpdata.h"
#include "clib/base/alloc.h"
#include "clib/base/sol_records.h"
#include "varno.h"

namespace {

constexpr const char *kSrc = "bnb/c/cutpool";

template <typename T>
bool regrow(T **arr, long n) {
  void *p = bnb_realloc(*arr, sizeof(T) * static_cast<size_t>(n > 0 ? n : 1));
  if (p == nullptr) return false;
  *arr = static_cast<T *>(p);
  return true;
}

template <typename T>
bool zeroed(T **arr, long n) {
  *arr = static_cast<T *>(bnb_calloc(static_cast<size_t>(n > 0 ? n : 1), sizeof(T)));
  return *arr != nullptr;
}

// Every per-cut array to cap entries (the first failure stops with false;
// arrays already grown keep their new size).
bool regrow_cut_arrays(cutpool_t *p, long cap) {
  return regrow(&p->type, cap) && regrow(&p->rhs, cap) && regrow(&p->slack_bound, cap) &&
         regrow(&p->coef_max, cap) && regrow(&p->active, cap) && regrow(&p->flag, cap) &&
         regrow(&p->class_code, cap);
}

// col_counts with one zeroed entry per model column.
int reset_col_counts(cutpool_t *p, int n) {
  if (p->col_counts == nullptr || p->col_counts_len != n) {
    int *c = static_cast<int *>(bnb_realloc(p->col_counts, sizeof(int) * (n + 1L)));
    if (c == nullptr) return VXERR_OUT_OF_MEMORY;
    p->col_counts = c;
    p->col_counts_len = n;
  }
  std::memset(p->col_counts, 0, sizeof(int) * (n + 1L));
  return 0;
}

int free_nnz(const cutpool_t *p) { return p->rows != nullptr ? p->rows->maxnnz - vxi_pool_nnz(p) : 0; }

// Moves the entries of cuts first..ncuts-1 up by the slots added after
// them; extra_of(i) gives the slots to append to cut i.
template <typename F>
void spread(cutpool_t *p, int first, long shift, F extra_of) {
  lmat_t *R = p->rows;
  int end = R->adjlist[p->ncuts];  // old end of the cut being moved
  for (int i = p->ncuts - 1; i >= first && shift > 0; i--) {
    const int beg = R->adjlist[i];
    const int k = extra_of(i);
    const long new_end = end + shift;
    for (int t = 0; t < k; t++) {
      R->subs[new_end - 1 - t] = 0;
      R->vals[new_end - 1 - t] = 0.0;
    }
    shift -= k;
    for (int q = end - 1; q >= beg; q--) {
      R->subs[q + shift] = R->subs[q];
      R->vals[q + shift] = R->vals[q];
    }
    R->adjlist[i + 1] = static_cast<int>(new_end);
    R->adjlist[i] = static_cast<int>(beg + shift);
    end = beg;
  }
}

}  // namespace

double vxi_cut_absmax(const cutpool_t *p, int i) {
  double m = 0;
  for (int q = p->rows->adjlist[i]; q < p->rows->adjlist[i + 1]; q++)
    m = std::max(m, std::fabs(p->rows->vals[q]));
  return m;
}

cutpool_t *cp_create() { return static_cast<cutpool_t *>(bnb_calloc(1, sizeof(cutpool_t))); }

void cp_destroy(cutpool_t **pool) {
  if (pool == nullptr || *pool == nullptr) return;
  cutpool_t *p = *pool;
  lmat_destroy(&p->rows);
  lmat_destroy(&p->col_view);
  std::free(p->col_counts);
  std::free(p->type);
  std::free(p->rhs);
  std::free(p->slack_bound);
  std::free(p->coef_max);
  std::free(p->active);
  std::free(p->flag);
  std::free(p->class_code);
  std::free(p->slack_count);
  std::free(p->change_list);
  std::free(p);
  *pool = nullptr;
}

void VXfreeCutpool(VXmodel *model) {
  if (model == nullptr || model->cutpool == nullptr) return;
  if (model->status == VXI_MODEL_LOADED && !model->cleared) VXunuseCuts(model);
  cp_destroy(&model->cutpool);
  model->cuts_in_use = 0;
  model->cut_rows_current = 0;
  if (model->status == VXI_MODEL_LOADED && !model->cleared) VXcompressModel(model);
}

void VXdeleteCutsVals(VXmodel *model) {
  if (model != nullptr && model->cutpool != nullptr) lmat_destroy(&model->cutpool->rows);
}

int VXincCutpoolSpace(VXmodel *model, int add_cuts, int add_nnz) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (model->cutpool == nullptr && (model->cutpool = cp_create()) == nullptr)
    return VXERR_OUT_OF_MEMORY;
  cutpool_t *p = model->cutpool;
  if (p->maxcuts == 0) {
    if (add_cuts <= 0) return 0;
    if (reset_col_counts(p, model->n_vars) != 0) return VXERR_OUT_OF_MEMORY;
    lmat_t *R = lmat_make(0, add_cuts, std::max(add_nnz, 0) + 1);
    if (R == nullptr) return VXERR_OUT_OF_MEMORY;
    // Per-cut arrays are replaced only once all of them exist.
    cutpool_t fresh{};
    if (!zeroed(&fresh.type, add_cuts) || !zeroed(&fresh.rhs, add_cuts) ||
        !zeroed(&fresh.slack_bound, add_cuts) || !zeroed(&fresh.coef_max, add_cuts) ||
        !zeroed(&fresh.active, add_cuts) || !zeroed(&fresh.flag, add_cuts) ||
        !zeroed(&fresh.class_code, add_cuts) || !zeroed(&fresh.slack_count, add_cuts)) {
      for (void *a : {static_cast<void *>(fresh.type), static_cast<void *>(fresh.rhs),
                      static_cast<void *>(fresh.slack_bound), static_cast<void *>(fresh.coef_max),
                      static_cast<void *>(fresh.active), static_cast<void *>(fresh.flag),
                      static_cast<void *>(fresh.class_code),
                      static_cast<void *>(fresh.slack_count)})
        std::free(a);
      lmat_destroy(&R);
      return VXERR_OUT_OF_MEMORY;
    }
    lmat_destroy(&p->rows);
    p->rows = R;
    std::swap(p->type, fresh.type);
    std::swap(p->rhs, fresh.rhs);
    std::swap(p->slack_bound, fresh.slack_bound);
    std::swap(p->coef_max, fresh.coef_max);
    std::swap(p->active, fresh.active);
    std::swap(p->flag, fresh.flag);
    std::swap(p->class_code, fresh.class_code);
    std::swap(p->slack_count, fresh.slack_count);
    for (void *a : {static_cast<void *>(fresh.type), static_cast<void *>(fresh.rhs),
                    static_cast<void *>(fresh.slack_bound), static_cast<void *>(fresh.coef_max),
                    static_cast<void *>(fresh.active), static_cast<void *>(fresh.flag),
                    static_cast<void *>(fresh.class_code), static_cast<void *>(fresh.slack_count)})
      std::free(a);
    p->maxcuts = add_cuts;
    return 0;
  }
  if (add_cuts > 0) {
    const long cap = static_cast<long>(p->maxcuts) + add_cuts;
    if (cap > 2147483000L || !lmat_resize_maxnvec(p->rows, static_cast<int>(cap)) ||
        !regrow_cut_arrays(p, cap) || !regrow(&p->slack_count, cap))
      return VXERR_OUT_OF_MEMORY;
    p->maxcuts = static_cast<int>(cap);
  }
  if (add_nnz != 0) {
    const long cap = static_cast<long>(p->rows->maxnnz) + add_nnz;
    if (cap > 2147483000L || !lmat_resize_nnz(p->rows, static_cast<int>(cap)))
      return VXERR_OUT_OF_MEMORY;
  }
  return 0;
}

int VXfixCutpoolSpace(VXmodel *model) {
  cutpool_t *p = vxi_pool(model);
  if (p == nullptr || p->rows == nullptr) return 0;
  lmat_resize_nnz(p->rows, vxi_pool_nnz(p) + 1000);
  if (p->ncuts + 99 < p->maxcuts) {
    const long cap = p->ncuts + 100L;
    regrow_cut_arrays(p, cap);
    if (!regrow(&p->slack_count, cap)) return VXERR_OUT_OF_MEMORY;
    p->maxcuts = static_cast<int>(cap);
  }
  return 0;
}

void VXcheckFreeSpaceCutpool(VXmodel *model, int nnz) {
  cutpool_t *p = vxi_pool(model);
  if (p == nullptr || p->rows == nullptr) return;
  const int fr = free_nnz(p);
  if (nnz + 1 >= fr) lmat_resize_nnz(p->rows, p->rows->maxnnz + 10 * (nnz - fr) + 1000);
}

int VXinsertEmptySpacesCuts(VXmodel *model, const int *extra) {
  cutpool_t *p = vxi_pool(model);
  if (p == nullptr || p->rows == nullptr || extra == nullptr) return 0;
  long e = 0;
  for (int i = 0; i < p->ncuts; i++) e += std::max(extra[i], 0);
  if (e == 0) return 0;
  if (free_nnz(p) < e) {
    const int rc = VXincCutpoolSpace(model, 0, static_cast<int>(2 * (e - free_nnz(p)) + 1000));
    if (rc != 0) return rc;
  }
  spread(p, 0, e, [&](int i) { return std::max(extra[i], 0); });
  model->cut_rows_current = 0;
  return 0;
}

int VXinsertEmptySpacesCut(VXmodel *model, int cut, int count) {
  cutpool_t *p = vxi_pool(model);
  if (p == nullptr || p->rows == nullptr || count <= 0 || !vxi_cut_ok(p, cut)) return 0;
  if (free_nnz(p) < count) {
    const int rc = VXincCutpoolSpace(model, 0, 2 * (count - free_nnz(p)) + 1000);
    if (rc != 0) return rc;
  }
  spread(p, cut, count, [&](int i) { return i == cut ? count : 0; });
  model->cut_rows_current = 0;
  return 0;
}

int VXaddCuts(VXmodel *model, int n, const char *active, const char *type, const int *beg,
              const double *val, double drop_tol, const int *ind, const double *rhs,
              int keep_all, int size_hint) {
  if (n == 0) return 0;
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (n < 0 || type == nullptr || beg == nullptr || rhs == nullptr || beg[0] < 0 ||
      (beg[n] > 0 && (ind == nullptr || val == nullptr)))
    return VXERR_ILLEGAL_NULL_POINTER;
  for (int j = 0; j < n; j++)
    if (beg[j + 1] < beg[j]) return VXERR_INDEX_OUT_OF_RANGE;
  for (int k = beg[0]; k < beg[n]; k++)
    if (ind[k] < 0 || ind[k] >= model->n_vars) return VXERR_INDEX_OUT_OF_RANGE;
  if (model->cutpool == nullptr && (model->cutpool = cp_create()) == nullptr)
    return VXERR_OUT_OF_MEMORY;
  cutpool_t *p = model->cutpool;
  const int nnz = beg[n] - beg[0];
  const int cap = p->maxcuts, cnt = p->ncuts;
  long g_nnz = 0, g_cuts = 0;
  if (cap == 0) {
    g_nnz = 10L * nnz + 5000;
  } else {
    const int fr = free_nnz(p);
    if (fr < nnz)
      g_nnz = static_cast<long>(2.0 * (nnz - fr) + std::max(5000.0, fr / 10.0)) +
              p->rows->maxnnz / 10 + 2L * (cap - cnt);
  }
  if (n > cap - cnt) {
    if (size_hint < 0) {
      g_cuts = n + cap / 2 + 100L;
    } else {
      const long d = static_cast<long>(size_hint) - cap, h = 2L * cap - n;
      g_cuts = d < h - 99 ? n + std::max(d, 1000L) + 100 : n + (h <= 1099 ? 1000 : h - 100) + 100;
    }
  }
  if (g_nnz > 2147483000L || g_cuts > 2147483000L) return VXERR_OUT_OF_MEMORY;
  if (g_nnz != 0 || g_cuts != 0) {
    const int rc = VXincCutpoolSpace(model, static_cast<int>(g_cuts), static_cast<int>(g_nnz));
    if (rc != 0) return rc;
  }
  if (reset_col_counts(p, model->n_vars) != 0) return VXERR_OUT_OF_MEMORY;
  model->cut_rows_current = 0;
  lmat_t *R = p->rows;
  int w = R->adjlist[cnt];
  for (int j = 0; j < n; j++) {
    const int c = cnt + j;
    R->adjlist[c] = w;
    p->coef_max[c] = 0;
    for (int k = beg[j]; k < beg[j + 1]; k++) {
      const double a = val[k];
      if (!keep_all && !(std::fabs(a) > drop_tol)) continue;
      R->subs[w] = ind[k];
      R->vals[w] = a;
      w++;
      p->col_counts[ind[k]] = j + 1;
      p->coef_max[c] = std::max(p->coef_max[c], std::fabs(a));
    }
    p->active[c] = (active == nullptr || active[j] < 0) ? 1 : active[j];
    p->flag[c] = 0;
    p->class_code[c] = 0;
    p->slack_count[c] = 0;
    p->type[c] = type[j];
    p->rhs[c] = rhs[j];
    p->slack_bound[c] = 1e30;
    p->ncuts++;
    R->nvec = p->ncuts;
    R->adjlist[p->ncuts] = w;
  }
  // A solution record keeps room for every cut row, new ones basic.
  sol_t *s = model->sol;
  const int m = vxi_model_rows(model);
  if (s != nullptr && s->n_rows_cap < m + p->ncuts) {
    const int keep = s->model_status;
    if (VXreallocateSolution(model) == 0 && model->sol != nullptr) {
      s = model->sol;
      s->model_status = keep;
      for (int r = m + cnt; r < m + p->ncuts && r < s->n_rows_cap; r++) s->rstatus[r] = r;
    }
  }
  return 0;
}

int cp_insert_one_cut_cutpool2(VXmodel *model, cutpool_t *, int nnz, const int *ind,
                               const double *val, int, double rhs, double drop_tol, int sense) {
  const char type = sense < 0 ? 'G' : (sense == 0 ? 'E' : 'L');
  const int beg[2] = {0, nnz};
  const char active = 1;
  return VXaddCuts(model, 1, &active, &type, beg, val, drop_tol, ind, &rhs, 0, 100);
}

int VXgetCutsInfo(VXmodel *model, int *ncuts, char *active_out) {
  cutpool_t *p = vxi_pool(model);
  if (ncuts != nullptr) *ncuts = p != nullptr ? p->ncuts : 0;
  if (p != nullptr && active_out != nullptr && p->ncuts > 0)
    std::memcpy(active_out, p->active, static_cast<size_t>(p->ncuts));
  return 0;
}

int VXgetCut(VXmodel *model, int i, char *active, char *flag, char *class_code, char *type,
             int *nnz, int *ind, double *val, double *rhs) {
  if (nnz != nullptr) *nnz = 0;
  cutpool_t *p = vxi_pool(model);
  if (!vxi_cut_ok(p, i)) return 0;
  const int b = p->rows->adjlist[i], e = p->rows->adjlist[i + 1];
  if (nnz != nullptr) *nnz = e - b;
  if (ind != nullptr) std::copy(p->rows->subs + b, p->rows->subs + e, ind);
  if (val != nullptr) std::copy(p->rows->vals + b, p->rows->vals + e, val);
  if (active != nullptr) *active = p->active[i];
  if (flag != nullptr) *flag = p->flag[i];
  if (class_code != nullptr) *class_code = p->class_code[i];
  if (type != nullptr) *type = p->type[i];
  if (rhs != nullptr) *rhs = p->rhs[i];
  return 0;
}

void VXgetCutPrt(VXmodel *model, int i, char *active, char *type, char *class_code, int *nnz,
                 const int **ind, const double **val, double *rhs) {
  cutpool_t *p = vxi_pool(model);
  if (!vxi_cut_ok(p, i)) {
    if (nnz != nullptr) *nnz = 0;
    return;
  }
  const int b = p->rows->adjlist[i];
  if (nnz != nullptr) *nnz = p->rows->adjlist[i + 1] - b;
  if (ind != nullptr) *ind = p->rows->subs + b;
  if (val != nullptr) *val = p->rows->vals + b;
  if (active != nullptr) *active = p->active[i];
  if (type != nullptr) *type = p->type[i];
  if (class_code != nullptr) *class_code = p->class_code[i];
  if (rhs != nullptr) *rhs = p->rhs[i];
}

void cp_get_cut(const cutpool_t *p, int i, int *nnz, int *ind, double *val, double *rhs,
                int *sense) {
  if (nnz != nullptr) *nnz = 0;
  if (!vxi_cut_ok(p, i)) return;
  int k = 0;
  for (int q = p->rows->adjlist[i]; q < p->rows->adjlist[i + 1]; q++) {
    if (p->rows->vals[q] == 0) continue;
    if (ind != nullptr) ind[k] = p->rows->subs[q];
    if (val != nullptr) val[k] = p->rows->vals[q];
    k++;
  }
  if (nnz != nullptr) *nnz = k;
  if (rhs != nullptr) *rhs = p->rhs[i];
  if (sense != nullptr) *sense = p->type[i] == 'G' ? -1 : (p->type[i] == 'L' ? 1 : 0);
}

namespace {

// Grows a bare pool record for the two record-level insertions.
bool pool_room(cutpool_t *p, int cuts_needed, long grow_cuts, long nnz_needed, long grow_nnz) {
  if (p->rows == nullptr) {
    p->rows = lmat_make(0, static_cast<int>(grow_cuts), static_cast<int>(grow_nnz));
    if (p->rows == nullptr) return false;
    if (!regrow_cut_arrays(p, grow_cuts) || !regrow(&p->slack_count, grow_cuts)) return false;
    p->maxcuts = static_cast<int>(grow_cuts);
    return true;
  }
  if (p->ncuts + cuts_needed > p->maxcuts) {
    const long cap = p->maxcuts + grow_cuts;
    if (!lmat_resize_maxnvec(p->rows, static_cast<int>(cap)) || !regrow_cut_arrays(p, cap) ||
        !regrow(&p->slack_count, cap))
      return false;
    p->maxcuts = static_cast<int>(cap);
  }
  if (vxi_pool_nnz(p) + nnz_needed > p->rows->maxnnz &&
      !lmat_resize_nnz(p->rows, static_cast<int>(p->rows->maxnnz + grow_nnz)))
    return false;
  return true;
}

void store_inactive(cutpool_t *p, int nnz, const int *ind, const double *val, char type,
                    double rhs) {
  lmat_t *R = p->rows;
  const int c = p->ncuts;
  int w = R->adjlist[c];
  p->coef_max[c] = 0;
  for (int k = 0; k < nnz; k++) {
    R->subs[w] = ind[k];
    R->vals[w] = val[k];
    p->coef_max[c] = std::max(p->coef_max[c], std::fabs(val[k]));
    w++;
  }
  p->type[c] = type;
  p->rhs[c] = rhs;
  p->active[c] = 0;
  p->flag[c] = 0;
  p->class_code[c] = 0;
  p->slack_count[c] = 0;
  p->slack_bound[c] = 1e30;
  p->ncuts++;
  R->nvec = p->ncuts;
  R->adjlist[p->ncuts] = w;
}

}  // namespace

int cp_insert_cuts_cutpool(cutpool_t *p, int count, const int *rows, const lmat_t *arow,
                           const double *rhs, const lpdata_t *lp) {
  if (p == nullptr || count <= 0) return 0;
  long need = 0;
  for (int k = 0; k < count; k++) need += arow->adjlist[rows[k] + 1] - arow->adjlist[rows[k]];
  if (!pool_room(p, count, count + 10L, need, need + 1)) return VXERR_OUT_OF_MEMORY;
  for (int k = 0; k < count; k++) {
    const int r = rows[k], b = arow->adjlist[r];
    const int s = lp->row_sense_code[r];
    store_inactive(p, arow->adjlist[r + 1] - b, arow->subs + b, arow->vals + b,
                   s == -1 ? 'G' : (s == 1 ? 'L' : 'E'), rhs[r]);
  }
  return 0;
}

int cp_insert_one_cut_cutpool(cutpool_t *p, int nnz, const int *ind, const double *val,
                              int sense, double rhs) {
  if (p == nullptr || nnz < 0) return VXERR_ILLEGAL_NULL_POINTER;
  const bool fresh = p->rows == nullptr;
  if (!pool_room(p, 1, 100, nnz, fresh ? nnz + 1001L : nnz + 1000L)) return VXERR_OUT_OF_MEMORY;
  store_inactive(p, nnz, ind, val, sense < 0 ? 'G' : (sense == 0 ? 'E' : 'L'), rhs);
  return 0;
}
