// LP presolve and postsolve on small hand-made LPs: normalization of 'G'
// rows, fixed and empty columns, free and redundant rows, bound tightening,
// proofs, and the mapping of a reduced basis back to the input LP.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clib/simplex/glp.h"
#include "clib/simplex/lp_postsolve.h"
#include "clib/simplex/lp_presolve.h"

namespace {

const double kInf = 1e30;

struct Lp {
  std::vector<double> cost, rhs, lower, upper, val;
  std::vector<int> colstart, rowind, rowtype;
  double objconst = 0.0;
  prep_lp_t rec() {
    prep_lp_t r{};
    r.m = static_cast<int>(rhs.size());
    r.n = static_cast<int>(cost.size());
    r.cost = cost.data();
    r.objconst = objconst;
    r.colstart = colstart.data();
    r.rowind = rowind.data();
    r.val = val.data();
    r.rhs = rhs.data();
    r.lower = lower.data();
    r.upper = upper.data();
    r.rowtype = rowtype.data();
    return r;
  }
};

prep_options_t options() {
  prep_options_t o{};
  o.infinity = kInf;
  o.feastol = 1e-6;
  o.opttol = 1e-7;
  o.zerotol = 1e-12;
  o.prefill = 10;
  o.prefree = 1;
  o.predual = 1;
  o.prerelax = 2;
  return o;
}

class Presolve : public ::testing::Test {
 protected:
  void TearDown() override {
    freeblp(&red_);
    freerinfo(&post_);
  }
  int Run(Lp &lp, int prerelax = 2, int prefree = 1, int predual = 1) {
    prep_lp_t in = lp.rec();
    prep_options_t o = options();
    o.prerelax = prerelax;
    o.prefree = prefree;
    o.predual = predual;
    return VXprep(nullptr, &in, &o, &red_, &post_);
  }
  prep_lp_t red_{};
  prep_post_t post_{};
};

TEST_F(Presolve, GreaterRowIsNegatedIntoLessRow) {
  // x1 + x2 >= 3 and x1 - x2 <= 1, x free of upper bounds: nothing to remove.
  Lp lp{{1, 1}, {3, 1}, {0, 0}, {kInf, kInf}, {1, 1, 1, -1}, {0, 2, 4}, {0, 1, 0, 1}, {-1, 1}};
  ASSERT_EQ(Run(lp), 0);
  ASSERT_EQ(red_.m, 2);
  ASSERT_EQ(red_.n, 2);
  EXPECT_EQ(red_.rowtype[0], 1);
  EXPECT_DOUBLE_EQ(red_.rhs[0], -3);
  EXPECT_DOUBLE_EQ(red_.val[red_.colstart[0]], -1);
  EXPECT_EQ(red_.colkind[0], 2);
}

TEST_F(Presolve, FixedColumnLeavesWithItsMidpoint) {
  const double ft = options().feastol;
  // x0 in [1, 1 + ft/2], x1 >= 0: row x0 + x1 + x2 <= 10 and x1 - x2 = 0.
  Lp lp{{2, 1, 1},
        {10, 0},
        {1, 0, 0},
        {1 + 0.5 * ft, kInf, kInf},
        {1, 1, 1, 1, -1},
        {0, 1, 3, 5},
        {0, 0, 1, 0, 1},
        {1, 0}};
  ASSERT_EQ(Run(lp), 0);
  EXPECT_EQ(post_.colmap[0], PREP_COL_FIXED);
  ASSERT_GE(post_.nrec, 1);
  EXPECT_EQ(post_.recind[post_.recstart[0]], 0);
  EXPECT_DOUBLE_EQ(post_.recval[post_.recstart[0]], 1 + 0.25 * ft);
  EXPECT_NEAR(red_.objconst, 2 * (1 + 0.25 * ft), 1e-12);
}

TEST_F(Presolve, Proofs) {
  // Empty column with positive cost and no lower bound: ~1.
  Lp empty{{1, 1}, {4}, {0, -kInf}, {kInf, 5}, {1}, {0, 1, 1}, {0}, {1}};
  EXPECT_EQ(Run(empty), ~1);
  EXPECT_EQ(post_.proof, PREP_PROOF_INFORUNB);
  freeblp(&red_);
  freerinfo(&post_);
  // Row x0 + x1 <= 1 with both at least 2: row 0 + 1.
  Lp row{{1, 1}, {1}, {2, 2}, {kInf, kInf}, {1, 1}, {0, 1, 2}, {0, 0}, {1}};
  EXPECT_EQ(Run(row), 1);
  EXPECT_EQ(post_.proof, PREP_PROOF_INFEASIBLE);
  freeblp(&red_);
  freerinfo(&post_);
  // Crossing bounds of column 1.
  Lp cross{{1, 1}, {9}, {0, 5}, {1, 4}, {1, 1}, {0, 1, 2}, {0, 0}, {1}};
  EXPECT_EQ(Run(cross), ~1);
  EXPECT_EQ(post_.proof, PREP_PROOF_INFEASIBLE);
}

TEST_F(Presolve, FreeAndRedundantRowsGoAndEverythingMayVanish) {
  // Row 0 'N', row 1: x0 <= 5 with x0 in [0, 1] (redundant).
  Lp lp{{1, -1}, {0, 5}, {0, 0}, {1, 3}, {1, 1, 1}, {0, 2, 3}, {0, 1, 0}, {-2, 1}};
  ASSERT_EQ(Run(lp), 0);
  EXPECT_EQ(post_.rowmap[0], PREP_ROW_REDUNDANT);
  EXPECT_EQ(post_.rowmap[1], PREP_ROW_REDUNDANT);
  EXPECT_EQ(red_.m, 0);
  // Both columns ended without elements and leave at their optimal bound.
  EXPECT_EQ(post_.colmap[0], PREP_COL_EMPTY);
  EXPECT_EQ(post_.colmap[1], PREP_COL_EMPTY);
  EXPECT_DOUBLE_EQ(red_.objconst, -3);
  std::vector<int> bas(4);
  std::vector<double> x(4);
  postsol(nullptr, 2, 2, &post_, bas.data(), x.data());
  EXPECT_DOUBLE_EQ(x[0], 0);
  EXPECT_DOUBLE_EQ(x[1], 3);
  // Removed rows: their logicals basic in their own positions.
  EXPECT_EQ(bas[2], 0);
  EXPECT_EQ(bas[3], 1);
}

TEST_F(Presolve, BoundTighteningFromAnEqualityRow) {
  // x0 + x1 = 4 with x1 in [0, 1]: x0 in [3, 4].
  Lp lp{{1, 1, 1}, {4, 10}, {0, 0, 0}, {kInf, 1, kInf}, {1, 1, 1, 1, 1},
        {0, 2, 3, 5}, {0, 1, 0, 1, 1}, {0, 1}};
  ASSERT_EQ(Run(lp, 0, 0), 0);
  ASSERT_GE(post_.colmap[0], 0);
  int c = post_.colmap[0];
  EXPECT_NEAR(red_.lower[c], 3, 1e-12);
  EXPECT_NEAR(red_.upper[c], 4, 1e-12);
  EXPECT_EQ(red_.colkind[c], 0);
  freeblp(&red_);
  freerinfo(&post_);
  // With relaxation both tightened bounds go back to infinity: the row
  // implies them. x1's own bound was never tightened and stays.
  ASSERT_EQ(Run(lp, 2, 0), 0);
  c = post_.colmap[0];
  ASSERT_GE(c, 0);
  EXPECT_EQ(red_.colkind[c], 3);
  EXPECT_LE(red_.lower[c], -kInf);
  EXPECT_GE(red_.upper[c], kInf);
  ASSERT_GE(post_.colmap[1], 0);
  EXPECT_DOUBLE_EQ(red_.upper[post_.colmap[1]], 1);
  freeblp(&red_);
  freerinfo(&post_);
  // Only upper bounds with relaxation 1.
  ASSERT_EQ(Run(lp, 1, 0), 0);
  c = post_.colmap[0];
  EXPECT_EQ(red_.colkind[c], 2);
  EXPECT_NEAR(red_.lower[c], 3, 1e-12);
}

TEST_F(Presolve, FreeColumnIsSubstitutedAndPostsolved) {
  // Columns y, x, z: 2y + x = 6, x + z <= 10; y free with cost 3; x, z >= 0
  // with cost 1. y goes first (first column of the shortest 'E' row). The
  // dual pass is off: it would fix z and turn row 1 into an equality.
  Lp lp{{3, 1, 1}, {6, 10}, {-kInf, 0, 0}, {kInf, kInf, kInf}, {2, 1, 1, 1},
        {0, 1, 3, 4}, {0, 0, 1, 1}, {0, 1}};
  ASSERT_EQ(Run(lp, 2, 1, 0), 0);
  EXPECT_EQ(post_.colmap[0], -3 - 0);  // y through row 0
  EXPECT_EQ(post_.rowmap[0], -3);
  ASSERT_EQ(post_.nrec, 1);
  const int b = post_.recstart[0];
  ASSERT_EQ(post_.recstart[1] - b, 2);
  EXPECT_EQ(post_.recind[b], 0);
  EXPECT_DOUBLE_EQ(post_.recval[b], 3);
  EXPECT_EQ(post_.recind[b + 1], 1);
  EXPECT_DOUBLE_EQ(post_.recval[b + 1], -0.5);
  EXPECT_DOUBLE_EQ(red_.objconst, 9);
  ASSERT_GE(post_.colmap[1], 0);
  EXPECT_DOUBLE_EQ(red_.cost[post_.colmap[1]], 1 - 1.5);
  // Postsolve: y comes back basic in its pivot row's position and row 0's
  // logical nonbasic; with x = 4, y = 3 - 0.5 * 4 = 1.
  std::vector<int> bas(5);
  std::vector<double> x(5);
  postsol(nullptr, 2, 3, &post_, bas.data(), x.data());
  EXPECT_EQ(bas[0], 0);
  EXPECT_EQ(bas[3], -1);
  EXPECT_DOUBLE_EQ(x[0], 3);  // x was 0 without a reduced record
  x[1] = 4;
  const prep_post_t &p = post_;
  for (int q = p.nrec - 1; q >= 0; q--) {
    double v = p.recval[p.recstart[q]];
    for (int t = p.recstart[q] + 1; t < p.recstart[q + 1]; t++) v += p.recval[t] * x[p.recind[t]];
    x[p.recind[p.recstart[q]]] = v;
  }
  EXPECT_DOUBLE_EQ(x[0], 1);
}

// The dual pass: columns fixed by the sign of their reduced cost, zero-cost
// columns that only loosen their rows, rows turned into equalities, and a
// proof of dual infeasibility. Each case is also run with the pass off.
TEST_F(Presolve, DualPass) {
  // Row 0: x0 + x1 <= 8, x0 cost 1 in [0, 10], x1 cost -1 in [0, inf).
  // Every dual makes x0's reduced cost at least 1: x0 goes to 0; the row's
  // dual is at most -1, so it holds with equality and x1 = 8 follows.
  Lp dominated{{1, -1}, {8}, {0, 0}, {10, kInf}, {1, 1}, {0, 1, 2}, {0, 0}, {1}};
  ASSERT_EQ(Run(dominated), 0);
  EXPECT_EQ(post_.colmap[0], PREP_COL_FIXED);
  EXPECT_EQ(post_.colmap[1], PREP_COL_FIXED);
  EXPECT_EQ(red_.m, 0);
  EXPECT_DOUBLE_EQ(red_.objconst, -8);
  for (int q = 0; q < post_.nrec; q++)
    if (post_.recind[post_.recstart[q]] == 0) EXPECT_DOUBLE_EQ(post_.recval[post_.recstart[q]], 0);
  freeblp(&red_);
  freerinfo(&post_);
  ASSERT_EQ(Run(dominated, 2, 1, 0), 0);
  EXPECT_GE(post_.colmap[0], 0);
  EXPECT_GE(post_.colmap[1], 0);
  freeblp(&red_);
  freerinfo(&post_);

  // A zero-cost column with +1 in two 'L' rows and bounds [0, 7] only
  // loosens them at 0; x1 (cost -1) keeps both rows.
  Lp zero{{0, -1}, {5, 6}, {0, 0}, {7, kInf}, {1, 1, 1, 1}, {0, 2, 4}, {0, 1, 0, 1}, {1, 1}};
  ASSERT_EQ(Run(zero, 0, 0), 0);
  EXPECT_EQ(post_.colmap[0], PREP_COL_FIXED);
  ASSERT_GE(post_.nrec, 1);
  EXPECT_EQ(post_.recind[post_.recstart[0]], 0);
  EXPECT_DOUBLE_EQ(post_.recval[post_.recstart[0]], 0);
  freeblp(&red_);
  freerinfo(&post_);
  ASSERT_EQ(Run(zero, 0, 0, 0), 0);
  EXPECT_GE(post_.colmap[0], 0);
  freeblp(&red_);
  freerinfo(&post_);

  // x0 + x1 <= 8 with both costs -1: the dual is at most -1, the row is
  // handed on as an equality; without the pass it stays 'L'.
  Lp tight{{-1, -1}, {8}, {0, 0}, {kInf, kInf}, {1, 1}, {0, 1, 2}, {0, 0}, {1}};
  ASSERT_EQ(Run(tight, 0, 0), 0);
  ASSERT_EQ(red_.m, 1);
  EXPECT_EQ(red_.n, 2);
  EXPECT_EQ(red_.rowtype[0], 0);
  freeblp(&red_);
  freerinfo(&post_);
  ASSERT_EQ(Run(tight, 0, 0, 0), 0);
  ASSERT_EQ(red_.m, 1);
  EXPECT_EQ(red_.rowtype[0], 1);
  freeblp(&red_);
  freerinfo(&post_);

  // Column 1: cost 1, bounds (-inf, 5], coefficient +1 in an 'L' row: its
  // reduced cost is at least 1 for every dual, which a column without a
  // lower bound cannot have: column + 1, infeasible or unbounded.
  Lp unb{{1, 1}, {4}, {0, -kInf}, {kInf, 5}, {1, 1}, {0, 1, 2}, {0, 0}, {1}};
  EXPECT_EQ(Run(unb, 0, 0), 2);
  EXPECT_EQ(post_.proof, PREP_PROOF_INFORUNB);
  freeblp(&red_);
  freerinfo(&post_);
  EXPECT_EQ(Run(unb, 0, 0, 0), 0);
}

TEST_F(Presolve, NullArguments) {
  Lp lp{{1}, {1}, {0}, {1}, {1}, {0, 1}, {0}, {1}};
  prep_lp_t in = lp.rec();
  const prep_options_t o = options();
  EXPECT_NE(VXprep(nullptr, nullptr, &o, &red_, &post_), 0);
  EXPECT_NE(VXprep(nullptr, &in, nullptr, &red_, &post_), 0);
  EXPECT_NE(VXprep(nullptr, &in, &o, nullptr, &post_), 0);
  postsol(nullptr, 1, 1, nullptr, nullptr, nullptr);  // no crash
}

}  // namespace
