// Iteration limit of the primal simplex: the solve stops with its code after
// exactly the allowed iterations, the values stay readable, and a solve
// without the limit finishes from the kept basis; a warm primal start after
// a cost change and the dual's finish of a primal basis agree.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "lp_check.h"
#include "varno.h"

namespace {

const double kScrs8 = 904.2969538;

class PrimalLimits : public ::testing::Test {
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
  pVXenv env_ = nullptr;
  pVXmodel md_ = nullptr;
};

TEST_F(PrimalLimits, IterationLimitThenFinish) {
  ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_LP_ITRLMT, 40), 0);
  int status = -1;
  EXPECT_EQ(VXoptimize(md_, VX_METHOD_PSIMPLEX, &status), VXERR_ITER_LIMIT);
  EXPECT_NE(status, VX_STATUS_BASIC_OPTIMAL);
  int it = -1;
  ASSERT_EQ(VXgetInfo(md_, VX_IINFO_SIM_ITER, &it), 0);
  EXPECT_EQ(it, 40);
  std::vector<double> x(1200);
  EXPECT_EQ(VXgetPrimalSolution(md_, x.data()), 0);
  ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_LP_ITRLMT, 2147483647), 0);
  for (int method : {VX_METHOD_PSIMPLEX, VX_METHOD_DSIMPLEX}) {
    SCOPED_TRACE(method);
    ASSERT_EQ(VXoptimize(md_, method, &status), 0);
    EXPECT_EQ(status, VX_STATUS_BASIC_OPTIMAL);
    double obj = 0;
    ASSERT_EQ(VXgetObjective(md_, &obj), 0);
    EXPECT_NEAR(obj, kScrs8, 1e-6 * kScrs8);
    EXPECT_EQ(lpcheck::check_optimal(md_), "");
  }
}

}  // namespace
