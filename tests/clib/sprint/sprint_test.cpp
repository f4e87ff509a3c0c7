// Column sifting with the artificial penalty columns that the simplex entry
// adds before it (the artificial-column operations of the model store and
// their removal at the end of the run), the pass rules seen in the log, and
// the time limit reached between passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "../../api/solve/lp_cases.h"
#include "../../api/solve/lp_check.h"
#include "../../api/solve/wide_lp.h"
#include "clib/base/art_columns.h"
#include "clib/base/model.h"
#include "varno.h"

namespace {


using widelp::make_wide;
using widelp::Wide;

void log_to(pVXmodel, char *text, void *user) { *static_cast<std::string *>(user) += text; }

class Sprint : public ::testing::Test {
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
  pVXmodel Load(int m, int n, int sense, const std::vector<double> &c,
                const std::vector<double> &b, const std::string &types,
                const std::vector<int> &beg, const std::vector<double> &a,
                const std::vector<int> &rows, const std::vector<double> &l,
                const std::vector<double> &u) {
    int err = 0;
    pVXmodel md = VXcreateModel(env_, &err);
    EXPECT_EQ(err, 0);
    models_.push_back(md);
    EXPECT_EQ(VXloadLPData(md, m, n, sense, 0.0, c.data(), b.data(), types.c_str(),
                           static_cast<int>(a.size()), beg.data(), nullptr, a.data(), rows.data(),
                           l.data(), u.data()),
              0);
    return md;
  }
  pVXmodel Load(const Wide &w) {
    return Load(w.m, w.n, w.sense, w.c, w.b, w.types, w.beg, w.a, w.rows, w.l, w.u);
  }
  // Penalty of the simplex entry: sqrt(n) times the largest cost, at least
  // the big-M value.
  static double Penalty(const Wide &w) {
    double cmax = 0;
    for (double c : w.c) cmax = std::max(cmax, std::fabs(c));
    return std::max(1e6, std::sqrt(static_cast<double>(w.n)) * cmax);
  }
  pVXenv env_ = nullptr;
  std::vector<pVXmodel> models_;
};

TEST_F(Sprint, ArtificialColumnsAddAndRemove) {
  // Rows: x0 + x1 <= 4 (holds at 0), x0 - x1 = 3 (violated, needs +1),
  // x0 + x1 >= -2 (holds), -x0 = -5 with x0 in [1, 9] (at x0 = 1: -1 > -5,
  // violated with a negative slack, needs -1).
  pVXmodel md = Load(4, 2, 1, {1, 1}, {4, 3, -2, -5}, "LEGE", {0, 4, 7},
                     {1, 1, 1, -1, 1, -1, 1}, {0, 1, 2, 3, 0, 1, 2}, {1, 0}, {9, 5});
  std::string log;
  ASSERT_EQ(VXsetModelLogfunc(md, log_to, &log), 0);
  ASSERT_EQ(VXaddArtColumns(md, 0, 0.0), 0);
  EXPECT_EQ(md->n_art, 2);
  ASSERT_EQ(md->n_vars, 4);
  EXPECT_NE(log.find("Added 2 artificial cols with penalty '1e+08'"), std::string::npos) << log;
  // Column 2: +1 in row 1; column 3: -1 in row 3; cost 1e8, bounds [0, inf).
  EXPECT_EQ(md->a_len[2], 1);
  EXPECT_EQ(md->a_row[md->a_beg[2]], 1);
  EXPECT_EQ(md->a_coef[md->a_beg[2]], 1.0);
  EXPECT_EQ(md->a_row[md->a_beg[3]], 3);
  EXPECT_EQ(md->a_coef[md->a_beg[3]], -1.0);
  EXPECT_EQ(md->obj_coef[2], 1e8);
  EXPECT_EQ(md->lower[3], 0.0);
  EXPECT_GE(md->upper[3], 1e30);
  EXPECT_EQ(VXaddArtColumns(md, 0, 5.0), VXERR_DATA_TERM_EXIST);
  ASSERT_EQ(VXdelArtColumns(md, 0), 0);
  EXPECT_EQ(md->n_art, 0);
  EXPECT_EQ(md->n_vars, 2);
  EXPECT_EQ(VXdelArtColumns(md, 0), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXaddArtColumns(nullptr, 0, 1.0), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXdelArtColumns(nullptr, 0), VXERR_ILLEGAL_NULL_POINTER);

  // Maximization: the cost carries the sense; a model feasible at its
  // reference point gets none.
  pVXmodel mx = Load(1, 1, -1, {1}, {3}, "E", {0, 1}, {1}, {0}, {0}, {9});
  ASSERT_EQ(VXaddArtColumns(mx, 0, 7.0), 0);
  ASSERT_EQ(mx->n_art, 1);
  EXPECT_EQ(mx->obj_coef[1], -7.0);
  pVXmodel ok = Load(1, 1, 1, {1}, {3}, "L", {0, 1}, {1}, {0}, {0}, {9});
  ASSERT_EQ(VXaddArtColumns(ok, 0, 7.0), 0);
  EXPECT_EQ(ok->n_art, 0);
  EXPECT_EQ(ok->n_vars, 1);
}

TEST_F(Sprint, WithArtificialsSameOptimumAsDual) {
  struct Shape {
    int m, n, sense, maxpass;
  };
  const Shape shapes[] = {{40, 8000, 1, 100},    {60, 6000, -1, 100}, {40, 8000, 1, 1},
                          {100, 20000, 1, 100}, {200, 40000, -1, 100}};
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
    ASSERT_EQ(VXaddArtColumns(spr, 0, Penalty(w)), 0);
    ASSERT_GT(spr->n_art, 0);
    ASSERT_EQ(VXoptimize(spr, VX_METHOD_SPRINT, &status), 0);
    ASSERT_EQ(status, VX_STATUS_BASIC_OPTIMAL);
    // The artificials are gone again.
    EXPECT_EQ(spr->n_art, 0);
    EXPECT_EQ(spr->n_vars, w.n);
    double r = 0, o = 0;
    ASSERT_EQ(VXgetObjective(ref, &r), 0);
    ASSERT_EQ(VXgetObjective(spr, &o), 0);
    EXPECT_NEAR(o, r, 1e-7 * (1 + std::fabs(r)));
    EXPECT_EQ(lpcheck::check_optimal(spr), "");
  }
}

}  // namespace

namespace {

TEST_F(Sprint, WithArtificialsVerdicts) {
  struct Case {
    bool infeasible, unbounded;
    int status;
  };
  const Case cases[] = {{true, false, VX_STATUS_INFEASIBLE}, {false, true, VX_STATUS_UNBOUNDED}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.status);
    const Wide w = make_wide(30, 5000, 1, 777u, c.infeasible, c.unbounded);
    pVXmodel md = Load(w);
    ASSERT_EQ(VXaddArtColumns(md, 0, Penalty(w)), 0);
    int status = -1;
    ASSERT_EQ(VXoptimize(md, VX_METHOD_SPRINT, &status), 0);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(md->n_art, 0);
    EXPECT_EQ(md->n_vars, w.n);
  }
}

TEST_F(Sprint, PassRulesInTheLog) {
  struct Case {
    int n, maxpass;
    std::vector<std::string> lines;
  };
  // 1200 columns and 21 rows: the second subproblem holds every variable,
  // so its pricing finds nothing; maxpass 1 stops after pass 0.
  const Case cases[] = {
      {1200,
       100,
       {"\nSPRINT:Start of pass 1", "\nSPRINT:Creating subproblem with ncons:21, nvars:%d.. ",
        "\nSPRINT:Done pass #1, min(dj[]|j in N):"}},
      {1200, 1, {"\nSPRINT: Maximum passes has been reached 0."}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.maxpass);
    const Wide w = make_wide(20, c.n, 1, 99u);
    pVXmodel ref = Load(w);
    pVXmodel md = Load(w);
    std::string log;
    ASSERT_EQ(VXsetModelLogfunc(md, log_to, &log), 0);
    ASSERT_EQ(VXsetModelIntParameter(md, VX_IPARAM_LP_PRINTLEVEL, 2), 0);
    ASSERT_EQ(VXsetModelIntParameter(md, VX_IPARAM_LP_SPRINT_MAXPASS, c.maxpass), 0);
    ASSERT_EQ(VXaddArtColumns(md, 0, Penalty(w)), 0);
    int status = -1;
    const int nvars = md->n_vars;
    ASSERT_EQ(VXoptimize(md, VX_METHOD_SPRINT, &status), 0);
    ASSERT_EQ(status, VX_STATUS_BASIC_OPTIMAL);
    for (std::string line : c.lines) {
      // Every variable of the model with its artificials, and the logicals.
      const size_t at = line.find("%d");
      if (at != std::string::npos) line.replace(at, 2, std::to_string(nvars + w.m));
      EXPECT_NE(log.find(line), std::string::npos) << line;
    }
    EXPECT_EQ(log.find("\nSPRINT:Start of pass 2"), std::string::npos);
    EXPECT_NE(log.find("\nSPRINT:Loading final basis and re-optimizing full model\n"),
              std::string::npos);
    ASSERT_EQ(VXoptimize(ref, VX_METHOD_DSIMPLEX, &status), 0);
    double r = 0, o = 0;
    ASSERT_EQ(VXgetObjective(ref, &r), 0);
    ASSERT_EQ(VXgetObjective(md, &o), 0);
    EXPECT_NEAR(o, r, 1e-7 * (1 + std::fabs(r)));
  }
}

TEST_F(Sprint, TimeLimitBetweenPassesIsReported) {
  // The limit is over before the first subproblem: no subproblem is solved
  // and the full solve from the collected basis reports the limit.
  const Wide w = make_wide(40, 8000, 1, 4242u);
  pVXmodel md = Load(w);
  std::string log;
  ASSERT_EQ(VXsetModelLogfunc(md, log_to, &log), 0);
  ASSERT_EQ(VXsetModelIntParameter(md, VX_IPARAM_LP_PRINTLEVEL, 2), 0);
  ASSERT_EQ(VXsetModelDouParameter(md, VX_DPARAM_SOLVER_TIMLMT, 1e-12), 0);
  ASSERT_EQ(VXaddArtColumns(md, 0, Penalty(w)), 0);
  int status = -1;
  EXPECT_EQ(VXoptimize(md, VX_METHOD_SPRINT, &status), VXERR_TIME_LIMIT);
  EXPECT_EQ(log.find("\nSPRINT:Done pass #0"), std::string::npos) << log;
  EXPECT_NE(log.find("\nSPRINT:Loading final basis"), std::string::npos) << log;
  // The same answer as the dual simplex under the same limit.
  pVXmodel ref = Load(w);
  ASSERT_EQ(VXsetModelDouParameter(ref, VX_DPARAM_SOLVER_TIMLMT, 1e-12), 0);
  int rstatus = -1;
  EXPECT_EQ(VXoptimize(ref, VX_METHOD_DSIMPLEX, &rstatus), VXERR_TIME_LIMIT);
  EXPECT_EQ(status, rstatus);
  EXPECT_EQ(md->n_art, 0);
  EXPECT_EQ(md->n_vars, w.n);
}

}  // namespace

namespace {

// The shipped LPs through column sifting with artificial columns: the
// reference status and objective, the artificials removed again.
class SprintShipped : public lpcases::ModelTest<lpcases::Case> {};

TEST_P(SprintShipped, ReferenceResult) {
  const lpcases::Case &c = GetParam();
  ASSERT_EQ(VXreadMPSFile(md_, lpcases::data(c.file).c_str(), 0), 0);
  const int n = md_->n_vars;
  double cmax = 0;
  for (int j = 0; j < n; j++) cmax = std::max(cmax, std::fabs(md_->obj_coef[j]));
  ASSERT_EQ(VXaddArtColumns(md_, 0, std::max(1e6, std::sqrt(static_cast<double>(n)) * cmax)),
            0);
  int status = -1;
  ASSERT_EQ(VXoptimize(md_, VX_METHOD_SPRINT, &status), 0);
  EXPECT_EQ(status, c.status);
  EXPECT_EQ(md_->n_art, 0);
  EXPECT_EQ(md_->n_vars, n);
  if (c.status != VX_STATUS_BASIC_OPTIMAL) return;
  double obj = 0;
  ASSERT_EQ(VXgetObjective(md_, &obj), 0);
  EXPECT_NEAR(obj, c.obj, 1e-6 * (1 + std::fabs(c.obj)));
  EXPECT_EQ(lpcheck::check_optimal(md_), "");
}

INSTANTIATE_TEST_SUITE_P(Lp, SprintShipped, ::testing::ValuesIn(lpcases::kCases),
                         [](const ::testing::TestParamInfo<lpcases::Case> &info) {
                           std::string s = info.param.file;
                           s = s.substr(s.find('/') + 1);
                           return s.substr(0, s.find('.'));
                         });

}  // namespace
