// A variable with equal bounds that leaves the basis in the dual simplex
// becomes fixed nonbasic (-4): its value stays at its bounds, it leaves the
// list of basic fixed structurals, and the installation reports it at a
// bound. Also the sign recovery of the row duals at the end of a pass.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "clib/base/model.h"
#include "clib/base/sol_records.h"
#include "clib/simplex/dual_iter.h"
#include "clib/simplex/dual_simplex.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/pass_basis.h"
#include "clib/simplex/simplex_install.h"
#include "clib/simplex/simplex_status.h"
#include "spx_fixture.h"

namespace {

class DualFixedStatus : public SpxFixture {
 protected:
  // min x1 + x2 (max -x1 - x2 with sense -1)
  //   row 0: x0 + x1 + x2 >= 5
  //   row 1: x0 - x1      <= 1
  // x0 fixed at 2, x1, x2 in [0, 10]. The optimum puts x1 + x2 = 3.
  void LoadFixedLp(int sense) {
    // A fresh model for each load.
    freeglp(glp_);
    glp_ = nullptr;
    VXdeleteModel(&model_);
    int err = 0;
    model_ = VXcreateModel(env_, &err);
    ASSERT_NE(model_, nullptr) << err;
    const double s = sense == -1 ? -1.0 : 1.0;
    Load(2, 3, sense, {0.0, s * 1.0, s * 1.5}, {5.0, 1.0}, "GL", {0, 2, 4, 5},
         {1.0, 1.0, 1.0, -1.0, 1.0}, {0, 1, 0, 1, 0}, {2.0, 0.0, 0.0}, {2.0, 10.0, 10.0});
  }

  // Start basis {x0 (row 0), logical of row 1}: the fixed column is basic
  // at the value 5 and must leave.
  void StartWithFixedBasic(int dphase = 0) {
    glp_t *g = glp_;
    const int n = g->n, m = g->m;
    for (int j = 0; j < n + m; j++) g->cbas[j] = -1;
    g->cbas[0] = 0;
    g->rbas[0] = 0;
    g->cbas[n + 1] = 1;
    g->rbas[1] = n + 1;
    g->nobasis = 0;
    g->wfact = WFACT_INIT;
    g->dphase = dphase;
  }

  int RunDual() {
    dual_ctl_t ctl{};
    ctl.itrlim = -1;
    ctl.tlim = -1;
    ctl.start = lt_get_cputime();
    ctl.warm = 1;
    return vxi_dual_simplex(glp_, &ctl);
  }
};

TEST_F(DualFixedStatus, LeavingFixedStructuralBecomesFixedNonbasic) {
  // Both senses, with the phases 1/2 and the phase-3 status update.
  for (int run = 0; run < 4; run++) {
    const int sense = run % 2 == 0 ? 1 : -1, dphase = run < 2 ? 0 : 3;
    SCOPED_TRACE(::testing::Message() << "sense " << sense << " dphase " << dphase);
    LoadFixedLp(sense);
    ASSERT_NE(Build(), nullptr);
    StartWithFixedBasic(dphase);
    ASSERT_EQ(RunDual(), 0);
    glp_t *g = glp_;
    ASSERT_EQ(g->xstat, XSTAT_OPT);
    EXPECT_EQ(g->dphase, dphase == 3 ? 3 : 2);
    EXPECT_GE(g->iter, 1);
    EXPECT_EQ(g->cbas[0], -4);
    EXPECT_EQ(g->vleave, 0);
    // The list of basic fixed structurals held x0 and lost it.
    EXPECT_EQ(g->nfixbas, 0);
    EXPECT_NEAR(g->xval[0], 2.0, 1e-12);
    EXPECT_NEAR(g->xval[1], 3.0, 1e-9);
    EXPECT_NEAR(g->xval[2], 0.0, 1e-12);

    // The shared basic-value routine reads -4 at the (equal) bounds.
    const int n = g->n, m = g->m, nt = n + m;
    std::vector<double> b(g->rhs, g->rhs + m), lb(g->clb, g->clb + nt), ub(g->cub, g->cub + nt);
    std::vector<double> x(nt, -7.0), work(m);
    ASSERT_EQ(vxi_pass_basic_values(g, m, nt, b, lb, ub, x, work), 0);
    for (int j = 0; j < nt; j++) EXPECT_NEAR(x[j], g->xval[j], 1e-9) << j;

    ASSERT_EQ(vxi_spx_install_sol(g, model_), 0);
    sol_t *s = model_->sol;
    EXPECT_NEAR(s->x[0], 2.0, 1e-12);
    EXPECT_NEAR(s->x[1], 3.0, 1e-9);
    EXPECT_NEAR(s->pobj, sense * 3.0, 1e-9);
    // Row 0 is tight with dual 1 (minimization sign); x0 then prices
    // at 0 - 1 < 0 and is reported at its upper bound, in either sense.
    EXPECT_NEAR(sense * s->y[0], 1.0, 1e-9);
    EXPECT_NEAR(sense * s->dj[0], -1.0, 1e-9);
    EXPECT_EQ(s->cstatus[0], VX_BASTYPE_ATUP);
    EXPECT_EQ(s->cstatus[1], 0);
    EXPECT_EQ(s->cstatus[2], VX_BASTYPE_ATLO);
    EXPECT_EQ(s->rstatus[0], VX_BASTYPE_ATLO);
    EXPECT_GE(s->rstatus[1], 0);
    int cst[3], rst[2];
    ASSERT_EQ(VXgetBasis(model_, cst, rst), 0);
    EXPECT_EQ(cst[0], VX_BASTYPE_ATUP);
    EXPECT_EQ(rst[0], VX_BASTYPE_ATLO);
  }
}

TEST(DualFixedPivotRow, FixedNonbasicSignedLikeLowerBound) {
  // Phase-3 form of the pivot row: a fixed variable (-4) rests at its lower
  // bound, so it is negated exactly where one at -1 is.
  const int cbas[4] = {-4, -1, -2, -3};
  const double alpha[4] = {2.0, 3.0, 4.0, 5.0};
  const std::vector<int> cols = {0, 1, 2, 3};
  double up[4], lo[4];
  dual_pivrow_phase3(cbas, 1, alpha, cols, 1e-12, up);
  dual_pivrow_phase3(cbas, 0, alpha, cols, 1e-12, lo);
  const double want_up[4] = {-2.0, -3.0, 4.0, -5.0};
  const double want_lo[4] = {2.0, 3.0, -4.0, -5.0};
  for (int k = 0; k < 4; k++) {
    EXPECT_EQ(up[k], want_up[k]) << k;
    EXPECT_EQ(lo[k], want_lo[k]) << k;
  }
}

TEST_F(DualFixedStatus, DrecoverFlipsOnlyLogicalsAtLowerOrFixed) {
  LoadFixedLp(1);
  ASSERT_NE(Build(), nullptr);
  glp_t *g = glp_;
  const int n = g->n;
  // Statuses of the three structurals and two logicals.
  const int st[5] = {-4, -1, 0, -1, -4};
  for (int k = 0; k < 5; k++) g->cbas[k] = st[k];
  std::vector<double> v = {1.0, 2.0, 3.0, 0.0, 5.0};
  drecover(g, v.data());
  EXPECT_EQ(v[0], 1.0);
  EXPECT_EQ(v[1], 2.0);
  EXPECT_EQ(v[2], 3.0);
  EXPECT_EQ(v[n], 0.0);
  EXPECT_TRUE(std::signbit(v[n]));
  EXPECT_EQ(v[n + 1], -5.0);
  g->cbas[n] = -2;
  g->cbas[n + 1] = 0;
  drecover(g, v.data());
  EXPECT_TRUE(std::signbit(v[n]));
  EXPECT_EQ(v[n + 1], -5.0);
  drecover(nullptr, v.data());
  drecover(g, nullptr);
}

}  // namespace
