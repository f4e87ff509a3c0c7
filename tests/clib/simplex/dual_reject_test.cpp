// Rows whose pivot candidates all lie below a large pivot tolerance: the
// dual simplex rejects them (marked and skipped by the row choice), gives up
// after too many rejections and hands the basis to the primal simplex; such
// a row never proves infeasibility.
#include <gtest/gtest.h>

#include <string>

#include "varno.h"

namespace {

const double kInf = 1e30;

void collect(pVXmodel, char *line, void *data) { *static_cast<std::string *>(data) += line; }

class DualReject : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = VXcreateEnvProdCodeMask(&err, 0x80000);
    ASSERT_NE(env_, nullptr);
    md_ = VXcreateModel(env_, &err);
    ASSERT_NE(md_, nullptr);
  }
  void TearDown() override {
    VXdeleteModel(&md_);
    VXdeleteEnv(&env_);
  }
  // Sets the logging, the phase of the test and pivot tolerance 0.9
  // (0.09 in force while the iteration count is small), then solves.
  int solve() {
    EXPECT_EQ(VXsetModelLogfunc(md_, collect, &log_), 0);
    EXPECT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_LP_PRTFG, 1), 0);
    EXPECT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_LP_SCALE, 0), 0);
    EXPECT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_SPLEX_DUAL_PHASE, GetParam()), 0);
    EXPECT_EQ(VXsetModelDouParameter(md_, VX_DPARAM_LP_PIV_ZEROTOL, 0.9), 0);
    int st = -1;
    EXPECT_EQ(VXoptimize(md_, VX_METHOD_DSIMPLEX, &st), 0);
    return st;
  }
  pVXenv env_ = nullptr;
  pVXmodel md_ = nullptr;
  std::string log_;
};

TEST_P(DualReject, TinyCandidatesAreRejectedNotTakenForInfeasibility) {
  // min x0 + x1 + x2  s.t.  0.05 (x0 + x1) >= 1, 0.05 (x1 + x2) >= 1,
  // 0.05 (x0 + x2) >= 1, x >= 0: optimum 30 at x = (10, 10, 10).
  double c[3] = {1, 1, 1}, b[3] = {1, 1, 1}, a[6] = {0.05, 0.05, 0.05, 0.05, 0.05, 0.05};
  int beg[4] = {0, 2, 4, 6}, row[6] = {0, 2, 0, 1, 1, 2};
  double l[3] = {0, 0, 0}, u[3] = {kInf, kInf, kInf};
  ASSERT_EQ(VXloadLPData(md_, 3, 3, VX_MIN, 0.0, c, b, "GGG", 6, beg, nullptr, a, row, l, u), 0);
  ASSERT_EQ(solve(), VX_STATUS_BASIC_OPTIMAL) << log_;
  double obj = 0, x[3];
  ASSERT_EQ(VXgetInfo(md_, VX_DINFO_POBJ, &obj), 0);
  EXPECT_NEAR(obj, 30.0, 1e-9);
  ASSERT_EQ(VXgetPrimalSolution(md_, x), 0);
  EXPECT_NEAR(x[0] + x[1], 20.0, 1e-9);
  EXPECT_NEAR(x[1] + x[2], 20.0, 1e-9);
  // Two rows rejected (n - 1 = 2), the third rejection ends the pass.
  EXPECT_NE(log_.find("\n too many rject=2 n=3 "), std::string::npos) << log_;
  EXPECT_NE(log_.find("switching to primal"), std::string::npos) << log_;
}

TEST_P(DualReject, InfeasibleLpStaysInfeasible) {
  // 0.05 (x0 + x1) >= 5 with 0 <= x <= 2: the row reaches 0.2 at most.
  double c[2] = {1, 1}, b[1] = {5}, a[2] = {0.05, 0.05};
  int beg[3] = {0, 1, 2}, row[2] = {0, 0};
  double l[2] = {0, 0}, u[2] = {2, 2};
  ASSERT_EQ(VXloadLPData(md_, 1, 2, VX_MIN, 0.0, c, b, "G", 2, beg, nullptr, a, row, l, u), 0);
  EXPECT_EQ(solve(), VX_STATUS_INFEASIBLE) << log_;
}

INSTANTIATE_TEST_SUITE_P(Phases, DualReject, ::testing::Values(0, 3),
                         [](const ::testing::TestParamInfo<int> &i) {
                           return i.param == 3 ? std::string("Phase3") : std::string("Phases12");
                         });

}  // namespace
