// Stratified quasi-random samples: design sizes, one value per stratum in
// every dimension, full factorial levels, repeatability.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/runtime/qrand.h"
#include "varno.h"

namespace {

class QRand : public ::testing::Test {
 protected:
  pVXenv env = nullptr;
  void SetUp() override {
    int err = 0;
    env = VXcreateEnv(&err);
    ASSERT_NE(env, nullptr) << err;
  }
  void TearDown() override { VXdeleteEnv(&env); }
  std::vector<double> sample(int ns, int nd, int seed) {
    std::vector<double> x(size_t(ns * nd) + 4, -7.0), col(size_t(ns) + 1);
    std::vector<int> row(size_t(nd) + 1);
    EXPECT_EQ(VXqrand(env, ns, nd, x.data(), seed, row.data(), col.data()), 0);
    return x;
  }
};

// Strata of width 1/n that the values of points [first, first + n) fall in.
std::set<int> strata(const std::vector<double> &x, int nd, int dim, int first, int n) {
  std::set<int> s;
  for (int k = first; k < first + n; ++k) s.insert(int(std::floor(x[size_t(dim + nd * k)] * n)));
  return s;
}

TEST_F(QRand, NothingToDrawWritesNothing) {
  std::vector<double> x = sample(0, 3, 5);
  for (double v : x) EXPECT_EQ(v, -7.0);
}

TEST_F(QRand, OneDimensionGivesOnePointPerStratumInOrder) {
  const int ns = 25;
  std::vector<double> x = sample(ns, 1, 11);
  for (int k = 0; k < ns; ++k) {
    EXPECT_GE(x[size_t(k)], double(k) / ns);
    EXPECT_LT(x[size_t(k)], double(k + 1) / ns);
  }
}

TEST_F(QRand, TwelvePointsInTwoDimensionsFormAFourByThreeLatinDesign) {
  std::vector<double> x = sample(12, 2, 3);
  for (int d = 0; d < 2; ++d) EXPECT_EQ(strata(x, 2, d, 0, 12).size(), 12u) << d;
  // Point k sits at level k mod 4 in dimension 0 and (k div 4) mod 3 in 1.
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(int(std::floor(x[size_t(2 * k)] * 4)), k % 4) << k;
    EXPECT_EQ(int(std::floor(x[size_t(2 * k + 1)] * 3)), (k / 4) % 3) << k;
  }
  for (double v : x)
    if (v != -7.0) {
      EXPECT_GT(v, 0.0);
      EXPECT_LT(v, 1.0);
    }
}

TEST_F(QRand, SevenPointsAreASixPointDesignAndOneMore) {
  std::vector<double> x = sample(7, 2, 9);
  for (int d = 0; d < 2; ++d) EXPECT_EQ(strata(x, 2, d, 0, 6).size(), 6u);
  for (int d = 0; d < 2; ++d) {
    EXPECT_GE(x[size_t(d + 2 * 6)], 0.0);
    EXPECT_LT(x[size_t(d + 2 * 6)], 1.0);
  }
  EXPECT_EQ(x[14], -7.0) << "nothing beyond the ns points";
}

TEST_F(QRand, ThreeDimensionsAndRepeatability) {
  std::vector<double> a = sample(60, 3, 77), b = sample(60, 3, 77), c = sample(60, 3, 78);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  for (int d = 0; d < 3; ++d) EXPECT_EQ(strata(a, 3, d, 0, 60).size(), 60u) << d;
}

TEST(QRandOld, EngineGeneratorDesignAndSeedAdvance) {
  std::vector<double> x(24), col(12);
  std::vector<int> row(2);
  int seed = 12345;
  EXPECT_EQ(VXqrand_old(12, 2, x.data(), &seed, row.data(), col.data()), 0);
  EXPECT_NE(seed, 12345);
  EXPECT_EQ(strata(x, 2, 0, 0, 12).size(), 12u);
  int s = 1;
  double u = VXrand(&s);
  EXPECT_GT(u, 0.0);
  EXPECT_LT(u, 1.0);
  // Two steps of the multiplicative generator from 1.
  long long v = 21309;
  v = (v % 61594) * 34865 - (v / 61594) * 8837;
  EXPECT_EQ(s, int(v));
}

}  // namespace
