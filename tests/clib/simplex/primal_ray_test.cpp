// Primal simplex pass on built work records: unbounded verdicts with a ray
// that is checked against the LP (A d = 0 in the computational form, no
// finite bound limits the direction, the objective decreases along it),
// and the pass's own verdicts on small LPs with known answers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "clib/base/model.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/glp_storage.h"
#include "clib/simplex/primal_simplex.h"
#include "clib/simplex/primal_switch.h"
#include "clib/simplex/simplex_solve.h"
#include "varno.h"

namespace {

struct SmallLp {
  const char *name;
  int sense;
  std::vector<double> c, b;
  std::string types;
  std::vector<int> beg;
  std::vector<double> a;
  std::vector<int> rows;
  std::vector<double> l, u;
  int xstat;  // expected verdict of the primal pass
};

const double kInf = 1e30;

const SmallLp kCases[] = {
    // min -x1 - x2, x1 - x2 <= 1: both grow without limit.
    {"two_cols", 1, {-1, -1}, {1}, "L", {0, 1, 2}, {1, -1}, {0, 0}, {0, 0}, {kInf, kInf},
     XSTAT_UNB},
    // max x1, x1 - x2 = 0, x1 free.
    {"max_free", -1, {1, 0}, {0}, "E", {0, 1, 2}, {1, -1}, {0, 0}, {-kInf, 0}, {kInf, kInf},
     XSTAT_UNB},
    // min x1 - x3, x1 - x2 <= 3, x3 appears in no row.
    {"empty_col", 1, {1, 0, -1}, {3}, "L", {0, 1, 2, 2}, {1, -1}, {0, 0}, {-kInf, 0, 0},
     {kInf, 5, kInf}, XSTAT_UNB},
    // min x1, x1 - x2 <= 3, x1 free, x2 boxed: x1 goes to minus infinity.
    {"down", 1, {1, 0}, {3}, "L", {0, 1, 2}, {1, -1}, {0, 0}, {-kInf, 0}, {kInf, 5}, XSTAT_UNB},
    // Unbounded only after phase 1: x1 + x2 >= 4, x1 - x2 <= 1, min -x2.
    {"after_phase1", 1, {0, -1}, {4, 1}, "GL", {0, 2, 4}, {1, 1, 1, -1}, {0, 1, 0, 1}, {0, 0},
     {kInf, kInf}, XSTAT_UNB},
    // Bounded: min -x1 - x2 with x1 + x2 <= 4, boxed x1.
    {"bounded", 1, {-1, -1}, {4}, "L", {0, 1, 2}, {1, 1}, {0, 0}, {0, 0}, {3, kInf}, XSTAT_OPT},
    // Infeasible: x1 + x2 >= 5 with both at most 2.
    {"infeasible", 1, {1, 1}, {5}, "G", {0, 1, 2}, {1, 1}, {0, 0}, {0, 0}, {2, 2}, XSTAT_INF},
};

class PrimalPass : public ::testing::TestWithParam<SmallLp> {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = VXcreateEnv(&err);
    ASSERT_EQ(err, 0);
    md_ = VXcreateModel(env_, &err);
    ASSERT_EQ(err, 0);
  }
  void TearDown() override {
    freeglp(glp_);
    VXdeleteModel(&md_);
    VXdeleteEnv(&env_);
  }
  void Build(const SmallLp &lp) {
    const int m = static_cast<int>(lp.b.size()), n = static_cast<int>(lp.c.size());
    ASSERT_EQ(VXloadLPData(md_, m, n, lp.sense, 0.0, lp.c.data(), lp.b.data(), lp.types.c_str(),
                           static_cast<int>(lp.a.size()), lp.beg.data(), nullptr, lp.a.data(),
                           lp.rows.data(), lp.l.data(), lp.u.data()),
              0);
    ASSERT_EQ(vxi_spx_build(md_, &glp_), 0);
    ASSERT_NE(glp_, nullptr);
  }
  pVXenv env_ = nullptr;
  pVXmodel md_ = nullptr;
  glp_t *glp_ = nullptr;
};

dual_ctl_t Ctl() {
  dual_ctl_t c{};
  c.itrlim = -1;
  c.tlim = -1;
  c.start = lt_get_cputime();
  return c;
}

TEST_P(PrimalPass, VerdictAndRay) {
  const SmallLp &lp = GetParam();
  Build(lp);
  if (HasFatalFailure()) return;
  const dual_ctl_t ctl = Ctl();
  ASSERT_EQ(vxi_primal_simplex(glp_, &ctl), 0);
  EXPECT_EQ(glp_->xstat, lp.xstat);
  const int m = glp_->m, n = glp_->n, nt = m + n;
  std::vector<double> ray(nt, 0.0);
  if (lp.xstat != XSTAT_UNB) {
    EXPECT_NE(vxi_primal_ray(glp_, ray.data()), 0);
    return;
  }
  ASSERT_EQ(vxi_primal_ray(glp_, ray.data()), 0);
  EXPECT_GE(glp_->pivj_xray, 0);
  // A d = 0 over every row of the computational form (slacks included).
  std::vector<double> ad(m, 0.0);
  for (int j = 0; j < nt; j++)
    for (int k = 0; k < glp_->col[j].len; k++)
      ad[glp_->col[j].ind[k]] += glp_->col[j].val[k] * ray[j];
  for (int i = 0; i < m; i++) EXPECT_NEAR(ad[i], 0.0, 1e-9) << "row " << i;
  // Rows whose slack does not move are active: the structural part alone
  // vanishes there.
  for (int i = 0; i < m; i++) {
    if (ray[n + i] != 0.0) continue;
    double s = 0.0;
    for (int j = 0; j < n; j++)
      for (int k = lp.beg[j]; k < lp.beg[j + 1]; k++)
        if (lp.rows[k] == i) s += lp.a[k] * ray[j];
    EXPECT_NEAR(s, 0.0, 1e-9) << "active row " << i;
  }
  // No finite bound stops the direction.
  for (int j = 0; j < nt; j++) {
    if (ray[j] > 1e-12) EXPECT_GE(glp_->cub[j], 1e30) << j;
    if (ray[j] < -1e-12) EXPECT_LE(glp_->clb[j], -1e30) << j;
  }
  // Objective decreases (minimization form of the record) ...
  double cd = 0.0;
  for (int j = 0; j < nt; j++) cd += glp_->objv[j] * ray[j];
  EXPECT_LT(cd, -1e-9);
  // ... and moves the right way in the model's sense.
  double mc = 0.0;
  for (int j = 0; j < n; j++) mc += lp.c[j] * ray[j];
  EXPECT_LT(lp.sense * mc, -1e-9);
}

// The switch loop hands a verdict through unchanged and runs the primal when
// asked.
TEST_P(PrimalPass, RunPassesPrimalFirst) {
  const SmallLp &lp = GetParam();
  Build(lp);
  if (HasFatalFailure()) return;
  const dual_ctl_t ctl = Ctl();
  glp_->pord = 0;
  ASSERT_EQ(vxi_spx_run_passes(glp_, &ctl), 0);
  EXPECT_EQ(glp_->xstat, lp.xstat);
  EXPECT_EQ(glp_->pord, 0);
}

INSTANTIATE_TEST_SUITE_P(Small, PrimalPass, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SmallLp> &i) {
                           return std::string(i.param.name);
                         });

TEST(PrimalPassArgs, NullArguments) {
  dual_ctl_t ctl = Ctl();
  EXPECT_NE(vxi_primal_simplex(nullptr, &ctl), 0);
  double r = 0;
  EXPECT_NE(vxi_primal_ray(nullptr, &r), 0);
  EXPECT_NE(vxi_spx_run_passes(nullptr, &ctl), 0);
}

}  // namespace
