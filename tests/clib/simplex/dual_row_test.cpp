// Row-wise copy and pivot row of the dual simplex on a 2 x 3 matrix with
// its logical columns (+1 for row 0, -1 for row 1).
#include <gtest/gtest.h>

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

}  // namespace
