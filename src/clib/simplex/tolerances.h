// Moving tolerances of the simplex work record: the expanding scheme
// against cycling, ceps scaled by the dual norm, the pivot tolerance by
// updates since the factorization, and condition-based tolerances during a
// re-optimization.
#pragma once

struct glp_t;

void vxi_init_expcyc(glp_t *glp);
void vxi_reset_seqcyc(glp_t *glp);
void vxi_set_dynreps(glp_t *glp);
void vxi_set_dynceps(glp_t *glp);
void vxi_set_dynpvteps(glp_t *glp);
void vxi_do_eps2cond(glp_t *glp);
void vxi_undo_eps2cond(glp_t *glp);
