// The progress callback and the interrupt flag stop the dual simplex with
// "User interrupt." (2023); the model stays usable for the next solve.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "clib/base/model.h"
#include "clib/base/sol_records.h"
#include "clib/simplex/ctrlc.h"
#include "varno.h"

namespace {

struct Counter {
  int calls = 0;
  int stop_after = 0;  // return non-zero from this call on (0: never)
};

int progress(pVXmodel, int, void *data) {
  Counter *c = static_cast<Counter *>(data);
  c->calls++;
  return (c->stop_after > 0 && c->calls >= c->stop_after) ? 1 : 0;
}

class DualInterrupt : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = VXcreateEnvProdCodeMask(&err, 0x80000);
    ASSERT_NE(env_, nullptr);
    md_ = VXcreateModel(env_, &err);
    ASSERT_NE(md_, nullptr);
    std::string path = std::string(VARNO_TEST_DATA) + "/lp/scrs8.mps";
    ASSERT_EQ(VXreadMPSFile(md_, path.c_str(), VX_MPS_FREE), 0);
    // Call the progress callback at every checkpoint.
    ASSERT_EQ(VXsetModelDouParameter(md_, VX_DPARAM_CALLBACKFREQ, 0.0), 0);
  }
  void TearDown() override {
    VXrestorectrlc();
    VXdeleteModel(&md_);
    VXdeleteEnv(&env_);
  }
  void finish_solve() {
    md_->cb_progress = nullptr;
    int status = -1;
    ASSERT_EQ(VXoptimize(md_, VX_METHOD_FREE, &status), 0);
    EXPECT_EQ(status, VX_STATUS_BASIC_OPTIMAL);
    double obj = 0;
    ASSERT_EQ(VXgetObjective(md_, &obj), 0);
    EXPECT_NEAR(obj, 904.2969538, 1e-3);
  }
  pVXenv env_ = nullptr;
  pVXmodel md_ = nullptr;
};

TEST_F(DualInterrupt, CallbackIsCalledDuringTheSolve) {
  Counter c;
  md_->cb_progress = progress;
  md_->cb_progress_data = &c;
  int status = -1;
  ASSERT_EQ(VXoptimize(md_, VX_METHOD_FREE, &status), 0);
  EXPECT_EQ(status, VX_STATUS_BASIC_OPTIMAL);
  EXPECT_GT(c.calls, 10);
}

TEST_F(DualInterrupt, CallbackStopsTheSolve) {
  Counter c;
  c.stop_after = 20;
  md_->cb_progress = progress;
  md_->cb_progress_data = &c;
  int status = -1;
  EXPECT_EQ(VXoptimize(md_, VX_METHOD_FREE, &status), VXERR_USER_INTERRUPT);
  EXPECT_NE(status, VX_STATUS_BASIC_OPTIMAL);
  EXPECT_LT(md_->sol->sim_iter, 100);
  finish_solve();
}

TEST_F(DualInterrupt, BreakFlagStopsTheSolve) {
  ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_ALLOW_CNTRLBREAK, 1), 0);
  vxi_raise_ctrlc();
  int status = -1;
  EXPECT_EQ(VXoptimize(md_, VX_METHOD_FREE, &status), VXERR_USER_INTERRUPT);
  VXresetctrlc();
  finish_solve();
}

}  // namespace
