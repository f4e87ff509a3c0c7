// Solution summaries and counters of a solved LP read through the public
// interface: they agree with the information items, and the integer-search
// counters answer 2009 when no integer solve has run.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "varno.h"

namespace {

std::string data(const char *f) { return std::string(VARNO_TEST_DATA) + "/" + f; }

class SolutionInfo : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = VXcreateEnv(&err);
    ASSERT_EQ(err, 0);
    md_ = VXcreateModel(env_, &err);
    ASSERT_EQ(err, 0);
    ASSERT_EQ(VXreadMPSFile(md_, data("lp/afiro.mps").c_str(), VX_MPS_FREE), 0);
  }
  void TearDown() override {
    VXdeleteModel(&md_);
    VXdeleteEnv(&env_);
  }
  int info_int(int id) {
    int v = -12345;
    EXPECT_EQ(VXgetInfo(md_, id, &v), 0) << id;
    return v;
  }
  double info_dou(int id) {
    double v = -12345;
    EXPECT_EQ(VXgetInfo(md_, id, &v), 0) << id;
    return v;
  }
  pVXenv env_ = nullptr;
  pVXmodel md_ = nullptr;
};

TEST_F(SolutionInfo, SolvedLpAgreesWithInformationItems) {
  for (int method : {VX_METHOD_FREE, VX_METHOD_DSIMPLEX, VX_METHOD_PSIMPLEX}) {
    SCOPED_TRACE(method);
    // A fresh model each time, so that no basis is carried over.
    VXdeleteModel(&md_);
    int err = 0;
    md_ = VXcreateModel(env_, &err);
    ASSERT_EQ(VXreadMPSFile(md_, data("lp/afiro.mps").c_str(), VX_MPS_FREE), 0);
    int status = -1;
    ASSERT_EQ(VXoptimize(md_, method, &status), 0);
    ASSERT_EQ(status, VX_STATUS_BASIC_OPTIMAL);

    int spx = -1, bar = -1, nlp = -1;
    ASSERT_EQ(VXgetIterCount(md_, &spx, &bar, &nlp), 0);
    EXPECT_GT(spx, 0);
    EXPECT_EQ(spx, info_int(VX_IINFO_SIM_ITER));
    EXPECT_EQ(static_cast<double>(spx), info_dou(VX_DINFO_SIM_ITER));
    EXPECT_EQ(bar, info_int(VX_IINFO_BAR_ITER));
    EXPECT_EQ(nlp, info_int(VX_IINFO_NLP_ITER));
    EXPECT_EQ(spx + bar + nlp, static_cast<int>(info_dou(VX_DINFO_ALL_ITER)));
    // NULL outputs are skipped.
    EXPECT_EQ(VXgetIterCount(md_, nullptr, nullptr, nullptr), 0);

    int meth = -9, elapsed = -9, ps = -9, ds = -9, bs = -9;
    double pobj = 0, dobj = 0, pinf = -1, dinf = -1;
    ASSERT_EQ(VXgetSolutionInfo(md_, &meth, &elapsed, nullptr, nullptr, nullptr, &ps, &ds, &bs,
                                &pobj, &dobj, &pinf, &dinf),
              0);
    EXPECT_EQ(meth, info_int(VX_IINFO_METHOD));
    EXPECT_GE(meth, 0);
    EXPECT_EQ(elapsed, info_int(VX_IINFO_ELAPSED_TIME));
    EXPECT_EQ(ps, VX_STATUS_BASIC_OPTIMAL);
    EXPECT_EQ(ps, info_int(VX_IINFO_PRIMAL_STATUS));
    EXPECT_EQ(ds, info_int(VX_IINFO_DUAL_STATUS));
    EXPECT_EQ(bs, info_int(VX_IINFO_BASIC_STATUS));
    EXPECT_NEAR(pobj, -464.75314286, 1e-6);
    EXPECT_EQ(pobj, info_dou(VX_DINFO_POBJ));
    EXPECT_EQ(dobj, info_dou(VX_DINFO_DOBJ));
    EXPECT_EQ(pinf, info_dou(VX_DINFO_PINFEAS));
    EXPECT_EQ(dinf, info_dou(VX_DINFO_DINFEAS));
    EXPECT_LE(pinf, 1e-7);
    EXPECT_LE(dinf, 1e-7);
  }
}

TEST_F(SolutionInfo, LpToolIsTheSimplexOperationWord) {
  // The default word, then a changed one after a new solve.
  for (int word : {-1, 16468 ^ 0x4}) {
    if (word >= 0) ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_LP_OPRFREE, word), 0);
    int expected = -1;
    ASSERT_EQ(VXgetModelIntParameter(md_, VX_IPARAM_LP_OPRFREE, &expected), 0);
    int status = 0;
    ASSERT_EQ(VXoptimize(md_, VX_METHOD_FREE, &status), 0);
    EXPECT_EQ(info_int(VX_IINFO_LPTOOL), expected);
  }
}

// Items 21500-21502: the LU factorizations of the solve that ended well,
// that met the stability target, and in total. Each solve counts afresh.
TEST_F(SolutionInfo, FactorizationCountsOfTheSolve) {
  int status = -1;
  ASSERT_EQ(VXoptimize(md_, VX_METHOD_DSIMPLEX, &status), 0);
  const int ok = info_int(21500), stable = info_int(21501), total = info_int(21502);
  EXPECT_GE(total, 1);
  EXPECT_GE(ok, 1);
  EXPECT_LE(ok, total);
  EXPECT_LE(stable, total);
  ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_SOLVER_RESTART, 1), 0);
  ASSERT_EQ(VXoptimize(md_, VX_METHOD_PSIMPLEX, &status), 0);
  EXPECT_GE(info_int(21502), 1);
  EXPECT_LE(info_int(21502), total + 2);
}

TEST_F(SolutionInfo, UnsolvedModelHasNoSummary) {
  int meth = 0, spx = -1;
  EXPECT_EQ(VXgetSolutionInfo(md_, &meth, nullptr, &spx, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr, nullptr, nullptr),
            VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXgetIterCount(md_, &spx, nullptr, nullptr), VXERR_INFO_NOT_AVAILABLE);
  int ms = 0;
  ASSERT_EQ(VXgetInfo(md_, VX_IINFO_MODEL_STATUS, &ms), 0);
  EXPECT_EQ(ms, VX_STATUS_LOADED);
}

TEST_F(SolutionInfo, IntegerCountersNeedAnIntegerSolve) {
  int status = 0;
  ASSERT_EQ(VXoptimize(md_, VX_METHOD_FREE, &status), 0);
  double d = 0;
  int n = 0;
  EXPECT_EQ(VXgetMIPIterCount(md_, &d, &d, &d), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXgetBranchCount(md_, &n), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXgetLPCount(md_, &n), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXgetCutCount(md_, VX_IINFO_MIP_GOMORY_CUTS, &n), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXgetCurrentMIPSolutionInfo(md_, &n, nullptr, nullptr, nullptr, nullptr, nullptr,
                                        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                        nullptr),
            VXERR_INFO_NOT_AVAILABLE);
}

TEST(SolutionInfoNull, NullModelIsRefused) {
  int n = 0;
  double d = 0;
  EXPECT_EQ(VXgetSolutionInfo(nullptr, &n, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr, nullptr, nullptr),
            VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXgetIterCount(nullptr, &n, &n, &n), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXgetMIPIterCount(nullptr, &d, &d, &d), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXgetBranchCount(nullptr, &n), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXgetLPCount(nullptr, &n), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXgetCutCount(nullptr, -1, &n), VXERR_ILLEGAL_NULL_POINTER);
}

}  // namespace
