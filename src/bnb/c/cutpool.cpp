// Cut pool life cycle, cut storage and the cut rows of the model's LP.
#include "bnb/c/cutpool.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "clib/base/model.h"
#include "varno.h"

namespace {

template <typename T>
bool regrow(T **arr, long n) {
  void *p = std::realloc(*arr, sizeof(T) * static_cast<size_t>(n > 0 ? n : 1));
  if (p == nullptr) return false;
  *arr = static_cast<T *>(p);
  return true;
}

}  // namespace

cutpool_t *cp_create() {
  return static_cast<cutpool_t *>(std::calloc(1, sizeof(cutpool_t)));
}

void cp_destroy(cutpool_t **pool) {
  if (pool == nullptr || *pool == nullptr) return;
  cutpool_t *p = *pool;
  std::free(p->beg);
  std::free(p->ind);
  std::free(p->val);
  std::free(p->type);
  std::free(p->rhs);
  std::free(p->active);
  std::free(p);
  *pool = nullptr;
}

void VXfreeCutpool(VXmodel *model) {
  if (model == nullptr || model->cutpool == nullptr) return;
  if (model->status == VXI_MODEL_LOADED && !model->cleared) VXunuseCuts(model);
  cp_destroy(&model->cutpool);
}

int VXaddCuts(VXmodel *model, int n, const char *active, const char *type, const int *beg,
              const double *val, double drop_tol, const int *ind, const double *rhs,
              int keep_all, int size_hint) {
  if (n == 0) return 0;
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (n < 0 || type == nullptr || beg == nullptr || rhs == nullptr ||
      (beg[n] > 0 && (ind == nullptr || val == nullptr)))
    return VXERR_ILLEGAL_NULL_POINTER;
  if (model->cutpool == nullptr && (model->cutpool = cp_create()) == nullptr)
    return VXERR_OUT_OF_MEMORY;
  cutpool_t *p = model->cutpool;
  const int need_rows = p->n_rows + n;
  const int need_nnz = p->nnz + beg[n];
  if (need_rows > p->n_rows_cap) {
    const int cap = need_rows + (size_hint > 0 ? size_hint : 100);
    if (!regrow(&p->beg, cap + 1L) || !regrow(&p->type, cap) || !regrow(&p->rhs, cap) ||
        !regrow(&p->active, cap))
      return VXERR_OUT_OF_MEMORY;
    if (p->n_rows_cap == 0) p->beg[0] = 0;
    p->n_rows_cap = cap;
  }
  if (need_nnz > p->nnz_cap) {
    const int cap = need_nnz + 1000;
    if (!regrow(&p->ind, cap) || !regrow(&p->val, cap)) return VXERR_OUT_OF_MEMORY;
    p->nnz_cap = cap;
  }
  for (int j = 0; j < n; j++) {
    for (int k = beg[j]; k < beg[j + 1]; k++) {
      const double a = val[k];
      if (!keep_all && !(a > drop_tol || a < -drop_tol)) continue;
      p->ind[p->nnz] = ind[k];
      p->val[p->nnz] = a;
      p->nnz++;
    }
    const int c = p->n_rows;
    p->type[c] = type[j];
    p->rhs[c] = rhs[j];
    p->active[c] = (active == nullptr || active[j] < 0) ? 1 : active[j];
    p->n_rows++;
    p->beg[p->n_rows] = p->nnz;
  }
  model->cut_rows_current = 0;
  return 0;
}

int cp_insert_one_cut_cutpool2(VXmodel *model, cutpool_t *, int nnz, const int *ind,
                               const double *val, int, double rhs, double drop_tol, int sense) {
  const char type = sense < 0 ? 'G' : (sense == 0 ? 'E' : 'L');
  const int beg[2] = {0, nnz};
  const char active = 1;
  return VXaddCuts(model, 1, &active, &type, beg, val, drop_tol, ind, &rhs, 0, 100);
}

int VXuseCuts(VXmodel *model) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  cutpool_t *p = model->cutpool;
  if (p == nullptr || p->n_rows == 0 || model->cuts_in_use) return 0;
  // The active cuts become rows behind the model's own rows; inactive cuts
  // become free rows so that row m + i is always cut i.
  const int nc = p->n_rows;
  std::vector<char> types(nc);
  std::vector<int> beg(nc + 1);
  for (int i = 0; i < nc; i++) {
    types[i] = p->active[i] ? p->type[i] : 'N';
    beg[i] = p->beg[i];
  }
  beg[nc] = p->beg[nc];
  const int rc = VXaddConstraints(model, nc, types.data(), nullptr, beg.data(), p->val, p->ind,
                                  p->rhs);
  if (rc != 0) return rc;
  p->n_in_lp = nc;
  model->cuts_in_use = 1;
  model->cut_rows_current = 1;
  return 0;
}

int VXunuseCuts(VXmodel *model) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  cutpool_t *p = model->cutpool;
  if (p == nullptr || !model->cuts_in_use) return 0;
  const int k = p->n_in_lp, m = model->n_cons;
  std::vector<int> rows(k);
  for (int i = 0; i < k; i++) rows[i] = m - k + i;
  const int rc = k > 0 ? VXdeleteConstraints(model, k, rows.data()) : 0;
  p->n_in_lp = 0;
  model->cuts_in_use = 0;
  model->cut_rows_current = 0;
  return rc;
}
