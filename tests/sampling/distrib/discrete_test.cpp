// Discrete laws, CDF tables and their lookups, the Multiple family, the LI
// rule and the Poisson law's main method.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sampling/distrib/distrib.h"
#include "varno/errors.h"

namespace {

std::vector<double> table_of(int capacity) {
  std::vector<double> t((size_t)capacity, 0.0);
  VXinitializeCdfArray(capacity, t.data());
  return t;
}

TEST(CdfTables, BinomialTableShapes) {
  auto t = table_of(kCdfTableSlots);
  ASSERT_EQ(VXgetCdfTableBinomial(0, 0.3, t.data()), 0);
  EXPECT_EQ(t[2], 0.0);
  EXPECT_EQ(t[3], 0.0);
  EXPECT_EQ(t[7], 1.0);
  ASSERT_EQ(VXgetCdfTableBinomial(6, 0.0, t.data()), 0);  // values 0 and 1, both F = 1
  EXPECT_EQ(t[2], 0.0);
  EXPECT_EQ(t[3], 1.0);
  EXPECT_EQ(t[7], 1.0);
  EXPECT_EQ(t[8], 1.0);
  ASSERT_EQ(VXgetCdfTableBinomial(6, 1.0, t.data()), 0);  // values n - 1 and n
  EXPECT_EQ(t[2], 5.0);
  EXPECT_EQ(t[3], 6.0);
  EXPECT_EQ(t[7], 0.0);
  EXPECT_EQ(t[8], 1.0);
  ASSERT_EQ(VXgetCdfTableBinomial(10, 0.5, t.data()), 0);
  EXPECT_EQ(t[2], 0.0);
  EXPECT_EQ(t[3], 10.0);
  EXPECT_NEAR(t[7 + 10], 1.0, 1e-13);
  EXPECT_NEAR(t[7 + 5], 0.623046875, 1e-13);
}

TEST(CdfTables, TooSmallTableIsClearedForTheMultipleFamily) {
  auto t = table_of(20);
  EXPECT_EQ(VXgetCdfTableBinomial(1000, 0.5, t.data()), VXERR_ARRAY_OUT_OF_BOUNDS);
  EXPECT_EQ(t[0], 0.0);
  EXPECT_EQ(t[5], 0.0);
  EXPECT_EQ(t[6], 0.0);
  auto p = table_of(20);
  EXPECT_EQ(VXgetCdfTablePoisson(1000.0, p.data()), VXERR_ARRAY_OUT_OF_BOUNDS);
  EXPECT_EQ(p[0], 0.0);
  double r;
  EXPECT_EQ(VXcalcMultipleCdfPoisson(1000, 1000.0, p.data(), &r), VXERR_ARRAY_OUT_OF_BOUNDS);
  EXPECT_EQ(VXinitializeCdfArray(5, p.data()), VXERR_ARRAY_OUT_OF_BOUNDS);
}

TEST(CdfTables, Lookups) {
  // A sampler-style table: outcomes 0..2 with 0.2, 0.3, 0.5.
  double t[8] = {702, 8, 0, 2, 5, 0.2, 0.5, 1.0};
  int k = -1;
  struct case_t {
    double prob;
    int want;
  } cases[] = {{0.0, 0},  {0.2, 0}, {std::nextafter(0.2, 1.0), 1}, {0.45, 1}, {0.5, 1},
               {0.75, 2}, {1.0, 2}};
  for (auto c : cases) {
    EXPECT_EQ(VXI_calcDiscreteCdfInverse(c.prob, t, &k), 0);
    EXPECT_EQ(k, c.want) << c.prob;
  }
  double r;
  EXPECT_EQ(VXI_calcDiscretePdf(0, t, &r), 0);
  EXPECT_EQ(r, 0.2);
  EXPECT_EQ(VXI_calcDiscretePdf(1, t, &r), 0);
  EXPECT_NEAR(r, 0.3, 1e-16);
  EXPECT_EQ(VXI_calcDiscretePdf(3, t, &r), VXERR_DIST_TRUNCATED);
  EXPECT_EQ(r, 0.0);
  EXPECT_EQ(VXI_calcDiscreteCdf(-1, t, &r), VXERR_DIST_TRUNCATED);
  EXPECT_EQ(r, 0.0);
  EXPECT_EQ(VXI_calcDiscreteCdf(3, t, &r), VXERR_DIST_TRUNCATED);
  EXPECT_EQ(r, 1.0);
  t[1] = 7;  // last + off - first no longer below the capacity
  r = 9.0;
  EXPECT_EQ(VXI_calcDiscreteCdf(1, t, &r), VXERR_ARRAY_OUT_OF_BOUNDS);
  EXPECT_EQ(r, 9.0);
}

TEST(CdfTables, MultipleFamilyRebuildsOnlyForNewParameters) {
  auto t = table_of(kCdfTableSlots);
  double r;
  ASSERT_EQ(VXcalcMultipleCdfBinomial(4, 10, 0.5, t.data(), &r), 0);
  const double kept = t[7 + 4];
  t[7 + 4] = 0.25;  // a table already built for (10, 0.5) is read as it is
  ASSERT_EQ(VXcalcMultipleCdfBinomial(4, 10, 0.5, t.data(), &r), 0);
  EXPECT_EQ(r, 0.25);
  ASSERT_EQ(VXcalcMultipleCdfBinomial(4, 10, 0.4, t.data(), &r), 0);
  EXPECT_NE(r, 0.25);
  ASSERT_EQ(VXcalcMultipleCdfBinomial(4, 10, 0.5, t.data(), &r), 0);
  EXPECT_EQ(r, kept);
  int q;
  EXPECT_EQ(VXcalcMultipleCdfBinomial(-1, 10, 0.5, t.data(), &r), VXERR_DIST_INVALID_X);
  EXPECT_EQ(VXcalcMultipleCdfInverseLogarithmic(1.0, 0.5, t.data(), &q),
            VXERR_DIST_INVALID_PROBABILITY);
  EXPECT_EQ(VXcalcMultipleCdfInverseBinomial(1.0, 10, 0.5, t.data(), &q), 0);
  EXPECT_EQ(q, 10);
  ASSERT_EQ(VXcalcMultipleCdfPoisson(3, 2.5, t.data(), &r), 0);
  double single;
  VXcalcCdfPoisson(3, 2.5, &single);
  EXPECT_NEAR(r, single, 1e-13);
}

TEST(DiscreteLaws, BinomialAndHypergeometricEdges) {
  double r;
  int q;
  EXPECT_EQ(VXcalcPdfBinomial(3, 10, 0.5, &r), 0);
  EXPECT_NEAR(r, 0.1171875, 1e-13);
  EXPECT_EQ(VXcalcCdfBinomial(10, 10, 0.3, &r), 0);
  EXPECT_EQ(r, 1.0);
  EXPECT_EQ(VXcalcCdfBinomial(5, 100000000, 0.5, &r), VXERR_ARRAY_OUT_OF_BOUNDS);
  EXPECT_EQ(VXcalcCdfBinomial(500000, 1000000, 0.5, &r), 0);
  EXPECT_NEAR(r, 0.5004, 1e-3);
  EXPECT_EQ(VXcalcCdfInverseBinomial(0.0, 100, 0.5, &q), VXERR_DIST_TRUNCATED);
  EXPECT_EQ(q, 14);
  EXPECT_EQ(VXcalcCdfInverseBinomial(1.0, 100, 0.5, &q), VXERR_DIST_TRUNCATED);
  EXPECT_EQ(q, 86);
  EXPECT_EQ(VXcalcCdfInverseBinomial(0.5, 100, 0.5, &q), 0);
  EXPECT_EQ(q, 50);
  EXPECT_EQ(VXcalcPdfHyperGeometric(2, 10, 8, 5, &r), 0);  // support 3..5
  EXPECT_EQ(r, 0.0);
  EXPECT_EQ(VXcalcCdfHyperGeometric(2, 10, 8, 5, &r), 0);
  EXPECT_EQ(r, 0.0);
  EXPECT_EQ(VXcalcCdfHyperGeometric(6, 10, 8, 5, &r), 0);
  EXPECT_EQ(r, 1.0);
  EXPECT_EQ(VXcalcCdfInverseHyperGeometric(1.0, 2000000000, 1000000000, 1000000000, &q), 0);
  EXPECT_EQ(q, 1000000000);
  // Probability 0 answers the lowest value of the support, not the value
  // below it that the table keeps.
  EXPECT_EQ(VXcalcCdfInverseHyperGeometric(0.0, 10, 8, 5, &q), 0);
  EXPECT_EQ(q, 3);
  EXPECT_EQ(VXcalcPdfHyperGeometric(1, 5, 8, 2, &r), VXERR_DIST_INVALID_PARAMS);
}

TEST(DiscreteLaws, GeometricLogarithmicNegativeBinomialEdges) {
  double r;
  int q = -1;
  VXcalcPdfGeometric(0, 0.5, &r);
  EXPECT_EQ(r, 0.5);
  VXcalcCdfGeometric(1, 0.5, &r);
  EXPECT_EQ(r, 0.75);
  struct case_t {
    double prob;
    int want;
  } cases[] = {{0.5, 0}, {0.6, 1}, {0.75, 1}, {0.8, 2}, {1.0, 2147483647}, {-0.3, 0}};
  for (auto c : cases) {
    EXPECT_EQ(VXcalcCdfInverseGeometric(c.prob, 0.5, &q), 0);
    EXPECT_EQ(q, c.want) << c.prob;
  }
  EXPECT_EQ(VXcalcCdfInverseGeometric(1.0, 1.0, &q), 0);  // the only value is 0
  EXPECT_EQ(q, 0);
  EXPECT_EQ(VXcalcCdfLogarithmic(0, 0.5, &r), 0);
  EXPECT_EQ(r, 0.0);
  EXPECT_EQ(VXcalcCdfLogarithmic(1, 0.99995, &r), 0);
  EXPECT_EQ(VXcalcCdfLogarithmic(100000, 0.99995, &r), VXERR_DIST_INVALID_PARAMS);
  EXPECT_EQ(VXcalcLimitingXLogarithmic(0.5, &q), 0);
  EXPECT_EQ(q, 45);
  EXPECT_EQ(VXcalcLimitingXLogarithmic(0.99991, &q), VXERR_DIST_INVALID_PARAMS);
  EXPECT_EQ(VXcalcCdfInverseNegativeBinomial(0.5, 0.05, 0.5, &q), VXERR_DIST_INVALID_PARAMS);
  EXPECT_EQ(VXcalcPdfNegativeBinomial(2, 0.05, 0.5, &r), 0);
  EXPECT_EQ(VXcalcCdfInverseNegativeBinomial(0.0, 3.0, 0.5, &q), 0);
  EXPECT_EQ(q, 0);
  // Quantiles are the smallest values whose distribution function reaches
  // the probability.
  for (double prob : {0.1, 0.5, 0.93}) {
    EXPECT_EQ(VXcalcCdfInverseNegativeBinomial(prob, 4.0, 0.3, &q), 0);
    double F, Fb;
    VXcalcCdfNegativeBinomial(q, 4.0, 0.3, &F);
    VXcalcCdfNegativeBinomial(q - 1, 4.0, 0.3, &Fb);
    EXPECT_GE(F, prob);
    EXPECT_LT(Fb, prob);
    EXPECT_EQ(VXcalcCdfInverseLogarithmic(prob, 0.7, &q), 0);
    VXcalcCdfLogarithmic(q, 0.7, &F);
    VXcalcCdfLogarithmic(q - 1, 0.7, &Fb);
    EXPECT_GE(F, prob);
    EXPECT_LT(Fb, prob);
  }
}

TEST(DiscreteLaws, BetaBinomialEdges) {
  double r;
  int q;
  EXPECT_EQ(VXcalcPdfBetaBinomial(0, 0, 2.0, 3.0, &r), 0);
  EXPECT_EQ(r, 1.0);
  EXPECT_EQ(VXcalcCdfBetaBinomial(0, 0, 2.0, 3.0, &r), 0);
  EXPECT_EQ(r, 1.0);
  EXPECT_EQ(VXcalcCdfInverseBetaBinomial(2.0, 10, 2.0, 3.0, &q), VXERR_DIST_INVALID_X);
  EXPECT_EQ(VXcalcCdfInverseBetaBinomial(1.0 - 1e-14, 10, 2.0, 3.0, &q), 0);
  EXPECT_EQ(q, 10);
  for (double prob : {0.05, 0.4, 0.77}) {
    ASSERT_EQ(VXcalcCdfInverseBetaBinomial(prob, 25, 0.7, 1.9, &q), 0);
    double F, Fb = 0.0;
    VXcalcCdfBetaBinomial(q, 25, 0.7, 1.9, &F);
    if (q > 0) VXcalcCdfBetaBinomial(q - 1, 25, 0.7, 1.9, &Fb);
    EXPECT_GE(F, prob - 1e-12);
    EXPECT_LT(Fb, prob);
  }
}

TEST(DiscreteLaws, LinearInterpolationRule) {
  double r, f2, f3;
  VXcalcCdfBinomial(2, 4, 0.5, &f2);
  VXcalcCdfBinomial(3, 4, 0.5, &f3);
  EXPECT_EQ(VXcalcCdfBinomialLI(2.5, 4.0, 0.5, &r), 0);
  EXPECT_NEAR(r, 0.5 * (f2 + f3), 1e-15);
  // Bilinear in the point and the number of trials.
  double a, b, c, d;
  VXcalcPdfBinomial(2, 4, 0.3, &a);
  VXcalcPdfBinomial(2, 5, 0.3, &b);
  VXcalcPdfBinomial(3, 4, 0.3, &c);
  VXcalcPdfBinomial(3, 5, 0.3, &d);
  EXPECT_EQ(VXcalcPdfBinomialLI(2.25, 4.75, 0.3, &r), 0);
  EXPECT_NEAR(r, 0.75 * 0.25 * a + 0.75 * 0.75 * b + 0.25 * 0.25 * c + 0.25 * 0.75 * d, 1e-15);
  // At an integral point the corner at i + 1 is still evaluated: a law that
  // refuses it fails the whole call.
  double g;
  VXcalcPdfGeometric(3, 0.5, &g);
  EXPECT_EQ(VXcalcPdfGeometricLI(3.0, 0.5, &r), 0);
  EXPECT_EQ(r, g);
  EXPECT_EQ(VXcalcCdfInverseHyperGeometricLI(0.5, 10.0, 10.0, 3.0, &r),
            VXERR_DIST_INVALID_PARAMS);  // D + 1 = 11 exceeds the population
  EXPECT_EQ(VXcalcPdfPoissonLI(2.5, 3.0, &r), 0);
  double p2, p3;
  VXcalcPdfPoisson(2, 3.0, &p2);
  VXcalcPdfPoisson(3, 3.0, &p3);
  EXPECT_NEAR(r, 0.5 * (p2 + p3), 1e-16);
}

TEST(PoissonLaw, MainMethodAndItsEnds) {
  double r;
  int q;
  VXcalcPdfPoisson(0, 1.0, &r);
  EXPECT_NEAR(r, 0.36787944117144233, 1e-12);
  VXcalcCdfPoisson(2, 1.0, &r);
  EXPECT_NEAR(r, 0.9196986029286058, 1e-12);
  EXPECT_EQ(VXcalcPdfPoisson(0, 0.0, &r), 0);
  EXPECT_EQ(r, 0.0);
  EXPECT_EQ(VXcalcCdfPoisson(5, 0.0, &r), 0);
  EXPECT_EQ(r, 0.0);
  EXPECT_EQ(VXcalcPdfPoisson(-1, 3.0, &r), 0);
  EXPECT_EQ(r, 0.0);
  EXPECT_EQ(VXcalcPdfPoissonUsingLog(-1, 3.0, &r), VXERR_DIST_INVALID_X);
  EXPECT_EQ(VXcalcCdfPoisson(10000, 5.0, &r), 0);
  EXPECT_EQ(r, 1.0);
  EXPECT_EQ(VXcalcPdfPoisson(10000, 5.0, &r), 0);
  EXPECT_EQ(r, 0.0);
  EXPECT_EQ(VXcalcCdfInversePoisson(0.5, 0.005, &q), VXERR_DIST_INVALID_PARAMS);
  EXPECT_EQ(VXcalcCdfInversePoisson(1.5, 3.0, &q), VXERR_DIST_INVALID_PROBABILITY);
  int L, V;
  VXcalcLimitingXPoisson(3.0, 2, &L);
  VXcalcLimitingXPoisson(3.0, 1, &V);
  VXcalcCdfInversePoisson(0.0, 3.0, &q);
  EXPECT_EQ(q, L);
  VXcalcCdfInversePoisson(1.0, 3.0, &q);
  EXPECT_EQ(q, V);
  double F2;
  VXcalcCdfPoisson(2, 3.0, &F2);
  VXcalcCdfInversePoisson(F2, 3.0, &q);
  EXPECT_EQ(q, 2);
  EXPECT_EQ(VXcalcLimitingXPoisson(0.0, 1, &q), 0);
  EXPECT_EQ(q, 0);
  VXcalcLimitingXPoisson(1.0, 2, &q);
  EXPECT_EQ(q, 0);
  // The older bisection finds the same ends.
  int old;
  VXcalcLimitingXPoissonOld(40.0, 1, &old);
  VXcalcLimitingXPoisson(40.0, 1, &V);
  EXPECT_NEAR(old, V, 1);
  // A mean whose mode does not fit an int is refused.
  EXPECT_EQ(VXcalcCdfPoisson(5, 3e9, &r), VXERR_DIST_INVALID_PARAMS);
  EXPECT_EQ(VXcalcCdfPoissonUsingGamma(3, 2.0, &r), 0);
  double main_method;
  VXcalcCdfPoisson(3, 2.0, &main_method);
  EXPECT_NEAR(r, main_method, 1e-12);
}

}  // namespace
