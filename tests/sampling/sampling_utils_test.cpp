// Bucket sorts, ranks and percentiles, rational approximation, merges,
// the number format, statistics kernels and the histogram's bin rules.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "sampling/histogram.h"
#include "sampling/merge_print.h"
#include "sampling/rank.h"
#include "sampling/samp_stats.h"
#include "varno/errors.h"

namespace {

TEST(Ranks, BucketSortsAndRanks) {
  const int v[4] = {2, 0, 2, 1};
  int perm[4], rank[4];
  ASSERT_EQ(XSP_getRank_II(v, 4, perm, rank, INT_MIN), 0);
  EXPECT_EQ(std::vector<int>(perm, perm + 4), (std::vector<int>{1, 3, 0, 2}));
  EXPECT_EQ(std::vector<int>(rank, rank + 4), (std::vector<int>{2, 0, 3, 1}));
  EXPECT_EQ(XSP_getRank_II(nullptr, 0, perm, rank, 3), VXERR_ILLEGAL_NULL_POINTER);
  int keys[3] = {1, 0, 1}, comp[3] = {7, 8, 9};
  ASSERT_EQ(XSP_bucketsort_II(comp, keys, 3, 1), 0);
  EXPECT_EQ(std::vector<int>(keys, keys + 3), (std::vector<int>{0, 1, 1}));
  EXPECT_EQ(std::vector<int>(comp, comp + 3), (std::vector<int>{8, 7, 9}));
  int same[3] = {4, 4, 4}, order[3] = {2, 0, 1};
  ASSERT_EQ(XSP_bucketindex(4, 3, same, order), 0);
  EXPECT_EQ(std::vector<int>(order, order + 3), (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(XSP_bucketindex(4, 0, nullptr, nullptr), 0);
  const double d[3] = {3.0, 1.0, 3.0}, ones[3] = {1, 1, 1};
  double r[3];
  ASSERT_EQ(XSP_getRank_DD(d, 3, r), 0);
  EXPECT_EQ(std::vector<double>(r, r + 3), (std::vector<double>{1.5, 0.0, 1.5}));
  ASSERT_EQ(XSP_getRank_DD(ones, 3, r), 0);
  EXPECT_EQ(std::vector<double>(r, r + 3), (std::vector<double>{1, 1, 1}));
  const double withnan[3] = {NAN, NAN, 1.0};
  ASSERT_EQ(XSP_getRank_DD(withnan, 3, r), 0);
  EXPECT_NE(r[0], r[1]);  // a NaN never shares a rank
}

TEST(Ranks, Percentiles) {
  const int five[2] = {5, 5}, three[3] = {16, 50, 83};
  int p[3];
  ASSERT_EQ(XSP_getPercentile_II(five, 2, p, INT_MIN), 0);
  EXPECT_EQ(p[0], 25);
  EXPECT_EQ(p[1], 75);
  ASSERT_EQ(XSP_getPercentile_II(three, 3, p, INT_MIN), 0);
  EXPECT_EQ(std::vector<int>(p, p + 3), (std::vector<int>{16, 50, 83}));
  double f[3];
  ASSERT_EQ(XSP_getPercentile_ID(three, 3, f, INT_MIN), 0);
  EXPECT_EQ(f[0], 0.1666666716337204);
  EXPECT_EQ(f[1], 0.5);
  EXPECT_EQ(f[2], 0.8333333134651184);
}

TEST(Ranks, RationalApproximation) {
  int num[2], den[2];
  double err[2];
  XSP_frap(100, num, den, err, 3.14159265);
  EXPECT_EQ(num[0], 22);
  EXPECT_EQ(den[0], 7);
  EXPECT_NEAR(err[0], -0.00126449, 1e-8);
  EXPECT_EQ(num[1], 311);
  EXPECT_EQ(den[1], 99);
  XSP_frap(10, num, den, err, 0.5);
  EXPECT_EQ(num[0], 1);
  EXPECT_EQ(den[0], 2);
  EXPECT_EQ(err[0], 0.0);
  EXPECT_EQ(num[1], 4);
  EXPECT_EQ(den[1], 9);
}

TEST(MergePrint, MergesWithoutDuplicates) {
  const int a[4] = {1, 3, 3, 5}, b[3] = {2, 3, 6}, c[3] = {4, 4, 7};
  int out[7], n = -1;
  XSP_mergeI1I1_no_dups(a, 4, b, 3, out, &n);
  EXPECT_EQ(std::vector<int>(out, out + n), (std::vector<int>{1, 2, 3, 5, 6}));
  XSP_mergeI1I1_no_dups(nullptr, 0, c, 3, out, &n);
  EXPECT_EQ(std::vector<int>(out, out + n), (std::vector<int>{4, 7}));
  XSP_mergeI1I1_no_dups(nullptr, 0, nullptr, 0, out, &n);
  EXPECT_EQ(n, 0);
  const int a1[2] = {1, 1}, a2[2] = {2, 5}, b1[3] = {1, 1, 2}, b2[3] = {2, 3, 0};
  int c1[5], c2[5];
  XSP_mergeI2I2_no_dups(a1, a2, 2, b1, b2, 3, c1, c2, &n);
  ASSERT_EQ(n, 4);
  EXPECT_EQ(std::vector<int>(c1, c1 + 4), (std::vector<int>{1, 1, 1, 2}));
  EXPECT_EQ(std::vector<int>(c2, c2 + 4), (std::vector<int>{2, 3, 5, 0}));
}

TEST(MergePrint, NumberFormatByDecade) {
  struct case_t {
    double x;
    const char *format;
  } cases[] = {{0.00005, "%12.5e"},      {0.0001, "%12.10f"},       {9999999999.0, "%12.1f"},
               {-999999999.0, "%12.1f"}, {-1000000000.0, "%12.4e"}, {-0.00005, "%12.4e"},
               {-5.0, "%12.9f"},         {5.0, "%12.10f"},          {NAN, "%12.4e"},
               {-0.0, "%12.10f"},        {1e10, "%12.5e"},          {INFINITY, "%12.5e"}};
  for (auto c : cases) {
    char got[32], want[32];
    XSP_sprintFormatDou(got, c.x);
    std::snprintf(want, sizeof want, c.format, c.x);
    EXPECT_STREQ(got, want) << c.x;
  }
  char carry[32];
  XSP_sprintFormatDou(carry, 9.99999999999);
  EXPECT_STREQ(carry, "10.0000000000");
}

TEST(Statistics, Kernels) {
  const double x[4] = {1, 2, 3, 4};
  EXPECT_EQ(vxi_avr8(4, x), 2.5);
  EXPECT_NEAR(vxi_std8(4, x), 1.2909944487358056, 1e-15);
  EXPECT_EQ(vxi_std8(1, x), 0.0);
  const double unsorted[3] = {3, 1, 2};
  EXPECT_EQ(vxi_median(3, unsorted, 0), 1.0);  // taken as sorted
  EXPECT_EQ(vxi_median(3, unsorted, 1), 2.0);
  EXPECT_EQ(vxi_median(4, x, 1), 2.5);
}

struct hist_t {
  int nb = 0;
  std::vector<int> counts;
  std::vector<double> lo, hi, left, right;
  int rc = 0;
  hist_t(const std::vector<double> &v, int rule, int bins, double a = -1, double b = -1) {
    counts.assign(300, -1);
    lo.assign(300, 0);
    hi.assign(300, 0);
    left.assign(300, 0);
    right.assign(300, 0);
    nb = bins;
    rc = vxi_whist((int)v.size(), v.data(), nullptr, rule, &nb, counts.data(), a, b, nullptr,
                   lo.data(), hi.data(), left.data(), right.data(), 8, INT_MIN);
  }
};

TEST(Histogram, BinRules) {
  hist_t zeros(std::vector<double>(6, 0.0), 1, 0);
  ASSERT_EQ(zeros.rc, 0);
  EXPECT_EQ(zeros.nb, 1);
  EXPECT_EQ(zeros.counts[0], 6);
  std::vector<double> five;
  for (int k = 0; k < 100; k++) five.push_back(1 + k % 5);
  hist_t f(five, 1, 0);
  ASSERT_EQ(f.rc, 0);
  EXPECT_EQ(f.nb, 5);
  for (int k = 0; k < 5; k++) EXPECT_EQ(f.counts[(size_t)k], 20);
  hist_t gaps({0, 5, 6, 10}, 1, 0);
  ASSERT_EQ(gaps.rc, 0);
  EXPECT_EQ(gaps.nb, 6);
  EXPECT_EQ(gaps.counts[3], 2);  // 5 and 6 share bin 3
  std::vector<double> real, whole;
  for (int k = 0; k < 1000; k++) {
    real.push_back(std::sin(k * 1.7) * 10.0 + 0.123);
    whole.push_back(k % 100);
  }
  hist_t r(real, 1, 0);
  EXPECT_EQ(r.nb, 15);
  hist_t w(whole, 1, 0);
  EXPECT_EQ(w.nb, 15);
  EXPECT_NEAR(w.right[0] - w.left[0], 7.0, 1e-12);
  hist_t wide(five, 1, -1);  // -1 counts as width 2
  EXPECT_EQ(wide.nb, 2);
  hist_t none(five, 1, -10);  // a width beyond the range: no bin
  EXPECT_EQ(none.nb, 0);
  EXPECT_EQ(none.rc, VXERR_INTERNAL_ERROR);
  hist_t many(five, 1, 250);
  EXPECT_EQ(many.nb, 250);
  hist_t top({0, 5, 10}, 1, 2, 0.0, 10.0);
  EXPECT_EQ(top.counts[1], 2);  // a value at the top edge goes to the last bin
  EXPECT_EQ(hist_t({10.5}, 1, 2, 0.0, 10.0).rc, VXERR_ERROR_IN_INPUT);
  EXPECT_EQ(hist_t({5.0}, 1, 2, 10.0, 0.0).rc, VXERR_ERROR_IN_INPUT);
  // Distinct values where no grid separates them all takes the finest grid.
  hist_t hard({0, 1, 4, 10}, 1, 0);
  ASSERT_EQ(hard.rc, 0);
  for (int k = 0; k < hard.nb; k++) EXPECT_LE(hard.counts[(size_t)k], 1);
  // Integer keys through the bucket sort.
  const int keys[5] = {3, 0, 2, 3, 1};
  int nb = 4, counts[4];
  ASSERT_EQ(vxi_whist(5, keys, nullptr, 1, &nb, counts, 0, 3, nullptr, nullptr, nullptr, nullptr,
                      nullptr, 4, 3),
            0);
  EXPECT_EQ(counts[3], 2);
}

}  // namespace
