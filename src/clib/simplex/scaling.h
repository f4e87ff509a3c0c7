// Scaling of the simplex work record: the driver (mode choice, cost
// statistics, objective rescaling, big-M), the hybrid power-of-two scaler,
// the geometric scaler, Curtis-Reid scale factors and the column-record
// coefficient ranges.
#pragma once

struct glp_t;
struct spx_col_t;
struct VXmodel;

// nScale -1 (solver decides) becomes 1.
void vxi_chuz_scal(glp_t *glp);
// Scales the record in place: 0, or 2001 when the scaler runs out of memory.
int VXI_spx_mscale(glp_t *glp);

// Ranges over n column records: largest/smallest non-zero |a| (0 and 1e30
// when none) and of the costs non-zero and below 1e30 (1e-100 when none).
void coemax(int n, int m, const spx_col_t *cols, const double *c, double *amax, double *amin,
            double *cmax, double *cmin);

// The two scalers: -1 out of memory, 1 when the driver must rescale the
// objective by its geometric mean, 0 otherwise. They hand new rscal/cscal
// arrays to *rscal and *cscal.
int hyb_scaler(int m, int n, spx_col_t *cols, double *clb, double *cub, double *rhs,
               double *objv, double inf, double **rscal, double **cscal, double *oscal, int lvl,
               int rowscale, int colscale, double *acond1, double *rscal_norm,
               double *cscal_norm, glp_t *glp);
int geo_scaler(glp_t *glp, int m, int n, spx_col_t *cols, double *clb, double *cub,
               double *rhs, double *objv, double inf, double **rscal, double **cscal,
               double *oscal, int lvl, int rowscale, int colscale, double *acond1,
               double *rscal_norm, double *cscal_norm, VXmodel *model);

// Balancing factor (power of two) of a product of the smallest and largest
// magnitude, and equilibration factor of a largest magnitude.
double vxi_scal_balance_factor(double product);
double vxi_scal_equil_factor(double largest);

// Curtis-Reid least-squares scale factors; returns the iterations performed
// (0 when none was needed or memory ran out, scales then untouched).
int cr_scaler(const int *colbeg, const int *rowind, const double *val, const int *rowbeg,
              const int *colind, const void *unused, int m, int n, double *rowscale,
              double *colscale);
// Sum of (ln|a|)^2 over the non-zero entries.
double cr_scaler_factor(const int *colbeg, const void *unused1, const double *val,
                        const void *unused2, int n);
// Sum of (ln|a_ij| - rho_i - gamma_j)^2 over the non-zero entries.
double cr_scaler_m2(const int *colbeg, const int *rowind, const double *val, const void *unused,
                    int n, const double *rho, const double *gamma);

// Whether the model's LP is a branch-and-bound subproblem (integer-column
// scaling floor); 0 while the simplex block carries no such mark.
int vxi_spx_bnb_subproblem(const VXmodel *model);
