// Tight-row marking: set rows, rows with a private continuous column, and
// GUB rows marked through a single lock of an integer column.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "bnb/c/lpdata/tight_rows.h"
#include "lpdata_fixture.h"

namespace {

int MarkTight(LpFixture &f, std::vector<int> *down = nullptr) {
  f.Classes();
  std::vector<int> list, locks(f.lp.ncols);
  for (int j = 0; j < f.lp.ncols; j++)
    if (f.int_index[j] >= 0) list.push_back(j);
  int ntight = -1;
  EXPECT_EQ(lpdata_rowcla_eq(&f.lp, f.lp.row_class, f.lp.col_class,
                             static_cast<int>(list.size()), 1e-6, f.int_index.data(),
                             list.data(), &ntight, nullptr, f.cost.data(), f.lb.data(),
                             f.ub.data(), f.rhs.data(), locks.data()),
            0);
  if (down != nullptr) *down = locks;
  return ntight;
}

bool Tight(const LpFixture &f, int i) { return (f.lp.row_flags[i] & ROWF_TIGHT) != 0; }

TEST(TightRowsTest, SetRows) {
  const std::vector<double> z(3, 0.0), o(3, 1.0);
  {
    LpFixture f;  // every entry +1: 3 >= 1
    f.Load({{1, 1, 1}}, "L", {1}, z, o, "BBB");
    EXPECT_EQ(MarkTight(f), 1);
    EXPECT_TRUE(Tight(f, 0));
  }
  {
    LpFixture f;  // x2 has two up-locks
    f.Load({{1, 1, 1}, {0, 1, 0}}, "LL", {1, 1}, z, o, "BBB");
    EXPECT_EQ(MarkTight(f), 0);
    EXPECT_FALSE(Tight(f, 0));
  }
  {
    LpFixture f;  // a column without down-locks that wants to rise
    f.Load({{1, 1, 1}}, "L", {1}, z, o, "BBB", {0, -1, 0});
    EXPECT_EQ(MarkTight(f), 0);
  }
  {
    LpFixture f;  // an equality row elsewhere: down-lock -2
    std::vector<int> down;
    f.Load({{1, 1, 1}, {0, 1, 1}}, "LE", {1, 1}, z, o, "BBB");
    EXPECT_EQ(MarkTight(f, &down), 0);
    EXPECT_EQ(down[1], -2);
    EXPECT_EQ(down[0], 0);
    EXPECT_FALSE(Tight(f, 1));
  }
}

TEST(TightRowsTest, PrivateContinuousColumn) {
  // x1 + x2 - y <= 0, y continuous with positive cost, only in this row.
  LpFixture f;
  f.Load({{1, 1, -1}}, "L", {0}, {0, 0, 0}, {1, 1, 10}, "BBC", {0, 0, 1});
  EXPECT_EQ(f.lp.nrows, 1);
  EXPECT_EQ(MarkTight(f), 1);
  EXPECT_EQ(f.lp.row_class[0], 9);
  EXPECT_TRUE(Tight(f, 0));
  LpFixture g;  // y with negative cost wants to rise: not tight
  g.Load({{1, 1, -1}}, "L", {0}, {0, 0, 0}, {1, 1, 10}, "BBC", {0, 0, -1});
  EXPECT_EQ(MarkTight(g), 0);
}

TEST(TightRowsTest, SingleLockOfAnIntegerColumn) {
  // Rows: 0 x0 + x1 <= 1, 1 x1 + x4 <= 1, 2 x0 + 2 x3 >= 1; x0 costs -1.
  const std::vector<double> lb = {0, 0, 0, 0, 0}, ub = {1, 1, 1, 5, 1};
  LpFixture f;
  f.Load({{1, 1, 0, 0, 0}, {0, 1, 0, 0, 1}, {1, 0, 0, 2, 0}}, "LLG", {1, 1, 1}, lb, ub, "BBBCB",
         {-1, 0, 0, 0, 0});
  EXPECT_EQ(MarkTight(f), 1);
  EXPECT_TRUE(Tight(f, 0));
  EXPECT_FALSE(Tight(f, 1));
  // A second up-lock of x0 in a packing row: nothing.
  LpFixture g;
  g.Load({{1, 1, 0, 0, 0}, {1, 1, 0, 0, 1}, {1, 0, 0, 2, 0}}, "LLG", {1, 1, 1}, lb, ub, "BBBCB",
         {-1, 0, 0, 0, 0});
  EXPECT_EQ(MarkTight(g), 0);
}

TEST(TightRowsTest, EmptyRecord) {
  lpdata_t lp;
  std::memset(&lp, 0, sizeof(lp));
  int ntight = -1;
  EXPECT_EQ(lpdata_rowcla_eq(&lp, nullptr, nullptr, 0, 1e-6, nullptr, nullptr, &ntight, nullptr,
                             nullptr, nullptr, nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(ntight, 0);
}

}  // namespace
