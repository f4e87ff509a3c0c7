// Column classification: lock classes, partner rows, marks and switch pairs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bnb/c/lpdata/rowclass.h"
#include "lpdata_fixture.h"

namespace {

std::vector<double> Z(int n) { return std::vector<double>(n, 0.0); }
std::vector<double> O(int n) { return std::vector<double>(n, 1.0); }

TEST(ColClaTest, LockClasses) {
  // Columns: 0 only in the <= row, 1 only in the >= row, 2 in both,
  // 3 in two equalities, 4 in an equality and the <= row, 5 fixed,
  // 6 without rows, 7 in one equality with finite bounds, 8 free in one
  // equality, 9 in an equality only, unbounded above with a < 0.
  LpFixture f;
  f.Load({{1, 0, 1, 0, 1, 0, 0, 0, 0, 0},
          {0, 1, 1, 0, 0, 0, 0, 0, 0, 0},
          {0, 0, 0, 1, 1, 0, 0, 1, 0, 0},
          {0, 0, 0, 1, 0, 0, 0, 0, 1, -1}},
         "LGEE", {4, 1, 3, 2}, {0, 0, 0, 0, 0, 2, 0, 0, -1e30, 0},
         {5, 5, 5, 5, 5, 2, 5, 5, 1e30, 1e30}, "CCCCCCCCCC");
  const std::vector<int> work = f.Classes();
  const int want[] = {3, 4, 6, 5, 7, 1, 8, 9, 11, 10};
  for (int j = 0; j < 10; j++) EXPECT_EQ(f.lp.col_class[j], want[j]) << j;
  // Column 0: one up-lock, partner row none (n = nu); column 2: partner by
  // row classes; column 4: equality partner.
  EXPECT_EQ(work[10 + 5], -1);
  EXPECT_EQ(work[10 + 4], 2);
  EXPECT_TRUE(f.lp.col_flags[4] & COLF_EQ_PARTNER);
  EXPECT_TRUE(f.lp.col_flags[2] & COLF_SINGLE_LOCK);
  EXPECT_TRUE(f.lp.row_nlflags[2] & ROWNL_EQ_GE);
  for (int j = 0; j < 10; j++) EXPECT_EQ(work[j], 0) << j;
}

TEST(ColClaTest, MarkedColumnsKeepNoPartner) {
  LpFixture f;
  f.Load({{1, 1, 1}, {1, 2, 1}}, "LG", {4, 1}, Z(3), {5, 5, 5}, "CCC");
  f.lp.col_flags[0] |= COLF_DIRMARK;
  f.lp.col_flags[1] |= LPD_COL_NL;
  f.lp.col_flags[2] |= COLF_DIRMARK;
  f.lp.row_flags[0] |= ROWF_DIR_UP;
  f.lp.row_flags[1] |= ROWF_DIR_UP;
  const std::vector<int> work = f.Classes();
  EXPECT_EQ(f.lp.col_class[0], COLCLA_SLACK_LE);
  EXPECT_EQ(f.lp.col_class[1], COLCLA_NONLINEAR);
  EXPECT_EQ(f.lp.col_class[2], COLCLA_SLACK_LE);
  for (int j = 0; j < 3; j++) EXPECT_EQ(work[3 + j], -1);
  EXPECT_FALSE(f.lp.col_flags[1] & COLF_SINGLE_LOCK);
}

TEST(ColClaTest, SwitchPairThroughTwoSbRows) {
  // x <= 10 y and x >= 2 y: y switches x on and off.
  LpFixture f;
  f.Load({{1, -10}, {1, -2}}, "LG", {0, 0}, {0, 0}, {10, 1}, "CB");
  f.Classes();
  EXPECT_EQ(f.lp.row_class[0], ROWCLA_SB);
  EXPECT_EQ(f.lp.row_class[1], ROWCLA_SB);
  EXPECT_EQ(f.lp.col_class[1], COLCLA_UP_SBDOWN);
  EXPECT_TRUE(f.lp.col_flags[0] & COLF_SWITCHED);
  EXPECT_TRUE(f.lp.col_flags[1] & COLF_SWITCH);
  // A nonzero lower bound makes no pair.
  LpFixture g;
  g.Load({{1, -10}, {1, -2}}, "LG", {0, 0}, {0.5, 0}, {10, 1}, "CB");
  g.Classes();
  EXPECT_FALSE(g.lp.col_flags[0] & COLF_SWITCHED);
}

TEST(ColClaTest, OrientationAndGubDefined) {
  // Binary 0 in set rows 0 + 1 <= 1 and 0 + 2 <= 1 and the covering row
  // 0 + 1 + 2 >= 1: column 0 is determined by the others.
  LpFixture f;
  f.Load({{1, 1, 0}, {1, 0, 1}, {1, 1, 1}}, "LLG", {1, 1, 1}, Z(3), O(3), "BBB");
  const std::vector<int> work = f.Classes();
  EXPECT_EQ(f.lp.row_class[2], ROWCLA_GLB);
  EXPECT_TRUE(f.lp.col_flags[0] & COLF_GUB_DEFINED);
  EXPECT_EQ(work[0], 3);
  // A binary in packing rows of both orientations (three entries each).
  LpFixture g;
  g.Load({{1, 1, 1}, {-1, 1, 1}}, "LL", {1, 0}, Z(3), O(3), "BBB");
  g.Classes();
  EXPECT_EQ(g.lp.row_class[0], ROWCLA_GUB);
  EXPECT_EQ(g.lp.row_class[1], ROWCLA_GUB);
  EXPECT_TRUE(g.lp.col_flags[0] & COLF_GUBCROSS);
  EXPECT_EQ(g.lp.col_class[0], COLCLA_GUBCROSS);
}

TEST(ColClaTest, TwinWithoutFlags) {
  LpFixture f;
  f.Load({{1, 1}, {1, -1}}, "LE", {4, 0}, Z(2), {5, 5}, "CC");
  f.RowClasses();
  std::vector<unsigned char> cls(2);
  std::vector<int> work(4);
  const int before = f.lp.col_flags[0];
  lpdata_colcla_no_nlp(f.model, &f.lp, cls.data(), f.lp.row_class, f.int_index.data(), nullptr,
                       f.lb.data(), f.ub.data(), nullptr, nullptr, work.data());
  EXPECT_EQ(cls[0], COLCLA_EQMIXED);
  EXPECT_EQ(cls[1], COLCLA_EQMIXED);
  EXPECT_EQ(work[2], 1);
  EXPECT_EQ(f.lp.col_flags[0], before);
}

}  // namespace
