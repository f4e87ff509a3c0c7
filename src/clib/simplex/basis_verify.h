// Checks and repairs of the basis pair cbas/rbas of the simplex work record:
// counting, repair of the number of basic variables, the objective row's
// basic variable, copying an initial basis and exchanging one basic
// variable for a nonbasic one without a pivot.
#pragma once

struct glp_t;

// 0 exactly m basic variables, 1 more, 2 fewer.
int countbas(glp_t *glp, const char *name);
// Repairs the count to m; returns the count afterwards.
int vxi_minifix_bas(glp_t *glp, const char *name);
// Puts the objective row's required variable into the last position.
void vxi_verify_objrow_bas(glp_t *glp);
// Copies an initial basis (n+m statuses); returns the basic positions filled.
int vxi_copy_inibas(glp_t *glp, const int *status, int mark);
// Makes jin basic in jout's position, jout leaving with status: 0, 2049,
// 2043, 2025 or 2044 (nothing changed on error).
int vxi_spx_baschg(glp_t *glp, int jin, int jout, int status, int *pos);
