// SPRINT column sifting (VX_METHOD_SPRINT) on generated LPs with many more
// columns than rows: same optimum as the dual simplex, optimality conditions
// of the installed answer, several passes and a single pass, and verdicts of
// infeasible and unbounded wide LPs, and every shipped LP.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "lp_cases.h"
#include "lp_check.h"
#include "wide_lp.h"
#include "varno.h"

namespace {

using widelp::make_wide;
using widelp::Wide;

class SprintWide : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = VXcreateEnv(&err);
    ASSERT_EQ(err, 0);
  }
  void TearDown() override {
    for (auto *md : models_) VXdeleteModel(&md);
    VXdeleteEnv(&env_);
  }
  pVXmodel Load(const Wide &w) {
    int err = 0;
    pVXmodel md = VXcreateModel(env_, &err);
    EXPECT_EQ(err, 0);
    models_.push_back(md);
    EXPECT_EQ(VXloadLPData(md, w.m, w.n, w.sense, 0.0, w.c.data(), w.b.data(), w.types.c_str(),
                           static_cast<int>(w.a.size()), w.beg.data(), nullptr, w.a.data(),
                           w.rows.data(), w.l.data(), w.u.data()),
              0);
    return md;
  }
  pVXenv env_ = nullptr;
  std::vector<pVXmodel> models_;
};

TEST_F(SprintWide, SameOptimumAsDual) {
  struct Shape {
    int m, n, sense, maxpass;
  };
  // 8000 columns: several passes of 3000 columns; maxpass 1 goes straight
  // from the first subproblem to the full solve.
  const Shape shapes[] = {{40, 8000, 1, 100}, {60, 6000, -1, 100}, {40, 8000, 1, 1}};
  for (const Shape &sh : shapes) {
    SCOPED_TRACE(sh.n);
    SCOPED_TRACE(sh.maxpass);
    const Wide w = make_wide(sh.m, sh.n, sh.sense, 12345u + sh.n);
    pVXmodel ref = Load(w);
    pVXmodel spr = Load(w);
    int status = -1;
    ASSERT_EQ(VXoptimize(ref, VX_METHOD_DSIMPLEX, &status), 0);
    ASSERT_EQ(status, VX_STATUS_BASIC_OPTIMAL);
    ASSERT_EQ(VXsetModelIntParameter(spr, VX_IPARAM_LP_SPRINT_MAXPASS, sh.maxpass), 0);
    ASSERT_EQ(VXoptimize(spr, VX_METHOD_SPRINT, &status), 0);
    ASSERT_EQ(status, VX_STATUS_BASIC_OPTIMAL);
    double r = 0, o = 0;
    ASSERT_EQ(VXgetObjective(ref, &r), 0);
    ASSERT_EQ(VXgetObjective(spr, &o), 0);
    EXPECT_NEAR(o, r, 1e-7 * (1 + std::fabs(r)));
    EXPECT_EQ(lpcheck::check_optimal(spr), "");
  }
}

TEST_F(SprintWide, Verdicts) {
  pVXmodel inf = Load(make_wide(30, 5000, 1, 777u, true, false));
  int status = -1;
  ASSERT_EQ(VXoptimize(inf, VX_METHOD_SPRINT, &status), 0);
  EXPECT_EQ(status, VX_STATUS_INFEASIBLE);
  pVXmodel unb = Load(make_wide(30, 5000, 1, 778u, false, true));
  ASSERT_EQ(VXoptimize(unb, VX_METHOD_SPRINT, &status), 0);
  EXPECT_EQ(status, VX_STATUS_UNBOUNDED);
}

}  // namespace

namespace {

// Every shipped LP through column sifting: the reference status and
// objective.
class SprintShipped : public lpcases::ModelTest<lpcases::Case> {};

TEST_P(SprintShipped, ReferenceResult) {
  const lpcases::Case &c = GetParam();
  ASSERT_EQ(VXreadMPSFile(md_, lpcases::data(c.file).c_str(), 0), 0);
  int status = -1;
  ASSERT_EQ(VXoptimize(md_, VX_METHOD_SPRINT, &status), 0);
  EXPECT_EQ(status, c.status);
  if (c.status != VX_STATUS_BASIC_OPTIMAL) return;
  double obj = 0;
  ASSERT_EQ(VXgetObjective(md_, &obj), 0);
  EXPECT_NEAR(obj, c.obj, 1e-6 * (1 + std::fabs(c.obj)));
  EXPECT_EQ(lpcheck::check_optimal(md_), "");
}

// The artificial start (bit 16 of VX_IPARAM_LP_XMODE): penalty columns are
// appended, the LP is sifted from them whatever method was asked, and the
// model has its own columns again afterwards with the reference answer.
TEST_P(SprintShipped, ArtificialStart) {
  const lpcases::Case &c = GetParam();
  ASSERT_EQ(VXreadMPSFile(md_, lpcases::data(c.file).c_str(), 0), 0);
  int n0 = -1, n1 = -1, xmode = 0;
  ASSERT_EQ(VXgetInfo(md_, VX_IINFO_NUM_VARS, &n0), 0);
  ASSERT_EQ(VXgetModelIntParameter(md_, VX_IPARAM_LP_XMODE, &xmode), 0);
  ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_LP_XMODE, xmode | 16), 0);
  int status = -1;
  ASSERT_EQ(VXoptimize(md_, VX_METHOD_DSIMPLEX, &status), 0);
  ASSERT_EQ(VXgetInfo(md_, VX_IINFO_NUM_VARS, &n1), 0);
  EXPECT_EQ(n1, n0);
  if (c.status == VX_STATUS_BASIC_OPTIMAL) {
    EXPECT_EQ(status, c.status);
    double obj = 0;
    ASSERT_EQ(VXgetObjective(md_, &obj), 0);
    EXPECT_NEAR(obj, c.obj, 1e-6 * (1 + std::fabs(c.obj)));
    EXPECT_EQ(lpcheck::check_optimal(md_), "");
  } else {
    // Penalty columns cannot settle infeasibility on their own.
    EXPECT_TRUE(status == c.status || status == VX_STATUS_INFEASIBLE ||
                status == VX_STATUS_INFORUNB)
        << status;
  }
}

INSTANTIATE_TEST_SUITE_P(Lp, SprintShipped, ::testing::ValuesIn(lpcases::kCases),
                         [](const ::testing::TestParamInfo<lpcases::Case> &info) {
                           std::string s = info.param.file;
                           s = s.substr(s.find('/') + 1);
                           return s.substr(0, s.find('.'));
                         });

}  // namespace
