// Bound shifts of the primal pass: a leaving variable that sits within the
// tolerance beyond its bound keeps its value and its bound moves there; the
// shifts are removed and the verdict is confirmed on the true bounds with a
// fresh factorization.
#include <cmath>
#include <string>
#include <vector>

#include "clib/base/timer.h"
#include "clib/simplex/basis_load.h"
#include "clib/simplex/primal_simplex.h"
#include "clib/simplex/simplex_status.h"
#include "spx_fixture.h"

namespace {

const double kInf = 1e30;

void collect(pVXmodel, char *line, void *data) {
  static_cast<std::vector<std::string> *>(data)->push_back(line);
}

class PrimalShiftPass : public SpxFixture {
 protected:
  // min -x0 with x0 - x1 <= -eps, x0 + x1 <= 2, x >= 0. At the slack basis
  // the first logical is infeasible by eps (inside the tolerance when eps is
  // small), and it is the row that stops x0: the ratio test sees a negative
  // step there. The optimum is x = (1 - eps/2, 1 + eps/2).
  void LoadNearlyFeasible(double eps) {
    Load(2, 2, 1, {-1, 0}, {-eps, 2}, "LL", {0, 2, 4}, {1, 1, -1, 1}, {0, 1, 0, 1}, {0, 0},
         {kInf, kInf});
  }
  int Pass() {
    dual_ctl_t ctl{};
    ctl.itrlim = -1;
    ctl.tlim = -1;
    ctl.start = lt_get_cputime();
    return vxi_primal_simplex(glp_, &ctl);
  }
  double Residual() const {
    const int m = glp_->m, nt = glp_->n + glp_->m;
    std::vector<double> r(glp_->rhs, glp_->rhs + m);
    for (int j = 0; j < nt; j++)
      for (int k = 0; k < glp_->col[j].len; k++)
        r[glp_->col[j].ind[k]] -= glp_->col[j].val[k] * glp_->xval[j];
    double e = 0.0;
    for (double v : r) e = std::max(e, std::fabs(v));
    return e;
  }
  // Largest bound violation of the record's values against its bounds.
  double BoundViolation() const {
    double e = 0.0;
    for (int j = 0; j < glp_->n + glp_->m; j++) {
      e = std::max(e, glp_->clb[j] - glp_->xval[j]);
      e = std::max(e, glp_->xval[j] - glp_->cub[j]);
    }
    return e;
  }
};

// Runs the pass from the slack basis without pre-perturbation, with or
// without shifting of the leaving variables' bounds.
void RunFromSlackBasis(glp_t *glp, pVXmodel model, int shift_nb) {
  std::vector<std::string> lines;
  ASSERT_EQ(VXsetModelLogfunc(model, collect, &lines), 0);
  glp->prtfg = 1;
  glp->nobasis = 0;
  VXI_spx_set_biden(glp, glp->cbas, glp->rbas);
  glp->i_LP_UMODE &= ~GLP_LPU_PPREPERT;
  glp->shift_nb = shift_nb;
  const int nt = glp->n + glp->m;
  const std::vector<double> lb0(glp->clb, glp->clb + nt), ub0(glp->cub, glp->cub + nt);
  dual_ctl_t ctl{};
  ctl.itrlim = -1;
  ctl.tlim = -1;
  ctl.start = lt_get_cputime();
  ASSERT_EQ(vxi_primal_simplex(glp, &ctl), 0);
  ASSERT_EQ(glp->xstat, XSTAT_OPT);
  std::string all;
  for (const std::string &l : lines) all += l;
  EXPECT_EQ(glp->shiftcnt > 0, shift_nb != 0) << all;
  EXPECT_EQ(all.find("removing 1 shifts") != std::string::npos, shift_nb != 0) << all;
  // The record's bounds never carry a shift.
  for (int j = 0; j < nt; j++) {
    EXPECT_EQ(glp->clb[j], lb0[j]);
    EXPECT_EQ(glp->cub[j], ub0[j]);
  }
  VXsetModelLogfunc(model, nullptr, nullptr);
}

TEST_F(PrimalShiftPass, ShiftIsRemovedBeforeTheOptimumIsReported) {
  LoadNearlyFeasible(5e-8);
  ASSERT_NE(Build(), nullptr);
  RunFromSlackBasis(glp_, model_, 1);
  // The values are those of the true bounds on a fresh factorization.
  EXPECT_EQ(glp_->fiter, 0);
  EXPECT_LE(Residual(), 1e-12);
  EXPECT_LE(BoundViolation(), 1e-7);
  EXPECT_NEAR(glp_->xval[0], 1.0 - 2.5e-8, 1e-12);
  EXPECT_NEAR(glp_->xval[1], 1.0 + 2.5e-8, 1e-12);
}

TEST_F(PrimalShiftPass, WithoutShiftingTheSameOptimumIsReached) {
  LoadNearlyFeasible(5e-8);
  ASSERT_NE(Build(), nullptr);
  RunFromSlackBasis(glp_, model_, 0);
  EXPECT_LE(Residual(), 1e-12);
  EXPECT_NEAR(glp_->xval[0], 1.0 - 2.5e-8, 1e-12);
}

// A shift that hides a real infeasibility beyond the tolerance is not
// possible: the row infeasible by more than the tolerance goes through
// phase 1 and the optimum holds on the true bounds.
TEST_F(PrimalShiftPass, InfeasibilityBeyondTheToleranceIsNotShifted) {
  LoadNearlyFeasible(1e-3);
  ASSERT_NE(Build(), nullptr);
  glp_->nobasis = 0;
  VXI_spx_set_biden(glp_, glp_->cbas, glp_->rbas);
  glp_->i_LP_UMODE &= ~GLP_LPU_PPREPERT;
  glp_->shift_nb = 1;
  ASSERT_EQ(Pass(), 0);
  ASSERT_EQ(glp_->xstat, XSTAT_OPT);
  EXPECT_EQ(glp_->shiftcnt, 0);
  EXPECT_LE(Residual(), 1e-12);
  EXPECT_LE(BoundViolation(), 1e-9);
  EXPECT_NEAR(glp_->xval[0], 1.0 - 5e-4, 1e-12);
}

}  // namespace
