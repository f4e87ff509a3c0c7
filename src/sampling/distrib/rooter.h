// The root-search driver shared by the limiting values and the iterative
// quantiles: rooter_ steps over f on [lo, hi] from two start points.
#pragma once

#include <functional>

// f(x, &value) returns a code (0, or 2353 for a truncated value, or an
// error). Runs rooter_ at most 20000 times; the result is the root, or the
// last trial with 2349. An error of a start-point evaluation ends the search
// with nothing written; quantile searches turn 2353 into 0.
int vxi_root_search(const std::function<int(double, double *)> &f, double lo, double hi,
                    double start0, double start1, bool quantile, double *result);
