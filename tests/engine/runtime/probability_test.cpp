// Probability, queueing, t, chi-square and F functions against reference
// values computed here by independent methods: direct summation of exact
// probabilities in log space, classic recursions, series and Simpson
// integration of the densities in long double.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/runtime/probability.h"

namespace {

using LD = long double;

LD simpson(const std::function<LD(LD)> &f, LD a, LD b, int n = 20000) {
  if (n % 2) ++n;
  LD h = (b - a) / n, s = f(a) + f(b);
  for (int i = 1; i < n; ++i) s += f(a + i * h) * (i % 2 ? 4 : 2);
  return s * h / 3;
}

LD normal_cdf_ref(LD x) {
  auto dens = [](LD t) { return std::exp(-t * t / 2) / std::sqrt(2 * 3.14159265358979323846L); };
  if (x <= 0) return simpson(dens, x - 14, x, 40000);
  return 1 - simpson(dens, x, x + 14, 40000);
}

LD log_pmf_poisson(LD lam, long k) { return -lam + k * std::log(lam) - std::lgamma((LD)k + 1); }

void expect_rel(double got, LD want, double tol, const char *what) {
  double w = double(want);
  EXPECT_NEAR(got, w, tol * std::max(std::fabs(w), 1e-300)) << what;
}

TEST(Normal, MatchesIntegratedDensityAndIsSymmetric) {
  for (double x : {-7.5, -4.0, -2.3, -1.0, -0.1, 0.0, 0.4, 1.7, 3.0, 6.0}) {
    double p = 0, h = 0;
    psnrml_(&x, &p, &h);
    expect_rel(p, normal_cdf_ref(x), 1e-10, "Phi");
    EXPECT_EQ(h, x);
    double mx = -x, q = 0;
    psnrml_(&mx, &q, &h);
    EXPECT_NEAR(p + q, 1.0, 1e-15);
  }
  double x8 = 8, x20 = 20, p8 = 0, p20 = 0, h = 0;
  psnrml_(&x8, &p8, &h);
  psnrml_(&x20, &p20, &h);
  EXPECT_EQ(p8, p20);
}

TEST(LogGamma, MatchesLibraryAndGuardsTinyArguments) {
  for (double y : {0.5, 1.5, 3.25, 6.9, 7.0, 12.5, 100.0, 12345.678}) {
    double r = 0, v = 0;
    logama_(&y, &r, &v);
    EXPECT_NEAR(r, std::lgamma(y), 1e-12 * std::max(1.0, std::fabs(std::lgamma(y)))) << y;
    EXPECT_EQ(v, 0.0);
  }
  for (double y : {1.0, 2.0}) {
    double r = 1, v = 0;
    logama_(&y, &r, &v);
    EXPECT_NEAR(r, 0.0, 1e-13);
  }
  double tiny = 1e-9, r = 0, v = 0;
  logama_(&tiny, &r, &v);
  EXPECT_EQ(r, double(16.635549545288086));
  EXPECT_GT(v, 1.0);
}

TEST(Poisson, CumulativeAndLinearLossMatchDirectSums) {
  struct Case {
    double avg, x;
  } cases[] = {{0.7, 0}, {0.7, 2}, {4.5, 3}, {4.5, 9}, {20, 12}, {20, 31}, {350, 320}, {350, 371}};
  for (auto c : cases) {
    LD F = 0, loss = 0;
    for (long k = 0; k <= long(c.x); ++k) F += std::exp(log_pmf_poisson(c.avg, k));
    for (long k = long(c.x) + 1; k < long(c.avg * 3 + 200); ++k) loss += (k - c.x) * std::exp(log_pmf_poisson(c.avg, k));
    double avg = c.avg, x = c.x, pps, pel, peb, ploss, hint;
    cumpoi_(&avg, &x, &pps, &pel, &peb, &ploss, &hint);
    expect_rel(pps, F, 1e-10, "pps");
    expect_rel(ploss, loss, 1e-10, "ploss");
    if (c.x >= 1) {
      // Erlang loss with x servers and load avg: p(x) / F(x).
      expect_rel(pel, std::exp(log_pmf_poisson(c.avg, long(c.x))) / F, 1e-10, "pel");
    }
  }
}

TEST(Poisson, FractionalPointInterpolatesAndDomainErrors) {
  double avg = 2, x = 2.5, pps, pel, peb, ploss, hint;
  cumpoi_(&avg, &x, &pps, &pel, &peb, &ploss, &hint);
  LD F2 = 0;
  for (int k = 0; k <= 2; ++k) F2 += std::exp(log_pmf_poisson(2, k));
  expect_rel(pps, F2 + 0.5 * std::exp(log_pmf_poisson(2, 3)), 1e-12, "interpolated");
  avg = -1;
  x = 3;
  cumpoi_(&avg, &x, &pps, &pel, &peb, &ploss, &hint);
  for (double v : {pps, pel, peb, ploss}) EXPECT_EQ(v, -1000.5);
  avg = 0;
  cumpoi_(&avg, &x, &pps, &pel, &peb, &ploss, &hint);
  EXPECT_EQ(pps, 1.0);
  avg = 3;
  x = -2;
  cumpoi_(&avg, &x, &pps, &pel, &peb, &ploss, &hint);
  EXPECT_EQ(pps, 0.0);
  EXPECT_EQ(ploss, 5.0);
}

LD erlang_b_ref(LD a, int c) {
  LD b = 1;
  for (int k = 1; k <= c; ++k) b = a * b / (k + a * b);
  return b;
}

TEST(Erlang, LossAndDelayMatchTheClassicRecursion) {
  struct Case {
    double a;
    int c;
  } cases[] = {{0.5, 1}, {2, 3}, {5, 5}, {5, 8}, {30, 25}, {30, 40}, {200, 230}};
  for (auto k : cases) {
    double a = k.a, c = k.c, pp = 0, hint = 0;
    erlngl_(&a, &c, &pp, &hint);
    LD B = erlang_b_ref(k.a, k.c);
    expect_rel(pp, B, 1e-10, "Erlang B");
    if (k.c > k.a) {
      erlngb_(&a, &c, &pp, &hint);
      expect_rel(pp, k.c * B / (k.c - k.a * (1 - B)), 1e-10, "Erlang C");
    }
  }
  double a = 3, c = 0, pp = 0, hint = 0;
  erlngl_(&a, &c, &pp, &hint);
  EXPECT_EQ(pp, 1.0);
  a = 0;
  c = 4;
  erlngl_(&a, &c, &pp, &hint);
  EXPECT_EQ(pp, 0.0);
  a = 7;
  c = 7;
  erlngb_(&a, &c, &pp, &hint);
  EXPECT_EQ(pp, 1.0);
  a = -1;
  erlngl_(&a, &c, &pp, &hint);
  EXPECT_LT(pp, 0.0);
}

TEST(Binomial, MatchesDirectSumsAndRefusesBadProbabilities) {
  struct Case {
    double n, p, x;
  } cases[] = {{10, 0.5, 3}, {10, 0.5, 9}, {25, 0.1, 1}, {60, 0.7, 40}, {400, 0.3, 130}};
  for (auto c : cases) {
    LD F = 0;
    for (int k = 0; k <= int(c.x); ++k)
      F += std::exp(std::lgamma((LD)c.n + 1) - std::lgamma((LD)k + 1) - std::lgamma((LD)c.n - k + 1) +
                    k * std::log((LD)c.p) + (c.n - k) * std::log1p(-(LD)c.p));
    double n = c.n, p = c.p, x = c.x, pbn = 0, hint = 0;
    cumbin_(&n, &p, &x, &pbn, &hint);
    expect_rel(pbn, F, 1e-10, "binomial");
  }
  double n = 10, p = 0.5, x = 10, pbn = 0, hint = 0;
  cumbin_(&n, &p, &x, &pbn, &hint);
  EXPECT_EQ(pbn, 1.0);
  p = 1.2;
  x = 4;
  cumbin_(&n, &p, &x, &pbn, &hint);
  EXPECT_LT(pbn, 0.0);
}

TEST(Hypergeometric, MatchesDirectSumsAndRefusesOversizedSamples) {
  struct Case {
    double N, K, n, x;
  } cases[] = {{20, 7, 5, 1}, {20, 7, 5, 3}, {100, 30, 40, 10}, {1000, 400, 120, 52}};
  auto lc = [](LD a, LD b) { return std::lgamma(a + 1) - std::lgamma(b + 1) - std::lgamma(a - b + 1); };
  for (auto c : cases) {
    LD F = 0;
    for (int k = 0; k <= int(c.x); ++k) {
      if (k > c.K || c.n - k > c.N - c.K) continue;
      F += std::exp(lc(c.K, k) + lc(c.N - c.K, c.n - k) - lc(c.N, c.n));
    }
    double N = c.N, K = c.K, n = c.n, x = c.x, pbn = 0, hint = 0;
    cumhyg_(&N, &K, &n, &x, &pbn, &hint);
    expect_rel(pbn, F, 1e-10, "hypergeometric");
  }
  double N = 10, K = 4, n = 12, x = 2, pbn = 0, hint = 0;
  cumhyg_(&N, &K, &n, &x, &pbn, &hint);
  EXPECT_LT(pbn, 0.0);
  n = 5;
  x = 5;
  cumhyg_(&N, &K, &n, &x, &pbn, &hint);
  EXPECT_EQ(pbn, 1.0);
}

// Mean number in a machine-repair system: c sources, s servers, load rho.
LD finite_source_ref(int s, int c, LD rho) {
  std::vector<LD> p(size_t(c) + 1);
  p[0] = 1;
  for (int i = 1; i <= c; ++i) p[size_t(i)] = p[size_t(i) - 1] * rho * (1 - LD(i - 1) / c) / std::min(i, s);
  LD num = 0, den = 0;
  for (int i = 0; i <= c; ++i) {
    num += i * p[size_t(i)];
    den += p[size_t(i)];
  }
  return num / den;
}

TEST(FiniteSource, MatchesTheBirthDeathChain) {
  struct Case {
    int s, c;
    double rho;
  } cases[] = {{1, 5, 2.0}, {2, 10, 3.5}, {3, 40, 6.0}, {10, 200, 12.0}, {4, 30, 60.0}};
  for (auto k : cases) {
    double s = k.s, c = k.c, rho = k.rho, r = 0, hint = 0;
    finsrc_(&s, &c, &rho, &r, &hint);
    expect_rel(r, finite_source_ref(k.s, k.c, k.rho), 1e-10, "finite source");
  }
  double s = 6, c = 4, rho = 3, r = 0, hint = 0;
  finsrc_(&s, &c, &rho, &r, &hint);
  EXPECT_DOUBLE_EQ(r, 3.0 / (3.0 / 4.0 + 1.0));
  s = 0.5;
  finsrc_(&s, &c, &rho, &r, &hint);
  EXPECT_LT(r, 0.0);
}

LD t_cdf_ref(LD t, int nu) {
  LD k = std::exp(std::lgamma((nu + 1) / 2.0L) - std::lgamma(nu / 2.0L)) / std::sqrt(nu * 3.14159265358979323846L);
  auto f = [&](LD u) { return k * std::pow(1 + u * u / nu, -(nu + 1) / 2.0L); };
  return 0.5L + (t >= 0 ? 1 : -1) * simpson(f, 0, std::fabs(t), 40000);
}

TEST(StudentT, MatchesIntegratedDensityAndInterpolates) {
  for (int nu : {1, 2, 3, 4, 7, 30}) {
    for (double t : {-2.5, -0.7, 0.3, 1.0, 2.2}) {
      double tt = t, d = nu, ans = 0, hint = 0;
      lsrptd_(&tt, &d, &ans, &hint);
      expect_rel(ans, t_cdf_ref(t, nu), 1e-10, "t");
    }
  }
  double t = 1.3, d = 1, ans = 0, hint = 0;
  lsrptd_(&t, &d, &ans, &hint);
  EXPECT_NEAR(ans, 0.5 + std::atan(1.3) / M_PI, 1e-15);
  t = 0.8;
  d = 4.25;
  double a4 = 0, a5 = 0, t4 = 0.8;
  int32_t k4 = 4, k5 = 5, e = 0;
  lsrptd_(&t, &d, &ans, &hint);
  lsiptd_(&t4, &k4, &a4, &e);
  lsiptd_(&t4, &k5, &a5, &e);
  EXPECT_NEAR(ans, 0.75 * a4 + 0.25 * a5, 1e-15);
  for (double dd : {1.0, 3.5, 40.0}) {
    double zero = 0, r = 0;
    lsrptd_(&zero, &dd, &r, &hint);
    EXPECT_DOUBLE_EQ(r, 0.5);
  }
}

LD chisq_cdf_ref(LD x, int k) {
  // Regularised lower incomplete gamma P(k/2, x/2) by its power series.
  LD s = k / 2.0L, z = x / 2, term = 1 / s, sum = term;
  for (int n = 1; n < 5000; ++n) {
    term *= z / (s + n);
    sum += term;
    if (term < sum * 1e-22L) break;
  }
  return sum * std::exp(-z + s * std::log(z) - std::lgamma(s));
}

TEST(ChiSquare, MatchesGammaSeriesIncludingTheUpperTail) {
  for (int k : {1, 2, 3, 4, 9, 30, 101}) {
    for (double t : {0.4, 1.5, 4.0, 11.0, 25.0, 99.0, 130.0}) {
      double d = k, tt = t, pcx = 0, hint = 0;
      lsrpcx_(&d, &tt, &pcx, &hint);
      expect_rel(pcx, chisq_cdf_ref(t, k), 1e-10, "chi-square");
    }
  }
  // Two degrees of freedom: 1 - exp(-t/2), also beyond five standard deviations.
  for (double t : {3.0, 12.0, 20.0}) {
    int32_t k = 2, e = 0;
    double tt = t, p = 0;
    lsipcx_(&k, &tt, &p, &e);
    EXPECT_NEAR(p, -std::expm1(-t / 2), 1e-15) << t;
  }
  double d = 0.5, t = 1, pcx = 0, hint = 0;
  lsrpcx_(&d, &t, &pcx, &hint);
  EXPECT_EQ(pcx, -0.5);
}

LD f_cdf_ref(LD x, int m, int n) {
  if (m == 1) return 2 * t_cdf_ref(std::sqrt(x), n) - 1;
  LD c = std::exp(std::lgamma((m + n) / 2.0L) - std::lgamma(m / 2.0L) - std::lgamma(n / 2.0L)) *
         std::pow((LD)m / n, m / 2.0L);
  auto f = [&](LD u) {
    if (u <= 0) return m == 2 ? c : 0.0L;
    return c * std::pow(u, m / 2.0L - 1) * std::pow(1 + m * u / n, -(m + n) / 2.0L);
  };
  if (m % 2 == 0) return simpson(f, 0, x, 40000);
  // Odd m: integrate over v = sqrt(u), where the integrand is smooth.
  return simpson([&](LD v) { return f(v * v) * 2 * v; }, 0, std::sqrt(x), 40000);
}

TEST(FDistribution, MatchesIntegratedDensityForEveryParity) {
  for (int m : {1, 2, 3, 4, 5}) {
    for (int n : {1, 2, 3, 4, 7}) {
      for (double x : {0.3, 1.0, 2.7}) {
        double a = m, b = n, xx = x, fans = 0, hint = 0;
        lsrpfd_(&a, &b, &xx, &fans, &hint);
        expect_rel(fans, f_cdf_ref(x, m, n), 1e-9, "F");
      }
    }
  }
  double a = 3, b = 4, x = -1, fans = 1, hint = 0;
  lsrpfd_(&a, &b, &x, &fans, &hint);
  EXPECT_EQ(fans, 0.0);
  a = b = 2e7;
  x = 1.1;
  lsrpfd_(&a, &b, &x, &fans, &hint);
  EXPECT_EQ(fans, 1.0);
  x = 0.9;
  lsrpfd_(&a, &b, &x, &fans, &hint);
  EXPECT_EQ(fans, 0.0);
  a = 0.5;
  lsrpfd_(&a, &b, &x, &fans, &hint);
  EXPECT_LT(fans, 0.0);
}

}  // namespace
