// The two-run primal simplex (a pure feasibility pass, then the optimizing
// pass from the feasible basis it found) and the optimality test of the
// next-best-solution search.
#include <string>
#include <vector>

#include "clib/base/timer.h"
#include "clib/simplex/primal_simplex.h"
#include "clib/simplex/simplex_status.h"
#include "clib/simplex/splex_pam.h"
#include "spx_fixture.h"

namespace {

const double kInf = 1e30;

void collect(pVXmodel, char *line, void *data) {
  static_cast<std::vector<std::string> *>(data)->push_back(line);
}

class PrimalPhase1 : public SpxFixture {
 protected:
  void Prepare() {
    ASSERT_NE(Build(), nullptr);
    glp_->nobasis = 1;
    glp_->ilim = -1;
    glp_->tlim = -1;
    glp_->t0 = lt_get_cputime();
  }
  // Objective of the record's values with its own costs.
  double Objective() const {
    double s = 0.0;
    for (int j = 0; j < glp_->n; j++) s += glp_->objv[j] * glp_->xval[j];
    return s / (glp_->oscal > 0 ? glp_->oscal : 1.0) + glp_->objconst;
  }
};

TEST_F(PrimalPhase1, FeasibilityRunThenOptimizingRun) {
  // min -x0 - x1, x0 + x1 >= 1 (infeasible at the slack basis),
  // x0 + 2 x1 <= 3, x0 <= 2: optimum x = (2, 0.5), value -2.5.
  Load(2, 2, 1, {-1, -1}, {1, 3}, "GL", {0, 2, 4}, {1, 1, 1, 2}, {0, 1, 0, 1}, {0, 0}, {2, kInf});
  Prepare();
  const std::vector<double> costs(glp_->objv, glp_->objv + glp_->n);
  const double bigm = glp_->bigM;
  EXPECT_EQ(psimplex_phase1_mode(glp_), 0);
  EXPECT_EQ(glp_->xstat, XSTAT_OPT);
  EXPECT_TRUE(glp_->state & GLP_USED_PHASE1_MODE);
  EXPECT_EQ(std::vector<double>(glp_->objv, glp_->objv + glp_->n), costs);
  EXPECT_EQ(glp_->bigM, bigm);
  EXPECT_NEAR(Objective(), -2.5, 1e-9);
}

TEST_F(PrimalPhase1, InfeasibleFeasibilityRunIsTheVerdict) {
  // x0 + x1 >= 3 and x0 + x1 <= 1.
  Load(2, 2, 1, {1, 2}, {3, 1}, "GL", {0, 2, 4}, {1, 1, 1, 1}, {0, 1, 0, 1}, {0, 0}, {kInf, kInf});
  Prepare();
  const std::vector<double> costs(glp_->objv, glp_->objv + glp_->n);
  EXPECT_EQ(psimplex_phase1_mode(glp_), 0);
  EXPECT_EQ(glp_->xstat, XSTAT_INF);
  EXPECT_EQ(std::vector<double>(glp_->objv, glp_->objv + glp_->n), costs);
}

TEST_F(PrimalPhase1, CompositePhaseOneNeverEndsInfeasibleOnItsCosts) {
  // min c x0 with x0 >= 1: with bigM 1 the cost outweighs the violation
  // of the row in the composite phase-1 objective, which then prices out
  // at the infeasible start; the violation alone must decide before an
  // infeasible verdict.
  Load(1, 1, 1, {10}, {1}, "G", {0, 1}, {1}, {0}, {0}, {kInf});
  Prepare();
  glp_->bigM = 1.0;
  glp_->objv[0] = 1e3;  // far above the violation's weight, whatever the scaling
  glp_->i_LP_UMODE &= ~GLP_LPU_PPREPERT;
  dual_ctl_t ctl{};
  ctl.itrlim = -1;
  ctl.tlim = -1;
  ctl.start = lt_get_cputime();
  ASSERT_EQ(vxi_primal_simplex(glp_, &ctl), 0);
  EXPECT_EQ(glp_->xstat, XSTAT_OPT);
  // The row holds at the optimum: x0 on its bound of the row.
  EXPECT_NEAR(glp_->xval[0] * glp_->col[0].val[0], glp_->rhs[0], 1e-9);
  EXPECT_EQ(glp_->bigM, 1.0);
}

TEST_F(PrimalPhase1, OptimalPoolCheckTellsUniqueFromAlternativeOptima) {
  struct Case {
    const char *name;
    std::vector<double> cost;
    int xstat;        // after the check (the pass left XSTAT_OPT, reset to 1)
    bool freedom;     // "Degrees of freedom" logged
  };
  // x0 + x1 >= 1, x0 <= 2, x1 <= 2: min x0 + 2 x1 has the unique optimum
  // (1, 0); min x0 + x1 has optima along the whole row.
  const Case cases[] = {{"unique", {1, 2}, XSTAT_OPT, false},
                        {"alternative optima", {1, 1}, XSTAT_CONT, true}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    freeglp(glp_);
    glp_ = nullptr;
    VXdeleteModel(&model_);
    int err = 0;
    model_ = VXcreateModel(env_, &err);
    ASSERT_NE(model_, nullptr);
    Load(1, 2, 1, c.cost, {1}, "G", {0, 1, 2}, {1, 1}, {0, 0}, {0, 0}, {2, 2});
    Prepare();
    EXPECT_EQ(psimplex(glp_), 0);
    ASSERT_EQ(glp_->xstat, XSTAT_OPT);
    std::vector<std::string> lines;
    ASSERT_EQ(VXsetModelLogfunc(model_, collect, &lines), 0);
    model_->splex_pam->printlevel = 2;
    glp_->xstat = XSTAT_CONT;
    int nrepeat = 0, ncalls = 0;
    EXPECT_EQ(vxi_check_optpool(glp_, &nrepeat, &ncalls), 0);
    EXPECT_EQ(glp_->xstat, c.xstat);
    std::string all;
    for (const std::string &l : lines) all += l;
    EXPECT_EQ(all.find("\nDegrees of freedom is 1") != std::string::npos, c.freedom) << all;
    VXsetModelLogfunc(model_, nullptr, nullptr);
  }
  EXPECT_EQ(vxi_check_optpool(nullptr, nullptr, nullptr), 0);
}

}  // namespace
