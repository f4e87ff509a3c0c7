// VXcomputeFunction through the public header: argument checks and their
// positions, the finishing rules of the law operators, the variable-length
// operators and the codes that are not evaluated.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "varno.h"

namespace {

struct case_t {
  int code;
  std::vector<double> args;
  int rc;
  double value;  // checked when rc is 0 or 2025
};

TEST(ComputeFunction, ElementaryOperatorsAndTheirChecks) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const case_t cases[] = {
      {EP_SQRT, {-1.0}, 2025, 0.0},
      {EP_SQRT, {0.0}, 0, 0.0},
      {EP_SQRT, {-0.0}, 0, 0.0},
      {EP_EXP, {709.782712893384}, 0, std::exp(709.782712893384)},
      {EP_EXP, {710.0}, 2025, 0.0},
      {EP_ASIN, {2.0}, 2025, 0.0},
      {EP_LNX, {0.0}, 0, 0.0},
      {EP_LOGX, {0.0}, 0, 0.0},
      {EP_LNX, {-1.0}, 2025, 0.0},
      {EP_LOGX, {-1.0}, 2025, 0.0},
      {EP_INT, {-2.5}, 0, -3.0},
      {EP_INT, {-3.0}, 0, -4.0},
      {EP_INT, {2.7}, 0, 2.0},
      {EP_FLOOR, {-2.5}, 0, -2.0},
      {EP_SIGN, {0.0}, 0, 0.0},
      {EP_SIGN, {nan}, 0, 0.0},
      {EP_NOT, {nan}, 0, 0.0},
      {EP_FPA, {0.0, 5.0}, 0, 5.0},
      {EP_FPA, {0.1, 0.0}, 0, 0.0},
      {EP_FPL, {0.0, 7.0}, 0, 1.0},
      {EP_FPL, {0.05, 0.0}, 0, 1.0},
      {EP_FPA, {0.05, -1.0}, 2025, 1.0},
      {EP_ATANH, {1.5}, 2025, 0.0},
      {EP_ACOSH, {0.5}, 2025, 0.0},
      {EP_LOGIT, {1.0}, 2025, 0.0},
      {EP_LMTD, {-1.0, 2.0}, 2025, 0.0},
      {EP_LMTD, {2.0, 2.0}, 0, 2.0},
      {EP_CENSOR, {5.0, 1.0, 3.0}, 0, 3.0},
      {EP_CENSOR, {2.0, -1.0, 3.0}, 2025, 1.0},
      {EP_PEL, {1.0, 1.0}, 0, 0.5},
      {EP_PEL, {2.0, 1.5}, 0, 0.5 * (2.0 / 3.0) + 0.5 * 0.4},
      {EP_PEB, {1.0, 2.0}, 0, 1.0 / 3.0},
      {EP_ERF, {0.5}, 0, std::erf(0.5)},
      {EP_PSN, {1.0}, 0, 0.5 * std::erfc(-1.0 / std::sqrt(2.0))},
      {EP_NORMSINV, {1.5}, 2025, 0.0},
  };
  for (const case_t &c : cases) {
    std::vector<double> in = c.args;
    double out = 123.0;
    EXPECT_EQ(VXcomputeFunction(c.code, in.data(), &out), c.rc) << c.code;
    EXPECT_NEAR(out, c.value, 1e-12 * (1.0 + std::fabs(c.value))) << c.code;
  }
  double m2 = -2.0, out;
  EXPECT_EQ(VXcomputeFunction(EP_ASIN, &m2, &out), 0);  // below -1 is not rejected
  EXPECT_TRUE(std::isnan(out));
}

TEST(ComputeFunction, VariableLengthOperators) {
  const case_t cases[] = {
      {EP_NPV, {1.0, 0.1}, 0, 0.0},
      {EP_NPV, {2.0, 0.1, 11.0}, 0, 10.0},
      {EP_NPV, {3.0, 0.1, 11.0, 12.1}, 0, 20.0},
      {EP_MULTINV, {4.0, 0.5, 0.2, 0.3, 0.5}, 2025, 0.0},
      {EP_MULTINV, {6.0, 0.5, 0.2, 0.3, 0.5, 1.0, 2.0}, 2025, 0.0},
      {EP_MULTINV, {7.0, 1.5, 0.2, 0.3, 0.5, 10.0, 20.0, 30.0}, 0, 1e30},
      {EP_MULTINV, {7.0, 0.5, 0.2, 0.3, 0.5, 10.0, 20.0, 30.0}, 0, 20.0},
      {EP_MULTINV, {7.0, 0.0, 0.2, 0.3, 0.5, 10.0, 20.0, 30.0}, 0, 10.0},
      {EP_MULTINV, {7.0, 0.99, 0.2, 0.3, 0.2, 10.0, 20.0, 30.0}, 0, 30.0},
      {EP_QUADPROD, {2.0, 1.0, 2.0, 3.0, 4.0, 1.0, 1.0}, 0, 10.0},
      {EP_POLYNOMIAL, {0.0, 2.0, 1.0}, 2025, 0.0},
      {EP_POLYNOMIAL, {2.0, 2.0, 1.0, 0.0, 3.0}, 0, 13.0},
      {EP_LOGSUMEXP, {2.0, 0.0, std::log(3.0)}, 0, std::log(4.0)},
      {EP_LOGSUMAEXP, {2.0, 2.0, 3.0, 0.0, 0.0}, 0, std::log(5.0)},
      {EP_NPV, {std::numeric_limits<double>::quiet_NaN(), 0.1}, 2025, 0.0},
  };
  for (const case_t &c : cases) {
    std::vector<double> in = c.args;
    double out = 123.0;
    EXPECT_EQ(VXcomputeFunction(c.code, in.data(), &out), c.rc) << c.code;
    EXPECT_NEAR(out, c.value, 1e-12 * (1.0 + std::fabs(c.value))) << c.code;
  }
}

TEST(ComputeFunction, DistributionOperatorsRejectArgumentsByPosition) {
  const case_t cases[] = {
      {EP_NRMINV, {0.0, 1.0, 0.0}, 0, -8.199980227013494},
      {EP_NRMINV, {0.0, 1.0, 1.5}, 2025, 2.0},
      {EP_NRM, {0.0, -1.0, 0.5}, 2025, 1.0},
      {EP_PBNO, {-1.0, 5.0, 2.0}, 2025, 1.0},
      {EP_PBNO, {5.0, -1.0, 2.0}, 2025, 0.0},
      {EP_PHGINV, {10.0, 3.0, 5.0, 2.0}, 2025, 3.0},
      {EP_PBBINV, {10.0, 2.0, 3.0, 1.5}, 2025, 3.0},
      {EP_TRIAINV, {0.5, 0.0, 3.0, 2.0}, 2025, 2.0},
      {EP_TRIAN, {0.0, 2.0, 1.0, 1.0}, 0, 0.5},
      {EP_UNIFMINV, {1.0, 3.0, 0.25}, 0, 1.5},
      {EP_EXPN, {2.0, 1.0}, 0, 1.0 - std::exp(-0.5)},
      {EP_EXPNINV, {2.0, 0.5}, 0, std::log(2.0) / 2.0},
      {EP_PGEINV, {0.5, 0.8}, 0, 2.0},
      {EP_PGEINV, {1.5, 0.8}, 2025, 0.0},
      {EP_SSINV, {2.5, 0.5}, 2025, 0.0},
  };
  for (const case_t &c : cases) {
    std::vector<double> in = c.args;
    double out = 123.0;
    EXPECT_EQ(VXcomputeFunction(c.code, in.data(), &out), c.rc) << c.code;
    EXPECT_NEAR(out, c.value, 1e-10 * (1.0 + std::fabs(c.value))) << c.code;
  }
  // The beta-binomial quantile passes its checks and answers the law's value.
  std::vector<double> bb = {10.0, 2.0, 3.0, 0.5};
  double out = -1.0;
  EXPECT_EQ(VXcomputeFunction(EP_PBBINV, bb.data(), &out), 0);
  EXPECT_EQ(out, 4.0);
}

TEST(ComputeFunction, FinishingRulesOfLawOperators) {
  // Pareto density far in the tail: the law truncates with 2353, which a
  // rule-P operator passes on with the value.
  std::vector<double> far = {1.0, 1.0, 1e9};
  double out = -1.0;
  EXPECT_EQ(VXcomputeFunction(EP_PTDENS, far.data(), &out), 2353);
  EXPECT_EQ(out, 0.0);
  // A law failure under rule P is 2019: Student t with 0 degrees of freedom.
  std::vector<double> t0 = {0.0, 1.0};
  EXPECT_EQ(VXcomputeFunction(EP_PTD, t0.data(), &out), 2019);
  // Rule S turns every failure into 2019.
  std::vector<double> tri = {0.0, 1.0, 2.0, 0.5};  // mode above the highest value
  EXPECT_EQ(VXcomputeFunction(EP_TRIANINV, tri.data(), &out), 2019);
  // An integer quantile whose law fails stores 0.
  std::vector<double> pois = {0.001, 0.5};
  out = 99.0;
  EXPECT_EQ(VXcomputeFunction(EP_PPSINV, pois.data(), &out), 2019);
  EXPECT_EQ(out, 0.0);
}

TEST(ComputeFunction, PointersCodesAndSeeds) {
  double in[3] = {0.25, 0.0, 0.0}, out = 5.0;
  EXPECT_EQ(VXcomputeFunction(EP_SQRT, in, nullptr), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXcomputeFunction(EP_SQRT, nullptr, &out), VXERR_ERROR_IN_INPUT);
  EXPECT_EQ(out, 0.0);
  out = 5.0;
  for (int code : {(int)EP_PLUS, 1099, (int)EP_SUM, (int)EP_PI, (int)EP_ROUND, 900, 1193}) {
    EXPECT_EQ(VXcomputeFunction(code, in, &out), VXERR_NOT_SUPPORTED) << code;
    EXPECT_EQ(out, 5.0);
  }
  double seed[1] = {3.25}, a, b;
  EXPECT_EQ(VXcomputeFunction(EP_RAND, seed, &a), 0);
  EXPECT_EQ(seed[0], 0.25);
  double other[1] = {0.25};
  VXcomputeFunction(EP_RAND, other, &b);
  EXPECT_EQ(a, b);
  EXPECT_GE(a, 0.0);
  EXPECT_LT(a, 1.0);
}

}  // namespace
