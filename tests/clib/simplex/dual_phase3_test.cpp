// Dual phase 3 (VX_IPARAM_SPLEX_DUAL_PHASE 3): one phase over bounds
// truncated at the big-M, entered from the start of the pass. Every shipped
// LP keeps its reference result; a start that is primal feasible but dual
// infeasible is repaired by flips onto the truncated bounds; the phase
// choice, the pivot-row signs and the sign recovery of the row duals are
// checked on the work record.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "../../api/solve/lp_cases.h"
#include "../../api/solve/lp_check.h"
#include "clib/simplex/dual_simplex.h"
#include "clib/simplex/glp.h"
#include "varno.h"

namespace {

const double kInf = 1e30;

void collect(pVXmodel, char *line, void *data) { *static_cast<std::string *>(data) += line; }

class DualPhase3Lp : public lpcases::ModelTest<lpcases::Case> {};

TEST_P(DualPhase3Lp, SolvesToReference) {
  // With the long-step ratio test (type 1) and the two-pass test (type 0).
  const lpcases::Case &c = GetParam();
  for (int dratio : {1, 0}) {
    SCOPED_TRACE(dratio);
    int err = 0;
    pVXmodel md = VXcreateModel(env_, &err);
    ASSERT_NE(md, nullptr);
    ASSERT_EQ(VXreadMPSFile(md, lpcases::data(c.file).c_str(), 0), 0);
    ASSERT_EQ(VXsetModelIntParameter(md, VX_IPARAM_SPLEX_DUAL_PHASE, 3), 0);
    ASSERT_EQ(VXsetModelIntParameter(md, VX_IPARAM_LP_DRATIO, dratio), 0);
    int st = -1;
    ASSERT_EQ(VXoptimize(md, VX_METHOD_DSIMPLEX, &st), 0);
    EXPECT_EQ(st, c.status) << c.file;
    if (st == VX_STATUS_BASIC_OPTIMAL && c.status == VX_STATUS_BASIC_OPTIMAL) {
      double obj = 0;
      ASSERT_EQ(VXgetInfo(md, VX_DINFO_POBJ, &obj), 0);
      EXPECT_NEAR(obj, c.obj, 1e-6 * (1.0 + std::fabs(c.obj))) << c.file;
      EXPECT_EQ(lpcheck::check_optimal(md), "") << c.file;
    }
    VXdeleteModel(&md);
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, DualPhase3Lp, ::testing::ValuesIn(lpcases::kCases),
                         [](const ::testing::TestParamInfo<lpcases::Case> &i) {
                           std::string n = i.param.file + 3;
                           return n.substr(0, n.find('.'));
                         });

class DualPhase3 : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = VXcreateEnvProdCodeMask(&err, 0x80000);
    ASSERT_NE(env_, nullptr);
    md_ = VXcreateModel(env_, &err);
    ASSERT_NE(md_, nullptr);
    ASSERT_EQ(VXsetModelLogfunc(md_, collect, &log_), 0);
    ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_LP_PRTFG, 1), 0);
    ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_LP_SCALE, 0), 0);
    ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_SPLEX_DUAL_PHASE, 3), 0);
  }
  void TearDown() override {
    VXdeleteModel(&md_);
    VXdeleteEnv(&env_);
  }
  int solve() {
    int st = -1;
    EXPECT_EQ(VXoptimize(md_, VX_METHOD_DSIMPLEX, &st), 0);
    return st;
  }
  pVXenv env_ = nullptr;
  pVXmodel md_ = nullptr;
  std::string log_;
};

TEST_F(DualPhase3, PrimalFeasibleDualInfeasibleStart) {
  // max x0 + x1  s.t.  x0 + x1 <= 4,  x0 - x1 <= 2,  x >= 0 (no upper
  // bounds). The slack basis is primal feasible and dual infeasible: phase 3
  // moves both columns to their truncated upper bounds and pivots back.
  double c[2] = {1, 1}, b[2] = {4, 2}, a[4] = {1, 1, 1, -1};
  int beg[3] = {0, 2, 4}, row[4] = {0, 1, 0, 1};
  double l[2] = {0, 0}, u[2] = {kInf, kInf};
  ASSERT_EQ(VXloadLPData(md_, 2, 2, VX_MAX, 0.0, c, b, "LL", 4, beg, nullptr, a, row, l, u), 0);
  ASSERT_EQ(solve(), VX_STATUS_BASIC_OPTIMAL);
  double obj = 0;
  ASSERT_EQ(VXgetInfo(md_, VX_DINFO_POBJ, &obj), 0);
  EXPECT_NEAR(obj, 4.0, 1e-9);
  EXPECT_EQ(lpcheck::check_optimal(md_), "");
  // The phase was never switched to 1 or 2.
  EXPECT_EQ(log_.find("Phase 1 started"), std::string::npos) << log_;
  EXPECT_EQ(log_.find("Phase 2 started"), std::string::npos) << log_;
}

TEST_F(DualPhase3, UnboundedLpEndsThroughTheTruncatedBound) {
  // max x0  s.t.  x0 - x1 <= 1, x >= 0: the optimum of the truncated problem
  // rests on a truncated bound, so the primal simplex gives the verdict.
  double c[2] = {1, 0}, b[1] = {1}, a[2] = {1, -1};
  int beg[3] = {0, 1, 2}, row[2] = {0, 0};
  double l[2] = {0, 0}, u[2] = {kInf, kInf};
  ASSERT_EQ(VXloadLPData(md_, 1, 2, VX_MAX, 0.0, c, b, "L", 2, beg, nullptr, a, row, l, u), 0);
  EXPECT_EQ(solve(), VX_STATUS_UNBOUNDED);
  EXPECT_NE(log_.find("some nonbasics are at artificial bounds"), std::string::npos) << log_;
}

TEST_F(DualPhase3, InfeasibleLpIsReported) {
  // x0 + x1 >= 5 with 0 <= x <= 2.
  double c[2] = {1, 1}, b[1] = {5}, a[2] = {1, 1};
  int beg[3] = {0, 1, 2}, row[2] = {0, 0};
  double l[2] = {0, 0}, u[2] = {2, 2};
  ASSERT_EQ(VXloadLPData(md_, 1, 2, VX_MIN, 0.0, c, b, "G", 2, beg, nullptr, a, row, l, u), 0);
  EXPECT_EQ(solve(), VX_STATUS_INFEASIBLE);
}

// Small random LPs with free, bounded, boxed and fixed columns and all row
// types, feasible by construction, some unbounded: the dual simplex (phases
// 1 and 2, and phase 3, each with the long-step and the two-pass ratio
// test) agrees with the primal simplex on status and objective.
TEST(DualRandomLps, AgreeWithThePrimalSimplex) {
  int err = 0;
  pVXenv env = VXcreateEnv(&err);
  ASSERT_NE(env, nullptr);
  std::mt19937 rng(20261217u);
  auto unit = [&rng] { return (rng() >> 8) * (1.0 / 16777216.0); };
  for (int lp = 0; lp < 150; lp++) {
    const int m = 2 + static_cast<int>(rng() % 12), n = 2 + static_cast<int>(rng() % 14);
    std::vector<double> c(n), b(m), l(n), u(n), a, x0(n), act(m, 0.0);
    std::vector<int> beg(n + 1), row;
    std::string types;
    for (int i = 0; i < m; i++) types += "LGE"[rng() % 3];
    for (int j = 0; j < n; j++) {
      c[j] = std::floor(unit() * 20 - 10);
      const int k = static_cast<int>(rng() % 5);
      l[j] = k == 0 ? -kInf : (k == 4 ? -std::floor(unit() * 5) : 0.0);
      u[j] = rng() % 3 == 0 ? std::floor(unit() * 10) + std::max(l[j], 0.0) : kInf;
      if (rng() % 10 == 0) l[j] = u[j] = l[j] > -kInf ? l[j] : 0.0;
      if (rng() % 2 == 0) c[j] = l[j] > -kInf ? std::fabs(c[j]) : 0.0;
      beg[j] = static_cast<int>(a.size());
      for (int i = 0; i < m; i++)
        if (unit() < 0.4) {
          const double v = std::floor(unit() * 10 - 4);
          a.push_back(v == 0.0 ? 1.0 : v);
          row.push_back(i);
        }
      x0[j] = std::min(std::max(std::floor(unit() * 7 - 2), l[j]), u[j]);
      for (int k2 = beg[j]; k2 < static_cast<int>(a.size()); k2++) act[row[k2]] += a[k2] * x0[j];
    }
    beg[n] = static_cast<int>(a.size());
    for (int i = 0; i < m; i++)
      b[i] = types[i] == 'L' ? act[i] + std::floor(unit() * 3)
                             : types[i] == 'G' ? act[i] - std::floor(unit() * 3) : act[i];
    int ref_st = -1;
    double ref_obj = 0.0;
    for (int run = 0; run < 5; run++) {
      pVXmodel md = VXcreateModel(env, &err);
      ASSERT_NE(md, nullptr);
      ASSERT_EQ(VXloadLPData(md, m, n, VX_MIN, 0.0, c.data(), b.data(), types.c_str(),
                             static_cast<int>(a.size()), beg.data(), nullptr, a.data(), row.data(),
                             l.data(), u.data()),
                0);
      if (run > 0) {
        ASSERT_EQ(VXsetModelIntParameter(md, VX_IPARAM_SPLEX_DUAL_PHASE, run > 2 ? 3 : 0), 0);
        ASSERT_EQ(VXsetModelIntParameter(md, VX_IPARAM_LP_DRATIO, run % 2 == 1 ? 1 : 0), 0);
      }
      int st = -1;
      ASSERT_EQ(VXoptimize(md, run == 0 ? VX_METHOD_PSIMPLEX : VX_METHOD_DSIMPLEX, &st), 0);
      double obj = 0.0;
      ASSERT_EQ(VXgetInfo(md, VX_DINFO_POBJ, &obj), 0);
      if (run == 0) {
        ref_st = st;
        ref_obj = obj;
      } else {
        EXPECT_EQ(st, ref_st) << "lp " << lp << " run " << run;
        if (st == VX_STATUS_BASIC_OPTIMAL && ref_st == st)
          EXPECT_NEAR(obj, ref_obj, 1e-7 * (1.0 + std::fabs(ref_obj))) << "lp " << lp << " run " << run;
      }
      VXdeleteModel(&md);
    }
  }
  VXdeleteEnv(&env);
}

TEST(DualPhaseChoice, FollowsTheDualInfeasibilities) {
  struct Row {
    int dphase, ndinf, shifts;
    int want_phase, want_perturb;
  };
  const Row rows[] = {
      {3, 5, 0, 3, 0},  // phase 3 stays whatever the count
      {3, 0, 0, 3, 0},
      {0, 0, 0, 2, 0},  // undecided: phase 2 when dual feasible
      {0, 2, 0, 1, 0},  //   else phase 1
      {1, 2, 0, 1, 0},  // phase 1 stays while infeasible
      {1, 0, 0, 2, 0},
      {2, 0, 1, 2, 1},  // phase 2 with shifts: perturbation on
      {2, 1, 0, 1, 0},  // phase 2 falls back to phase 1
      {4, 0, 0, 4, 0},  // other values are left alone
  };
  for (const Row &r : rows) {
    glp_t g{};
    g.dphase = r.dphase;
    g.ndinf = r.ndinf;
    g.dinfup_cnt = r.shifts;
    choose_dual_phase(&g);
    EXPECT_EQ(g.dphase, r.want_phase) << r.dphase << " " << r.ndinf;
    EXPECT_EQ(g.perturb, r.want_perturb) << r.dphase << " " << r.ndinf;
  }
  choose_dual_phase(nullptr);
}

TEST(DualRecover, FlipsTheSignOfLogicalsAtLowerOrFixed) {
  glp_t g{};
  g.n = 2;
  g.m = 4;
  int cbas[6] = {-1, -1, -1, -4, -2, 0};
  g.cbas = cbas;
  double x[6] = {1.5, 2.0, 0.0, 3.0, 4.0, 5.0};
  drecover(&g, x);
  EXPECT_EQ(x[0], 1.5);  // structurals untouched
  EXPECT_EQ(x[1], 2.0);
  EXPECT_TRUE(std::signbit(x[2]));  // 0 becomes -0
  EXPECT_EQ(x[3], -3.0);
  EXPECT_EQ(x[4], 4.0);  // at upper and basic untouched
  EXPECT_EQ(x[5], 5.0);
  drecover(&g, nullptr);
  drecover(nullptr, x);
}

}  // namespace
