// Sparse Markowitz LU engine (LU core 4): factorizes the simplex basis
// fetched column by column through a callback, keeps it current through
// basis updates and solves with it. Also used by VXgetSMatrixInverse.
#pragma once

#include "clib/base/profiler.h"
#include "clib/simplex/glp.h"
#include "lu/smlu_kernel.h"

// Parameter codes.
enum {
  SLU_IPAR_NUM_CANDITS = 1000,
  SLU_IPAR_MAX_UPDATES = 1001,
  SLU_IPAR_PRINT_LEVEL = 1002,
  SLU_IPAR_UPDATE_TYPE = 1003,
  SLU_IPAR_USE_PIVCOL = 1004,
  SLU_IPAR_MEM_EXP = 1005,
  SLU_IPAR_MODE = 1007,
  SLU_IPAR_PROFILE = 1008,
  SLU_DPAR_EPS_DIAG = 1100,
  SLU_DPAR_EPS_NONZ = 1101,
  SLU_DPAR_EPS_PIVABS = 1102,
  SLU_DPAR_EPS_PIVREL = 1103,
  SLU_DPAR_INI_RCOND = 1104,
  SLU_DPAR_SPVTOL_UPDATE = 1105,
  SLU_DPAR_SPVTOL_FTRAN = 1106,
  SLU_DPAR_SPVTOL_BTRAN = 1107
};

#define SLU_NUM_PROFILES 20
#define SLU_NUM_PROFILED 19

struct slu_t;
typedef void (*slu_logback_fn)(slu_t *slu, const char *text, void *user);

// Factor record: the elimination result, its eta file and the statistics.
struct slu_inv_t {
  slu_t *owner;
  int n;
  int profile;
  lu_kernel_t lu;
  int status;  // 0 valid, 1 singular, 2 out of memory, 3 internal, 5 none
  int unnz;
  int lnnz;
  double amax;
  double umax;
  double dmax, dmin;
  int update_type;
  int rank;
  int *head;  // caller's column list of the last factorization (n)
  double eps_nonz, eps_diag, eps_piv, eps_pivabs, spvtol_update, spvtol_ftran, spvtol_btran;
  int num_candits;
  double dinfo3101;
  int iinfo3003;
  int print_level, mem_exp;
  void *user;
  lu_getcol_fn datacol;
};

struct slu_t {
  int n;
  double eps_nonz;
  double eps_diag;
  double eps_pivrel;
  double eps_pivabs;
  double ini_rcond;
  double eps_pivcur;
  double spvtol_update;
  double spvtol_ftran;
  double spvtol_btran;
  double min_rcond;
  int num_candits;
  int update_type;
  int print_level;
  int max_updates;
  int use_pivcol;
  int mem_exp;
  int mode;
  int profile;
  int pnonz;
  int num_updates;
  int iter;
  int iter2;
  int n_stable;
  int n_ok;
  int n_tot;
  int n_loop;
  spvec_t *work_vec1, *work_vec2, *work_vec3, *work_vec4;
  spvec_t *cur_vec;
  spvec_t *own_vec;
  slu_inv_t *fac;
  void *user;
  profiler_region_t profiles[SLU_NUM_PROFILES];
  lu_getcol_fn datacol;
  void *callback;
  void *callback_user;
  slu_logback_fn logback;
  void *log_user;
};

slu_t *slu_create(int n, void *user, lu_getcol_fn datacol, int *out);
void slu_delete(slu_t **handle);

int slu_set_ipar(slu_t *slu, int code, int value);
int slu_get_ipar(slu_t *slu, int code, int *out);
int slu_set_dpar(slu_t *slu, int code, double value);
int slu_get_dpar(slu_t *slu, int code, double *out);
int slu_set_logback(slu_t *slu, slu_logback_fn logback, void *user);
int slu_set_callback(slu_t *slu, void *callback, void *user);

int slu_set_iinfo(slu_t *slu, int item, int value);
int slu_get_iinfo(slu_t *slu, int item, int *out);
int slu_set_dinfo(slu_t *slu, int item, double value);
int slu_get_dinfo(slu_t *slu, int item, double *out);
int slu_set_vinfo(slu_t *slu, int item, spvec_t *v);
int slu_redim(slu_t *slu, int m);

int slu_get_lu_stat(slu_t *slu);
int slu_get_rank(slu_t *slu);
int slu_get_singular_cnt(slu_t *slu, int *cnt);
int slu_get_singular_idx(slu_t *slu, int *col, int *row, int k);
double slu_get_rcond(slu_t *slu);
double slu_get_condest1(slu_t *slu);
double slu_get_condest2(slu_t *slu);
double slu_get_condest4(slu_t *slu);
int slu_eta_size(slu_t *slu);
int slu_num_lnonz(slu_t *slu);
int slu_num_unonz(slu_t *slu);
int slu_num_pnonz(slu_t *slu);
int slu_num_spsize(slu_t *slu);
int slu_get_npcand(slu_t *slu);
int slu_get_wfact(slu_t *slu, int refacfrq, int floor);
int slu_lusp_len(slu_t *slu);
void slu_eta_roll(slu_t *slu, int k);
void slu_reset_lusp(slu_t *slu);
int slu_map_lu_stat(int s);

double slu_cputime();
void slu_tic(slu_t *slu, int k);
void slu_toc(slu_t *slu, int k);
profiler_region_t *slu_profiles(slu_t *slu);
int slu_num_profiled(slu_t *slu);
void slu_disp_params(slu_t *slu);
void slu_print_fact(slu_t *slu, const char *path);
void slu_debug_fprint_inv(slu_inv_t *fac, const char *path);

// Factorization (with the threshold ladder) and one pass of it.
int slu_do_factor(slu_t *slu, int *head);
int slu_refactor(slu_inv_t *fac);

// Basis update: position pos takes the column saved by the last forward
// solve with the save flag.
int slu_update(slu_t *slu, int pos);

// Solve drivers: 0, or 2015 when a sparse solve of a nonempty input comes
// back empty.
int slu_do_ftran_ss(slu_t *slu, spvec_t *in, spvec_t *out, int save);
int slu_do_ftran_sd(slu_t *slu, spvec_t *in, spvec_t *out, int save);
int slu_do_ftran_ssss(slu_t *slu, spvec_t *in1, spvec_t *out1, spvec_t *in2, spvec_t *out2,
                      int save);
int slu_do_btran_ss(slu_t *slu, spvec_t *in, spvec_t *out);
int slu_do_btran_sd(slu_t *slu, spvec_t *in, spvec_t *out);

// Integer binary heaps (root at index 0; the caller keeps the count).
void slu_push_maxh(int *heap, int *count, int v);
int slu_pop_maxh(int *heap, int *count);
void slu_push_minh(int *heap, int *count, int v);
int slu_pop_minh(int *heap, int *count);
