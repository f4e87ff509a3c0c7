// Semicontinuous-pair list: two-row and single-row pairs, the entry check
// and the integer switch values of general-knapsack equalities.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "bnb/c/ipdata.h"
#include "bnb/c/lpdata/rowclass.h"
#include "bnb/c/lpdata/sclist.h"
#include "lpdata_fixture.h"

namespace {

struct ScFixture : LpFixture {
  ipdata_t ip;
  sclist_t sc;
  std::vector<int> in_list;
  ScFixture() {
    std::memset(&ip, 0, sizeof(ip));
    std::memset(&sc, 0, sizeof(sc));
  }
  ~ScFixture() {
    lpdata_delete_SClist(&sc);
    ipdata_delete(&ip);
  }
  int Build(bool with_model = true) {
    Classes();
    EXPECT_EQ(ipdata_allocate(model, &lp, 0, 0, 0, &ip, 1e-9, 1e-6, 0, nullptr), 0);
    in_list.assign(lp.ncols, -1);
    return lpdata_setup_SClist(with_model ? model : nullptr, &lp, &ip, lb.data(), ub.data(),
                               rhs.data(), &sc, in_list.data(), nullptr);
  }
};

TEST(ScListTest, TwoRowPair) {
  ScFixture f;  // x <= 10 y and x >= 2 y
  f.Load({{1, -10}, {1, -2}}, "LG", {0, 0}, {0, 0}, {10, 1}, "CB");
  ASSERT_EQ(f.Build(), 1);
  const sc_pair_t &e = f.sc.items[0];
  EXPECT_EQ(e.bin_col, 1);
  EXPECT_EQ(e.sc_col, 0);
  EXPECT_EQ(e.row_lo, 1);
  EXPECT_EQ(e.row_up, 0);
  EXPECT_DOUBLE_EQ(e.ratio, 2.0);
  EXPECT_EQ(f.in_list[0], 1);
  EXPECT_EQ(f.in_list[1], 0);
  EXPECT_EQ(f.sc.col_entry[0], 1);
  EXPECT_EQ(f.sc.col_entry[1], 1);
  EXPECT_TRUE(f.lp.row_flags[0] & ROWF_SC_LINK);
  f.sc.items[0].ratio = 0;
  EXPECT_EQ(lpdata_check_SClist_i(0, &f.lp, &f.ip, f.lb.data(), f.ub.data(), f.rhs.data(),
                                  &f.sc, nullptr),
            1);
  EXPECT_DOUBLE_EQ(f.sc.items[0].ratio, 2.0);
  EXPECT_EQ(lpdata_check_SClist_i(1, &f.lp, &f.ip, f.lb.data(), f.ub.data(), f.rhs.data(),
                                  &f.sc, nullptr),
            0);
  f.lb[0] = 1;  // the switched column must start at 0
  EXPECT_EQ(lpdata_check_SClist_i(0, &f.lp, &f.ip, f.lb.data(), f.ub.data(), f.rhs.data(),
                                  &f.sc, nullptr),
            0);
  lpdata_delete_SClist(&f.sc);
  EXPECT_EQ(f.sc.items, nullptr);
  EXPECT_EQ(f.sc.count, 0);
}

TEST(ScListTest, NoPairs) {
  ScFixture f;  // the same orientation twice
  f.Load({{1, -10}, {1, -5}}, "LL", {0, 0}, {0, 0}, {10, 1}, "CB");
  EXPECT_EQ(f.Build(), 0);
  ScFixture g;  // no switched column: col_entry left alone
  g.Load({{1, 1}}, "L", {3}, {0, 0}, {10, 1}, "CB");
  EXPECT_EQ(g.Build(), 0);
  EXPECT_EQ(g.sc.col_entry, nullptr);
}

TEST(ScListTest, SingleRowPairNeedsModelAndCost) {
  struct {
    bool model;
    double cost;
    int count;
  } cases[] = {{true, 1, 1}, {false, 1, 0}};
  for (const auto &c : cases) {
    ScFixture f;  // x <= 10 y, x integer, y only in this row
    f.Load({{1, -10}}, "L", {0}, {0, 0}, {10, 1}, "IB", {0, c.cost});
    ASSERT_EQ(f.Build(c.model), c.count);
    if (c.count == 0) continue;
    EXPECT_EQ(f.sc.items[0].row_lo, -1);
    EXPECT_EQ(f.sc.items[0].row_up, -1);
    EXPECT_EQ(f.sc.items[0].ratio, 1.0);
    EXPECT_EQ(lpdata_check_SClist_i(0, &f.lp, &f.ip, f.lb.data(), f.ub.data(), f.rhs.data(),
                                    &f.sc, nullptr),
              0);
  }
}

TEST(ScListTest, IntegerSwitchValues) {
  // 3 x - 5 y = 0 over integers in [0, 10]: x > 0 needs x >= 2, y >= 1.
  ScFixture f;
  f.Load({{3, -5}}, "E", {0}, {0, 0}, {10, 10}, "II");
  f.Classes();
  ASSERT_EQ(ipdata_allocate(f.model, &f.lp, 0, 0, 0, &f.ip, 1e-9, 1e-6, 0, nullptr), 0);
  f.lp.row_class[0] = ROWCLA_GKNAP;
  int sc_lb[2], sc_ub[2], marks[1];
  EXPECT_EQ(lpdata_int_SC_lj(&f.lp, &f.ip, f.rhs.data(), nullptr, sc_lb, sc_ub, 1e-5, marks,
                             nullptr),
            1);
  EXPECT_EQ(sc_lb[0], 2);
  EXPECT_EQ(sc_lb[1], 1);
  EXPECT_EQ(marks[0], 6);
  // A continuous column anywhere in the row: nothing.
  ScFixture g;
  g.Load({{3, -5, 0.5}}, "E", {0}, {0, 0, 0}, {10, 10, 1}, "IIC");
  g.Classes();
  ASSERT_EQ(ipdata_allocate(g.model, &g.lp, 0, 0, 0, &g.ip, 1e-9, 1e-6, 0, nullptr), 0);
  g.lp.row_class[0] = ROWCLA_GKNAP;
  EXPECT_EQ(lpdata_int_SC_lj(&g.lp, &g.ip, g.rhs.data(), nullptr, sc_lb, nullptr, 1e-5, marks,
                             nullptr),
            0);
  EXPECT_EQ(sc_lb[0], 0);
}

}  // namespace
