// The test LPs solved with VXoptimize against their reference results; each
// optimal answer is also checked for the optimality conditions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "lp_cases.h"
#include "lp_check.h"
#include "varno.h"

namespace {

using lpcases::Case;
using lpcases::data;
using lpcases::kCases;

class LpReference : public lpcases::ModelTest<Case> {};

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
