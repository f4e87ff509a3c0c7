// Saved copy of the working bounds, clipping to the bound limit and removal
// of the primal bound shifts.
#pragma once

struct glp_t;

int vxi_backup_bnds(glp_t *glp);
int vxi_restore_bnds(glp_t *glp);
// Clips the working bounds to [-bndlim, bndlim] (a NaN upper bound too).
int vxi_truncate_bnds(glp_t *glp);
// Restores the bounds from the saved copy and clears all shifts.
int vxi_remove_pshifts(glp_t *glp);
// The dual side keeps its shifts.
int vxi_remove_dshifts(glp_t *glp);
