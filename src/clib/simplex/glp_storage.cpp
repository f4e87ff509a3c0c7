// Storage and release of the simplex work record.
#include "clib/simplex/glp_storage.h"
#include "clib/simplex/zero_rc.h"

#include <cstdlib>
#include <cstring>

#include "clib/base/model.h"
#include "clib/base/model_params.h"
#include "clib/base/profiler.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/pivot_history.h"
#include "clib/simplex/splex_pam.h"
#include "sampling/rng.h"
#include "varno.h"
#include "varno/errors.h"

#include "clib/simplex/lu_interface.h"

namespace {

// Arrays of zero entries still get one slot, so that no caller meets NULL.
template <class T>
bool get(T **slot, long long count, bool zeroed) {
  if (count < 1) count = 1;
  void *p = zeroed ? std::calloc(static_cast<size_t>(count), sizeof(T))
                   : std::malloc(static_cast<size_t>(count) * sizeof(T));
  *slot = static_cast<T *>(p);
  return p != nullptr;
}

template <class T>
void drop(T **slot) {
  if (*slot != nullptr) {
    std::free(*slot);
    *slot = nullptr;
  }
}

int model_int_columns(const VXmodel *model) {
  if (model == nullptr || model->var_type == nullptr) return 0;
  int cnt = 0;
  for (int j = 0; j < model->n_vars; j++)
    if (model->var_type[j] == 'I' || model->var_type[j] == 'B') cnt++;
  return cnt;
}

bool get_vec(spvec_t *v, long long ncap, long long vcap) {
  std::memset(v, 0, sizeof *v);
  if (!get(&v->ind, ncap, false)) return false;
  if (vcap > 0 && !get(&v->val, vcap, false)) return false;
  return true;
}


}  // namespace

glp_t *vxi_glp_calloc(void) { return static_cast<glp_t *>(std::calloc(1, sizeof(glp_t))); }

int VXI_spx_malloc(glp_t *glp) {
  if (glp == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const long long m = glp->m, n = glp->n, nt = n + m;
  const int oom = VXERR_OUT_OF_MEMORY;
  if (!get(&glp->objv, nt, false)) return oom;
  if (!get(&glp->rhs, m, false)) return oom;
  if (!get(&glp->clb, 2 * nt, false)) return oom;
  glp->clb0 = glp->clb + nt;
  if (!get(&glp->cub, 2 * nt, false)) return oom;
  glp->cub0 = glp->cub + nt;
  if (!get(&glp->shift, nt, true)) return oom;
  if (!get(&glp->shiftmask, nt, true)) return oom;
  if (!get(&glp->cbas, nt, true)) return oom;
  if (!get(&glp->ilist[0], nt, true)) return oom;
  glp->ilist_len[0] = 0;
  if (!get(&glp->ilist[1], nt, false)) return oom;
  glp->ilist_len[1] = 1;
  glp->ilist[2] = nullptr;
  glp->ilist_len[2] = 2;
  if (!get(&glp->rdc, nt, true)) return oom;
  if (!get(&glp->rbas, n + 2 * m + 1, false)) return oom;
  glp->cbeg = glp->rbas + m;
  if (!get(&glp->colflags, nt, true)) return oom;
  if (!get(&glp->col, nt, true)) return oom;
  if (!get(&glp->col[0].ind, glp->nonz, false)) return oom;
  if (!get(&glp->col[0].val, glp->nonz, false)) return oom;
  for (int k = 0; k < 2; k++) {
    glp->pivhist[k] = simhist_create(0, k + 1);
    if (glp->pivhist[k] == nullptr) return oom;
  }
  if (!get(&glp->iwork2, 2 * nt + 2, false)) return oom;
  if (!get(&glp->colwork, 2 * n, false)) return oom;
  if (glp->model != nullptr) {
    glp->profrec = glp->model->prof;
    glp->profcnt = glp->model->prof_counters;
  }
  if (!get(&glp->colwork2, n, false)) return oom;
  if (!get(&glp->rowwork, m, false)) return oom;
  if (!get(&glp->rhs1, m + 1, false)) return oom;
  if (!get(&glp->rhsf, 2 * m + 1, false)) return oom;
  glp->rtype = glp->rhsf + m;
  if (!get(&glp->flipmark, nt, true)) return oom;
  if (!get(&glp->itmp, nt, true)) return oom;
  if (!get(&glp->dtmp, nt, true)) return oom;
  if (!get(&glp->dwork, nt, true)) return oom;
  if (!get(&glp->xval, nt, true)) return oom;
  if (glp->mark_ints && n > 0 && model_int_columns(glp->model) > 0) {
    if (!get(&glp->intmark[0], 3 * n, false)) return oom;
    glp->intmark[1] = glp->intmark[0] + n;
    glp->intmark[2] = glp->intmark[0] + 2 * n;
  }
  if (!get(&glp->fliplist, n, false)) return oom;
  const long long cap[GLP_NUM_WVEC][2] = {{nt + 1, nt + 1}, {m + 1, m + 1}, {m + 1, m + 1},
                                          {nt + 1, nt + 1}, {m + 1, m + 1}, {m + 1, m + 1},
                                          {m + 1, m + 1},   {n + 1, n + 1}, {n + 1, n + 1},
                                          {n + 1, 0},       {n + 1, 0}};
  for (int k = 0; k < GLP_NUM_WVEC; k++)
    if (!get_vec(&glp->wvec[k], cap[k][0], cap[k][1])) return oom;
  if (glp->phist_on) {
    for (int k = 0; k < 2; k++) {
      simhist_free(&glp->pivhist[k]);
      glp->pivhist[k] = simhist_create(2 * glp->refacfrq, k + 1);
      if (glp->pivhist[k] == nullptr) return oom;
    }
  }
  return 0;
}

void vxi_free_spvec_arrays(spvec_t *v) {
  if (v == nullptr) return;
  drop(&v->ind);
  drop(&v->val);
  v->count = 0;
}

void freesparsv(spvec_t *v) {
  if (v == nullptr) return;
  vxi_free_spvec_arrays(v);
  std::free(v);
}

void freesparsv2(spx_col_t *cols) {
  if (cols == nullptr) return;
  drop(&cols[0].ind);
  drop(&cols[0].ind2);
  drop(&cols[0].val);
  std::free(cols);
}

void vxi_count_glp_event(VXmodel *model, int counter) {
  if (model == nullptr || model->prof_counters == nullptr) return;
  if ((vxi_model_int_param(model, VX_IPARAM_PROFILER_LEVEL, 0) & 0x800) == 0) return;
  model->prof_counters[counter].count++;
}

void freeold(glp_t *glp) {
  if (glp == nullptr) return;
  drop(&glp->dnorm0);
  drop(&glp->pweight0);
  drop(&glp->cycc0);
  drop(&glp->rpert0);
  savedbas_t *saved[3] = {&glp->fracbas, &glp->fallbas, &glp->bestbas};
  for (savedbas_t *b : saved) {
    drop(&b->cbas);
    b->len = 0;
  }
  glp->has_bestbas = 0;
}

void freeglp(glp_t *glp) {
  if (glp == nullptr) return;
  vxi_count_glp_event(glp->model, VXI_COUNTER_FREEGLP);
  vxi_free_djdata(glp);
  drop(&glp->objv_bak);
  drop(&glp->objv);
  drop(&glp->objcoef);
  drop(&glp->rhs);
  drop(&glp->clb);
  glp->clb0 = nullptr;
  drop(&glp->cub);
  glp->cub0 = nullptr;
  drop(&glp->cbas);
  drop(&glp->xval);
  for (int k = 0; k < 3; k++) drop(&glp->ilist[k]);
  drop(&glp->rdc);
  drop(&glp->rbas);
  glp->cbeg = nullptr;
  drop(&glp->flipmark);
  drop(&glp->iwork2);
  drop(&glp->shift);
  drop(&glp->shiftmask);
  drop(&glp->colflags);
  drop(&glp->intmark[0]);
  glp->intmark[1] = glp->intmark[2] = nullptr;
  freesparsv2(glp->col);
  glp->col = nullptr;
  freesparsv2(glp->col2);
  glp->col2 = nullptr;
  drop(&glp->rowwork);
  drop(&glp->rscal);
  drop(&glp->cscal);
  drop(&glp->rhs1);
  drop(&glp->rhsf);
  glp->rtype = nullptr;
  for (int k = 0; k < GLP_NUM_WVEC; k++) vxi_free_spvec_arrays(&glp->wvec[k]);
  drop(&glp->itmp);
  drop(&glp->dtmp);
  drop(&glp->dwork);
  drop(&glp->cycc);
  drop(&glp->cycc0);
  drop(&glp->dnorm);
  drop(&glp->dnorm0);
  drop(&glp->pweight);
  drop(&glp->pweight0);
  drop(&glp->rpert);
  drop(&glp->rpert0);
  for (int k = 0; k < 11; k++) drop(&glp->passarr[k]);
  drop(&glp->fracbas.cbas);
  drop(&glp->fallbas.cbas);
  drop(&glp->bestbas.cbas);
  drop(&glp->colwork2);
  drop(&glp->fliplist);
  drop(&glp->splist);
  drop(&glp->spval);
  simhist_free(&glp->pivhist[0]);
  simhist_free(&glp->pivhist[1]);
  drop(&glp->colwork);
  VXdisposeRG(&glp->rg);
  VXI_lu_delete(glp);
  std::free(glp);
}
