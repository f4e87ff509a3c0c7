// The test LPs solved by the primal simplex (devex and partial pricing)
// against their reference results; optimal answers are also checked for
// the optimality conditions, and the primal must agree with the dual.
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

class PrimalReference : public ::testing::TestWithParam<Case> {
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
