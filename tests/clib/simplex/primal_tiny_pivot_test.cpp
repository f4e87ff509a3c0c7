// An entering column whose only blocking entries lie below the pivot
// tolerance is not a ray: the LP min -x, coef * x <= 1, x >= 0 is bounded
// however small coef is.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "clib/base/model.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/glp_storage.h"
#include "clib/simplex/primal_simplex.h"
#include "clib/simplex/simplex_solve.h"
#include "varno.h"

namespace {

struct Case {
  const char *name;
  double coef;  // the only entry of the entering column
  double obj;   // optimum of min -x subject to coef * x <= 1, x >= 0
};

class TinyPivot : public ::testing::TestWithParam<Case> {};

TEST_P(TinyPivot, BlockedColumnIsNoRay) {
  const Case &c = GetParam();
  int err = 0;
  pVXenv env = VXcreateEnv(&err);
  ASSERT_EQ(err, 0);
  pVXmodel md = VXcreateModel(env, &err);
  ASSERT_EQ(err, 0);
  const double cost[1] = {-1}, b[1] = {1}, l[1] = {0}, u[1] = {1e30};
  const int beg[2] = {0, 1}, rows[1] = {0};
  const double a[1] = {c.coef};
  ASSERT_EQ(VXloadLPData(md, 1, 1, 1, 0.0, cost, b, "L", 1, beg, nullptr, a, rows, l, u), 0);
  glp_t *glp = nullptr;
  ASSERT_EQ(vxi_spx_build(md, &glp), 0);
  // The load scales the row; the work record gets the entry as given.
  ASSERT_EQ(glp->col[0].len, 1);
  glp->col[0].val[0] = c.coef;
  glp->rhs[0] = 1.0;
  dual_ctl_t ctl{};
  ctl.itrlim = -1;
  ctl.tlim = -1;
  ctl.start = lt_get_cputime();
  EXPECT_EQ(vxi_primal_simplex(glp, &ctl), 0);
  // Never a ray; a pivot too small for the factorization may hand the basis
  // to the dual instead of ending optimal.
  EXPECT_NE(glp->xstat, XSTAT_UNB);
  EXPECT_EQ(glp->pivj_xray, -1);
  if (c.coef >= 1e-9) EXPECT_EQ(glp->xstat, XSTAT_OPT);
  EXPECT_TRUE(glp->xstat == XSTAT_OPT || glp->xstat == XSTAT_SWITCH) << glp->xstat;
  if (glp->xstat == XSTAT_OPT) EXPECT_NEAR(glp->objval, c.obj, 1e-6 * std::fabs(c.obj));
  freeglp(glp);
  VXdeleteModel(&md);
  VXdeleteEnv(&env);
}

TEST(TinyPivotRejection, RejectedColumnLeavesTheOthersUsableUnderPartialPricing) {
  // min -2 a - b with 1e-12 a + b <= 1: the Dantzig rule picks a first, its
  // pivot is too small to take, so a is rejected for the iteration and b
  // enters. a stays attractive and unusable: the pass hands over to the
  // dual simplex instead of claiming a verdict.
  int err = 0;
  pVXenv env = VXcreateEnv(&err);
  ASSERT_EQ(err, 0);
  pVXmodel md = VXcreateModel(env, &err);
  ASSERT_EQ(err, 0);
  const double cost[2] = {-2, -1}, b[1] = {1}, l[2] = {0, 0}, u[2] = {1e30, 1e30};
  const int beg[3] = {0, 1, 2}, rows[2] = {0, 0};
  const double a[2] = {1e-12, 1.0};
  ASSERT_EQ(VXloadLPData(md, 1, 2, 1, 0.0, cost, b, "L", 2, beg, nullptr, a, rows, l, u), 0);
  glp_t *glp = nullptr;
  ASSERT_EQ(vxi_spx_build(md, &glp), 0);
  glp->col[0].val[0] = 1e-12;
  glp->col[1].val[0] = 1.0;
  glp->rhs[0] = 1.0;
  glp->objv[0] = -2.0;
  glp->objv[1] = -1.0;
  glp->pprice = 0;  // partial pricing: the weights play no part
  dual_ctl_t ctl{};
  ctl.itrlim = -1;
  ctl.tlim = -1;
  ctl.start = lt_get_cputime();
  EXPECT_EQ(vxi_primal_simplex(glp, &ctl), 0);
  EXPECT_GE(glp->iter, 1);        // b entered despite the rejection of a
  EXPECT_EQ(glp->cbas[1], 0);
  EXPECT_EQ(glp->xstat, XSTAT_SWITCH);
  EXPECT_EQ(glp->nreject, 0);     // no mark outlives the pass
  freeglp(glp);
  VXdeleteModel(&md);
  VXdeleteEnv(&env);
}

INSTANTIATE_TEST_SUITE_P(Entries, TinyPivot,
                         ::testing::Values(Case{"plain", 1.0, -1.0}, Case{"just_below", 9e-10, -1.0 / 9e-10},
                                           Case{"mid", 5e-10, -2e9}, Case{"tiny", 1e-10, -1e10}),
                         [](const ::testing::TestParamInfo<Case> &i) { return std::string(i.param.name); });

}  // namespace
