// Next-best-solution mode of the primal pass: every basis the pass reaches
// is checked for optimality on a fresh factorization, and the pass still
// ends at the optimum of the model.
#include <cmath>

#include "clib/base/timer.h"
#include "clib/simplex/primal_simplex.h"
#include "clib/simplex/simplex_status.h"
#include "clib/simplex/splex_pam.h"
#include "spx_fixture.h"

namespace {

class PrimalNextBest : public SpxFixture {
 protected:
  int Pass() {
    dual_ctl_t ctl{};
    ctl.itrlim = -1;
    ctl.tlim = -1;
    ctl.start = lt_get_cputime();
    return vxi_primal_simplex(glp_, &ctl);
  }
  // Solves afiro in or out of the next-best-solution mode.
  void Solve(bool nextbest) {
    ASSERT_TRUE(ReadMps("afiro.mps"));
    ASSERT_NE(Build(), nullptr);
    ASSERT_NE(model_->splex_pam, nullptr);
    if (nextbest)
      model_->splex_pam->spxflags |= 0x8000000;
    else
      model_->splex_pam->spxflags &= ~0x8000000;
    ASSERT_EQ(Pass(), 0);
    ASSERT_EQ(glp_->xstat, XSTAT_OPT);
    double obj = 0.0;
    for (int j = 0; j < glp_->n; j++) obj += model_->obj_coef[j] * glp_->xval[j];
    EXPECT_NEAR(obj, -464.75314286, 1e-6);
    ASSERT_GT(glp_->iter, 0);
  }
};

TEST_F(PrimalNextBest, EveryIterationRequestsTheOptimalityCheck) {
  Solve(true);
  // Every basis change was followed by a check on a fresh factorization.
  EXPECT_GE(glp_->wfact_cnt[WFACT_CHKOPT], glp_->iter);
  EXPECT_EQ(glp_->fiter, 0);
}

TEST_F(PrimalNextBest, OutsideTheModeFactorsAreUpdated) {
  Solve(false);
  EXPECT_LT(glp_->wfact_cnt[WFACT_CHKOPT], glp_->iter);
}

}  // namespace
