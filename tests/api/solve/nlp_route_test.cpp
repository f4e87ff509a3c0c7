// NLP route through VXoptimize: solver codes that do not fit the model's
// content are refused; ranges of quadratic models around a loaded solution;
// compression and nonzero data; the folding entry.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "hand_lp.h"
#include "varno.h"

namespace {

class NlpRoute : public HandLpFixture {
 protected:
  // min x0 + x1 + x2 with x0 + x1 + x2 >= 1, all in [0, 10].
  void load_base() {
    ASSERT_EQ(load(1, {1, 1, 1}, {1}, "G", {1, 1, 1}, {0, 0, 0}, {10, 10, 10}), 0);
  }
  void add_quadratic() {
    const int r[1] = {-1}, c[1] = {0};
    const double q[1] = {2.0};
    ASSERT_EQ(VXloadQCData(md_, 1, r, c, c, q), 0);
  }
  void add_cone() {
    const int beg[2] = {0, 3}, vars[3] = {0, 1, 2};
    ASSERT_EQ(VXloadConeData(md_, 1, "Q", nullptr, beg, vars), 0);
  }
  int optimize(int method) {
    int st = 0;
    return VXoptimize(md_, method, &st);
  }
};

TEST_F(NlpRoute, CodesThatDoNotFitGiveUnknownSolverType) {
  struct Case {
    const char *what;
    bool quad, cone, posd;
    int method, code, conopt_ver, maxls;
  } cases[] = {
      {"semidefinite with method 4", false, false, true, VX_METHOD_NLP, 7, 3, 5},
      {"cones and quadratic terms, code 7", true, true, false, VX_METHOD_FREE, 7, 3, 5},
      {"cones and quadratic terms, code 9", true, true, false, VX_METHOD_FREE, 9, 3, 5},
      {"quadratic, code 6", true, false, false, VX_METHOD_FREE, 6, 3, 5},
      {"quadratic, CONOPT version 2", true, false, false, VX_METHOD_FREE, 7, 2, 5},
      {"quadratic, code 9 without local searches", true, false, false, VX_METHOD_FREE, 9, 3, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    VXdeleteModel(&md_);
    int err = 0;
    md_ = VXcreateModel(env_, &err);
    load_base();
    if (c.quad) add_quadratic();
    if (c.cone) add_cone();
    if (c.posd) {
      const int dim[1] = {2}, beg[2] = {0, 3}, rr[3] = {0, 1, 1}, cc[3] = {0, 0, 1},
                vv[3] = {0, 1, 2};
      ASSERT_EQ(VXloadPOSDData(md_, 1, dim, beg, rr, cc, vv), 0);
    }
    ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_NLP_SOLVER, c.code), 0);
    ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_NLP_CONOPT_VER, c.conopt_ver), 0);
    ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_NLP_MAXLOCALSEARCH, c.maxls), 0);
    EXPECT_EQ(optimize(c.method), VXERR_BAD_SOLVER_TYPE);
  }
}

TEST_F(NlpRoute, SolversNotBuiltAnswerNotSupported) {
  load_base();
  add_quadratic();
  // CONOPT path of a quadratic model: the evaluators are registered for the
  // solve and removed afterwards.
  EXPECT_EQ(optimize(VX_METHOD_FREE), VXERR_NOT_SUPPORTED);
  ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_NLP_SOLVER, 10), 0);
  EXPECT_EQ(optimize(VX_METHOD_NLP), VXERR_NOT_SUPPORTED);
  // Solved as an LP the quadratic terms are left out.
  ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_NLP_SOLVE_AS_LP, 1), 0);
  int st = 0;
  ASSERT_EQ(VXoptimize(md_, VX_METHOD_FREE, &st), 0);
  EXPECT_EQ(st, VX_STATUS_BASIC_OPTIMAL);
}

// Quadratic model min x^2 + y^2 - 2 y with x + y >= 1 (x, y in [0, 10]):
// the optimum x = 0, y = 1 lies on the row with multiplier 0 for x's
// direction; the solution is loaded from outside.
class NlpRanges : public HandLpFixture {
 protected:
  void SetUp() override {
    HandLpFixture::SetUp();
    ASSERT_EQ(load(1, {0, -2}, {1}, "G", {1, 1}, {0, 0}, {10, 10}), 0);
    const int r[2] = {-1, -1}, c[2] = {0, 1};
    const double q[2] = {2.0, 2.0};
    ASSERT_EQ(VXloadQCData(md_, 2, r, c, c, q), 0);
  }
  void load_solution(int primal_status) {
    double x[2] = {0.0, 1.0};
    int ps = primal_status;
    ASSERT_EQ(VXloadPrimalSolution(md_, &ps, nullptr, x, nullptr, nullptr), 0);
    int ds = VX_STATUS_FEASIBLE;
    double y[1] = {0.0}, dj[2] = {0.0, 0.0};
    ASSERT_EQ(VXloadDualSolution(md_, &ds, nullptr, y, dj, nullptr), 0);
    // y basic, x at its lower bound, the row nonbasic at its bound.
    const int cs[2] = {VX_BASTYPE_ATLO, 0}, rs[1] = {VX_BASTYPE_ATLO};
    ASSERT_EQ(VXloadBasis(md_, cs, rs), 0);
  }
  struct State {
    std::vector<double> l, u, b, x, start;
    std::string types;
    int ps = 0;
  };
  State state() {
    State s;
    s.l.resize(2), s.u.resize(2), s.b.resize(1), s.types.assign(1, ' '), s.x.resize(2);
    EXPECT_EQ(VXgetLPData(md_, nullptr, nullptr, nullptr, s.b.data(), s.types.data(), nullptr,
                          nullptr, nullptr, nullptr, s.l.data(), s.u.data()),
              0);
    VXgetPrimalSolution(md_, s.x.data());
    VXgetInfo(md_, VX_IINFO_PRIMAL_STATUS, &s.ps);
    s.start.assign(2, -7);
    if (VXgetVarStartPoint(md_, s.start.data()) != 0) s.start.clear();
    return s;
  }
  static void same(const State &a, const State &b) {
    EXPECT_EQ(a.l, b.l);
    EXPECT_EQ(a.u, b.u);
    EXPECT_EQ(a.b, b.b);
    EXPECT_EQ(a.types, b.types);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.ps, b.ps);
    EXPECT_EQ(a.start, b.start);
  }
};

TEST_F(NlpRanges, InfeasibleSolutionIsRefusedAndChangesNothing) {
  load_solution(VX_STATUS_INFEASIBLE);
  State before = state();
  int st = -1;
  double d[2], i[2];
  EXPECT_EQ(VXgetNLPRanges(md_, &st, nullptr, nullptr, nullptr, nullptr, d, i),
            VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(st, 0);
  same(before, state());
}

TEST_F(NlpRanges, RangesOfTheLinearModelAroundTheSolution) {
  load_solution(VX_STATUS_FEASIBLE);
  double xs[2] = {4, 5};
  ASSERT_EQ(VXloadVarStartPoint(md_, xs), 0);
  State before = state();
  int st = -1;
  double rd[1], ri[1], od[2], oi[2], bd[2], bi[2];
  ASSERT_EQ(VXgetNLPRanges(md_, &st, rd, ri, od, oi, bd, bi), 0);
  EXPECT_EQ(st, VX_STATUS_BASIC_OPTIMAL);
  same(before, state());

  // The same ranges from the temporary linear model built by hand:
  // deviations d_x in [0, 0] (x nonbasic), d_y in [-1, 9] (y basic), the
  // active row an equality d_x + d_y = 0, objective 0 d_x - 2 d_y.
  int err = 0;
  pVXmodel ref = VXcreateModel(env_, &err);
  ASSERT_EQ(load_into(ref, 1, {0, -2}, {0}, "E", {1, 1}, {0, -1}, {0, 9}), 0);
  int rst = 0;
  ASSERT_EQ(VXoptimize(ref, VX_METHOD_FREE, &rst), 0);
  double erd[1], eri[1], eod[2], eoi[2], ebd[2], ebi[2];
  ASSERT_EQ(VXgetConstraintRanges(ref, erd, eri), 0);
  ASSERT_EQ(VXgetObjectiveRanges(ref, eod, eoi), 0);
  ASSERT_EQ(VXgetBoundRanges(ref, ebd, ebi), 0);
  VXdeleteModel(&ref);
  EXPECT_NEAR(rd[0], erd[0], 1e-9);
  EXPECT_NEAR(ri[0], eri[0], 1e-9);
  for (int j = 0; j < 2; j++) {
    EXPECT_NEAR(bd[j], ebd[j], 1e-9) << j;
    EXPECT_NEAR(bi[j], ebi[j], 1e-9) << j;
  }
  // Ranging through the LP entry points switches to this mode by itself.
  double cd[1], ci[1];
  ASSERT_EQ(VXgetConstraintRanges(md_, cd, ci), 0);
  EXPECT_NEAR(cd[0], erd[0], 1e-9);
  same(before, state());
}

TEST_F(NlpRanges, FailedResolveRestoresTheModel) {
  load_solution(VX_STATUS_FEASIBLE);
  State before = state();
  // An iteration limit of 0 makes the re-solve stop before any answer.
  ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_LP_ITRLMT, 0), 0);
  ASSERT_EQ(VXmodifyObjective(md_, 2, std::vector<int>{0, 1}.data(),
                              std::vector<double>{5, -7}.data()),
            0);
  State before2 = state();
  int st = -1;
  double bd[2], bi[2];
  EXPECT_NE(VXgetNLPRanges(md_, &st, nullptr, nullptr, nullptr, nullptr, bd, bi), 0);
  (void)before;
  same(before2, state());
}

TEST(StoreNnz, CompressionKeepsTheModelAndNonzeroData) {
  int err = 0;
  pVXenv env = VXcreateEnv(&err);
  pVXmodel m = VXcreateModel(env, &err);
  // Columns of lengths 2, 0, 5 over five rows.
  const double c[3] = {1, 2, -1}, b[5] = {4, 4, 4, 4, 4}, l[3] = {0, 0, 0}, u[3] = {3, 3, 3};
  const int beg[4] = {0, 2, 2, 7}, row[7] = {0, 1, 0, 1, 2, 3, 4};
  const double val[7] = {1, 1, 1, 1, 1, 1, 1};
  ASSERT_EQ(VXloadLPData(m, 5, 3, 1, 0, c, b, "LLLLL", 7, beg, nullptr, val, row, l, u), 0);
  int lens[3] = {-1, -1, -1};
  ASSERT_EQ(VXgetNnzData(m, 12961, lens), 0);
  EXPECT_EQ(lens[0], 2);
  EXPECT_EQ(lens[1], 0);
  EXPECT_EQ(lens[2], 5);
  int untouched[3] = {9, 9, 9};
  EXPECT_EQ(VXgetNnzData(m, 12000, untouched), 0);
  EXPECT_EQ(untouched[0], 9);
  EXPECT_EQ(VXgetNnzData(nullptr, 12961, lens), VXERR_ILLEGAL_NULL_POINTER);
  // Deletions leave gaps; compression closes them and every answer stays.
  const int drow[2] = {1, 3};
  ASSERT_EQ(VXdeleteConstraints(m, 2, drow), 0);
  int st = 0;
  ASSERT_EQ(VXoptimize(m, VX_METHOD_FREE, &st), 0);
  double z1 = 0;
  VXgetInfo(m, VX_DINFO_POBJ, &z1);
  std::vector<double> c1(3), b1(3), a1(7), l1(3), u1(3);
  std::vector<int> beg1(4), len1(3), row1(7);
  std::string t1(3, ' ');
  int s1 = 0;
  double k1 = 0;
  ASSERT_EQ(VXgetLPData(m, &s1, &k1, c1.data(), b1.data(), t1.data(), beg1.data(), len1.data(),
                        a1.data(), row1.data(), l1.data(), u1.data()),
            0);
  VXcompressModel(m);
  VXcompressModel(nullptr);
  std::vector<double> c2(3), b2(3), a2(7), l2(3), u2(3);
  std::vector<int> beg2(4), len2(3), row2(7);
  std::string t2(3, ' ');
  int s2 = 0;
  double k2 = 0;
  ASSERT_EQ(VXgetLPData(m, &s2, &k2, c2.data(), b2.data(), t2.data(), beg2.data(), len2.data(),
                        a2.data(), row2.data(), l2.data(), u2.data()),
            0);
  EXPECT_EQ(c1, c2);
  EXPECT_EQ(b1, b2);
  EXPECT_EQ(t1, t2);
  EXPECT_EQ(len1, len2);
  int nz = 0;
  VXgetInfo(m, VX_IINFO_NUM_NONZ, &nz);
  for (int j = 0; j < 3; j++)
    for (int k = 0; k < len1[j]; k++) {
      EXPECT_EQ(row1[beg1[j] + k], row2[beg2[j] + k]);
      EXPECT_EQ(a1[beg1[j] + k], a2[beg2[j] + k]);
    }
  ASSERT_EQ(VXoptimize(m, VX_METHOD_FREE, &st), 0);
  double z2 = 0;
  VXgetInfo(m, VX_DINFO_POBJ, &z2);
  EXPECT_NEAR(z1, z2, 1e-12);
  EXPECT_EQ(VXgetFoldedLP(m, nullptr, nullptr, nullptr), VXERR_NOT_SUPPORTED);
  EXPECT_EQ(VXgetFoldedLP(nullptr, nullptr, nullptr, nullptr), VXERR_NOT_SUPPORTED);
  VXdeleteModel(&m);
  VXdeleteEnv(&env);
}

TEST(StoreMip, IntegerInfeasibilityOfAPoint) {
  int err = 0;
  pVXenv env = VXcreateEnv(&err);
  pVXmodel m = VXcreateModel(env, &err);
  // x integer, y continuous; rows x + y <= 10 ('L'), x - y free ('N').
  const double c[2] = {1, 1}, b[2] = {10, 0}, l[2] = {-1e30, 0}, u[2] = {1e30, 5};
  const int beg[3] = {0, 2, 4}, row[4] = {0, 1, 0, 1};
  const double val[4] = {1, 1, 1, -1};
  ASSERT_EQ(VXloadLPData(m, 2, 2, 1, 0, c, b, "LN", 4, beg, nullptr, val, row, l, u), 0);
  ASSERT_EQ(VXloadVarType(m, "IC"), 0);
  struct Case {
    double x, y, intinf, pinf;
  } cases[] = {{2.6, 1, 0.4, 0}, {-2.6, 1, 0.4, 0}, {3e8, 1, 0, 3e8 + 1 - 10},
               {3, 6, 0, 1}, {9.5, 1, 0.5, 0.5}};
  for (const Case &k : cases) {
    double x[2] = {k.x, k.y}, ii = -1, pi = -1;
    ASSERT_EQ(VXcalinfeasMIPsolution(m, &ii, &pi, x), 0);
    EXPECT_NEAR(ii, k.intinf, 1e-9) << k.x;
    EXPECT_NEAR(pi, k.pinf, 1e-6) << k.x;
  }
  double ii = 1, pi = 1;
  EXPECT_EQ(VXcalinfeasMIPsolution(m, &ii, &pi, nullptr), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(ii, 0.0);
  VXdeleteModel(&m);
  VXdeleteEnv(&env);
}

}  // namespace
