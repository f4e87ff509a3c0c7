// Big-M switching binaries and semi-free rows.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "bnb/c/ipdata.h"
#include "bnb/c/lpdata/bigm.h"
#include "lpdata_fixture.h"

namespace {

struct BigMFixture : LpFixture {
  ipdata_t ip;
  std::vector<int> work;
  BigMFixture() { std::memset(&ip, 0, sizeof(ip)); }
  ~BigMFixture() { ipdata_delete(&ip); }
  void Prepare() {
    Classes();
    ASSERT_EQ(ipdata_allocate(model, &lp, 0, 0, 0, &ip, 1e-9, 1e-6, 0, nullptr), 0);
    work.assign(2 * lp.ncols, 0);
  }
  int Find(double B, double C, int second = 0) {
    return second ? lpdata_find_bigM_vars2(&lp, &ip, lb.data(), ub.data(), rhs.data(),
                                           work.data(), B, C)
                  : lpdata_find_bigM_vars(&lp, &ip, lb.data(), ub.data(), rhs.data(),
                                          work.data(), B, C);
  }
};

TEST(BigMTest, RowPartMarksDominatingBinary) {
  BigMFixture f;  // x - 1000 y <= 0
  f.Load({{1, -1000}}, "L", {0}, {0, 0}, {10, 1}, "CB");
  f.Prepare();
  EXPECT_EQ(f.Find(10000, 1e30), 1);
  EXPECT_FALSE(f.lp.col_flags[1] & COLF_BIGM);
  EXPECT_EQ(f.Find(100, 1e30), 2);
  EXPECT_TRUE(f.lp.col_flags[1] & COLF_BIGM);
  EXPECT_EQ(f.Find(100, 1e30), 1);  // already marked: not counted again
  EXPECT_EQ(f.Find(100, 1e30, 1), 2);
  EXPECT_TRUE(f.lp.col_flags[1] & COLF_BIGM2);
}

TEST(BigMTest, NoIntegersOrAllCandidates) {
  BigMFixture f;
  f.Load({{1, -1000}}, "L", {0}, {0, 0}, {10, 10}, "CC");
  f.Prepare();
  EXPECT_EQ(f.Find(100, 1), 0);
  BigMFixture g;  // both binaries dwarf x
  g.Load({{1, -1000, -1000}}, "L", {0}, {0, 0, 0}, {10, 1, 1}, "CBB");
  g.Prepare();
  g.lp.row_class[0] = 9;
  EXPECT_EQ(g.Find(100, 1e30), 3);
  BigMFixture h;
  h.Load({{1, 1}}, "L", {1}, {0, 0}, {10, 1}, "CB");
  h.Prepare();
  EXPECT_EQ(h.Find(1e30, 1), 0);
}

TEST(BigMTest, SingleRowIntegerBoundingContinuous) {
  BigMFixture f;  // x - 50 z <= 0, z integer in [0, 5] with positive cost
  f.Load({{1, -50}}, "L", {0}, {0, 0}, {100, 5}, "CI", {0, 1});
  f.Prepare();
  EXPECT_EQ(f.Find(1e6, 100), 1);
  EXPECT_EQ(f.Find(1e6, 10), 2);
  EXPECT_TRUE(f.lp.col_flags[1] & COLF_BIGM);
}

// Columns x, y, z, w, v. Rows: 0 x + y <= 4, 1 y + z >= 1, 2 y + w <= 8,
// 3 y + v >= 1 (x, w unbounded below; z, v up to 5), optionally 4 y = 3.
// y has two locks each way and so no partner row.
void LoadSemiFree(LpFixture &f, bool with_eq, double cost_y) {
  std::vector<std::vector<double>> rows = {
      {1, 1, 0, 0, 0}, {0, 1, 1, 0, 0}, {0, 1, 0, 1, 0}, {0, 1, 0, 0, 1}};
  std::string sense = "LGLG";
  std::vector<double> b = {4, 1, 8, 1};
  if (with_eq) rows.push_back({0, 1, 0, 0, 0}), sense += "E", b.push_back(3);
  f.Load(rows, sense, b, {-1e30, 0, 0, -1e30, 0}, {10, 10, 5, 10, 5}, "CCCCC",
         {0, cost_y, 0, 0, 0});
  f.Classes();
}

int MarkSemiFree(LpFixture &f) {
  return lpdata_set_semi_free_row(f.model, &f.lp, f.lp.col_class, f.lp.row_class, nullptr,
                                  nullptr, f.lb.data(), f.ub.data(), nullptr, nullptr);
}

TEST(SemiFreeTest, LockedColumnsFreeTheirRows) {
  LpFixture f;
  LoadSemiFree(f, true, 0);
  f.lp.col_class[1] = COLCLA_BOTHLOCKED;  // in the equality row it would be 7
  EXPECT_EQ(MarkSemiFree(f), 4);
  for (int r = 0; r < 4; r++) EXPECT_TRUE(f.lp.row_flags[r] & ROWF_SEMIFREE) << r;
  EXPECT_FALSE(f.lp.row_flags[4] & ROWF_SEMIFREE);  // equality rows never
  EXPECT_EQ(f.lp.col_class[1], COLCLA_BOTHLOCKED);  // its equality row still binds
  for (int r = 0; r < 5; r++) EXPECT_FALSE(f.lp.row_flags[r] & (ROWF_VISITED | ROWF_NEARFREE));
}

TEST(SemiFreeTest, AllRowsSemiFreeGivesNoBindingRow) {
  struct {
    double cost;
    int cls;
  } cases[] = {{-2, COLCLA_DOWNLOCKED_SF}, {0, COLCLA_UPLOCKED_SF}};
  for (const auto &c : cases) {
    LpFixture f;
    LoadSemiFree(f, false, c.cost);
    ASSERT_EQ(f.lp.col_class[1], COLCLA_BOTHLOCKED);
    EXPECT_EQ(MarkSemiFree(f), 4);
    EXPECT_EQ(f.lp.col_class[1], c.cls);
    EXPECT_TRUE(f.lp.col_flags[1] & COLF_NO_BINDING_ROW);
  }
  LpFixture g;  // a partnered row is never semi-free
  LoadSemiFree(g, false, 0);
  g.lp.row_flags[1] |= ROWF_PARTNERED;
  EXPECT_EQ(MarkSemiFree(g), 3);
  EXPECT_FALSE(g.lp.row_flags[1] & ROWF_SEMIFREE);
}

}  // namespace
