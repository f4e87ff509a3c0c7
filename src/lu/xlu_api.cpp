// XLU engine record, factor record, parameters and information.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "lu/xlu.h"
#include "varno/errors.h"

namespace {

template <class T>
bool alloc_zeroed(T** p, long n) {
  *p = static_cast<T*>(std::calloc((size_t)(n > 0 ? n : 1), sizeof(T)));
  return *p != nullptr;
}

void set_defaults(xlu_t* e) {
  e->num_candits = 4;
  e->max_updates = 500;
  e->print_level = 0;
  e->update_type = 1;
  e->use_pivcol = 0;
  e->mem_exp = 5;
  e->mode = 0;
  e->ipar_1008 = 0;
  e->eps_diag = 2.220446049250313e-16;
  e->eps_nonz = 2.220446049250313e-16;
  e->eps_pivabs = 1e-8;
  e->eps_pivrel = 0.3;
  e->ini_rcond = 0.01;
  e->spvtol_update = 0.001;
  e->spvtol_ftran = 0.2;
  e->spvtol_btran = 0.1;
  e->count_order = 1;
}

}  // namespace

xlu_fac_t* xlu_fac_create(const int* pn) {
  xlu_fac_t* f = static_cast<xlu_fac_t*>(std::calloc(1, sizeof(xlu_fac_t)));
  if (!f) return nullptr;
  const int n = pn ? *pn : 0;
  if (n < 0) {
    f->n = n;
    return f;
  }
  if (n == 0) {
    if (alloc_zeroed(&f->lbeg, 1) && alloc_zeroed(&f->ubeg, 1) && alloc_zeroed(&f->ltbeg, 1) &&
        alloc_zeroed(&f->utbeg, 1))
      f->n = 0;
    return f;
  }
  bool ok = alloc_zeroed(&f->step_col, n) && alloc_zeroed(&f->col_step, n) &&
            alloc_zeroed(&f->step_row, n) && alloc_zeroed(&f->row_step, n) &&
            alloc_zeroed(&f->lbeg, n + 1) && alloc_zeroed(&f->ubeg, n + 1) &&
            alloc_zeroed(&f->diag, n) && alloc_zeroed(&f->ltbeg, n + 1) &&
            alloc_zeroed(&f->utbeg, n + 1) && alloc_zeroed(&f->colcount, n) &&
            alloc_zeroed(&f->rowcount, n) && alloc_zeroed(&f->heap_key, n + 1) &&
            alloc_zeroed(&f->heap, n + 1) && alloc_zeroed(&f->heap_pos, n) &&
            alloc_zeroed(&f->mark, n) && alloc_zeroed(&f->mark_pos, n) &&
            alloc_zeroed(&f->col_lists, n) && alloc_zeroed(&f->row_lists, n);
  if (ok) f->n = n;
  return f;
}

void xlu_fac_free(xlu_t* e) {
  if (!e) return;
  xlu_fac_t* f = e->fac;
  if (f) {
    if (f->col_lists)
      for (int k = 0; k < f->n; k++) std::free(f->col_lists[k]);
    if (f->row_lists)
      for (int k = 0; k < f->n; k++) std::free(f->row_lists[k]);
    void* arrays[] = {f->lbeg,     f->lidx,     f->ltbeg,    f->ltidx,    f->utbeg,
                      f->utidx,    f->ubeg,     f->uidx,     f->step_col, f->col_step,
                      f->step_row, f->row_step, f->lval,     f->ltval,    f->utval,
                      f->uval,     f->diag,     f->colcount, f->rowcount, f->heap_key,
                      f->heap,     f->heap_pos, f->mark,     f->mark_pos, f->col_lists,
                      f->row_lists};
    for (void* a : arrays) std::free(a);
    std::free(f);
    e->fac = nullptr;
  }
  std::free(e->eta_pos);
  std::free(e->eta_val);
  std::free(e->eta_idx);
  std::free(e->eta_beg);
  std::free(e->wk_etran);
  std::free(e->st_etran);
  std::free(e->lst_etran);
  e->eta_pos = nullptr;
  e->eta_val = nullptr;
  e->eta_idx = nullptr;
  e->eta_beg = nullptr;
  e->wk_etran = e->wk_etrant = e->wk_ftran = e->wk_btran = nullptr;
  e->st_etran = e->st_etrant = e->st_ftran = e->st_btran = nullptr;
  e->lst_etran = nullptr;
  e->eta_slots = 0;
}

int xlu_delete(xlu_t** pe) {
  if (!pe || !*pe) return 0;
  xlu_t* e = *pe;
  for (xlu_wvec_t* w : {e->wvec1, e->wvec2, e->wvec3}) {
    if (!w) continue;
    std::free(w->val);
    std::free(w->idx);
    std::free(w);
  }
  xlu_fac_free(e);
  std::free(e);
  *pe = nullptr;
  return 0;
}

xlu_t* xlu_new_record(int n, glp_t* owner) {
  if (n < 0) return nullptr;
  xlu_t* e = static_cast<xlu_t*>(std::calloc(1, sizeof(xlu_t)));
  if (!e) return nullptr;
  e->n = n;
  e->owner = owner;
  set_defaults(e);
  const long w = n > 0 ? n : 1;
  bool ok = alloc_zeroed(&e->wk_etran, 4 * w) && alloc_zeroed(&e->st_etran, 4 * w) &&
            alloc_zeroed(&e->lst_etran, w + 1) && alloc_zeroed(&e->eta_beg, 2) &&
            alloc_zeroed(&e->eta_pos, 2);
  if (ok) {
    e->wk_etrant = e->wk_etran + w;
    e->wk_ftran = e->wk_etran + 2 * w;
    e->wk_btran = e->wk_etran + 3 * w;
    e->st_etrant = e->st_etran + w;
    e->st_ftran = e->st_etran + 2 * w;
    e->st_btran = e->st_etran + 3 * w;
    e->stamp_etran = e->stamp_etrant = e->stamp_ftran = e->stamp_btran = 1;
    e->eta_slots = 2;
    e->fac = xlu_fac_create(&n);
    ok = e->fac && e->fac->n == n;
  }
  if (!ok) {
    xlu_delete(&e);
    return nullptr;
  }
  return e;
}

int xupdate(xlu_t* e, int pos) {
  e->eta_pos[e->neta] = pos;
  e->neta += 1;
  return 0;
}

xlu_t* xlu_create(glp_t* owner, int* status) {
  (void)owner;
  (void)status;
  return nullptr;
}
int xlu_fact(xlu_t*) { return 0; }
int xlu_do_ftran(xlu_t*, void*, void*, int) { return 0; }
int xlu_do_btran(xlu_t*, void*, void*) { return 0; }
int xlu_update(xlu_t*, int) { return 0; }
int xlu_print_fact(xlu_t*) { return 0; }
void xlu_eta_roll(xlu_t*, int) {}
void xlu_reset_lusp(xlu_t*) {}
int xlu_get_npcand(xlu_t*) { return 10; }
int xlu_lusp_len(xlu_t*) { return 0; }
int xlu_num_lnonz(xlu_t*) { return -1; }
int xlu_num_unonz(xlu_t*) { return -1; }

int xlu_set_ipar(xlu_t* e, int code, int value) {
  if (!e) return VXERR_ILLEGAL_NULL_POINTER;
  switch (code) {
    case XLU_IPAR_NUM_CANDITS:
      if (value == 0) return VXERR_PARAMETER_OUT_OF_RANGE;
      e->num_candits = value < 0 ? 4 : value;
      return 0;
    case XLU_IPAR_MAX_UPDATES: e->max_updates = value < 0 ? 500 : value; return 0;
    case XLU_IPAR_PRINT_LEVEL: e->print_level = value < 0 ? 0 : value; return 0;
    case XLU_IPAR_UPDATE_TYPE: e->update_type = value < 0 ? 1 : value; return 0;
    case XLU_IPAR_USE_PIVCOL: e->use_pivcol = value < 0 ? 0 : value; return 0;
    case XLU_IPAR_MEM_EXP: e->mem_exp = value < 2 ? 5 : value; return 0;
    case XLU_IPAR_MODE: e->mode = value < 0 ? 0 : value; return 0;
    case XLU_IPAR_1008: e->ipar_1008 = value < 0 ? 0 : value; return 0;
    default: return VXERR_UNABLE_TO_SET_PARAM;
  }
}

int xlu_set_dpar(xlu_t* e, int code, double value) {
  if (!e) return VXERR_ILLEGAL_NULL_POINTER;
  const bool dflt = value < 0;
  switch (code) {
    case XLU_DPAR_EPS_DIAG: e->eps_diag = dflt ? 2.220446049250313e-16 : value; return 0;
    case XLU_DPAR_EPS_NONZ: e->eps_nonz = dflt ? 2.220446049250313e-16 : value; return 0;
    case XLU_DPAR_EPS_PIVABS: e->eps_pivabs = dflt ? 1e-8 : value; return 0;
    case XLU_DPAR_EPS_PIVREL: e->eps_pivrel = dflt ? 0.3 : value; return 0;
    case XLU_DPAR_INI_RCOND: e->ini_rcond = dflt ? 0.01 : value; return 0;
    case XLU_DPAR_SPVTOL_UPDATE: e->spvtol_update = dflt ? 0.001 : value; return 0;
    case XLU_DPAR_SPVTOL_FTRAN: e->spvtol_ftran = dflt ? 0.2 : value; return 0;
    case XLU_DPAR_SPVTOL_BTRAN: e->spvtol_btran = dflt ? 0.1 : value; return 0;
    default: return VXERR_UNABLE_TO_SET_PARAM;
  }
}

int xlu_get_ipar(xlu_t* e, int code, int* value) {
  if (!e || !value) return VXERR_ILLEGAL_NULL_POINTER;
  switch (code) {
    case XLU_IPAR_NUM_CANDITS: *value = e->num_candits; return 0;
    case XLU_IPAR_MAX_UPDATES: *value = e->max_updates; return 0;
    case XLU_IPAR_PRINT_LEVEL: *value = e->print_level; return 0;
    case XLU_IPAR_UPDATE_TYPE: *value = e->update_type; return 0;
    case XLU_IPAR_USE_PIVCOL: *value = e->use_pivcol; return 0;
    case XLU_IPAR_MEM_EXP: *value = e->mem_exp; return 0;
    case XLU_IPAR_MODE: *value = e->mode; return 0;
    case XLU_IPAR_1008: *value = e->ipar_1008; return 0;
    default: return VXERR_UNABLE_TO_SET_PARAM;
  }
}

int xlu_get_dpar(xlu_t* e, int code, double* value) {
  if (!e || !value) return VXERR_ILLEGAL_NULL_POINTER;
  switch (code) {
    case XLU_DPAR_EPS_DIAG: *value = e->eps_diag; return 0;
    case XLU_DPAR_EPS_NONZ: *value = e->eps_nonz; return 0;
    case XLU_DPAR_EPS_PIVABS: *value = e->eps_pivabs; return 0;
    case XLU_DPAR_EPS_PIVREL: *value = e->eps_pivrel; return 0;
    case XLU_DPAR_INI_RCOND: *value = e->ini_rcond; return 0;
    case XLU_DPAR_SPVTOL_UPDATE: *value = e->spvtol_update; return 0;
    case XLU_DPAR_SPVTOL_FTRAN: *value = e->spvtol_ftran; return 0;
    case XLU_DPAR_SPVTOL_BTRAN: *value = e->spvtol_btran; return 0;
    default: return VXERR_UNABLE_TO_SET_PARAM;
  }
}

void xlu_disp_params(xlu_t* e) {
  if (!e || e->print_level <= 3) return;
  std::printf("\nWorking LU options \n");
  std::printf("%s : %d\n", "XLU_IPAR_PRINT_LEVEL", e->print_level);
  std::printf("%s : %d\n", "XLU_IPAR_MAX_UPDATES", e->max_updates);
  std::printf("%s : %d\n", "XLU_IPAR_NUM_CANDITS", e->num_candits);
  std::printf("%s : %d\n", "XLU_IPAR_USE_PIVCOL", e->use_pivcol);
  std::printf("%s : %d\n", "XLU_IPAR_MEM_EXP", e->mem_exp);
  std::printf("%s : %d\n", "XLU_IPAR_UPDATE_TYPE", e->update_type);
  std::printf("%s : %d\n", "XLU_IPAR_MODE", e->mode);
  std::printf("%s : %g\n", "XLU_DPAR_INI_RCOND", e->ini_rcond);
  std::printf("%s : %g\n", "XLU_DPAR_EPS_NONZ", e->eps_nonz);
  std::printf("%s : %g\n", "XLU_DPAR_EPS_DIAG", e->eps_diag);
  std::printf("%s : %g\n", "XLU_DPAR_EPS_PIVREL", e->eps_pivrel);
  std::printf("%s : %g\n", "XLU_DPAR_EPS_PIVABS", e->eps_pivabs);
  std::printf("%s : %g\n", "XLU_DPAR_SPVTOL_UPDATE", e->spvtol_update);
  std::printf("%s : %g\n", "XLU_DPAR_SPVTOL_FTRAN", e->spvtol_ftran);
  std::printf("%s : %g\n", "XLU_DPAR_SPVTOL_BTRAN", e->spvtol_btran);
  std::fflush(stdout);
}

int xlu_eta_size(xlu_t* e) { return e->eta_mode == 2 ? 0 : e->neta; }
int xlu_num_pnonz(xlu_t* e) { return e->eta_nnz; }
int xlu_num_spsize(xlu_t* e) {
  int s = xlu_eta_size(e);
  return s <= 0 ? e->eta_nnz : e->eta_nnz / s;
}

int xlu_get_iinfo(xlu_t* e, int code, int* out) {
  if (!e || !out) return -1;
  switch (code) {
    case 3001: *out = e->info_3001; return 0;
    case 3002: *out = e->info_3002; return 0;
    case 3003: *out = e->info_3003; return 0;
    case 3004: *out = e->nfull_3004; return 0;
    case 3005: *out = e->nfull_3005; return 0;
    case 3006: *out = e->nfact; return 0;
    case 3008: *out = xlu_num_lnonz(e); return 0;
    case 3009: *out = xlu_num_unonz(e); return 0;
    case 3010: *out = xlu_num_pnonz(e); return 0;
    case 3011: *out = xlu_get_npcand(e); return 0;
    case 3012: *out = xlu_num_spsize(e); return 0;
    case 3013: *out = xlu_eta_size(e); return 0;
    case 3014: *out = xlu_lusp_len(e); return 0;
    default: return -1;
  }
}

int xlu_set_iinfo(xlu_t* e, int code, int value) {
  if (!e) return VXERR_ILLEGAL_NULL_POINTER;
  switch (code) {
    case 3001: e->info_3001 = value; return 0;
    case 3002: e->info_3002 = value; return 0;
    case 3003: e->info_3003 = value; return 0;
    default: return VXERR_UNABLE_TO_SET_PARAM;
  }
}

int xlu_set_dinfo(xlu_t* e, int code, double value) {
  if (!e) return VXERR_ILLEGAL_NULL_POINTER;
  if (code != 3101) return VXERR_UNABLE_TO_SET_PARAM;
  e->dinfo_3101 = value;
  return 0;
}

int xlu_get_dinfo(xlu_t* e, int code, double* out) {
  if (!e || !out || code != 3101) return -1;
  *out = e->dinfo_3101;
  return 0;
}

int xlu_get_rank(xlu_t* e) { return e->rank; }
int xlu_get_lu_stat(xlu_t* e) { return e->lu_stat; }
int xlu_get_singular_cnt(xlu_t* e, int* out) {
  if (out) *out = e->n - e->rank;
  return 0;
}

static double full_rank_one(const xlu_t* e) {
  return (e->rank < e->n || e->eta_mode > 1) ? 0.0 : 1.0;
}
double xlu_get_rcond(xlu_t* e) { return full_rank_one(e); }
double xlu_get_condest1(xlu_t* e) { return full_rank_one(e); }
double xlu_get_condest2(xlu_t* e) { return full_rank_one(e); }
double xlu_get_condest4(xlu_t* e) { return full_rank_one(e); }

int xlu_get_wfact(xlu_t* e, int limit, int c) {
  const int s = xlu_eta_size(e);
  const int N = e->fac ? e->fac->n : 0;
  if (s == limit) return 2;  // WFACT_REFACT
  if (2 * c < s && std::pow((double)N, 0.45) <= s) {
    const long sp = (long)xlu_num_spsize(e) * 2 * N;
    const double d = xlu_num_lnonz(e) + xlu_num_unonz(e) - 1.5 * N;
    if ((double)sp - d * d > 0) return 10;  // WFACT_DENSETA
  }
  return 0;  // WFACT_NO
}
