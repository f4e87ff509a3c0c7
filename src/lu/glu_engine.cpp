// GLU engine stubs: refusal at creation, fixed results, and the parameter and
// information answers of the engine.
#include "lu/glu_engine.h"

#include <cmath>

#include "varno/errors.h"

glu_t* glu_create(void* owner, int* status) {
  (void)owner;
  if (status) *status = VXERR_NOT_SUPPORTED;
  return nullptr;
}

void glu_delete(glu_t* h) { (void)h; }
int glu_fact(glu_t* h, void* owner) {
  (void)h;
  (void)owner;
  return 0;
}
void glu_ftran(glu_t* h, spvec_t* in, spvec_t* out, int flag) {
  (void)h;
  (void)in;
  (void)out;
  (void)flag;
}
void glu_btran(glu_t* h, spvec_t* in, spvec_t* out) {
  (void)h;
  (void)in;
  (void)out;
}
int glu_update(glu_t* h, int pos) {
  (void)h;
  (void)pos;
  return -1;
}
int glu_get_dinfo(glu_t* h, int code, double* value) {
  (void)h;
  (void)code;
  (void)value;
  return -1;
}
int glu_get_npcand(glu_t*) { return 10; }
int glu_eta_size(glu_t*) { return 0; }
int glu_lusp_len(glu_t*) { return 0; }
int glu_num_lnonz(glu_t*) { return 0; }
int glu_num_unonz(glu_t*) { return 0; }
int glu_num_pnonz(glu_t*) { return 0; }
int glu_num_spsize(glu_t*) { return 0; }
int glu_get_wfact(glu_t*, int, int) { return 0; }
void glu_eta_roll(glu_t*) {}
void glu_reset_lusp(glu_t*) {}

int glu_set_ipar(glu_t* h, int code, int value) {
  if (!h) return VXERR_ILLEGAL_NULL_POINTER;
  switch (code) {
    case 1000:
      if (value == 0) return VXERR_PARAMETER_OUT_OF_RANGE;
      h->npcand = value < 0 ? 4 : value;
      return 0;
    case 1001:
      h->maxupd = value < 0 ? 500 : value;
      return 0;
    default:
      return VXERR_UNABLE_TO_SET_PARAM;
  }
}

int glu_set_dpar(glu_t* h, int code, double value) {
  if (!h) return VXERR_ILLEGAL_NULL_POINTER;
  switch (code) {
    case 1100:
    case 1102:
      return 0;
    case 1101:
      h->pivtol = value < 0 ? 2.22044604925032e-16 : value;
      return 0;
    case 1103:
      h->reltol = value < 0 ? 0.3 : value;
      return 0;
    default:
      return VXERR_UNABLE_TO_SET_PARAM;
  }
}

int glu_get_ipar(glu_t* h, int code, int* value) {
  if (!h) return VXERR_ILLEGAL_NULL_POINTER;
  if (code != 1000 && code != 1001) return VXERR_UNABLE_TO_SET_PARAM;
  if (value) *value = code == 1000 ? h->npcand : h->maxupd;
  return 0;
}

int glu_get_dpar(glu_t* h, int code, double* value) {
  if (!h) return VXERR_ILLEGAL_NULL_POINTER;
  double v;
  switch (code) {
    case 1100: v = 2.22044604925032e-16; break;
    case 1102: v = 1e-8; break;
    case 1101: v = h->pivtol; break;
    case 1103: v = h->reltol; break;
    default: return VXERR_UNABLE_TO_SET_PARAM;
  }
  if (value) *value = v;
  return 0;
}

int glu_get_lu_stat(glu_t* h) {
  if (!h || h->state == -1) return 5;
  return h->state == 1 ? 0 : 1;
}

int glu_get_iinfo(glu_t* h, int code, int* value) {
  if (!h || !value) return VXERR_ILLEGAL_NULL_POINTER;
  switch (code) {
    case 3004:
    case 3005: *value = h->nfull; return 0;
    case 3006: *value = h->nfact; return 0;
    case 3008: *value = h->lnz; return 0;
    case 3009: *value = h->unz; return 0;
    case 3010: *value = h->pnz; return 0;
    case 3012: *value = h->spsize; return 0;
    case 3013: *value = h->etasize; return 0;
    case 3011:
    case 3014: *value = 0; return 0;
    default: return VXERR_INFO_NOT_AVAILABLE;
  }
}

int glu_get_rank(glu_t* h) { return h ? h->rank : 0; }

int glu_get_singular_cnt(glu_t* h, int* count) {
  if (h && count) *count = h->m - h->rank;
  return 0;
}

int glu_get_singular_idx(glu_t* h, int* row, int* col, int k) {
  if (!h || !h->rperm || !h->cperm) return VXERR_ILLEGAL_NULL_POINTER;
  const int at = h->rank + k + 1;
  if (at < 1 || at > h->m) return VXERR_PARAMETER_OUT_OF_RANGE;
  if (row) *row = h->rperm[at];
  if (col) *col = h->cperm[at];
  return 0;
}

double glu_get_rcond(glu_t* h) {
  if (!h || h->rank < h->m) return 0.0;
  if (h->minpiv > h->maxpiv) return 1.0;
  return h->minpiv / h->maxpiv;
}

static double pivot_ratio(const glu_t* h) {
  if (h->m <= 0) return -1.0;
  double mx = -1e30, mn = 1e30;
  for (int k = 1; k <= h->m; k++) {
    double a = std::fabs(h->upiv[k]);
    if (a > mx) mx = a;
    if (a < mn) mn = a;
  }
  return mx / mn;
}

double glu_get_condest1(glu_t* h) {
  if (!h || h->rank < h->m) return 0.0;
  return pivot_ratio(h);
}

double glu_get_condest2(glu_t* h) { return h ? pivot_ratio(h) : 0.0; }

double glu_get_condest4(glu_t* h) {
  if (!h) return 0.0;
  if (h->m <= 0) return 0.0 / h->m;
  double s = 0.0;
  for (int k = 1; k <= h->m; k++) s += std::log(std::fabs(h->upiv[k]));
  return s / h->m;
}

int glu_loadcol(const glu_colsrc_t* src, int j, int* index, double* value) {
  if (!src || !index || !value || j < 1) return 0;
  int n = 0;
  for (int p = src->begin[j - 1]; p < src->begin[j]; p++) {
    n++;
    index[n] = src->index[p] + 1;
    value[n] = src->value[p];
  }
  return n;
}
