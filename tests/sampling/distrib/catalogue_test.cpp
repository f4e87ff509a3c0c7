// The distribution catalogue against values computed independently with
// mpmath (reference_values.inc, made by make_reference.py), and the edge
// cases of its conventions: cut-offs, point masses, the order of the checks,
// truncation codes, non-finite input and concurrent use.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "sampling/distrib/distrib.h"
#include "varno/errors.h"

namespace {

struct ref_row_t {
  const char *law;
  int kind;  // 0 density or mass, 1 distribution function, 2 quantile
  double x, a, b, c, ref;
};

const ref_row_t kRows[] = {
#include "reference_values.inc"
};

int evaluate(const ref_row_t &r, double *v) {
  const std::string L = r.law;
#define LAW2(N)                                             \
  if (L == #N) {                                            \
    if (r.kind == 0) return VXcalcPdf##N(r.x, r.a, r.b, v); \
    if (r.kind == 1) return VXcalcCdf##N(r.x, r.a, r.b, v); \
    return VXcalcCdfInverse##N(r.x, r.a, r.b, v);           \
  }
#define LAW1(N)                                        \
  if (L == #N) {                                       \
    if (r.kind == 0) return VXcalcPdf##N(r.x, r.a, v); \
    if (r.kind == 1) return VXcalcCdf##N(r.x, r.a, v); \
    return VXcalcCdfInverse##N(r.x, r.a, v);           \
  }
  LAW2(Normal)
  LAW2(LogNormal) LAW2(Cauchy) LAW2(Gumbel) LAW2(Laplace) LAW2(Logistic) LAW2(Uniform) LAW2(Pareto)
      LAW2(Weibull) LAW2(Gamma) LAW2(Beta) LAW2(FDist) LAW1(ChiSquare) LAW1(Exponential)
          LAW1(StudentsT) LAW1(StableParetian)
#undef LAW1
#undef LAW2
              if (L == "Triangular") {
    if (r.kind == 0) return VXcalcPdfTriangular(r.x, r.a, r.b, r.c, v);
    if (r.kind == 1) return VXcalcCdfTriangular(r.x, r.a, r.b, r.c, v);
    return VXcalcCdfInverseTriangular(r.x, r.a, r.b, r.c, v);
  }
  const int k = static_cast<int>(r.x), n = static_cast<int>(r.a);
  const bool pdf = r.kind == 0;
  if (L == "Binomial")
    return pdf ? VXcalcPdfBinomial(k, n, r.b, v) : VXcalcCdfBinomial(k, n, r.b, v);
  if (L == "Poisson") return pdf ? VXcalcPdfPoisson(k, r.a, v) : VXcalcCdfPoisson(k, r.a, v);
  if (L == "Geometric") return pdf ? VXcalcPdfGeometric(k, r.a, v) : VXcalcCdfGeometric(k, r.a, v);
  if (L == "Logarithmic")
    return pdf ? VXcalcPdfLogarithmic(k, r.a, v) : VXcalcCdfLogarithmic(k, r.a, v);
  if (L == "NegativeBinomial")
    return pdf ? VXcalcPdfNegativeBinomial(k, r.a, r.b, v)
               : VXcalcCdfNegativeBinomial(k, r.a, r.b, v);
  if (L == "HyperGeometric") {
    int D = static_cast<int>(r.b), m = static_cast<int>(r.c);
    return pdf ? VXcalcPdfHyperGeometric(k, n, D, m, v) : VXcalcCdfHyperGeometric(k, n, D, m, v);
  }
  if (L == "BetaBinomial")
    return pdf ? VXcalcPdfBetaBinomial(k, n, r.b, r.c, v)
               : VXcalcCdfBetaBinomial(k, n, r.b, r.c, v);
  return -1;
}

// Accepted error: absolute, and relative to the reference.
struct tolerance_t {
  double abs, rel;
};

tolerance_t tolerance(const std::string &law, int kind) {
  // Closed forms: 1e-12 (densities relative, probabilities absolute).
  if (law == "Normal" && kind == 2) return {1e-14, 1.2e-9};   // Acklam, checked on z below
  if (law == "LogNormal" && kind == 2) return {1e-14, 3e-9};  // exp of an Acklam quantile
  for (const char *l :
       {"Binomial", "Poisson", "Geometric", "Logarithmic", "HyperGeometric", "BetaBinomial"})
    if (law == l) return {1e-12, 0.0};
  if (law == "NegativeBinomial") return {1e-10, 0.0};  // log-gamma series
  if (law == "StableParetian") return {1e-7, 0.0};     // adaptive trapezoid rule
  bool gamma = law == "Gamma" || law == "ChiSquare" || law == "Exponential";
  bool beta = law == "Beta" || law == "FDist" || law == "StudentsT";
  if (gamma || beta) {
    if (kind == 0) return {1e-15, 1e-10};
    if (kind == 1) return {1e-10, 0.0};
    // Beta quantiles: AS 109 stops once its squared Newton step is below
    // 10^iex, which leaves up to about 1e-7.
    if (law == "Beta") return {1e-7, 1e-7};
    return {1e-9, 1e-9};
  }
  if (kind == 1) return {1e-12, 0.0};
  return {1e-15, 1e-12};
}

TEST(DistributionCatalogue, MatchesIndependentReferenceValues) {
  int checked = 0;
  for (const ref_row_t &r : kRows) {
    double v = std::numeric_limits<double>::quiet_NaN();
    ASSERT_EQ(evaluate(r, &v), 0) << r.law << " kind " << r.kind << " at " << r.x;
    const std::string law = r.law;
    tolerance_t t = tolerance(law, r.kind);
    double got = v, want = r.ref;
    if (law == "Normal" && r.kind == 2) {  // compare the standardized quantile
      got = (v - r.a) / r.b;
      want = (r.ref - r.a) / r.b;
    }
    double err = std::fabs(got - want);
    EXPECT_TRUE(err <= t.abs || err <= t.rel * std::fabs(want))
        << law << " kind " << r.kind << " x=" << r.x << " (" << r.a << ", " << r.b << ", " << r.c
        << "): " << v << " vs " << r.ref;
    checked++;
  }
  EXPECT_GT(checked, 700);
}

TEST(DistributionCatalogue, LocationScaleCutOffsAndPointMasses) {
  double r = -1;
  EXPECT_EQ(VXcalcPdfNormal(2.0, 2.0, 0.0, &r), 0);
  EXPECT_EQ(r, 1e30);
  EXPECT_EQ(VXcalcPdfNormal(2.5, 2.0, 0.0, &r), 0);
  EXPECT_EQ(r, 0.0);
  EXPECT_EQ(VXcalcCdfNormal(std::nextafter(2.0, 0.0), 2.0, 0.0, &r), 0);
  EXPECT_EQ(r, 0.0);
  EXPECT_EQ(VXcalcCdfNormal(2.0, 2.0, 0.0, &r), 0);
  EXPECT_EQ(r, 1.0);
  // Beyond the cut-off at 8.199980227013494 standard deviations.
  VXcalcCdfNormal(8.3, 0.0, 1.0, &r);
  EXPECT_EQ(r, 1.0);
  VXcalcCdfNormal(-8.3, 0.0, 1.0, &r);
  EXPECT_EQ(r, 0.0);
  VXcalcPdfNormal(8.3, 0.0, 1.0, &r);
  EXPECT_EQ(r, 0.0);
  VXcalcCdfInverseNormal(0.0, 0.0, 1.0, &r);
  EXPECT_EQ(r, -8.199980227013494);
  VXcalcCdfInverseNormal(1.0, 0.0, 1.0, &r);
  EXPECT_EQ(r, 8.199980227013494);
  // The Gumbel cut-off is asymmetric.
  VXcalcPdfGumbel(-3.7, 0.0, 1.0, &r);
  EXPECT_EQ(r, 0.0);
  VXcalcPdfGumbel(34.0, 0.0, 1.0, &r);
  EXPECT_GT(r, 0.0);
  double lo, hi;
  VXcalcCdfInverseLaplace(0.25, 3.0, 2.0, &lo);
  VXcalcCdfInverseLaplace(0.75, 3.0, 2.0, &hi);
  EXPECT_NEAR(lo + hi, 6.0, 1e-14);
}

TEST(DistributionCatalogue, ChecksComeInTheirOrder) {
  double r = 7.0;
  EXPECT_EQ(VXcalcCdfInverseNormal(1.5, 0.0, 1.0, &r), VXERR_DIST_INVALID_PROBABILITY);
  EXPECT_EQ(VXcalcCdfInverseNormal(1.5, 0.0, -1.0, &r), VXERR_DIST_INVALID_SD);
  EXPECT_EQ(r, 7.0);  // nothing written on a refusal
  EXPECT_EQ(VXcalcFirstPdfDerivativeLaplace(1.0, 1.0, 2.0, &r), VXERR_DIST_NO_DERIVATIVE);
  EXPECT_EQ(r, 7.0);
  EXPECT_EQ(VXcalcFirstPdfDerivativeTriangular(1.0, 0.0, 2.0, 1.0, &r), VXERR_DIST_NO_DERIVATIVE);
  EXPECT_EQ(r, 0.0);
  EXPECT_EQ(VXcalcFirstPdfDerivativeLogNormal(0.0, 0.0, -1.0, &r), VXERR_DIST_INVALID_X);
  EXPECT_EQ(VXcalcPdfTriangular(0.5, 0.0, 2.0, 1.0, &r), 0);
  EXPECT_EQ(VXcalcPdfTriangular(0.5, 0.0, 1.0, 2.0, &r), VXERR_DIST_INVALID_PARAMS);
  EXPECT_EQ(VXcalcCdfInverseChiSquare(-1.0, 0.0, &r), VXERR_DIST_INVALID_PARAMS);
  EXPECT_EQ(VXcalcCdfInverseStableParetian(1.2, 1.5, &r), VXERR_DIST_INVALID_X);
  EXPECT_EQ(VXcalcPdfStableParetian(0.0, 0.01, &r), VXERR_DIST_INVALID_PARAMS);
  EXPECT_EQ(VXcalcPdfWeibull(1.0, 1.0, 0.0, &r), VXERR_DIST_SHAPE_OUT_OF_RANGE);
}

TEST(DistributionCatalogue, TypeParameterCheck) {
  const double normal_bad[2] = {0.0, -1.0}, any[3] = {1.0, 2.0, 3.0}, weib[2] = {1.0, 0.0};
  EXPECT_EQ(VXI_checkContDistrib(703, any, 2), VXERR_BAD_DISTRIBUTION_TYPE);
  EXPECT_EQ(VXI_checkContDistrib(811, any, 3), VXERR_DIST_INVALID_NUMPARAM);
  EXPECT_EQ(VXI_checkContDistrib(811, normal_bad, 2), VXERR_DIST_INVALID_PARAMS);
  EXPECT_EQ(VXI_checkContDistrib(711, any, 3), 0);
  EXPECT_EQ(VXI_checkContDistrib(817, weib, 2), 0);  // shape 0 passes the type check
}

TEST(DistributionCatalogue, TailsCutAtLimitingValues) {
  double r = -1, L;
  // A far Pareto density is truncated and says so.
  EXPECT_EQ(VXcalcPdfPareto(1e9, 1.0, 1.0, &r), VXERR_DIST_TRUNCATED);
  EXPECT_EQ(r, 0.0);
  EXPECT_EQ(VXcalcPdfPareto(0.999, 1.0, 1.0, &r), 0);
  EXPECT_EQ(r, 0.0);
  EXPECT_EQ(VXcalcCdfInversePareto(1.0, 1.0, 1.0, &r), 0);
  EXPECT_NEAR(r, 3162277.66, 0.01);
  EXPECT_EQ(VXcalcCdfInverseWeibull(0.3, 0.0, 2.0, &r), 0);
  EXPECT_EQ(r, 0.0);
  EXPECT_EQ(VXcalcPdfExponential(0.0, 3.0, &r), 0);
  EXPECT_EQ(r, 0.0);
  EXPECT_EQ(VXcalcPdfBeta(0.0, 0.5, 0.5, &r), 0);
  EXPECT_EQ(r, 1e30);
  EXPECT_EQ(VXcalcPdfBeta(0.0, 0.5, 2.0, &r), 0);
  EXPECT_EQ(r, 0.0);
  EXPECT_EQ(VXcalcCdfFDist(1e7, 5.0, 7.0, &r), 0);
  EXPECT_EQ(r, 1.0);
  EXPECT_EQ(VXcalcCdfInverseFDist(0.0, 2.0, 5.0, &r), 0);
  EXPECT_EQ(r, 0.0);
  ASSERT_EQ(VXcalcLimitingXFDist(5.0, 7.0, 2, &L), 0);
  EXPECT_EQ(VXcalcCdfInverseFDist(0.0, 5.0, 7.0, &r), 0);
  EXPECT_EQ(r, L);
  double lo, hi;
  ASSERT_EQ(VXcalcLimitingXStudentsT(4.0, &lo, &hi), 0);
  EXPECT_EQ(VXcalcCdfInverseStudentsT(1.0, 4.0, &r), 0);
  EXPECT_EQ(r, hi);
  EXPECT_EQ(VXcalcCdfInverseStudentsT(0.5, 4.0, &r), 0);
  EXPECT_NEAR(r, 0.0, 1e-10);  // within the log-gamma series' accuracy
  // Shapes of 1e15 and more go through the normal approximation.
  double n;
  EXPECT_EQ(VXcalcCdfGamma(2e15 + 1e8, 1.0, 2e15, &r), 0);
  VXcalcCdfNormal(1e8 / std::sqrt(2e15), 0.0, 1.0, &n);
  EXPECT_EQ(r, n);
}

TEST(DistributionCatalogue, NonFiniteInputEnds) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = INFINITY;
  double r = -1;
  EXPECT_EQ(VXcalcCdfBeta(nan, 2.0, 3.0, &r), VXERR_DIST_INVALID_X);
  EXPECT_EQ(VXcalcCdfGamma(nan, 1.0, 2.5, &r), VXERR_DIST_INVALID_X);
  EXPECT_EQ(VXcalcCdfGamma(inf, 1.0, 2.5, &r), 0);
  EXPECT_EQ(r, 1.0);
  // The F statistic of an exact fit is infinite: the tail rule answers.
  EXPECT_EQ(VXcalcCdfFDist(inf, 1.0, 2.0, &r), 0);
  EXPECT_EQ(r, 1.0);
  EXPECT_EQ(VXcalcCdfStudentsT(-inf, 3.0, &r), 0);
  EXPECT_EQ(r, 0.0);
  EXPECT_EQ(VXcalcCdfInverseStableParetian(nan, 1.5, &r), VXERR_DIST_INVALID_X);
  // The stable law never reaches 0 or 1: the bracket stops and says so.
  EXPECT_EQ(VXcalcCdfInverseStableParetian(1.0, 1.5, &r), VXERR_DIST_TRUNCATED);
  EXPECT_GE(r, 1e20);
  EXPECT_EQ(VXcalcCdfInverseStableParetian(0.0, 1.5, &r), VXERR_DIST_TRUNCATED);
  EXPECT_LE(r, -1e20);
  int q = -5;
  EXPECT_EQ(VXcalcCdfInverseGeometric(nan, 0.5, &q), VXERR_DIST_INVALID_PROBABILITY);
  EXPECT_EQ(VXcalcCdfInverseGamma(nan, 1.0, 2.0, &r), VXERR_DIST_INVALID_PROBABILITY);
}

TEST(DistributionCatalogue, StableLawBands) {
  double r, c;
  VXcalcCdfStableParetian(0.0, 1.5, &r);
  EXPECT_EQ(r, 0.5);
  VXcalcCdfStableParetian(2.0, 1.000005, &r);
  VXcalcCdfCauchy(2.0, 0.0, 1.0, &c);
  EXPECT_EQ(r, c);
  VXcalcPdfStableParetian(0.7, 1.004, &r);
  VXcalcPdfCauchy(0.7, 0.0, 1.0, &c);
  EXPECT_EQ(r, c);
  VXcalcPdfStableParetian(0.7, 2.0, &r);
  VXcalcPdfNormal(0.7, 0.0, std::sqrt(2.0), &c);
  EXPECT_EQ(r, c);
  double a, b;
  VXcalcCdfInverseStableParetian(0.25, 1.5, &a);
  VXcalcCdfInverseStableParetian(0.75, 1.5, &b);
  EXPECT_EQ(a, -b);
  VXcalcCdfStableParetian(b, 1.5, &r);
  EXPECT_NEAR(r, 0.75, 1e-9);
}

TEST(DistributionCatalogue, IterativeQuantilesAgreeAcrossThreads) {
  struct q_t {
    int law;
    double p, a, b;
  };
  std::vector<q_t> jobs;
  for (double p : {0.01, 0.2, 0.5, 0.8, 0.99}) {
    jobs.push_back({0, p, 1.5, 2.7});
    jobs.push_back({1, p, 2.3, 4.1});
    jobs.push_back({2, p, 3.5, 0.0});
  }
  auto run = [](const q_t &j) {
    double r = 0.0;
    if (j.law == 0) VXcalcCdfInverseGamma(j.p, j.a, j.b, &r);
    if (j.law == 1) VXcalcCdfInverseBeta(j.p, j.a, j.b, &r);
    if (j.law == 2) VXcalcCdfInverseStudentsT(j.p, j.a, &r);
    return r;
  };
  std::vector<double> serial;
  for (const q_t &j : jobs) serial.push_back(run(j));
  std::vector<std::vector<double>> parallel(8, std::vector<double>(jobs.size()));
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; t++)
    threads.emplace_back([&, t] {
      for (int rep = 0; rep < 3; rep++)
        for (size_t i = 0; i < jobs.size(); i++)
          parallel[t][(i + t) % jobs.size()] = run(jobs[(i + t) % jobs.size()]);
    });
  for (auto &th : threads) th.join();
  for (int t = 0; t < 8; t++)
    for (size_t i = 0; i < jobs.size(); i++)
      EXPECT_EQ(std::memcmp(&parallel[t][i], &serial[i], sizeof(double)), 0) << t << " " << i;
}

}  // namespace
