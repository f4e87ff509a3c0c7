// Distribution functions over integer parameters at reference values.
#include <gtest/gtest.h>

#include <cmath>

#include "clib/nlp/int_param_dist.h"
#include "clib/nlp/special_func.h"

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
