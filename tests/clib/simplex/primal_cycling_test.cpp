// Cycling guard of the primal pass: with the pivot history on, a column
// that recurs in the history while the pass makes no progress is set aside
// and entered by a random pick; the pass still ends at the optimum.
#include <cmath>
#include <string>
#include <vector>

#include "clib/base/timer.h"
#include "clib/simplex/basis_load.h"
#include "clib/simplex/pivot_history.h"
#include "clib/simplex/primal_simplex.h"
#include "clib/simplex/simplex_status.h"
#include "spx_fixture.h"

namespace {

const double kInf = 1e30;

void collect(pVXmodel, char *line, void *data) {
  static_cast<std::vector<std::string> *>(data)->push_back(line);
}

class PrimalCycling : public SpxFixture {
 protected:
  // min -x0 - x1 with x0 - x1 <= 0, -x0 + x1 <= 0, x0 + x1 <= 2,
  // x0 + 2 x1 <= 3, x >= 0: degenerate at the slack basis; optimum -2.
  void LoadDegenerate() {
    Load(4, 2, 1, {-1, -1}, {0, 0, 2, 3}, "LLLL", {0, 4, 8}, {1, -1, 1, 1, -1, 1, 1, 2},
         {0, 1, 2, 3, 0, 1, 2, 3}, {0, 0}, {kInf, kInf});
  }
  int Pass() {
    dual_ctl_t ctl{};
    ctl.itrlim = -1;
    ctl.tlim = -1;
    ctl.start = lt_get_cputime();
    return vxi_primal_simplex(glp_, &ctl);
  }
  // Pivot history ring filled with entries in which columns j and j + 1
  // entered by turns (leaving variables all different).
  void FillHistory(int j) {
    simhist_free(&glp_->pivhist[0]);
    glp_->pivhist[0] = simhist_create(64, 1);
    ASSERT_NE(glp_->pivhist[0], nullptr);
    simhist_t *r = glp_->pivhist[0];
    for (int k = 0; k < r->size; k++) {
      r->entries[k].pivj = j + k % 2;
      r->entries[k].vleave = 1000 + k;
      r->entries[k].it = k;
    }
    r->top = r->size - 1;
    glp_->iter = 1000;
  }
};

TEST_F(PrimalCycling, RecurringColumnsAreEnteredByARandomPick) {
  LoadDegenerate();
  ASSERT_NE(Build(), nullptr);
  std::vector<std::string> lines;
  ASSERT_EQ(VXsetModelLogfunc(model_, collect, &lines), 0);
  glp_->prtfg = 1 | 0x80;
  glp_->nobasis = 0;
  VXI_spx_set_biden(glp_, glp_->cbas, glp_->rbas);
  glp_->i_LP_UMODE &= ~GLP_LPU_PPREPERT;
  FillHistory(0);
  const int kcycle0 = 5;
  ASSERT_EQ(Pass(), 0);
  ASSERT_EQ(glp_->xstat, XSTAT_OPT);
  std::string all;
  for (const std::string &l : lines) all += l;
  EXPECT_NE(all.find("randomized pivj="), std::string::npos) << all;
  EXPECT_GT(glp_->kcycle, kcycle0);
  EXPECT_GE(glp_->wfact_cnt[WFACT_CYCLING], 1);
  EXPECT_EQ(glp_->nreject, 0);
  EXPECT_NEAR(glp_->xval[0], 1.0, 1e-9);
  EXPECT_NEAR(glp_->xval[1], 1.0, 1e-9);
  VXsetModelLogfunc(model_, nullptr, nullptr);
}

// With the history on every pass records its pivots and the guard may arm
// on stalls; the shipped LPs reach the optimum of a pass without it.
class PrimalCyclingModels : public SpxFixture, public ::testing::WithParamInterface<int> {};

const char *const kModels[] = {"afiro.mps", "adlittle.mps", "israel.mps", "standata.mps"};

TEST_P(PrimalCyclingModels, SolvesWithTheHistoryOn) {
  const char *file = kModels[GetParam()];
  SCOPED_TRACE(file);
  ASSERT_TRUE(ReadMps(file));
  // Objective of the work record at the end of a pass, with the history
  // off and on.
  double obj[2] = {0.0, 0.0};
  for (int on = 0; on < 2; on++) {
    ASSERT_NE(Build(), nullptr);
    if (on) {
      simhist_free(&glp_->pivhist[0]);
      glp_->pivhist[0] = simhist_create(64, 1);
      ASSERT_NE(glp_->pivhist[0], nullptr);
    }
    dual_ctl_t ctl{};
    ctl.itrlim = -1;
    ctl.tlim = -1;
    ctl.start = lt_get_cputime();
    ASSERT_EQ(vxi_primal_simplex(glp_, &ctl), 0);
    ASSERT_EQ(glp_->xstat, XSTAT_OPT);
    if (on) EXPECT_GE(glp_->pivhist[0]->top, 0);
    for (int j = 0; j < glp_->n; j++) obj[on] += glp_->objv[j] * glp_->xval[j];
  }
  EXPECT_NEAR(obj[1], obj[0], 1e-7 * (1 + std::fabs(obj[0])));
}

INSTANTIATE_TEST_SUITE_P(Shipped, PrimalCyclingModels, ::testing::Range(0, 4));

}  // namespace
