// VXgetSMatrixInverse: inverse of small sparse matrices checked by the
// product with the matrix, rank and error codes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "varno.h"

namespace {

void expect_identity_product(int n, const std::vector<double> &a, const std::vector<double> &inv) {
  for (int r = 0; r < n; r++)
    for (int c = 0; c < n; c++) {
      double s = 0.0;
      for (int k = 0; k < n; k++) s += a[(size_t)r * n + k] * inv[(size_t)k * n + c];
      EXPECT_NEAR(s, r == c ? 1.0 : 0.0, 1e-12) << r << "," << c;
    }
}

TEST(SMatrixInverse, InvertsSparseMatrices) {
  struct Case {
    int n;
    std::vector<double> a;
  };
  const std::vector<Case> cases = {
      {2, {2, 0, 0, 4}},
      {3, {0, 2, 0, 1, 0, 3, 0, 0, 5}},
      {4, {4, 1, 0, 0, 1, 4, 1, 0, 0, 1, 4, 1, 0, 0, 1, 4}},
      {5, {0, 0, 1, 0, 2, 3, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 2, 0, 0, 0, 4, 0, 1}},
  };
  for (const Case &c : cases) {
    std::vector<double> inv((size_t)c.n * c.n, -99.0);
    int rank = -1;
    testing::internal::CaptureStdout();
    const int rc = VXgetSMatrixInverse(c.n, c.a.data(), inv.data(), &rank, 0.0);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(rc, 0) << "n=" << c.n;
    EXPECT_EQ(rank, c.n);
    expect_identity_product(c.n, c.a, inv);
  }
}

TEST(SMatrixInverse, DiagonalExample) {
  const double a[4] = {2, 0, 0, 4};
  double inv[4];
  int rank = 0;
  testing::internal::CaptureStdout();
  EXPECT_EQ(VXgetSMatrixInverse(2, a, inv, &rank, 1e-10), 0);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.rfind("A\n", 0), 0u);
  EXPECT_DOUBLE_EQ(inv[0], 0.5);
  EXPECT_DOUBLE_EQ(inv[1], 0.0);
  EXPECT_DOUBLE_EQ(inv[2], 0.0);
  EXPECT_DOUBLE_EQ(inv[3], 0.25);
  EXPECT_EQ(rank, 2);
  // A null rank pointer is accepted.
  testing::internal::CaptureStdout();
  EXPECT_EQ(VXgetSMatrixInverse(2, a, inv, nullptr, 0.0), 0);
  testing::internal::GetCapturedStdout();
}

TEST(SMatrixInverse, SingularAndInvalidInput) {
  int rank = -1;
  double dummy[1] = {0};
  EXPECT_EQ(VXgetSMatrixInverse(0, dummy, dummy, &rank, 0.0), 2025);
  EXPECT_EQ(VXgetSMatrixInverse(-3, dummy, dummy, &rank, 0.0), 2025);
  EXPECT_EQ(rank, -1);
  EXPECT_EQ(VXgetSMatrixInverse(2, nullptr, dummy, &rank, 0.0), 2010);

  // Rank-deficient: the second column repeats the first.
  const double s[9] = {1, 1, 0, 2, 2, 1, 3, 3, 5};
  std::vector<double> inv(9, -7.0);
  testing::internal::CaptureStdout();
  EXPECT_EQ(VXgetSMatrixInverse(3, s, inv.data(), &rank, 0.0), 2019);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("\nError 2019: "), std::string::npos);
  EXPECT_EQ(rank, 2);
  for (double v : inv) EXPECT_EQ(v, -7.0);  // not written

  // All zero: picture of zeros before the factorization fails.
  const double z[4] = {0, 0, 0, 0};
  testing::internal::CaptureStdout();
  EXPECT_EQ(VXgetSMatrixInverse(2, z, inv.data(), &rank, 0.0), 2019);
  const std::string zo = testing::internal::GetCapturedStdout();
  EXPECT_EQ(zo.rfind("A\n      0.0000000       0.0000000 \n", 0), 0u);
  EXPECT_EQ(rank, 0);
}

TEST(SMatrixInverse, EntriesAtMachineEpsilonAreDropped) {
  const double eps = 2.220446049250313e-16;
  // With the off-diagonal entry dropped the matrix is diagonal.
  const double a[4] = {1, eps, 0, 1};
  double inv[4];
  testing::internal::CaptureStdout();
  ASSERT_EQ(VXgetSMatrixInverse(2, a, inv, nullptr, 0.0), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(inv[1], 0.0);
  const double b[4] = {1, 4 * eps, 0, 1};
  testing::internal::CaptureStdout();
  ASSERT_EQ(VXgetSMatrixInverse(2, b, inv, nullptr, 0.0), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(inv[1], -4 * eps);
}

}  // namespace
