// The simplex's single LU interface: every operation takes the simplex work
// record and dispatches on its LU core code (glp->lu_core) to the engine:
// 3 built-in column LU, 4 sparse Markowitz LU, 7 the engine on BASICLU
// (the default); 5, 6 and other codes have no engine (creation gives 2029).
// Results of factorization, update and solves are LU status codes (CLU_*).
#pragma once

#include "clib/simplex/glp.h"

// Life cycle.
int VXI_lu_create(glp_t *glp);
void VXI_lu_delete(glp_t *glp);
int VXI_lu_redim(glp_t *glp, int new_m);

// Factorization of the basis header glp->rbas, and the basis update with
// the pending pivot (glp->pivi, glp->pivot, glp->rdc_pos, the pivot column
// glp->wvec[GLP_WVEC_PIVCOL]).
int VXI_lu_fact(glp_t *glp);
int VXI_lu_update(glp_t *glp);
int VXI_lu_eta_size(glp_t *glp);
int VXI_lu_get_wfact(glp_t *glp);
void VXI_lu_eta_roll(glp_t *glp, int k);
void VXI_lu_reset_lusp(glp_t *glp);

// Solves. out = B^-1 in, or B^-T in. The result is the engine's LU status;
// a failure also asks the simplex for a refactorization (glp->wfact).
int VXI_lu_ftran(glp_t *glp, spvec_t *in, spvec_t *out, int for_update);
int VXI_lu_ftran2(glp_t *glp, spvec_t *in1, spvec_t *out1, spvec_t *in2, spvec_t *out2,
                  int for_update);
int VXI_lu_btran(glp_t *glp, spvec_t *in, spvec_t *out);
// Solves with the current factors in place on a dense vector v of length m:
// kind 0 FTRAN, 1 FTRAN kept for the next basis update (its result also
// fills the pivot column and pivcol_cnt), 2 BTRAN. Returns the LU status.
int VXI_lu_dense_solve(glp_t *glp, double *v, int kind);
// The same solve on a vector v whose nonzeros are listed in ind[0..*nnz-1]
// (*nnz < 0: no list, v is read whole; entries of v off the list must be
// zero). A short list goes to the engine packed, so its sparse and
// hyper-sparse paths reach only the entries they need. On return v holds
// the result and ind/*nnz its nonzero positions when the engine returned it
// packed, else *nnz is -1. ind has room for m entries.
int VXI_lu_sparse_solve(glp_t *glp, double *v, int *ind, int *nnz, int kind);
// Packs a dense vector in place when fewer than tol*m entries are nonzero.
int VXI_lu_sparsify(int m, spvec_t *v, double tol);

// Information.
int VXI_lu_stat(glp_t *glp);
int VXI_lu_get_rank(glp_t *glp);
double VXI_lu_get_rcond(glp_t *glp);
double VXI_lu_get_condest(glp_t *glp, int kind);
int VXI_lu_sing_num(glp_t *glp, int *count);
int VXI_lu_sing_idx(glp_t *glp, int *pos, int *row, int k);
int VXI_lu_npcand(glp_t *glp);
int VXI_lu_num_pnonz(glp_t *glp);
int VXI_lu_num_lnonz(glp_t *glp);
int VXI_lu_num_unonz(glp_t *glp);
int VXI_lu_num_spsize(glp_t *glp);
int VXI_lu_lusp_len(glp_t *glp);
int VXI_lu_tpos(glp_t *glp);
int VXI_lu_get_iinfo(glp_t *glp, int code, int *out);
int VXI_lu_get_dinfo(glp_t *glp, int code, double *out);
profiler_region_t *VXI_lu_profiles(glp_t *glp);
int VXI_lu_num_profiled(glp_t *glp);
void VXI_lu_disp_params(glp_t *glp);

// Parameters (codes 1000-1008 and 1100-1107).
int VXI_lu_set_ipar(glp_t *glp, int code, int value);
int VXI_lu_get_ipar(glp_t *glp, int code, int *out);
int VXI_lu_set_dpar(glp_t *glp, int code, double value);
int VXI_lu_get_dpar(glp_t *glp, int code, double *out);
int VXI_lu_set_vinfo(glp_t *glp, int code, spvec_t *v);

// Writes the factor to a text file (a name under "lu/" when path is NULL).
int VXI_lu_dump(glp_t *glp, const char *path);

// Column access for the engines: column j of the work record's column store.
int VXI_lu_datacol(glp_t *glp, int j, int **ind, double **val);
// Log-backs of engines 4 and 7 (through the model log at level 1).
void VXI_lback_slu(void *engine, const char *text, glp_t *glp);
void VXI_lback_xhlu(void *engine, const char *text, glp_t *glp);
int VXI_lu_map_stat();
