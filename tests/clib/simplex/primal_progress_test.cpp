// Progress monitor and perturbation of the primal simplex on hand-made
// work records (no model, no LU engine).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "clib/simplex/glp.h"
#include "clib/simplex/glp_storage.h"
#include "clib/simplex/primal_progress.h"
#include "clib/simplex/simplex_status.h"

namespace {

// Two rows, three structural columns plus two logicals; basic positions
// hold variables 0 and 1, both at their lower bound (letter 'L').
struct Rec {
  glp_t *g = nullptr;
  std::vector<spx_col_t> cols;
  std::vector<std::vector<int>> ind;
  std::vector<std::vector<double>> val;
  std::vector<double> clb, cub, xval, objv, rhspert;
  std::vector<int> rbas, cbas;
  std::vector<char> rhsf;

  Rec() {
    g = vxi_glp_calloc();
    g->m = 2;
    g->n = 3;
    const int nt = 5;
    ind = {{0, 1}, {1}, {0}, {0}, {1}};
    val = {{2.0, -1.0}, {3.0}, {1.0}, {1.0}, {1.0}};
    cols.resize(nt);
    for (int j = 0; j < nt; j++) {
      cols[j].len = static_cast<int>(ind[j].size());
      cols[j].ind = ind[j].data();
      cols[j].val = val[j].data();
    }
    clb = {0.0, 1.0, 0.0, 0.0, 0.0};
    cub = {1.5, 10.0, 4.0, 1e30, 1e30};
    xval = {0.0, 1.0, 0.0, 0.0, 0.0};
    objv = {1.0, -2.0, 0.5, 0.0, 0.0};
    rhspert.assign(2, 0.0);
    rbas = {0, 1};
    cbas = {0, 1, -1, -1, -1};
    rhsf = {'L', 'L'};
    g->col = cols.data();
    g->clb = clb.data();
    g->cub = cub.data();
    g->xval = xval.data();
    g->objv = objv.data();
    g->rhspert = rhspert.data();
    g->rbas = rbas.data();
    g->cbas = cbas.data();
    g->rhsf = rhsf.data();
    g->objsense = 1;
    g->oscal = 1.0;
    g->reps = 1e-9;
    g->ceps = 1e-7;
    g->cepsmax = 1e-5;
    g->minopttol = 1e-9;
    g->progabs = 1e-10;
    g->progrel = 1e-12;
    g->bestpinf = 1e30;
    g->bestdinf = 1e30;
    g->bestobj = 1e30;
    g->bestnpinf = 1 << 30;
    g->bigM = 1.0;
    g->refacfrq = 50;
    g->refacfrq_min = 50;
    g->ptval = 1e-6;
    g->stpedg = 2;
  }
  ~Rec() { std::free(g); }
  // One check at a stalled point: objective and infeasibility unchanged.
  int stalled_check() {
    g->iter += 2;  // never 1 modulo 20 with an even start
    return pprogress(g);
  }
};

TEST(PrimalProgress, ElevenStalledChecksPerturbOnce) {
  Rec r;
  r.g->objint = 5.0;
  r.g->lastobj = 5.0;
  r.g->iter = 4;
  int npert_seen = 0;
  for (int k = 0; k < 11; k++) {
    ASSERT_EQ(r.stalled_check(), 0);
    npert_seen = r.g->npert;
    if (k < 10) EXPECT_EQ(npert_seen, 0) << "check " << k;
  }
  EXPECT_EQ(npert_seen, 1);
  EXPECT_EQ(r.g->nnoimp, 0);
  EXPECT_EQ(r.g->perturb, 1);
  // The perturbation moved the two basic variables off their bounds.
  EXPECT_GT(r.xval[0], 0.0);
  EXPECT_GT(r.xval[1], 1.0);
}

TEST(PrimalProgress, SmallPtvalStallsUntilTheLimitThenSwitchesOnlyWithObjective) {
  for (double maxoc : {0.0, 3.0}) {
    Rec r;
    r.g->ptval = 1e-11;
    r.g->maxoc = maxoc;
    r.g->objint = r.g->lastobj = 5.0;
    r.g->iter = 4;
    int res = 0;
    for (int k = 0; k < 100; k++) {
      res = r.stalled_check();
      ASSERT_EQ(res, 0) << "check " << k;
    }
    EXPECT_EQ(r.g->npert, 0);
    res = r.stalled_check();
    EXPECT_EQ(res, maxoc > 0 ? 2 : 0) << "maxoc " << maxoc;
    EXPECT_EQ(r.g->wfact, WFACT_ENDPERT);
  }
}

TEST(PrimalProgress, CyclingThresholdComesFirst) {
  const struct {
    int dpswitch, want;
  } cases[] = {{0, 3}, {1, 2}, {2, 2}, {3, 3}};
  for (const auto &c : cases) {
    Rec r;
    r.g->kcycle = 20;
    r.g->dpswitch = c.dpswitch;
    r.g->objint = 1.0;
    r.g->lastobj = 100.0;  // a large improvement that must not count
    EXPECT_EQ(pprogress(r.g), c.want);
    EXPECT_EQ(r.g->bestobj, 1e30);
    EXPECT_EQ(r.g->lastobj, 100.0);
  }
}

TEST(PrimalProgress, ImprovementKeepsBestsAndReferences) {
  Rec r;
  r.g->iter = 10;
  r.g->lastobj = 10.0;
  r.g->objint = 7.0;
  r.g->nnoimp = 5;
  r.g->nworse = 3;
  r.g->npinf = 0;
  r.g->dinfsum = 0.25;
  EXPECT_EQ(pprogress(r.g), 0);
  EXPECT_TRUE(r.g->state & GLP_HAS_IMPROVED);
  EXPECT_EQ(r.g->bestobj, 7.0);
  EXPECT_EQ(r.g->bestpinf, 0.0);
  EXPECT_EQ(r.g->bestnpinf, 0);
  EXPECT_EQ(r.g->bestdinf, 0.25);
  EXPECT_EQ(r.g->lastobj, 7.0);
  EXPECT_EQ(r.g->lastdinf, 0.25);
  EXPECT_EQ(r.g->nnoimp, 0);
  EXPECT_EQ(r.g->nworse, 0);
  EXPECT_EQ(r.g->nimprove, 1);
}

TEST(PrimalProgress, WorseInfeasibilityRaisesTheWorseEvent) {
  Rec r;
  r.g->iter = 10;
  r.g->pinfref = 1.0;
  r.g->pinfeps = 2.0;
  r.g->objint = r.g->lastobj = 3.0;
  for (int k = 1; k <= 4; k++) {
    r.g->pinfref = 1.0;
    r.g->pinfeps = 2.0;
    EXPECT_EQ(pprogress(r.g), 0);
    EXPECT_EQ(r.g->nworse, k);
  }
  // Fourth call: the optimality tolerance shrinks by a factor 5.
  EXPECT_DOUBLE_EQ(r.g->ceps, 2e-8);
  EXPECT_DOUBLE_EQ(r.g->cepsbase, 2e-8);
}

TEST(PrimalProgress, BigMGrowthStopsAtTwoToThe52) {
  Rec r;
  r.g->iter = 10;
  r.g->bestpinf = 1.0;
  r.g->pinfref = 1.0;
  r.g->pinfeps = 0.0;
  r.g->objint = -1e20;
  r.g->lastobj = -1e19;
  r.g->ceps = 1e-7;
  EXPECT_EQ(pprogress(r.g), 0);
  EXPECT_GE(r.g->bigM, 4503599627370496.0);
  EXPECT_LT(r.g->bigM, 10 * 4503599627370496.0);
}

TEST(PrimalProgress, WorseEventAfterTwentyOneCallsPerturbsAndCountsBadnum) {
  Rec r;
  int perturbed = 0;
  for (int k = 0; k < 21; k++) EXPECT_EQ(pevent_nworse(r.g, &perturbed), 0);
  EXPECT_EQ(perturbed, 1);
  EXPECT_EQ(r.g->nworse, 0);
  EXPECT_EQ(r.g->badnum, 1);
  // The tenth bad event under devex switches to partial pricing.
  r.g->badnum = 9;
  r.g->nworse = 20;
  EXPECT_EQ(pevent_nworse(r.g, &perturbed), 0);
  EXPECT_EQ(r.g->badnum, 10);
  EXPECT_EQ(r.g->stpedg, 0);
  EXPECT_EQ(r.g->ppartial, 2);
  // Past 24 bad events: with a perturbation it is removed and the pass
  // goes on; without one the pass ends as infeasible, or switches once
  // primal feasibility was proven.
  r.g->ptval = 1e-11;  // too small to perturb again
  r.g->perturb = 1;
  r.g->badnum = 24;
  r.g->nworse = 20;
  EXPECT_EQ(pevent_nworse(r.g, &perturbed), 0);
  EXPECT_EQ(r.g->perturb, 0);
  EXPECT_EQ(r.g->wfact, WFACT_ENDPERT);
  r.g->nworse = 20;
  EXPECT_EQ(pevent_nworse(r.g, &perturbed), 1);
  r.g->state |= GLP_PROVEN_PFEAS;
  r.g->nworse = 20;
  EXPECT_EQ(pevent_nworse(r.g, &perturbed), 2);
}

TEST(PrimalPerturb, DefaultVariantStaysWithinItsBoundAndRecordsTheRowImage) {
  Rec r;
  r.g->ptval = 1e-3;
  ASSERT_EQ(pperturb0(r.g), 0);
  EXPECT_EQ(r.g->npert, 1);
  EXPECT_DOUBLE_EQ(r.g->ptval, 1e-3);  // the first perturbation keeps the size
  const double d0 = r.xval[0] - 0.0, d1 = r.xval[1] - 1.0;
  const int m = 2;
  // Variable 0: upper bound 1.5 below 2, so at most ptval*(0.5*1.5)*(2k+1)/(2m).
  EXPECT_GT(d0, 0.0);
  EXPECT_LE(d0, r.g->ptval * 0.75 * (2 * (m - 1) + 1) / (2.0 * m) + 1e-18);
  EXPECT_GT(d1, 0.0);
  EXPECT_LE(d1, r.g->ptval * 1.0 * (2 * (m - 1) + 1) / (2.0 * m) + 1e-18);
  EXPECT_NEAR(r.rhspert[0], 2.0 * d0, 1e-18);
  EXPECT_NEAR(r.rhspert[1], -1.0 * d0 + 3.0 * d1, 1e-15);
  EXPECT_NEAR(r.g->pertsumsq, r.rhspert[0] * r.rhspert[0] + r.rhspert[1] * r.rhspert[1], 1e-24);
  EXPECT_NEAR(r.g->objint, 1.0 * d0 - 2.0 * d1, 1e-15);
  EXPECT_EQ(r.rhsf[0], 'N');
  // A second perturbation shrinks the size first.
  ASSERT_EQ(pperturb0(r.g), 0);
  EXPECT_DOUBLE_EQ(r.g->ptval, 2e-4);
}

TEST(PrimalPerturb, UpperLetterMovesDownAndPlexVariantStaysWithinReps) {
  Rec r;
  r.xval[0] = 1.5;
  r.rhsf[0] = 'U';
  r.g->reps = 1e-6;
  r.g->i_LP_UMODE = GLP_LPU_PLEX;
  ASSERT_EQ(pperturb(r.g), 0);
  EXPECT_LE(r.xval[0], 1.5);
  EXPECT_GE(r.xval[0], 1.5 - 1e-6);
  EXPECT_GE(r.xval[1], 1.0);
  EXPECT_LE(r.xval[1], 1.0 + 1e-6);
  // Within reps of the bound: the letters stay.
  EXPECT_EQ(r.rhsf[0], 'U');
  EXPECT_EQ(r.rhsf[1], 'L');
}

TEST(PrimalPerturb, NarrowOrNegativeRangeIsNeverCrossed) {
  // Variable 0 in [10, 10+1e-9] sits at its lower or its upper bound; the
  // size asked for (about 1e-4) is far beyond its range. Variable 1 lies in
  // [-5, -3]: the size formula turns negative there and must not push it
  // below its lower bound.
  for (char letter : {'L', 'U'}) {
    SCOPED_TRACE(letter);
    Rec r;
    r.clb[0] = 10.0;
    r.cub[0] = 10.0 + 1e-9;
    r.xval[0] = letter == 'L' ? r.clb[0] : r.cub[0];
    r.rhsf[0] = letter;
    r.clb[1] = -5.0;
    r.cub[1] = -3.0;
    r.xval[1] = -5.0;
    r.g->ptval = 1e-3;
    ASSERT_EQ(pperturb0(r.g), 0);
    EXPECT_GE(r.xval[0], r.clb[0]);
    EXPECT_LE(r.xval[0], r.cub[0]);
    EXPECT_NE(r.xval[0], letter == 'L' ? r.clb[0] : r.cub[0]);  // it did move
    EXPECT_GE(r.xval[1], -5.0);
    EXPECT_LE(r.xval[1], -3.0);
    // The row image is the column times the moves that were made.
    const double d0 = r.xval[0] - (letter == 'L' ? r.clb[0] : r.cub[0]);
    const double d1 = r.xval[1] + 5.0;
    EXPECT_NEAR(r.rhspert[0], 2.0 * d0, 1e-20);
    EXPECT_NEAR(r.rhspert[1], -1.0 * d0 + 3.0 * d1, 1e-15);
  }
}

TEST(PrimalPerturb, MissingArraysChangeNothing) {
  Rec r;
  r.g->rhspert = nullptr;
  EXPECT_EQ(pperturb(r.g), 1);
  EXPECT_EQ(r.g->npert, 0);
  EXPECT_EQ(r.g->perturb, 0);
  EXPECT_EQ(r.xval[0], 0.0);
  EXPECT_EQ(pperturb(nullptr), 1);
}

}  // namespace
