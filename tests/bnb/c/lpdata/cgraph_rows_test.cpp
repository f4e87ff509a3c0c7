// Conflicts from set rows and plant-location rows, and the integer
// zero-tolerance test.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "bnb/c/cgraph/cgraph.h"
#include "bnb/c/ipdata.h"
#include "bnb/c/lpdata/cgraph_rows.h"
#include "bnb/c/lpdata/rowclass.h"
#include "lpdata_fixture.h"

namespace {

std::vector<int> Adj(const cgraph_t *g, int u) {
  int n = 0;
  cgraph_get_adj_edges(g, u, &n, nullptr);
  std::vector<int> out(n);
  cgraph_get_adj_edges(g, u, &n, out.data());
  return out;
}

TEST(CgraphRowsTest, SetRowConflicts) {
  LpFixture f;  // x0 - x1 + x2 <= 0: x0 conflicts with x1 at 0 and x2 at 1
  f.Load({{1, -1, 1}}, "L", {0}, {0, 0, 0}, {1, 1, 1}, "BBB");
  f.Classes();
  ASSERT_EQ(f.lp.row_class[0], ROWCLA_GUB);
  cgraph_t *g = cgraph_create(3, 10);
  EXPECT_EQ(lpdata_insert_gubs_cgraph_j(&f.lp, f.model, f.lb.data(), f.ub.data(), nullptr, g, 0),
            1);
  EXPECT_EQ(Adj(g, 0), (std::vector<int>{2, 4}));
  const int mask[] = {0, 0, -1};
  cgraph_t *h = cgraph_create(3, 10);
  lpdata_insert_gubs_cgraph_j(&f.lp, f.model, f.lb.data(), f.ub.data(), mask, h, 0);
  EXPECT_EQ(Adj(h, 0), (std::vector<int>{4}));
  cgraph_destroy(&g);
  cgraph_destroy(&h);
}

TEST(CgraphRowsTest, PlantLocationConflicts) {
  LpFixture f;  // x0 + x1 + x2 - 3 y <= 0: y closed excludes every x
  f.Load({{1, 1, 1, -3}}, "L", {0}, {0, 0, 0, 0}, {1, 1, 1, 1}, "BBBB");
  f.Classes();
  ASSERT_EQ(f.lp.row_class[0], ROWCLA_PLANTLOC);
  cgraph_t *g = cgraph_create(4, 10);
  EXPECT_EQ(
      lpdata_insert_plantlocs_cgraph_j(&f.lp, f.model, f.lb.data(), f.ub.data(), nullptr, g, 3),
      1);
  EXPECT_EQ(Adj(g, 7), (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(
      lpdata_insert_plantlocs_cgraph_j(&f.lp, f.model, f.lb.data(), f.ub.data(), nullptr, g, 3),
      1);  // duplicates are checked
  EXPECT_EQ(cgraph_num_egdes(g), 6);
  EXPECT_EQ(
      lpdata_insert_plantlocs_cgraph_j(&f.lp, f.model, f.lb.data(), f.ub.data(), nullptr, g, 0),
      1);  // |g| = 1: no edges
  EXPECT_EQ(cgraph_num_egdes(g), 6);
  f.lp.row_sense_code[0] = 0;  // an equality row of class 6: none
  cgraph_t *h = cgraph_create(4, 10);
  lpdata_insert_plantlocs_cgraph_j(&f.lp, f.model, f.lb.data(), f.ub.data(), nullptr, h, 3);
  EXPECT_EQ(cgraph_num_egdes(h), 0);
  // A graph too small for the column's literals refuses.
  cgraph_t *small = cgraph_create(1, 10);
  f.lp.row_sense_code[0] = 1;
  EXPECT_EQ(lpdata_insert_plantlocs_cgraph_j(&f.lp, f.model, f.lb.data(), f.ub.data(), nullptr,
                                             small, 3),
            0);
  cgraph_destroy(&g);
  cgraph_destroy(&h);
  cgraph_destroy(&small);
}

TEST(CgraphRowsTest, IntegerZeroToleranceCheck) {
  // 2 x1 + 3 x2 - s = 0 with integers x and a continuous singleton s.
  struct {
    double s_coef, s_lb;
    bool second_entry, marked;
    int want;
  } cases[] = {
      {-1, 0, false, false, 1},
      {-2, 0, false, false, 0},
      {-1, 0.5, false, false, 0},
      {-1, 0, true, false, 0},
      {-2, 0.5, true, true, 1},
  };
  for (const auto &c : cases) {
    LpFixture f;
    std::vector<std::vector<double>> rows = {{2, 3, c.s_coef}};
    std::string sense = "E";
    std::vector<double> b = {0};
    if (c.second_entry) rows.push_back({1, 0, 1}), sense += "L", b.push_back(9);
    f.Load(rows, sense, b, {0, 0, c.s_lb}, {5, 5, 1e30}, "IIC");
    f.Classes();
    if (c.marked) f.lp.col_flags[2] |= 0x08;
    ipdata_t ip;
    std::memset(&ip, 0, sizeof(ip));
    ASSERT_EQ(ipdata_allocate(f.model, &f.lp, 0, 0, 0, &ip, 1e-9, 1e-6, 0, nullptr), 0);
    EXPECT_EQ(lpdata_check_if_zero_tol_prg(&f.lp, &ip, f.model, f.lb.data(), f.ub.data()),
              c.want)
        << c.s_coef << " " << c.s_lb << " " << c.second_entry;
    ipdata_delete(&ip);
  }
}

}  // namespace
