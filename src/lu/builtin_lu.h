// Built-in LU engine (LU core 3): a sparse LU factorization of the simplex
// basis read straight from the simplex's column store, updated in product
// form (one eta column per basis change) until the next refactorization.
// FTRAN takes a vector indexed by rows and returns one indexed by basis
// positions; BTRAN does the reverse.
#pragma once

#include "clib/simplex/glp.h"
#include "lu/smlu_kernel.h"

struct clu_t {
  lu_kernel_t *lu;  // factor and eta file
  double *xwork;    // dense work vector (m), zero between calls
  double *bwork;    // dense work vector (m), zero between calls
  int neta;         // eta columns since the last factorization
  int spsize;       // entry counts passed to clu_update since then
  int max_eta;      // capacity of the eta file
  int m;
  int n;
  int low_memory;
  int num_lnonz;    // entries of L, unit diagonal included
  int num_unonz;    // entries of U, diagonal included
  int num_pnonz;    // entries of the eta file discarded by the last factorization
  double droptol;
  int ratrange;
  int sparse_ratio;
  int identity;     // the basis is the identity: solves apply the eta file only
  int npcand;
  int nfact_b;
  int nfact_a;
  int nlufac;
  int lu_stat;      // 0 valid, 2 out of memory, 4 rebuild needed, 5 no factor
  double dpar_2400;
  double dpar_2402;
  double dpar_2403;
};

// Builds the record; *err 0, or 2001 (the emptied record is still returned
// when it could be allocated; release it with clu_delete).
clu_t *clu_create(spx_col_t *cols, int m, int n, int nonz, int palloc, int refacfrq, int *err);
void clu_delete(clu_t **handle);
void clu_dealloc(clu_t *clu);

// Factorizes the basis header's columns: 0, CLU_SINGULAR or CLU_OUT_OF_MEMORY.
int clu_fact(clu_t *clu, spx_col_t *cols, const int *header);
int clu_tpos(clu_t *clu);
// Appends the eta column of a basis change (see the LU layer).
int clu_update(clu_t *clu, int flag, spvec_t *w, int r, int b, double x);
int clu_do_ftran(clu_t *clu, spvec_t *in, spvec_t *out);
int clu_do_btran(clu_t *clu, spvec_t *in, spvec_t *out);
void clu_eta_roll(clu_t *clu, int k);
int clu_get_wfact(clu_t *clu, int refacfrq, int k);

int clu_get_npcand(clu_t *clu);
int clu_eta_size(clu_t *clu);
int clu_num_lnonz(clu_t *clu);
int clu_num_unonz(clu_t *clu);
int clu_num_pnonz(clu_t *clu);
int clu_num_spsize(clu_t *clu);
int clu_lusp_len(clu_t *clu);
void clu_reset_lusp(clu_t *clu);
int clu_get_iinfo(clu_t *clu, int code, int *out);
int clu_get_dinfo(clu_t *clu, int code, double *out);
int clu_set_ipar(clu_t *clu, int code, int value);
int clu_set_dpar(clu_t *clu, int code, double value);
int clu_get_ipar(clu_t *clu, int code, int *out);
int clu_get_dpar(clu_t *clu, int code, double *out);
double clu_get_rcond(clu_t *clu);
int clu_get_rank(clu_t *clu);
int clu_get_lu_stat(clu_t *clu);
int clu_print_fact(clu_t *clu, const char *path, spx_col_t *cols, const int *header);

// Exchanges count, indices, values and both counters of two vectors.
void listchg(spvec_t *a, spvec_t *b);
