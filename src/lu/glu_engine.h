// GLU engine (LU core 5). The engine is disabled: its creation refuses with
// VXERR_NOT_SUPPORTED, so no handle exists; the other entry points are fixed
// results, no-ops, parameter answers to a missing handle, or getters that
// read a handle when one is given.
#ifndef VARNO_LU_GLU_ENGINE_H
#define VARNO_LU_GLU_ENGINE_H

struct spvec_t;

// Factorization record a GLU handle designates.
struct glu_t {
  int m;
  int state;          // -1 before any factorization, 1 after a good one
  int rank;
  double* upiv;       // pivots of U, 1-based (upiv[1..m])
  int* rperm;         // row permutation, 1-based
  int* cperm;         // column permutation, 1-based
  double minpiv, maxpiv;
  double droptol, pivtol, reltol;
  int npcand;         // pivot-search count (code 1000)
  int maxupd;         // update limit (code 1001)
  int nfull, nfact, lnz, unz, pnz, spsize, etasize;
};

// Column source of glu_loadcol: column j (1-based) holds entries
// begin[j] .. begin[j+1]-1 (0-based positions) of index/value, rows 0-based.
struct glu_colsrc_t {
  const int* begin;
  const int* index;
  const double* value;
};

glu_t* glu_create(void* owner, int* status);
void glu_delete(glu_t* h);
int glu_fact(glu_t* h, void* owner);
void glu_ftran(glu_t* h, spvec_t* in, spvec_t* out, int flag);
void glu_btran(glu_t* h, spvec_t* in, spvec_t* out);
int glu_update(glu_t* h, int pos);
int glu_get_dinfo(glu_t* h, int code, double* value);
int glu_get_npcand(glu_t* h);
int glu_eta_size(glu_t* h);
int glu_lusp_len(glu_t* h);
int glu_num_lnonz(glu_t* h);
int glu_num_unonz(glu_t* h);
int glu_num_pnonz(glu_t* h);
int glu_num_spsize(glu_t* h);
int glu_get_wfact(glu_t* h, int a, int b);
void glu_eta_roll(glu_t* h);
void glu_reset_lusp(glu_t* h);
int glu_set_ipar(glu_t* h, int code, int value);
int glu_set_dpar(glu_t* h, int code, double value);
int glu_get_ipar(glu_t* h, int code, int* value);
int glu_get_dpar(glu_t* h, int code, double* value);
int glu_get_lu_stat(glu_t* h);
int glu_get_iinfo(glu_t* h, int code, int* value);
int glu_get_rank(glu_t* h);
int glu_get_singular_cnt(glu_t* h, int* count);
int glu_get_singular_idx(glu_t* h, int* row, int* col, int k);
double glu_get_rcond(glu_t* h);
double glu_get_condest1(glu_t* h);
double glu_get_condest2(glu_t* h);
double glu_get_condest4(glu_t* h);
// Copies column j (1-based) into index/value from element 1 on, indices plus one.
int glu_loadcol(const glu_colsrc_t* src, int j, int* index, double* value);

#endif
