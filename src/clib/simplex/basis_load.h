// Starting bases of the simplex work record: a model-coded basis loaded into
// cbas/rbas, the identity (all-logical) basis, the condition check of the
// current basis with its identity fallback, and the 1-norm condition
// estimate.
#pragma once

struct glp_t;

// Loads row statuses (m) and column statuses (n) in the model's coding;
// *nbasic gets the number of basic variables after repair. 0 or 2045.
int vxi_load_basis(glp_t *glp, const int *rstat, int m, const int *cstat, int n, int *nbasic);
// Identity basis into status (and positions when pos is given); fixed
// columns coded -4; logs.
void VXI_spx_set_biden(glp_t *glp, int *status, int *pos);
// The same without objective-row handling and logging; fixed columns -2.
void VXI_spx_set_biden2(glp_t *glp, int *status, int *pos);
// Factorizes when needed and checks the condition: 0 accepted, repaired or
// replaced by the identity (*fallback = 1); 3 too ill-conditioned without
// a fallback flag; otherwise the LU status.
int vxi_check_condest(glp_t *glp, int *fallback);
// Sets cond1est (Hager's estimate of ||B^-1||_1 times ||B||_1) and bnorm1.
int vxi_get_basis_cond1est(glp_t *glp);
// Moves basic variable j to basis position q (swapping with its holder).
void vxi_assign_basic2row(glp_t *glp, int j, int q);
