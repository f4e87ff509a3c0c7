// Basis change after a pivot or a pending refactorization, with condition
// checks, tolerance adaptation and the three basis recovery methods; saved
// bases (fallback and best) and rollback along the pivot history.
#pragma once

struct glp_t;
struct savedbas_t;

// 0 factor valid, 1 singular, 2 out of memory, 3 numerical error, 4 out of
// space or update limit reached.
int VXI_spx_bupdate(glp_t *glp);
int VXI_spx_save_curbas(glp_t *glp, savedbas_t *rec);
int vxi_restore_bas(glp_t *glp, savedbas_t *rec);
int vxi_restore_bestbas(glp_t *glp);
int vxi_restore_oldbas(glp_t *glp);
// Undoes the newest pivot of the history; the new top, or -1.
int vxi_restore_prevbas(glp_t *glp, int reject);
// Undoes pivots back to the previous factorization; the last top, or -1.
int vxi_restore_prevfac(glp_t *glp, int *steps);
int recover_basis1(glp_t *glp, int *nfact);
int recover_basis2(glp_t *glp, int *nfact, int *npivots);
int recover_basis3(glp_t *glp, int *nfact, int *nrolls);
void vxi_reset_prgstats(glp_t *glp);
void vxi_adjust_param(glp_t *glp);
