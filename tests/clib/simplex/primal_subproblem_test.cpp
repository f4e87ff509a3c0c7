// Subproblem work records: copied from the parent record as they are
// (scaled, mirrored, minimization form) over all rows, the leading rows or
// a marked subset of them; empty columns marked; always unscaled with the
// scaling switch 0; bad input refused; a subproblem over every column
// solves to the parent's optimum.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "clib/simplex/primal_switch.h"
#include "clib/simplex/splex_pam.h"
#include "clib/simplex/subproblem.h"
#include "spx_fixture.h"

namespace {

using E = std::vector<std::pair<int, double>>;

// Entries of column k of a record as (row, value) sorted by row.
E Col(const glp_t *g, int k) {
  E e;
  for (int t = 0; t < g->col[k].len; t++) e.push_back({g->col[k].ind[t], g->col[k].val[t]});
  std::sort(e.begin(), e.end());
  return e;
}

class Subproblem : public SpxFixture {
 protected:
  void SetUp() override {
    SpxFixture::SetUp();
    // Rows: 'L' 10, 'E' 4, 'G' 7. Columns (entries as row:value):
    // x0 {0:1, 1:2, 2:3}, x1 {1:5}, x2 {0:4, 2:6}, x3 {2:1}, x4 {0:7, 1:8},
    // x5 empty. x3 has only an upper bound (mirrored by the record).
    Load(3, 6, 1, {1, 2, 3, 4, 5, 6}, {10, 4, 7}, "LEG", {0, 3, 4, 6, 7, 9, 9},
         {1, 2, 3, 5, 4, 6, 1, 7, 8}, {0, 1, 2, 1, 0, 2, 2, 0, 1}, {0, 0, 0, -1e30, 0, 0},
         {9, 9, 9, 9, 9, 9}, 2.5);
    ASSERT_NE(Build(), nullptr);
  }
  void TearDown() override {
    freeglp(sub_);
    SpxFixture::TearDown();
  }
  glp_t *sub_ = nullptr;
};

TEST_F(Subproblem, CopiesTheParentsColumnsAndLogicals) {
  ASSERT_EQ(glp_->flipmark[3], 1);
  const int cols[4] = {4, 1, 3, 5};
  int err = -1;
  sub_ = vxi_spx_glpsub(glp_, glp_->m, nullptr, 4, cols, 0, 0, &err);
  ASSERT_NE(sub_, nullptr) << err;
  EXPECT_EQ(err, 0);
  EXPECT_EQ(sub_->m, 3);
  EXPECT_EQ(sub_->n, 4);
  EXPECT_EQ(sub_->nflip, 0);
  for (int k = 0; k < 4; k++) {
    SCOPED_TRACE(k);
    const int p = cols[k];
    EXPECT_EQ(Col(sub_, k), Col(glp_, p));
    EXPECT_EQ(sub_->clb[k], glp_->clb[p]);
    EXPECT_EQ(sub_->cub[k], glp_->cub[p]);
    EXPECT_EQ(sub_->objv[k], glp_->objv[p]);
    EXPECT_EQ(sub_->flipmark[k], 0);
  }
  // The empty parent column stays empty and is marked 2.
  EXPECT_EQ(sub_->col[3].len, 0);
  EXPECT_TRUE(sub_->colflags[3] & 2);
  for (int i = 0; i < 3; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Col(sub_, 4 + i), Col(glp_, glp_->n + i));
    EXPECT_EQ(sub_->clb[4 + i], glp_->clb[glp_->n + i]);
    EXPECT_EQ(sub_->cub[4 + i], glp_->cub[glp_->n + i]);
    EXPECT_EQ(sub_->rhs[i], glp_->rhs[i]);
  }
  EXPECT_EQ(sub_->objconst, glp_->objconst);
  EXPECT_EQ(sub_->avgoc, glp_->avgoc);
}

TEST_F(Subproblem, LeadingRowsAndMarkedRows) {
  const int cols[2] = {4, 0};
  int err = -1;
  // The two leading rows: row 2's entries are left out.
  sub_ = vxi_spx_glpsub(glp_, 2, nullptr, 2, cols, 0, 0, &err);
  ASSERT_NE(sub_, nullptr) << err;
  EXPECT_EQ(sub_->m, 2);
  E c0 = Col(glp_, 0);
  c0.erase(std::remove_if(c0.begin(), c0.end(), [](auto &e) { return e.first == 2; }), c0.end());
  EXPECT_EQ(Col(sub_, 1), c0);
  EXPECT_EQ(sub_->rhs[1], glp_->rhs[1]);
  freeglp(sub_);

  // Rows 0 and 2 marked: they become rows 0 and 1.
  const int marks[3] = {1, 0, 1};
  const int cols2[3] = {0, 2, 1};
  sub_ = vxi_spx_glpsub(glp_, 3, marks, 3, cols2, 0, 0, &err);
  ASSERT_NE(sub_, nullptr) << err;
  EXPECT_EQ(sub_->m, 2);
  EXPECT_EQ(sub_->n, 3);
  auto renum = [](E e) {
    E out;
    for (auto &x : e)
      if (x.first != 1) out.push_back({x.first == 2 ? 1 : 0, x.second});
    return out;
  };
  EXPECT_EQ(Col(sub_, 0), renum(Col(glp_, 0)));
  EXPECT_EQ(Col(sub_, 1), renum(Col(glp_, 2)));
  EXPECT_EQ(sub_->col[2].len, 0);  // x1 lies only in the left-out row
  EXPECT_TRUE(sub_->colflags[2] & 2);
  EXPECT_EQ(sub_->rhs[0], glp_->rhs[0]);
  EXPECT_EQ(sub_->rhs[1], glp_->rhs[2]);
  for (int r = 0; r < 2; r++) {
    ASSERT_EQ(sub_->col[3 + r].len, 1);
    EXPECT_EQ(sub_->col[3 + r].ind[0], r);
  }
  EXPECT_EQ(sub_->col[4].val[0], glp_->col[glp_->n + 2].val[0]);
}

TEST_F(Subproblem, UnscaledWithScalingSwitchZero) {
  // The parent is scaled (its coefficients differ from the model's).
  ASSERT_TRUE(glp_->state & GLP_IS_SCALED);
  const int cols[3] = {0, 2, 4};
  int err = 0;
  sub_ = vxi_spx_glpsub(glp_, glp_->m, nullptr, 3, cols, 1, 0, &err);
  ASSERT_NE(sub_, nullptr) << err;
  EXPECT_EQ(sub_->nScale, 0);
  EXPECT_FALSE(sub_->state & GLP_IS_SCALED);
  EXPECT_EQ(Col(sub_, 0), Col(glp_, 0));
}

TEST_F(Subproblem, BadInputIsRefused) {
  const int cols[1] = {0};
  const int bad_col[1] = {9 + 3};  // beyond n + m
  struct Case {
    int nrows, ncols;
    const int *list;
    int code;
  };
  const Case cases[] = {{-1, 1, cols, VXERR_INTERNAL_ERROR},
                        {4, 1, cols, VXERR_INTERNAL_ERROR},
                        {3, 1, bad_col, VXERR_INTERNAL_ERROR},
                        {3, 1, nullptr, VXERR_INTERNAL_ERROR}};
  for (const Case &c : cases) {
    int err = 0;
    EXPECT_EQ(vxi_spx_glpsub(glp_, c.nrows, nullptr, c.ncols, c.list, 0, 0, &err), nullptr);
    EXPECT_EQ(err, c.code);
  }
  int err = 0;
  EXPECT_EQ(vxi_spx_glpsub(nullptr, 3, nullptr, 1, cols, 0, 0, &err), nullptr);
  EXPECT_EQ(err, VXERR_ILLEGAL_NULL_POINTER);
}

TEST_F(Subproblem, OverAllColumnsSolvesToTheParentsOptimum) {
  auto solve = [](glp_t *g) {
    dual_ctl_t ctl{};
    ctl.itrlim = -1;
    ctl.tlim = -1;
    ctl.start = lt_get_cputime();
    g->pord = 1;
    return vxi_spx_run_passes(g, &ctl);
  };
  ASSERT_EQ(solve(glp_), 0);
  ASSERT_EQ(glp_->xstat, XSTAT_OPT);
  std::vector<int> cols(glp_->n);
  for (int j = 0; j < glp_->n; j++) cols[j] = j;
  int err = 0;
  sub_ = vxi_spx_glpsub(glp_, glp_->m, nullptr, glp_->n, cols.data(), 0, 0, &err);
  ASSERT_NE(sub_, nullptr) << err;
  sub_->oscal = glp_->oscal;
  ASSERT_EQ(solve(sub_), 0);
  ASSERT_EQ(sub_->xstat, XSTAT_OPT);
  // Same values of every variable and the same objective.
  for (int j = 0; j < glp_->n + glp_->m; j++) EXPECT_NEAR(sub_->xval[j], glp_->xval[j], 1e-9) << j;
  double a = 0, b = 0;
  for (int j = 0; j < glp_->n; j++) {
    a += glp_->objv[j] * glp_->xval[j];
    b += sub_->objv[j] * sub_->xval[j];
  }
  EXPECT_NEAR(a, b, 1e-9);
}

}  // namespace
