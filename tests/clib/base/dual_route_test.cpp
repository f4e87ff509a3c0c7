// The dual route (solve the explicit dual, warm-start the primal) and the
// optimality check of a solution.
#include "clib/base/dual_route.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clib/base/model.h"
#include "clib/base/sol_records.h"
#include "clib/base/verify.h"
#include "clib/simplex/splex_pam.h"

namespace {

const double kInf = 1e30;

class DualRoute : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = VXcreateEnv(&err);
    md_ = VXcreateModel(env_, &err);
  }
  void TearDown() override {
    VXdeleteModel(&md_);
    VXdeleteEnv(&env_);
  }
  void load(int sense, std::vector<double> c, std::vector<double> b, const char *types,
            std::vector<double> a, std::vector<double> l, std::vector<double> u) {
    const int m = static_cast<int>(b.size()), n = static_cast<int>(c.size());
    std::vector<int> beg(n + 1, 0), row;
    std::vector<double> val;
    for (int j = 0; j < n; j++) {
      beg[j] = static_cast<int>(row.size());
      for (int i = 0; i < m; i++)
        if (a[i * n + j] != 0.0) row.push_back(i), val.push_back(a[i * n + j]);
    }
    beg[n] = static_cast<int>(row.size());
    ASSERT_EQ(VXloadLPData(md_, m, n, sense, 0.0, c.data(), b.data(), types, beg[n], beg.data(),
                           nullptr, val.data(), row.data(), l.data(), u.data()),
              0);
  }
  static void log(pVXmodel, char *line, void *data) {
    *static_cast<std::string *>(data) += line;
  }
  pVXenv env_ = nullptr;
  pVXmodel md_ = nullptr;
};

TEST_F(DualRoute, OptimalDualLeadsToTheOptimalPrimal) {
  load(VX_MAX, {3, 5}, {4, 12, 18}, "LLL", {1, 0, 0, 2, 3, 2}, {0, 0}, {kInf, kInf});
  ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_LP_PRELEVEL, 12), 0);
  ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_LP_SCALE, 1), 0);
  int st = 0;
  ASSERT_EQ(VXIoptimizeDual(md_, VX_METHOD_DSIMPLEX, &st), 0);
  EXPECT_EQ(st, VX_STATUS_BASIC_OPTIMAL);
  double obj = 0, x[2];
  ASSERT_EQ(VXgetInfo(md_, VX_DINFO_POBJ, &obj), 0);
  EXPECT_NEAR(obj, 36.0, 1e-9);
  ASSERT_EQ(VXgetPrimalSolution(md_, x), 0);
  EXPECT_NEAR(x[0], 2.0, 1e-9);
  EXPECT_NEAR(x[1], 6.0, 1e-9);
  int pre = 0, scale = 0, prob = -1;
  VXgetModelIntParameter(md_, VX_IPARAM_LP_PRELEVEL, &pre);
  VXgetModelIntParameter(md_, VX_IPARAM_LP_SCALE, &scale);
  VXgetModelIntParameter(md_, VX_IPARAM_PROB_TO_SOLVE, &prob);
  EXPECT_EQ(pre, 12);
  EXPECT_EQ(scale, 1);
  EXPECT_EQ(prob, 0);
  EXPECT_EQ(md_->splex_pam->dual_mark, 0);
  // The verification of the result is silent.
  std::string text;
  ASSERT_EQ(VXsetModelLogfunc(md_, log, &text), 0);
  EXPECT_EQ(VXverifyOptimality(md_), 0);
  EXPECT_EQ(text.find("Perror"), std::string::npos) << text;
}

// An infeasible dual proves only that the primal is infeasible or
// unbounded: min -x0 - x1 with x0 - x1 <= 1 is unbounded, and its dual
// (y <= 0, y >= -1, -y >= -1... ) is infeasible.
TEST_F(DualRoute, InfeasibleDualGivesInfeasibleOrUnbounded) {
  load(VX_MIN, {-1, -1}, {1}, "L", {1, -1}, {0, 0}, {kInf, kInf});
  int st = 0;
  ASSERT_EQ(VXIoptimizeDual(md_, VX_METHOD_FREE, &st), 0);
  EXPECT_EQ(st, VX_STATUS_UNKNOWN);  // no re-solve
  EXPECT_EQ(md_->sol->model_status, VX_STATUS_INFORUNB);
  EXPECT_NE(md_->sol->model_status, VX_STATUS_UNBOUNDED);
  // With the infeasibility analysis switch the primal is re-solved.
  ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_SOLVER_IUSOL, 1), 0);
  ASSERT_EQ(VXIoptimizeDual(md_, VX_METHOD_FREE, &st), 0);
  EXPECT_TRUE(st == VX_STATUS_UNBOUNDED || st == VX_STATUS_INFORUNB) << st;
}

TEST_F(DualRoute, UnboundedDualGivesInfeasibleOrUnbounded) {
  load(VX_MIN, {1, 1}, {3, 1}, "GL", {1, 1, 1, 1}, {0, 0}, {kInf, kInf});
  int st = 0;
  ASSERT_EQ(VXIoptimizeDual(md_, VX_METHOD_FREE, &st), 0);
  EXPECT_EQ(md_->sol->model_status, VX_STATUS_INFORUNB);
  EXPECT_EQ(VXIoptimizeDual(nullptr, 0, &st), VXERR_ILLEGAL_NULL_POINTER);
}

TEST_F(DualRoute, VerifyReportsViolations) {
  load(VX_MIN, {2, 3}, {4, 1}, "LL", {1, 1, 1, -1}, {0, 0}, {kInf, kInf});
  int st = 0;
  ASSERT_EQ(VXoptimize(md_, VX_METHOD_FREE, &st), 0);
  ASSERT_EQ(st, VX_STATUS_BASIC_OPTIMAL);
  std::string text;
  ASSERT_EQ(VXsetModelLogfunc(md_, log, &text), 0);
  EXPECT_EQ(VXverifyOptimality(md_), 0);
  EXPECT_EQ(text.find("Perror"), std::string::npos) << text;
  // A negative slack on an 'L' row is a primal error.
  md_->sol->slacks[0] -= 1e-6;
  EXPECT_EQ(VXverifyOptimality(md_), 0);
  EXPECT_NE(text.find("Perror="), std::string::npos);
  EXPECT_NE(text.find("WARNING: Dobj="), std::string::npos);
  // Not basic optimal: refused.
  md_->sol->model_status = VX_STATUS_OPTIMAL;
  EXPECT_EQ(VXverifyOptimality(md_), VXERR_INFO_NOT_AVAILABLE);
  md_->sol->primal_status = VX_STATUS_INFEASIBLE;
  text.clear();
  EXPECT_EQ(VXverifyOptimality(md_), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_NE(text.find("solution status=3"), std::string::npos);
  EXPECT_EQ(VXverifyOptimality(nullptr), VXERR_ILLEGAL_NULL_POINTER);
}

}  // namespace
