// The arithmetic of the compiled model code: values and domain checks.
#include "engine/executor/arith_kernel.h"

#include <cmath>

namespace tka_arith {

namespace {
constexpr double kZeroNq = 1e-30;  // smallest magnitude treated as nonzero
Result ok(double v) { return {v, 0, false}; }
Result bad(uint32_t operands, bool any = false) { return {0.0, operands, any}; }
}  // namespace

Result divide(double a, double b, double fpmax) {
  if (std::fabs(b) >= 1.0 || std::fabs(a) <= fpmax * std::fabs(b)) return ok(a / b);
  return bad(2);
}

Result power(double a, double b, double finlog, bool signflip) {
  bool negate = false;
  if (a == 0.0) {
    if (b > 0.0) return ok(0.0);
    return bad(3);
  }
  if (a < 0.0) {
    a = -a;
    double f = std::fabs(std::fmod(b, 2.0));
    if (f == 1.0)
      negate = true;
    else if (f != 0.0)
      return bad(3);
  }
  if (std::fabs(b) > 1.0) {
    double t = a < 1.0 ? 1.0 / a : a, w = std::fabs(b) / finlog;
    if (w * (1.0 + t / 4.0) > 1.0 && w * std::log(t) > 1.0) {
      if ((a > 1.0 && b > 0.0) || (a < 1.0 && b < 0.0)) return bad(3);
      return ok(0.0);
    }
  }
  double r = std::pow(a, b);
  if (negate) r = -r;
  if (signflip) r = -std::fabs(r);
  return ok(r);
}

Result mod(double a, double b) {
  if (std::fabs(b) < kZeroNq) return bad(2);
  return ok(a - std::floor(a / b) * b);
}

Result wrap(double a, double n) {
  if (n < kZeroNq) return bad(2);
  double r = std::fmod(a - 1.0, n) + 1.0;
  if (r < 1.0) r += n;
  return ok(r);
}

Result angle(double x, double y) {
  if (x == 0.0 && y == 0.0) return bad(3, true);
  return ok(std::atan2(y, x));
}

Result logb(double x, double b) {
  uint32_t failed = 0;
  if (b <= 0.0 || b == 1.0) failed |= 2;
  if (x <= 0.0) failed |= 1;
  if (failed != 0) return bad(failed, true);
  return ok(std::log(x) / std::log(b));
}

double binary(int32_t opcode, double a, double b) {
  auto truth = [](bool v) { return v ? 1.0 : 0.0; };
  switch (opcode) {
    case 36: return truth(a == b);
    case 37: return truth(a != b);
    case 38: return truth(a <= b);
    case 39: return truth(a >= b);
    case 40: return truth(a < b);
    case 41: return truth(a > b);
    case 42: return truth(a != 0.0 && b != 0.0);  // NaN counts as non-zero
    case 43: return truth(a != 0.0 || b != 0.0);
    case 44: return a > b ? a : b;
    default: return a < b ? a : b;
  }
}

bool is_unary(int32_t opcode) {
  return (opcode >= 51 && opcode <= 56) || opcode == 81 || opcode == 108 || (opcode >= 111 && opcode <= 113) ||
         (opcode >= 120 && opcode <= 125) || opcode == 338;
}

Result unary(int32_t opcode, double x, double finlog) {
  switch (opcode) {
    case 51: return ok(std::fabs(x));
    case 52: return ok(std::sin(x));
    case 53: return ok(std::cos(x));
    case 54: return ok(std::tan(x));
    case 55: return x < kZeroNq ? bad(1) : ok(std::log(x));
    case 56:
      if (x >= finlog) return bad(1);
      return ok(x > -finlog ? std::exp(x) : 0.0);
    case 81: return x < 0.0 ? bad(1) : ok(std::sqrt(x));
    case 108: return x < kZeroNq ? bad(1) : ok(std::log10(x));
    case 111: return ok(std::atan(x));
    case 112: return ok(std::asin(x));
    case 113: return ok(std::acos(x));
    case 120: return ok(std::sinh(x));
    case 121: return ok(std::cosh(x));
    case 122: return ok(std::tanh(x));
    case 123: return ok(std::asinh(x));
    case 124: return x < 1.0 ? bad(1) : ok(std::acosh(x));
    case 125: return std::fabs(x) >= 1.0 ? bad(1) : ok(std::atanh(x));
    case 338: return x < kZeroNq ? bad(1) : ok(x * std::log(x));  // @LNX: 0 is outside
    default: return bad(1);
  }
}

}  // namespace tka_arith
