// Verdicts of a primal pass that are handed to the dual simplex: a ray of a
// column whose reduced cost is barely beyond the tolerance is not trusted
// while method switches remain; after three switches it stands. A full
// solve still reports the model unbounded.
#include <cmath>
#include <string>
#include <vector>

#include "clib/base/timer.h"
#include "clib/simplex/ctrlc.h"
#include "clib/simplex/primal_simplex.h"
#include "clib/simplex/primal_switch.h"
#include "spx_fixture.h"

namespace {

const double kInf = 1e30;

void collect(pVXmodel, char *line, void *data) {
  static_cast<std::vector<std::string> *>(data)->push_back(line);
}

class PrimalVerdict : public SpxFixture {
 protected:
  // min cost*x0, x0 - x1 >= 0, x >= 0: unbounded along x0 = x1 when cost < 0.
  void LoadRay(double cost) {
    Load(1, 2, 1, {cost, 0}, {0}, "G", {0, 1, 2}, {1, -1}, {0, 0}, {0, 0}, {kInf, kInf});
  }
  int Pass() {
    dual_ctl_t ctl{};
    ctl.itrlim = -1;
    ctl.tlim = -1;
    ctl.start = lt_get_cputime();
    return vxi_primal_simplex(glp_, &ctl);
  }
};

TEST_F(PrimalVerdict, RayTrustDependsOnReducedCostAndSwitches) {
  struct Case {
    const char *name;
    double cost;
    int dpswitch;
    double oscal;  // objective scale of the record
    int xstat;
    int dpswitch_after;
    const char *warning;  // expected warning, or null
  };
  const char *kOverride = "\nWARNING: overridden unboundedness signal, set xstat:";
  const Case cases[] = {
      {"clear ray", -1.0, 0, 1.0, XSTAT_UNB, 0, nullptr},
      {"faint ray", -2e-6, 0, 1.0, XSTAT_SWITCH, 1, nullptr},
      {"faint ray, switches used up", -2e-6, 3, 1.0, XSTAT_UNB, 3, nullptr},
      // The reduced cost of the ray is within the tolerance of the unscaled
      // costs: an optimum.
      {"within unscaled tolerance", -2e-6, 3, 100.0, XSTAT_OPT, 3, kOverride},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // The record refers to its model: free it first.
    freeglp(glp_);
    glp_ = nullptr;
    VXdeleteModel(&model_);
    int err = 0;
    model_ = VXcreateModel(env_, &err);
    ASSERT_NE(model_, nullptr);
    LoadRay(-1.0);
    ASSERT_NE(Build(), nullptr);
    // The cost in work-record units (the objective scaling is undone here).
    glp_->objv[0] = c.cost;
    std::vector<std::string> lines;
    ASSERT_EQ(VXsetModelLogfunc(model_, collect, &lines), 0);
    glp_->prtfg = 1;
    glp_->nobasis = 1;
    glp_->dpswitch = c.dpswitch;
    glp_->oscal = c.oscal;
    ASSERT_EQ(Pass(), 0);
    EXPECT_EQ(glp_->xstat, c.xstat);
    EXPECT_EQ(glp_->dpswitch, c.dpswitch_after);
    // A switch leaves no ray behind.
    EXPECT_EQ(glp_->pivj_xray >= 0, c.xstat == XSTAT_UNB);
    std::string all;
    for (const std::string &l : lines) all += l;
    const std::string change = " : new xstat(" + std::to_string(c.xstat) + "):";
    EXPECT_NE(all.find(change), std::string::npos) << all;
    EXPECT_NE(all.find("(cur:1)"), std::string::npos) << all;
    EXPECT_EQ(all.find(kOverride) != std::string::npos, c.warning != nullptr) << all;
    VXsetModelLogfunc(model_, nullptr, nullptr);
  }
}

TEST_F(PrimalVerdict, SanityWarnings) {
  // A clean optimal pass warns of nothing; a perturbation left in force, a
  // pending refactorization or update factors are reported; other statuses
  // and print level 0 are never checked.
  Load(2, 2, 1, {-1, -1}, {4, 6}, "LL", {0, 2, 4}, {1, 3, 2, 1}, {0, 1, 0, 1}, {0, 0},
       {kInf, kInf});
  ASSERT_NE(Build(), nullptr);
  std::vector<std::string> lines;
  ASSERT_EQ(VXsetModelLogfunc(model_, collect, &lines), 0);
  glp_->prtfg = 1;
  glp_->nobasis = 1;
  ASSERT_EQ(Pass(), 0);
  ASSERT_EQ(glp_->xstat, XSTAT_OPT);
  std::string all;
  for (const std::string &l : lines) all += l;
  EXPECT_EQ(all.find("unexpected value"), std::string::npos) << all;
  struct Case {
    int xstat, prtfg, perturb, wfact;
    const char *warning;
  };
  const Case cases[] = {
      {XSTAT_OPT, 1, 2, WFACT_NO, "\nWARNING: unexpected value 'perturb=2'"},
      {XSTAT_UNB, 1, 0, WFACT_REFACT, "\nWARNING: unexpected value 'wfact="},
      {XSTAT_ITERLIM, 1, 2, WFACT_REFACT, nullptr},
      {XSTAT_INF, 0, 2, WFACT_REFACT, nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.xstat);
    lines.clear();
    glp_->xstat = c.xstat;
    glp_->prtfg = c.prtfg;
    glp_->perturb = c.perturb;
    glp_->wfact = c.wfact;
    EXPECT_EQ(vxi_psanity(glp_), 0);
    all.clear();
    for (const std::string &l : lines) all += l;
    if (c.warning)
      EXPECT_NE(all.find(c.warning), std::string::npos) << all;
    else
      EXPECT_TRUE(all.empty()) << all;
  }
  glp_->perturb = 0;
  glp_->wfact = WFACT_NO;
  VXsetModelLogfunc(model_, nullptr, nullptr);
  EXPECT_EQ(vxi_psanity(nullptr), 0);
}

TEST_F(PrimalVerdict, OptimumConfirmationIsALoggedRefactorization) {
  // The last pivots leave update factors: the optimum is confirmed on a
  // fresh factorization requested with its reason, counted and logged.
  Load(2, 2, 1, {-1, -1}, {4, 6}, "LL", {0, 2, 4}, {1, 3, 2, 1}, {0, 1, 0, 1}, {0, 0},
       {kInf, kInf});
  ASSERT_NE(Build(), nullptr);
  std::vector<std::string> lines;
  ASSERT_EQ(VXsetModelLogfunc(model_, collect, &lines), 0);
  glp_->prtfg = 1;
  glp_->nobasis = 1;
  // Without the pre-perturbation (its removal would be the confirmation).
  glp_->i_LP_UMODE &= ~GLP_LPU_PPREPERT;
  ASSERT_EQ(Pass(), 0);
  ASSERT_EQ(glp_->xstat, XSTAT_OPT);
  EXPECT_GE(glp_->iter, 1);
  EXPECT_EQ(glp_->wfact_cnt[WFACT_CHKOPT], 1);
  EXPECT_EQ(glp_->evcount[WFACT_CHKOPT], 1);
  std::string all;
  for (const std::string &l : lines) all += l;
  const std::string line = " : new wfact(4):" + std::string(szWFACT_[WFACT_CHKOPT]) + " (#cnt:1), ";
  EXPECT_NE(all.find(line), std::string::npos) << all;
  VXsetModelLogfunc(model_, nullptr, nullptr);
}

TEST_F(PrimalVerdict, PassCodes) {
  // The pass codes of the drivers: a verdict is 0, an interrupt at the
  // checkpoint 9 with the status left open; the tolerances of the record
  // come back unchanged after a final verdict.
  Load(2, 2, 1, {-1, -1}, {4, 6}, "LL", {0, 2, 4}, {1, 3, 2, 1}, {0, 1, 0, 1}, {0, 0},
       {kInf, kInf});
  ASSERT_NE(Build(), nullptr);
  glp_->nobasis = 1;
  glp_->ilim = -1;
  glp_->tlim = -1;
  glp_->t0 = lt_get_cputime();
  vxi_raise_ctrlc();
  EXPECT_EQ(psimplex(glp_), 9);
  EXPECT_EQ(glp_->xstat, XSTAT_CONT);
  VXrestorectrlc();
  ASSERT_EQ(VXcheckctrlc(), 0);
  const double ceps = glp_->ceps, reps = glp_->reps;
  glp_->nobasis = 1;
  EXPECT_EQ(psimplex(glp_), 0);
  EXPECT_EQ(glp_->xstat, XSTAT_OPT);
  EXPECT_NEAR(glp_->objval, -2.8, 1e-9);
  EXPECT_EQ(glp_->ceps, ceps);
  EXPECT_EQ(glp_->reps, reps);
  EXPECT_EQ(psimplex(nullptr), 3);
}

TEST_F(PrimalVerdict, FaintRayPassesEndUnbounded) {
  // The primal hands the faint ray to the dual; the passes still end with
  // an unbounded verdict.
  LoadRay(-1.0);
  ASSERT_NE(Build(), nullptr);
  glp_->objv[0] = -2e-6;
  glp_->nobasis = 1;
  glp_->pord = 0;
  dual_ctl_t ctl{};
  ctl.itrlim = -1;
  ctl.tlim = -1;
  ctl.start = lt_get_cputime();
  ASSERT_EQ(vxi_spx_run_passes(glp_, &ctl), 0);
  EXPECT_EQ(glp_->xstat, XSTAT_UNB);
  EXPECT_GE(glp_->dpswitch, 1);
}

TEST_F(PrimalVerdict, FullSolveReportsUnbounded) {
  LoadRay(-2e-6);
  int status = -1;
  ASSERT_EQ(VXoptimize(model_, VX_METHOD_PSIMPLEX, &status), 0);
  EXPECT_EQ(status, VX_STATUS_UNBOUNDED);
}

}  // namespace
