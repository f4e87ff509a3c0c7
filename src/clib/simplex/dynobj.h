// Cost vectors of the simplex work record (backup, install, restore) and
// the dynamic objectives that steer an optimal basis towards fewer
// fractional integer values, with the polishing run that uses them.
#pragma once

struct glp_t;
struct VXmodel;

int vxi_backup_objv(glp_t *glp, double *dst);
int vxi_restore_objv(glp_t *glp, const double *src);
void vxi_objv_backup(glp_t *glp, const double *costs, int keep, double constant);
void vxi_objv_install(glp_t *glp, const double *costs, int installed, double constant);
int vxi_objv_restore_orig(glp_t *glp);
int vxi_objv_zeroout(glp_t *glp);
int vxi_objv_driver(glp_t *glp);
int vxi_fxobj_rand(glp_t *glp);
int vxi_dynobj_fracmin(glp_t *glp);
int vxi_dynobj_normx(glp_t *glp);
double vxi_calc_dfdx(glp_t *glp, double t, double v);
int vxi_polish_basis_objrow(glp_t *glp, VXmodel *model);
// Simplex passes of method pord (1 dual, 0 primal) with method switches, up
// to the record's iteration limit, as the polishing runs make them; recover
// marks the switch loop of the polishing pass itself.
int vxi_polish_passes(glp_t *glp, int pord, int recover);
// Fractional integer values of the basic solution, by the record's count rule.
int vxi_polish_frac_count(glp_t *glp);
