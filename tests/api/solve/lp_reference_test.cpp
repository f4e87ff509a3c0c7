// The test LPs solved with VXoptimize against their reference results; each
// optimal answer is also checked for the optimality conditions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "lp_check.h"
#include "varno.h"

namespace {

struct Case {
  const char *file;
  int status;  // expected model status
  double obj;  // reference objective (optimal cases)
};

const Case kCases[] = {
    {"lp/afiro.mps", VX_STATUS_BASIC_OPTIMAL, -464.75314286},
    {"lp/adlittle.mps", VX_STATUS_BASIC_OPTIMAL, 225494.96316},
    {"lp/avgas.mps", VX_STATUS_BASIC_OPTIMAL, -7.75},
    {"lp/blending.mps", VX_STATUS_BASIC_OPTIMAL, -3200},
    {"lp/e226.mps", VX_STATUS_BASIC_OPTIMAL, -11.638929066},
    {"lp/etamacro.mps", VX_STATUS_BASIC_OPTIMAL, -755.7152333},
    {"lp/israel.mps", VX_STATUS_BASIC_OPTIMAL, -896644.82186},
    {"lp/scrs8.mps", VX_STATUS_BASIC_OPTIMAL, 904.2969538},
    {"lp/sctest.mps", VX_STATUS_BASIC_OPTIMAL, 5.75},
    {"lp/smalllp.mps", VX_STATUS_BASIC_OPTIMAL, 54},
    {"lp/standata.mps", VX_STATUS_BASIC_OPTIMAL, 1257.6995},
    {"lp/standgub.mps", VX_STATUS_BASIC_OPTIMAL, 1257.6995},
    {"lp/standmps.mps", VX_STATUS_BASIC_OPTIMAL, 1406.0175},
    {"lp/box1.mps", VX_STATUS_INFEASIBLE, 0},
    {"lp/forest6.mps", VX_STATUS_INFEASIBLE, 0},
    {"lp/refinery.mps", VX_STATUS_INFEASIBLE, 0},
    {"lp/woodinfe.mps", VX_STATUS_INFEASIBLE, 0},
};

class LpReference : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = VXcreateEnv(&err);
    ASSERT_EQ(err, 0);
    md_ = VXcreateModel(env_, &err);
    ASSERT_EQ(err, 0);
  }
  void TearDown() override {
    VXdeleteModel(&md_);
    VXdeleteEnv(&env_);
  }
  pVXenv env_ = nullptr;
  pVXmodel md_ = nullptr;
};

std::string data(const char *f) { return std::string(VARNO_TEST_DATA) + "/" + f; }

TEST_P(LpReference, SolvesToReference) {
  const Case &c = GetParam();
  ASSERT_EQ(VXreadMPSFile(md_, data(c.file).c_str(), VX_MPS_FREE), 0);
  for (int method : {VX_METHOD_FREE, VX_METHOD_DSIMPLEX}) {
    SCOPED_TRACE(method);
    VXfreeSolverMemory(md_);
    int status = -1;
    ASSERT_EQ(VXoptimize(md_, method, &status), 0);
    EXPECT_EQ(status, c.status);
    int info = -1;
    ASSERT_EQ(VXgetInfo(md_, VX_IINFO_MODEL_STATUS, &info), 0);
    EXPECT_EQ(info, c.status);
    if (c.status != VX_STATUS_BASIC_OPTIMAL) continue;
    double obj = 0;
    ASSERT_EQ(VXgetObjective(md_, &obj), 0);
    EXPECT_NEAR(obj, c.obj, 1e-6 * (1 + std::fabs(c.obj)));
    EXPECT_EQ(lpcheck::check_optimal(md_), "");
    // The basis holds one basic variable per row; information items agree.
    int m = 0, n = 0;
    ASSERT_EQ(VXgetInfo(md_, VX_IINFO_NUM_CONS, &m), 0);
    ASSERT_EQ(VXgetInfo(md_, VX_IINFO_NUM_VARS, &n), 0);
    std::vector<int> cb(n + 1), rb(m + 1);
    ASSERT_EQ(VXgetBasis(md_, cb.data(), rb.data()), 0);
    int basic = 0;
    for (int j = 0; j < n; j++) basic += cb[j] >= 0;
    for (int i = 0; i < m; i++) basic += rb[i] >= 0;
    EXPECT_EQ(basic, m);
    double pobj = 0, dobj = 0;
    ASSERT_EQ(VXgetInfo(md_, VX_DINFO_POBJ, &pobj), 0);
    ASSERT_EQ(VXgetInfo(md_, VX_DINFO_DOBJ, &dobj), 0);
    EXPECT_EQ(pobj, obj);
    EXPECT_NEAR(dobj, obj, 1e-6 * (1 + std::fabs(obj)));
    // A second solve of the unchanged model starts from the optimal basis.
    ASSERT_EQ(VXoptimize(md_, method, &status), 0);
    int iter = -1;
    ASSERT_EQ(VXgetInfo(md_, VX_IINFO_SIM_ITER, &iter), 0);
    EXPECT_EQ(iter, 0);
    ASSERT_EQ(VXgetObjective(md_, &obj), 0);
    EXPECT_NEAR(obj, c.obj, 1e-6 * (1 + std::fabs(c.obj)));
  }
}

INSTANTIATE_TEST_SUITE_P(TestLps, LpReference, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case> &i) {
                           std::string s = i.param.file + 3;
                           return s.substr(0, s.find('.'));
                         });

}  // namespace
