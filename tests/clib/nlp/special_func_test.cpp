// Error function, normal distribution, log-gamma and the inverse
// distributions at reference values and at their domain edges.
#include <gtest/gtest.h>

#include <cmath>

#include "clib/nlp/special_func.h"

namespace {

TEST(ErrorFunction, ReferenceValuesAndSymmetry) {
  EXPECT_EQ(VXerf(0.0), 0.0);
  for (double u : {0.1, 0.46875, 0.5, 1.0, 2.5, 4.0, 4.5, 5.9})
    EXPECT_NEAR(VXerf(u), std::erf(u), 1e-15) << u;
  for (double u : {0.3, 1.7, 4.2}) EXPECT_EQ(VXerf(-u), -VXerf(u));
  EXPECT_EQ(VXerf(30.0), 1.0);
  EXPECT_EQ(VXerf(-1e300), -1.0);
}

TEST(StandardNormal, ValuesAndTheLossFloor) {
  double x = 0, cdf = 0, pdf = 0, llf = 0;
  ASSERT_EQ(CalcPSNrml(&x, &cdf, &pdf, &llf), 0);
  EXPECT_DOUBLE_EQ(cdf, 0.5);
  EXPECT_DOUBLE_EQ(pdf, 0.3989422804014327);
  EXPECT_DOUBLE_EQ(llf, 0.3989422804014327);
  x = 1.5;
  ASSERT_EQ(CalcPSNrml(&x, &cdf, nullptr, &llf), 0);
  EXPECT_NEAR(cdf, 0.5 * std::erfc(-1.5 / std::sqrt(2.0)), 1e-15);
  const double phi = std::exp(-1.125) / std::sqrt(2 * M_PI);
  EXPECT_NEAR(llf, phi - 1.5 * (1 - cdf), 1e-15);
  x = 40;
  ASSERT_EQ(CalcPSNrml(&x, nullptr, nullptr, &llf), 0);
  EXPECT_EQ(llf, 4.450147717014403e-308);
}

TEST(NormalInverse, QuantilesTailsAndTangents) {
  double p = 0.975, mean = 0, sd = 1, dp = 0, dm = 0, ds = 0, z = 0, dz = 0;
  ASSERT_EQ(CalcNormInv(0, &p, &mean, &sd, &dp, &dm, &ds, &z, &dz), 0);
  EXPECT_NEAR(z, 1.959964, 1e-5);
  for (double q : {0.0, 1e-19}) {
    p = q;
    CalcNormInv(0, &p, &mean, &sd, &dp, &dm, &ds, &z, &dz);
    EXPECT_EQ(z, -1e30) << q;
  }
  p = 1.5;
  CalcNormInv(0, &p, &mean, &sd, &dp, &dm, &ds, &z, &dz);
  EXPECT_EQ(z, 1e30);
  // Tangent along the probability, both sides of 0.5, against a difference.
  for (double q : {0.2, 0.8}) {
    p = q;
    dp = 1;
    ASSERT_EQ(CalcNormInv(2, &p, &mean, &sd, &dp, &dm, &ds, &z, &dz), 0);
    double p2 = q + 1e-7, z2 = 0;
    CalcNormInv(0, &p2, &mean, &sd, &dp, &dm, &ds, &z2, nullptr);
    EXPECT_GT(dz, 0) << q;
    EXPECT_NEAR(dz, (z2 - z) / 1e-7, 1e-4 * dz) << q;
  }
  // Along the standard deviation the tangent is the standardized quantile.
  p = 0.9, mean = 10, sd = 2, dp = 0, dm = 0, ds = 1;
  ASSERT_EQ(CalcNormInv(2, &p, &mean, &sd, &dp, &dm, &ds, &z, &dz), 0);
  EXPECT_NEAR(dz, (z - 10) / 2, 1e-12);
}

TEST(LogGamma, BranchesAndDomain) {
  double x = 1, dx = 1, v = -1, d = 0;
  ASSERT_EQ(CalcLogGama(0, &x, &dx, &v, &d), 0);
  EXPECT_EQ(v, 0.0);
  x = 2;
  ASSERT_EQ(CalcLogGama(0, &x, &dx, &v, &d), 0);
  EXPECT_EQ(v, 0.0);
  for (double t : {1.0005, 1.002, 0.3, 3.7, 12.5, 100.0}) {
    x = t;
    ASSERT_EQ(CalcLogGama(2, &x, &dx, &v, &d), 0);
    EXPECT_NEAR(v, std::lgamma(t), 1e-10) << t;
    // The derivative is the digamma function.
    double x2 = t + 1e-6, v2;
    CalcLogGama(0, &x2, &dx, &v2, nullptr);
    EXPECT_NEAR(d, (std::lgamma(t + 1e-6) - std::lgamma(t)) / 1e-6, 1e-5) << t;
  }
  for (double t : {8e-8, -3.0}) {
    x = t;
    EXPECT_EQ(CalcLogGama(0, &x, &dx, &v, &d), 11) << t;
    EXPECT_EQ(v, 16.63555);
  }
  x = 1e40;
  double y = 1e31;
  double v31;
  CalcLogGama(0, &x, &dx, &v, nullptr);
  CalcLogGama(0, &y, &dx, &v31, nullptr);
  EXPECT_EQ(v, v31);
}

TEST(InverseDistributions, ValuesDomainAndTangents) {
  double p = 1, mean = 2, dp = 0, dm = 0, v = 0, dv = 0;
  EXPECT_EQ(CalcExpoInv(0, &p, &mean, &dp, &dm, &v, &dv), 0);
  EXPECT_NEAR(v, 2 * std::log(1e11), 1e-12);
  p = 0.5, dp = 1;
  ASSERT_EQ(CalcExpoInv(2, &p, &mean, &dp, &dm, &v, &dv), 0);
  EXPECT_NEAR(v, 2 * std::log(2.0), 1e-15);
  EXPECT_NEAR(dv, 4.0, 1e-15);
  p = -0.5;
  EXPECT_EQ(CalcExpoInv(0, &p, &mean, &dp, &dm, &v, &dv), 11);
  EXPECT_EQ(v, -0.5);

  double lo = 5, hi = 3, dlo = 0, dhi = 0;
  p = 1.2;
  EXPECT_EQ(CalcUnifInv(0, &p, &lo, &hi, &dp, &dlo, &dhi, &v, &dv), 11);
  EXPECT_NEAR(v, -2.2, 1e-15);
  lo = 1, hi = 5, p = 0.25, dp = 0, dlo = 1, dhi = 0;
  ASSERT_EQ(CalcUnifInv(2, &p, &lo, &hi, &dp, &dlo, &dhi, &v, &dv), 0);
  EXPECT_EQ(v, 2);
  EXPECT_EQ(dv, 0.75);

  double md = 2, dmd = 0;
  lo = 0, hi = 5;
  p = (md - lo) / (hi - lo);
  ASSERT_EQ(CalcTriaInv(0, &p, &lo, &md, &hi, &dp, &dlo, &dmd, &dhi, &v, &dv), 0);
  EXPECT_NEAR(v, 2, 1e-15);
  // The other branch reaches the mode from above.
  double p2 = p + 1e-12, v2;
  CalcTriaInv(0, &p2, &lo, &md, &hi, &dp, &dlo, &dmd, &dhi, &v2, nullptr);
  EXPECT_NEAR(v2, 2, 1e-5);
  // Tangent along p on the lower branch.
  p = 0.2, dp = 1, dlo = dmd = dhi = 0;
  ASSERT_EQ(CalcTriaInv(2, &p, &lo, &md, &hi, &dp, &dlo, &dmd, &dhi, &v, &dv), 0);
  p2 = 0.2 + 1e-7;
  CalcTriaInv(0, &p2, &lo, &md, &hi, &dp, &dlo, &dmd, &dhi, &v2, nullptr);
  EXPECT_NEAR(dv, (v2 - v) / 1e-7, 1e-4);
  md = 7;
  EXPECT_EQ(CalcTriaInv(0, &p, &lo, &md, &hi, &dp, &dlo, &dmd, &dhi, &v, &dv), 11);
  EXPECT_EQ(v, -2);
}

}  // namespace
