// Ratio tests of the dual simplex on small hand-made pivot rows: breakpoint
// heaps, the long steps of phases 2 and 3, the phase-1 slope walk, the
// two-pass test, the older Harris test, and the steepest-edge weight update.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "clib/simplex/dual_pricing.h"
#include "clib/simplex/dual_ratio.h"
#include "varno.h"

namespace {

const double INF = 1e30;
const double CEPS = 1e-7;
const double E = 0.995 * CEPS;

// ---------------------------------------------------------------------------
// Breakpoint heaps.

TEST(DualRatioHeap, MinHeapPopsInKeyOrderAndKeepsPoppedRecordsAtTheEnd) {
  std::vector<dual_ratio_rec_t> h(16);
  int size = 0;
  const double keys[] = {5, 1, 4, 2, 8, 0.5, 3};
  for (int i = 0; i < 7; i++) queue_put_min(h.data(), &size, i, keys[i]);
  std::vector<double> got;
  while (size > 0) {
    dual_ratio_rec_t r = queue_get_min(h.data(), &size);
    h[size] = r;
    got.push_back(r.key);
  }
  EXPECT_EQ(got, (std::vector<double>{0.5, 1, 2, 3, 4, 5, 8}));
  // Popped records sit at the end of the array, first popped last.
  for (int k = 0; k < 7; k++) EXPECT_EQ(h[k].key, got[6 - k]);
}

TEST(DualRatioHeap, TieRulesOfSiftUpAndSiftDown) {
  std::vector<dual_ratio_rec_t> h(8);
  int size = 0;
  // Equal keys: a new record stays below its equals.
  queue_put_min(h.data(), &size, 0, 0.0);
  queue_put_min(h.data(), &size, 1, 1.0);
  queue_put_min(h.data(), &size, 2, 1.0);
  queue_put_min(h.data(), &size, 3, 1.0);
  EXPECT_EQ(h[1].idx, 1);
  EXPECT_EQ(h[3].idx, 3);
  // Popping the root: the last record (idx 3) fills the hole; of two equal
  // children the right one is taken, but it does not move up past an equal
  // key, so idx 3 becomes the root.
  EXPECT_EQ(queue_get_min(h.data(), &size).idx, 0);
  EXPECT_EQ(h[0].idx, 3);
  EXPECT_EQ(queue_get_min(h.data(), &size).idx, 3);
  // Two equal children both below the moved key: the right one moves up.
  size = 0;
  queue_put_min(h.data(), &size, 0, 0.0);
  queue_put_min(h.data(), &size, 1, 1.0);
  queue_put_min(h.data(), &size, 2, 1.0);
  queue_put_min(h.data(), &size, 3, 5.0);
  EXPECT_EQ(queue_get_min(h.data(), &size).idx, 0);
  EXPECT_EQ(queue_get_min(h.data(), &size).idx, 2);
  EXPECT_EQ(queue_get_min(h.data(), &size).idx, 1);
  EXPECT_EQ(queue_get_min(h.data(), &size).idx, 3);
}

TEST(DualRatioHeap, MaxHeapPopsLargestFirst) {
  std::vector<dual_ratio_rec_t> h(8);
  int size = 0;
  const double keys[] = {-3, -0.5, -2, -7, -1};
  for (int i = 0; i < 5; i++) queue_put_max(h.data(), &size, i, keys[i]);
  std::vector<int> order;
  while (size > 0) order.push_back(queue_get_max(h.data(), &size).idx);
  EXPECT_EQ(order, (std::vector<int>{1, 4, 2, 0, 3}));
}

// ---------------------------------------------------------------------------
// Fixture: a pivot row over hand-made variables.

void collect(pVXmodel, char *line, void *data) {
  static_cast<std::vector<std::string> *>(data)->push_back(line);
}

struct Row {
  std::vector<int> cbas;
  std::vector<double> lb, ub, rdc;
  std::vector<int> idx;
  std::vector<double> alpha, dense;
  int nstruct = -1;
  dual_ratio_ws_t ws;
  dual_ratio_in_t in;
  dual_ratio_out_t out;

  Row() {
    in.ceps = CEPS;
    in.reps = 1e-6;
    in.pvteps = 1e-7;
    in.pvtbig = 1e-5;
    in.infinity = INF;
    in.bndinf = 1e15;
    in.dpickrow = 1;
  }
  // A nonbasic variable with its pivot-row entry.
  int add(int st, double l, double u, double d, double a) {
    const int j = static_cast<int>(cbas.size());
    cbas.push_back(st);
    lb.push_back(l);
    ub.push_back(u);
    rdc.push_back(d);
    idx.push_back(j);
    alpha.push_back(a);
    return j;
  }
  // The leaving (basic) variable; its own entry 1 is in the row too.
  int leave(double l, double u, double x, int toupper) {
    const int j = add(0, l, u, 0.0, 1.0);
    in.vleave = j;
    in.x = x;
    in.toupper = toupper;
    in.pivi = 0;
    return j;
  }
  const dual_ratio_in_t *get() {
    in.nt = static_cast<int>(cbas.size());
    in.n = nstruct < 0 ? in.nt : nstruct;
    in.cbas = cbas.data();
    in.lb = lb.data();
    in.ub = ub.data();
    in.rdc = rdc.data();
    in.idx = idx.data();
    in.len = static_cast<int>(idx.size());
    if (in.alpha_by_var) {
      dense.assign(cbas.size(), 0.0);
      for (size_t k = 0; k < idx.size(); k++) dense[idx[k]] = alpha[k];
      in.alpha = dense.data();
    } else {
      in.alpha = alpha.data();
    }
    in.ws = &ws;
    return &in;
  }
  int run(int dratio, int dphase) { return dual_ratio_select(dratio, dphase, get(), &out); }
  std::vector<int> passed() const { return std::vector<int>(out.passed, out.passed + out.npassed); }
};

// A model whose log lines are collected.
struct LogModel {
  pVXenv env = nullptr;
  pVXmodel md = nullptr;
  std::vector<std::string> lines;
  LogModel() {
    int err = 0;
    env = VXcreateEnvProdCodeMask(&err, 0x80000);
    md = VXcreateModel(env, &err);
    VXsetModelLogfunc(md, collect, &lines);
  }
  ~LogModel() {
    VXdeleteModel(&md);
    VXdeleteEnv(&env);
  }
  bool has(const std::string &s) const {
    for (const std::string &l : lines)
      if (l.find(s) != std::string::npos) return true;
    return false;
  }
};

// ---------------------------------------------------------------------------
// Phase 2 long step.

TEST(DualRatioPhase2, SingleCandidateEntersAtOnce) {
  Row r;
  r.leave(0, 1, 3, 1);
  const int a = r.add(-1, 0, 10, 2.0, 0.5);
  r.add(-1, 0, 10, 1.0, -0.5);  // wrong side for toupper 1
  ASSERT_EQ(r.run(1, 2), DUAL_RATIO_CHOSEN);
  EXPECT_EQ(r.out.pivj, a);
  EXPECT_EQ(r.out.nheap, 1);
  EXPECT_EQ(r.out.nflip, 1);
  EXPECT_EQ(r.out.npassed, 0);
  EXPECT_EQ(r.out.flip, 1);
  EXPECT_DOUBLE_EQ(r.out.pivrowcoe, 0.5);
  EXPECT_DOUBLE_EQ(r.out.mrat, (2.0 + E) / 0.5);
}

TEST(DualRatioPhase2, DualInfeasibleBreakpointsArePassedFirst) {
  for (int by_var = 0; by_var < 2; by_var++) {
    Row r;
    r.in.alpha_by_var = by_var;
    r.leave(0, 1, 11, 1);  // delta = 10
    const int a = r.add(-1, 0, 100, 1.0, 1.0);
    const int b = r.add(-1, 0, 1, -1.0, 1.0);   // at lower, d < -c: key 0
    const int c = r.add(-2, 0, 1, 1.0, -2.0);   // at upper, d > c: key 0
    ASSERT_EQ(r.run(1, 2), DUAL_RATIO_CHOSEN) << by_var;
    EXPECT_EQ(r.out.pivj, a);
    EXPECT_EQ(r.passed(), (std::vector<int>{b, c}));  // pop order
    EXPECT_EQ(r.out.nflip, 3);
    EXPECT_EQ(r.out.nheap, 3);
  }
}

TEST(DualRatioPhase2, InfeasibilityUsedUpByAPassedBreakpoint) {
  struct Case {
    double x;          // leaving value, upper bound 1
    double range;      // range of the first breakpoint
    int enter;         // 0 first breakpoint, 1 second
    int npassed;
  } cases[] = {
      {3.0, 2.0, 0, 0},         // t exactly the range: passed, delta 0, it enters
      {3.0, 2.0 - 1e-7, 0, 0},  // delta falls to reps: the passed one enters
      {3.5, 2.0, 1, 1},         // delta 0.5 left: the next breakpoint enters
      {2.5, 2.0, 0, 0},         // t < range: enters at once
  };
  for (const Case &cs : cases) {
    Row r;
    r.leave(0, 1, cs.x, 1);
    const int a = r.add(-1, 0, cs.range, 1.0, 1.0);
    const int d = r.add(-1, 0, INF, 3.0, 1.0);
    ASSERT_EQ(r.run(2, 2), DUAL_RATIO_CHOSEN);
    EXPECT_EQ(r.out.pivj, cs.enter == 0 ? a : d) << cs.x << " " << cs.range;
    EXPECT_EQ(r.out.npassed, cs.npassed);
    EXPECT_EQ(r.out.nflip, cs.npassed + 1);
  }
}

TEST(DualRatioPhase2, SmallPivotLooksBackAmongPassedBreakpoints) {
  LogModel lm;
  Row r;
  r.in.model = lm.md;
  r.in.prtfg = 0x400;
  r.in.nfct = 3;
  r.in.iter = 17;
  r.leave(0, 1, 6, 1);  // delta 5
  const int a = r.add(-1, 0, 1, 0.0, 1.0);       // passed first
  const int f = r.add(-1, 0, 1, 1e-7, 3e-7);     // tiny, passed second
  const int e = r.add(-1, 0, INF, 1e-6, 5e-7);   // tiny, the long step ends here
  ASSERT_EQ(r.run(1, 2), DUAL_RATIO_CHOSEN);
  (void)f;
  (void)e;
  // 5e-7 <= 0.1 * pvtbig: the last passed (3e-7) is no larger; the first
  // passed (1.0) takes over and nothing is flipped any more.
  EXPECT_EQ(r.out.pivj, a);
  EXPECT_DOUBLE_EQ(r.out.pivrowcoe, 1.0);
  EXPECT_EQ(r.out.nflip, 1);
  EXPECT_EQ(r.out.npassed, 0);
  EXPECT_DOUBLE_EQ(r.out.mrat, E);
  ASSERT_EQ(lm.lines.size(), 1u);
  EXPECT_EQ(lm.lines[0].rfind("\nD     3       17 : dual ratio found new pivj=1, pivcoe_d=", 0), 0u)
      << lm.lines[0];
  // Without trace bit 0x400 the switch is silent.
  r.in.prtfg = 1;
  ASSERT_EQ(r.run(1, 2), DUAL_RATIO_CHOSEN);
  EXPECT_EQ(r.out.pivj, a);
  EXPECT_EQ(lm.lines.size(), 1u);
  // The last passed breakpoint is examined first: with a usable entry it
  // takes over, and the first passed one stays flipped.
  r.alpha[f] = 0.5;
  ASSERT_EQ(r.run(1, 2), DUAL_RATIO_CHOSEN);
  EXPECT_EQ(r.out.pivj, f);
  EXPECT_EQ(r.out.nflip, 2);
  EXPECT_EQ(r.passed(), std::vector<int>{a});
}

TEST(DualRatioPhase2, OrientationFollowsToupper) {
  Row r;
  r.leave(0, 5, -2, 0);  // below its lower bound: delta 2
  const int a = r.add(-1, 0, INF, 1.0, -1.0);
  r.add(-1, 0, INF, 0.0, 1.0);
  ASSERT_EQ(r.run(1, 2), DUAL_RATIO_CHOSEN);
  EXPECT_EQ(r.out.pivj, a);
  EXPECT_DOUBLE_EQ(r.out.mrat, -(1.0 + E));
  // The update d_j -= mrat * alpha_j brings the entering one to about 0.
  EXPECT_NEAR(r.rdc[a] - r.out.mrat * r.out.pivrowcoe, 0.0, CEPS);
}

TEST(DualRatioPhase2, NoCandidateOutcomes) {
  struct Case {
    int updates, perturb;
    double x;  // 3: infeasible by 2; 1 + 1e-7: within reps
    int result, reason, keep, reject;
    const char *line;
  } cases[] = {
      {3, 0, 3, DUAL_RATIO_NONE, DUAL_RATIO_ACT_REFACT, 1, 0, nullptr},
      {0, 1, 3, DUAL_RATIO_NONE, DUAL_RATIO_ACT_ENDPERT, 1, 0,
       "\nEnding perturbation. psize_=0, wfact=5, stat=1, npinf=4"},
      {0, 0, 3, DUAL_RATIO_NONE, DUAL_RATIO_ACT_INFEAS, 1, 0, nullptr},
      // Candidates exist but the row is within tolerance: no infeasibility
      // verdict, the row is given up.
      {0, 0, 1 + 1e-7, DUAL_RATIO_GIVEUP, DUAL_RATIO_ACT_NONE, 0, 1, nullptr},
      {2, 0, 1 + 1e-7, DUAL_RATIO_NONE, DUAL_RATIO_ACT_REFACT, 1, 0, nullptr},
  };
  for (const Case &cs : cases) {
    LogModel lm;
    Row r;
    r.in.model = lm.md;
    r.in.prtfg = 1;
    r.in.npinf = 4;
    r.in.updates = cs.updates;
    r.in.perturb = cs.perturb;
    r.leave(0, 1, cs.x, 1);
    if (cs.x > 2)
      r.add(-1, 0, 10, 1.0, -1.0);  // no candidate at all
    else
      r.add(-1, 0, 10, 1.0, 1.0);
    EXPECT_EQ(r.run(1, 2), cs.result);
    EXPECT_EQ(r.out.pivj, -1);
    EXPECT_EQ(r.out.reason, cs.reason);
    EXPECT_EQ(r.out.keep_pivi, cs.keep);
    EXPECT_EQ(r.out.reject, cs.reject);
    EXPECT_LE(r.out.mrat, -INF);
    if (cs.line) {
      ASSERT_EQ(lm.lines.size(), 1u);
      EXPECT_EQ(lm.lines[0], cs.line);
    } else {
      EXPECT_TRUE(lm.lines.empty());
    }
  }
}

TEST(DualRatioPhase2, FixedLogicalsEnterForAFixedLeavingStructural) {
  for (int dratio : {1, 0}) {
    Row r;
    r.nstruct = 1;
    r.in.nfix = 1;
    r.in.leave_fixed_struct = 1;
    r.leave(0, 0, 1, 1);                            // structural 0, fixed
    const int f = r.add(-1, 2, 2, -0.3, 2.0);       // fixed logical (equal bounds)
    r.add(-4, 0, 0, 0.1, 1e-9);                     // fixed, entry below pvteps
    ASSERT_EQ(r.run(dratio, 2), DUAL_RATIO_CHOSEN) << dratio;
    EXPECT_EQ(r.out.pivj, f);
    EXPECT_EQ(r.out.forcedeg, dratio == 0 ? 1 : 0);
    if (dratio == 1) EXPECT_DOUBLE_EQ(r.out.mrat, (0.3 + E) / 2.0);
    // Without the fixed leaving structural there is no candidate.
    r.in.leave_fixed_struct = 0;
    EXPECT_EQ(r.run(dratio, 2), DUAL_RATIO_NONE);
  }
}

// ---------------------------------------------------------------------------
// Phase 3 long step (reduced costs in the phase-3 sign).

TEST(DualRatioPhase3, FreeVariableWithPositiveRawEntryIsACandidate) {
  for (int form : {DUAL_ROW_RAW, DUAL_ROW_PHASE3}) {
    Row r;
    r.in.row_form = form;
    r.leave(0, 1, 3, 1);
    // Raw 0.5 becomes -0.5 for a free variable.
    const int g = r.add(-3, -1e15, 1e15, 0.0, form == DUAL_ROW_RAW ? 0.5 : -0.5);
    // At lower with raw -1 toward the upper bound normalises to +1: no candidate.
    r.add(-1, 0, 10, 0.2, form == DUAL_ROW_RAW ? -1.0 : 1.0);
    ASSERT_EQ(r.run(1, 3), DUAL_RATIO_CHOSEN) << form;
    EXPECT_EQ(r.out.pivj, g);
    EXPECT_DOUBLE_EQ(r.out.pivrowcoe, -0.5);
    EXPECT_DOUBLE_EQ(r.out.mrat, 1e-7 / -0.5);
    EXPECT_EQ(r.out.nheap, 1);
  }
}

TEST(DualRatioPhase3, BreakpointWithStepEqualToItsRangeIsPassed) {
  struct Case {
    double range;
    bool passed;
  } cases[] = {{2.0, true}, {1.5, true}, {3.0, false}};
  for (const Case &cs : cases) {
    Row r;
    r.leave(0, 1, 3, 1);  // u - x = -2
    const int a = r.add(-1, 0, cs.range, 0.5, 1.0);  // normalised -1, key -(0.5+c')
    const int b = r.add(-1, 0, INF, 1.0, 1.0);       // normalised -1, key -(1+c')
    ASSERT_EQ(r.run(1, 3), DUAL_RATIO_CHOSEN);
    EXPECT_EQ(r.out.pivj, cs.passed ? b : a) << cs.range;
    EXPECT_EQ(r.passed(), cs.passed ? std::vector<int>{a} : std::vector<int>{});
    EXPECT_EQ(r.out.flip, 1);
    EXPECT_DOUBLE_EQ(r.out.mrat, cs.passed ? -(1.0 + 1e-7) : -(0.5 + 1e-7));
  }
}

TEST(DualRatioPhase3, PassingNeedsAnInfeasibleLeavingVariableAndAStepBelowTheBigMScale) {
  // Leaving variable toward its upper bound 10. Breakpoint a (range 2)
  // comes first; b has a range truncated at bndinf. a is passed only when
  // the remaining infeasibility exceeds its range and the step stays below
  // 0.01*bndinf; a leaving value on the feasible side passes nothing.
  struct Case {
    double x;
    bool passed;
  } cases[] = {{15.0, true}, {10.0 + 9e12, true}, {10.0 + 2e13, false}, {5.0, false}};
  for (const Case &cs : cases) {
    Row r;
    r.leave(0, 10, cs.x, 1);
    const int a = r.add(-1, 0, 2, 0.5, 1.0);     // normalised -1, key -(0.5+c')
    const int b = r.add(-1, 0, 1e15, 1.0, 1.0);  // normalised -1, key -(1+c')
    ASSERT_EQ(r.run(1, 3), DUAL_RATIO_CHOSEN) << cs.x;
    EXPECT_EQ(r.out.pivj, cs.passed ? b : a) << cs.x;
    EXPECT_EQ(r.passed(), cs.passed ? std::vector<int>{a} : std::vector<int>{}) << cs.x;
    EXPECT_EQ(r.out.nflip, cs.passed ? 2 : 1) << cs.x;
  }
}

TEST(DualRatioPhase3, SmallPivotLooksBackToo) {
  Row r;
  r.leave(0, 1, 6, 1);
  const int a = r.add(-1, 0, 1, 0.0, 1.0);
  r.add(-1, 0, INF, 1e-6, 5e-7);
  ASSERT_EQ(r.run(1, 3), DUAL_RATIO_CHOSEN);
  EXPECT_EQ(r.out.pivj, a);
  EXPECT_EQ(r.out.npassed, 0);
}

TEST(DualRatioPhase3, NoCandidateNeverEndsThePerturbation) {
  for (int updates : {0, 4}) {
    Row r;
    r.in.perturb = 1;
    r.in.updates = updates;
    r.leave(0, 1, 3, 1);
    r.add(-1, 0, 10, 0.0, -1.0);  // normalised +1
    EXPECT_EQ(r.run(2, 3), DUAL_RATIO_NONE);
    EXPECT_EQ(r.out.reason, updates ? DUAL_RATIO_ACT_REFACT : DUAL_RATIO_ACT_INFEAS);
    EXPECT_EQ(r.out.keep_pivi, 1);
  }
}

// ---------------------------------------------------------------------------
// Phase 1 heap test with slope walk.

TEST(DualRatioPhase1, LeavingValueWithinToleranceTakesNoBreakpoint) {
  struct Case {
    int updates, perturb, result, reason;
    const char *line;
  } cases[] = {
      {1, 0, DUAL_RATIO_NONE, DUAL_RATIO_ACT_REFACT, nullptr},
      {0, 1, DUAL_RATIO_NONE, DUAL_RATIO_ACT_ENDPERT,
       "\nEnding perturbation. psize_=0, wfact=5, stat=1, npinf=2, ncinf=9"},
      {0, 0, DUAL_RATIO_GIVEUP, DUAL_RATIO_ACT_NONE, nullptr},
  };
  for (const Case &cs : cases) {
    LogModel lm;
    Row r;
    r.in.model = lm.md;
    r.in.prtfg = 1;
    r.in.npinf = 2;
    r.in.rhscndlen = 9;
    r.in.updates = cs.updates;
    r.in.perturb = cs.perturb;
    r.leave(0, 1, 0.5, 1);
    r.in.g = -5e-8;
    r.add(-1, 0, 10, 1.0, 1.0);
    EXPECT_EQ(r.run(1, 1), cs.result);
    EXPECT_EQ(r.out.pivj, -1);
    EXPECT_EQ(r.out.nheap, 1);
    EXPECT_EQ(r.out.reason, cs.reason);
    EXPECT_LE(r.out.mrat, -INF);
    if (cs.line) {
      ASSERT_EQ(lm.lines.size(), 1u);
      EXPECT_EQ(lm.lines[0], cs.line);
    }
  }
}

TEST(DualRatioPhase1, HeldFreeCandidateCountsTwiceAndEnters) {
  struct Case {
    double g;
    int enter;  // 0 the free one, 2 the third breakpoint
    int nflip;
  } cases[] = {
      {-1.5, 0, 1},  // free: s -1.5 -> -0.5; larger key: s -> 0.5, the free one enters
      {-0.8, 0, 1},  // the free breakpoint alone ends the walk
      {-5.0, 0, 1},  // consumed but s stays negative: still the free one enters
  };
  for (const Case &cs : cases) {
    Row r;
    r.leave(0, 1, 0.5, 1);
    r.in.g = cs.g;
    const int g = r.add(-3, -INF, INF, 1.0, 1.0);  // d > c: key (1 - e)
    r.add(-2, 0, 1, -2.0, -1.0);                   // key (2 + e), no slope
    r.add(-1, 0, INF, 3.0, 1.0);                   // key (3 + e)
    ASSERT_EQ(r.run(1, 1), DUAL_RATIO_CHOSEN) << cs.g;
    EXPECT_EQ(r.out.pivj, g);
    EXPECT_EQ(r.out.nflip, cs.nflip);
    EXPECT_EQ(r.out.flip, 0);
    EXPECT_DOUBLE_EQ(r.out.mrat, 1.0 - E);
  }
}

TEST(DualRatioPhase1, BoundedLowerBreakpointsDoNotRaiseTheSlope) {
  Row r;
  r.leave(0, 1, 0.5, 0);
  r.in.g = 1.5;
  const int a = r.add(-1, 0, 5, 1.0, -1.0);    // finite upper bound: slope unchanged
  const int b = r.add(-1, 0, INF, 2.0, -1.0);  // slope -0.5
  const int c = r.add(-1, 0, INF, 3.0, -1.0);  // slope 0.5: enters
  ASSERT_EQ(r.run(2, 1), DUAL_RATIO_CHOSEN);
  EXPECT_EQ(r.out.pivj, c);
  EXPECT_EQ(r.out.nflip, 3);
  EXPECT_EQ(r.passed(), (std::vector<int>{a, b}));
  EXPECT_EQ(r.out.flip, 0);
  EXPECT_DOUBLE_EQ(r.out.mrat, -(3.0 + E));
}

// Variables bounded only above mirror those bounded only below: passing
// them raises the slope, and one with too high a reduced cost is a
// breakpoint.
TEST(DualRatioPhase1, VariablesBoundedOnlyAboveMirrorTheLowerCase) {
  {
    Row r;
    r.leave(0, 1, 0.5, 0);
    r.in.g = 1.5;
    const int a = r.add(-2, -5, 0, -1.0, 1.0);    // finite lower bound: slope unchanged
    const int b = r.add(-2, -INF, 0, -2.0, 1.0);  // slope -0.5
    const int c = r.add(-2, -INF, 0, -3.0, 1.0);  // slope 0.5: enters
    r.add(-2, -INF, 0, -4.0, 1.0);                // not reached
    ASSERT_EQ(r.run(2, 1), DUAL_RATIO_CHOSEN);
    EXPECT_EQ(r.out.pivj, c);
    EXPECT_EQ(r.passed(), (std::vector<int>{a, b}));
    EXPECT_DOUBLE_EQ(r.out.mrat, -(3.0 + E));
  }
  {
    Row r;
    r.leave(0, 1, 0.5, 0);
    r.in.g = 1.5;
    r.add(-2, -5, 0, 2.0, -1.0);                  // boxed: flips, no breakpoint
    const int u = r.add(-2, -INF, 0, 2.0, -1.0);  // too high, bounded only above
    ASSERT_EQ(r.run(2, 1), DUAL_RATIO_CHOSEN);
    EXPECT_EQ(r.out.pivj, u);
    EXPECT_EQ(r.out.nheap, 1);
  }
}

// ---------------------------------------------------------------------------
// Two-pass test.

TEST(DualRatioTwoPass, TiesAtTheBoundTakeTheMostNegativeFirstEntry) {
  Row r;
  r.in.row_form = DUAL_ROW_PHASE3;
  r.leave(0, 1, 3, 1);
  r.add(-1, 0, 10, 1.0, -1.0);
  const int b = r.add(-1, 0, 10, 2.0, -2.0);
  r.add(-1, 0, 10, 2.0, -2.0);
  ASSERT_EQ(r.run(0, 3), DUAL_RATIO_CHOSEN);
  EXPECT_EQ(r.out.pivj, b);
  EXPECT_DOUBLE_EQ(r.out.mrat, -1.0);
  EXPECT_EQ(r.out.nflip, 1);
  EXPECT_EQ(r.out.npassed, 0);
}

TEST(DualRatioTwoPass, OrientsTheRowOutsidePhase3) {
  Row r;
  r.leave(0, 5, -2, 0);                          // toward the lower bound
  const int u = r.add(-2, 0, 4, -0.5, 1.0);      // at upper, raw +1: a candidate
  r.add(-1, 0, 4, 0.1, 1.0);                     // at lower, raw +1: wrong side
  ASSERT_EQ(r.run(3, 2), DUAL_RATIO_CHOSEN);
  EXPECT_EQ(r.out.pivj, u);
  EXPECT_DOUBLE_EQ(r.out.pivrowcoe, 1.0);
  EXPECT_DOUBLE_EQ(r.out.mrat, -0.5);
  EXPECT_NEAR(r.rdc[2] - r.out.mrat * 1.0, 0.6, 1e-12);  // stays >= 0 at lower
}

TEST(DualRatioTwoPass, TinyPivotOutcomes) {
  struct Case {
    double range;  // range of the tiny candidate
    int dpickrow, updates, exhausted;
    int result, reason, reject;
    const char *line;
  } cases[] = {
      // The range covers the infeasibility: no proof.
      {1e10, 1, 0, 0, DUAL_RATIO_GIVEUP, DUAL_RATIO_ACT_NONE, 1, "\nReject pivi=0 to leave"},
      {1e10, 0, 0, 1, DUAL_RATIO_CHOSEN, DUAL_RATIO_ACT_NONE, 0, nullptr},
      {1e10, 0, 0, 0, DUAL_RATIO_GIVEUP, DUAL_RATIO_ACT_NONE, 0, nullptr},
      {1e10, 0, 2, 1, DUAL_RATIO_GIVEUP, DUAL_RATIO_ACT_NONE, 0, nullptr},
      // It does not: the row is a dual ray.
      {10, 1, 0, 0, DUAL_RATIO_NONE, DUAL_RATIO_ACT_INFEAS, 0,
       "\n A dual ray is found, primal is infeasible\n"},
      {10, 1, 3, 0, DUAL_RATIO_NONE, DUAL_RATIO_ACT_REFACT, 0,
       "\n A dual ray is found, primal is infeasible\n"},
  };
  for (const Case &cs : cases) {
    LogModel lm;
    Row r;
    r.in.model = lm.md;
    r.in.prtfg = 2;
    r.in.dpickrow = cs.dpickrow;
    r.in.updates = cs.updates;
    r.in.cnd_exhausted = cs.exhausted;
    r.in.row_form = DUAL_ROW_PHASE3;
    r.leave(0, 1, 3, 1);
    const int t = r.add(-1, 0, cs.range, 0.0, -1e-9);
    r.add(-1, 0, 1e10, 0.0, -1e-12);  // noise: ignored everywhere
    EXPECT_EQ(r.run(0, 3), cs.result) << cs.range << " " << cs.dpickrow;
    EXPECT_EQ(r.out.pivj, cs.result == DUAL_RATIO_CHOSEN ? t : -1);
    EXPECT_EQ(r.out.reason, cs.reason);
    EXPECT_EQ(r.out.reject, cs.reject);
    EXPECT_EQ(r.out.keep_pivi, 0);
    if (cs.line) {
      ASSERT_EQ(lm.lines.size(), 1u);
      EXPECT_EQ(lm.lines[0], cs.line);
    } else {
      EXPECT_TRUE(lm.lines.empty());
    }
  }
}

TEST(DualRatioTwoPass, FreeTinyCandidateIsNoRay) {
  Row r;
  r.in.row_form = DUAL_ROW_PHASE3;
  r.leave(0, 1, 3, 1);
  r.add(-3, -1e15, 1e15, 0.0, -1e-9);
  EXPECT_EQ(r.run(0, 3), DUAL_RATIO_GIVEUP);
  EXPECT_EQ(r.out.reject, 1);
}

TEST(DualRatioTwoPass, EmptyRowHasNoCandidate) {
  for (int updates : {0, 1}) {
    Row r;
    r.in.updates = updates;
    r.leave(0, 1, 3, 1);
    r.add(-1, 0, 1, 0.0, -1.0);  // wrong side for toupper 1
    r.add(-4, 1, 1, 0.0, 5.0);   // fixed
    EXPECT_EQ(r.run(0, 2), DUAL_RATIO_NONE);
    EXPECT_EQ(r.out.reason, updates ? DUAL_RATIO_ACT_REFACT : DUAL_RATIO_ACT_INFEAS);
    EXPECT_EQ(r.out.keep_pivi, 0);
  }
}

// ---------------------------------------------------------------------------
// Every test: a row without candidates proves infeasibility only when it is
// infeasible beyond its tolerance.

TEST(DualRatioVerdict, RowWithinToleranceIsGivenUpNotDeclaredInfeasible) {
  const int combos[][2] = {{1, 1}, {1, 2}, {2, 3}, {0, 2}, {3, 3}};
  for (const auto &c : combos) {
    for (double x : {1 + 1e-7, 3.0}) {
      Row r;
      r.leave(0, 1, x, 1);
      r.in.g = x - 1 > 1 ? -(x - 1) : -5e-8;
      r.add(-1, 0, 10, 1.0, -1.0);  // no candidate in any form
      const int res = r.run(c[0], c[1]);
      if (x > 2) {
        EXPECT_EQ(res, DUAL_RATIO_NONE) << c[0] << "/" << c[1];
        EXPECT_EQ(r.out.reason, DUAL_RATIO_ACT_INFEAS);
      } else {
        EXPECT_EQ(res, DUAL_RATIO_GIVEUP) << c[0] << "/" << c[1];
        EXPECT_EQ(r.out.reject, 1);
        EXPECT_EQ(r.out.reason, DUAL_RATIO_ACT_NONE);
      }
      EXPECT_EQ(r.out.pivj, -1);
    }
  }
}

// ---------------------------------------------------------------------------
// Arguments.

TEST(DualRatioArgs, InvalidInputIsRefused) {
  Row r;
  r.leave(0, 1, 3, 1);
  r.add(-1, 0, 1, 0.0, 1.0);
  const dual_ratio_in_t *in = r.get();
  EXPECT_EQ(dual_ratio_select(1, 2, nullptr, &r.out), DUAL_RATIO_BADARG);
  EXPECT_EQ(dual_ratio_select(1, 2, in, nullptr), DUAL_RATIO_BADARG);
  dual_ratio_in_t bad = *in;
  bad.ws = nullptr;
  EXPECT_EQ(dual_ratio_select(1, 2, &bad, &r.out), DUAL_RATIO_BADARG);
  bad = *in;
  bad.vleave = 7;
  EXPECT_EQ(dual_ratio_select(0, 2, &bad, &r.out), DUAL_RATIO_BADARG);
  bad = *in;
  bad.row_form = DUAL_ROW_PHASE3;
  EXPECT_EQ(dual_ratio_select(1, 2, &bad, &r.out), DUAL_RATIO_BADARG);
  EXPECT_EQ(dual_ratio_select(0, 1, &bad, &r.out), DUAL_RATIO_BADARG);
  std::vector<int> idx = {0, 5};
  bad = *in;
  bad.idx = idx.data();
  for (int dphase : {1, 2, 3}) EXPECT_EQ(dual_ratio_select(1, dphase, &bad, &r.out), DUAL_RATIO_BADARG);
  bad = *in;
  bad.len = 2;
  bad.alpha = nullptr;
  EXPECT_EQ(dual_ratio_select(0, 3, &bad, &r.out), DUAL_RATIO_BADARG);
}

// ---------------------------------------------------------------------------
// Randomized: the long step is a valid choice.

// Draws a dual feasible row and checks the long step of phase 2 (raw form,
// true reduced costs) or phase 3 (phase-3 sign): after the step every
// candidate that was not flipped is still dual feasible within ceps, every
// flipped one is dual feasible at its new bound, the leaving variable is
// still infeasible after the flips, and no further breakpoint could have
// been passed.
void random_long_step(int dphase, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u01(0.0, 1.0);
  int with_flips = 0;
  for (int trial = 0; trial < 400; trial++) {
    Row r;
    r.in.pvtbig = 0.0;  // no look-back: the walk itself is checked
    const int toupper = u01(gen) < 0.5;
    const double delta = 0.1 + 20 * u01(gen);
    if (toupper)
      r.leave(0, 1, 1 + delta, 1);
    else
      r.leave(0, 1, -delta, 0);
    const int nv = 1 + static_cast<int>(30 * u01(gen));
    for (int k = 0; k < nv; k++) {
      const double p = u01(gen);
      const int st = p < 0.45 ? -1 : (p < 0.9 ? -2 : -3);
      const double range = u01(gen) < 0.2 ? INF : 0.05 + 3 * u01(gen);
      const double l = st == -3 ? -INF : 0.0, hi = st == -3 ? INF : range;
      double a = (u01(gen) * 4 - 2);
      if (u01(gen) < 0.1) a *= 1e-8;  // some entries below the pivot tolerance
      double d = u01(gen) * 3;
      if (st == -3) d = (u01(gen) - 0.5) * CEPS;
      else if (st == -2 && dphase == 2) d = -d;  // phase 3 stores it negated
      r.add(st, l, hi, d, a);
    }
    const int res = r.run(1, dphase);
    // Oriented entry (phase 2: toward the entering direction; phase 3: the
    // normalised entry, candidates negative).
    auto entry = [&](int j) {
      const double a = r.alpha[j];
      if (dphase == 2) return a;
      if (r.cbas[j] == -3) return -std::fabs(a);
      if (toupper && r.cbas[j] == -1) return -a;
      if (!toupper && r.cbas[j] == -2) return -a;
      return a;
    };
    auto is_cand = [&](int j) {
      if (r.cbas[j] >= 0) return false;
      const double e = entry(j);
      if (dphase == 3) return e < -r.in.pvteps;
      const double a = toupper ? e : -e;
      if (std::fabs(a) <= r.in.pvteps) return false;
      return r.cbas[j] == -3 || (r.cbas[j] == -1 ? a > 0 : a < 0);
    };
    int ncand = 0;
    for (size_t j = 0; j < r.cbas.size(); j++) ncand += is_cand(static_cast<int>(j));
    if (ncand == 0) {
      ASSERT_EQ(res, DUAL_RATIO_NONE);
      continue;
    }
    ASSERT_EQ(res, DUAL_RATIO_CHOSEN) << "trial " << trial;
    ASSERT_TRUE(is_cand(r.out.pivj));
    with_flips += r.out.npassed > 0;
    std::vector<char> flipped(r.cbas.size(), 0);
    for (int j : r.passed()) flipped[j] = 1;
    double left = delta;
    for (size_t jj = 0; jj < r.cbas.size(); jj++) {
      const int j = static_cast<int>(jj);
      if (!is_cand(j)) continue;
      const double dn = r.rdc[j] - r.out.mrat * entry(j);
      int st = r.cbas[j];
      if (flipped[j]) {
        ASSERT_NE(st, -3);
        left -= (r.ub[j] - r.lb[j]) * std::fabs(entry(j));
        st = st == -1 ? -2 : -1;
      }
      if (dphase == 3) {
        // Phase-3 sign: feasible means >= -tol at either bound; a flip
        // changes the sign of the stored value.
        const double v = flipped[j] ? -dn : dn;
        if (r.cbas[j] == -3) {
          EXPECT_LE(std::fabs(dn), 1e-8 + 1e-7) << "trial " << trial << " j " << j;
        } else {
          EXPECT_GE(v, -1e-7 - 1e-12) << "trial " << trial << " j " << j;
        }
      } else if (st == -1) {
        EXPECT_GE(dn, -CEPS) << "trial " << trial << " j " << j;
      } else if (st == -2) {
        EXPECT_LE(dn, CEPS) << "trial " << trial << " j " << j;
      } else {
        EXPECT_LE(std::fabs(dn), CEPS) << "trial " << trial << " j " << j;
      }
    }
    if (r.out.npassed > 0) {
      // The flips leave the leaving variable infeasible; the entering
      // breakpoint could not be passed as well.
      if (dphase == 2) EXPECT_GT(left, r.in.reps) << "trial " << trial;
      else EXPECT_GT(left, -1e-9) << "trial " << trial;
    }
    const int q = r.out.pivj;
    const double tq = left / std::fabs(entry(q));
    const bool last = r.out.nflip == r.out.nheap;
    if (!last && dphase == 2)
      EXPECT_TRUE(tq < r.ub[q] - r.lb[q] || left - (r.ub[q] - r.lb[q]) * std::fabs(entry(q)) <= r.in.reps)
          << "trial " << trial;
  }
  // The draws must exercise long steps, not only single breakpoints.
  EXPECT_GT(with_flips, 40);
}

TEST(DualRatioRandom, Phase2LongStepIsValid) { random_long_step(2, 12345u); }
TEST(DualRatioRandom, Phase3LongStepIsValid) { random_long_step(3, 777u); }

// ---------------------------------------------------------------------------
// Older Harris test.

const double HINF = 1e30;

struct HRow {
  std::vector<int> status;
  std::vector<double> lb, ub, d, alpha;
  std::vector<int> cols;
};

int run(const HRow &r, int dir, double slope, std::vector<int> &flips) {
  std::vector<dual_cand_t> cands;
  return dual_ratio_test(r.status.data(), r.lb.data(), r.ub.data(), r.d.data(), r.alpha.data(),
                         r.cols, dir, slope, 1e-9, 1e-9, HINF, cands, flips);
}

TEST(DualRatio, PassesBoxedBreakpointsWhileTheSlopeStaysPositive) {
  // Three boxed columns at lower with ratios 1, 2, 3 and one unbounded
  // column with ratio 4. Slope 10: passing column 0 costs 1*2, column 1
  // 1*3, column 2 1*4 -> slope 1 left, so column 3 enters.
  HRow r{{-1, -1, -1, -1}, {0, 0, 0, 0}, {2, 3, 4, HINF}, {1, 2, 3, 4}, {1, 1, 1, 1}, {0, 1, 2, 3}};
  std::vector<int> flips;
  EXPECT_EQ(run(r, 1, 10.0, flips), 3);
  EXPECT_EQ(flips, (std::vector<int>{0, 1, 2}));
  // Slope 4: only column 0 is passed; column 1 enters.
  EXPECT_EQ(run(r, 1, 4.0, flips), 1);
  EXPECT_EQ(flips, (std::vector<int>{0}));
  // Slope exactly used up by a breakpoint: that breakpoint enters.
  EXPECT_EQ(run(r, 1, 2.0, flips), 0);
  EXPECT_TRUE(flips.empty());
}

TEST(DualRatio, SignsFollowStatusAndDirection) {
  // Column at upper with negative d needs a negative scaled alpha; the
  // direction -1 turns alpha = 2 into -2.
  HRow r{{-2, -1}, {0, 0}, {HINF, HINF}, {-4, 1}, {2, 1}, {0, 1}};
  std::vector<int> flips;
  EXPECT_EQ(run(r, -1, 1.0, flips), 0);
  EXPECT_EQ(run(r, 1, 1.0, flips), 1);
  // Basic and fixed columns never enter; a free column always may.
  HRow f{{0, -1, -3}, {0, 5, -HINF}, {1, 5, HINF}, {0, 0, 0}, {1, 1, -1e-3}, {0, 1, 2}};
  EXPECT_EQ(run(f, 1, 1.0, flips), 2);
}

TEST(DualRatio, NoCandidateMeansDualUnbounded) {
  HRow r{{-1, -1}, {0, 0}, {1, 1}, {1, 1}, {-1, 1}, {0, 1}};
  std::vector<int> flips;
  // Only column 1 qualifies and flipping it leaves slope 9: infeasible.
  EXPECT_EQ(run(r, 1, 10.0, flips), -1);
  // Pivot entries below the tolerance do not count.
  HRow t{{-1}, {0}, {HINF}, {1}, {1e-12}, {0}};
  EXPECT_EQ(run(t, 1, 1.0, flips), -1);
}

TEST(DualRatio, HarrisBandPrefersTheLargerPivot) {
  // Ratios 1.0 and 1.0 + 1e-10 lie in one band: the larger |alpha| wins.
  HRow r{{-1, -1}, {0, 0}, {HINF, HINF}, {1e-3, 1.0 + 1e-10}, {1e-3, 1.0}, {0, 1}};
  std::vector<int> flips;
  EXPECT_EQ(run(r, 1, 1.0, flips), 1);
}

TEST(DualPricing, UpdateMatchesExactNormsOfAnIdentityPivot) {
  // B = I, entering column (1, 2) pivots on row 0: the new inverse rows are
  // (1, 0) and (-2, 1), with norms 1 and 5.
  std::vector<double> w = {1.0, 1.0};
  const double aq[] = {1.0, 2.0};
  const double tau[] = {1.0, 0.0};  // B^-1 e_0
  dual_dse_update(w.data(), 2, 0, aq, tau);
  EXPECT_DOUBLE_EQ(w[0], 1.0);
  EXPECT_DOUBLE_EQ(w[1], 5.0);
}

TEST(DualPricing, UpdateKeepsWeightsBelowTheSquaredRatio) {
  // Inverse rows (1, 0) and (1, 0.5); the entering column (1, 1) pivots on
  // row 0, so the new row 1 is (0, 0.5) with norm 0.25, below ratio^2 = 1.
  std::vector<double> w = {1.0, 1.25};
  const double aq[] = {1.0, 1.0};
  const double tau[] = {1.0, 1.0};  // B^-1 rho_0
  dual_dse_update(w.data(), 2, 0, aq, tau);
  EXPECT_DOUBLE_EQ(w[0], 1.0);
  EXPECT_DOUBLE_EQ(w[1], 0.25);
}

}  // namespace
