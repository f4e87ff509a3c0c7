// Distribution functions over integer parameters at reference values.
#include <gtest/gtest.h>

#include <cmath>

#include "clib/nlp/realcalc/int_param_dist.h"
#include "clib/nlp/realcalc/special_func.h"

namespace {

double tcdf(double t, double nu) {
  double v = 0, d = 0, dt = 0, dn = 0;
  EXPECT_EQ(CalcIPTD(0, &t, &nu, &dt, &dn, &v, &d), 0);
  return v;
}

TEST(StudentT, ClosedFormsAndLimits) {
  EXPECT_NEAR(tcdf(1, 1), 0.75, 1e-15);
  EXPECT_NEAR(tcdf(0, 5), 0.5, 1e-15);
  // nu = 2: 1/2 + t / (2 sqrt(2 + t^2)).
  EXPECT_NEAR(tcdf(1.3, 2), 0.5 + 1.3 / (2 * std::sqrt(2 + 1.69)), 1e-14);
  EXPECT_NEAR(tcdf(-1.3, 2), 0.5 - 1.3 / (2 * std::sqrt(2 + 1.69)), 1e-14);
  // nu = 3 reference 0.8044988905221148 at t = 1.
  EXPECT_NEAR(tcdf(1, 3), 0.8044988905221148, 1e-12);
  EXPECT_NEAR(tcdf(2, 4), 0.9419417382415922, 1e-12);
  double t = 0.7, nu = 200000, v = 0, Phi = 0, dt = 0, dn = 0, d = 0;
  CalcIPTD(0, &t, &nu, &dt, &dn, &v, &d);
  CalcPSNrml(&t, &Phi, nullptr, nullptr);
  EXPECT_EQ(v, Phi);
  nu = 0;
  EXPECT_EQ(CalcIPTD(0, &t, &nu, &dt, &dn, &v, &d), 11);
  // Real degrees of freedom interpolate; below 1 the violation is returned.
  t = 1.1, nu = 2.5;
  ASSERT_EQ(CalcRPTD(0, &t, &nu, &dt, &dn, &v, &d), 0);
  EXPECT_NEAR(v, (tcdf(1.1, 2) + tcdf(1.1, 3)) / 2, 1e-14);
  nu = 0.5;
  ASSERT_EQ(CalcRPTD(0, &t, &nu, &dt, &dn, &v, &d), 0);
  EXPECT_EQ(v, -0.5);
  // The tangent along t is the density (difference check, both parities).
  for (double k : {3.0, 4.0}) {
    t = 0.8, nu = k, dt = 1, dn = 0;
    ASSERT_EQ(CalcIPTD(2, &t, &nu, &dt, &dn, &v, &d), 0);
    EXPECT_NEAR(d, (tcdf(0.8 + 1e-6, k) - tcdf(0.8 - 1e-6, k)) / 2e-6, 1e-7) << k;
  }
}

TEST(ChiSquare, ClosedFormsAndLimits) {
  double x = 2, nu = 2, v = 0, d = 0, dx = 1, un = 0;
  ASSERT_EQ(CalcIPCX(2, &x, &nu, &dx, &un, &v, &d), 0);
  EXPECT_NEAR(v, 1 - std::exp(-1.0), 1e-14);
  EXPECT_NEAR(d, 0.5 * std::exp(-1.0), 1e-14);
  x = 0;
  ASSERT_EQ(CalcIPCX(0, &x, &nu, &dx, &un, &v, &d), 0);
  EXPECT_EQ(v, 0);
  nu = 0, x = 1;
  EXPECT_EQ(CalcIPCX(0, &x, &nu, &dx, &un, &v, &d), 11);
  // nu = 3 and 4 against the regularized gamma closed forms.
  x = 2.5, nu = 3;
  ASSERT_EQ(CalcIPCX(0, &x, &nu, &dx, &un, &v, &d), 0);
  EXPECT_NEAR(v, std::erf(std::sqrt(1.25)) - std::sqrt(2 * 2.5 / M_PI) * std::exp(-1.25), 1e-11);
  nu = 4;
  ASSERT_EQ(CalcIPCX(0, &x, &nu, &dx, &un, &v, &d), 0);
  EXPECT_NEAR(v, 1 - std::exp(-1.25) * (1 + 1.25), 1e-14);
  // Logarithmic form above 40.
  x = 45, nu = 40;
  ASSERT_EQ(CalcIPCX(0, &x, &nu, &dx, &un, &v, &d), 0);
  EXPECT_NEAR(v, 0.7294556506601453, 1e-12);  // 1 - e^-a sum a^k / k!, k < 20
}

TEST(Binomial, InterpolatesInTheCount) {
  auto cdf = [](double x) {
    double p = 0.5, n = 10, dp = 0, un = 0, dx = 0, v = 0, d = 0;
    EXPECT_EQ(CalcIBinDis(0, &p, &n, &x, &dp, &un, &dx, &v, &d), 0);
    return v;
  };
  EXPECT_EQ(cdf(10.5), 1);
  EXPECT_NEAR(cdf(4), 386.0 / 1024, 1e-7);
  EXPECT_NEAR(cdf(4.5), (386.0 / 1024 + 638.0 / 1024) / 2, 1e-7);
  EXPECT_EQ(cdf(-1), 0);
  // Tangent along p against a difference.
  double p = 0.3, n = 12, x = 4, dp = 1, un = 0, dx = 0, v = 0, d = 0;
  ASSERT_EQ(CalcIBinDis(2, &p, &n, &x, &dp, &un, &dx, &v, &d), 0);
  double p2 = 0.3 + 1e-7, v2 = 0;
  CalcIBinDis(0, &p2, &n, &x, &dp, &un, &dx, &v2, nullptr);
  EXPECT_NEAR(d, (v2 - v) / 1e-7, 1e-5);
  // Real trial counts interpolate between neighbours.
  double nr = 10.25, dn = 0, vr = 0;
  p = 0.5, x = 4;
  ASSERT_EQ(CalcRBinDis(0, &p, &nr, &x, &dp, &dn, &dx, &vr, &d), 0);
  double n10 = 10, n11 = 11, a = 0, b = 0;
  CalcIBinDis(0, &p, &n10, &x, &dp, &un, &dx, &a, nullptr);
  CalcIBinDis(0, &p, &n11, &x, &dp, &un, &dx, &b, nullptr);
  EXPECT_NEAR(vr, 0.75 * a + 0.25 * b, 1e-14);
}

TEST(Hypergeometric, SmallPopulation) {
  double v = 0, d = 0;
  ASSERT_EQ(CalcIHypGeo(0, 5, &v, &d, 10, 3, 3, 0, 0, 0), 0);
  EXPECT_EQ(v, 1);
  ASSERT_EQ(CalcIHypGeo(0, 5, &v, &d, 10, 3, 0, 0, 0, 0), 0);
  EXPECT_NEAR(v, 21.0 / 252, 1e-12);  // C(7, 5) / C(10, 5)
  ASSERT_EQ(CalcIHypGeo(0, 5, &v, &d, 10, 3, 1, 0, 0, 0), 0);
  EXPECT_NEAR(v, (21.0 + 3 * 35) / 252, 1e-12);
  double N = 10, D = 3, n = 5, x = 1, z = 0;
  ASSERT_EQ(CalcRHypGeo(0, &N, &D, &n, &x, &z, &z, &z, &z, &v, &d), 0);
  EXPECT_NEAR(v, 126.0 / 252, 1e-12);
}

}  // namespace

namespace {

TEST(FDistribution, SeriesByParityAndLimits) {
  // References: the density integrated numerically at x = 1.7.
  struct Case {
    int m, n;
    double want;
  };
  const Case cases[] = {{2, 4, 0.7078159240321539}, {4, 3, 0.6543419397089837},
                        {3, 4, 0.69619152257326},   {3, 5, 0.7184784508402395},
                        {1, 1, 0.583478409772893},  {1, 3, 0.7166851676159083},
                        {5, 1, 0.47773409757201996}, {5, 7, 0.7475787901463562}};
  for (const Case &c : cases) {
    double v = 0, d = 0;
    ASSERT_EQ(CalcIFDis(2, c.m, c.n, &v, &d, 1.7, 1.0), 0);
    EXPECT_NEAR(v, c.want, 1e-8) << c.m << " " << c.n;
    double v2 = 0;
    CalcIFDis(0, c.m, c.n, &v2, nullptr, 1.7 + 1e-6, 0);
    EXPECT_NEAR(d, (v2 - v) / 1e-6, 1e-5) << c.m << " " << c.n;
  }
  double m = 1000, n = 1000, x = 1, z = 0, v = 0, d = 0;
  ASSERT_EQ(CalcRFDis(0, &m, &n, &x, &z, &z, &z, &v, &d), 0);
  EXPECT_NEAR(v, 0.5, 1e-15);
  m = 1, x = 2.2;
  ASSERT_EQ(CalcRFDis(0, &m, &n, &x, &z, &z, &z, &v, &d), 0);
  double nu = 1, c = 0;
  CalcRPCX(0, &x, &nu, &z, &z, &c, nullptr);
  EXPECT_NEAR(v, c, 1e-15);
  // Real degrees of freedom in the lower triangle interpolate the corners.
  m = 3.25, n = 4.5, x = 1.7;
  ASSERT_EQ(CalcRFDis(0, &m, &n, &x, &z, &z, &z, &v, &d), 0);
  double f34 = 0, f44 = 0, f35 = 0;
  CalcIFDis(0, 3, 4, &f34, nullptr, 1.7, 0);
  CalcIFDis(0, 4, 4, &f44, nullptr, 1.7, 0);
  CalcIFDis(0, 3, 5, &f35, nullptr, 1.7, 0);
  EXPECT_NEAR(v, f34 + 0.25 * (f44 - f34) + 0.5 * (f35 - f34), 1e-14);
  x = -1;
  ASSERT_EQ(CalcRFDis(0, &m, &n, &x, &z, &z, &z, &v, &d), 0);
  EXPECT_EQ(v, 0);
}

}  // namespace
