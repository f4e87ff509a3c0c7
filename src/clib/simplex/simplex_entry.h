// Simplex entry services: translation of the simplex drivers' return codes
// into library error codes, the method flip of a work record, and the
// restart of the solve clock.
#pragma once

struct glp_t;
struct VXmodel;

// Driver code -> error: 2 -> 2001, 3 -> 2019, 9 -> 2023, 10 -> 2088, any
// other -> 0. A mapped code sets the model status to 14 (LOADED) and the
// model's last optimization error.
int vxi_spx_ret2err(glp_t *glp, int code);
// Flips the method of the work record (pord: 1 dual, 0 primal).
void vxi_spx_switch_pord(glp_t *glp);
// Restarts the solve clock of the model and of its work record.
void VXsplexResetTime(VXmodel *model);
// Opening and closing lines of a cold-start solve ('o') or a
// re-optimization ('r').
void vxi_spx_open_msg(VXmodel *model);
void vxi_spx_solving_msg(VXmodel *model);
void vxi_spx_close_msg(VXmodel *model, char kind);
