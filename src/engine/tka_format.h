// Number formats of the engine's printed lines: the general format Gw.d,
// the list-directed integer and real forms, and right-aligned integers.
#pragma once

#include <cstdint>
#include <string>

// General format of width w with d significant digits: fixed notation
// followed by four blanks for magnitudes from 0.1 below 10^d, else the
// exponent form 0.ddddE+xx; right-aligned in w columns.
std::string tka_fmt_g(double v, int w, int d);
// List-directed integer: right-aligned in 12 columns.
std::string tka_fmt_list_int(int64_t v);
// List-directed real: 15 significant digits; fixed notation right-aligned in
// 19 columns and 5 blanks for magnitudes from 0.1 below 1e15, else
// 1.000000000000000E+030 right-aligned in 24 columns.
std::string tka_fmt_list_real(double v);
// Integer right-aligned in n columns; n asterisks when it does not fit.
std::string tka_fmt_int(int64_t v, int n);
// Free-format number for messages: shortest decimal form.
std::string tka_fmt_free(double v);
// Exponent form with `digits` mantissa digits and the letter D:
// 0.30000D-05, -0.10000D+31; an exponent of three digits drops the letter
// (0.10000+101); zero is 0.00000D+00.
std::string tka_fmt_d(double v, int digits);
