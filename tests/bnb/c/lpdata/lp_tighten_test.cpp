// LP bound tightening: implied bounds applied to continuous columns, fixing,
// merging of small crossings, infeasibility, relax mode and the objective.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bnb/c/lpdata/tighten.h"
#include "lpdata_fixture.h"

namespace {

struct Pass {
  int rc, nchanged;
};

Pass LpPass(LpFixture &f, double tol = 1e-9, double fix_tol = 1e-9, int relax = 0,
         int use_obj = 0, double cutoff = 1e30, const int *mask = nullptr,
         const int *index = nullptr) {
  Pass p{0, -7};
  p.rc = lpdata_lp_tighing(&f.lp, f.lb.data(), f.ub.data(), f.rhs.data(), use_obj, index, -1e30,
                           cutoff, tol, fix_tol, nullptr, nullptr, 0, relax, mask, nullptr, 0,
                           &p.nchanged);
  return p;
}

// After a pass, the kept activity bounds must equal a recomputation.
void ExpectBoundsCurrent(LpFixture &f) {
  for (int i = 0; i < f.lp.nrows; i++) {
    int nt, lo, up;
    double sl, su;
    lpdata_setup_rowbounds_irow2(&f.lp, f.rhs.data(), f.lb.data(), f.ub.data(), nullptr, nullptr,
                                 nullptr, i, nullptr, -1, &nt, &lo, &up, &sl, &su, nullptr);
    EXPECT_NEAR(f.lp.slack_lo[i], sl, 1e-9) << i;
    EXPECT_NEAR(f.lp.slack_up[i], su, 1e-9) << i;
    EXPECT_EQ(f.lp.slack_lo_nfin[i], lo) << i;
    EXPECT_EQ(f.lp.slack_up_nfin[i], up) << i;
  }
}

TEST(LpTightenTest, RowImpliedUpperBounds) {
  LpFixture f;
  f.Load({{1, 1}}, "L", {4}, {0, 1}, {10, 10}, "CC");
  const Pass p = LpPass(f);
  EXPECT_EQ(p.rc, 1);
  EXPECT_EQ(p.nchanged, 2);
  EXPECT_DOUBLE_EQ(f.ub[0], 3);
  EXPECT_DOUBLE_EQ(f.ub[1], 4);
  ExpectBoundsCurrent(f);
  EXPECT_EQ(LpPass(f).rc, 0);
}

TEST(LpTightenTest, ChainNeedsTwoPasses) {
  // x - y <= 0 and y <= 2.5 over [0, 10].
  LpFixture f;
  f.Load({{1, -1}, {0, 1}}, "LL", {0, 2.5}, {0, 0}, {10, 10}, "CC");
  EXPECT_EQ(LpPass(f).rc, 1);
  EXPECT_DOUBLE_EQ(f.ub[1], 2.5);
  EXPECT_EQ(LpPass(f).rc, 1);
  EXPECT_DOUBLE_EQ(f.ub[0], 2.5);
  EXPECT_EQ(LpPass(f).rc, 0);
  ExpectBoundsCurrent(f);
}

TEST(LpTightenTest, CrossingFixingAndMerging) {
  struct {
    double rhs, tol, fix_tol;
    int rc;
    double lb0, ub0;
  } cases[] = {
      {25, 1e-9, 1e-9, -1, 0, 10},                   // cannot reach 25
      {20, 1e-9, 1e-9, 1, 10, 10},                   // implied lower = upper: fixed
      {20 + 5e-7, 1e-9, 1e-9, 1, 10, 10},            // crossing within w: merged, fixed
      {20 - 5e-7, 1e-3, 1e-6, 1, 10 - 2.5e-7, 10 - 2.5e-7},  // narrow: midpoint
  };
  for (const auto &c : cases) {
    LpFixture f;
    f.Load({{1, 1}}, "G", {c.rhs}, {0, 0}, {10, 10}, "CC");
    const Pass p = LpPass(f, c.tol, c.fix_tol);
    EXPECT_EQ(p.rc, c.rc) << c.rhs;
    EXPECT_NEAR(f.lb[0], c.lb0, 1e-12) << c.rhs;
    EXPECT_NEAR(f.ub[0], c.ub0, 1e-12) << c.rhs;
  }
}

TEST(LpTightenTest, CandidateLimitsAndRelaxMode) {
  {
    LpFixture f;  // a first candidate of 1e8 or more is ignored
    f.Load({{1, 1}}, "L", {2e8}, {0, 0}, {1e30, 1e30}, "CC");
    EXPECT_EQ(LpPass(f).rc, 0);
  }
  {
    LpFixture f;  // right-hand side 1e8 times the candidate: ignored
    f.Load({{1, -1}}, "L", {1e9}, {0, -1e9}, {1e30, -1e9 + 2}, "CC");  // x <= 2
    LpPass(f);
    EXPECT_EQ(f.ub[0], 1e30);
  }
  struct {
    double ub0, want;
  } relax[] = {{1e20, 1e30}, {1e10, 1e10}};
  for (const auto &c : relax) {
    LpFixture f;
    f.Load({{1, 1}}, "L", {4}, {0, 0}, {c.ub0, 10}, "CC");
    LpPass(f, 1e-9, 1e-9, 1);
    EXPECT_EQ(f.ub[0], c.want);
    EXPECT_EQ(f.ub[1], 10);  // relax mode never tightens
  }
}

TEST(LpTightenTest, ObjectiveCutoffAndSkips) {
  LpFixture f;  // min x + y with x + y <= 5 as the objective limit
  f.Load({{1, -1}}, "L", {100}, {0, 0}, {10, 10}, "CC", {1, 1});
  EXPECT_EQ(LpPass(f, 1e-9, 1e-9, 0, 1, 5).rc, 1);
  EXPECT_DOUBLE_EQ(f.ub[0], 5);
  EXPECT_DOUBLE_EQ(f.ub[1], 5);
  LpFixture g;
  g.Load({{1, 1}}, "L", {4}, {0, 0}, {10, 10}, "CC");
  const int mask[] = {-1, 0};
  const int index[] = {-1, 0};
  EXPECT_EQ(LpPass(g, 1e-9, 1e-9, 0, 0, 1e30, mask, index).rc, 0);
  EXPECT_EQ(g.ub[0], 10);
  EXPECT_EQ(g.ub[1], 10);
}

TEST(LpTightenTest, FindBoundOfOneColumn) {
  LpFixture f;
  f.Load({{1, 0}, {1, 1}}, "LL", {7, 4}, {0, 1}, {10, 10}, "CC");
  double nl, nu;
  int lf, uf, lr = 9, ur = 9;
  EXPECT_EQ(lpdata_find_lp_tig_bound_j(0, &f.lp, f.lb.data(), f.ub.data(), f.rhs.data(), 0,
                                       -1e30, 1e30, 1e-9, 0, nullptr, nullptr, nullptr, nullptr,
                                       nullptr, &nl, &nu, &lf, &uf, &lr, &ur),
            1);
  EXPECT_EQ(uf, 1);
  EXPECT_DOUBLE_EQ(nu, 3);
  EXPECT_EQ(ur, 1);
  EXPECT_EQ(lf, 0);
  EXPECT_EQ(f.ub[0], 10);
  f.lb[1] = f.ub[1] = 1;
  EXPECT_EQ(lpdata_find_lp_tig_bound_j(1, &f.lp, f.lb.data(), f.ub.data(), f.rhs.data(), 0,
                                       -1e30, 1e30, 1e-9, 0, nullptr, nullptr, nullptr, nullptr,
                                       nullptr, &nl, &nu, &lf, &uf, &lr, &ur),
            0);
  EXPECT_EQ(nl, -1e30);
  EXPECT_EQ(nu, 1e30);
}

}  // namespace
