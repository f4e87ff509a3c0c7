// Special functions of the modelling language: remainder, rounding to
// digits, integer part, inverse distributions, density and the logarithmic
// mean temperature difference; and the R-link placeholders.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/solver/math_calls.h"
#include "engine/solver/r_calls.h"

namespace {

TEST(MathCalls, Remainder) {
  struct Case {
    double a, b, mod;
    int32_t rc;
  } cases[] = {{7, 3, 1, 0}, {-7, 3, 2, 0}, {7, -3, -2, 0}, {-4, 2, 0, 0}, {5, 0, 0, 1},
               {7.5, 2, 1.5, 0}};
  for (auto c : cases) {
    double m = -99;
    EXPECT_EQ(_CALCMOD(&c.a, &c.b, &m), c.rc) << c.a << "," << c.b;
    EXPECT_DOUBLE_EQ(m, c.mod) << c.a << "," << c.b;
  }
}

TEST(MathCalls, Rounding) {
  struct Case {
    double x, d, nearest, up, down;
  } cases[] = {
      {2.5, 0, 3, 3, 2},         {-2.5, 0, -3, -3, -2},   {1.25, 1, 1.3, 1.3, 1.2},
      {1234.5, -2, 1200, 1300, 1200}, {150, -2, 200, 200, 100}, {1.001, 2, 1.0, 1.01, 1.0},
      {-1.999, 2, -2.0, -2.0, -1.99}, {0, 3, 0, 0, 0},     {1.99999999, 1.99999999, 2.0, 2.0, 1.99},
  };
  for (auto c : cases) {
    EXPECT_NEAR(_CALCROUND(&c.x, &c.d), c.nearest, 1e-12) << c.x << " " << c.d;
    EXPECT_NEAR(_CALCROUNDUP(&c.x, &c.d), c.up, 1e-12) << c.x << " " << c.d;
    EXPECT_NEAR(_CALCROUNDDOWN(&c.x, &c.d), c.down, 1e-12) << c.x << " " << c.d;
  }
  double x = 3.7, d = 20;
  EXPECT_NEAR(_CALCROUND(&x, &d), 3.7, 1e-13);  // 14 digits at most
}

TEST(MathCalls, IntegerPart) {
  struct Case {
    double x, r;
  } cases[] = {{2.9999999999999996, 3}, {2.5, 2}, {-2.5, -2}, {-2.9999999999999996, -3}, {0, 0}};
  for (auto c : cases) {
    double r = 0, dev = 0;
    EXPECT_EQ(_CALCFLOOR(&c.x, &r, &dev), 0);
    EXPECT_EQ(r, c.r) << c.x;
    EXPECT_EQ(dev, 1.0);
  }
}

TEST(MathCalls, InverseDistributions) {
  double p = 0.5, mean = 3, sd = 2;
  int32_t err = -1;
  EXPECT_NEAR(_CALCNORMINV(&p, &mean, &sd, &err), 3.0, 1e-6);
  EXPECT_EQ(err, 0);
  p = 0.975;
  EXPECT_NEAR(_CALCNORMSINV(&p), 1.959964, 1e-3);
  for (double edge : {0.0, 1.0}) {
    p = edge;
    EXPECT_EQ(_CALCNORMSINV(&p), edge == 0 ? -1e30 : 1e30);
  }
  double lo = 0, hi = 1;
  p = 1.5;
  EXPECT_DOUBLE_EQ(_CALCUNIFINV(&p, &lo, &hi, &err), -0.5);
  EXPECT_EQ(err, 11);
  p = 0.25;
  lo = 2;
  hi = 6;
  EXPECT_DOUBLE_EQ(_CALCUNIFINV(&p, &lo, &hi, &err), 3.0);
  EXPECT_EQ(err, 0);
  p = 1;
  mean = 2;
  EXPECT_DOUBLE_EQ(_CALCEXPOINV(&p, &mean, &err), 2 * -std::log(1e-11));
  EXPECT_EQ(err, 0);
  mean = -1;
  p = 0.5;
  EXPECT_DOUBLE_EQ(_CALCEXPOINV(&p, &mean, &err), -1.0);
  EXPECT_EQ(err, 11);
  double mode = 1;
  lo = 0;
  hi = 2;
  p = 0.5;
  EXPECT_DOUBLE_EQ(_CALCTRIAINV(&p, &lo, &mode, &hi), 1.0);
  p = 0.125;
  EXPECT_DOUBLE_EQ(_CALCTRIAINV(&p, &lo, &mode, &hi), 0.5);
  p = 0.875;
  EXPECT_DOUBLE_EQ(_CALCTRIAINV(&p, &lo, &mode, &hi), 1.5);
  double x = 0;
  EXPECT_DOUBLE_EQ(_CALCNORMSDENS(&x), 0.3989422804014327);
}

TEST(MathCalls, LogMeanTemperatureDifference) {
  double x = 10, y = 5, v = 0;
  EXPECT_EQ(_CALCLMTD(&x, &y, &v), 0);
  EXPECT_NEAR(v, 5 / std::log(2.0), 1e-12);
  EXPECT_EQ(_CALCRLMTD(&x, &y, &v), 0);
  EXPECT_NEAR(v, std::log(2.0) / 5, 1e-12);
  y = 10;
  EXPECT_EQ(_CALCLMTD(&x, &y, &v), 0);
  EXPECT_NEAR(v, 10.0, 1e-12);
  y = -1;
  EXPECT_EQ(_CALCLMTD(&x, &y, &v), 2025);
}

TEST(MathCalls, RLinkIsAbsent) {
  int64_t mod = 5, obj = 6;
  double na = 1.5;
  int32_t len = 3;
  char msg[4] = "abc";
  EXPECT_EQ(_RTESKAINIT(&mod, &obj), 7);
  EXPECT_EQ(_RTESKAQUERY(&mod, &obj, "x <- 1"), 7);
  EXPECT_EQ(_RTESKAGETNAREAL(&mod, &obj, &na), 7);
  EXPECT_EQ(_RTESKAGETLASTERROR(&mod, &obj, &len, msg), 7);
  _RTESKADELETE(&mod, &obj);
  EXPECT_EQ(na, 1.5);
  EXPECT_STREQ(msg, "abc");
  EXPECT_EQ(mod, 5);
}

}  // namespace
