// Dual phase 1 of the dual simplex, both kinds the work record selects:
// the auxiliary box problem (dphase1_kind 1) and the slope walk on the
// phase-1 values (dphase1_kind 2). Starts that are dual infeasible must
// reach a dual feasible basis and the same verdict and objective either way.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "clib/base/model.h"
#include "clib/base/sol_records.h"
#include "clib/simplex/dual_simplex.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/simplex_install.h"
#include "clib/simplex/simplex_status.h"
#include "spx_fixture.h"

namespace {

const double kInf = 1e30;

class DualPhase1 : public SpxFixture {
 protected:
  // Runs the dual simplex from the crash basis with the given phase-1 kind
  // and installs the result; returns the exit status (XSTAT_*), -1 on a
  // failed pass.
  int Solve(int kind, double *pobj) {
    glp_t *g = Build();
    if (g == nullptr) return -1;
    g->nobasis = 1;
    g->wfact = WFACT_INIT;
    g->dphase = 0;
    g->dphase1_kind = kind;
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

  void Reload() {
    freeglp(glp_);
    glp_ = nullptr;
    VXdeleteModel(&model_);
    int err = 0;
    model_ = VXcreateModel(env_, &err);
    ASSERT_NE(model_, nullptr) << err;
  }
};

// Shipped LPs whose start is dual infeasible: both kinds of phase 1 end at
// the reference optimum.
TEST_F(DualPhase1, ShippedLpsReachTheReferenceOptimum) {
  struct Case {
    const char *file;
    double obj;
  };
  const Case cases[] = {
      {"adlittle.mps", 225494.96316},
      {"e226.mps", -11.638929066},
      {"etamacro.mps", -755.7152333},
  };
  for (const Case &c : cases) {
    for (int kind = 1; kind <= 2; kind++) {
      SCOPED_TRACE(::testing::Message() << c.file << " kind " << kind);
      Reload();
      ASSERT_TRUE(ReadMps(c.file));
      double obj = 0.0;
      ASSERT_EQ(Solve(kind, &obj), XSTAT_OPT);
      EXPECT_NEAR(obj, c.obj, 1e-6 * (1.0 + std::fabs(c.obj)));
      EXPECT_EQ(glp_->dphase, 2);
      EXPECT_EQ(glp_->ndinf, 0);
    }
  }
}

// Small LPs whose slack basis is dual infeasible through columns that are
// unbounded above, unbounded below and free.
TEST_F(DualPhase1, SmallDualInfeasibleStarts) {
  struct Case {
    const char *what;
    int m, n;
    std::vector<double> c, b;
    std::string types;
    std::vector<int> beg, rows;
    std::vector<double> a, l, u;
    int xstat;
    double obj;
  };
  const std::vector<Case> cases = {
      // min -x0 - x1, x0 + x1 <= 4, x0 - x1 <= 2, x >= 0: optimum -4.
      {"lower bounded", 2, 2, {-1, -1}, {4, 2}, "LL", {0, 2, 4}, {0, 1, 0, 1}, {1, 1, 1, -1},
       {0, 0}, {kInf, kInf}, XSTAT_OPT, -4.0},
      // min x0 + 2 x1 with x0, x1 <= 3 (unbounded below), x0 + x1 >= -2,
      // x0 >= -5: x0 = 3, x1 = -5, optimum -7.
      {"upper bounded", 2, 2, {1, 2}, {-2, -5}, "GG", {0, 2, 3}, {0, 1, 0}, {1, 1, 1},
       {-kInf, -kInf}, {3, 3}, XSTAT_OPT, -7.0},
      // min x0 - x1 with x0 free, x1 in [0, 2], -1 <= x0 - 2 x1 <= 1 as two
      // rows: x0 = -1, x1 = 0, optimum -1.
      {"free", 2, 2, {1, -1}, {1, -1}, "LG", {0, 2, 4}, {0, 1, 0, 1}, {1, 1, -2, -2},
       {-kInf, 0}, {kInf, 2}, XSTAT_OPT, -1.0},
      // min -x0, x0 - x1 <= 1, x >= 0: unbounded.
      {"unbounded", 1, 2, {-1, 0}, {1}, "L", {0, 1, 2}, {0, 0}, {1, -1}, {0, 0}, {kInf, kInf},
       XSTAT_UNB, 0.0},
      // min -x0, x1 >= 1, x1 <= 0, x0 - x1 >= 0: infeasible and without a
      // dual feasible basis.
      {"infeasible", 3, 2, {-1, 0}, {1, 0, 0}, "GLG", {0, 1, 4}, {2, 0, 1, 2}, {1, 1, 1, -1},
       {0, 0}, {kInf, kInf}, XSTAT_INF, 0.0},
  };
  for (const Case &c : cases) {
    for (int kind = 1; kind <= 2; kind++) {
      SCOPED_TRACE(::testing::Message() << c.what << " kind " << kind);
      Reload();
      Load(c.m, c.n, VX_MIN, c.c, c.b, c.types, c.beg, c.a, c.rows, c.l, c.u);
      double obj = 0.0;
      ASSERT_EQ(Solve(kind, &obj), c.xstat);
      if (c.xstat == XSTAT_OPT) EXPECT_NEAR(obj, c.obj, 1e-9);
    }
  }
}

// Random LPs with free, one-sided, boxed and fixed columns: the two kinds
// of phase 1 agree on the verdict and the optimum.
TEST_F(DualPhase1, KindsAgreeOnRandomLps) {
  std::mt19937 rng(7u);
  auto unit = [&rng] { return (rng() >> 8) * (1.0 / 16777216.0); };
  for (int lp = 0; lp < 120; lp++) {
    const int m = 2 + static_cast<int>(rng() % 10), n = 2 + static_cast<int>(rng() % 12);
    std::vector<double> c(n), b(m), l(n), u(n), a, act(m, 0.0);
    std::vector<int> beg(n + 1), row;
    std::string types;
    for (int i = 0; i < m; i++) types += "LGE"[rng() % 3];
    for (int j = 0; j < n; j++) {
      c[j] = std::floor(unit() * 20 - 10);
      const int k = static_cast<int>(rng() % 5);
      l[j] = k == 0 ? -kInf : (k == 4 ? -std::floor(unit() * 5) : 0.0);
      u[j] = rng() % 3 == 0 ? std::floor(unit() * 10) + std::max(l[j], 0.0) : kInf;
      if (rng() % 10 == 0) l[j] = u[j] = l[j] > -kInf ? l[j] : 0.0;
      beg[j] = static_cast<int>(a.size());
      for (int i = 0; i < m; i++)
        if (unit() < 0.4) {
          const double v = std::floor(unit() * 10 - 4);
          a.push_back(v == 0.0 ? 1.0 : v);
          row.push_back(i);
        }
      const double x0 = std::min(std::max(std::floor(unit() * 7 - 2), l[j]), u[j]);
      for (int k2 = beg[j]; k2 < static_cast<int>(a.size()); k2++) act[row[k2]] += a[k2] * x0;
    }
    beg[n] = static_cast<int>(a.size());
    for (int i = 0; i < m; i++)
      b[i] = types[i] == 'L' ? act[i] + std::floor(unit() * 3)
                             : types[i] == 'G' ? act[i] - std::floor(unit() * 3) : act[i];
    int st[3] = {0, 0, 0};
    double obj[3] = {0, 0, 0};
    for (int kind = 1; kind <= 2; kind++) {
      Reload();
      Load(m, n, VX_MIN, c, b, types, beg, a, row, l, u);
      st[kind] = Solve(kind, &obj[kind]);
    }
    EXPECT_NE(st[2], -1) << "lp " << lp;
    EXPECT_EQ(st[2], st[1]) << "lp " << lp;
    if (st[1] == XSTAT_OPT && st[2] == XSTAT_OPT)
      EXPECT_NEAR(obj[2], obj[1], 1e-7 * (1.0 + std::fabs(obj[1]))) << "lp " << lp;
  }
}

}  // namespace
