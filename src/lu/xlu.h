// XLU engine (LU core 6): engine record with parameters, information counters
// and a file of column etas, factor record, parameter and information access,
// and the kernels: a sparse LU that tolerates rank deficiency, dense and
// sparse solves, and the eta transforms. The LU layer refuses the engine at
// creation (xlu_create returns no record); xlu_new_record builds one for
// direct use of the kernels.
#ifndef VARNO_LU_XLU_H
#define VARNO_LU_XLU_H

#include <cstdint>

struct glp_t;

enum {
  XLU_IPAR_NUM_CANDITS = 1000,
  XLU_IPAR_MAX_UPDATES = 1001,
  XLU_IPAR_PRINT_LEVEL = 1002,
  XLU_IPAR_UPDATE_TYPE = 1003,
  XLU_IPAR_USE_PIVCOL = 1004,
  XLU_IPAR_MEM_EXP = 1005,
  XLU_IPAR_MODE = 1007,
  XLU_IPAR_1008 = 1008,
  XLU_DPAR_EPS_DIAG = 1100,
  XLU_DPAR_EPS_NONZ = 1101,
  XLU_DPAR_EPS_PIVABS = 1102,
  XLU_DPAR_EPS_PIVREL = 1103,
  XLU_DPAR_INI_RCOND = 1104,
  XLU_DPAR_SPVTOL_UPDATE = 1105,
  XLU_DPAR_SPVTOL_FTRAN = 1106,
  XLU_DPAR_SPVTOL_BTRAN = 1107
};

// A work vector owning two arrays.
struct xlu_wvec_t {
  double* val;
  int* idx;
};

// Active-matrix entry of the factorization (16 bytes).
struct xlu_pair_t {
  double val;
  int idx;
};

// Input column of xlufac.
struct xlu_col_t {
  int nz;
  const int* idx;
  const double* val;
};

struct xlu_fac_t {
  int n;
  int lnz, unz;
  int *lbeg, *lidx;
  int *ltbeg, *ltidx;
  int *utbeg, *utidx;
  int *ubeg, *uidx;
  int *step_col, *col_step, *step_row, *row_step;
  double *lval, *ltval, *utval, *uval;
  double* diag;
  double clock_total;
  int64_t clock_aux;
  int *colcount, *rowcount;
  int *heap_key, *heap, *heap_pos;
  int *mark, *mark_pos;
  xlu_pair_t **col_lists, **row_lists;
};

struct xlu_t {
  int n;
  int rank;
  int* eta_pos;
  double* eta_val;
  int* eta_idx;
  int* eta_beg;
  int neta;
  int eta_nnz;
  int eta_cap;
  double eps_nonz, eps_diag, eps_pivrel, eps_pivabs, ini_rcond;
  double spvtol_update, spvtol_ftran, spvtol_btran;
  int num_candits, update_type, print_level, max_updates, use_pivcol, mem_exp, mode;
  int ipar_1008;
  int count_order;
  int info_3003, info_3002, info_3001;
  double dinfo_3101;
  int nfull_3005, nfull_3004;
  int nfact;
  xlu_wvec_t *wvec1, *wvec2, *wvec3;
  xlu_fac_t* fac;
  double *wk_etran, *wk_etrant, *wk_ftran, *wk_btran;
  int64_t *st_etran, *st_etrant, *st_ftran, *st_btran;
  int* lst_etran;
  int64_t stamp_etran, stamp_etrant, stamp_ftran, stamp_btran;
  int lu_stat;
  glp_t* owner;
  int eta_mode;
  int eta_slots;  // capacity of eta_pos and eta_beg
};

// Record management.
xlu_fac_t* xlu_fac_create(const int* n);
void xlu_fac_free(xlu_t* engine);
int xlu_delete(xlu_t** engine);
int xupdate(xlu_t* engine, int pos);
// Builds an engine record of dimension n with default parameters; its work
// and stamp arrays lie inside the blocks that xlu_fac_free releases.
xlu_t* xlu_new_record(int n, glp_t* owner);

// Stubs through which the LU layer would drive the engine.
xlu_t* xlu_create(glp_t* owner, int* status);
int xlu_fact(xlu_t* engine);
int xlu_do_ftran(xlu_t* engine, void* in, void* out, int mode);
int xlu_do_btran(xlu_t* engine, void* in, void* out);
int xlu_update(xlu_t* engine, int pos);
int xlu_print_fact(xlu_t* engine);
void xlu_eta_roll(xlu_t* engine, int k);
void xlu_reset_lusp(xlu_t* engine);
int xlu_get_npcand(xlu_t* engine);
int xlu_lusp_len(xlu_t* engine);
int xlu_num_lnonz(xlu_t* engine);
int xlu_num_unonz(xlu_t* engine);

// Parameters and information.
int xlu_set_ipar(xlu_t* engine, int code, int value);
int xlu_set_dpar(xlu_t* engine, int code, double value);
int xlu_get_ipar(xlu_t* engine, int code, int* value);
int xlu_get_dpar(xlu_t* engine, int code, double* value);
void xlu_disp_params(xlu_t* engine);
int xlu_get_iinfo(xlu_t* engine, int code, int* out);
int xlu_set_iinfo(xlu_t* engine, int code, int value);
int xlu_set_dinfo(xlu_t* engine, int code, double value);
int xlu_get_dinfo(xlu_t* engine, int code, double* out);
int xlu_eta_size(xlu_t* engine);
int xlu_num_spsize(xlu_t* engine);
int xlu_num_pnonz(xlu_t* engine);
int xlu_get_rank(xlu_t* engine);
int xlu_get_lu_stat(xlu_t* engine);
int xlu_get_singular_cnt(xlu_t* engine, int* out);
double xlu_get_rcond(xlu_t* engine);
double xlu_get_condest1(xlu_t* engine);
double xlu_get_condest2(xlu_t* engine);
double xlu_get_condest4(xlu_t* engine);
int xlu_get_wfact(xlu_t* engine, int limit, int c);
// The default MUMPS library name (VXgetMumpsDefaultDllName) lives with the
// MUMPS connection in clib/hipo.

// Kernels.
int xlufac(xlu_t* engine, int n, const xlu_col_t* cols, const int* basis, int logflag);
int xlu_dftran(xlu_t* engine, int n, double* x, double tol);
int xlu_sftran(xlu_t* engine, int n, double* x, int* idx, int* nz, int keep);
int xlu_sbtran(xlu_t* engine, int n, double* x, int* idx, int* nz);
// Eta transforms; they return 0, or -1 when a dense input is not accepted.
int xlu_etran(xlu_t* engine, int n, double* x, int* idx, int* nz);
int xlu_etrant(xlu_t* engine, int n, double* x, int* idx, int* nz);

#endif
