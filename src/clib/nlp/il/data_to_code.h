// A loaded model's linear and quadratic data rewritten as instruction code
// (VXloadData2Inst, declared in varno/instruct.h).
#pragma once

#include <vector>

// Code of an exponential cone row over variables v[0..2] (bounds lo, up by
// variable index): - x0 + x1 exp(x2 / x1). x1 or x2 whose bounds differ by
// less than tol is pushed as the number (lower + upper) / 2; with x1 the
// number 1 the row is - x0 + exp(x2). Numbers other than 1, -1 and 0 are
// appended to nums.
void vxi_exp_cone_code(const int *v, const double *lo, const double *up, double tol,
                       std::vector<int> &code, std::vector<double> &nums);
