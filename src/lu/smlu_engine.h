// Sparse Markowitz LU engine (LU core 4): factorizes the simplex basis
// fetched column by column through a callback, keeps it current through
// Forrest-Tomlin or product-form updates and solves with it, densely or
// by sparse reach. Also used by VXgetSMatrixInverse.
#pragma once

#include "clib/base/profiler.h"
#include "clib/simplex/glp.h"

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
// Column callback: number of entries of column id, with its row indices and
// values (valid until the next call).
typedef int (*slu_datacol_fn)(void *user, int id, int **ind, double **val);

// Node of the physical-order lists of the row-wise and column-wise storage.
struct slu_lnode_t {
  slu_lnode_t *next, *prev;
  int idx;
};

// Node of the count lists and of the pivot candidate list.
struct slu_cnode_t {
  slu_cnode_t *next, *prev;
  int idx, pos, cost;
};

// Factor record.
struct slu_inv_t {
  slu_t *owner;
  int n;
  int profile;
  int *iwork;     // 17n + 9 int32
  double *dwork;  // 3n doubles
  slu_lnode_t *lnodes;  // n row nodes, then n column nodes
  slu_cnode_t *cnodes;  // col_cnodes, col_cheads, row_cnodes, row_cheads
  // Column-wise storage: patterns while factorizing, then U by columns.
  int *ucol_idx;
  int *ucol_start, *ucol_cap, *ucol_len;
  int ucol_cap_total, ucol_used;
  double *ucol_val;
  // Row-wise storage: active rows while factorizing, then U by rows.
  int *urow_idx;
  int *urow_start, *urow_cap, *urow_len;
  int urow_cap_total, urow_used;
  double *urow_val;
  // L by rows.
  int *lt_idx;
  int *lt_start;
  double *lt_val;
  int lt_cap;
  // L file: column etas of the factorization, then update etas.
  int *l_idx;
  int *l_start;
  int *l_piv;
  int l_cap, l_used;
  int eta_cap;
  double *l_val;
  int mark;
  int top;
  slu_lnode_t *row_nodes, *col_nodes;
  slu_lnode_t row_order, col_order;
  int status;  // 0 valid, 1 singular, 2 out of memory, 3 internal/update failed, 5 none
  int unnz;
  int lnnz;
  double amax;
  double umax;
  double dmax, dmin;
  int update_type;
  int *piv_col, *piv_row;
  int *col_pos, *row_pos;
  int *row_pos0, *piv_row0;
  int sing_cols, kern_sing_cols;
  int sing_rows, kern_sing_rows;
  int *sing_row_idx, *sing_col_idx;
  slu_cnode_t *row_cnodes, *row_cheads;
  slu_cnode_t *col_cnodes, *col_cheads;
  double *inv_diag;
  double *dense_work;
  int *mark_work;
  double *row_max;
  int *col_count;
  int *head;
  int rank;
  double eps_nonz, eps_diag, eps_piv, eps_pivabs, spvtol_update, spvtol_ftran, spvtol_btran;
  int num_candits;
  slu_cnode_t cand;
  double dinfo3101;
  int iinfo3003;
  int print_level, mem_exp;
  int urow_grow, ucol_grow, l_grow;
  void *user;
  slu_datacol_fn datacol;
  int last_colsingleton, last_rowsingleton;
  // Scratch owned by the record: eta of each pivot row (sparse forward L
  // pass), a heap of n + 1 steps, and the columns of one candidate batch.
  int *xwork;
  int *row_eta;
  int *heap;
  int *cand_col;
  int ncand_col;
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
  slu_datacol_fn datacol;
  void *callback;
  void *callback_user;
  slu_logback_fn logback;
  void *log_user;
};

slu_t *slu_create(int n, void *user, slu_datacol_fn datacol, int *out);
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

// Storage of the factor record.
int slu_alloc_inv(slu_inv_t *fac);
void slu_dealloc_inv(slu_inv_t *fac);
void slu_resize_lu(slu_inv_t *fac, int total);
void slu_resize_ll(slu_inv_t *fac, int k, int pivot, int *start);
void slu_resize_lt(slu_inv_t *fac, int count);
void slu_resize_uv(slu_inv_t *fac);
void slu_resize_ut(slu_inv_t *fac, int i, int need);
void slu_resize_uu(slu_inv_t *fac, int j, int need);
void slu_ft_resize_uu(slu_inv_t *fac, int j, int need);
void slu_pack_ut(slu_inv_t *fac);
void slu_pack_uu(slu_inv_t *fac);
void slu_ft_pack_uu(slu_inv_t *fac);

// Factorization (with the threshold ladder), one pass of it, the row
// elimination and the pivot search.
int slu_do_factor(slu_t *slu, int *head);
int slu_refactor(slu_inv_t *fac);
int slu_update_row(slu_inv_t *fac, int i, int lpos, int r, int c, double v);
void slu_pickz_pivots(slu_inv_t *fac);
// Further forms of the search (no step of the engine calls them): the same
// search, and one whose column proposal needs an entry strictly above the
// threshold.
void slu_picky_pivots(slu_inv_t *fac);
void slu_pickx_pivots(slu_inv_t *fac);
void slu_pickz_pivotsbyrows(slu_inv_t *fac, int k, int *row, int *col, int *cnt, int *slot);
void slu_pickz_pivotsbycols(slu_inv_t *fac, int k, int *row, int *col, int *cnt, int *slot);
// Relative threshold steps of the adaptive rule (mode bit 4) and the ladder.
double slu_step4(double x);
double slu_ladder(double x);

// Basis update: position r takes the column saved by the last forward
// solve with the save flag.
int slu_update(slu_t *slu, int r);
int slu_ft_update(slu_inv_t *fac, int r, double *spike_val, int spike_count, int *spike_idx);
int slu_eta_update_noc(slu_inv_t *fac, int r, double *val, int *idx, int count);
int slu_eta_update(slu_inv_t *fac, int r, double *val, int *idx, int count);
int slu_eta_update_nom(slu_inv_t *fac, int r, double *val, int *idx, int count);
void slu_ft_post_singular(slu_inv_t *fac, double *work, int *map, int count, int *list, int row);

// Dense solves (arrays of n values; inputs consumed).
void slu_ftranl_dd(slu_inv_t *fac, double *x);
void slu_ftran_dd(slu_inv_t *fac, double *out, double *in);
void slu_btranu_dd(slu_inv_t *fac, double *out, double *in);
void slu_btran_dd(slu_inv_t *fac, double *out, double *in);

// Sparse solves: scattered input x with its index list (room for n, both
// overwritten; x ends all zero), scattered output with its index list.
// The spike record, when given, receives the column after the L part.
int slu_sftranl_ss(slu_inv_t *fac, double *x, int *list, int count, double tol);
int slu_sftranu_ss(slu_inv_t *fac, double *out, int *out_list, double *x, int *heap,
                   int heap_count, double tol);
void slu_sftranu_sd(slu_inv_t *fac, double *out, double *x, int *heap, int heap_count,
                    double tol);
int slu_sftrane_ss(slu_inv_t *fac, double *out, int *out_list, int count, double tol);
int slu_sbtrane_ss(slu_inv_t *fac, double *x, int *list, int count, double tol);
int slu_sbtranu_ss(slu_inv_t *fac, double *out, int *out_list, double *x, int *list, int count,
                   double tol);
void slu_sbtranu_sd(slu_inv_t *fac, double *out, double *x, int *list, int count, double tol);
int slu_sbtranf_ss(slu_inv_t *fac, double *out, int *out_list, int count, double tol);
int slu_sbtranl_ss(slu_inv_t *fac, double *out, int *out_list, int count, double tol);
int slu_sftran_ss_save(slu_inv_t *fac, double *out, int *out_list, double *x, int *list,
                       int count, double tol, spvec_t *spike);
int slu_sftran_sd_save(slu_inv_t *fac, double *out, double *x, int *list, int count, double tol,
                       spvec_t *spike);
int slu_sftran_ssss_save(slu_inv_t *fac, double *out1, int *out_list1, double *x1, int *list1,
                         int count1, double *out2, int *out_list2, double *x2, int *list2,
                         int count2, double tol, spvec_t *spike, int *result2);
int slu_sbtran_ss(slu_inv_t *fac, double *out, int *out_list, double *x, int *list, int count,
                  double tol);
void slu_sbtran_sd(slu_inv_t *fac, double *out, double *x, int *list, int count, double tol);

// Solve drivers: 0, 5 without a valid factor, or 2015 when a sparse solve
// of a nonempty input comes back empty. The caller's input is not changed.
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
