// Termination checks of the dual simplex (reduced-cost test, phase 1/2 and
// phase 3 checks) on a small hand-made record.
#include <gtest/gtest.h>

#include <vector>

#include "clib/simplex/dual_check.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/simplex_status.h"
#include "lu/builtin_lu.h"

namespace {

// One record with n = 1 structural and m = 1 row: two variables.
struct Rec {
  glp_t g{};
  std::vector<int> cbas{0, -1};
  std::vector<double> rdc{0.0, 0.0}, clb{0.0, 0.0}, cub{1.0, 1.0};
  Rec() {
    g.n = 1;
    g.m = 1;
    g.cbas = cbas.data();
    g.rdc = rdc.data();
    g.clb = clb.data();
    g.cub = cub.data();
  }
};

TEST(DualCheck, ReducedCostsAgainstTheTolerancePerStatus) {
  struct Case {
    int status, dphase;
    double rdc, lb, ub;
    int want;
  } cases[] = {
      {-1, 2, -0.5e-6, 0, 1, 1},  // inside the tolerance
      {-1, 2, -2e-6, 0, 1, 0},    // at lower with a negative reduced cost
      {-1, 2, 5.0, 0, 1, 1},
      {-2, 2, 2e-6, 0, 1, 0},     // at upper with a positive reduced cost
      {-2, 2, -5.0, 0, 1, 1},
      {-2, 3, -2e-6, 0, 1, 0},    // phase 3 tests upper like lower
      {-2, 3, 5.0, 0, 1, 1},
      {-3, 2, 2e-6, -1e30, 1e30, 0},
      {-3, 2, -2e-6, -1e30, 1e30, 0},
      {-3, 2, 0.5e-6, -1e30, 1e30, 1},
      {-1, 2, -1e9, 3, 3, 1},     // fixed: never tested
      {-2, 2, 1e9, 3, 3, 1},
      {0, 2, 1e9, 0, 1, 1},       // basic: never tested
  };
  for (const Case &c : cases) {
    Rec r;
    r.g.dphase = c.dphase;
    r.cbas[1] = c.status == 0 ? 0 : c.status;
    if (c.status == 0) r.cbas[0] = -1;
    r.rdc[1] = c.rdc;
    r.clb[1] = c.lb;
    r.cub[1] = c.ub;
    EXPECT_EQ(check_if_feas_ceps(&r.g, 1e-6), c.want)
        << "status " << c.status << " phase " << c.dphase << " rdc " << c.rdc;
  }
}

TEST(DualCheck, EmptyOrMissingRecordPasses) {
  glp_t g{};
  EXPECT_EQ(check_if_feas_ceps(&g, 1e-6), 1);
  EXPECT_EQ(check_if_feas_ceps(nullptr, 1e-6), 1);
}

// A record for the phase checks: structural column 0 nonbasic at lower,
// the logical basic; a fresh factorization unless eta is set.
struct Term {
  glp_t g{};
  clu_t lu{};
  std::vector<int> cbas{-1, 0};
  std::vector<double> rdc{0.0, 0.0}, clb{0.0, -1.0}, cub{1.0, 1.0}, objv{2.0, 0.0},
      cycc{0.0, 0.0};
  dual_term_t st;
  int unscaled = 0;
  double saved = 1.0;
  Term() {
    g.n = 1;
    g.m = 1;
    g.cbas = cbas.data();
    g.rdc = rdc.data();
    g.clb = clb.data();
    g.cub = cub.data();
    g.objv = objv.data();
    g.cycc = cycc.data();
    g.xstat = XSTAT_CONT;
    g.dphase = 2;
    g.ceps = 1e-7;
    g.oscal = 1.0;
    g.objsense = 1;
    g.bndinf = 1e30;
    g.bigM = 1e6;
    g.lu_core = 3;  // built-in engine; its eta count says whether updates are pending
    g.clu = &lu;
    st.rhscndlen = 1;
  }
  void eta(int k) { lu.neta = k; }
  int run12() { return check_terminate_phase12(&g, 1e-7, &unscaled, &saved, &st); }
  int run3() { return check_terminate_phase3(&g, 1e-7, &unscaled, &saved, &st); }
};

TEST(DualTerminate12, VerdictsOnAFreshFactorization) {
  struct Case {
    const char *what;
    double iter, ilim;
    int rows, npinf, ndinf, nmodetgl, chkfsb;
    int xstat;
  } cases[] = {
      {"no limit, rows left", 50, -1, 1, 3, 0, 0, 0, XSTAT_CONT},
      {"limit 0 stops at once", 0, 0, 1, 3, 0, 0, 0, XSTAT_ITERLIM},
      {"limit N allows N iterations", 4, 5, 1, 3, 0, 0, 0, XSTAT_CONT},
      {"limit N reached", 5, 5, 1, 3, 0, 0, 0, XSTAT_ITERLIM},
      {"limit before verdict", 5, 5, 0, 0, 0, 0, 0, XSTAT_ITERLIM},
      {"no row, feasible", 9, -1, 0, 0, 0, 0, 0, XSTAT_OPT},
      {"no row, primal infeasible", 9, -1, 0, 2, 0, 0, 0, XSTAT_INF},
      {"no row, dual infeasible", 9, -1, 0, 0, 1, 0, 0, XSTAT_INFORUNB},
      {"many phase changes", 9, -1, 1, 3, 0, 101, 0, XSTAT_SWITCH},
      {"100 phase changes", 9, -1, 1, 3, 0, 100, 0, XSTAT_CONT},
      {"111 confirmations", 9, -1, 1, 3, 0, 0, 111, XSTAT_SWITCH},
      {"110 confirmations", 9, -1, 1, 3, 0, 0, 110, XSTAT_CONT},
      {"122 confirmations", 9, -1, 1, 3, 0, 0, 122, XSTAT_SWITCH},
  };
  for (const Case &c : cases) {
    Term t;
    t.g.iter = c.iter;
    t.st.ilim = c.ilim;
    t.st.rhscndlen = c.rows;
    t.g.npinf = c.npinf;
    t.g.ndinf = c.ndinf;
    t.st.nmodetgl = c.nmodetgl;
    t.g.wfact_cnt[WFACT_CHKFSB] = c.chkfsb;
    EXPECT_EQ(t.run12(), 0) << c.what;
    EXPECT_EQ(t.g.xstat, c.xstat) << c.what;
    EXPECT_EQ(t.g.wfact, WFACT_NO) << c.what;
  }
}

TEST(DualTerminate12, ConfirmationsAndPhaseChangeWithUpdatesPending) {
  {
    Term t;  // no leaving row: confirm on a fresh factorization
    t.eta(3);
    t.st.rhscndlen = 0;
    t.g.pinfsum = 0.25;
    t.g.dinfsum = 0.5;
    t.st.curobj = 7.0;
    EXPECT_EQ(t.run12(), 0);
    EXPECT_EQ(t.g.xstat, XSTAT_CONT);
    EXPECT_EQ(t.g.wfact, WFACT_CHKFSB);
    EXPECT_EQ(t.g.wfact_cnt[WFACT_CHKFSB], 1);
    EXPECT_DOUBLE_EQ(t.st.lastobj, 7.0);
    EXPECT_DOUBLE_EQ(t.st.pinfref, 0.25);
    EXPECT_DOUBLE_EQ(t.g.lastdinf, 0.5);
    // A pending request makes the next check a no-op.
    t.st.rhscndlen = 0;
    t.eta(0);
    EXPECT_EQ(t.run12(), 0);
    EXPECT_EQ(t.g.xstat, XSTAT_CONT);
    EXPECT_EQ(t.g.wfact_cnt[WFACT_CHKFSB], 1);
  }
  {
    Term t;  // phase 1 reached dual feasibility: change phase, do not stop
    t.eta(1);
    t.g.dphase = 1;
    t.g.ndinf = 0;
    t.st.ilim = 0;
    EXPECT_EQ(t.run12(), 0);
    EXPECT_EQ(t.g.xstat, XSTAT_CONT);
    EXPECT_EQ(t.g.wfact, WFACT_PHASECHG);
    EXPECT_EQ(t.st.nmodetgl, 1);
  }
  {
    Term t;  // the 11th phase change raises ceps when the duals are large
    t.eta(1);
    t.g.dphase = 1;
    t.st.nmodetgl = 10;
    t.g.ynorm = 1e12;
    t.g.lastdinf = 0.0;
    EXPECT_EQ(t.run12(), 0);
    EXPECT_DOUBLE_EQ(t.g.ceps, 5e-7);
    EXPECT_DOUBLE_EQ(t.st.cepsbase, 5e-7);
  }
}

TEST(DualTerminate12, PerturbedVerdictAsksForARefactorization) {
  struct Case {
    int npinf, ndinf, wfact;
  } cases[] = {{0, 0, WFACT_CHKOPT}, {4, 0, WFACT_CHKFSB}, {0, 2, WFACT_CHKUNB}};
  for (const Case &c : cases) {
    Term t;
    t.g.perturb = 1;
    t.st.rhscndlen = 0;
    t.g.npinf = c.npinf;
    t.g.ndinf = c.ndinf;
    EXPECT_EQ(t.run12(), 0);
    EXPECT_EQ(t.g.xstat, XSTAT_CONT);
    EXPECT_EQ(t.g.wfact, c.wfact);
    EXPECT_EQ(t.g.perturb, 0);
    EXPECT_EQ(t.g.dphase, 0);
  }
}

TEST(DualTerminate12, Cutoff) {
  {
    Term t;  // fresh values past the cutoff: stop
    t.st.usecutoff = 1;
    t.st.cutoff = 10.0;
    t.st.objcomp = 10.5;
    EXPECT_EQ(t.run12(), 0);
    EXPECT_EQ(t.g.xstat, XSTAT_CUTOFF);
    EXPECT_EQ(t.st.cutoffcnt2, 1);
  }
  {
    Term t;  // maximization: the cutoff is compared in minimization units
    t.g.objsense = -1;
    t.st.usecutoff = 1;
    t.st.cutoff = 10.0;
    t.st.objcomp = -10.5;
    EXPECT_EQ(t.run12(), 0);
    EXPECT_EQ(t.g.xstat, XSTAT_CONT);
    t.st.objcomp = -9.5;
    EXPECT_EQ(t.run12(), 0);
    EXPECT_EQ(t.g.xstat, XSTAT_CUTOFF);
  }
  {
    Term t;  // updates pending: confirm first
    t.eta(2);
    t.st.usecutoff = 1;
    t.st.objcomp = 1.0;
    EXPECT_EQ(t.run12(), 0);
    EXPECT_EQ(t.g.xstat, XSTAT_CONT);
    EXPECT_EQ(t.g.wfact, WFACT_CHKFSB);
  }
  for (int variant = 0; variant < 3; variant++) {
    Term t;  // never a cutoff without the request, with dual infeasibilities
             // or with true dual infeasibilities under a perturbation
    t.st.usecutoff = variant == 0 ? 0 : 1;
    t.g.ndinf = variant == 1 ? 1 : 0;
    if (variant == 2) {
      t.g.perturb = 1;
      t.st.ndinftrue = 1;
    }
    t.st.objcomp = 1.0;
    EXPECT_EQ(t.run12(), 0);
    EXPECT_EQ(t.g.xstat, XSTAT_CONT) << variant;
    EXPECT_EQ(t.st.cutoffcnt1, variant == 2 ? 1 : 0);
  }
  {
    Term t;  // scaled objective hiding a dual infeasibility: unscale, go on
    t.st.usecutoff = 1;
    t.st.objcomp = 1.0;
    t.g.oscal = 0.5;
    t.rdc[0] = -0.8e-7;
    EXPECT_EQ(t.run12(), 0);
    EXPECT_EQ(t.g.xstat, XSTAT_CONT);
    EXPECT_EQ(t.g.wfact, WFACT_CHKOPT);
    EXPECT_EQ(t.unscaled, 1);
    EXPECT_DOUBLE_EQ(t.saved, 0.5);
    EXPECT_DOUBLE_EQ(t.g.oscal, 1.0);
    EXPECT_DOUBLE_EQ(t.objv[0], 4.0);
    EXPECT_EQ(t.g.ndinf, 1);
  }
  {
    Term t;  // the perturbation is taken out of the reduced costs
    t.st.usecutoff = 1;
    t.st.objcomp = 1.0;
    t.g.perturb = 1;
    t.cycc[0] = 0.5;
    t.rdc[0] = 0.75;
    EXPECT_EQ(t.run12(), 0);
    EXPECT_EQ(t.g.xstat, XSTAT_CUTOFF);
    EXPECT_DOUBLE_EQ(t.rdc[0], 0.25);
  }
}

TEST(DualTerminate3, Verdicts) {
  {
    Term t;  // dual infeasible without perturbation: switch, not infeasible-or-unbounded
    t.g.dphase = 3;
    t.st.rhscndlen = 0;
    t.g.ndinf = 2;
    EXPECT_EQ(t.run3(), 0);
    EXPECT_EQ(t.g.xstat, XSTAT_SWITCH);
  }
  {
    Term t;  // updates pending: confirm optimality
    t.g.dphase = 3;
    t.eta(1);
    t.st.rhscndlen = 0;
    EXPECT_EQ(t.run3(), 0);
    EXPECT_EQ(t.g.wfact, WFACT_CHKOPT);
  }
  {
    Term t;  // verdict only with the merged candidate list
    t.g.dphase = 3;
    t.g.dpickrow = 1;
    t.st.rhscndlen = 0;
    EXPECT_EQ(t.run3(), 0);
    EXPECT_EQ(t.g.xstat, XSTAT_CONT);
  }
  {
    Term t;  // a switch status still gets checked; cutoff before the verdict
    t.g.dphase = 3;
    t.g.xstat = XSTAT_SWITCH;
    t.st.rhscndlen = 0;
    t.st.usecutoff = 1;
    t.st.objcomp = 1.0;
    EXPECT_EQ(t.run3(), 0);
    EXPECT_EQ(t.g.xstat, XSTAT_CUTOFF);
  }
  {
    Term t;  // perturbed column at lower with a zero reduced cost moves up
    t.g.dphase = 3;
    t.g.perturb = 1;
    t.g.ndinf = 1;
    t.st.rhscndlen = 0;
    t.cycc[0] = 1e-3;
    EXPECT_EQ(t.run3(), 0);
    EXPECT_EQ(t.cbas[0], -2);
    EXPECT_DOUBLE_EQ(t.rdc[0], 1e-3);
    EXPECT_DOUBLE_EQ(t.cycc[0], 0.0);
    EXPECT_EQ(t.g.wfact, WFACT_CHKOPT);
    EXPECT_EQ(t.g.wfact_cnt[WFACT_CHKOPT], 2);
    EXPECT_EQ(t.g.xstat, XSTAT_CONT);
  }
  {
    Term t;  // nothing can move: infeasible, with a larger big-M
    t.g.dphase = 3;
    t.g.perturb = 1;
    t.g.ndinf = 1;
    t.st.rhscndlen = 0;
    t.cub[0] = 1e30;
    t.cycc[0] = 1e-3;
    EXPECT_EQ(t.run3(), 0);
    EXPECT_EQ(t.g.xstat, XSTAT_INF);
    EXPECT_DOUBLE_EQ(t.g.bigM, 1e7);
    // The perturbation is then taken out of the reduced costs.
    EXPECT_EQ(t.g.perturb, 0);
    EXPECT_DOUBLE_EQ(t.rdc[0], -1e-3);
    EXPECT_DOUBLE_EQ(t.cycc[0], 0.0);
  }
  {
    Term t;  // perturbed, dual feasible, no row left: switch
    t.g.dphase = 3;
    t.g.perturb = 1;
    t.st.rhscndlen = 0;
    EXPECT_EQ(t.run3(), 0);
    EXPECT_EQ(t.g.xstat, XSTAT_SWITCH);
  }
  {
    Term t;  // perturbed infeasible verdict with shifted basics: confirm
             // without the perturbation instead
    t.g.dphase = 3;
    t.g.perturb = 1;
    t.g.ndinf = 1;
    t.st.rhscndlen = 0;
    t.st.nbshift = 1;
    t.cub[0] = 1e30;
    EXPECT_EQ(t.run3(), 0);
    EXPECT_EQ(t.g.xstat, XSTAT_CONT);
    EXPECT_EQ(t.g.wfact, WFACT_CHKOPT);
    EXPECT_EQ(t.g.perturb, 0);
  }
  {
    Term t;  // limit 0 stops at the first check
    t.g.dphase = 3;
    t.st.ilim = 0;
    EXPECT_EQ(t.run3(), 0);
    EXPECT_EQ(t.g.xstat, XSTAT_ITERLIM);
  }
}

}  // namespace
