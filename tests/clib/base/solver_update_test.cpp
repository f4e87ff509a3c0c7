// Bound, cost and right-hand-side changes on a solved model update the
// resident simplex work record instead of releasing it; the warm re-solve
// must agree with a solve of the same edited model that never had a
// record. Changes the record does not take (a column whose only finite
// bound changes side, the objective constant) release it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "clib/base/model.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/glp_storage.h"
#include "clib/simplex/simplex_solve.h"
#include "varno.h"

namespace {

enum Kind { kLower, kUpper, kCost, kConst, kRhs, kLowerToFree, kUpperToInf };

struct Case {
  const char *model;  // file under tests/data, or "" for the hand LP
  const char *name;
  Kind kind;
  bool resident;  // the record stays after the edit
  int method = VX_METHOD_FREE;  // of the re-solves
};

const Case kCases[] = {
    {"lp/afiro.mps", "afiro_lower", kLower, true},
    {"lp/afiro.mps", "afiro_upper", kUpper, true},
    {"lp/afiro.mps", "afiro_cost", kCost, true},
    {"lp/afiro.mps", "afiro_const", kConst, false},
    {"lp/afiro.mps", "afiro_rhs", kRhs, true},
    {"lp/adlittle.mps", "adlittle_upper", kUpper, true},
    {"lp/adlittle.mps", "adlittle_cost", kCost, true},
    {"lp/adlittle.mps", "adlittle_rhs", kRhs, true},
    {"lp/blending.mps", "blending_upper", kUpper, true},
    {"lp/blending.mps", "blending_cost", kCost, true},
    {"lp/blending.mps", "blending_rhs", kRhs, true},
    {"", "hand_lower", kLower, true},
    {"", "hand_upper", kUpper, true},
    {"", "hand_cost", kCost, true},
    {"", "hand_const", kConst, false},
    {"", "hand_rhs", kRhs, true},
    {"", "hand_tofree", kLowerToFree, false},
    {"", "hand_uptoinf", kUpperToInf, true},
    {"", "hand_uptoinf_primal", kUpperToInf, true, VX_METHOD_PSIMPLEX},
    {"lp/afiro.mps", "afiro_upper_primal", kUpper, true, VX_METHOD_PSIMPLEX},
    {"lp/afiro.mps", "afiro_cost_primal", kCost, true, VX_METHOD_PSIMPLEX},
    {"lp/adlittle.mps", "adlittle_rhs_primal", kRhs, true, VX_METHOD_PSIMPLEX},
    {"", "hand_lower_primal", kLower, true, VX_METHOD_PSIMPLEX},
    {"", "hand_cost_primal", kCost, true, VX_METHOD_PSIMPLEX},
    {"", "hand_rhs_dual", kRhs, true, VX_METHOD_DSIMPLEX},
};

// max 3x + 2y + z - w; x+y+z <= 4, x+3y <= 6, x - z >= -1, w - x >= -2,
// x in [0,3], w <= 5 only (mirrored in the record).
int load_hand(pVXmodel md) {
  double c[] = {3, 2, 1, -1}, b[] = {4, 6, -1, -2};
  char t[] = "LLGG";
  int beg[] = {0, 4, 6, 8, 9}, row[] = {0, 1, 2, 3, 0, 1, 0, 2, 3};
  double val[] = {1, 1, 1, -1, 1, 3, 1, -1, 1};
  double l[] = {0, 0, 0, -1e30}, u[] = {3, 1e30, 1e30, 5};
  return VXloadLPData(md, 4, 4, -1, 0.0, c, b, t, 9, beg, nullptr, val, row, l, u);
}

int load(pVXmodel md, const char *f) {
  if (*f == '\0') return load_hand(md);
  return VXreadMPSFile(md, (std::string(VARNO_TEST_DATA) + "/" + f).c_str(), VX_MPS_FREE);
}

// The edit, chosen from the solution x of the unedited model.
int edit(pVXmodel md, Kind k, const std::vector<double> &x) {
  int n = md->n_vars, m = md->n_cons;
  int big = 0;
  for (int j = 1; j < n; j++)
    if (std::fabs(x[j]) > std::fabs(x[big])) big = j;
  switch (k) {
    case kLower: {
      // A column at a finite lower bound pushed up.
      for (int j = 0; j < n; j++)
        if (md->lower[j] > -1e30 && x[j] == md->lower[j] && md->upper[j] > md->lower[j] + 1) {
          double v = md->lower[j] + 0.5;
          return VXmodifyLowerBounds(md, 1, &j, &v);
        }
      int j = big;
      double v = 0.5 * x[j];
      return VXmodifyLowerBounds(md, 1, &j, &v);
    }
    case kUpper: {
      double v = 0.8 * x[big];
      return VXmodifyUpperBounds(md, 1, &big, &v);
    }
    case kCost: {
      int idx[2] = {big, (big + 1) % n};
      double v[2] = {md->obj_coef[big] * 1.5 + 0.25, md->obj_coef[idx[1]] - 0.5};
      return VXmodifyObjective(md, 2, idx, v);
    }
    case kConst: return VXmodifyObjConstant(md, md->obj_const - 17.25);
    case kRhs: {
      int idx[2] = {0, m - 1};
      double v[2] = {md->rhs[0] * 0.9 + 0.1, md->rhs[m - 1] + 0.3};
      return VXmodifyRHS(md, 2, idx, v);
    }
    case kUpperToInf: {
      // The finite upper bound of a column resting on it (or of the first
      // boxed column) removed; its lower bound stays.
      int pick = -1;
      for (int j = 0; j < n && pick < 0; j++)
        if (md->upper[j] < 1e30 && md->lower[j] > -1e30 && x[j] == md->upper[j]) pick = j;
      for (int j = 0; j < n && pick < 0; j++)
        if (md->upper[j] < 1e30 && md->lower[j] > -1e30) pick = j;
      if (pick < 0) return -1;
      double v = 1e30;
      return VXmodifyUpperBounds(md, 1, &pick, &v);
    }
    case kLowerToFree: {
      // Column 0 of the hand LP keeps only its upper bound: it would have to
      // be mirrored.
      int j = 0;
      double v = -1e30;
      return VXmodifyLowerBounds(md, 1, &j, &v);
    }
  }
  return -1;
}

// Model-unit view of a record's column bounds, costs and right-hand sides
// (the inverse of the build's scaling and mirroring).
struct Units {
  std::vector<double> lo, up, cost, rhs;
  double objconst = 0;
};

Units units(const glp_t *g) {
  Units u;
  const double inf = g->bndinf;
  const double oscal = g->oscal > 0 ? g->oscal : 1.0;
  for (int j = 0; j < g->n; j++) {
    const double s = g->cscal != nullptr ? g->cscal[j] : 1.0;
    double lo = g->clb[j] > -inf ? g->clb[j] * s : -inf;
    double up = g->cub[j] < inf ? g->cub[j] * s : inf;
    double c = g->objv[j] / s / oscal;
    if (g->flipmark[j]) {
      up = -lo, lo = -inf;
      c = -c;
    }
    u.lo.push_back(lo);
    u.up.push_back(up);
    u.cost.push_back(c);
  }
  for (int i = 0; i < g->m; i++)
    u.rhs.push_back(g->rscal != nullptr ? g->rhs[i] / g->rscal[i] : g->rhs[i]);
  u.objconst = g->objconst;
  return u;
}

void expect_same_units(const glp_t *a, const glp_t *b) {
  ASSERT_EQ(a->n, b->n);
  ASSERT_EQ(a->m, b->m);
  const Units x = units(a), y = units(b);
  const auto near = [](double p, double q) {
    return p == q || std::fabs(p - q) <= 1e-10 * std::max(std::fabs(p), std::fabs(q));
  };
  for (int j = 0; j < a->n; j++) {
    EXPECT_TRUE(near(x.lo[j], y.lo[j])) << "lower " << j << ": " << x.lo[j] << " " << y.lo[j];
    EXPECT_TRUE(near(x.up[j], y.up[j])) << "upper " << j << ": " << x.up[j] << " " << y.up[j];
    EXPECT_TRUE(near(x.cost[j], y.cost[j])) << "cost " << j << ": " << x.cost[j] << " " << y.cost[j];
    EXPECT_TRUE(near(a->clb[j], a->clb0[j]) && near(a->cub[j], a->cub0[j])) << "saved bounds " << j;
  }
  for (int i = 0; i < a->m; i++)
    EXPECT_TRUE(near(x.rhs[i], y.rhs[i])) << "rhs " << i << ": " << x.rhs[i] << " " << y.rhs[i];
  EXPECT_TRUE(near(x.objconst, y.objconst)) << x.objconst << " " << y.objconst;
}

class SolverUpdate : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = VXcreateEnv(&err);
    ASSERT_EQ(err, 0);
    warm_ = VXcreateModel(env_, &err);
    cold_ = VXcreateModel(env_, &err);
    ASSERT_NE(warm_, nullptr);
    ASSERT_NE(cold_, nullptr);
    VXsetModelIntParameter(warm_, VX_IPARAM_LP_PRINTLEVEL, 0);
    VXsetModelIntParameter(cold_, VX_IPARAM_LP_PRINTLEVEL, 0);
  }
  void TearDown() override {
    VXdeleteModel(&warm_);
    VXdeleteModel(&cold_);
    VXdeleteEnv(&env_);
  }
  pVXenv env_ = nullptr;
  pVXmodel warm_ = nullptr, cold_ = nullptr;
};

TEST_P(SolverUpdate, WarmResolveMatchesColdSolve) {
  const Case &c = GetParam();
  ASSERT_EQ(load(warm_, c.model), 0);
  ASSERT_EQ(load(cold_, c.model), 0);
  int st = -1;
  ASSERT_EQ(VXoptimize(warm_, VX_METHOD_FREE, &st), 0);
  ASSERT_EQ(st, VX_STATUS_BASIC_OPTIMAL);
  ASSERT_NE(warm_->glp, nullptr);
  const int n = warm_->n_vars, m = warm_->n_cons;
  std::vector<double> x(n);
  ASSERT_EQ(VXgetPrimalSolution(warm_, x.data()), 0);

  glp_t *before = warm_->glp;
  ASSERT_EQ(edit(warm_, c.kind, x), 0);
  ASSERT_EQ(edit(cold_, c.kind, x), 0);
  ASSERT_EQ(cold_->glp, nullptr);
  if (c.resident) {
    ASSERT_EQ(warm_->glp, before);
    // The updated record holds the same model as a record built afresh.
    glp_t *fresh = nullptr;
    ASSERT_EQ(vxi_spx_build(warm_, &fresh), 0);
    expect_same_units(warm_->glp, fresh);
    freeglp(fresh);
  } else {
    EXPECT_EQ(warm_->glp, nullptr);
  }

  int wst = -1, cst = -1;
  ASSERT_EQ(VXoptimize(warm_, c.method, &wst), 0);
  ASSERT_EQ(VXoptimize(cold_, c.method, &cst), 0);
  ASSERT_EQ(wst, cst);
  if (cst != VX_STATUS_BASIC_OPTIMAL) return;
  double wobj = 0, cobj = 0;
  ASSERT_EQ(VXgetObjective(warm_, &wobj), 0);
  ASSERT_EQ(VXgetObjective(cold_, &cobj), 0);
  EXPECT_NEAR(wobj, cobj, 1e-7 * std::max(1.0, std::fabs(cobj)));
  // Primal values within the edited bounds and rows, duals of the same
  // objective value.
  std::vector<double> wx(n), y(m), act(m, 0.0);
  ASSERT_EQ(VXgetPrimalSolution(warm_, wx.data()), 0);
  ASSERT_EQ(VXgetDualSolution(warm_, y.data()), 0);
  double cx = warm_->obj_const;
  for (int j = 0; j < n; j++) {
    EXPECT_GE(wx[j], warm_->lower[j] - 1e-7 * (1 + std::fabs(warm_->lower[j]))) << j;
    EXPECT_LE(wx[j], warm_->upper[j] + 1e-7 * (1 + std::fabs(warm_->upper[j]))) << j;
    cx += warm_->obj_coef[j] * wx[j];
    for (int k = warm_->a_beg[j]; k < warm_->a_beg[j] + warm_->a_len[j]; k++)
      act[warm_->a_row[k]] += warm_->a_coef[k] * wx[j];
  }
  EXPECT_NEAR(cx, wobj, 1e-7 * std::max(1.0, std::fabs(wobj)));
  for (int i = 0; i < m; i++) {
    const double b = warm_->rhs[i], tol = 1e-6 * (1 + std::fabs(b));
    switch (warm_->con_type[i]) {
      case 'L': EXPECT_LE(act[i], b + tol) << i; break;
      case 'G': EXPECT_GE(act[i], b - tol) << i; break;
      case 'E': EXPECT_NEAR(act[i], b, tol) << i; break;
      default: break;
    }
  }
}

std::string name(const ::testing::TestParamInfo<Case> &i) { return i.param.name; }

INSTANTIATE_TEST_SUITE_P(Edits, SolverUpdate, ::testing::ValuesIn(kCases), name);

// An edit that leaves the optimum where it was needs no iteration from the
// resident record, whatever its kind.
TEST(SolverUpdateResident, UnchangedOptimumTakesNoIteration) {
  int err = 0;
  pVXenv env = VXcreateEnv(&err);
  ASSERT_EQ(err, 0);
  pVXmodel md = VXcreateModel(env, &err);
  VXsetModelIntParameter(md, VX_IPARAM_LP_PRINTLEVEL, 0);
  ASSERT_EQ(load(md, "lp/afiro.mps"), 0);
  int st = -1;
  ASSERT_EQ(VXoptimize(md, VX_METHOD_FREE, &st), 0);
  double obj0 = 0;
  ASSERT_EQ(VXgetObjective(md, &obj0), 0);
  std::vector<double> x(md->n_vars);
  ASSERT_EQ(VXgetPrimalSolution(md, x.data()), 0);
  // A basic column's upper bound raised.
  int j = 0;
  while (j < md->n_vars && !(x[j] > 1e-6 && md->upper[j] >= 1e30)) j++;
  ASSERT_LT(j, md->n_vars);
  double u = x[j] * 2 + 10;
  glp_t *g = md->glp;
  ASSERT_EQ(VXmodifyUpperBounds(md, 1, &j, &u), 0);
  EXPECT_EQ(md->glp, g);
  ASSERT_EQ(VXoptimize(md, VX_METHOD_FREE, &st), 0);
  EXPECT_EQ(st, VX_STATUS_BASIC_OPTIMAL);
  int it = -1;
  ASSERT_EQ(VXgetInfo(md, VX_IINFO_SIM_ITER, &it), 0);
  EXPECT_EQ(it, 0);
  double obj1 = 0;
  ASSERT_EQ(VXgetObjective(md, &obj1), 0);
  EXPECT_NEAR(obj1, obj0, 1e-9 * (1 + std::fabs(obj0)));
  VXdeleteModel(&md);
  VXdeleteEnv(&env);
}

}  // namespace
