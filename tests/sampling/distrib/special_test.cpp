// Special functions of the distributions and the reverse-communication root
// finder with its limiting values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "sampling/distrib/distrib.h"
#include "varno/errors.h"

namespace {

TEST(SpecialFunctions, LogGammaAndFactorials) {
  double r;
  VXI_calcLogGama(1.0, &r);
  EXPECT_NEAR(r, -1.995e-11, 1e-13);  // the series' rounded constants
  VXI_calcLogGama(2.0, &r);
  EXPECT_NEAR(r, -1.995e-11, 1e-13);
  VXI_calcLogGama(100.0, &r);
  EXPECT_NEAR(r, std::lgamma(100.0), 1e-12 * std::lgamma(100.0));
  EXPECT_EQ(VXI_getFactorial(0), 1);
  EXPECT_EQ(VXI_getFactorial(-3), 1);
  EXPECT_EQ(VXI_getFactorial(20), INT64_C(2432902008176640000));
  EXPECT_EQ(static_cast<uint64_t>(VXI_getFactorial(21)), UINT64_C(2432902008176640000) * 21u);
  EXPECT_EQ(VXI_getLogOfFactorial(1), 0.0);
  EXPECT_EQ(VXI_getLogOfFactorial(-2), 0.0);
  EXPECT_NEAR(VXI_getLogOfFactorial(10), std::log(3628800.0), 1e-13);
  EXPECT_EQ(VXI_isNumberInteger(3.0000000000001), 1);
  EXPECT_EQ(VXI_isNumberInteger(-3.0000000000001), 0);
  EXPECT_EQ(VXI_isNumberInteger(2.5), 0);
  EXPECT_EQ(VXnormsinv(0.5), 0.0);
}

TEST(SpecialFunctions, IncompleteRatiosAndTheirFaults) {
  int ifault = -1;
  double x = 0.0, p = 2.0, g = 0.0;
  EXPECT_EQ(gamain_(&x, &p, &g, &ifault), 0.0);
  EXPECT_EQ(ifault, 0);
  x = -1.0;
  p = 0.0;
  EXPECT_EQ(gamain_(&x, &p, &g, &ifault), 0.0);
  EXPECT_EQ(ifault, 2);
  double q = 3.0, lnb = 0.0;
  x = 1.0;
  p = 2.0;
  EXPECT_EQ(betain_(&x, &p, &q, &lnb, &ifault), 1.0);
  EXPECT_EQ(ifault, 0);
  x = 0.4;
  q = 0.0;
  EXPECT_EQ(betain_(&x, &p, &q, &lnb, &ifault), 0.4);
  EXPECT_EQ(ifault, 1);
  double r = -1;
  EXPECT_EQ(VXI_calcRegIncompleteBetaFunction(1.5, 2.0, 2.0, &r), VXERR_DIST_INVALID_X);
  EXPECT_EQ(VXI_calcRegIncompleteBetaFunction(1.5, 0.0, 2.0, &r), VXERR_DIST_INVALID_PARAMS);
  // Symmetric laws are halved exactly by the full series: the Student t law
  // with one degree of freedom at 0, and the arcsine law Beta(1/2, 1/2).
  EXPECT_EQ(VXcalcCdfStudentsT(0.0, 1.0, &r), 0);
  EXPECT_NEAR(r, 0.5, 1e-10);
  EXPECT_EQ(VXcalcCdfBeta(0.3, 0.5, 0.5, &r), 0);
  EXPECT_NEAR(r, 2.0 / M_PI * std::asin(std::sqrt(0.3)), 1e-10);
  double a = 0.5, pp = 2.0, qq = 2.0;
  VXI_calcLogBetaFunction(pp, qq, &lnb);
  EXPECT_NEAR(xinbta_(&pp, &qq, &lnb, &a, &ifault), 0.5, 1e-10);
  EXPECT_EQ(ifault, 0);
  a = 1.0;
  EXPECT_EQ(xinbta_(&pp, &qq, &lnb, &a, &ifault), 1.0);
  a = 1.5;
  EXPECT_EQ(xinbta_(&pp, &qq, &lnb, &a, &ifault), 1.5);
  EXPECT_EQ(ifault, 2);
}

TEST(RootFinder, FirstSteps) {
  // A first call whose second point is already a root finishes there.
  double xv[4] = {3.0, 1.5, 0, 0}, fv[4] = {0.7, 0.0, 0, 0}, hint[4] = {1, 1, 0, 0};
  int isfz[4] = {1, -1, 0, 0};
  rooter_(xv, fv, hint, isfz);
  EXPECT_EQ(isfz[3], 0);
  EXPECT_EQ(xv[0], 1.5);
  // Two outside points with equal surrogates: -4 times the first point.
  double xa[4] = {2.0, 5.0, 0, 0}, fa[4] = {0}, ha[4] = {1.0, 1.0, 0, 0};
  int sa[4] = {0, 0, 0, 0};
  rooter_(xa, fa, ha, sa);
  EXPECT_EQ(xa[0], -8.0);
  EXPECT_EQ(sa[3], 1);
  // One inside, one outside: 1/128 beyond the inside point; then a quarter
  // of the way towards the outside one.
  double xb[4] = {1.0, 2.0, 0, 0}, fb[4] = {0.5, 0.0, 0, 0}, hb[4] = {0.1, -3.0, 0, 0};
  int sb[4] = {1, 0, 0, 0};
  rooter_(xb, fb, hb, sb);
  EXPECT_EQ(sb[3], 2);
  EXPECT_DOUBLE_EQ(xb[0], 1.0 - 1.0 / 128.0);
  const double probe = xb[0];
  sb[0] = 0;  // the probe fell outside
  hb[0] = -0.5;
  rooter_(xb, fb, hb, sb);
  EXPECT_EQ(sb[3], 3);
  EXPECT_DOUBLE_EQ(xb[0], 0.75 * 1.0 + 0.25 * probe);
}

// The finder's own stop on f: |f| <= 1e-17 (1 + |x|).
double stop_band(double x) { return 9.99999983775159e-18 * (1.0 + std::fabs(x)); }

TEST(RootFinder, DriverFindsRootsOfSmoothFunctions) {
  // The finder through its driver on the limiting values of the laws, where
  // the density equals 1e-13.
  double r;
  EXPECT_EQ(VXcalcLimitingXGamma(1.0, 0.5, 2.0, &r), VXERR_DIST_NO_PDF_LIMIT);
  ASSERT_EQ(VXcalcLimitingXGamma(1.0, 3.0, 1.0, &r), 0);
  EXPECT_NEAR(r, 36.432, 1e-3);
  double d;
  VXI_calcPdfGammaForLimit(r, 1.0, 3.0, &d);
  EXPECT_NEAR(d, 1e-13, stop_band(r));
  ASSERT_EQ(VXcalcLimitingXGamma(1.0, 3.0, 2.0, &r), 0);
  EXPECT_NEAR(r, 4.47e-7, 1e-9);
  double lo, hi;
  ASSERT_EQ(VXcalcLimitingXGumbel(&lo, &hi), 0);
  EXPECT_NEAR(lo, -3.5099, 1e-4);
  EXPECT_NEAR(hi, 29.9353, 1e-4);
  VXcalcLimitingXLaplace(&hi, &lo);
  EXPECT_GT(hi, 0.0);
  EXPECT_EQ(VXcalcLimitingXPareto(1.0, 1.0, &r), 0);
  EXPECT_NEAR(r, 3162277.66, 0.01);
  EXPECT_EQ(VXcalcLimitingXPareto(0.0, 1.0, &r), VXERR_DIST_SCALE_OUT_OF_RANGE);
  ASSERT_EQ(VXcalcLimitingXWeibull(2.0, 1.5, &r), 0);
  VXI_calcPdfWeibullForLimit(r, 2.0, 1.5, &d);
  EXPECT_NEAR(d, 1e-13, stop_band(r));
  ASSERT_EQ(VXcalcLimitingXFDist(5.0, 7.0, 2, &r), 0);
  VXI_calcPdfFDistForLimit(r, 5.0, 7.0, &d);
  EXPECT_NEAR(d, 1e-13, stop_band(r));
  EXPECT_EQ(VXcalcLimitingXChiSquare(0.0, 1.0, &r), VXERR_DIST_INVALID_PARAMS);
}

}  // namespace
