// Progress callbacks of the engine on hand-built state and a solved model:
// what they gather into the status block, when they ask the solver to stop,
// and the iteration log line.
#include <gtest/gtest.h>

#include <string>

#include "engine/solver/solver_callbacks.h"
#include "solver_fixture.h"

namespace {

class SolverCallbacks : public SolverState {
 protected:
  void SetUp() override {
    SolverState::SetUp();
    resetsolverstatus_(l);
    l->ndlldataaddr = 0;  // no host record: the host hooks do nothing
  }
  int count(const std::vector<std::string> &lines, const std::string &text) {
    int n = 0;
    for (const auto &s : lines) n += s.find(text) != std::string::npos;
    return n;
  }
};

TEST_F(SolverCallbacks, GathersTheContinuousSolve) {
  load_reference_lp();
  ASSERT_EQ(solve(), 0);
  l->nsolverclass = 4;
  l->nmodelclass = 1;
  l->nstatus[4] = 1;
  EXPECT_EQ(teskcallbacksolve_(model(), 0, l), 0);
  EXPECT_EQ(l->nstatus[3], 4);
  EXPECT_EQ(l->nstatus[15], 1);
  EXPECT_GE(l->nstatus[1], 1);
  EXPECT_LE(l->nstatus[1], 14);
  EXPECT_EQ(l->nfeasg, l->nstatus[1]);
  EXPECT_GE(l->nstatus[4], 1);  // never decreases
  EXPECT_NEAR(l->dstatus[2], 38.0, 1e-9);
  EXPECT_EQ(l->nstatus[5], -1);
  EXPECT_EQ(l->nstatus[12], -1);
  EXPECT_EQ(l->dstatus[3], 1e307);
  EXPECT_EQ(l->dstatus[4], 1e307);
}

TEST_F(SolverCallbacks, WithoutObjectiveTheObjectiveIsNotRefreshed) {
  load_reference_lp();
  ASSERT_EQ(solve(), 0);
  l->nsolverclass = 4;
  l->nobj = 0;
  l->dstatus[2] = -5.0;
  teskcallbacksolve_(model(), 0, l);
  EXPECT_EQ(l->dstatus[2], -5.0);
}

TEST_F(SolverCallbacks, FailedQueriesLeaveTheBlockAndAStrayStatusIsUnknown) {
  for (int32_t stray : {0, 15}) {
    l->nstatus[1] = stray;
    l->nstatus[4] = 7;
    l->dstatus[1] = 2.5;
    l->nsolverclass = 3;
    l->dstatus[3] = 4.0;
    EXPECT_EQ(teskcallbacksolve_(nullptr, 0, l), 0);
    EXPECT_EQ(l->nstatus[1], 12) << stray;
    EXPECT_EQ(l->nstatus[4], 7);
    EXPECT_EQ(l->dstatus[1], 2.5);
    EXPECT_EQ(l->dstatus[3], 4.0);
  }
}

TEST_F(SolverCallbacks, SideProblemsKeepBoundAndIncumbent) {
  l->nsolverclass = 3;
  l->nstages = 1;
  load_reference_lp();
  ASSERT_EQ(solve(), 0);
  teskcallbacksolve_(model(), 22, l);
  EXPECT_TRUE(tka_true(l->lsolvingsideproblem));
  l->dstatus[3] = 11.0;
  l->dstatus[4] = 12.0;
  teskcallbacksolve_(model(), 0, l);
  EXPECT_EQ(l->dstatus[3], 11.0);
  EXPECT_EQ(l->dstatus[4], 12.0);
  teskcallbacksolve_(model(), 25, l);
  EXPECT_FALSE(tka_true(l->lsolvingsideproblem));
  auto lines = printed();
  EXPECT_EQ(count(lines, "Running wait-and-see solver ..."), 1);
}

TEST_F(SolverCallbacks, StopRequests) {
  struct Case {
    int32_t host, race, before, result, after;
  } cases[] = {
      {0, 0, 0, 0, 0}, {1, 0, 0, -1, 1}, {0, 1, 0, -1, 1}, {1, 0, 3, -1, 3}, {0, 0, 3, 0, 3},
  };
  for (auto c : cases) {
    l->nstatus[6] = c.host;
    l->nparallelint = c.race;
    l->ninterrupt = c.before;
    EXPECT_EQ(teskcallbacksolve_(nullptr, 0, l), c.result) << c.host << c.race << c.before;
    EXPECT_EQ(l->ninterrupt, c.after);
  }
  auto lines = printed();
  EXPECT_EQ(count(lines, " Interrupting in callback ..."), 3);
  l->ninterrupt = 4;
  EXPECT_EQ(teskcallbacksimple_(nullptr, 0, l), 4);
  l->nparallelint = 1;
  EXPECT_EQ(teskcallbacksimple2_(nullptr, 0, l), -1);
  l->nparallelint = 0;
  EXPECT_EQ(teskcallbacksimple2_(nullptr, 0, l), 0);
  l->ninterrupt = 1;
  EXPECT_EQ(teskcallbackinterrupt_(nullptr, 0, l), -1);
  l->ninterrupt = 0;
  EXPECT_EQ(teskcallbackinterrupt_(nullptr, 0, l), 0);
}

TEST_F(SolverCallbacks, GenerationCallbackOfAnotherModelAsksNothing) {
  load_reference_lp();
  l->nstatus[6] = 1;
  l->nstatus[7] = 99;
  l->nstatus[9] = 98;
  int err = 0;
  pVXmodel other = VXcreateModel(env, &err);
  EXPECT_EQ(teskcallbackgen_(other, 8, l), -1);
  EXPECT_EQ(l->nstatus[7], 99);
  EXPECT_EQ(l->nstatus[9], 98);
  VXdeleteModel(&other);
}

TEST_F(SolverCallbacks, GenerationCallbackOfTheEngineModel) {
  load_reference_lp();
  l->nnl = 5;
  l->nstatus[11] = 2;
  EXPECT_EQ(teskcallbackgen_(model(), 9, l), 0);
  EXPECT_EQ(l->nstatus[9], 5);
  EXPECT_EQ(l->nstatus[11], 0);  // reset before returning
}

TEST_F(SolverCallbacks, IterationLogLine) {
  l->ipterseo = 0;
  l->lsolverrunning = TKA_TRUE;
  l->nsolverclass = 4;
  l->nstatus[1] = 1;
  l->nstatus[4] = 42;
  l->dstatus[2] = 38.0;
  l->dstatus[1] = 0.0;
  l->nlastdisp = -2147483640 / 2;
  l->iterloglines = 2147483640 / 2;
  l->lastforced = TKA_FALSE;
  logical32 no = TKA_FALSE, yes = TKA_TRUE;
  trace_line_(l, &no);
  trace_line_(l, &no);  // within 10 seconds: nothing
  auto lines = printed();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "      Iters     Status     Objective        Suminf");
  EXPECT_EQ(lines[2].substr(0, 22), "         42    OPTIMAL");
  EXPECT_NE(lines[2].find("38.0"), std::string::npos);
  trace_line_(l, &yes);  // forced: one line and a blank line
  EXPECT_EQ(printed().size(), 2u);
  trace_line_(l, &yes);  // a forced call after a forced line
  EXPECT_TRUE(printed().empty());
  l->nstatus[4] = 0;
  l->lastforced = TKA_FALSE;
  trace_line_(l, &yes);
  EXPECT_TRUE(printed().empty());
}

TEST_F(SolverCallbacks, CallbackRegisteredOnARealSolve) {
  load_reference_lp();
  l->nsolverclass = 4;
  l->nmodelclass = 1;
  int64_t fn = reinterpret_cast<int64_t>(&teskcallbacksolve_);
  int64_t data = reinterpret_cast<int64_t>(l);
  ASSERT_EQ(_FVXSETCALLBACK(&l->lapimod, &fn, &data), 0);
  ASSERT_EQ(solve(), 0);
  // Whether or not the library called back on so small a model, the block
  // holds a valid status.
  EXPECT_TRUE(l->nstatus[1] == 0 || (l->nstatus[1] >= 1 && l->nstatus[1] <= 14));
}

}  // namespace
