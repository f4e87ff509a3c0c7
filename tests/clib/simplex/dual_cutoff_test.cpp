// Objective cutoff of the dual simplex: a pass whose dual bound passes the
// cutoff stops with the cutoff verdict (traced at the detailed level), a
// cutoff beyond the optimum lets the pass finish, and the request holds for
// one pass only.
#include <gtest/gtest.h>

#include <string>

#include "varno.h"

namespace {

void collect(pVXmodel, char *line, void *data) { *static_cast<std::string *>(data) += line; }

const double kAfiroOpt = -464.753142857142;

class DualCutoff : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = VXcreateEnvProdCodeMask(&err, 0x80000);
    md_ = VXcreateModel(env_, &err);
    ASSERT_NE(md_, nullptr);
    std::string path = std::string(VARNO_TEST_DATA) + "/lp/afiro.mps";
    ASSERT_EQ(VXreadMPSFile(md_, path.c_str(), VX_MPS_FREE), 0);
    ASSERT_EQ(VXsetModelLogfunc(md_, collect, &log_), 0);
  }
  void TearDown() override {
    VXdeleteModel(&md_);
    VXdeleteEnv(&env_);
  }
  int solve_with_cutoff(double cutoff) {
    EXPECT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_SOLVER_USECUTOFFVAL, 1), 0);
    EXPECT_EQ(VXsetModelDouParameter(md_, VX_DPARAM_SOLVER_CUTOFFVAL, cutoff), 0);
    EXPECT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_SOLVER_RESTART, 1), 0);
    int st = -1;
    EXPECT_EQ(VXoptimize(md_, VX_METHOD_DSIMPLEX, &st), 0);
    return st;
  }
  pVXenv env_ = nullptr;
  pVXmodel md_ = nullptr;
  std::string log_;
};

TEST_F(DualCutoff, BoundPastTheCutoffStopsThePass) {
  ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_LP_PRTFG, 2), 0);
  EXPECT_EQ(solve_with_cutoff(-500.0), VX_STATUS_CUTOFF);
  EXPECT_NE(log_.find("\nWarning: stopping at cutoff obj="), std::string::npos) << log_;
  // One pass only.
  int use = -1;
  ASSERT_EQ(VXgetModelIntParameter(md_, VX_IPARAM_SOLVER_USECUTOFFVAL, &use), 0);
  EXPECT_EQ(use, 0);
}

TEST_F(DualCutoff, CutoffBeyondTheOptimumIsNotReached) {
  EXPECT_EQ(solve_with_cutoff(-400.0), VX_STATUS_BASIC_OPTIMAL);
  double obj = 0;
  ASSERT_EQ(VXgetInfo(md_, VX_DINFO_POBJ, &obj), 0);
  EXPECT_NEAR(obj, kAfiroOpt, 1e-7);
  EXPECT_EQ(log_.find("stopping at cutoff"), std::string::npos);
}

}  // namespace
