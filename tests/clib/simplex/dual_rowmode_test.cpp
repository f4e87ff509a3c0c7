// Row-choice modes of the dual simplex: the candidate list (dpickrow 0)
// with its switch to full scans while the entering columns are dense, the
// full scan (1) and the randomised scan (2). Every mode must reach the
// reference optimum of the shipped LPs; the list mode must survive a tiny
// merge budget (refactorizations with WFACT_MAXDMERGE) and write its
// switch lines.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "clib/base/model.h"
#include "clib/base/sol_records.h"
#include "clib/simplex/dual_simplex.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/simplex_install.h"
#include "clib/simplex/simplex_status.h"
#include "spx_fixture.h"

namespace {

void collect(pVXmodel, char *line, void *data) { *static_cast<std::string *>(data) += line; }

// How a pass is configured.
struct Mode {
  const char *name;
  int set;          // dpickrow_set
  int dpickrow;     // mode the pass starts from (when set)
  double pcolal;    // density factor of the switch (< 0: leave the default)
  int maxmerge;     // merge budget per factorization (0: default)
  int rhscndmax;    // new infeasible rows tolerated between merges (0: default)
};

const Mode kModes[] = {
    {"default", 0, 0, -1.0, 0, 0},
    {"scan", 1, 1, -1.0, 0, 0},
    {"random", 1, 2, -1.0, 0, 0},
    {"list-with-switch", 1, 0, -1.0, 0, 0},
    {"list-only", 1, 0, 1.0, 0, 0},
    {"list-small-budget", 1, 0, 1.0, 2, 1},
};

class DualRowMode : public SpxFixture {
 protected:
  // Runs the dual simplex from the crash basis in the given mode; returns
  // the exit status (XSTAT_*), -1 on a failed pass.
  int Solve(const Mode &md, int phase1_kind, double *pobj, bool trace = false) {
    glp_t *g = Build();
    if (g == nullptr) return -1;
    g->nobasis = 1;
    g->wfact = WFACT_INIT;
    g->dphase = 0;
    g->dphase1_kind = phase1_kind;
    g->dpickrow_set = md.set;
    g->dpickrow = md.dpickrow;
    if (md.pcolal >= 0.0) g->pcolal = md.pcolal;
    if (md.maxmerge > 0) g->maxmerge = md.maxmerge;
    if (md.rhscndmax > 0) g->rhscndmax = md.rhscndmax;
    if (trace) {
      g->prtfg = 1;
      g->model = model_;
      EXPECT_EQ(VXsetModelLogfunc(model_, collect, &log_), 0);
    }
    dual_ctl_t ctl{};
    ctl.itrlim = -1;
    ctl.tlim = -1;
    ctl.start = lt_get_cputime();
    ctl.warm = 0;
    if (vxi_dual_simplex(g, &ctl) != 0) return -1;
    if (g->xstat == XSTAT_OPT) {
      if (vxi_spx_install_sol(g, model_) != 0) return -1;
      *pobj = model_->sol->pobj;
    }
    return g->xstat;
  }

  void Reload(const char *file) {
    freeglp(glp_);
    glp_ = nullptr;
    VXdeleteModel(&model_);
    int err = 0;
    model_ = VXcreateModel(env_, &err);
    ASSERT_NE(model_, nullptr) << err;
    ASSERT_TRUE(ReadMps(file)) << file;
  }

  std::string log_;
};

// Every mode and both kinds of dual phase 1 end at the reference optimum.
TEST_F(DualRowMode, ShippedLpsReachTheReferenceOptimumInEveryMode) {
  struct Case {
    const char *file;
    double obj;
  };
  const Case cases[] = {
      {"afiro.mps", -464.75314286},   {"adlittle.mps", 225494.96316},
      {"e226.mps", -11.638929066},    {"etamacro.mps", -755.7152333},
      {"israel.mps", -896644.82186},  {"scrs8.mps", 904.2969538},
      {"standata.mps", 1257.6995},    {"standmps.mps", 1406.0175},
  };
  for (const Case &c : cases) {
    for (const Mode &md : kModes) {
      for (int kind = 1; kind <= 2; kind++) {
        SCOPED_TRACE(::testing::Message() << c.file << " mode " << md.name << " kind " << kind);
        Reload(c.file);
        double obj = 0.0;
        int st = Solve(md, kind, &obj);
        // A perturbed pass may hand over to the primal simplex; any other
        // verdict is a fault.
        if (st == XSTAT_SWITCH) continue;
        ASSERT_EQ(st, XSTAT_OPT);
        EXPECT_NEAR(obj, c.obj, 1e-6 * (1.0 + std::fabs(c.obj)));
      }
    }
  }
}

// A merge budget of two per factorization and one new infeasible row
// between merges forces refactorizations for the exhausted budget; the pass
// still ends at the optimum.
TEST_F(DualRowMode, ExhaustedMergeBudgetAsksForRefactorization) {
  Reload("scrs8.mps");
  double obj = 0.0;
  const Mode md = kModes[5];
  ASSERT_EQ(Solve(md, 2, &obj), XSTAT_OPT);
  EXPECT_NEAR(obj, 904.2969538, 1e-6 * 905.0);
  EXPECT_GT(glp_->wfact_cnt[WFACT_MAXDMERGE], 0);
  EXPECT_EQ(glp_->dpickrow, 0);  // no switch: the density factor admits every column
}

// The scan modes never touch the merge budget.
TEST_F(DualRowMode, ScanModesNeverAskForMerges) {
  for (int mode = 1; mode <= 2; mode++) {
    SCOPED_TRACE(mode);
    Reload("scrs8.mps");
    Mode md = kModes[1];
    md.dpickrow = mode;
    md.maxmerge = 1;
    md.rhscndmax = 1;
    double obj = 0.0;
    ASSERT_EQ(Solve(md, 2, &obj), XSTAT_OPT);
    EXPECT_EQ(glp_->wfact_cnt[WFACT_MAXDMERGE], 0);
  }
}

// A density factor of zero makes every entering column dense: the list
// mode switches to full scans with its trace line and stays there.
TEST_F(DualRowMode, DenseColumnsSwitchToFullScans) {
  Reload("etamacro.mps");
  Mode md = kModes[3];
  md.pcolal = 0.0;
  double obj = 0.0;
  ASSERT_EQ(Solve(md, 2, &obj, true), XSTAT_OPT);
  EXPECT_NEAR(obj, -755.7152333, 1e-6 * 756.0);
  EXPECT_NE(log_.find("\nSwitch to DENSE selection of row"), std::string::npos) << log_;
  EXPECT_EQ(log_.find("\nSwitch to SPARSE selection of row"), std::string::npos);
  EXPECT_EQ(glp_->dpickrow, 1);
}

// A caller's full scan stays a full scan even when the columns are sparse.
TEST_F(DualRowMode, CallersScanIsKept) {
  Reload("etamacro.mps");
  Mode md = kModes[1];
  md.pcolal = 1.0;
  double obj = 0.0;
  ASSERT_EQ(Solve(md, 2, &obj, true), XSTAT_OPT);
  EXPECT_EQ(log_.find("Switch to"), std::string::npos);
  EXPECT_EQ(glp_->dpickrow, 1);
}

}  // namespace
