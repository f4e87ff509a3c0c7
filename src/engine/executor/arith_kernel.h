// The arithmetic of the compiled model code, shared by both executors:
// values and domain checks only.  The executors differ in what they do
// with a failed check (a pending error or the end of the run), so a result
// names the operands that made it fail instead of raising anything.
#pragma once

#include <cstdint>

namespace tka_arith {

struct Result {
  double value = 0.0;
  uint32_t failed = 0;  // operands (bit 0 the first) that make a check fail; 0 success
  bool any = false;     // a failure counts as constant when any failing operand is a constant (else all must be)
};

Result divide(double a, double b, double fpmax);
// a ^ b; signflip (the signed power) makes the result -|result|.
Result power(double a, double b, double finlog, bool signflip);
// a - floor(a/b)*b, its sign following the divisor.
Result mod(double a, double b);
// a wrapped into [1, n + 1).
Result wrap(double a, double n);
// The angle of the point (x, y).
Result angle(double x, double y);
// The logarithm of x to base b.
Result logb(double x, double b);
// Comparisons, logic, MAX and MIN: opcodes 36..45.
double binary(int32_t opcode, double a, double b);
// The one-operand functions ABS..EXP (51-56), SQRT (81), LOG10 (108),
// ATAN, ASIN, ACOS (111-113), the hyperbolic functions (120-125) and
// x ln x (338).
Result unary(int32_t opcode, double x, double finlog);
// True for the opcodes unary() computes.
bool is_unary(int32_t opcode);

}  // namespace tka_arith
