// The shared arithmetic kernel: values at the edges of each domain check
// and the operands a failure is charged to.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/executor/arith_kernel.h"

using namespace tka_arith;

namespace {

constexpr double kFpmax = 1e307, kFinlog = 706.893623549172, kPi = 3.141592653589793;

struct Case {
  const char *what;
  Result got;
  double want;       // ignored when failed
  uint32_t failed;   // operands charged, 0 success
};

TEST(ArithKernel, ValuesAndDomainChecks) {
  const Case cases[] = {
      {"1/0", divide(1, 0, kFpmax), 0, 2},
      {"1e300/1e-10", divide(1e300, 1e-10, kFpmax), 0, 2},
      {"5/1e-320", divide(5, 1e-320, kFpmax), 0, 2},
      {"1/4", divide(1, 4, kFpmax), 0.25, 0},
      {"0^2", power(0, 2, kFinlog, false), 0, 0},
      {"0^0", power(0, 0, kFinlog, false), 0, 3},
      {"0^-1", power(0, -1, kFinlog, false), 0, 3},
      {"(-8)^3", power(-8, 3, kFinlog, false), -512, 0},
      {"(-2)^2", power(-2, 2, kFinlog, false), 4, 0},
      {"(-8)^0.5", power(-8, 0.5, kFinlog, false), 0, 3},
      {"10^400", power(10, 400, kFinlog, false), 0, 3},
      {"10^-400", power(10, -400, kFinlog, false), 0, 0},
      {"signed (-2)^2", power(-2, 2, kFinlog, true), -4, 0},
      {"@MOD(-7,3)", mod(-7, 3), 2, 0},
      {"@MOD(7,-3)", mod(7, -3), -2, 0},
      {"@MOD(-6,3)", mod(-6, 3), 0, 0},
      {"@MOD(1,0)", mod(1, 0), 0, 2},
      {"@WRAP(0,3)", wrap(0, 3), 3, 0},
      {"@WRAP(7,3)", wrap(7, 3), 1, 0},
      {"@WRAP(1,0)", wrap(1, 0), 0, 2},
      {"@WRAP(1,-2)", wrap(1, -2), 0, 2},
      {"@ATAN2(1,0)", angle(1, 0), 0, 0},
      {"@ATAN2(0,1)", angle(0, 1), kPi / 2, 0},
      {"@ATAN2(0,0)", angle(0, 0), 0, 3},
      {"@LOGB(8,2)", logb(8, 2), 3, 0},
      {"@LOGB(8,1)", logb(8, 1), 0, 2},
      {"@LOGB(0,-1)", logb(0, -1), 0, 3},
      {"@LOG(1e-31)", unary(55, 1e-31, kFinlog), 0, 1},
      {"@LOG(1e-30)", unary(55, 1e-30, kFinlog), std::log(1e-30), 0},
      {"@EXP(706.9)", unary(56, 706.9, kFinlog), 0, 1},
      {"@EXP(-800)", unary(56, -800, kFinlog), 0, 0},
      {"@SQRT(-1)", unary(81, -1, kFinlog), 0, 1},
      {"@SQRT(9)", unary(81, 9, kFinlog), 3, 0},
      {"@LOG10(1000)", unary(108, 1000, kFinlog), 3, 0},
      {"@ACOSH(0.5)", unary(124, 0.5, kFinlog), 0, 1},
      {"@ATANH(1)", unary(125, 1, kFinlog), 0, 1},
      {"@ABS(-2)", unary(51, -2, kFinlog), 2, 0},
      {"@LNX(1)", unary(338, 1, kFinlog), 0, 0},
      {"@LNX(e)", unary(338, std::exp(1.0), kFinlog), std::exp(1.0), 0},
      {"@LNX(0)", unary(338, 0, kFinlog), 0, 1},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(c.got.failed, c.failed) << c.what;
    if (c.failed == 0) EXPECT_NEAR(c.got.value, c.want, 1e-12 * std::max(1.0, std::fabs(c.want))) << c.what;
  }
  EXPECT_TRUE(std::isnan(divide(0, 0, kFpmax).value)) << "0/0 is NaN, not an error";
  EXPECT_EQ(divide(0, 0, kFpmax).failed, 0u);
  EXPECT_TRUE(angle(0, 0).any && logb(0, -1).any) << "either failing operand makes the failure constant";
}

TEST(ArithKernel, ComparisonsAndLogicWithNaN) {
  double nan = std::nan("");
  struct {
    int32_t op;
    double a, b, want;
  } cases[] = {{36, 1, 1, 1}, {36, nan, nan, 0}, {37, nan, 1, 1}, {38, 1, 2, 1}, {38, nan, 2, 0},
               {39, 2, 2, 1}, {40, 2, 2, 0},     {41, 3, 2, 1},   {42, 1, 0, 0}, {42, nan, 1, 1},
               {43, 0, 0, 0}, {43, 0, nan, 1},   {44, 1, 2, 2},   {45, 1, 2, 1}};
  for (const auto &c : cases) EXPECT_EQ(binary(c.op, c.a, c.b), c.want) << c.op << " " << c.a << " " << c.b;
}

}  // namespace
