// The presolved path with and without the dual reductions: every test LP
// reaches the same optimum both ways, and an infeasible LP is reported as
// infeasible only when the dual reductions are off (with them on, the
// reduced LP may have lost the solutions of an unbounded input: status 6).
#include <cmath>
#include <string>

#include "clib/simplex/splex_pam.h"
#include "spx_fixture.h"

namespace {

const int kPrepPath = 8192;

struct Case {
  const char *file;
  bool optimal;
};

const Case kCases[] = {
    {"afiro.mps", true},    {"adlittle.mps", true}, {"avgas.mps", true},
    {"blending.mps", true}, {"e226.mps", true},     {"etamacro.mps", true},
    {"israel.mps", true},   {"scrs8.mps", true},    {"sctest.mps", true},
    {"smalllp.mps", true},  {"standata.mps", true}, {"standgub.mps", true},
    {"standmps.mps", true}, {"box1.mps", false},    {"forest6.mps", false},
    {"refinery.mps", false}, {"woodinfe.mps", false},
};

class DualPresolve : public SpxFixture, public ::testing::WithParamInterface<Case> {
 protected:
  // Solves through the presolved path with the dual reductions on or off.
  void Solve(int method, int dual, int *status, double *obj) {
    int lvl = 0;
    ASSERT_EQ(VXgetModelIntParameter(model_, VX_IPARAM_LP_PRELEVEL, &lvl), 0);
    ASSERT_EQ(VXsetModelIntParameter(model_, VX_IPARAM_LP_PRELEVEL, lvl | kPrepPath), 0);
    ASSERT_EQ(VXsetModelIntParameter(model_, VX_IPARAM_SOLVER_RESTART, 1), 0);
    ASSERT_NE(model_->splex_pam, nullptr);
    model_->splex_pam->prepctl3 = dual;
    *status = -1;
    ASSERT_EQ(VXoptimize(model_, method, status), 0);
    *obj = 0;
    if (*status == VX_STATUS_BASIC_OPTIMAL) ASSERT_EQ(VXgetObjective(model_, obj), 0);
  }
};

TEST_P(DualPresolve, SameResultWithAndWithout) {
  const Case &c = GetParam();
  ASSERT_TRUE(ReadMps(c.file));
  for (int method : {VX_METHOD_PSIMPLEX, VX_METHOD_DSIMPLEX}) {
    SCOPED_TRACE(method);
    int s_off = -1, s_on = -1;
    double o_off = 0, o_on = 0;
    Solve(method, 0, &s_off, &o_off);
    if (HasFatalFailure()) return;
    Solve(method, 1, &s_on, &o_on);
    if (HasFatalFailure()) return;
    if (c.optimal) {
      EXPECT_EQ(s_off, VX_STATUS_BASIC_OPTIMAL);
      EXPECT_EQ(s_on, VX_STATUS_BASIC_OPTIMAL);
      EXPECT_NEAR(o_on, o_off, 1e-7 * (1 + std::fabs(o_off)));
    } else {
      EXPECT_EQ(s_off, VX_STATUS_INFEASIBLE);
      EXPECT_EQ(s_on, VX_STATUS_INFORUNB);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(TestLps, DualPresolve, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case> &i) {
                           std::string s = i.param.file;
                           return s.substr(0, s.find('.'));
                         });

}  // namespace
