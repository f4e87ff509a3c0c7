// Subproblem work records: a column list over all rows, over the leading
// rows, or over a marked subset of them (entries in other rows left out and
// rows renumbered in order); bad row counts are refused.
#include <algorithm>
#include <utility>
#include <vector>

#include "clib/simplex/subproblem.h"
#include "spx_fixture.h"

namespace {

class Subproblem : public SpxFixture {
 protected:
  void SetUp() override {
    SpxFixture::SetUp();
    // Rows: 'L' 10, 'E' 4, 'L' 7. Columns (entries as row:value):
    // x0 {0:1, 1:2, 2:3}, x1 {1:5}, x2 {0:4, 2:6}, x3 {2:1}, x4 {0:7, 1:8}.
    Load(3, 5, 1, {1, 2, 3, 4, 5}, {10, 4, 7}, "LEL", {0, 3, 4, 6, 7, 9},
         {1, 2, 3, 5, 4, 6, 1, 7, 8}, {0, 1, 2, 1, 0, 2, 2, 0, 1}, {0, 0, 0, 0, 0},
         {9, 9, 9, 9, 9});
    ASSERT_NE(Build(), nullptr);
  }
  void TearDown() override {
    freeglp(sub_);
    SpxFixture::TearDown();
  }
  // Entries of column k of the subproblem as (row, value) sorted by row.
  std::vector<std::pair<int, double>> Col(int k) {
    std::vector<std::pair<int, double>> e;
    for (int t = 0; t < sub_->col[k].len; t++)
      e.push_back({sub_->col[k].ind[t], sub_->col[k].val[t]});
    std::sort(e.begin(), e.end());
    return e;
  }
  glp_t *sub_ = nullptr;
};

using E = std::vector<std::pair<int, double>>;

TEST_F(Subproblem, AllRowsLeadingRowsAndMarkedRows) {
  const int cols[2] = {4, 0};
  int err = -1;
  sub_ = vxi_spx_glpsub(glp_, glp_->m, nullptr, 2, cols, 0, 0, &err);
  ASSERT_NE(sub_, nullptr) << err;
  EXPECT_EQ(sub_->m, 3);
  EXPECT_EQ(sub_->n, 2);
  EXPECT_EQ(Col(0), (E{{0, 7}, {1, 8}}));
  EXPECT_EQ(Col(1), (E{{0, 1}, {1, 2}, {2, 3}}));
  freeglp(sub_);

  // The two leading rows: row 2's entries are left out.
  sub_ = vxi_spx_glpsub(glp_, 2, nullptr, 2, cols, 0, 0, &err);
  ASSERT_NE(sub_, nullptr) << err;
  EXPECT_EQ(sub_->m, 2);
  EXPECT_EQ(Col(1), (E{{0, 1}, {1, 2}}));
  EXPECT_DOUBLE_EQ(sub_->rhs[1], 4);
  freeglp(sub_);

  // Rows 0 and 2 marked: they become rows 0 and 1.
  const int marks[3] = {1, 0, 1};
  const int cols2[3] = {0, 2, 1};
  sub_ = vxi_spx_glpsub(glp_, 3, marks, 3, cols2, 0, 0, &err);
  ASSERT_NE(sub_, nullptr) << err;
  EXPECT_EQ(sub_->m, 2);
  EXPECT_EQ(sub_->n, 3);
  EXPECT_EQ(Col(0), (E{{0, 1}, {1, 3}}));
  EXPECT_EQ(Col(1), (E{{0, 4}, {1, 6}}));
  EXPECT_EQ(sub_->col[2].len, 0);  // x1 lies only in the left-out row
  EXPECT_DOUBLE_EQ(sub_->rhs[0], 10);
  EXPECT_DOUBLE_EQ(sub_->rhs[1], 7);
  // Logical columns of the kept rows.
  for (int r = 0; r < 2; r++) {
    ASSERT_EQ(sub_->col[3 + r].len, 1);
    EXPECT_EQ(sub_->col[3 + r].ind[0], r);
  }
}

TEST_F(Subproblem, RowCountOutsideTheModelIsRefused) {
  const int cols[1] = {0};
  for (int nrows : {-1, 4}) {
    int err = 0;
    EXPECT_EQ(vxi_spx_glpsub(glp_, nrows, nullptr, 1, cols, 0, 0, &err), nullptr);
    EXPECT_EQ(err, VXERR_INDEX_OUT_OF_RANGE);
  }
}

}  // namespace
