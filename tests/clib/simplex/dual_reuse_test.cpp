// The factorization of a finished pass is reused by the next pass on the
// same work record unless a refactorization is pending.
#include <gtest/gtest.h>

#include <string>

#include "clib/base/model.h"
#include "clib/base/sol_records.h"
#include "clib/simplex/glp.h"
#include "varno.h"

namespace {

class DualReuse : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = VXcreateEnvProdCodeMask(&err, 0x80000);
    ASSERT_NE(env_, nullptr);
    md_ = VXcreateModel(env_, &err);
    ASSERT_NE(md_, nullptr);
    std::string path = std::string(VARNO_TEST_DATA) + "/lp/standmps.mps";
    ASSERT_EQ(VXreadMPSFile(md_, path.c_str(), VX_MPS_FREE), 0);
  }
  void TearDown() override {
    VXdeleteModel(&md_);
    VXdeleteEnv(&env_);
  }
  pVXenv env_ = nullptr;
  pVXmodel md_ = nullptr;
};

TEST_F(DualReuse, ResolveOfAnUnchangedModelDoesNotRefactorize) {
  int status = -1;
  ASSERT_EQ(VXoptimize(md_, VX_METHOD_DSIMPLEX, &status), 0);
  ASSERT_EQ(status, VX_STATUS_BASIC_OPTIMAL);
  ASSERT_NE(md_->glp, nullptr);
  const int nfct = md_->glp->nfct;
  EXPECT_EQ(md_->glp->wfact, WFACT_NO);
  ASSERT_EQ(VXoptimize(md_, VX_METHOD_DSIMPLEX, &status), 0);
  EXPECT_EQ(status, VX_STATUS_BASIC_OPTIMAL);
  EXPECT_EQ(md_->glp->nfct, nfct);
  EXPECT_EQ(md_->sol->sim_iter, 0);
}

TEST_F(DualReuse, PendingRefactorizationIsHonoured) {
  int status = -1;
  ASSERT_EQ(VXoptimize(md_, VX_METHOD_DSIMPLEX, &status), 0);
  const int nfct = md_->glp->nfct;
  md_->glp->wfact = WFACT_REFACT;
  ASSERT_EQ(VXoptimize(md_, VX_METHOD_DSIMPLEX, &status), 0);
  EXPECT_EQ(status, VX_STATUS_BASIC_OPTIMAL);
  EXPECT_GT(md_->glp->nfct, nfct);
  EXPECT_EQ(md_->glp->wfact, WFACT_NO);
}

TEST_F(DualReuse, RefactorizationCountsStartAgainWithEachPass) {
  // Counts left from earlier passes must not push a new pass into a
  // hand-over: a pass that starts optimal ends optimal with fresh counts.
  int status = -1;
  ASSERT_EQ(VXoptimize(md_, VX_METHOD_DSIMPLEX, &status), 0);
  md_->glp->wfact_cnt[WFACT_CHKFSB] = 111;
  md_->glp->wfact_cnt[WFACT_REFACT] = 500;
  md_->glp->wfact = WFACT_REFACT;
  ASSERT_EQ(VXoptimize(md_, VX_METHOD_DSIMPLEX, &status), 0);
  EXPECT_EQ(status, VX_STATUS_BASIC_OPTIMAL);
  EXPECT_LT(md_->glp->wfact_cnt[WFACT_CHKFSB], 111);
  EXPECT_LT(md_->glp->wfact_cnt[WFACT_REFACT], 500);
}

}  // namespace
