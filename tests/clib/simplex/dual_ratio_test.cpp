// Bound-flipping ratio test and steepest-edge weight update of the dual
// simplex, on small hand-made pivot rows.
#include <gtest/gtest.h>

#include <vector>

#include "clib/simplex/dual_pricing.h"
#include "clib/simplex/dual_ratio.h"

namespace {

const double INF = 1e30;

struct Row {
  std::vector<int> status;
  std::vector<double> lb, ub, d, alpha;
  std::vector<int> cols;
};

int run(const Row &r, int dir, double slope, std::vector<int> &flips) {
  std::vector<dual_cand_t> cands;
  return dual_ratio_test(r.status.data(), r.lb.data(), r.ub.data(), r.d.data(), r.alpha.data(),
                         r.cols, dir, slope, 1e-9, 1e-9, INF, cands, flips);
}

TEST(DualRatio, PassesBoxedBreakpointsWhileTheSlopeStaysPositive) {
  // Three boxed columns at lower with ratios 1, 2, 3 and one unbounded
  // column with ratio 4. Slope 10: passing column 0 costs 1*2, column 1
  // 1*3, column 2 1*4 -> slope 1 left, so column 3 enters.
  Row r{{-1, -1, -1, -1}, {0, 0, 0, 0}, {2, 3, 4, INF}, {1, 2, 3, 4}, {1, 1, 1, 1}, {0, 1, 2, 3}};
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
  Row r{{-2, -1}, {0, 0}, {INF, INF}, {-4, 1}, {2, 1}, {0, 1}};
  std::vector<int> flips;
  EXPECT_EQ(run(r, -1, 1.0, flips), 0);
  EXPECT_EQ(run(r, 1, 1.0, flips), 1);
  // Basic and fixed columns never enter; a free column always may.
  Row f{{0, -1, -3}, {0, 5, -INF}, {1, 5, INF}, {0, 0, 0}, {1, 1, -1e-3}, {0, 1, 2}};
  EXPECT_EQ(run(f, 1, 1.0, flips), 2);
}

TEST(DualRatio, NoCandidateMeansDualUnbounded) {
  Row r{{-1, -1}, {0, 0}, {1, 1}, {1, 1}, {-1, 1}, {0, 1}};
  std::vector<int> flips;
  // Only column 1 qualifies and flipping it leaves slope 9: infeasible.
  EXPECT_EQ(run(r, 1, 10.0, flips), -1);
  // Pivot entries below the tolerance do not count.
  Row t{{-1}, {0}, {INF}, {1}, {1e-12}, {0}};
  EXPECT_EQ(run(t, 1, 1.0, flips), -1);
}

TEST(DualRatio, HarrisBandPrefersTheLargerPivot) {
  // Ratios 1.0 and 1.0 + 1e-10 lie in one band: the larger |alpha| wins.
  Row r{{-1, -1}, {0, 0}, {INF, INF}, {1e-3, 1.0 + 1e-10}, {1e-3, 1.0}, {0, 1}};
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

}  // namespace
