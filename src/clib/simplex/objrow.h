// The objective row of the simplex work record (the objective as the last
// row with the objective variable 'z' as the last structural column) and the
// objective cut that keeps later bases at the current objective value.
#pragma once

struct glp_t;

// Puts an allocated but removed row back; -1 without an allocated row.
unsigned vxi_add_objrow(glp_t *glp);
// Removes the row: remmode 0 keeps the LU engine, 1 resizes it, 2 rebuilds it.
int vxi_remove_objrow(glp_t *glp, int remmode);
// Makes the row's logical basic in the last position and 'z' nonbasic free;
// -1 when the row is not enabled.
int vxi_pivout_objvar(glp_t *glp);
// Activates (on != 0) or deactivates the objective cut: 0 or 2009.
int vxi_objcut_actv(glp_t *glp, int on);
// state AND mask.
int vxi_isstate(const glp_t *glp, int mask);
// Logs a refactorization request and sets the reason (counted in evcount).
void vxi_spx_request_wfact(glp_t *glp, int reason, const char *file, int line);
// Pivots nonbasic variable j into the basis by a primal ratio test on a
// fresh factorization (a bound flip when j reaches its other bound first);
// requests a refactorization. 0, 2049, 2043 or 2019 (basis unchanged).
int vxi_spx_ppivotin(glp_t *glp, int j);
// Deactivates the objective cut and puts 'z' back into the basis in the
// last position; with remmode != 0 also removes the row. 0 or an error.
int vxi_objcut_remove(glp_t *glp, int remmode, double tol);
