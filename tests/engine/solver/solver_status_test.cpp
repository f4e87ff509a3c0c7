// The solver status block: reset, the mapping of the library's status to the
// engine's, and the final record of a solve of the reference LP.
#include <gtest/gtest.h>

#include "engine/solver/solver_status.h"
#include "solver_fixture.h"

namespace {

using SolverStatus = SolverState;

TEST_F(SolverStatus, StatusMapping) {
  struct Case {
    int32_t lib, nnl, nint, solverclass, nobj, engine;
  } cases[] = {
      {2, 0, 0, 4, 1, 1},    // basic optimal is optimal
      {7, 0, 0, 4, 1, 1},    // near optimal is optimal
      {1, 0, 0, 4, 0, 5},    // optimal without objective is feasible
      {8, 3, 0, 4, 0, 5},    // local optimal without objective is feasible
      {2, 0, 0, 4, 0, 5},    // basic optimal and no objective: both rules
      {8, 3, 0, 4, 1, 8},    // local optimal stays
      {12, 3, 0, 4, 1, 9},   // local solver left nonlinear model unknown
      {12, 3, 0, 2, 1, 9},   // multistart too
      {12, 3, 2, 4, 1, 12},  // not with integers
      {12, 3, 0, 1, 1, 12},  // not for the global solver
      {12, 0, 0, 4, 1, 12},  // not for a linear model
      {13, 0, 0, 4, 1, 12},  // unloaded
      {14, 0, 0, 4, 1, 12},  // loaded
      {3, 0, 0, 4, 1, 3},  {4, 0, 0, 4, 1, 4}, {6, 0, 0, 4, 1, 6}, {10, 0, 0, 3, 1, 10},
  };
  for (const auto &c : cases) {
    l->nnl = c.nnl;
    l->nint = c.nint;
    l->nsolverclass = c.solverclass;
    l->nobj = c.nobj;
    EXPECT_EQ(mapmodelstatus_(l, c.lib), c.engine)
        << "library " << c.lib << " nnl " << c.nnl << " nint " << c.nint << " class "
        << c.solverclass << " nobj " << c.nobj;
  }
}

TEST_F(SolverStatus, ResetKeepsGeneratorStatistics) {
  for (int k = 1; k <= 16; ++k) {
    l->nstatus[k] = 40 + k;
    l->dstatus[k] = 7.5;
  }
  resetsolverstatus_(l);
  const int32_t expect[17] = {0, 0, 0, 0, 0, -1, 0, 47, 48, 49, 50, 0, -1, 0, 0, 0, 0};
  for (int k = 1; k <= 16; ++k) EXPECT_EQ(l->nstatus[k], expect[k]) << "nstatus " << k;
  for (int k : {1, 2, 3, 4, 6}) EXPECT_EQ(l->dstatus[k], -1e307) << "dstatus " << k;
  EXPECT_EQ(l->dstatus[5], 0.0);
  EXPECT_EQ(l->dobjval, -1e307);
  EXPECT_EQ(l->dinfeas, -1e307);
  EXPECT_EQ(l->dbestbound, -1e307);
}

TEST_F(SolverStatus, EmptyModelIsFeasibleWithoutAQuery) {
  l->m = l->n = 0;
  l->lapimod = 0;  // a query would fail
  EXPECT_EQ(setmodelstatus_(l), 0);
  EXPECT_EQ(l->nfeasg, 5);
  EXPECT_EQ(l->nstatus[1], 5);
}

TEST_F(SolverStatus, KBestWithoutFurtherSolutionIsInfeasible) {
  l->m = 3;
  l->n = 2;
  l->lkbestnomorelps = TKA_TRUE;
  EXPECT_EQ(setmodelstatus_(l), 0);
  EXPECT_EQ(l->nfeasg, 3);
}

TEST_F(SolverStatus, FailingQueryKeepsStatusAndFinalRecordSaysUnknown) {
  l->m = 3;
  l->n = 2;
  l->lapimod = 0;
  l->nstatus[1] = 4;
  l->nfeasg = 4;
  EXPECT_NE(setmodelstatus_(l), 0);
  EXPECT_EQ(l->nstatus[1], 4);
  EXPECT_EQ(l->nfeasg, 4);
  updatefinalsolutionstatus_(l);
  EXPECT_EQ(l->nfeasg, 12);
  EXPECT_EQ(l->dobjval, -1e307);
  EXPECT_EQ(l->dinfeas, -1e307);
}

TEST_F(SolverStatus, FinalRecordOfTheReferenceLp) {
  load_reference_lp();
  ASSERT_EQ(solve(), 0);
  resetsolverstatus_(l);
  l->nsolverclass = 4;
  l->nstatus[4] = 3;
  l->nstatus[13] = 1;
  updatefinalsolutionstatus_(l);
  EXPECT_EQ(l->nfeasg, 1);  // the library's basic optimal
  EXPECT_EQ(l->nstatus[1], 1);
  EXPECT_NEAR(l->dobjval, 38.0, 1e-9);
  EXPECT_NEAR(l->dstatus[2], 38.0, 1e-9);
  EXPECT_NEAR(l->dinfeas, 0.0, 1e-9);
  EXPECT_EQ(l->dbestbound, -1e307);  // a continuous solve has no bound
  EXPECT_EQ(l->dstatus[3], -1e307);
  EXPECT_EQ(l->dstatus[4], -1e307);  // incumbent only for classes 1-3 and 7
  EXPECT_EQ(l->niterations, 3);
  EXPECT_EQ(l->nstatus[2], 0);
  EXPECT_EQ(l->nstatus[13], 0);
  EXPECT_TRUE(tka_true(modelisfeasible_(l)));
}

TEST_F(SolverStatus, BoundByRoute) {
  load_reference_lp();
  ASSERT_EQ(solve(), 0);
  for (int32_t cls : {0, 2, 4, 5}) {
    l->nsolverclass = cls;
    double b = 0;
    getobjbound_(l, &b);
    EXPECT_EQ(b, -1e307) << cls;
  }
}

TEST_F(SolverStatus, FeasibleStatuses) {
  for (int32_t s = 0; s <= 14; ++s) {
    l->nfeasg = s;
    bool feasible = s == 1 || s == 4 || s == 5 || s == 8 || s == 10;
    EXPECT_EQ(tka_true(modelisfeasible_(l)), feasible) << s;
  }
}

}  // namespace
