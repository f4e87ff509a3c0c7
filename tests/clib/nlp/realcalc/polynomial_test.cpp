// Roots of polynomials of degree one to four.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "clib/nlp/realcalc/polynomial.h"

namespace {

std::vector<double> sorted(const double *r, int n) {
  std::vector<double> v(r, r + n);
  std::sort(v.begin(), v.end());
  return v;
}

void expect_roots(std::vector<double> got, std::vector<double> want, double tol = 1e-12) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], want[k], tol) << k;
}

TEST(PolynomialRoots, RootEquation) {
  double r[4];
  const double q1[] = {2, -3, 1};
  ASSERT_EQ(root_equation(2, q1, r), 2);
  expect_roots(sorted(r, 2), {1, 2});
  const double q2[] = {1, 2, 1};
  ASSERT_EQ(root_equation(2, q2, r), 1);
  EXPECT_DOUBLE_EQ(r[0], -1);
  const double q3[] = {1, 0, 1};
  EXPECT_EQ(root_equation(2, q3, r), 0);
  const double l[] = {5, 1e-17};
  EXPECT_EQ(root_equation(1, l, r), 0);
  const double l2[] = {6, -3};
  ASSERT_EQ(root_equation(1, l2, r), 1);
  EXPECT_EQ(r[0], 2);
  EXPECT_EQ(root_equation(5, q1, r), 0);
  EXPECT_NEAR(CubeRoot(-27), -3, 1e-14);
  EXPECT_EQ(CubeRoot(0), 0);
}

TEST(PolynomialRoots, Cubics) {
  double re[3], im[3];
  ASSERT_EQ(CubicRoots(re, im, -6, 11, -6, 1), 3);
  expect_roots(sorted(re, 3), {1, 2, 3}, 1e-10);
  ASSERT_EQ(CubicRoots(re, im, 1, 0, 0, 1), 1);
  EXPECT_NEAR(re[0], -1, 1e-14);
  EXPECT_NEAR(re[1], 0.5, 1e-14);
  EXPECT_NEAR(std::fabs(im[1]), std::sqrt(3.0) / 2, 1e-13);
  ASSERT_EQ(CubicRoots(re, im, 0, 2, -3, 1), 3);
  EXPECT_EQ(re[0], 0);
  expect_roots(sorted(re + 1, 2), {1, 2});
  // Widely spread roots keep their small ones accurate: (x - 1e-6)(x - 1)(x - 1e6).
  const double a = 1e-6, b = 1, c = 1e6;
  ASSERT_EQ(CubicRoots(re, im, -a * b * c, a * b + a * c + b * c, -(a + b + c), 1), 3);
  std::vector<double> v = sorted(re, 3);
  EXPECT_NEAR(v[0], a, 1e-15);
  EXPECT_NEAR(v[1], b, 1e-9);
  EXPECT_NEAR(v[2], c, 1e-3);
  // A double root: (x - 2)^2 (x + 1).
  ASSERT_EQ(CubicRoots(re, im, 4, 0, -3, 1), 3);
  expect_roots(sorted(re, 3), {-1, 2, 2}, 1e-7);
}

TEST(PolynomialRoots, Quartics) {
  double re[4], im[4], r[4];
  ASSERT_EQ(QuarticRoots(re, im, 4, 0, -5, 0, 1), 4);
  expect_roots(sorted(re, 4), {-2, -1, 1, 2}, 1e-10);
  EXPECT_EQ(QuarticRoots(re, im, 1, 0, 0, 0, 1), 0);
  // (x - 1)(x - 2)(x - 3)(x - 4) = x^4 - 10 x^3 + 35 x^2 - 50 x + 24.
  ASSERT_EQ(QuarticRoots(re, im, 24, -50, 35, -10, 1), 4);
  expect_roots(sorted(re, 4), {1, 2, 3, 4}, 1e-9);
  // (x^2 + 1)(x - 1)(x + 3) = x^4 + 2 x^3 - 2 x^2 + 2 x - 3: two real roots first.
  ASSERT_EQ(QuarticRoots(re, im, -3, 2, -2, 2, 1), 2);
  expect_roots(sorted(re, 2), {-3, 1}, 1e-10);
  EXPECT_NEAR(std::fabs(im[2]), 1, 1e-10);
  const double c[] = {24, -50, 35, -10, 1};
  ASSERT_EQ(root_equation(4, c, r), 4);
  expect_roots(sorted(r, 4), {1, 2, 3, 4}, 1e-9);
}

}  // namespace
