// Random LPs with every kind of row and bound: each optimal answer must
// satisfy the optimality conditions; a cold solve, a warm re-solve after a
// change and a solve of the maximization mirror must agree; infeasible and
// unbounded verdicts are confirmed; an objective cutoff never cuts off an
// optimum below it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "lp_check.h"
#include "varno.h"

namespace {

const double INF = 1e30;

struct RandomLp {
  int m, n;
  std::vector<double> c, b, l, u, val;
  std::string types;
  std::vector<int> beg, row;
};

// A random LP around a known point x0, so that it is feasible; with
// infeasible set, two contradicting rows are added.
RandomLp make(unsigned seed, int m, int n, bool infeasible) {
  std::mt19937 g(seed);
  std::uniform_real_distribution<double> U(-1.0, 1.0);
  std::uniform_int_distribution<int> pick(0, 99);
  RandomLp lp{m, n, {}, {}, {}, {}, {}, "", {}, {}};
  std::vector<double> x0(n);
  for (int j = 0; j < n; j++) {
    x0[j] = 5 * U(g);
    int kind = pick(g) % 6;
    double lo = x0[j] - 1 - 3 * std::fabs(U(g)), hi = x0[j] + 1 + 3 * std::fabs(U(g));
    switch (kind) {
      case 0: lp.l.push_back(lo), lp.u.push_back(hi); break;           // boxed
      case 1: lp.l.push_back(lo), lp.u.push_back(INF); break;          // lower only
      case 2: lp.l.push_back(-INF), lp.u.push_back(hi); break;         // upper only
      case 3: lp.l.push_back(-INF), lp.u.push_back(INF); break;        // free
      case 4: lp.l.push_back(x0[j]), lp.u.push_back(x0[j]); break;     // fixed
      default: lp.l.push_back(0.0), lp.u.push_back(INF), x0[j] = std::fabs(x0[j]); break;
    }
    lp.c.push_back(pick(g) < 15 ? 0.0 : std::round(10 * U(g)));
  }
  std::vector<std::vector<double>> a(m, std::vector<double>(n, 0.0));
  for (int i = 0; i < m; i++)
    for (int j = 0; j < n; j++)
      if (pick(g) < 30) a[i][j] = std::round(20 * U(g)) / 4;
  for (int i = 0; i < m; i++) {
    double act = 0;
    for (int j = 0; j < n; j++) act += a[i][j] * x0[j];
    int kind = pick(g) % 10;
    char t = kind < 4 ? 'L' : kind < 8 ? 'G' : kind < 9 ? 'E' : 'N';
    double slack = std::fabs(U(g)) * 2;
    lp.types += t;
    lp.b.push_back(t == 'L' ? act + slack : t == 'G' ? act - slack : act);
  }
  if (infeasible) {
    // Two rows that contradict each other: a x >= 1 and a x <= 0 for the
    // coefficients of row 0 (made non-empty).
    if (a[0][0] == 0.0) a[0][0] = 1.0;
    a.push_back(a[0]);
    a.push_back(a[0]);
    lp.types += "GL";
    lp.b.push_back(1.0);
    lp.b.push_back(0.0);
    lp.m = m = m + 2;
  }
  for (int j = 0; j < n; j++) {
    lp.beg.push_back(static_cast<int>(lp.row.size()));
    for (int i = 0; i < m; i++)
      if (a[i][j] != 0.0) lp.row.push_back(i), lp.val.push_back(a[i][j]);
  }
  lp.beg.push_back(static_cast<int>(lp.row.size()));
  return lp;
}

pVXmodel load(pVXenv env, const RandomLp &lp, int sense, const std::vector<double> &c) {
  int err = 0;
  pVXmodel md = VXcreateModel(env, &err);
  EXPECT_EQ(VXloadLPData(md, lp.m, lp.n, sense, 0.0, c.data(), lp.b.data(), lp.types.c_str(),
                         static_cast<int>(lp.val.size()), lp.beg.data(), nullptr, lp.val.data(),
                         lp.row.data(), lp.l.data(), lp.u.data()),
            0);
  return md;
}

void check(pVXmodel md, int status, const char *what) {
  SCOPED_TRACE(what);
  if (status == VX_STATUS_BASIC_OPTIMAL) EXPECT_EQ(lpcheck::check_optimal(md), "");
}

TEST(LpRandom, OptimalityConditionsAndAgreement) {
  int err = 0;
  pVXenv env = VXcreateEnv(&err);
  ASSERT_NE(env, nullptr);
  int counts[16] = {0};
  // VARNO_RANDOM_LPS raises the number of instances for a longer run.
  const char *more = std::getenv("VARNO_RANDOM_LPS");
  const unsigned count = more != nullptr && std::atoi(more) > 60 ? std::atoi(more) : 60;
  for (unsigned seed = 1; seed <= count; seed++) {
    SCOPED_TRACE(seed);
    const int m = 5 + seed % 23, n = 4 + (seed * 7) % 31;
    const bool infeasible = seed % 4 == 0;
    RandomLp lp = make(seed, m, n, infeasible);
    // Cold solve of the minimization.
    pVXmodel md = load(env, lp, 1, lp.c);
    int st = -1;
    ASSERT_EQ(VXoptimize(md, VX_METHOD_FREE, &st), 0);
    counts[st]++;
    if (infeasible)
      ASSERT_EQ(st, VX_STATUS_INFEASIBLE);
    else
      ASSERT_TRUE(st == VX_STATUS_BASIC_OPTIMAL || st == VX_STATUS_UNBOUNDED) << st;
    check(md, st, "cold");
    double obj = 0;
    if (st == VX_STATUS_BASIC_OPTIMAL) ASSERT_EQ(VXgetObjective(md, &obj), 0);
    if (st == VX_STATUS_UNBOUNDED) {
      // Boxing the infinite bounds must give an optimum that keeps falling
      // as the box grows.
      double boxed[2] = {0, 0};
      for (int k = 0; k < 2; k++) {
        RandomLp b = lp;
        const double box = k == 0 ? 1e3 : 1e4;
        for (int j = 0; j < lp.n; j++) {
          if (b.l[j] <= -INF) b.l[j] = -box;
          if (b.u[j] >= INF) b.u[j] = box;
        }
        pVXmodel bm = load(env, b, 1, lp.c);
        int sb = -1;
        ASSERT_EQ(VXoptimize(bm, VX_METHOD_FREE, &sb), 0);
        ASSERT_EQ(sb, VX_STATUS_BASIC_OPTIMAL);
        check(bm, sb, "boxed");
        ASSERT_EQ(VXgetObjective(bm, &boxed[k]), 0);
        VXdeleteModel(&bm);
      }
      EXPECT_LT(boxed[1], boxed[0] - 1.0);
    }
    if (st == VX_STATUS_BASIC_OPTIMAL) {
      // A cutoff above the optimum never stops the solve; one below it
      // either stops it or leaves the same optimum.
      for (double delta : {1.0, -1.0}) {
        pVXmodel cm = load(env, lp, 1, lp.c);
        ASSERT_EQ(VXsetModelDouParameter(cm, VX_DPARAM_SOLVER_CUTOFFVAL, obj + delta), 0);
        int sc = -1;
        ASSERT_EQ(VXoptimize(cm, VX_METHOD_DSIMPLEX, &sc), 0);
        if (delta > 0) {
          EXPECT_EQ(sc, VX_STATUS_BASIC_OPTIMAL);
        } else if (sc != VX_STATUS_CUTOFF) {
          EXPECT_EQ(sc, VX_STATUS_BASIC_OPTIMAL);
          double oc = 0;
          ASSERT_EQ(VXgetObjective(cm, &oc), 0);
          EXPECT_NEAR(oc, obj, 1e-6 * (1 + std::fabs(obj)));
        }
        VXdeleteModel(&cm);
      }
    }
    // The maximization of -c is the same problem.
    std::vector<double> neg(lp.c);
    for (double &v : neg) v = -v;
    pVXmodel mx = load(env, lp, -1, neg);
    int st2 = -1;
    ASSERT_EQ(VXoptimize(mx, VX_METHOD_DSIMPLEX, &st2), 0);
    EXPECT_EQ(st2, st);
    check(mx, st2, "max mirror");
    if (st == VX_STATUS_BASIC_OPTIMAL && st2 == st) {
      double obj2 = 0;
      ASSERT_EQ(VXgetObjective(mx, &obj2), 0);
      EXPECT_NEAR(obj2, -obj, 1e-6 * (1 + std::fabs(obj)));
    }
    VXdeleteModel(&mx);
    // Warm re-solve after moving a cost, against a cold solve of the same.
    if (st == VX_STATUS_BASIC_OPTIMAL) {
      int j = static_cast<int>(seed) % lp.n;
      double cj = lp.c[j] + ((seed & 1) ? 3.0 : -3.0);
      ASSERT_EQ(VXmodifyObjective(md, 1, &j, &cj), 0);
      int st3 = -1;
      ASSERT_EQ(VXoptimize(md, VX_METHOD_FREE, &st3), 0);
      check(md, st3, "warm");
      std::vector<double> c2(lp.c);
      c2[j] = cj;
      pVXmodel cold = load(env, lp, 1, c2);
      int st4 = -1;
      ASSERT_EQ(VXoptimize(cold, VX_METHOD_FREE, &st4), 0);
      EXPECT_EQ(st3, st4);
      if (st3 == VX_STATUS_BASIC_OPTIMAL && st4 == st3) {
        double a = 0, b = 0;
        ASSERT_EQ(VXgetObjective(md, &a), 0);
        ASSERT_EQ(VXgetObjective(cold, &b), 0);
        EXPECT_NEAR(a, b, 1e-6 * (1 + std::fabs(b)));
      }
      VXdeleteModel(&cold);
    }
    VXdeleteModel(&md);
  }
  // The generator gives every verdict at least once.
  EXPECT_GT(counts[VX_STATUS_BASIC_OPTIMAL], 10);
  EXPECT_GT(counts[VX_STATUS_UNBOUNDED], 0);
  EXPECT_GT(counts[VX_STATUS_INFEASIBLE], 0);
  RecordProperty("optimal", counts[VX_STATUS_BASIC_OPTIMAL]);
  RecordProperty("infeasible", counts[VX_STATUS_INFEASIBLE]);
  RecordProperty("unbounded", counts[VX_STATUS_UNBOUNDED]);
  VXdeleteEnv(&env);
}

}  // namespace
