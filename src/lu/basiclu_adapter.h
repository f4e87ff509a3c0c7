// Adapter of the BASICLU object (LU core 7, the simplex's default engine):
// gathers the basis columns through the column callback, passes right-hand
// sides and solutions in the simplex's work vectors, translates LU
// parameter and information codes into BASICLU's value store and maps
// BASICLU status codes to LU status codes.
#pragma once

#include "clib/simplex/glp.h"
#include "lu/basiclu.h"
#include "lu/smlu_kernel.h"

struct xhlu_t;
typedef void (*xhlu_logback_fn)(xhlu_t *x, const char *text, void *user);

struct xhlu_prof_t {
  double start;
  double total;
  int calls;
};

struct xhlu_t {
  basiclu_object obj;          // first, so the record can be handed to basiclu_obj_*
  basiclu_singularity sing;    // singular positions of the last factorization
  int initialized;
  int factorized;
  int dim;
  glp_t *user;
  lu_getcol_fn getcol;
  void *user2;
  void *callback2;
  void *log_user;
  xhlu_logback_fn logback;
  int *Bbegin;
  int *Bend;
  int *Bi;
  double *Bx;
  int capacity;
  int nnz_hint;
  int upd_flag;       // information 3003
  double upd_pivot;   // information 3101
  int profiling;      // code 1008
  int print_level;    // code 1002
  int mode;           // code 1007
  int max_updates;    // code 1001: updates allowed between factorizations (0: no limit)
  spvec_t rhs;
  spvec_t rhs2;
  xhlu_prof_t profile[100];
};

xhlu_t *xhlu_create(int m, glp_t *user, lu_getcol_fn getcol, int nnz_hint, int *status);
void xhlu_delete(xhlu_t **p);
void xhlu_set_logback(xhlu_t *x, xhlu_logback_fn logback, void *user);
void xhlu_set_callback(xhlu_t *x, void *callback, void *user);
const char *xhlu_get_version(xhlu_t *x, char *buf);
int xhlu_redim(xhlu_t *x);

int xhlu_do_factor(xhlu_t *x, const int *bhead);
int xhlu_update(xhlu_t *x, int pos);
int xhlu_get_wfact(xhlu_t *x, int refactfrq, int floor);
void xhlu_eta_roll(xhlu_t *x, int k);
void xhlu_reset_lusp(xhlu_t *x);

int xhlu_do_ftran_ss(xhlu_t *x, spvec_t *in, spvec_t *out, int for_update);
int xhlu_do_ftran_sd(xhlu_t *x, spvec_t *in, spvec_t *out, int for_update);
int xhlu_do_ftran_ssss(xhlu_t *x, spvec_t *in1, spvec_t *out1, spvec_t *in2, spvec_t *out2,
                       int for_update);
int xhlu_do_btran_ss(xhlu_t *x, spvec_t *in, spvec_t *out);
int xhlu_do_btran_sd(xhlu_t *x, spvec_t *in, spvec_t *out);
// Listed solve straight in the caller's arrays: v (length m) holds the
// right-hand side with its nonzeros at ind[0..*nnz-1] (*nnz >= 0, entries
// off the list zero); kind 0 forward, 1 forward kept for the next update,
// 2 backward. On success v holds the solution and ind/*nnz its nonzero
// positions; on failure v and the list are unchanged. Only the listed and
// the reached entries are touched.
int xhlu_solve_listed(xhlu_t *x, double *v, int *ind, int *nnz, int kind);
// Dense solve of v[0..dim-1] in place: kind 0 forward, 2 backward. The
// right-hand side waits in the adapter's scratch while the engine writes v;
// on failure v is left as it was.
int xhlu_solve_dense_inplace(xhlu_t *x, double *v, int kind);

int xhlu_get_lu_stat(xhlu_t *x);
int xhlu_get_rank(xhlu_t *x);
int xhlu_num_lnonz(xhlu_t *x);
int xhlu_num_unonz(xhlu_t *x);
int xhlu_num_pnonz(xhlu_t *x);
int xhlu_eta_size(xhlu_t *x);
int xhlu_get_npcand(xhlu_t *x);
int xhlu_get_dim(xhlu_t *x);
int xhlu_num_spsize(xhlu_t *x);
int xhlu_lusp_len(xhlu_t *x);
double xhlu_get_rcond(xhlu_t *x);
double xhlu_get_condest1(xhlu_t *x);
double xhlu_get_condest2(xhlu_t *x);
double xhlu_get_condest4(xhlu_t *x);
int xhlu_get_singular_cnt(xhlu_t *x, int *count);
int xhlu_get_singular_idx(xhlu_t *x, int *pos, int *row, int k);
int xhlu_get_iinfo(xhlu_t *x, int code, int *out);
int xhlu_get_dinfo(xhlu_t *x, int code, double *out);
int xhlu_set_iinfo(xhlu_t *x, int code, int v);
int xhlu_set_dinfo(xhlu_t *x, int code, double v);
int xhlu_set_vinfo(xhlu_t *x, int code, spvec_t *v);
double *xhlu_profiles(xhlu_t *x);
int xhlu_num_profiled(xhlu_t *x);

int xhlu_set_ipar(xhlu_t *x, int code, int v);
int xhlu_set_dpar(xhlu_t *x, int code, double v);
int xhlu_get_ipar(xhlu_t *x, int code, int *out);
int xhlu_get_dpar(xhlu_t *x, int code, double *out);

void xhlu_disp_params(xhlu_t *x);
void xhlu_print_fact(xhlu_t *x, const char *path);

// LU status of a BASICLU status.
int xhlu_map_lu_stat(int s);
// Library error code of a BASICLU status.
int xhlu_map_basiclu_error_to_luerr(int s);
