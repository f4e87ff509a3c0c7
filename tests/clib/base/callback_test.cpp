// The combined evaluator FDE_general over registered function and gradient
// evaluators: row patterns, full-pattern preference, interrupts and the
// finite-difference fallback.
#include "clib/base/callback.h"

#include <gtest/gtest.h>

#include <vector>

#include "clib/base/model.h"
#include "varno.h"

namespace {

struct Counts {
  int f = 0, g = 0, gfull = 0;
  int fstatus = 0;
};

// Row r: f(x) = (r + 2) * x0^2 + 3 x1.
int funcalc(pVXmodel, void *data, int row, double *x, int, double, double *f, void *) {
  auto *c = static_cast<Counts *>(data);
  c->f++;
  *f = (row + 2) * x[0] * x[0] + 3 * x[1];
  return c->fstatus;
}
int gradcalc(pVXmodel m, void *data, int row, double *x, double *, double *, int, int n,
             int *vars, double *g) {
  (void)m;
  static_cast<Counts *>(data)->g++;
  for (int k = 0; k < n; k++) g[k] = vars[k] == 0 ? 2 * (row + 2) * x[0] : 3.0;
  return 0;
}
int gradfull(pVXmodel, void *data, int row, double *x, double *, double *, int, int n, int *vars,
             double *g) {
  static_cast<Counts *>(data)->gfull++;
  for (int k = 0; k < n; k++) g[vars[k]] = vars[k] == 0 ? 2 * (row + 2) * x[0] : 3.0;
  return 0;
}

class Fde : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = VXcreateEnv(&err);
    md_ = VXcreateModel(env_, &err);
    double c[2] = {0, 0}, b[2] = {1, 1}, a[2] = {1, 1}, l[2] = {-10, -10}, u[2] = {10, 10};
    int beg[3] = {0, 1, 2}, row[2] = {0, 1};
    ASSERT_EQ(VXloadLPData(md_, 2, 2, 1, 0, c, b, "LL", 2, beg, nullptr, a, row, l, u), 0);
    ASSERT_EQ(VXsetFuncalc(md_, funcalc, &counts_), 0);
  }
  void TearDown() override {
    VXdeleteModel(&md_);
    VXdeleteEnv(&env_);
  }
  // Evaluates row (1-based call) in mode 3 at x = (2, 1).
  int eval(int row, double *f, std::vector<double> &g, int *nerr, int base = 0) {
    double x[2] = {2, 1};
    int vars[2] = {0 + base, 1 + base};
    g.assign(2, 0.0);
    return FDE_general(md_, md_->cb_fde_data, base, row + base, 3, x, 1, vars, 2, f, g.data(),
                       nerr);
  }
  pVXenv env_ = nullptr;
  pVXmodel md_ = nullptr;
  Counts counts_;
};

TEST_F(Fde, UsesUserGradientWhereThePatternAllows) {
  int rows[] = {0};
  ASSERT_EQ(VXsetGradcalc(md_, gradcalc, &counts_, 1, rows), 0);
  ASSERT_EQ(md_->cb_fde, reinterpret_cast<void *>(&FDE_general));
  double f = 0;
  std::vector<double> g;
  int nerr = 0;
  EXPECT_EQ(eval(0, &f, g, &nerr), 0);
  EXPECT_DOUBLE_EQ(f, 11.0);  // 2 * 2^2 + 3
  EXPECT_DOUBLE_EQ(g[0], 8.0);
  EXPECT_DOUBLE_EQ(g[1], 3.0);
  EXPECT_EQ(counts_.g, 1);
  // Row 1 is not in the pattern: finite differences.
  EXPECT_EQ(eval(1, &f, g, &nerr), 0);
  EXPECT_EQ(counts_.g, 1);
  EXPECT_NEAR(g[0], 12.0, 1e-4);
  EXPECT_NEAR(g[1], 3.0, 1e-4);
  EXPECT_EQ(nerr, 0);
  // The objective (-1) with a 1-based caller.
  EXPECT_EQ(eval(-1, &f, g, &nerr, 1), 0);
  EXPECT_NEAR(g[0], 4.0, 1e-4);
}

TEST_F(Fde, FullPatternEvaluatorIsPreferredAndNullListMeansEveryRow) {
  ASSERT_EQ(VXsetGradcalc(md_, gradcalc, &counts_, 0, nullptr), 0);
  ASSERT_EQ(VXsetGradcalcFullPartial(md_, gradfull, &counts_, 0, nullptr), 0);
  EXPECT_EQ(md_->grad_partial_rows, nullptr);
  double f = 0;
  std::vector<double> g;
  int nerr = 0;
  EXPECT_EQ(eval(1, &f, g, &nerr), 0);
  EXPECT_EQ(counts_.gfull, 1);
  EXPECT_EQ(counts_.g, 0);
  EXPECT_DOUBLE_EQ(g[0], 12.0);
}

TEST_F(Fde, InterruptEndsTheCallOtherErrorsAreCounted) {
  ASSERT_EQ(VXsetGradcalc(md_, gradcalc, &counts_, -1, nullptr), 0);
  double f = 0;
  std::vector<double> g;
  int nerr = 0;
  counts_.fstatus = VXERR_USER_INTERRUPT;
  EXPECT_EQ(eval(0, &f, g, &nerr), 1);
  EXPECT_EQ(nerr, 1);
  EXPECT_EQ(counts_.g, 0);
  EXPECT_EQ(vxi_last_eval_status(), VXERR_USER_INTERRUPT);
  counts_.fstatus = 7;
  EXPECT_EQ(eval(0, &f, g, &nerr), 0);
  EXPECT_EQ(nerr, 2);
  EXPECT_EQ(counts_.g, 1);
}

TEST_F(Fde, ClearingTheFunctionClearsTheCombinedEvaluator) {
  ASSERT_EQ(VXsetFuncalc(md_, nullptr, nullptr), 0);
  EXPECT_EQ(md_->cb_fde, nullptr);
  EXPECT_EQ(md_->cb_funcalc, nullptr);
  int rows[] = {0, 1};
  ASSERT_EQ(VXsetGradcalc(md_, gradcalc, &counts_, 2, rows), 0);
  ASSERT_NE(md_->grad_partial_rows, nullptr);
  EXPECT_EQ(md_->grad_partial_rows[0], 0);
  EXPECT_EQ(md_->grad_partial_rows[1], 1);
  EXPECT_EQ(md_->grad_partial_rows[2], 1);
  ASSERT_EQ(VXsetGradcalc(md_, gradcalc, &counts_, 2, nullptr), 0);
  EXPECT_EQ(md_->grad_partial_rows, nullptr);
}

}  // namespace
