// Nearest correlation matrix: repairs of a symmetric matrix whose
// factorization is neither positive definite nor semidefinite, by
// alternating projections (Higham, with Dykstra's correction) or by a
// least-squares model X = L L' solved by the library's own optimizer.
#pragma once

#include <vector>

struct VXenv;
struct VXmodel;
struct SparseFactor;
struct lmat_t;

// Each method leaves the factor of its repaired matrix in factor and, when
// result is given, hands the repaired matrix over (the caller frees it).
int VXI_solve_ncm_altp(VXenv *env, SparseFactor *factor, lmat_t *m, lmat_t **result);
int VXI_solve_mininorm_psd(VXenv *env, SparseFactor *factor, lmat_t *m, lmat_t **result);
// Repair of the quadratic terms of row iRow (-1 the objective); NULL with
// code 0 when no repair is needed.
lmat_t *VXI_GetNearestPSD(VXmodel *pModel, int iRow, int *pnErr);
// Factors m (dense Cholesky or sparse LDL' by storage) and, when the status
// is neither 2 nor 4, applies the repair methods selected by the bits of
// method. The repaired matrix handed over last goes to *repaired when given.
int vxi_factor_or_repair(VXenv *env, int method, SparseFactor *factor, lmat_t *m,
                         lmat_t **repaired);

// Instruction code of the least-squares model of order n: variables X then
// L (n(n+1)/2 each, lower triangles packed by rows), one objective and
// n(n+1)/2 equality rows.
struct ncm_lsq_code_t {
  std::vector<int> code;
  int obj_start = 0, obj_len = 0;
  std::vector<int> row_start, row_len;
};
void vxi_ncm_lsq_code(int n, ncm_lsq_code_t *out);
