// Optimize entry: the thread decision (refusals, barrier thread count raised
// for the call only, the concurrent route reaching the serial optimum), the
// orientation test and the solution statistics written after a solve.
#include "clib/base/optimize.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clib/base/model.h"
#include "clib/base/sol_records.h"
#include "clib/simplex/glp.h"
#include "varno.h"

namespace {

const double kInf = 1e30;

void log(pVXmodel, char *line, void *data) { *static_cast<std::string *>(data) += line; }

// A small LP (optimum 2x0 + 3x1 = 8 at x = (1, 2)):
//   min 2 x0 + 3 x1  s.t.  x0 + x1 >= 3,  x0 <= 1,  x >= 0.
int load_small(pVXmodel md) {
  double c[2] = {2, 3}, b[2] = {3, 1}, a[3] = {1, 1, 1};
  int beg[3] = {0, 2, 3}, row[3] = {0, 1, 0};
  double l[2] = {0, 0}, u[2] = {kInf, kInf};
  return VXloadLPData(md, 2, 2, VX_MIN, 0.0, c, b, "GL", 3, beg, nullptr, a, row, l, u);
}

// An m x n LP with a diagonal block (row i has column i % n) and, when
// dense_row is set, one row over every column.
int load_shape(pVXmodel md, int m, int n, bool dense_row) {
  std::vector<double> c(n, 1.0), b(m, 1.0), l(n, 0.0), u(n, kInf), val;
  std::vector<int> beg, row;
  std::string types(m, 'G');
  for (int j = 0; j < n; j++) {
    beg.push_back(static_cast<int>(row.size()));
    if (dense_row) row.push_back(0), val.push_back(1.0);
    for (int i = dense_row ? 1 : 0; i < m; i++)
      if (i % n == j) row.push_back(i), val.push_back(1.0);
  }
  beg.push_back(static_cast<int>(row.size()));
  return VXloadLPData(md, m, n, VX_MIN, 0.0, c.data(), b.data(), types.c_str(),
                      static_cast<int>(row.size()), beg.data(), nullptr, val.data(), row.data(),
                      l.data(), u.data());
}

class OptimizeEntry : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = VXcreateEnv(&err);
    ASSERT_NE(env_, nullptr);
    md_ = VXcreateModel(env_, &err);
    ASSERT_NE(md_, nullptr);
  }
  void TearDown() override {
    VXdeleteModel(&md_);
    VXdeleteEnv(&env_);
  }
  int iparam(int id) {
    int v = -12345;
    EXPECT_EQ(VXgetModelIntParameter(md_, id, &v), 0);
    return v;
  }
  pVXenv env_ = nullptr;
  pVXmodel md_ = nullptr;
};

struct ThreadCase {
  int threads, mode, decomposition, method, expect_rc;
};

TEST_F(OptimizeEntry, ThreadDecisionRefusesUnsupportedCombinations) {
  ASSERT_EQ(load_small(md_), 0);
  const ThreadCase cases[] = {
      // Concurrent only with barrier threads requested.
      {4, 4, 1, VX_METHOD_BARRIER, VXERR_NOT_SUPPORTED},
      // Parallel only: a simplex method cannot use the threads.
      {4, 2, 1, VX_METHOD_PSIMPLEX, VXERR_NOT_SUPPORTED},
      {4, 2, 1, VX_METHOD_DSIMPLEX, VXERR_NOT_SUPPORTED},
      // Decomposition "none" refuses concurrent modes.
      {4, 4, 2, VX_METHOD_FREE, VXERR_NOT_SUPPORTED},
      {4, 1, 2, VX_METHOD_FREE, VXERR_NOT_SUPPORTED},
  };
  for (const ThreadCase &tc : cases) {
    SCOPED_TRACE(testing::Message() << "threads " << tc.threads << " mode " << tc.mode
                                    << " decomposition " << tc.decomposition << " method "
                                    << tc.method);
    ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_NUM_THREADS, tc.threads), 0);
    ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_MULTITHREAD_MODE, tc.mode), 0);
    ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_DECOMPOSITION_TYPE, tc.decomposition), 0);
    int st = -1;
    EXPECT_EQ(VXoptimize(md_, tc.method, &st), tc.expect_rc);
    EXPECT_EQ(st, VX_STATUS_UNKNOWN);
    // Nothing the decision changed survives the call.
    EXPECT_EQ(iparam(VX_IPARAM_IPM_NUM_THREADS), 1);
    EXPECT_EQ(iparam(VX_IPARAM_NUM_THREADS), tc.threads);
  }
}

TEST_F(OptimizeEntry, ConcurrentAndSerialRoutesAgree) {
  ASSERT_EQ(load_small(md_), 0);
  // Mode -1 with the default decomposition type takes the concurrent route
  // for a simplex method; mode -1 with decomposition "none" stays serial.
  for (int decomposition : {1, 2}) {
    SCOPED_TRACE(decomposition);
    ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_NUM_THREADS, 3), 0);
    ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_DECOMPOSITION_TYPE, decomposition), 0);
    int st = -1;
    ASSERT_EQ(VXoptimize(md_, VX_METHOD_DSIMPLEX, &st), 0);
    EXPECT_EQ(st, VX_STATUS_BASIC_OPTIMAL);
    double obj = 0;
    ASSERT_EQ(VXgetInfo(md_, VX_DINFO_POBJ, &obj), 0);
    EXPECT_NEAR(obj, 8.0, 1e-9);
    EXPECT_EQ(iparam(VX_IPARAM_NUM_THREADS), 3);
    EXPECT_EQ(iparam(VX_IPARAM_IPM_NUM_THREADS), 1);
  }
}

TEST_F(OptimizeEntry, UnloadedModelReturnsNotLoadedWithThreads) {
  ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_NUM_THREADS, 4), 0);
  int st = -1;
  EXPECT_EQ(VXoptimize(md_, VX_METHOD_FREE, &st), VXERR_MODEL_NOT_LOADED);
  EXPECT_EQ(iparam(VX_IPARAM_IPM_NUM_THREADS), 1);
}

TEST_F(OptimizeEntry, OrientationFollowsTheProblemParameterAndShape) {
  ASSERT_EQ(load_small(md_), 0);
  // Small models: only an explicit request picks the dual.
  EXPECT_EQ(VXI_choose_orient(md_, VX_METHOD_FREE), 0);
  ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_PROB_TO_SOLVE, 2), 0);
  EXPECT_EQ(VXI_choose_orient(md_, VX_METHOD_FREE), 1);
  // The barrier never takes the explicit dual.
  EXPECT_EQ(VXI_choose_orient(md_, VX_METHOD_BARRIER), 0);
  ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_PROB_TO_SOLVE, 1), 0);
  EXPECT_EQ(VXI_choose_orient(md_, VX_METHOD_FREE), 0);

  // Large models decide by shape: far more rows than columns favours the
  // dual; a square model with a dense row (R = 1 > 10 C) too; the same
  // square model without the dense row stays primal.
  struct Shape {
    int m, n;
    bool dense;
    int expect;
  } shapes[] = {{4000, 1000, false, 1}, {3000, 3000, true, 1}, {3000, 3000, false, 0}};
  for (const Shape &sh : shapes) {
    SCOPED_TRACE(testing::Message() << sh.m << "x" << sh.n << (sh.dense ? " dense" : ""));
    pVXmodel big = nullptr;
    int err = 0;
    big = VXcreateModel(env_, &err);
    ASSERT_NE(big, nullptr);
    ASSERT_EQ(load_shape(big, sh.m, sh.n, sh.dense), 0);
    EXPECT_EQ(VXI_choose_orient(big, VX_METHOD_FREE), sh.expect);
    VXdeleteModel(&big);
  }
}

TEST_F(OptimizeEntry, SolutionStatisticsFollowATopLevelSolve) {
  ASSERT_EQ(load_small(md_), 0);
  std::string text;
  ASSERT_EQ(VXsetModelLogfunc(md_, log, &text), 0);
  int st = 0;
  ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_LP_PRINTLEVEL, 0), 0);
  ASSERT_EQ(VXoptimize(md_, VX_METHOD_DSIMPLEX, &st), 0);
  EXPECT_EQ(text.find("Primal Objective"), std::string::npos);

  ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_LP_PRINTLEVEL, 1), 0);
  text.clear();
  ASSERT_EQ(VXoptimize(md_, VX_METHOD_DSIMPLEX, &st), 0);
  EXPECT_NE(text.find("\nUsed Method        = 2 "), std::string::npos) << text;
  EXPECT_NE(text.find("\nPrimal Objective   = 8 "), std::string::npos) << text;
  EXPECT_NE(text.find("\nDuality Gap        = 0.000000e+00 "), std::string::npos) << text;
  EXPECT_NE(text.find("\nBasic solution is optimal.\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("Error in retrieving"), std::string::npos) << text;

  // An infeasible model reports its verdict.
  double c[1] = {1}, b[2] = {1, 2}, a[2] = {1, 1};
  int beg[2] = {0, 2}, row[2] = {0, 1};
  double l[1] = {0}, u[1] = {kInf};
  int err = 0;
  pVXmodel inf = VXcreateModel(env_, &err);
  ASSERT_EQ(VXloadLPData(inf, 2, 1, VX_MIN, 0.0, c, b, "LG", 2, beg, nullptr, a, row, l, u), 0);
  // x <= 1 and x >= 2.
  std::string t2;
  ASSERT_EQ(VXsetModelLogfunc(inf, log, &t2), 0);
  ASSERT_EQ(VXsetModelIntParameter(inf, VX_IPARAM_LP_PRINTLEVEL, 1), 0);
  ASSERT_EQ(VXoptimize(inf, VX_METHOD_FREE, &st), 0);
  EXPECT_EQ(st, VX_STATUS_INFEASIBLE);
  EXPECT_NE(t2.find("\nModel is infeasible.\n"), std::string::npos) << t2;
  VXdeleteModel(&inf);
}

TEST_F(OptimizeEntry, EventCheckJudgesTheFinishedPass) {
  ASSERT_EQ(load_small(md_), 0);
  int st = 0;
  // No work record: nothing to judge.
  EXPECT_EQ(do_the_event_check(md_, VXERR_NUMERIC_INSTABILITY), 0);
  ASSERT_EQ(VXoptimize(md_, VX_METHOD_DSIMPLEX, &st), 0);
  ASSERT_NE(md_->glp, nullptr);
  sol_t *s = md_->sol;
  const bool scaled = md_->glp->rscal != nullptr || md_->glp->cscal != nullptr;
  EXPECT_EQ(do_the_event_check(md_, 0), 0) << "an accurate optimum is accepted";
  // A pass that broke down before its first iteration asks for a new basis.
  const double iters = md_->glp->iter;
  md_->glp->iter = 0;
  EXPECT_EQ(do_the_event_check(md_, VXERR_NUMERIC_INSTABILITY), 6);
  md_->glp->iter = 1;
  EXPECT_EQ(do_the_event_check(md_, VXERR_NUMERIC_INSTABILITY), scaled ? 1 : 2);
  md_->glp->iter = iters;
  // An optimum whose solution violates the rows by far is redone.
  const double pinf = s->pinfeas, dinf = s->dinfeas;
  s->pinfeas = 0.5;
  EXPECT_EQ(do_the_event_check(md_, 0), 3);
  s->pinfeas = pinf;
  s->dinfeas = 0.5;
  EXPECT_EQ(do_the_event_check(md_, 0), 4);
  s->dinfeas = dinf;
  // Infeasible verdict on a feasible solution: only a scaled pass is redone.
  s->primal_status = VX_STATUS_INFEASIBLE;
  s->pinfeas = 0.0;
  EXPECT_EQ(do_the_event_check(md_, 0), scaled ? 5 : 0);
  s->primal_status = VX_STATUS_BASIC_OPTIMAL;
  s->pinfeas = pinf;
}

TEST_F(OptimizeEntry, RetryMethodFollowsTheRemainingInfeasibility) {
  ASSERT_EQ(load_small(md_), 0);
  int m = -1;
  ASSERT_EQ(pick_imethod_lp(md_, -1, VX_METHOD_FREE, &m), 0);
  EXPECT_EQ(m, VX_METHOD_DSIMPLEX);
  ASSERT_EQ(pick_imethod_lp(md_, -1, VX_METHOD_SPRINT, &m), 0);
  EXPECT_EQ(m, VX_METHOD_SPRINT);
  int st = 0;
  ASSERT_EQ(VXoptimize(md_, VX_METHOD_DSIMPLEX, &st), 0);
  sol_t *s = md_->sol;
  // Primal feasible: the primal simplex finishes; primal infeasible but
  // dual feasible: the dual simplex.
  s->pinfeas = 0.0, s->dinfeas = 0.0;
  ASSERT_EQ(pick_imethod_lp(md_, 3, VX_METHOD_DSIMPLEX, &m), 0);
  EXPECT_EQ(m, VX_METHOD_PSIMPLEX);
  s->pinfeas = 1.0;
  ASSERT_EQ(pick_imethod_lp(md_, 3, VX_METHOD_PSIMPLEX, &m), 0);
  EXPECT_EQ(m, VX_METHOD_DSIMPLEX);
  s->dinfeas = 1.0;
  ASSERT_EQ(pick_imethod_lp(md_, 4, VX_METHOD_DSIMPLEX, &m), 0);
  EXPECT_EQ(m, VX_METHOD_PSIMPLEX);
  // The retry after a singular start drops the work record when a restart
  // is asked for.
  ASSERT_NE(md_->glp, nullptr);
  ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_SOLVER_RESTART, 1), 0);
  ASSERT_EQ(pick_imethod_lp(md_, 6, VX_METHOD_DSIMPLEX, &m), 0);
  EXPECT_EQ(md_->glp, nullptr);
}

}  // namespace
