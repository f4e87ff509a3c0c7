// Extreme rays: a primal ray of an unbounded LP, a Farkas certificate of an
// infeasible LP (the ray of its explicit dual), and the explicit dual and
// dual route themselves.
#include <cmath>
#include <vector>

#include "hand_lp.h"

namespace {

const double kInf = 1e30;

class Rays : public HandLpFixture {
 protected:
  // Checks that (rx, rs) is an improving recession direction: A rx + rs = 0
  // (slack = rhs - activity), every component points into its bounds, and
  // the objective improves.
  void expect_primal_ray(const std::vector<double> &rx, const std::vector<double> &rs) {
    const int m = static_cast<int>(b_.size()), n = static_cast<int>(c_.size());
    double cr = 0, norm = 0;
    for (int j = 0; j < n; j++) {
      if (l_[j] > -kInf) EXPECT_GE(rx[j], -1e-9) << "column " << j;
      if (u_[j] < kInf) EXPECT_LE(rx[j], 1e-9) << "column " << j;
      cr += c_[j] * rx[j];
      norm += std::fabs(rx[j]);
    }
    EXPECT_GT(norm, 0.5);
    EXPECT_LT(sense_ * cr, -1e-9);
    for (int i = 0; i < m; i++) {
      double act = rs[i];
      for (int j = 0; j < n; j++) act += a_[i * n + j] * rx[j];
      EXPECT_NEAR(act, 0.0, 1e-9) << "row " << i;
      if (types_[i] == 'L') EXPECT_GE(rs[i], -1e-9);
      if (types_[i] == 'G') EXPECT_LE(rs[i], 1e-9);
      if (types_[i] == 'E') EXPECT_NEAR(rs[i], 0.0, 1e-9);
    }
  }
};

TEST_F(Rays, UnboundedLpGivesAnImprovingRay) {
  struct Case {
    int sense;
    std::vector<double> c, b;
    const char *types;
    std::vector<double> a, l, u;
  };
  const Case cases[] = {
      // min -x1 - x2, x1 - x2 <= 1: unbounded along (1, 1)
      {VX_MIN, {-1, -1}, {1}, "L", {1, -1}, {0, 0}, {kInf, kInf}},
      // max x1 + 2x2, x2 - x1 >= -2, x1 >= 1, x1 <= 3 (bound): unbounded in x2
      {VX_MAX, {1, 2}, {-2, 1}, "GG", {-1, 1, 1, 0}, {0, 0}, {3, kInf}},
      // min x1 - x2 with a free x2 and an equality row
      {VX_MIN, {1, -1, 0}, {0}, "E", {1, -1, 1}, {0, -kInf, 0}, {kInf, kInf, kInf}},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.types);
    VXdeleteModel(&md_);
    int err = 0;
    md_ = VXcreateModel(env_, &err);
    ASSERT_EQ(load(k.sense, k.c, k.b, k.types, k.a, k.l, k.u), 0);
    ASSERT_EQ(solve(VX_METHOD_PSIMPLEX), VX_STATUS_UNBOUNDED);
    std::vector<double> rx(k.c.size(), 7.0), rs(k.b.size(), 7.0);
    int enter = -99;
    ASSERT_EQ(VXgetExtremeRay(md_, &enter, rx.data(), rs.data()), 0);
    EXPECT_GE(enter, -static_cast<int>(k.b.size()));
    EXPECT_LT(enter, static_cast<int>(k.c.size()));
    expect_primal_ray(rx, rs);
    // Only the column part asked for gives the same column part.
    std::vector<double> rx2(k.c.size(), 7.0);
    ASSERT_EQ(VXgetExtremeRay(md_, nullptr, rx2.data(), nullptr), 0);
    EXPECT_EQ(rx2, rx);
  }
}

TEST_F(Rays, OptimalBasisHasNoRay) {
  ASSERT_EQ(load(VX_MIN, {1, 1}, {2}, "G", {1, 1}, {0, 0}, {kInf, kInf}), 0);
  ASSERT_EQ(solve(), VX_STATUS_BASIC_OPTIMAL);
  std::vector<double> rx(2), rs(1);
  int enter = 0;
  EXPECT_EQ(VXgetExtremeRay(md_, &enter, rx.data(), rs.data()), VXERR_INTERNAL_ERROR);
  EXPECT_EQ(VXgetExtremeRay(md_, nullptr, nullptr, nullptr), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXgetExtremeRay(nullptr, &enter, nullptr, nullptr), VXERR_ILLEGAL_NULL_POINTER);
}

// x1 + x2 >= 3 and x1 + x2 <= 1 with x >= 0 is infeasible. Its explicit
// dual is feasible and unbounded; the dual's ray is a Farkas certificate
// y: y >= 0 on 'G' rows, y <= 0 on 'L' rows, A^T y <= 0, b^T y > 0.
TEST_F(Rays, InfeasibleLpHasFarkasCertificateFromItsDual) {
  const std::vector<double> a = {1, 1, 1, 1, 2, -1};
  ASSERT_EQ(load(VX_MIN, {1, 1}, {3, 1, 0}, "GLL", a, {0, 0}, {kInf, kInf}), 0);
  const int st = solve();
  EXPECT_TRUE(st == VX_STATUS_INFEASIBLE || st == VX_STATUS_INFORUNB) << st;
  int err = 0;
  pVXmodel dual = VXcreateModel(env_, &err);
  ASSERT_EQ(VXgetDualModel(md_, dual), 0);
  int dn = 0, dm = 0;
  ASSERT_EQ(VXgetInfo(dual, VX_IINFO_NUM_VARS, &dn), 0);
  ASSERT_EQ(VXgetInfo(dual, VX_IINFO_NUM_CONS, &dm), 0);
  EXPECT_EQ(dn, 3);  // one dual column per primal row, no bound columns
  EXPECT_EQ(dm, 2);
  int dst = 0;
  ASSERT_EQ(VXoptimize(dual, VX_METHOD_PSIMPLEX, &dst), 0);
  ASSERT_EQ(dst, VX_STATUS_UNBOUNDED);
  std::vector<double> y(dn), rs(dm);
  ASSERT_EQ(VXgetExtremeRay(dual, nullptr, y.data(), rs.data()), 0);
  double by = 0;
  for (int i = 0; i < 3; i++) {
    by += b_[i] * y[i];
    if (types_[i] == 'G') EXPECT_GE(y[i], -1e-9);
    if (types_[i] == 'L') EXPECT_LE(y[i], 1e-9);
  }
  EXPECT_GT(by, 1e-9);
  for (int j = 0; j < 2; j++) {
    double aty = 0;
    for (int i = 0; i < 3; i++) aty += a[i * 2 + j] * y[i];
    EXPECT_LE(aty, 1e-9) << "column " << j;
  }
  VXdeleteModel(&dual);
}

// The explicit dual's layout: bound columns, row types, sense and bounds.
TEST_F(Rays, ExplicitDualLayout) {
  // Columns: [0, inf), [2, 5], [0, 0], (-inf, inf).
  ASSERT_EQ(load(VX_MIN, {1, 2, 3, 4}, {7, 8}, "LG", {1, 2, 0, 1, 0, 1, 1, 1},
                 {0, 2, 0, -kInf}, {kInf, 5, 0, kInf}),
            0);
  int err = 0;
  pVXmodel dual = VXcreateModel(env_, &err);
  ASSERT_EQ(VXgetDualModel(md_, dual), 0);
  int sense = 0;
  double cst = 1;
  std::vector<double> obj(6), rhs(4), lo(6), up(6);
  std::vector<char> types(5);
  int dn = 0, dm = 0;
  ASSERT_EQ(VXgetInfo(dual, VX_IINFO_NUM_VARS, &dn), 0);
  ASSERT_EQ(VXgetInfo(dual, VX_IINFO_NUM_CONS, &dm), 0);
  ASSERT_EQ(dn, 2 + 4);  // 2 row columns, [2,5] lower+upper, [0,0] lower+upper
  ASSERT_EQ(dm, 4);
  ASSERT_EQ(VXgetLPData(dual, &sense, &cst, obj.data(), rhs.data(), types.data(), nullptr,
                        nullptr, nullptr, nullptr, lo.data(), up.data()),
            0);
  EXPECT_EQ(sense, VX_MAX);
  EXPECT_EQ(cst, 0.0);
  EXPECT_EQ(std::vector<double>(rhs.begin(), rhs.end()), (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(std::string(types.data(), 4), "LEEE");
  EXPECT_EQ(obj, (std::vector<double>{7, 8, 2, 5, 0, 0}));
  EXPECT_EQ(lo, (std::vector<double>{-kInf, 0, 0, -kInf, 0, -kInf}));
  EXPECT_EQ(up, (std::vector<double>{0, kInf, kInf, 0, kInf, 0}));
  VXdeleteModel(&dual);
  // Names: primal rows name the dual columns, bound columns carry YL_/YU_.
  char r0[] = "cap", r1[] = "dem", c0[] = "a", c1[] = "b", c2[] = "z", c3[] = "f";
  char *rn[] = {r0, r1}, *cn[] = {c0, c1, c2, c3};
  ASSERT_EQ(VXloadNameData(md_, "t", nullptr, nullptr, nullptr, nullptr, rn, cn, nullptr), 0);
  dual = VXcreateModel(env_, &err);
  ASSERT_EQ(VXgetDualModel(md_, dual), 0);
  const char *want_cols[] = {"cap", "dem", "YL_b", "YU_b", "YL_z", "YU_z"};
  for (int k = 0; k < 6; k++) {
    char name[256] = {0};
    ASSERT_EQ(VXgetVariableNamej(dual, k, name), 0);
    EXPECT_STREQ(name, want_cols[k]);
  }
  char rname[256] = {0};
  ASSERT_EQ(VXgetConstraintNamei(dual, 3, rname), 0);
  EXPECT_STREQ(rname, "f");
  VXdeleteModel(&dual);
  // Solving primal and dual gives the same optimum.
  VXdeleteModel(&md_);
  md_ = VXcreateModel(env_, &err);
  ASSERT_EQ(load(VX_MAX, {3, 5}, {4, 12, 18}, "LLL", {1, 0, 0, 2, 3, 2}, {0, 0}, {kInf, 4}), 0);
  ASSERT_EQ(solve(), VX_STATUS_BASIC_OPTIMAL);
  double pobj = 0, dobj = 0;
  ASSERT_EQ(VXgetInfo(md_, VX_DINFO_POBJ, &pobj), 0);
  dual = VXcreateModel(env_, &err);
  ASSERT_EQ(VXgetDualModel(md_, dual), 0);
  int dst = 0;
  ASSERT_EQ(VXoptimize(dual, VX_METHOD_FREE, &dst), 0);
  ASSERT_EQ(dst, VX_STATUS_BASIC_OPTIMAL);
  ASSERT_EQ(VXgetInfo(dual, VX_DINFO_POBJ, &dobj), 0);
  EXPECT_NEAR(pobj, dobj, 1e-8);
  VXdeleteModel(&dual);
  EXPECT_EQ(VXgetDualModel(md_, nullptr), VXERR_ILLEGAL_NULL_POINTER);
}

}  // namespace
