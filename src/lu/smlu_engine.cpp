// Sparse Markowitz LU engine: record, parameters, information items,
// condition estimates, refactorization advice, listings and profiling.
#include "lu/smlu_engine.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <new>

namespace {

const double kEps = 2.22044604925032e-16;

const char *const kProfileNames[SLU_NUM_PROFILES] = {
    "f_slu_begin",          "f_slu_mull",         "f_slu_ftran",
    "f_slu_btran",          "f_slu_init_factor",  "f_slu_rem_singleton_cols",
    "f_slu_rem_singleton_rows", "f_slu_do_kern",  "f_slu_build_lt",
    "f_slu_build_uu",       "f_slu_pickz_pivots", "f_slu_piv_singleton_rows",
    "f_slu_piv_singleton_cols", "f_slu_do_kern_row", "f_slu_update_row",
    "f_slu_calc_ut_size",   "f_slu_init_ut",      "f_slu_resize_lu",
    "f_slu_init_duff",      "f_slu_end"};

spvec_t *new_vec(int n) {
  spvec_t *v = static_cast<spvec_t *>(calloc(1, sizeof(spvec_t)));
  if (!v) return nullptr;
  v->ind = static_cast<int *>(malloc(sizeof(int) * (size_t)(n + 1)));
  v->val = static_cast<double *>(calloc((size_t)n + 1, sizeof(double)));
  if (!v->ind || !v->val) {
    free(v->ind);
    free(v->val);
    free(v);
    return nullptr;
  }
  return v;
}

void free_vec(spvec_t **v) {
  if (!*v) return;
  free((*v)->ind);
  free((*v)->val);
  free(*v);
  *v = nullptr;
}

void set_defaults(slu_t *s) {
  s->num_candits = 4;
  s->max_updates = 500;
  s->print_level = 0;
  s->update_type = 1;
  s->use_pivcol = 0;
  s->mem_exp = 5;
  s->mode = 0;
  s->profile = 0;
  s->eps_diag = kEps;
  s->eps_nonz = kEps;
  s->eps_pivabs = 1e-8;
  s->eps_pivrel = 0.3;
  s->ini_rcond = 0.01;
  s->spvtol_update = 0.001;
  s->spvtol_ftran = 0.2;
  s->spvtol_btran = 0.1;
  s->eps_pivcur = 0.3;
  s->min_rcond = 0.0;
}

}  // namespace

slu_t *slu_create(int n, void *user, slu_datacol_fn datacol, int *out) {
  if (n < 0) {
    if (out) *out = 3;
    return nullptr;
  }
  slu_t *s = static_cast<slu_t *>(calloc(1, sizeof(slu_t)));
  if (!s) {
    if (out) *out = 2;
    return nullptr;
  }
  s->n = n;
  s->user = user;
  s->datacol = datacol;
  set_defaults(s);
  for (int k = 0; k < SLU_NUM_PROFILES; k++) {
    s->profiles[k].id = k == 0 ? 1 : k;
    std::snprintf(s->profiles[k].name, sizeof(s->profiles[k].name), "%s", kProfileNames[k]);
  }
  s->own_vec = new_vec(n);
  s->work_vec1 = new_vec(n);
  s->work_vec2 = new_vec(n);
  s->work_vec3 = new_vec(n);
  s->work_vec4 = new_vec(n);
  if (!s->own_vec || !s->work_vec1 || !s->work_vec2 || !s->work_vec3 || !s->work_vec4) {
    slu_delete(&s);
    if (out) *out = 2;
    return nullptr;
  }
  s->cur_vec = s->own_vec;
  if (out) *out = 0;
  return s;
}

void slu_delete(slu_t **handle) {
  if (!handle || !*handle) return;
  slu_t *s = *handle;
  free_vec(&s->own_vec);
  free_vec(&s->work_vec1);
  free_vec(&s->work_vec2);
  free_vec(&s->work_vec3);
  free_vec(&s->work_vec4);
  slu_dealloc_inv(s->fac);
  s->fac = nullptr;
  free(s);
  *handle = nullptr;
}

// ---------------------------------------------------------------- parameters

int slu_set_ipar(slu_t *slu, int code, int value) {
  if (!slu) return 2010;
  switch (code) {
    case SLU_IPAR_NUM_CANDITS:
      if (value == 0) return 2024;
      slu->num_candits = value < 0 ? 4 : value;
      return 0;
    case SLU_IPAR_MAX_UPDATES: slu->max_updates = value < 0 ? 500 : value; return 0;
    case SLU_IPAR_PRINT_LEVEL: slu->print_level = value < 0 ? 0 : value; return 0;
    case SLU_IPAR_UPDATE_TYPE: slu->update_type = value < 0 ? 1 : value; return 0;
    case SLU_IPAR_USE_PIVCOL: slu->use_pivcol = value < 0 ? 0 : value; return 0;
    case SLU_IPAR_MEM_EXP: slu->mem_exp = value < 2 ? 5 : value; return 0;
    case SLU_IPAR_MODE: slu->mode = value < 0 ? 0 : value; return 0;
    case SLU_IPAR_PROFILE: slu->profile = value < 0 ? 0 : value; return 0;
    default: return 2011;
  }
}

int slu_get_ipar(slu_t *slu, int code, int *out) {
  if (!slu || !out) return 2010;
  switch (code) {
    case SLU_IPAR_NUM_CANDITS: *out = slu->num_candits; return 0;
    case SLU_IPAR_MAX_UPDATES: *out = slu->max_updates; return 0;
    case SLU_IPAR_PRINT_LEVEL: *out = slu->print_level; return 0;
    case SLU_IPAR_UPDATE_TYPE: *out = slu->update_type; return 0;
    case SLU_IPAR_USE_PIVCOL: *out = slu->use_pivcol; return 0;
    case SLU_IPAR_MEM_EXP: *out = slu->mem_exp; return 0;
    case SLU_IPAR_MODE: *out = slu->mode; return 0;
    case SLU_IPAR_PROFILE: *out = slu->profile; return 0;
    default: return 2011;
  }
}

int slu_set_dpar(slu_t *slu, int code, double value) {
  if (!slu) return 2010;
  const bool dfl = value < 0.0;
  switch (code) {
    case SLU_DPAR_EPS_DIAG: slu->eps_diag = dfl ? kEps : value; return 0;
    case SLU_DPAR_EPS_NONZ: slu->eps_nonz = dfl ? kEps : value; return 0;
    case SLU_DPAR_EPS_PIVABS: slu->eps_pivabs = dfl ? 1e-8 : value; return 0;
    case SLU_DPAR_EPS_PIVREL:
      slu->eps_pivrel = dfl ? 0.3 : value;
      if (slu->eps_pivrel > slu->eps_pivcur) slu->eps_pivcur = slu->eps_pivrel;
      return 0;
    case SLU_DPAR_INI_RCOND: slu->ini_rcond = dfl ? 0.01 : value; return 0;
    case SLU_DPAR_SPVTOL_UPDATE: slu->spvtol_update = dfl ? 0.001 : value; return 0;
    case SLU_DPAR_SPVTOL_FTRAN: slu->spvtol_ftran = dfl ? 0.2 : value; return 0;
    case SLU_DPAR_SPVTOL_BTRAN: slu->spvtol_btran = dfl ? 0.1 : value; return 0;
    default: return 2011;
  }
}

int slu_get_dpar(slu_t *slu, int code, double *out) {
  if (!slu || !out) return 2010;
  switch (code) {
    case SLU_DPAR_EPS_DIAG: *out = slu->eps_diag; return 0;
    case SLU_DPAR_EPS_NONZ: *out = slu->eps_nonz; return 0;
    case SLU_DPAR_EPS_PIVABS: *out = slu->eps_pivabs; return 0;
    case SLU_DPAR_EPS_PIVREL: *out = slu->eps_pivrel; return 0;
    case SLU_DPAR_INI_RCOND: *out = slu->ini_rcond; return 0;
    case SLU_DPAR_SPVTOL_UPDATE: *out = slu->spvtol_update; return 0;
    case SLU_DPAR_SPVTOL_FTRAN: *out = slu->spvtol_ftran; return 0;
    case SLU_DPAR_SPVTOL_BTRAN: *out = slu->spvtol_btran; return 0;
    default: return 2011;
  }
}

int slu_set_logback(slu_t *slu, slu_logback_fn logback, void *user) {
  if (!slu) return 2010;
  slu->logback = logback;
  slu->log_user = user;
  return 0;
}

int slu_set_callback(slu_t *slu, void *callback, void *user) {
  if (!slu) return 2010;
  slu->callback = callback;
  slu->callback_user = user;
  return 0;
}

// ---------------------------------------------------------------- information

int slu_set_iinfo(slu_t *slu, int item, int value) {
  if (!slu) return 2010;
  switch (item) {
    case 3001: slu->iter = value; return 0;
    case 3002: slu->iter2 = value; return 0;
    case 3003:
      if (!slu->fac) return 2009;
      slu->fac->iinfo3003 = value;
      return 0;
    default: return 2011;
  }
}

int slu_get_iinfo(slu_t *slu, int item, int *out) {
  if (!slu || !out) return 2010;
  switch (item) {
    case 3001: *out = slu->iter; return 0;
    case 3002: *out = slu->iter2; return 0;
    case 3004: *out = slu->n_ok; return 0;
    case 3005: *out = slu->n_stable; return 0;
    case 3006: *out = slu->n_tot; return 0;
    case 3007: *out = slu->n_loop; return 0;
    default: return 2011;
  }
}

int slu_set_dinfo(slu_t *slu, int item, double value) {
  if (!slu) return 2010;
  if (item != 3101) return 2011;
  if (!slu->fac) return 2009;
  slu->fac->dinfo3101 = value;
  return 0;
}

static double mem_kbytes(const slu_inv_t *f, bool reserved) {
  long long b;
  if (reserved)
    b = 24LL * f->l_cap + 8LL * f->eta_cap + 12LL * ((long long)f->urow_cap_total + f->ucol_cap_total);
  else
    b = 12LL * f->l_used + 8LL * f->eta_cap +
        12LL * ((long long)f->urow_used + f->ucol_used + f->lt_cap);
  return (double)(unsigned long long)b / 1000.0;
}

int slu_get_dinfo(slu_t *slu, int item, double *out) {
  if (!slu || !out) return 2010;
  switch (item) {
    case 3101: *out = 0.0; return 0;
    case 3102: *out = (double)slu->n_ok / (double)slu->n_tot; return 0;
    case 3103: *out = (double)slu->n_stable / (double)slu->n_tot; return 0;
    case 3104:
    case 3105:
      if (!slu->fac) return 2009;
      *out = mem_kbytes(slu->fac, item == 3105);
      return 0;
    default: return 2011;
  }
}

int slu_set_vinfo(slu_t *slu, int item, spvec_t *v) {
  if (!slu) return 2010;
  if (item == 3201) {
    slu->cur_vec = slu->own_vec;
    return 0;
  }
  if (item == 3202) {
    slu->cur_vec = v ? v : slu->own_vec;
    return 0;
  }
  return 2011;
}

int slu_redim(slu_t *slu, int m) {
  if (!slu) return 2010;
  if (m >= slu->n || m < 0) return 2024;
  slu->n = m;
  if (slu->fac) {
    slu->fac->n = m;
    slu->fac->status = 5;  // the factor no longer matches; refactorize
  }
  return 0;
}

// ---------------------------------------------------------------- getters

int slu_get_lu_stat(slu_t *slu) {
  if (!slu || !slu->fac) return 5;
  return slu->fac->status;
}

int slu_get_rank(slu_t *slu) { return (slu && slu->fac) ? slu->fac->rank : 0; }

int slu_get_singular_cnt(slu_t *slu, int *cnt) {
  if (!slu || !cnt) return 2010;
  *cnt = slu->fac ? slu->fac->sing_cols : 0;
  return 0;
}

int slu_get_singular_idx(slu_t *slu, int *col, int *row, int k) {
  if (!slu || !slu->fac) return 2009;
  const slu_inv_t *f = slu->fac;
  if (k < 0 || k >= f->sing_cols || k >= f->sing_rows) return 2012;
  if (col) *col = f->sing_col_idx[k];
  if (row) *row = f->sing_row_idx[k];
  return 0;
}

double slu_get_rcond(slu_t *slu) {
  if (!slu || !slu->fac || slu->fac->status != 0) return 0.0;
  const slu_inv_t *f = slu->fac;
  if (f->amax >= f->umax) return 1.0;
  return f->amax / f->umax;
}

double slu_get_condest1(slu_t *slu) {
  if (!slu || !slu->fac || slu->fac->rank < slu->n) return 0.0;
  return slu->fac->dmax / slu->fac->dmin;
}

double slu_get_condest2(slu_t *slu) {
  if (!slu || !slu->fac || slu->n <= 0) return -1.0;
  double hi = -1e30, lo = 1e30;
  for (int i = 0; i < slu->n; i++) {
    const double a = std::fabs(slu->fac->inv_diag[i]);
    if (a > hi) hi = a;
    if (a < lo) lo = a;
  }
  return hi / lo;
}

double slu_get_condest4(slu_t *slu) {
  if (!slu || !slu->fac || slu->n <= 0) return std::numeric_limits<double>::quiet_NaN();
  double s = 0.0;
  const int n = slu->n;
  for (int i = 0; i < n; i++) s += std::log(std::fabs(slu->fac->inv_diag[i]));
  return s / n;
}

int slu_eta_size(slu_t *slu) {
  if (!slu) return 0;
  if (slu->update_type != 0) return slu->num_updates;
  return slu->fac ? slu->fac->top - slu->fac->mark : 0;
}

int slu_num_lnonz(slu_t *slu) { return (slu && slu->fac) ? slu->fac->lnnz : 0; }
int slu_num_unonz(slu_t *slu) { return (slu && slu->fac) ? slu->fac->unnz : 0; }
int slu_num_pnonz(slu_t *slu) { return slu ? slu->pnonz : 0; }

int slu_num_spsize(slu_t *slu) {
  if (!slu) return 0;
  const int e = slu_eta_size(slu);
  return e > 0 ? slu->pnonz / e : slu->pnonz;
}

int slu_get_npcand(slu_t *slu) {
  if (!slu || slu->pnonz == 0) return 10;
  const int e = slu_eta_size(slu);
  if (e <= 0) return 10;
  const int v = (int)(0.5 * slu->pnonz / e);
  return v < 10 ? 10 : v;
}

int slu_get_wfact(slu_t *slu, int refacfrq, int floor) {
  if (!slu || !slu->fac) return 0;
  const int e = slu_eta_size(slu);
  if (e == refacfrq) return 2;
  if (2 * floor >= e) return 0;
  const int n = slu->fac->n;
  if (std::pow((double)n, 0.45) > e) return 0;
  const double x = (double)slu->fac->lnnz + slu->fac->unnz - 1.5 * n;
  if ((double)slu_num_spsize(slu) * 2.0 * n - x * x > 0) return 10;
  return 0;
}

int slu_lusp_len(slu_t *) { return 0; }
void slu_eta_roll(slu_t *, int) {}
void slu_reset_lusp(slu_t *) {}
int slu_map_lu_stat(int s) { return s; }

// ---------------------------------------------------------------- profiling

double slu_cputime() { return (double)std::clock() / 1000000.0; }

void slu_tic(slu_t *slu, int k) {
  if (!slu || k < 0 || k >= SLU_NUM_PROFILES) return;
  slu->profiles[k].t_mark = slu_cputime();
  slu->profiles[k].calls += 1;
}

void slu_toc(slu_t *slu, int k) {
  if (!slu || k < 0 || k >= SLU_NUM_PROFILES) return;
  slu->profiles[k].seconds += slu_cputime() - slu->profiles[k].t_mark;
}

profiler_region_t *slu_profiles(slu_t *slu) { return slu ? slu->profiles : nullptr; }
int slu_num_profiled(slu_t *) { return SLU_NUM_PROFILED; }

void slu_disp_params(slu_t *slu) {
  if (!slu || slu->print_level <= 3) return;
  std::printf("\nWorking LU options \n");
  std::printf("%s : %d\n", "SLU_IPAR_PRINT_LEVEL", slu->print_level);
  std::printf("%s : %d\n", "SLU_IPAR_MAX_UPDATES", slu->max_updates);
  std::printf("%s : %d\n", "SLU_IPAR_NUM_CANDITS", slu->num_candits);
  std::printf("%s : %d\n", "SLU_IPAR_USE_PIVCOL", slu->use_pivcol);
  std::printf("%s : %d\n", "SLU_IPAR_MEM_EXP", slu->mem_exp);
  std::printf("%s : %d\n", "SLU_IPAR_UPDATE_TYPE", slu->update_type);
  std::printf("%s : %d\n", "SLU_IPAR_MODE", slu->mode);
  std::printf("%s : %g\n", "SLU_DPAR_INI_RCOND", slu->ini_rcond);
  std::printf("%s : %g\n", "SLU_DPAR_EPS_NONZ", slu->eps_nonz);
  std::printf("%s : %g\n", "SLU_DPAR_EPS_DIAG", slu->eps_diag);
  std::printf("%s : %g\n", "SLU_DPAR_EPS_PIVREL", slu->eps_pivrel);
  std::printf("%s : %g\n", "SLU_DPAR_EPS_PIVABS", slu->eps_pivabs);
  std::printf("%s : %g\n", "SLU_DPAR_SPVTOL_UPDATE", slu->spvtol_update);
  std::printf("%s : %g\n", "SLU_DPAR_SPVTOL_FTRAN", slu->spvtol_ftran);
  std::printf("%s : %g\n", "SLU_DPAR_SPVTOL_BTRAN", slu->spvtol_btran);
  std::fflush(stdout);
}

void slu_print_fact(slu_t *slu, const char *path) {
  if (!slu || !slu->fac || slu->mode == 1) return;
  slu_debug_fprint_inv(slu->fac, path);
}

void slu_debug_fprint_inv(slu_inv_t *fac, const char *path) {
  if (!fac) return;
  FILE *fp = path ? std::fopen(path, "w") : stdout;
  if (!fp) return;
  const int n = fac->n;
  const char *fmt = "%s, %5d, %5d, %32.16e\n";
  const char *ifmt = "%s, %5d, %5d, %32d\n";
  if (fac->datacol && fac->head) {
    for (int j = 0; j < n; j++) {
      int *ind = nullptr;
      double *val = nullptr;
      const int len = fac->datacol(fac->user, fac->head[j], &ind, &val);
      for (int k = 0; k < len; k++) std::fprintf(fp, fmt, "A", ind[k], j, val[k]);
    }
  }
  for (int j = 0; j < n; j++) std::fprintf(fp, ifmt, "P", j, j, fac->row_pos[j]);
  for (int k = 0; k < n; k++) std::fprintf(fp, ifmt, "Q", k, k, fac->col_pos[k]);
  for (int l = 0; l < n; l++)
    if (fac->row_pos[l] >= 0)
      std::fprintf(fp, fmt, "D", l, fac->piv_col[fac->row_pos[l]], fac->inv_diag[l]);
  for (int m = 0; m < n; m++) {
    for (int t = 0; t < fac->mark; t++) {
      const int rp = fac->row_pos[fac->l_piv[t]];
      if (rp < 0 || fac->piv_col[rp] != m) continue;
      for (int e = fac->l_start[t]; e < fac->l_start[t + 1]; e++)
        std::fprintf(fp, fmt, "L", fac->l_idx[e], m, fac->l_val[e]);
      break;
    }
    std::fprintf(fp, fmt, "L", fac->piv_row[m], fac->piv_col[m], 1.0);
  }
  for (int m = 0; m < n; m++)
    for (int e = fac->urow_start[m]; e < fac->urow_start[m] + fac->urow_len[m]; e++)
      std::fprintf(fp, fmt, "U", m, fac->urow_idx[e], fac->urow_val[e]);
  std::fflush(fp);
  if (fp != stdout) std::fclose(fp);
}
