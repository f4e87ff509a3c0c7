// Error function, normal distribution, log-gamma and the inverse
// distributions at reference values and at their domain edges.
#include <gtest/gtest.h>

#include <cmath>

#include "clib/nlp/realcalc/special_func.h"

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

namespace {

TEST(Power, SpecialCasesAndDerivatives) {
  const double eps = 1e-12;
  double v = 0, d = 0, dx = 0, dp = 0;
  EXPECT_EQ(CalcPower(0, eps, &v, &d, &dx, &dp, -8, 1.0 / 3, 0, 0), 11);
  ASSERT_EQ(CalcPower(0, eps, &v, &d, &dx, &dp, -2, 3, 0, 0), 0);
  EXPECT_EQ(v, -8);
  EXPECT_EQ(CalcPower(0, eps, &v, &d, &dx, &dp, 0, 0, 0, 0), 11);
  ASSERT_EQ(CalcPower(2, eps, &v, &d, &dx, &dp, 0, 0.5, 1, 0), 0);
  EXPECT_EQ(v, 0);
  EXPECT_NEAR(dx, std::pow(eps, -0.5), 1e-6);
  ASSERT_EQ(CalcPower(0, eps, &v, &d, &dx, &dp, 0.5, 2000, 0, 0), 0);
  EXPECT_EQ(v, 0);
  EXPECT_EQ(CalcPower(0, eps, &v, &d, &dx, &dp, 0.5, -2000, 0, 0), 11);
  EXPECT_EQ(v, 1.7976931348623157e308);
  EXPECT_EQ(CalcPower(0, eps, &v, &d, &dx, &dp, 10, 400, 0, 0), 11);
  // Mode 2 partials against the closed forms.
  ASSERT_EQ(CalcPower(2, eps, &v, &d, &dx, &dp, 3, 2.5, 1, 2), 0);
  EXPECT_NEAR(v, std::pow(3, 2.5), 1e-12);
  EXPECT_NEAR(dx, 2.5 * std::pow(3, 1.5), 1e-12);
  EXPECT_NEAR(dp, std::pow(3, 2.5) * std::log(3.0), 1e-12);
  EXPECT_NEAR(d, dx + 2 * dp, 1e-11);
  EXPECT_EQ(PowerXN(10, 2.0), 1024);
  EXPECT_EQ(PowerXN(-3, 2.0), 0.125);
  EXPECT_EQ(PowerXN(0, 5.0), 1);
}

TEST(Rounding, DigitsAndDirections) {
  struct Case {
    int (*f)(double, double, double *);
    double x, d, want;
  };
  const Case cases[] = {
      {CalcRound, 2.5, 0, 3},          {CalcRound, -2.5, 0, -3},
      {CalcRound, 1234.5678, 2, 1234.57}, {CalcRound, 1234.5678, -2, 1200},
      {CalcRound, 0.0, 3, 0},          {CalcRoundUp, 1.001, 1, 1.1},
      {CalcRoundUp, -1.001, 1, -1.1},  {CalcRoundDown, -1.99, 0, -1},
      {CalcRoundDown, 1234.5678, 1, 1234.5},
  };
  for (const Case &c : cases) {
    double r = -99;
    ASSERT_EQ(c.f(c.x, c.d, &r), 0);
    EXPECT_NEAR(r, c.want, 1e-9) << c.x << " " << c.d;
  }
  double a = 0, b = 0;
  CalcRound(1.23456789012345678, 20, &a);
  CalcRound(1.23456789012345678, 14, &b);
  EXPECT_EQ(a, b);
  double f = 0;
  double x = 2.99999999999999;
  CalcFloor(&x, &f, nullptr);
  EXPECT_EQ(f, 3);
  x = -2.5;
  CalcFloor(&x, &f, nullptr);
  EXPECT_EQ(f, -2);
  x = -2.99999999999999;
  CalcFloor(&x, &f, nullptr);
  EXPECT_EQ(f, -3);
}

TEST(Utilities, ReferenceValues) {
  EXPECT_NEAR(CalcSignPower(-8, 1.0 / 3), -2, 1e-15);
  EXPECT_EQ(CalcSignPower(1e-16, 2), 0);
  double s1 = 0.25, s2 = 3.25, r1 = 0, r2 = 0;
  CalcRand(0, &s1, &r1);
  CalcRand(0, &s2, &r2);
  EXPECT_EQ(r1, r2);
  EXPECT_EQ(s2, 0.25);
  EXPECT_GT(r1, 0);
  EXPECT_LT(r1, 1);
  EXPECT_EQ(CalcLMTD(2, 2), 2);
  EXPECT_EQ(CalcLMTD(0, 5), 0);
  EXPECT_EQ(CalcRLMTD(0, 5), 1e30);
  EXPECT_NEAR(CalcLMTD(M_E, 1), M_E - 1, 1e-15);
  EXPECT_EQ(CalcEXPMODIV(1e-15), 1);
  EXPECT_EQ(CalcPowerUtility(0, 1), 1e30);
  EXPECT_NEAR(CalcPowerUtility(M_E, 1), 1, 1e-15);
  EXPECT_EQ(CalcCensor(5, 0, 3), 3);
  EXPECT_EQ(CalcCensor(-1, 0, 3), 0);
  EXPECT_EQ(CalcCensor(2, 3, 1), 3);
  EXPECT_EQ(xpowdivab_inflection_point(1.5, 1), 1e30);
  // The inflection point zeroes the second derivative of x^a / (b - x).
  const double a = 0.5, b = 2, x0 = xpowdivab_inflection_point(a, b);
  auto f = [&](double t) { return CalcXPOWDIVAB(t, a, b); };
  const double h = 1e-4;
  EXPECT_NEAR((f(x0 + h) - 2 * f(x0) + f(x0 - h)) / (h * h), 0, 1e-4);
  EXPECT_EQ(is_fraction(2.5), 1);
  EXPECT_EQ(is_fraction(-3.0), 0);
}

}  // namespace

namespace {

double erlang_b(int c, double A) {  // the recursion B(k) = A B(k-1) / (k + A B(k-1))
  double b = 1.0;
  for (int k = 1; k <= c; ++k) b = A * b / (k + A * b);
  return b;
}

TEST(Queueing, ErlangLossAndBusy) {
  struct Case {
    double A, c, want;
    int status;
  };
  const Case loss[] = {{1, 1, 0.5, 0},
                       {2, 1.5, (2.0 / 3 + 0.4) / 2, 0},
                       {3, 0, 1, 0},
                       {0, 4, 0, 0},
                       {10, 100, 0, 0},
                       {7.5, 9, erlang_b(9, 7.5), 0},
                       {2, -1, 0, 11}};
  for (const Case &k : loss) {
    double A = k.A, c = k.c, dA = 0, dc = 0, v = -1, t = 0;
    EXPECT_EQ(CalcErlngLos(1, &A, &c, &dA, &dc, &v, &t), k.status) << k.A << " " << k.c;
    EXPECT_NEAR(v, k.want, 1e-12) << k.A << " " << k.c;
  }
  double A = 9.99995, c = 10, dA = 0, dc = 0, v = 0, t = 0;
  ASSERT_EQ(CalcErlngBus(1, &A, &c, &dA, &dc, &v, &t), 0);
  EXPECT_EQ(v, 1);
  A = 1, c = 2;
  ASSERT_EQ(CalcErlngBus(1, &A, &c, &dA, &dc, &v, &t), 0);
  EXPECT_NEAR(v, 1.0 / 3, 1e-12);
}

TEST(Queueing, PoissonCumulativeAndLoss) {
  double A = 2, X = 1.5, dA = 0, dX = 0, cdf = 0, loss = 0, dc = 0, dl = 0;
  ASSERT_EQ(CalcPoisDis(1, &A, &X, &dA, &dX, &cdf, &loss, &dc, &dl), 0);
  const double p0 = std::exp(-2.0), p1 = 2 * p0, p2 = 2 * p0;
  // The sums stop at A + 6 sqrt(A) (index 10 here): the normalizer misses a
  // tail of about 1e-5 relative.
  EXPECT_NEAR(cdf, p0 + p1 + 0.5 * p2, 1e-5);
  EXPECT_NEAR(loss, 2 - 1.5 + 1.5 * p0 + 0.5 * p1, 1e-5);
  X = -1;
  ASSERT_EQ(CalcPoisDis(1, &A, &X, &dA, &dX, &cdf, &loss, &dc, &dl), 0);
  EXPECT_EQ(cdf, 0);
  EXPECT_EQ(loss, 3);
  A = -0.01, X = 1;
  ASSERT_EQ(CalcPoisDis(1, &A, &X, &dA, &dX, &cdf, &loss, &dc, &dl), 0);
  EXPECT_NEAR(cdf, -10.5, 1e-12);
  EXPECT_NEAR(loss, -10.5, 1e-12);
  A = 4e6, X = 4e6;
  ASSERT_EQ(CalcPoisDis(1, &A, &X, &dA, &dX, &cdf, &loss, &dc, &dl), 0);
  EXPECT_NEAR(cdf, 0.5, 1e-12);
  EXPECT_NEAR(loss, 2000 * 0.3989422804014327, 1e-9);
}

TEST(Queueing, FiniteSource) {
  double A = 1, X = 7, N = 5, dA = 0, dX = 0, dN = 0, v = 0, t = 0;
  ASSERT_EQ(CalcRFinSrc(1, &A, &X, &N, &dA, &dX, &dN, &v, &t), 0);
  EXPECT_NEAR(v, 5.0 / 6, 1e-12);
  X = 2;
  ASSERT_EQ(CalcRFinSrc(1, &A, &X, &N, &dA, &dX, &dN, &v, &t), 0);
  double vi = 0, ti = 0;
  ASSERT_EQ(CalcIFinSrc(1, 2, 1, &vi, &ti, 1, 5, 0), 0);
  EXPECT_NEAR(v, vi, 1e-12);
}

}  // namespace

namespace {

TEST(Queueing, ErlangTangentsAlongTheLoad) {
  // The load moves no interpolation weight: the tangent is the derivative.
  for (auto f : {CalcErlngLos, CalcErlngBus}) {
    for (double A : {1.5, 4.2, 7.9}) {
      double a = A, c = 9.4, dA = 1, dc = 0, v = 0, t = 0;
      ASSERT_EQ(f(2, &a, &c, &dA, &dc, &v, &t), 0);
      double a2 = A + 1e-6, a1 = A - 1e-6, v2 = 0, v1 = 0;
      f(1, &a2, &c, &dA, &dc, &v2, nullptr);
      f(1, &a1, &c, &dA, &dc, &v1, nullptr);
      EXPECT_NEAR(t, (v2 - v1) / 2e-6, 1e-7) << A;
    }
  }
}

}  // namespace

namespace {

TEST(Queueing, PoissonTangents) {
  // Along the mean the tangents are derivatives of both outputs; along X
  // the loss falls with 1 - cdf, the cumulative moves by the next term.
  double A = 3.3, X = 4.4, dA = 1, dX = 0, c = 0, l = 0, dc = 0, dl = 0;
  ASSERT_EQ(CalcPoisDis(2, &A, &X, &dA, &dX, &c, &l, &dc, &dl), 0);
  double A2 = A + 1e-6, A1 = A - 1e-6, c2, l2, c1, l1;
  CalcPoisDis(1, &A2, &X, &dA, &dX, &c2, &l2, nullptr, nullptr);
  CalcPoisDis(1, &A1, &X, &dA, &dX, &c1, &l1, nullptr, nullptr);
  EXPECT_NEAR(dc, (c2 - c1) / 2e-6, 1e-7);
  EXPECT_NEAR(dl, (l2 - l1) / 2e-6, 1e-7);
  dA = 0, dX = 1;
  ASSERT_EQ(CalcPoisDis(2, &A, &X, &dA, &dX, &c, &l, &dc, &dl), 0);
  double X2 = X + 1e-6, X1 = X - 1e-6;
  CalcPoisDis(1, &A, &X2, &dA, &dX, &c2, &l2, nullptr, nullptr);
  CalcPoisDis(1, &A, &X1, &dA, &dX, &c1, &l1, nullptr, nullptr);
  EXPECT_NEAR(dc, (c2 - c1) / 2e-6, 1e-7);
  EXPECT_NEAR(dl, (l2 - l1) / 2e-6, 1e-7);
  A = -0.2, dA = 2;
  ASSERT_EQ(CalcPoisDis(2, &A, &X, &dA, &dX, &c, &l, &dc, &dl), 0);
  EXPECT_EQ(dc, 2000);
  EXPECT_EQ(dl, 2000);
}

}  // namespace

namespace {

TEST(Queueing, FiniteSourceTangents) {
  // Along the load inside a triangle, and along X and N on the plane.
  struct Dir {
    double dA, dX, dN;
  };
  for (Dir d : {Dir{1, 0, 0}, Dir{0, 1, 0}, Dir{0, 0, 1}}) {
    double A = 1.3, X = 2.3, N = 5.6, v = 0, t = 0;
    ASSERT_EQ(CalcRFinSrc(2, &A, &X, &N, &d.dA, &d.dX, &d.dN, &v, &t), 0);
    const double h = 1e-6;
    double A2 = A + h * d.dA, X2 = X + h * d.dX, N2 = N + h * d.dN, v2 = 0;
    CalcRFinSrc(1, &A2, &X2, &N2, &d.dA, &d.dX, &d.dN, &v2, nullptr);
    EXPECT_NEAR(t, (v2 - v) / h, 1e-5) << d.dA << d.dX << d.dN;
  }
  // N <= X: A N / (A + N) and its tangent.
  double A = 1, X = 7, N = 5, dA = 0, dX = 0, dN = 1, v = 0, t = 0;
  ASSERT_EQ(CalcRFinSrc(2, &A, &X, &N, &dA, &dX, &dN, &v, &t), 0);
  EXPECT_NEAR(t, 1.0 / 36, 1e-15);
}

}  // namespace

namespace {

TEST(Inverses, LmtdAndErlangRootSearches) {
  // LMTD(x, 2) = 3: x near 4.1; start outside the bounds takes the midpoint.
  double x = -5;
  ASSERT_EQ(CalcLMTD_inverse(0, 3.0, 2.0, 0.5, 20.0, &x), 0);
  EXPECT_NEAR(CalcLMTD(x, 2.0), 3.0, 1e-8);
  x = 1;
  ASSERT_EQ(CalcLMTD_inverse(1, 1.0 / 3.0, 2.0, 0.5, 20.0, &x), 0);
  EXPECT_NEAR(CalcRLMTD(x, 2.0), 1.0 / 3.0, 1e-8);
  // B(5, A) = 0.1 for the load; B(c, 3) = 0.1 for the servers.
  double A = 1;
  ASSERT_EQ(CalcErlngLos_Load_Inverse(&A, 0.1, 5.0, 0.01, 50.0), 0);
  double c = 5, v = 0;
  CalcErlngLos(1, &A, &c, nullptr, nullptr, &v, nullptr);
  EXPECT_NEAR(v, 0.1, 1e-8);
  double s = 2;
  ASSERT_EQ(CalcErlngLos_Server_Inverse(&s, 0.1, 3.0, 0.5, 40.0), 0);
  double a3 = 3;
  CalcErlngLos(1, &a3, &s, nullptr, nullptr, &v, nullptr);
  EXPECT_NEAR(v, 0.1, 1e-8);
  // A target met at the lower bound returns it.
  double lb_target = 0;
  double a = 2, l = 0;
  double cc = 5;
  CalcErlngLos(1, &a, &cc, nullptr, nullptr, &lb_target, nullptr);
  l = 7;
  ASSERT_EQ(CalcErlngLos_Load_Inverse(&l, lb_target, 5.0, 2.0, 9.0), 0);
  EXPECT_NEAR(l, 2.0, 1e-9);
}

}  // namespace
