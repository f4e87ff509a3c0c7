// Nearest correlation matrix repairs, the LDL' set-up of symmetric list
// matrices with its solves, and the repair of a model row's quadratic terms.
#include "sampling/ncm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bnb/c/lmat.h"
#include "clib/hipo/cholsolv.h"
#include "clib/hipo/sparse_containers.h"
#include "qcheck/checkq.h"
#include "sampling/correlation.h"
#include "varno.h"

namespace {

struct env_fixture_t : ::testing::Test {
  pVXenv env = nullptr;
  SparseFactor f;
  void SetUp() override {
    int err;
    env = VXcreateEnv(&err);
    ASSERT_NE(env, nullptr);
    SparseFactor_Initialize(&f);
  }
  void TearDown() override {
    SparseFactor_Delete(&f);
    VXdeleteEnv(&env);
  }
};

lmat_t *dense(int n, const std::vector<double> &v) {
  lmat_t *m = lmat_make(n, n, -1);
  for (int i = 0; i < n * n; i++) m->vals[i] = v[(size_t)i];
  return m;
}

using NearestCorrelation = env_fixture_t;

TEST_F(NearestCorrelation, AlternatingProjectionsRepairIndefiniteMatrix) {
  lmat_t *M = dense(3, {1, 0.9, 0.9, 0.9, 1, -0.9, 0.9, -0.9, 1});
  lmat_t *Y = nullptr;
  ASSERT_EQ(VXI_solve_ncm_altp(env, &f, M, &Y), 0);
  ASSERT_NE(Y, nullptr);
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) {
      double y = Y->vals[i * 3 + j];
      if (i == j)
        EXPECT_NEAR(y, 1.0 + 2e-6, 1e-12);
      else
        EXPECT_NEAR(std::fabs(y), 0.5, 1e-5);
    }
  EXPECT_LT(f.nnz, 0);  // a dense factor of the repaired matrix
  lmat_destroy(&Y);
  // Without iterations only the shift is added, and an indefinite matrix
  // stays refused.
  VXsetEnvIntParameter(env, VX_IPARAM_SAMP_NCM_ITERLIM, 0);
  EXPECT_EQ(VXI_solve_ncm_altp(env, &f, M, nullptr), VXERR_NOT_CONVEX);
  // The least-squares model is handed to the instruction-code loader, whose
  // refusal is passed on.
  EXPECT_NE(vxi_factor_or_repair(env, 16, &f, M, nullptr), 0);
  lmat_destroy(&M);
  // A singular matrix stops after one iteration with the shifted diagonal.
  VXsetEnvIntParameter(env, VX_IPARAM_SAMP_NCM_ITERLIM, 100);
  lmat_t *S = dense(2, {1, 1, 1, 1}), *R = nullptr;
  ASSERT_EQ(vxi_factor_or_repair(env, 5, &f, S, &R), 0);
  ASSERT_NE(R, nullptr);
  EXPECT_NEAR(R->vals[0], 1.0 + 2e-6, 1e-12);
  lmat_destroy(&R);
  lmat_destroy(&S);
}

TEST(NearestCorrelationModel, LeastSquaresCodeOfOrderTwo) {
  ncm_lsq_code_t code;
  vxi_ncm_lsq_code(2, &code);
  EXPECT_EQ(code.obj_len, 29);
  ASSERT_EQ(code.row_start.size(), 3u);
  EXPECT_EQ(code.row_len[0], 8);   // column 0: one product
  EXPECT_EQ(code.row_len[2], 14);  // column 1: two products
  EXPECT_EQ(code.row_start[1], code.row_start[0] + code.row_len[0]);
  EXPECT_EQ(code.code[0], EP_PUSH_NUM);
  EXPECT_EQ(code.code[1], 3);  // the 0.0 after the three matrix entries
}

TEST(LdlSetup, StatusesAndSolves) {
  // Sparse lower triangle, column by column: [[4, 2, 0], [2, 5, 1], [0, 1, 3]].
  lmat_t *q = lmat_make(3, 3, 10);
  const int start[4] = {0, 2, 4, 5}, rows[5] = {0, 1, 1, 2, 2};
  const double vals[5] = {4, 2, 5, 1, 3};
  for (int c = 0; c < 4; c++) q->adjlist[c] = start[c];
  for (int k = 0; k < 5; k++) {
    q->subs[k] = rows[k];
    q->vals[k] = vals[k];
  }
  SparseFactor f;
  SparseFactor_Initialize(&f);
  int status = 0;
  ASSERT_EQ(setup_factor_Q(nullptr, &f, q, 3, &status), 0);
  EXPECT_EQ(status, 2);
  const double x[3] = {1, -2, 0.5};
  double y[3], back[3];
  ASSERT_EQ(SparseFactor_TimesDensearray2(&f, x, y), 0);
  ASSERT_EQ(SparseFactor_FSolve3(&f, back, y), 0);
  for (int i = 0; i < 3; i++) EXPECT_NEAR(back[i], x[i], 1e-14);
  lmat_destroy(&q);
  // Positive semidefinite: a zero pivot is dropped.
  lmat_t *psd = dense(2, {1, 1, 1, 1});
  ASSERT_EQ(setup_factor_Q(nullptr, &f, psd, 2, &status), 0);
  EXPECT_EQ(status, 4);
  lmat_destroy(&psd);
  lmat_t *ind = dense(2, {1, 2, 2, 1});
  ASSERT_EQ(setup_factor_Q(nullptr, &f, ind, 2, &status), 0);
  EXPECT_EQ(status, 1);
  lmat_destroy(&ind);
  SparseFactor_Delete(&f);
}

TEST_F(NearestCorrelation, QuadraticTermsOfAModelRow) {
  int err = 0;
  pVXmodel m = VXcreateModel(env, &err);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(VXI_GetNearestPSD(nullptr, 0, &err), nullptr);
  EXPECT_EQ(err, VXERR_ILLEGAL_NULL_POINTER);
  const double c[2] = {1, 1}, b[1] = {10}, a[2] = {1, 1}, lo[2] = {0, 0}, up[2] = {5, 5};
  const int beg[3] = {0, 1, 2}, len[2] = {1, 1}, idx[2] = {0, 0};
  ASSERT_EQ(VXloadLPData(m, 1, 2, 1, 0.0, c, b, "L", 2, beg, len, a, idx, lo, up), 0);
  EXPECT_EQ(VXI_GetNearestPSD(m, -1, &err), nullptr);
  EXPECT_EQ(err, VXERR_QCDATA_NOT_LOADED);
  // Objective x0^2 + 4 x0 x1 + x1^2: indefinite; row 0 has no terms.
  const int qr[3] = {-1, -1, -1}, q1[3] = {0, 0, 1}, q2[3] = {0, 1, 1};
  const double qv[3] = {1, 2, 1};
  ASSERT_EQ(VXloadQCData(m, 3, qr, q1, q2, qv), 0);
  EXPECT_EQ(VXI_GetNearestPSD(m, 0, &err), nullptr);
  EXPECT_EQ(err, VXERR_NO_QCDATA_IN_ROW);
  lmat_t *fixed = VXI_GetNearestPSD(m, -1, &err);
  EXPECT_EQ(err, 0);
  ASSERT_NE(fixed, nullptr);
  lmat_destroy(&fixed);
  VXdeleteModel(&m);
}

}  // namespace
