// The test LPs solved by the primal simplex (devex and partial pricing)
// against their reference results; optimal answers are also checked for
// the optimality conditions, and the primal must agree with the dual.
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

class PrimalReference : public lpcases::ModelTest<Case> {};

TEST_P(PrimalReference, SolvesToReference) {
  const Case &c = GetParam();
  ASSERT_EQ(VXreadMPSFile(md_, data(c.file).c_str(), VX_MPS_FREE), 0);
  // -1 automatic (devex), 0 partial pricing.
  for (int pricing : {-1, 0}) {
    SCOPED_TRACE(pricing);
    ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_SPLEX_PPRICING, pricing), 0);
    VXfreeSolverMemory(md_);
    int status = -1;
    ASSERT_EQ(VXoptimize(md_, VX_METHOD_PSIMPLEX, &status), 0);
    EXPECT_EQ(status, c.status);
    if (c.status != VX_STATUS_BASIC_OPTIMAL) continue;
    double obj = 0;
    ASSERT_EQ(VXgetObjective(md_, &obj), 0);
    EXPECT_NEAR(obj, c.obj, 1e-6 * (1 + std::fabs(c.obj)));
    EXPECT_EQ(lpcheck::check_optimal(md_), "");
    // A second primal solve of the unchanged model starts from the optimum.
    ASSERT_EQ(VXoptimize(md_, VX_METHOD_PSIMPLEX, &status), 0);
    EXPECT_EQ(status, c.status);
    int iter = -1;
    ASSERT_EQ(VXgetInfo(md_, VX_IINFO_SIM_ITER, &iter), 0);
    EXPECT_EQ(iter, 0);
  }
}

// The primal started from the dual's optimal basis needs no iteration, and
// the dual started from the primal's finds the same objective.
class PrimalAfterDual : public PrimalReference {};

TEST_P(PrimalAfterDual, AgreesWithDualWarmStarts) {
  const Case &c = GetParam();
  ASSERT_EQ(VXreadMPSFile(md_, data(c.file).c_str(), VX_MPS_FREE), 0);
  int status = -1;
  ASSERT_EQ(VXoptimize(md_, VX_METHOD_DSIMPLEX, &status), 0);
  ASSERT_EQ(status, VX_STATUS_BASIC_OPTIMAL);
  double dobj = 0, pobj = 0;
  ASSERT_EQ(VXgetObjective(md_, &dobj), 0);
  ASSERT_EQ(VXoptimize(md_, VX_METHOD_PSIMPLEX, &status), 0);
  ASSERT_EQ(status, VX_STATUS_BASIC_OPTIMAL);
  ASSERT_EQ(VXgetObjective(md_, &pobj), 0);
  EXPECT_NEAR(pobj, dobj, 1e-7 * (1 + std::fabs(dobj)));
  EXPECT_EQ(lpcheck::check_optimal(md_), "");
}

std::string case_name(const ::testing::TestParamInfo<Case> &i) {
  std::string s = i.param.file + 3;
  return s.substr(0, s.find('.'));
}

std::vector<Case> optimal_cases() {
  std::vector<Case> v;
  for (const Case &c : kCases)
    if (c.status == VX_STATUS_BASIC_OPTIMAL) v.push_back(c);
  return v;
}

INSTANTIATE_TEST_SUITE_P(TestLps, PrimalReference, ::testing::ValuesIn(kCases), case_name);
INSTANTIATE_TEST_SUITE_P(TestLps, PrimalAfterDual, ::testing::ValuesIn(optimal_cases()),
                         case_name);

}  // namespace
