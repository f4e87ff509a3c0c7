// Routines of the dual iteration: row rejection and its release, the list of
// basic fixed structurals, the phase-3 signs of the pivot row and the pivot
// check of the entering column.
#include <gtest/gtest.h>

#include <vector>

#include "clib/simplex/dual_iter.h"
#include "clib/simplex/glp.h"

namespace {

TEST(DualRejectRow, MarksListsAndReleasesAfterFiveUpdates) {
  glp_t g{};
  g.m = 4;
  char marks[5] = "1111";
  g.rhsf = marks;
  dual_rejrows_t rj;
  // Three rejections in a row: each marked and listed, the countdown set
  // only at the first one.
  EXPECT_EQ(dual_reject_row(&g, &rj, 2, 10), 0);
  EXPECT_EQ(rj.unrejcnt, 5);
  dual_rejrows_update(&g, &rj);
  EXPECT_EQ(dual_reject_row(&g, &rj, 0, 10), 0);
  EXPECT_EQ(dual_reject_row(&g, &rj, 3, 10), 0);
  EXPECT_EQ(rj.unrejcnt, 4);
  EXPECT_STREQ(marks, "3133");
  EXPECT_EQ(rj.rows, (std::vector<int>{2, 0, 3}));
  for (int k = 0; k < 3; k++) dual_rejrows_update(&g, &rj);
  EXPECT_STREQ(marks, "3133");
  dual_rejrows_update(&g, &rj);  // fifth update after the first rejection
  EXPECT_STREQ(marks, "1111");
  EXPECT_TRUE(rj.rows.empty());
  EXPECT_EQ(rj.unrejcnt, 0);
  // Further updates change nothing.
  dual_rejrows_update(&g, &rj);
  EXPECT_STREQ(marks, "1111");
}

TEST(DualRejectRow, TooManyRejectionsFail) {
  glp_t g{};
  g.m = 3;
  char marks[4] = "111";
  g.rhsf = marks;
  dual_rejrows_t rj;
  EXPECT_EQ(dual_reject_row(&g, &rj, 0, 1), 0);
  EXPECT_EQ(dual_reject_row(&g, &rj, 1, 1), 1);  // the list already holds the limit
  EXPECT_EQ(rj.rows.size(), 1u);
  EXPECT_EQ(dual_reject_row(&g, &rj, 7, 10), 1);  // position out of range
  EXPECT_EQ(dual_reject_row(nullptr, &rj, 0, 10), 1);
  vxi_unreject_allrow(&g, &rj);
  EXPECT_STREQ(marks, "131");  // only listed positions are released
  vxi_unreject_allrow(&g, nullptr);
}

TEST(DualFixlist, LeavingFixedStructuralIsRemoved) {
  std::vector<int> list = {4, 9, 2, 7};
  EXPECT_EQ(dual_fixlist_remove(&list, 9), 1);
  EXPECT_EQ(list, (std::vector<int>{4, 7, 2}));  // the last entry takes its place
  EXPECT_EQ(dual_fixlist_remove(&list, 5), 0);   // not listed: unchanged
  EXPECT_EQ(list, (std::vector<int>{4, 7, 2}));
  EXPECT_EQ(dual_fixlist_remove(&list, 2), 1);
  EXPECT_EQ(list, (std::vector<int>{4, 7}));
  EXPECT_EQ(dual_fixlist_remove(nullptr, 2), 0);
}

TEST(DualPivrowPhase3, CandidatesAreTheNegativeEntries) {
  // Variables: 0 at lower, 1 at upper, 2 free, 3 at lower, 4 at upper,
  // 5 free, 6 tiny entry.
  const int cbas[7] = {-1, -2, -3, -1, -2, -3, -1};
  const double alpha[7] = {2.0, -3.0, 0.5, -1.0, 4.0, -0.25, 1e-17};
  const std::vector<int> cols = {0, 1, 2, 3, 4, 5, 6};
  double up[7], lo[7];
  dual_pivrow_phase3(cbas, 1, alpha, cols, 2.220446049250313e-16, up);
  dual_pivrow_phase3(cbas, 0, alpha, cols, 2.220446049250313e-16, lo);
  // Leaving to the upper bound: at lower with a > 0 and at upper with a < 0
  // can enter; free ones always.
  const double want_up[7] = {-2.0, -3.0, -0.5, 1.0, 4.0, -0.25, 0.0};
  // Leaving to the lower bound: at lower with a < 0 and at upper with a > 0.
  const double want_lo[7] = {2.0, 3.0, -0.5, -1.0, -4.0, -0.25, 0.0};
  for (int j = 0; j < 7; j++) {
    EXPECT_EQ(up[j], want_up[j]) << j;
    EXPECT_EQ(lo[j], want_lo[j]) << j;
  }
}

TEST(DualPivotCheck, Table) {
  struct Row {
    double col, row;
    int updates;
    double cond;
    int want;
    double raise;
  };
  const Row rows[] = {
      {1.0, -1.000005, 0, 1.0, DUAL_PIVOT_OK, 0.0},      // magnitudes agree
      {1.0, 1.0001, 0, 1.0, DUAL_PIVOT_OK, 0.2},         // disagree, fresh, well conditioned
      {1.0, 1.0001, 0, 1e13, DUAL_PIVOT_REJECT, 0.2},    // ... ill conditioned
      {1.0, 1.0001, 3, 1.0, DUAL_PIVOT_REFACT, 0.1},     // disagree between factorizations
      {5e-9, 5e-9, 0, 1.0, DUAL_PIVOT_REJECT, 0.0},      // too small, fresh
      {5e-9, 5e-9, 2, 1.0, DUAL_PIVOT_REFACT, 0.0},      // too small, with updates
      {0.0, 1.0, 0, 1.0, DUAL_PIVOT_REJECT, 0.0},        // no entry in the pivot row
  };
  for (const Row &r : rows) {
    double raise = -1.0;
    EXPECT_EQ(dual_pivot_check(r.col, r.row, r.updates, 1e-8, 1e-5, r.cond, &raise), r.want)
        << r.col << " " << r.row << " " << r.updates;
    EXPECT_EQ(raise, r.raise) << r.col << " " << r.row << " " << r.updates;
  }
  EXPECT_EQ(dual_pivot_check(1.0, 1.0, 0, 1e-8, 1e-5, 1.0, nullptr), DUAL_PIVOT_OK);
}

TEST(DualPhase3Degenerate, PerturbationAbsorbsTheEnteringReducedCost) {
  struct Row {
    double d3;
    int forcedeg, perturb;
    double absorbed;
    int degflag;     // from 2
    double toldeg;   // from 10
  };
  const double ceps = 1e-7;
  const Row rows[] = {
      {5e-8, 0, 1, 5e-8, 3, 11},   // degenerate under perturbation: absorbed
      {5e-8, 0, 0, 0.0, 3, 11},    // degenerate, no perturbation: kept
      {1e-3, 0, 0, 0.0, 0, 10},    // a real step resets the run of degenerate ones
      {1e-3, 1, 1, 1e-3, 3, 11},   // forced degenerate: absorbed however large
      {1e-3, 1, 0, 0.0, 3, 10},    // forced without perturbation: not counted in toldeg
      {ceps, 0, 0, 0.0, 3, 10},    // exactly ceps: degenerate run, but not below ceps
  };
  for (const Row &r : rows) {
    int degflag = 2;
    double toldeg = 10;
    EXPECT_EQ(dual_phase3_degenerate(r.d3, ceps, r.forcedeg, r.perturb, &degflag, &toldeg),
              r.absorbed)
        << r.d3;
    EXPECT_EQ(degflag, r.degflag) << r.d3;
    EXPECT_EQ(toldeg, r.toldeg) << r.d3;
  }
}

}  // namespace
