// Implied best bounds, duplicate columns and the release of the cut pool,
// through the public interface only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "varno.h"

namespace {

struct Model {
  pVXenv env = nullptr;
  pVXmodel m = nullptr;
  // rows[i] over all columns; sense letters; column types ('C', 'I').
  Model(const std::vector<std::vector<double>> &rows, const std::string &sense,
        const std::vector<double> &b, const std::vector<double> &l, const std::vector<double> &u,
        const std::string &types, std::vector<double> c = {}) {
    int err = 0;
    env = VXcreateEnv(&err);
    m = VXcreateModel(env, &err);
    const int nr = static_cast<int>(rows.size()), n = static_cast<int>(l.size());
    if (c.empty()) c.assign(n, 1.0);
    std::vector<int> beg(n + 1, 0), idx;
    std::vector<double> val;
    for (int j = 0; j < n; j++) {
      beg[j] = static_cast<int>(idx.size());
      for (int i = 0; i < nr; i++)
        if (rows[i][j] != 0) idx.push_back(i), val.push_back(rows[i][j]);
    }
    beg[n] = static_cast<int>(idx.size());
    EXPECT_EQ(VXloadLPData(m, nr, n, VX_MAX, 0, c.data(), b.data(), sense.data(), beg[n],
                           beg.data(), nullptr, val.data(), idx.data(), l.data(), u.data()),
              0);
    EXPECT_EQ(VXloadVarType(m, types.c_str()), 0);
  }
  ~Model() {
    VXdeleteModel(&m);
    VXdeleteEnv(&env);
  }
};

double LpOptimum(pVXmodel m) {
  int status = 0;
  EXPECT_EQ(VXoptimize(m, VX_METHOD_FREE, &status), 0);
  double obj = 0;
  EXPECT_EQ(VXgetInfo(m, VX_DINFO_POBJ, &obj), 0);
  return obj;
}

TEST(BestBoundsTest, NullArguments) {
  Model md({{2, 3}}, "L", {7}, {0, 0}, {10, 10}, "II");
  EXPECT_EQ(VXgetBestBounds(md.m, nullptr, nullptr), 0);
  EXPECT_EQ(VXgetBestBounds(nullptr, nullptr, nullptr), 0);
  double l[2], u[2];
  EXPECT_EQ(VXgetBestBounds(nullptr, l, u), VXERR_ILLEGAL_NULL_POINTER);
}

TEST(BestBoundsTest, IntegerAndContinuousRows) {
  struct {
    std::vector<std::vector<double>> rows;
    std::string sense;
    std::vector<double> b;
    std::string types;
    std::vector<double> want_u;
  } cases[] = {
      {{{2, 3}}, "L", {7}, "II", {3, 2}},
      {{{1, -1}, {0, 1}}, "LL", {0, 2.5}, "CC", {2.5, 2.5}},
  };
  for (const auto &c : cases) {
    Model md(c.rows, c.sense, c.b, {0, 0}, {10, 10}, c.types);
    const double before = LpOptimum(md.m);
    std::vector<double> l(2, -7), u(2, -7);
    ASSERT_EQ(VXgetBestBounds(md.m, l.data(), u.data()), 0);
    for (int j = 0; j < 2; j++) {
      EXPECT_NEAR(u[j], c.want_u[j], 1e-9) << c.types << j;
      EXPECT_EQ(l[j], 0.0);
      double mu = 0;
      ASSERT_EQ(VXgetUpperBoundj(md.m, j, &mu), 0);
      EXPECT_EQ(mu, 10.0);
    }
    EXPECT_NEAR(LpOptimum(md.m), before, 1e-9);
    std::vector<double> only_u(2);
    ASSERT_EQ(VXgetBestBounds(md.m, nullptr, only_u.data()), 0);
    EXPECT_EQ(only_u, u);
  }
}

TEST(BestBoundsTest, ChainStopsAfterElevenRounds) {
  // x <= y - 1 and y <= x over integers in [0, 100]: every round moves
  // each bound by one; eleven rounds leave x in [10, 89], y in [11, 89].
  Model md({{1, -1}, {-1, 1}}, "LL", {-1, 0}, {0, 0}, {100, 100}, "II");
  std::vector<double> l(2), u(2);
  ASSERT_EQ(VXgetBestBounds(md.m, l.data(), u.data()), 0);
  EXPECT_EQ(u[0], 89);
  EXPECT_EQ(u[1], 89);
  EXPECT_EQ(l[0], 10);
  EXPECT_EQ(l[1], 11);
}

TEST(BestBoundsTest, ContradictoryRowsEndTheRounds) {
  // x + y >= 25 over integers in [0, 10]: the first pass proves the bounds
  // contradictory and stops before writing; the call answers with the
  // bounds as that pass left them.
  Model md({{1, 1}}, "G", {25}, {0, 0}, {10, 10}, "II");
  std::vector<double> l(2, -1), u(2, -1);
  ASSERT_EQ(VXgetBestBounds(md.m, l.data(), u.data()), 0);
  EXPECT_EQ(l, (std::vector<double>{0, 0}));
  EXPECT_EQ(u, (std::vector<double>{10, 10}));
}

TEST(DuplicateColumnsTest, PatternAndValueGroups) {
  // Columns: 0 (1, 2), 1 (3, 5) same pattern; 2 (2, 4) and 3 (-1, -2)
  // proportional on rows 1, 2; 4 empty; 5 empty.
  Model md({{1, 3, 0, 0, 0, 0}, {2, 5, 2, -1, 0, 0}, {0, 0, 4, -2, 0, 0}}, "LLL", {9, 9, 9},
           std::vector<double>(6, 0), std::vector<double>(6, 1), "CCCCCC");
  int n = -1;
  std::vector<int> beg(7, -5), cols(6, -5);
  ASSERT_EQ(VXgetDuplicateColumns(md.m, 0, &n, beg.data(), cols.data()), 0);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(beg[0], 0);
  EXPECT_EQ(beg[1], 2);
  EXPECT_EQ(beg[2], 4);
  EXPECT_EQ(std::vector<int>(cols.begin(), cols.begin() + 4), (std::vector<int>{0, 1, 2, 3}));
  ASSERT_EQ(VXgetDuplicateColumns(md.m, 1, &n, beg.data(), cols.data()), 0);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(beg[1], 2);
  EXPECT_EQ(cols[0], 2);
  EXPECT_EQ(cols[1], 3);
  EXPECT_EQ(VXgetDuplicateColumns(md.m, 1, nullptr, beg.data(), cols.data()),
            VXERR_ILLEGAL_NULL_POINTER);
}

TEST(DuplicateColumnsTest, NoDuplicatesLeavesArraysAlone) {
  Model md({{1, 0, 0}, {0, 1, 1}, {0, 0, 1}}, "LLL", {1, 1, 1}, {0, 0, 0}, {1, 1, 1}, "CCC");
  int n = -1;
  std::vector<int> beg(4, -5), cols(3, -5);
  ASSERT_EQ(VXgetDuplicateColumns(md.m, 0, &n, beg.data(), cols.data()), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(beg, std::vector<int>(4, -5));
  EXPECT_EQ(cols, std::vector<int>(3, -5));
}

TEST(CutPoolReleaseTest, FreeingKeepsTheModel) {
  Model md({{1, 1}}, "L", {1.5}, {0, 0}, {1, 1}, "CC");
  const double before = LpOptimum(md.m);
  VXfreeCutpool(md.m);
  VXfreeCutpool(md.m);
  VXfreeCutpool(nullptr);
  int rows = 0;
  ASSERT_EQ(VXgetInfo(md.m, VX_IINFO_NUM_CONS, &rows), 0);
  EXPECT_EQ(rows, 1);
  EXPECT_NEAR(LpOptimum(md.m), before, 1e-9);
}

}  // namespace
