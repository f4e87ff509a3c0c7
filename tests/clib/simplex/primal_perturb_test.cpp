// Confirmations inside a primal pass: a degenerate LP whose start basis is
// perturbed, the perturbation removed on a fresh factorization before the
// optimum (or a limit) is reported; a ray seen on updated factors offered
// again after the refactorization; the meaning of the progress-check
// results for the pass.
#include <cmath>
#include <string>
#include <vector>

#include "clib/base/timer.h"
#include "clib/simplex/primal_simplex.h"
#include "clib/simplex/simplex_status.h"
#include "spx_fixture.h"

namespace {

const double kInf = 1e30;

void collect(pVXmodel, char *line, void *data) {
  static_cast<std::vector<std::string> *>(data)->push_back(line);
}

class PrimalPerturbPass : public SpxFixture {
 protected:
  // min -x0 - x1 with x0 - x1 <= 0, -x0 + x1 <= 0, x0 + x1 <= 2, x0 + 2 x1 <= 3,
  // x >= 0: the first two rows are degenerate at the slack basis (their
  // logicals are basic at a bound), the optimum is x = (1, 1), value -2.
  void LoadDegenerate() {
    Load(4, 2, 1, {-1, -1}, {0, 0, 2, 3}, "LLLL", {0, 4, 8}, {1, -1, 1, 1, -1, 1, 1, 2},
         {0, 1, 2, 3, 0, 1, 2, 3}, {0, 0}, {kInf, kInf});
  }
  int Pass(double itrlim = -1) {
    dual_ctl_t ctl{};
    ctl.itrlim = itrlim;
    ctl.tlim = -1;
    ctl.start = lt_get_cputime();
    return vxi_primal_simplex(glp_, &ctl);
  }
  // Largest row residual |A x - rhs| of the record's values (logicals
  // included), in work-record units.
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
};

TEST_F(PrimalPerturbPass, PerturbationIsRemovedBeforeTheOptimumIsReported) {
  LoadDegenerate();
  ASSERT_NE(Build(), nullptr);
  std::vector<std::string> lines;
  ASSERT_EQ(VXsetModelLogfunc(model_, collect, &lines), 0);
  glp_->prtfg = 1;
  glp_->nobasis = 1;
  glp_->i_LP_UMODE |= GLP_LPU_PPREPERT;
  glp_->ptval = 1e-4;  // large enough to show in the values if it stayed
  ASSERT_EQ(Pass(), 0);
  ASSERT_EQ(glp_->xstat, XSTAT_OPT);
  EXPECT_GE(glp_->npert, 1);
  EXPECT_EQ(glp_->perturb, 0);
  // The optimum was confirmed on a fresh factorization of the unperturbed
  // right-hand side: the values satisfy the rows to rounding.
  EXPECT_GE(glp_->wfact_cnt[WFACT_ENDPERT], 1);
  EXPECT_EQ(glp_->fiter, 0);
  EXPECT_LE(Residual(), 1e-12);
  // The offsets belonged to the pass.
  EXPECT_EQ(glp_->rhspert, nullptr);
  EXPECT_DOUBLE_EQ(glp_->ptval, 1e-4);
  std::string all;
  for (const std::string &l : lines) all += l;
  const size_t start = all.find("starting   perturbation");
  const size_t removed = all.find("removing perturbation");
  const size_t opt = all.find("new xstat(2):");
  ASSERT_NE(start, std::string::npos) << all;
  ASSERT_NE(removed, std::string::npos) << all;
  ASSERT_NE(opt, std::string::npos) << all;
  EXPECT_LT(start, removed);
  EXPECT_LT(removed, opt);
  EXPECT_EQ(all.find("unexpected value 'perturb"), std::string::npos) << all;
  VXsetModelLogfunc(model_, nullptr, nullptr);
  // The full solve reports the optimum of the model.
  int status = 0;
  ASSERT_EQ(VXoptimize(model_, VX_METHOD_PSIMPLEX, &status), 0);
  double obj = 0.0;
  ASSERT_EQ(VXgetObjective(model_, &obj), 0);
  EXPECT_NEAR(obj, -2.0, 1e-9);
}

TEST_F(PrimalPerturbPass, LimitWithPerturbationReportsUnperturbedValues) {
  LoadDegenerate();
  ASSERT_NE(Build(), nullptr);
  glp_->nobasis = 1;
  glp_->i_LP_UMODE |= GLP_LPU_PPREPERT;
  glp_->ptval = 1e-4;
  ASSERT_EQ(Pass(1), 0);
  EXPECT_EQ(glp_->xstat, XSTAT_ITERLIM);
  EXPECT_GE(glp_->npert, 1);
  EXPECT_EQ(glp_->perturb, 0);
  EXPECT_LE(Residual(), 1e-12);
  // Every basic value is back on the unperturbed vertex: the degenerate
  // logicals sit exactly at zero or on a vertex reached by a pivot.
  for (int i = 0; i < glp_->m; i++) {
    const int v = glp_->rbas[i];
    EXPECT_GE(glp_->xval[v], glp_->clb[v] - 1e-12) << v;
    EXPECT_LE(glp_->xval[v], glp_->cub[v] + 1e-12) << v;
  }
}

TEST_F(PrimalPerturbPass, RayOnUpdatedFactorsIsOfferedAgainAfterRefactorization) {
  // min -x0 - x2 with x0 <= 1 and x2 - x3 <= 0, x >= 0: x0 and x2 enter
  // first (update factors), then x3 opens the ray x2 = x3. The ray is
  // confirmed on a fresh factorization, where its column is offered first.
  Load(2, 4, 1, {-1, 0, -1, 0}, {1, 0}, "LL", {0, 1, 1, 2, 3}, {1, 1, -1}, {0, 1, 1},
       {0, 0, 0, 0}, {kInf, kInf, kInf, kInf});
  ASSERT_NE(Build(), nullptr);
  std::vector<std::string> lines;
  ASSERT_EQ(VXsetModelLogfunc(model_, collect, &lines), 0);
  glp_->prtfg = 1;
  glp_->nobasis = 1;
  glp_->i_LP_UMODE &= ~GLP_LPU_PPREPERT;
  ASSERT_EQ(Pass(), 0);
  EXPECT_EQ(glp_->xstat, XSTAT_UNB);
  EXPECT_EQ(glp_->pivj_xray, 3);
  EXPECT_EQ(glp_->wfact_cnt[WFACT_CHKUNB], 1);
  std::string all;
  for (const std::string &l : lines) all += l;
  EXPECT_NE(all.find("pchuzc will try pivj=3 "), std::string::npos) << all;
  VXsetModelLogfunc(model_, nullptr, nullptr);
}

TEST_F(PrimalPerturbPass, ProgressResultsMapToPassDecisions) {
  LoadDegenerate();
  ASSERT_NE(Build(), nullptr);
  std::vector<std::string> lines;
  ASSERT_EQ(VXsetModelLogfunc(model_, collect, &lines), 0);
  glp_->prtfg = 1;
  struct Case {
    int result;
    int decision;
    int dpswitch_added;
    bool warning;
  };
  // A suspicious infeasibility (1) is never an infeasible verdict: it hands
  // the basis to the dual simplex like a switch request (2).
  const Case cases[] = {{0, 0, 0, false}, {5, 0, 0, false}, {1, XSTAT_SWITCH, 1, true},
                        {2, XSTAT_SWITCH, 1, false}, {3, -1, 0, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.result);
    lines.clear();
    glp_->xstat = XSTAT_CONT;
    const int before = glp_->dpswitch;
    EXPECT_EQ(vxi_pprogress_verdict(glp_, c.result), c.decision);
    EXPECT_EQ(glp_->dpswitch - before, c.dpswitch_added);
    EXPECT_NE(glp_->xstat, XSTAT_INF);
    std::string all;
    for (const std::string &l : lines) all += l;
    EXPECT_EQ(all.find("suspicious infeasibility certificate") != std::string::npos, c.warning);
  }
  EXPECT_EQ(vxi_pprogress_verdict(nullptr, 1), 0);
  VXsetModelLogfunc(model_, nullptr, nullptr);
}

}  // namespace
