// Iteration and time limits stop a solve with their codes and leave the
// model usable; re-optimization after a change starts from the basis kept
// from the previous solve.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "lp_check.h"
#include "varno.h"

namespace {

const double kScrs8 = 904.2969538;

class LpLimits : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = VXcreateEnv(&err);
    ASSERT_EQ(err, 0);
    md_ = VXcreateModel(env_, &err);
    ASSERT_EQ(err, 0);
    std::string path = std::string(VARNO_TEST_DATA) + "/lp/scrs8.mps";
    ASSERT_EQ(VXreadMPSFile(md_, path.c_str(), VX_MPS_FREE), 0);
  }
  void TearDown() override {
    VXdeleteModel(&md_);
    VXdeleteEnv(&env_);
  }
  int iterations() {
    int it = -1;
    EXPECT_EQ(VXgetInfo(md_, VX_IINFO_SIM_ITER, &it), 0);
    return it;
  }
  double objective() {
    double v = 0;
    EXPECT_EQ(VXgetObjective(md_, &v), 0);
    return v;
  }
  pVXenv env_ = nullptr;
  pVXmodel md_ = nullptr;
};

TEST_F(LpLimits, IterationLimitStopsAndSolveGoesOn) {
  ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_LP_ITRLMT, 25), 0);
  int status = -1;
  EXPECT_EQ(VXoptimize(md_, VX_METHOD_FREE, &status), VXERR_ITER_LIMIT);
  EXPECT_NE(status, VX_STATUS_BASIC_OPTIMAL);
  EXPECT_EQ(iterations(), 25);  // a limit of N allows exactly N iterations
  // The values of the interrupted pass are there to read.
  std::vector<double> x(1200);
  EXPECT_EQ(VXgetPrimalSolution(md_, x.data()), 0);
  // Without the limit the solve finishes from where it stopped.
  ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_LP_ITRLMT, 2147483647), 0);
  ASSERT_EQ(VXoptimize(md_, VX_METHOD_FREE, &status), 0);
  EXPECT_EQ(status, VX_STATUS_BASIC_OPTIMAL);
  EXPECT_NEAR(objective(), kScrs8, 1e-6 * kScrs8);
  EXPECT_EQ(lpcheck::check_optimal(md_), "");
}

TEST_F(LpLimits, ZeroIterationLimitStopsAtFirstCheck) {
  ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_LP_ITRLMT, 0), 0);
  int status = -1;
  EXPECT_EQ(VXoptimize(md_, VX_METHOD_DSIMPLEX, &status), VXERR_ITER_LIMIT);
  EXPECT_EQ(iterations(), 0);
  ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_LP_ITRLMT, -1), 0);
  ASSERT_EQ(VXoptimize(md_, VX_METHOD_DSIMPLEX, &status), 0);
  EXPECT_EQ(status, VX_STATUS_BASIC_OPTIMAL);
}

TEST_F(LpLimits, TimeLimitStopsAndModelStaysUsable) {
  ASSERT_EQ(VXsetModelDouParameter(md_, VX_DPARAM_SOLVER_TIMLMT, 0.0), 0);
  int status = -1;
  EXPECT_EQ(VXoptimize(md_, VX_METHOD_FREE, &status), VXERR_TIME_LIMIT);
  EXPECT_NE(status, VX_STATUS_BASIC_OPTIMAL);
  ASSERT_EQ(VXsetModelDouParameter(md_, VX_DPARAM_SOLVER_TIMLMT, -1.0), 0);
  ASSERT_EQ(VXoptimize(md_, VX_METHOD_FREE, &status), 0);
  EXPECT_EQ(status, VX_STATUS_BASIC_OPTIMAL);
  EXPECT_NEAR(objective(), kScrs8, 1e-6 * kScrs8);
}

TEST_F(LpLimits, ReoptimizationStartsFromTheKeptBasis) {
  int status = -1;
  ASSERT_EQ(VXoptimize(md_, VX_METHOD_FREE, &status), 0);
  const int cold = iterations();
  ASSERT_GT(cold, 50);
  std::vector<double> x(1169), dj(1169);
  ASSERT_EQ(VXgetPrimalSolution(md_, x.data()), 0);
  // Tighten the upper bound of a column with a positive value.
  int j = -1;
  for (int k = 0; k < 1169 && j < 0; k++)
    if (x[k] > 1e-3) j = k;
  ASSERT_GE(j, 0);
  double ub = x[j] / 2;
  ASSERT_EQ(VXmodifyUpperBounds(md_, 1, &j, &ub), 0);
  ASSERT_EQ(VXoptimize(md_, VX_METHOD_FREE, &status), 0);
  const int warm = iterations();
  EXPECT_LT(warm, cold);
  if (status == VX_STATUS_BASIC_OPTIMAL) EXPECT_EQ(lpcheck::check_optimal(md_), "");
  // The same change on a fresh copy of the model solves cold, to the same
  // answer.
  double warm_obj = status == VX_STATUS_BASIC_OPTIMAL ? objective() : 0.0;
  int err = 0;
  pVXmodel fresh = VXcreateModel(env_, &err);
  std::string path = std::string(VARNO_TEST_DATA) + "/lp/scrs8.mps";
  ASSERT_EQ(VXreadMPSFile(fresh, path.c_str(), VX_MPS_FREE), 0);
  ASSERT_EQ(VXmodifyUpperBounds(fresh, 1, &j, &ub), 0);
  int st2 = -1;
  ASSERT_EQ(VXoptimize(fresh, VX_METHOD_FREE, &st2), 0);
  EXPECT_EQ(st2, status);
  if (st2 == VX_STATUS_BASIC_OPTIMAL) {
    double cold_obj = 0;
    ASSERT_EQ(VXgetObjective(fresh, &cold_obj), 0);
    EXPECT_NEAR(warm_obj, cold_obj, 1e-6 * (1 + std::fabs(cold_obj)));
  }
  VXdeleteModel(&fresh);
  // An objective change re-solves warm as well.
  ASSERT_EQ(VXmodifyUpperBounds(md_, 1, &j, &x[j]), 0);
  ASSERT_EQ(VXoptimize(md_, VX_METHOD_FREE, &status), 0);
  ASSERT_EQ(status, VX_STATUS_BASIC_OPTIMAL);
  EXPECT_NEAR(objective(), kScrs8, 1e-6 * kScrs8);
  ASSERT_EQ(VXgetReducedCosts(md_, dj.data()), 0);
  int k = -1;
  for (int c = 0; c < 1169 && k < 0; c++)
    if (x[c] < 1e-9 && dj[c] > 1e-3) k = c;
  ASSERT_GE(k, 0);
  double c0 = 0;
  std::vector<double> cost(1169);
  ASSERT_EQ(VXgetLPData(md_, nullptr, nullptr, cost.data(), nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr, nullptr),
            0);
  c0 = cost[k] - 2 * dj[k];  // makes column k attractive
  ASSERT_EQ(VXmodifyObjective(md_, 1, &k, &c0), 0);
  ASSERT_EQ(VXoptimize(md_, VX_METHOD_FREE, &status), 0);
  EXPECT_LT(iterations(), cold);
  if (status == VX_STATUS_BASIC_OPTIMAL) EXPECT_EQ(lpcheck::check_optimal(md_), "");
}

TEST_F(LpLimits, ObjectiveCutoffStopsOneSolve) {
  // A cutoff below the optimum of a minimization: the dual bound passes it.
  ASSERT_EQ(VXsetModelDouParameter(md_, VX_DPARAM_SOLVER_CUTOFFVAL, 850.0), 0);
  int status = -1;
  ASSERT_EQ(VXoptimize(md_, VX_METHOD_DSIMPLEX, &status), 0);
  EXPECT_EQ(status, VX_STATUS_CUTOFF);
  // The cutoff held for that solve only.
  VXfreeSolverMemory(md_);
  ASSERT_EQ(VXoptimize(md_, VX_METHOD_DSIMPLEX, &status), 0);
  EXPECT_EQ(status, VX_STATUS_BASIC_OPTIMAL);
  // A cutoff above the optimum never triggers.
  VXfreeSolverMemory(md_);
  ASSERT_EQ(VXsetModelDouParameter(md_, VX_DPARAM_SOLVER_CUTOFFVAL, 950.0), 0);
  ASSERT_EQ(VXoptimize(md_, VX_METHOD_DSIMPLEX, &status), 0);
  EXPECT_EQ(status, VX_STATUS_BASIC_OPTIMAL);
  EXPECT_NEAR(objective(), kScrs8, 1e-6 * kScrs8);
}

}  // namespace
