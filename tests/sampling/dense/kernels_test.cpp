// Dense factor and eigen kernels: letters, list-matrix forms, factor
// records and their solves and products.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bnb/c/lmat.h"
#include "clib/hipo/sparse_containers.h"
#include "sampling/dense/decomposition.h"
#include "varno/errors.h"

namespace {

struct factor_t {
  SparseFactor f;
  factor_t() { SparseFactor_Initialize(&f); }
  ~factor_t() { SparseFactor_Delete(&f); }
};

TEST(DenseKernels, MatrixProduct) {
  const double A[4] = {1, 2, 3, 4}, B[4] = {5, 6, 7, 8};
  double C[4] = {-1, -1, -1, -1};
  MMproduct(2, 2, 0, A, B, C);
  EXPECT_EQ(C[0], -1.0);
  MMproduct(2, 0, 2, A, B, C);
  for (double c : C) EXPECT_EQ(c, 0.0);
  MMproduct(2, 2, 2, A, B, C);
  EXPECT_EQ(C[0], 19.0);
  EXPECT_EQ(C[3], 50.0);
}

TEST(DenseKernels, EigenAndCholeskyLetters) {
  const double A[9] = {4, 1, 0, -7, 3, 1, -7, -7, 2};  // garbage below the diagonal
  const double Full[9] = {4, 1, 0, 1, 3, 1, 0, 1, 2};
  double w[3], Z[9], wf[3], Zf[9];
  ASSERT_EQ(eigen_value_decomposition(3, 'u', A, w, Z), 0);
  ASSERT_EQ(eigen_value_decomposition(3, 'U', Full, wf, Zf), 0);
  for (int i = 0; i < 3; i++) EXPECT_NEAR(w[i], wf[i], 1e-14);
  EXPECT_EQ(eigen_value_decomposition(3, 'X', A, w, Z), -1);
  EXPECT_LT(eigen_value_decomposition(0, 'U', A, w, Z), 0);
  int info = 0;
  EXPECT_EQ(cla_EigenVD(0, 'U', A, w, Z, &info, 0.0), 0);
  EXPECT_EQ(info, -6);
  double part[2], Zp[8];  // two vectors of order 4
  const double D4[16] = {4, 0, 0, 0, 0, 1, 0, 0, 0, 0, 3, 0, 0, 0, 0, 2};
  ASSERT_EQ(eigen_value_range(4, 'U', D4, 2, 3, part, Zp), 0);
  EXPECT_NEAR(part[0], 2.0, 1e-14);
  EXPECT_NEAR(part[1], 3.0, 1e-14);
  double In[4] = {1, 2, 2, 1};
  EXPECT_EQ(cholesky_decomposition(2, 'U', In), 2);  // second leading minor
  EXPECT_EQ(cholesky_decomposition(2, 'q', In), -1);
}

TEST(DenseKernels, CholeskyIntoFactorRecord) {
  lmat_t *sparse = lmat_make(3, 3, 5);
  factor_t fr;
  int status = 7;
  EXPECT_EQ(cla_FactorizeCholesky(sparse, &fr.f, &status), VXERR_NOT_SUPPORTED);
  EXPECT_EQ(status, 7);
  EXPECT_EQ(fr.f.nnz, 0);
  lmat_destroy(&sparse);
  lmat_t *packed = lmat_make(3, 3, -2);
  packed->vals[0] = packed->vals[2] = packed->vals[5] = 1.0;  // identity, packed
  ASSERT_EQ(cla_FactorizeCholesky(packed, &fr.f, &status), 0);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(fr.f.nnzcap, 6);
  for (int i = 0; i < 6; i++) EXPECT_EQ(fr.f.values[i], packed->vals[i]);
  lmat_destroy(&packed);
  lmat_t *psd = lmat_make(2, 2, -1);
  for (int i = 0; i < 4; i++) psd->vals[i] = 1.0;  // singular
  ASSERT_EQ(cla_FactorizeCholesky(psd, &fr.f, &status), 0);
  EXPECT_EQ(status, 1);
  lmat_destroy(&psd);
}

TEST(DenseKernels, SolvesAndProductsWithTheLowerFactor) {
  lmat_t *m = lmat_make(2, 2, -1);
  const double A[4] = {4, 2, 2, 5};
  for (int i = 0; i < 4; i++) m->vals[i] = A[i];
  factor_t fr;
  int status = 0;
  ASSERT_EQ(cla_FactorizeCholesky(m, &fr.f, &status), 0);
  ASSERT_EQ(status, 2);
  // L = U' = [[2, 0], [1, 2]]: L y = b and y = L x.
  const double b[2] = {4, 7};
  double y[2], back[2];
  ASSERT_EQ(cla_FactorFSolve(&fr.f, 'U', 'T', y, b), 0);
  EXPECT_NEAR(y[0], 2.0, 1e-15);
  EXPECT_NEAR(y[1], 2.5, 1e-15);
  ASSERT_EQ(cla_FactorTimesVector(&fr.f, 'U', 'T', y, back), 0);
  EXPECT_NEAR(back[0], 4.0, 1e-15);
  EXPECT_NEAR(back[1], 7.0, 1e-15);
  factor_t bad;
  bad.f.nnz = 5;
  bad.f.dim = 2;
  double x[2] = {0, 0};
  EXPECT_EQ(cla_FactorFSolve(&bad.f, 'U', 'T', x, b), VXERR_INTERNAL_ERROR);
  EXPECT_EQ(x[0], 4.0);
  EXPECT_EQ(x[1], 7.0);
  lmat_t *C = lmat_make(2, 2, -1), *P = lmat_make(2, 2, -2);
  ASSERT_EQ(cla_LMatrixTimesLMatrix(m, "N", m, "T", C), 0);
  EXPECT_NEAR(C->vals[0], 20.0, 1e-14);
  EXPECT_EQ(cla_LMatrixTimesLMatrix(m, "N", P, "T", C), VXERR_NOT_SUPPORTED);
  lmat_destroy(&C);
  lmat_destroy(&P);
  lmat_destroy(&m);
}

}  // namespace
