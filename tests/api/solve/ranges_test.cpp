// Sensitivity ranges on hand LPs whose ranges were worked out by hand, and
// re-solves that change the data by the reported amounts and keep the basis.
#include <cmath>
#include <vector>

#include "hand_lp.h"

namespace {

const double kInf = 1e30;

// max 3x1 + 5x2  s.t.  x1 <= 4, 2x2 <= 12, 3x1 + 2x2 <= 18, x >= 0.
// Optimum x = (2, 6), z = 36; basic: x1, x2 and the slack of row 0 (2).
//  rhs 0: slack basic 2  -> decrease 2, increase inf
//  rhs 1: x2 = b1/2, x1 = (18-b1)/3 in [0,4]  -> b1 in [6,18]: 6 / 6
//  rhs 2: x1 = (b2-12)/3 in [0,4]             -> b2 in [12,24]: 6 / 6
//  cost 1: c1 in [0, 7.5] -> decrease 3, increase 4.5
//  cost 2: c2 in [2, inf) -> decrease 3, increase inf
//  bounds: both basic -> increase x - l (2, 6), decrease u - x (inf)
class Wyndor : public HandLpFixture {
 protected:
  void SetUp() override {
    HandLpFixture::SetUp();
    ASSERT_EQ(load(VX_MAX, {3, 5}, {4, 12, 18}, "LLL", {1, 0, 0, 2, 3, 2}, {0, 0},
                   {kInf, kInf}),
              0);
    ASSERT_EQ(solve(), VX_STATUS_BASIC_OPTIMAL);
  }
};

// min 2x1 + 3x2 + 4x3  s.t.  x1 + x2 + x3 >= 10 (G), x1 - x2 <= 2 (L),
// 0 <= x1 <= 5, x2 >= 0, 0 <= x3 <= 10.
// Optimum x = (5, 5, 0), z = 25; basic: x2 and the slack of row 1 (2);
// x1 at its upper bound, x3 at its lower bound; y0 = 3, d1 = -1, d3 = 1.
//  rhs 0: x2 = b0 - 5 >= 0, slack1 = b0 - 8 >= 0 -> decrease 2, increase inf
//  rhs 1: slack basic 2                        -> decrease 2, increase inf
//  bound x1 (upper 5): up by t: slack1 = 2 - 2t -> increase 1; down: x2 grows,
//          decrease capped by u - l = 5
//  bound x2 (basic): increase x - l = 5, decrease inf
//  bound x3 (lower 0): up by t: slack1 = 2 - t -> increase 2; decrease inf
//  cost x1 (nonbasic at upper, d = -1): increase 1, decrease inf
//  cost x2 (basic): d1 = c1 - c2 <= 0 and d3 = 4 - c2 >= 0 -> 1 / 1
//  cost x3 (nonbasic at lower, d = 1): decrease 1, increase inf
class MinMixed : public HandLpFixture {
 protected:
  void SetUp() override {
    HandLpFixture::SetUp();
    ASSERT_EQ(load(VX_MIN, {2, 3, 4}, {10, 2}, "GL", {1, 1, 1, 1, -1, 0}, {0, 0, 0},
                   {5, kInf, 10}),
              0);
    ASSERT_EQ(solve(), VX_STATUS_BASIC_OPTIMAL);
  }
};

void expect_ranges(const std::vector<double> &dec, const std::vector<double> &inc,
                   const std::vector<double> &wdec, const std::vector<double> &winc) {
  ASSERT_EQ(dec.size(), wdec.size());
  for (size_t k = 0; k < dec.size(); k++) {
    EXPECT_NEAR(dec[k], wdec[k], 1e-7 * (1 + wdec[k])) << "decrease " << k;
    EXPECT_NEAR(inc[k], winc[k], 1e-7 * (1 + winc[k])) << "increase " << k;
  }
}

TEST_F(Wyndor, RangesMatchHandCalculation) {
  std::vector<double> dec(3), inc(3);
  ASSERT_EQ(VXgetConstraintRanges(md_, dec.data(), inc.data()), 0);
  expect_ranges(dec, inc, {2, 6, 6}, {kInf, 6, 6});
  std::vector<double> cdec(2), cinc(2);
  ASSERT_EQ(VXgetObjectiveRanges(md_, cdec.data(), cinc.data()), 0);
  expect_ranges(cdec, cinc, {3, 3}, {4.5, kInf});
  ASSERT_EQ(VXgetBoundRanges(md_, cdec.data(), cinc.data()), 0);
  expect_ranges(cdec, cinc, {kInf, kInf}, {2, 6});
}

TEST_F(MinMixed, RangesMatchHandCalculation) {
  std::vector<double> dec(2), inc(2);
  ASSERT_EQ(VXgetConstraintRanges(md_, dec.data(), inc.data()), 0);
  expect_ranges(dec, inc, {2, 2}, {kInf, kInf});
  std::vector<double> bdec(3), binc(3);
  ASSERT_EQ(VXgetBoundRanges(md_, bdec.data(), binc.data()), 0);
  expect_ranges(bdec, binc, {5, kInf, kInf}, {1, 5, 2});
  ASSERT_EQ(VXgetObjectiveRanges(md_, bdec.data(), binc.data()), 0);
  expect_ranges(bdec, binc, {kInf, 1, 1}, {1, 1, kInf});
}

// Re-solving with data moved just inside a reported range keeps the basis;
// just outside a finite range the basis changes.
class RangeResolve : public HandLpFixture {
 protected:
  std::vector<int> basis() {
    std::vector<int> cs(c_.size()), rs(b_.size());
    EXPECT_EQ(VXgetBasis(md_, cs.data(), rs.data()), 0);
    for (int &v : cs) v = v >= 0 ? 1 : v;  // positions may differ; basic-ness may not
    for (int &v : rs) v = v >= 0 ? 1 : v;
    cs.insert(cs.end(), rs.begin(), rs.end());
    return cs;
  }
  std::vector<int> solve_changed(std::vector<double> c, std::vector<double> b) {
    pVXmodel md2 = nullptr;
    int err = 0;
    md2 = VXcreateModel(env_, &err);
    EXPECT_EQ(load_into(md2, sense_, c, b, types_, a_, l_, u_), 0);
    int st = 0;
    EXPECT_EQ(VXoptimize(md2, VX_METHOD_FREE, &st), 0);
    EXPECT_EQ(st, VX_STATUS_BASIC_OPTIMAL);
    std::swap(md2, md_);
    std::vector<int> bas = basis();
    std::swap(md2, md_);
    VXdeleteModel(&md2);
    return bas;
  }
};

TEST_F(RangeResolve, MovingDataByTheReportedAmountKeepsTheBasis) {
  ASSERT_EQ(load(VX_MIN, {2, 3, 4}, {10, 2}, "GL", {1, 1, 1, 1, -1, 0}, {0, 0, 0},
                 {5, kInf, 10}),
            0);
  ASSERT_EQ(solve(), VX_STATUS_BASIC_OPTIMAL);
  const std::vector<int> base = basis();
  std::vector<double> dec(2), inc(2), cdec(3), cinc(3);
  ASSERT_EQ(VXgetConstraintRanges(md_, dec.data(), inc.data()), 0);
  ASSERT_EQ(VXgetObjectiveRanges(md_, cdec.data(), cinc.data()), 0);
  const double eps = 1e-3;
  // Right-hand side of row 0 lowered by almost its decrease, and past it.
  EXPECT_EQ(solve_changed(c_, {10 - dec[0] + eps, 2}), base);
  EXPECT_NE(solve_changed(c_, {10 - dec[0] - 0.5, 2}), base);
  // Cost of the basic x2 moved within its range both ways, then beyond.
  EXPECT_EQ(solve_changed({2, 3 + cinc[1] - eps, 4}, b_), base);
  EXPECT_EQ(solve_changed({2, 3 - cdec[1] + eps, 4}, b_), base);
  EXPECT_NE(solve_changed({2, 3 + cinc[1] + 0.5, 4}, b_), base);
  // Cost of the nonbasic x3 lowered within its range.
  EXPECT_EQ(solve_changed({2, 3, 4 - cdec[2] + eps}, b_), base);
}

TEST_F(HandLpFixture, RangeErrors) {
  std::vector<double> d(4), i(4);
  EXPECT_EQ(VXgetConstraintRanges(nullptr, d.data(), i.data()), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXgetBoundRanges(md_, nullptr, i.data()), VXERR_ILLEGAL_NULL_POINTER);
  // No solution yet.
  ASSERT_EQ(load(VX_MIN, {1, 1}, {1}, "G", {1, 1}, {0, 0}, {kInf, kInf}), 0);
  EXPECT_EQ(VXgetObjectiveRanges(md_, d.data(), i.data()), VXERR_INFO_NOT_AVAILABLE);
  // An infeasible model has no ranges.
  pVXmodel md2 = nullptr;
  int err = 0;
  md2 = VXcreateModel(env_, &err);
  ASSERT_EQ(load_into(md2, VX_MIN, {1}, {1, 3}, "LG", {1, 1}, {0}, {kInf}), 0);
  int st = 0;
  VXoptimize(md2, VX_METHOD_FREE, &st);
  EXPECT_NE(st, VX_STATUS_BASIC_OPTIMAL);
  EXPECT_EQ(VXgetConstraintRanges(md2, d.data(), i.data()), VXERR_INFO_NOT_AVAILABLE);
  VXdeleteModel(&md2);
}

}  // namespace
