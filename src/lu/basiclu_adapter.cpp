// Adapter of the BASICLU object for the simplex's LU layer (core 7).
#include "lu/basiclu_adapter.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

bool ready(const xhlu_t *x) { return x && x->initialized; }

double slot(const xhlu_t *x, int k) { return x->obj.xstore ? x->obj.xstore[k] : kNaN; }

// Rounded integer value of a store slot; INT_MIN when not available.
int islot(const xhlu_t *x, int k) {
  if (!ready(x)) return INT_MIN;
  const double v = slot(x, k);
  if (std::isnan(v) || v > INT_MAX || v < INT_MIN) return INT_MIN;
  return (int)std::lround(v);
}

// Store slot of an LU parameter code, or -1.
int param_slot(int code) {
  switch (code) {
    case 1000: return BASICLU_SEARCH_LENGTH;
    case 1101: return BASICLU_DROP_TOLERANCE;
    case 1102: return BASICLU_ABS_PIVOT_TOLERANCE;
    case 1103: return BASICLU_REL_PIVOT_TOLERANCE;
    case 1105:
    case 1106:
    case 1107: return BASICLU_SPARSE_DENSITY;
    default: return -1;
  }
}

// Store slot of an information code, or -1.
int info_slot(int code) {
  switch (code) {
    case 3004:
    case 3006: return BASICLU_NFACTOR;
    case 3008: return BASICLU_LNZ;
    case 3009: return BASICLU_UNZ;
    case 3010:
    case 3013: return BASICLU_ENZ;
    case 3011: return BASICLU_NSEARCHED;
    case 3106: return BASICLU_UPDATE_PIVOT_ERROR;
    default: return -1;
  }
}

double cpu_seconds() { return (double)std::clock() / 1000000.0; }

void prof_start(xhlu_t *x, double *t0) {
  if (x->profiling > 0) *t0 = cpu_seconds();
}

void prof_stop(xhlu_t *x, double t0) {
  if (x->profiling > 0) {
    x->profile[1].total += cpu_seconds() - t0;
    x->profile[1].calls += 1;
  }
}

bool alloc_vec(spvec_t *v, int m) {
  std::memset(v, 0, sizeof(*v));
  if (m < 0) return true;
  v->ind = static_cast<int *>(malloc(sizeof(int) * (size_t)(m + 1)));
  v->val = static_cast<double *>(calloc((size_t)m + 1, sizeof(double)));
  return v->ind && v->val;
}

void free_vec(spvec_t *v) {
  free(v->ind);
  free(v->val);
  v->ind = nullptr;
  v->val = nullptr;
}

void free_columns(xhlu_t *x) {
  free(x->Bbegin);
  free(x->Bend);
  free(x->Bi);
  free(x->Bx);
  x->Bbegin = x->Bend = x->Bi = nullptr;
  x->Bx = nullptr;
  x->capacity = 0;
}

bool grow_columns(xhlu_t *x, int cap) {
  int *bi = static_cast<int *>(realloc(x->Bi, sizeof(int) * (size_t)cap));
  if (!bi) return false;
  x->Bi = bi;
  double *bx = static_cast<double *>(realloc(x->Bx, sizeof(double) * (size_t)cap));
  if (!bx) return false;
  x->Bx = bx;
  x->capacity = cap;
  return true;
}

// Packs the BASICLU result vector into out (count, indices, values).
void pack_result(xhlu_t *x, spvec_t *out) {
  const int nz = x->obj.result_nz;
  out->count = nz;
  if (nz > 0) {
    std::memcpy(out->ind, x->obj.result_index, sizeof(int) * (size_t)nz);
    std::memset(out->val, 0, sizeof(double) * (size_t)x->dim);
    for (int k = 0; k < nz; k++) out->val[k] = x->obj.result_value[x->obj.result_index[k]];
  }
}

// Copies a packed vector into the adapter's right-hand side.
void load_rhs(xhlu_t *x, const spvec_t *in) {
  std::memcpy(x->rhs.ind, in->ind, sizeof(int) * (size_t)in->count);
  std::memcpy(x->rhs.val, in->val, sizeof(double) * (size_t)in->count);
  x->rhs.count = in->count;
}

// Records the positions that the factorization set aside (replaced by unit
// columns) and the rows of those unit columns as the singular pairs.
void record_singularities(xhlu_t *x) {
  x->sing.state = 0;
  x->sing.nsing = 0;
  const int m = x->dim;
  const int rank = islot(x, BASICLU_RANK);
  if (rank == INT_MIN || rank >= m || rank < 0) return;
  int *rowperm = static_cast<int *>(malloc(sizeof(int) * (size_t)m));
  int *colperm = static_cast<int *>(malloc(sizeof(int) * (size_t)m));
  if (!rowperm || !colperm ||
      basiclu_obj_get_factors(&x->obj, rowperm, colperm, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr) != BASICLU_OK) {
    free(rowperm);
    free(colperm);
    return;
  }
  int k = 0;
  for (int p = rank; p < m; p++, k++) {
    x->sing.sing_row_idx[k] = rowperm[p];
    x->sing.sing_col_idx[k] = colperm[p];
  }
  x->sing.nsing = k;
  free(rowperm);
  free(colperm);
}

}  // namespace

int xhlu_map_lu_stat(int s) {
  switch (s) {
    case BASICLU_OK: return 0;
    case BASICLU_NEED_MEMORY: return 4;
    case BASICLU_SINGULAR: return 1;
    case BASICLU_BAD_STORE: return 5;
    case BASICLU_BAD_CALL: return 3;
    case BASICLU_NULL_ARGUMENT: return 3;
    case BASICLU_BAD_ARGUMENT: return 3;
    case BASICLU_UPDATE_LIMIT: return 4;  // refactorize
    case BASICLU_SINGULAR_UPDATE: return 1;
    case -7: return 3;
    case BASICLU_BAD_OBJECT: return 5;
    case BASICLU_NO_MEMORY: return 2;
    default: return 3;
  }
}

int xhlu_map_basiclu_error_to_luerr(int s) {
  switch (s) {
    case 0: return 0;
    case 1: return 2001;
    case 2: return 2015;
    case -1: return 2010;
    case -2: return 2015;
    case -3: return 2010;
    case -4: return 2024;
    case -5: return 2015;
    case -6: return 2015;
    case -7: return 2015;
    case -8: return 2010;
    case -9: return 2001;
    default: return 2015;
  }
}

xhlu_t *xhlu_create(int m, glp_t *user, lu_getcol_fn getcol, int nnz_hint, int *status) {
  xhlu_t *x = static_cast<xhlu_t *>(calloc(1, sizeof(xhlu_t)));
  if (!x) {
    if (status) *status = 2;
    return nullptr;
  }
  x->dim = m;
  x->user = user;
  x->getcol = getcol;
  x->nnz_hint = nnz_hint;
  x->obj.growth_factor = 1.5;
  const int ms = m > 0 ? m : 1;
  x->sing.sing_row_idx = static_cast<lu_int *>(malloc(sizeof(lu_int) * (size_t)ms));
  x->sing.sing_col_idx = static_cast<lu_int *>(malloc(sizeof(lu_int) * (size_t)ms));
  if (!alloc_vec(&x->rhs, m) || !alloc_vec(&x->rhs2, m) || !x->sing.sing_row_idx ||
      !x->sing.sing_col_idx) {
    xhlu_delete(&x);
    if (status) *status = 2;
    return nullptr;
  }
  const int rc = basiclu_obj_initialize(&x->obj, m);
  if (rc != BASICLU_OK) {
    xhlu_delete(&x);
    if (status) *status = rc == BASICLU_NO_MEMORY ? 2 : xhlu_map_lu_stat(rc);
    return nullptr;
  }
  x->obj.growth_factor = 1.5;
  x->initialized = 1;
  if (status) *status = 0;
  return x;
}

void xhlu_delete(xhlu_t **p) {
  if (!p || !*p) return;
  xhlu_t *x = *p;
  if (x->initialized) basiclu_obj_free(&x->obj);
  free_columns(x);
  free_vec(&x->rhs);
  free_vec(&x->rhs2);
  free(x->sing.sing_row_idx);
  free(x->sing.sing_col_idx);
  free(x);
  *p = nullptr;
}

void xhlu_set_logback(xhlu_t *x, xhlu_logback_fn logback, void *user) {
  if (!x) return;
  x->logback = logback;
  x->log_user = user;
}

void xhlu_set_callback(xhlu_t *x, void *callback, void *user) {
  if (!x) return;
  x->callback2 = callback;
  x->user2 = user;
}

const char *xhlu_get_version(xhlu_t *, char *buf) {
  const char *v = basiclu_get_version_string();
  if (buf) std::snprintf(buf, 256, "%s", v ? v : "");
  return basiclu_get_githash();
}

int xhlu_redim(xhlu_t *) { return 3; }

int xhlu_do_factor(xhlu_t *x, const int *bhead) {
  if (!ready(x)) return 5;
  if (!x->getcol || (!bhead && x->dim > 0)) return 3;
  const int m = x->dim;
  if (!x->Bbegin) {
    x->Bbegin = static_cast<int *>(malloc(sizeof(int) * (size_t)(m + 1)));
    x->Bend = static_cast<int *>(malloc(sizeof(int) * (size_t)(m + 1)));
    if (!x->Bbegin || !x->Bend) {
      free_columns(x);
      return 2;
    }
  }
  if (x->capacity < x->nnz_hint && !grow_columns(x, x->nnz_hint)) {
    free_columns(x);
    return 2;
  }
  int c = 0;
  x->Bbegin[0] = 0;
  for (int i = 0; i < m; i++) {
    int *ind = nullptr;
    double *val = nullptr;
    int n = x->getcol(x->user, bhead[i], &ind, &val);
    if (n < 0) n = 0;
    // An empty column is passed on as it is: the engine sets it aside and
    // reports it as singular.
    if (c + n > x->capacity) {
      int cap = (int)((double)(c + n) * x->obj.growth_factor);
      if (cap < c + n) cap = c + n;
      if (!grow_columns(x, cap)) {
        free_columns(x);
        return 2;
      }
    }
    if (n > 0) {
      std::memcpy(x->Bi + c, ind, sizeof(int) * (size_t)n);
      std::memcpy(x->Bx + c, val, sizeof(double) * (size_t)n);
    }
    c += n;
    x->Bend[i] = c;
    x->Bbegin[i + 1] = c;
  }
  if (x->capacity == 0 && !grow_columns(x, 1)) {
    free_columns(x);
    return 2;
  }
  const int rc = basiclu_obj_factorize(&x->obj, x->Bbegin, x->Bend, x->Bi, x->Bx);
  x->obj.lu_ptr = &x->sing;
  x->sing.state = 0;
  x->sing.nsing = 0;
  if (rc == BASICLU_OK || rc == BASICLU_SINGULAR) {
    x->factorized = 1;
    if (rc == BASICLU_SINGULAR) record_singularities(x);
  }
  if (x->print_level == 1415) xhlu_disp_params(x);
  return xhlu_map_lu_stat(rc);
}

int xhlu_update(xhlu_t *x, int pos) {
  if (!x || !x->factorized) return 5;
  if (pos < 0 || pos >= x->dim) return 3;
  if (x->max_updates > 0 && islot(x, BASICLU_NUPDATE) >= x->max_updates) return 4;
  lu_int ipos = pos;
  int rc = basiclu_obj_solve_for_update(&x->obj, 0, &ipos, nullptr, 'T', 0);
  if (rc != BASICLU_OK) return xhlu_map_lu_stat(rc);
  rc = basiclu_obj_update(&x->obj, x->upd_pivot);
  return xhlu_map_lu_stat(rc);
}

int xhlu_get_wfact(xhlu_t *x, int refactfrq, int floor) {
  if (!ready(x)) return 0;
  const int k = islot(x, BASICLU_NUPDATE);
  if (x->max_updates > 0 && k >= x->max_updates) return 2;
  if (!(x->mode & 64)) {
    int w = 0;
    if (slot(x, BASICLU_NFORREST) == slot(x, BASICLU_DIM))
      w = 10;
    else if (slot(x, BASICLU_UPDATE_PIVOT_ERROR) > 1e-8)
      w = 6;
    else if (slot(x, BASICLU_WORK_RATIO) > 1.0 || ((x->mode & 128) && refactfrq == k))
      w = 2;
    if (w != 0 || x->mode == 0) return w;
  }
  if (k == refactfrq) return 2;
  if (2 * floor >= k) return 0;
  const int m = x->dim;
  if (std::pow((double)m, 0.45) > k) return 0;
  const double f = (double)xhlu_num_lnonz(x) + xhlu_num_unonz(x) - 1.5 * m;
  if ((double)xhlu_num_spsize(x) * 2.0 * m - f * f > 0) return 10;
  return 0;
}

void xhlu_eta_roll(xhlu_t *, int) {}
void xhlu_reset_lusp(xhlu_t *) {}

int xhlu_do_ftran_ss(xhlu_t *x, spvec_t *in, spvec_t *out, int for_update) {
  if (!x || !x->factorized) return 5;
  if (!in || !out) return 3;
  const int m = x->dim;
  double t0 = 0.0;
  int rc;
  if (in->count < 0) {
    if (for_update) {
      prof_start(x, &t0);
      int nz = 0;
      for (int i = 0; i < m; i++) {
        const double v = in->val[i];
        if (v != 0.0 || std::isnan(v)) {
          x->rhs.ind[nz] = i;
          x->rhs.val[nz] = v;
          nz++;
        }
      }
      x->rhs.count = nz;
      prof_stop(x, t0);
      rc = basiclu_obj_solve_for_update(&x->obj, nz, x->rhs.ind, x->rhs.val, 'N', for_update);
      if (rc != BASICLU_OK) {
        out->count = -1;
        return xhlu_map_lu_stat(rc);
      }
      prof_start(x, &t0);
      pack_result(x, out);
      prof_stop(x, t0);
      return 0;
    }
    const double *rhs = in->val;
    if (in->val == out->val) {  // same storage: keep the right-hand side
      std::memcpy(x->rhs2.val, in->val, sizeof(double) * (size_t)m);
      rhs = x->rhs2.val;
    }
    std::memset(out->val, 0, sizeof(double) * (size_t)m);
    rc = basiclu_obj_solve_dense(&x->obj, rhs, out->val, 'N');
    out->count = -1;
    return xhlu_map_lu_stat(rc);
  }
  prof_start(x, &t0);
  load_rhs(x, in);
  prof_stop(x, t0);
  if (for_update)
    rc = basiclu_obj_solve_for_update(&x->obj, x->rhs.count, x->rhs.ind, x->rhs.val, 'N', 1);
  else
    rc = basiclu_obj_solve_sparse(&x->obj, x->rhs.count, x->rhs.ind, x->rhs.val, 'N');
  if (rc != BASICLU_OK) return xhlu_map_lu_stat(rc);
  prof_start(x, &t0);
  pack_result(x, out);
  prof_stop(x, t0);
  return 0;
}

int xhlu_do_ftran_sd(xhlu_t *x, spvec_t *in, spvec_t *out, int for_update) {
  return xhlu_do_ftran_ss(x, in, out, for_update);
}

int xhlu_do_ftran_ssss(xhlu_t *x, spvec_t *in1, spvec_t *out1, spvec_t *in2, spvec_t *out2,
                       int for_update) {
  if (!x || !x->factorized) return 5;
  if (!in1 || !out1 || !in2 || !out2) return 3;
  const int rc = xhlu_do_ftran_ss(x, in1, out1, for_update);
  if (rc != 0) return rc;
  return xhlu_do_ftran_ss(x, in2, out2, 0);
}

int xhlu_do_btran_ss(xhlu_t *x, spvec_t *in, spvec_t *out) {
  if (!x || !x->factorized) return 5;
  if (!in || !out) return 3;
  const int m = x->dim;
  int rc;
  if (in->count < 0) {
    const double *rhs = in->val;
    if (in->val == out->val) {
      std::memcpy(x->rhs2.val, in->val, sizeof(double) * (size_t)m);
      rhs = x->rhs2.val;
    }
    std::memset(out->val, 0, sizeof(double) * (size_t)m);
    rc = basiclu_obj_solve_dense(&x->obj, rhs, out->val, 'T');
    out->count = -1;
    return xhlu_map_lu_stat(rc);
  }
  double t0 = 0.0;
  prof_start(x, &t0);
  load_rhs(x, in);
  prof_stop(x, t0);
  rc = basiclu_obj_solve_sparse(&x->obj, x->rhs.count, x->rhs.ind, x->rhs.val, 'T');
  if (rc != BASICLU_OK) return xhlu_map_lu_stat(rc);
  prof_start(x, &t0);
  pack_result(x, out);
  prof_stop(x, t0);
  return 0;
}

int xhlu_do_btran_sd(xhlu_t *x, spvec_t *in, spvec_t *out) { return xhlu_do_btran_ss(x, in, out); }

int xhlu_solve_listed(xhlu_t *x, double *v, int *ind, int *nnz, int kind) {
  if (!x || !x->factorized) return 5;
  if (!v || !ind || !nnz || *nnz < 0 || *nnz > x->dim) return 3;
  const int nin = *nnz;
  for (int k = 0; k < nin; k++) {
    x->rhs.ind[k] = ind[k];
    x->rhs.val[k] = v[ind[k]];
  }
  x->rhs.count = nin;
  const int rc = kind == 1
                     ? basiclu_obj_solve_for_update(&x->obj, nin, x->rhs.ind, x->rhs.val, 'N', 1)
                     : basiclu_obj_solve_sparse(&x->obj, nin, x->rhs.ind, x->rhs.val,
                                                kind == 2 ? 'T' : 'N');
  if (rc != BASICLU_OK) return xhlu_map_lu_stat(rc);
  for (int k = 0; k < nin; k++) v[x->rhs.ind[k]] = 0.0;
  const int nz = x->obj.result_nz;
  for (int k = 0; k < nz; k++) {
    const int i = x->obj.result_index[k];
    ind[k] = i;
    v[i] = x->obj.result_value[i];
  }
  *nnz = nz;
  return 0;
}

int xhlu_solve_dense_inplace(xhlu_t *x, double *v, int kind) {
  if (!x || !x->factorized) return 5;
  if (!v || (kind != 0 && kind != 2)) return 3;
  const size_t bytes = sizeof(double) * (size_t)x->dim;
  std::memcpy(x->rhs2.val, v, bytes);
  std::memset(v, 0, bytes);
  const int rc = basiclu_obj_solve_dense(&x->obj, x->rhs2.val, v, kind == 2 ? 'T' : 'N');
  if (rc != BASICLU_OK) std::memcpy(v, x->rhs2.val, bytes);  // v as it was
  return xhlu_map_lu_stat(rc);
}

// ---------------------------------------------------------------- information

int xhlu_get_lu_stat(xhlu_t *x) {
  if (!ready(x) || !x->factorized) return 5;
  const double s = slot(x, BASICLU_STATUS);
  if (std::isnan(s)) return 3;
  return xhlu_map_lu_stat((int)std::lround(s));
}

int xhlu_get_rank(xhlu_t *x) { return islot(x, BASICLU_RANK); }
int xhlu_num_lnonz(xhlu_t *x) { return islot(x, BASICLU_LNZ); }
int xhlu_num_unonz(xhlu_t *x) { return islot(x, BASICLU_UNZ); }
int xhlu_num_pnonz(xhlu_t *x) { return islot(x, BASICLU_ENZ); }
int xhlu_eta_size(xhlu_t *x) { return islot(x, BASICLU_NUPDATE); }
int xhlu_get_npcand(xhlu_t *x) { return islot(x, BASICLU_NSEARCHED); }
int xhlu_get_dim(xhlu_t *x) { return ready(x) ? islot(x, BASICLU_DIM) : -1; }

int xhlu_num_spsize(xhlu_t *x) {
  const int enz = xhlu_num_pnonz(x);
  const int k = xhlu_eta_size(x);
  return k > 0 ? enz / k : enz;
}

int xhlu_lusp_len(xhlu_t *x) {
  if (!ready(x)) return -1;
  const int l = xhlu_num_lnonz(x), u = xhlu_num_unonz(x), e = xhlu_num_pnonz(x);
  if (l < 0 || u < 0 || e < 0) return -1;
  return l + u + e;
}

double xhlu_get_rcond(xhlu_t *x) {
  if (!ready(x)) return 0.0;
  const double c = slot(x, BASICLU_CONDEST_U);
  if (std::isnan(c) || c == 0.0) return 0.0;
  return 1.0 / c;
}

double xhlu_get_condest1(xhlu_t *x) { return ready(x) ? slot(x, BASICLU_CONDEST_L) : kNaN; }
double xhlu_get_condest2(xhlu_t *x) { return ready(x) ? slot(x, BASICLU_CONDEST_U) : kNaN; }
double xhlu_get_condest4(xhlu_t *x) { return ready(x) ? slot(x, BASICLU_CONDEST_U) : kNaN; }

int xhlu_get_singular_cnt(xhlu_t *x, int *count) {
  if (!count) return BASICLU_NULL_ARGUMENT;
  if (!ready(x)) {
    *count = -1;
    return 5;
  }
  long c = 0;
  const int rc = basiclu_obj_get_singularity_count(&x->obj, &c);
  if (rc != BASICLU_OK) {
    *count = -1;
    return xhlu_map_lu_stat(rc);
  }
  if (c > 0 || islot(x, BASICLU_RANK) >= x->dim) {
    *count = (int)c;
    return 0;
  }
  *count = -1;
  return 3;
}

int xhlu_get_singular_idx(xhlu_t *x, int *pos, int *row, int k) {
  if (pos) *pos = -1;
  if (row) *row = -1;
  if (!ready(x)) return 5;
  lu_int r = -1, c = -1;
  const int rc = basiclu_obj_get_singularity_at(&x->obj, k, &r, &c);
  if (rc == BASICLU_OK) {
    if (row) *row = r;
    if (pos) *pos = c;
  }
  return xhlu_map_lu_stat(rc);
}

int xhlu_get_iinfo(xhlu_t *x, int code, int *out) {
  if (!ready(x) || !out) return 2010;
  if (code == 3003) {
    *out = x->upd_flag;
    return 0;
  }
  const int s = info_slot(code);
  if (s < 0) return 2009;
  const double v = slot(x, s);
  if (std::isnan(v)) return 2009;
  *out = (int)std::lround(v);
  return 0;
}

int xhlu_get_dinfo(xhlu_t *x, int code, double *out) {
  if (!ready(x) || !out) return 2010;
  if (code == 3101) {
    *out = x->upd_pivot;
    return 0;
  }
  const int s = info_slot(code);
  if (s < 0) return 2009;
  const double v = slot(x, s);
  if (std::isnan(v)) return 2009;
  *out = v;
  return 0;
}

int xhlu_set_iinfo(xhlu_t *x, int code, int v) {
  if (code == 3003) {
    if (x) x->upd_flag = v;
    return 0;
  }
  return xhlu_set_ipar(x, code, v);
}

int xhlu_set_dinfo(xhlu_t *x, int code, double v) {
  if (code == 3101) {
    if (x) x->upd_pivot = v;
    return 0;
  }
  return xhlu_set_dpar(x, code, v);
}

int xhlu_set_vinfo(xhlu_t *, int, spvec_t *) { return 3; }

double *xhlu_profiles(xhlu_t *x) { return ready(x) ? x->obj.xstore : nullptr; }
int xhlu_num_profiled(xhlu_t *) { return 13; }

// ---------------------------------------------------------------- parameters

int xhlu_set_ipar(xhlu_t *x, int code, int v) {
  if (code < 1000 || code > 1107) return 3;
  const int s = param_slot(code);
  if (s >= 0) {
    if (!ready(x)) return BASICLU_BAD_OBJECT;
    x->obj.xstore[s] = v;
    return 0;
  }
  switch (code) {
    case 1001:
    case 1002:
    case 1007:
    case 1008:
      if (!x) return BASICLU_BAD_OBJECT;
      if (code == 1001)
        x->max_updates = v > 0 ? v : 0;
      else if (code == 1002)
        x->print_level = v;
      else if (code == 1007)
        x->mode = v;
      else
        x->profiling = v;
      return 0;
    default: return 3;
  }
}

int xhlu_set_dpar(xhlu_t *x, int code, double v) {
  const int s = param_slot(code);
  if (s < 0 || code == 1000) return 3;
  if (!ready(x)) return BASICLU_BAD_OBJECT;
  x->obj.xstore[s] = v;
  return 0;
}

int xhlu_get_ipar(xhlu_t *x, int code, int *out) {
  if (!out) return 3;
  const int s = param_slot(code);
  if (s >= 0) {
    const int v = islot(x, s);
    *out = v;
    return v == INT_MIN ? 5 : 0;
  }
  if (!x) return 3;
  switch (code) {
    case 1001: *out = x->max_updates; return 0;
    case 1002: *out = x->print_level; return 0;
    case 1008: *out = x->profiling; return 0;
    case 3003: *out = x->upd_flag; return 0;
    default: return 3;
  }
}

int xhlu_get_dpar(xhlu_t *x, int code, double *out) {
  if (!out) return 3;
  const int s = param_slot(code);
  if (s >= 0 && code != 1000) {
    if (!ready(x)) {
      *out = kNaN;
      return 3;
    }
    *out = slot(x, s);
    return std::isnan(*out) ? 3 : 0;
  }
  if (code == 3101 && x) {
    *out = x->upd_pivot;
    return 0;
  }
  return 3;
}

// ---------------------------------------------------------------- printing

void xhlu_disp_params(xhlu_t *x) {
  if (!ready(x)) return;
  char text[2048];
  std::snprintf(text, sizeof(text),
                "XHLU Parameters/Info (from basiclu xstore, lu_int=%d-bit):\n"
                "  Dimension (BASICLU_DIM): %d\n"
                "  Status (BASICLU_STATUS): %d\n"
                "  Drop Tol (BASICLU_DROP_TOLERANCE): %g\n"
                "  Abs Pivot Tol (BASICLU_ABS_PIVOT_TOLERANCE): %g\n"
                "  Rel Pivot Tol (BASICLU_REL_PIVOT_TOLERANCE): %g\n"
                "  LNZ (BASICLU_LNZ): %d\n"
                "  UNZ (BASICLU_UNZ): %d\n"
                "  Rank (BASICLU_RANK): %d\n"
                "  Updates (BASICLU_NUPDATE): %d\n"
                "  Condest L (BASICLU_CONDEST_L): %g\n"
                "  Condest U (BASICLU_CONDEST_U): %g\n",
                32, islot(x, BASICLU_DIM), islot(x, BASICLU_STATUS),
                slot(x, BASICLU_DROP_TOLERANCE), slot(x, BASICLU_ABS_PIVOT_TOLERANCE),
                slot(x, BASICLU_REL_PIVOT_TOLERANCE), islot(x, BASICLU_LNZ),
                islot(x, BASICLU_UNZ), islot(x, BASICLU_RANK), islot(x, BASICLU_NUPDATE),
                slot(x, BASICLU_CONDEST_L), slot(x, BASICLU_CONDEST_U));
  if (x->logback) x->logback(x, text, x->log_user);
}

void xhlu_print_fact(xhlu_t *x, const char *path) {
  if (!ready(x) || !x->factorized || !path) return;
  const int lnz = islot(x, BASICLU_LNZ), unz = islot(x, BASICLU_UNZ);
  if (lnz < 0 || unz < 0) return;
  const int m = x->dim;
  const size_t lsz = (size_t)lnz + (size_t)m + 1, usz = (size_t)unz + (size_t)m + 1;
  int *rowperm = static_cast<int *>(malloc(sizeof(int) * (size_t)(m + 1)));
  int *colperm = static_cast<int *>(malloc(sizeof(int) * (size_t)(m + 1)));
  int *Lp = static_cast<int *>(malloc(sizeof(int) * (size_t)(m + 1)));
  int *Up = static_cast<int *>(malloc(sizeof(int) * (size_t)(m + 1)));
  int *Li = static_cast<int *>(malloc(sizeof(int) * lsz));
  int *Ui = static_cast<int *>(malloc(sizeof(int) * usz));
  double *Lx = static_cast<double *>(malloc(sizeof(double) * lsz));
  double *Ux = static_cast<double *>(malloc(sizeof(double) * usz));
  if (rowperm && colperm && Lp && Up && Li && Ui && Lx && Ux &&
      basiclu_obj_get_factors(&x->obj, rowperm, colperm, Lp, Li, Lx, Up, Ui, Ux) == BASICLU_OK) {
    FILE *fp = std::fopen(path, "w");
    if (fp) {
      std::fprintf(fp, "BASICLU Factors (Dimension: %d, lu_int=%d-bit)\n", m, 32);
      std::fprintf(fp, "L Factor (Nonzeros: %d)\n", Lp[m]);
      std::fprintf(fp, "Lp: ");
      for (int k = 0; k <= m; k++) std::fprintf(fp, "%d ", Lp[k]);
      std::fprintf(fp, "\nLi: ");
      for (int k = 0; k < Lp[m]; k++) std::fprintf(fp, "%d ", Li[k]);
      std::fprintf(fp, "\nLx: ");
      for (int k = 0; k < Lp[m]; k++) std::fprintf(fp, "%g ", Lx[k]);
      std::fprintf(fp, "\n\nU Factor (Nonzeros: %d)\n", Up[m]);
      std::fprintf(fp, "Up: ");
      for (int k = 0; k <= m; k++) std::fprintf(fp, "%d ", Up[k]);
      std::fprintf(fp, "\nUi: ");
      for (int k = 0; k < Up[m]; k++) std::fprintf(fp, "%d ", Ui[k]);
      std::fprintf(fp, "\nUx: ");
      for (int k = 0; k < Up[m]; k++) std::fprintf(fp, "%g ", Ux[k]);
      std::fprintf(fp, "\n\nRow Permutation (p):\n");
      for (int k = 0; k < m; k++) std::fprintf(fp, "%d ", rowperm[k]);
      std::fprintf(fp, "\n\nColumn Permutation (q):\n");
      for (int k = 0; k < m; k++) std::fprintf(fp, "%d ", colperm[k]);
      std::fprintf(fp, "\n");
      std::fclose(fp);
    }
  }
  free(rowperm);
  free(colperm);
  free(Lp);
  free(Up);
  free(Li);
  free(Ui);
  free(Lx);
  free(Ux);
}
