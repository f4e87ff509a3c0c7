// Row-wise copy and pivot row of the dual simplex on a 2 x 3 matrix with
// its logical columns (+1 for row 0, -1 for row 1).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "clib/simplex/dual_row.h"
#include "clib/simplex/glp.h"

namespace {

TEST(DualRow, PivotRowOverNonbasicColumns) {
  // A = [1 0 2; 3 4 0], logicals e0 and -e1.
  int i0[] = {0, 1}, i1[] = {1}, i2[] = {0}, l0[] = {0}, l1[] = {1};
  double v0[] = {1, 3}, v1[] = {4}, v2[] = {2}, w0[] = {1}, w1[] = {-1};
  spx_col_t cols[5] = {{2, i0, nullptr, v0}, {1, i1, nullptr, v1}, {1, i2, nullptr, v2},
                       {1, l0, nullptr, w0}, {1, l1, nullptr, w1}};
  glp_t g{};
  g.m = 2;
  g.n = 3;
  g.col = cols;
  dual_rowcopy_t rc;
  dual_rowcopy_build(&g, &rc);
  EXPECT_EQ(rc.beg, (std::vector<int>{0, 2, 4}));
  EXPECT_EQ(rc.lcoef, (std::vector<double>{1, -1}));
  // Column 1 is basic; rho = (2, 0.5).
  const int status[] = {-1, 0, -2, -1, 1};
  const double rho[] = {2.0, 0.5};
  std::vector<double> alpha(5, 99.0);
  std::vector<int> list;
  dual_pivot_row(&rc, status, rho, alpha.data(), list);
  EXPECT_EQ(list.size(), 3u);  // columns 0, 2 and logical 3
  EXPECT_DOUBLE_EQ(alpha[0], 2 * 1 + 0.5 * 3);
  EXPECT_DOUBLE_EQ(alpha[2], 2 * 2);
  EXPECT_DOUBLE_EQ(alpha[3], 2 * 1);
  EXPECT_DOUBLE_EQ(alpha[1], 99.0);  // basic: untouched
  // A second row reuses the marks: only row 1 contributes now.
  const double rho2[] = {0.0, 1.0};
  dual_pivot_row(&rc, status, rho2, alpha.data(), list);
  ASSERT_EQ(list.size(), 1u);  // column 0 (column 1 is basic, logical 4 is basic)
  EXPECT_EQ(list[0], 0);
  EXPECT_DOUBLE_EQ(alpha[0], 3.0);
}

// Every row's prefix holds exactly the nonbasic structurals, and the column
// links point at the entries that hold their coefficients.
void expect_partition(const dual_rowcopy_t &rc, const glp_t &g, const std::vector<int> &status) {
  for (int i = 0; i < rc.m; i++) {
    for (int p = rc.beg[i]; p < rc.beg[i + 1]; p++) {
      const bool in_prefix = p < rc.beg[i] + rc.nnb[i];
      EXPECT_EQ(in_prefix, status[rc.col[p]] < 0) << "row " << i << " entry " << p;
    }
  }
  for (int j = 0; j < rc.n; j++)
    for (int k = 0; k < g.col[j].len; k++) {
      const int p = rc.cpos[rc.cbeg[j] + k];
      ASSERT_GE(p, rc.beg[g.col[j].ind[k]]);
      ASSERT_LT(p, rc.beg[g.col[j].ind[k] + 1]);
      EXPECT_EQ(rc.col[p], j);
      EXPECT_EQ(rc.val[p], g.col[j].val[k]);
    }
}

TEST(DualRow, PartitionFollowsBasisChanges) {
  // Random sparse 30 x 60 matrix with identity logicals; random pivots
  // exchange a basic and a nonbasic structural.
  const int m = 30, n = 60;
  std::mt19937 gen(7);
  std::vector<std::vector<int>> ind(n + m);
  std::vector<std::vector<double>> val(n + m);
  for (int j = 0; j < n; j++) {
    for (int i = 0; i < m; i++)
      if (gen() % 5 == 0) {
        ind[j].push_back(i);
        val[j].push_back(1.0 + static_cast<double>(gen() % 9));
      }
  }
  ind[n - 1].clear();  // an empty column
  val[n - 1].clear();
  for (int i = 0; i < m; i++) {
    ind[n + i] = {i};
    val[n + i] = {1.0};
  }
  std::vector<spx_col_t> cols(n + m);
  for (int j = 0; j < n + m; j++)
    cols[j] = {static_cast<int>(ind[j].size()), ind[j].data(), nullptr, val[j].data()};
  glp_t g{};
  g.m = m;
  g.n = n;
  g.col = cols.data();
  dual_rowcopy_t rc;
  dual_rowcopy_build(&g, &rc);
  std::vector<int> status(n + m, -1);
  for (int j = 0; j < 20; j++) status[j] = j;  // 20 structurals basic
  for (int i = 20; i < m; i++) status[n + i] = i;
  dual_rowcopy_partition(&rc, status.data());
  expect_partition(rc, g, status);
  std::vector<double> rho(m), alpha(n + m), ref(n + m);
  std::vector<int> list;
  for (int it = 0; it < 200; it++) {
    int q = 20 + static_cast<int>(gen() % (n - 20));
    while (status[q] >= 0) q = (q + 1) % n;
    int p = static_cast<int>(gen() % n);
    while (status[p] < 0) p = (p + 1) % n;
    status[q] = status[p];
    status[p] = it % 2 == 0 ? -1 : -2;
    ASSERT_EQ(dual_rowcopy_update(&rc, status.data(), q, p), 0);
    expect_partition(rc, g, status);
    // The pivot row over the prefix matches the row computed column-wise.
    for (int i = 0; i < m; i++) rho[i] = static_cast<double>(static_cast<int>(gen() % 7) - 3);
    dual_pivot_row(&rc, status.data(), rho.data(), alpha.data(), list);
    std::fill(ref.begin(), ref.end(), 0.0);
    for (int j = 0; j < n + m; j++)
      if (status[j] < 0)
        for (size_t k = 0; k < ind[j].size(); k++) ref[j] += rho[ind[j][k]] * val[j][k];
    for (int j = 0; j < n + m; j++) {
      const bool listed = std::find(list.begin(), list.end(), j) != list.end();
      if (listed) EXPECT_DOUBLE_EQ(alpha[j], ref[j]) << j;
      else EXPECT_EQ(ref[j], 0.0) << j;
    }
  }
  // A change the partition does not know about is reported.
  std::vector<int> stale = status;
  int q = 0;
  while (stale[q] >= 0 || g.col[q].len == 0) q++;
  EXPECT_EQ(dual_rowcopy_update(&rc, stale.data(), -1, q), 1);
}

}  // namespace
