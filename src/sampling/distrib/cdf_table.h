// Discrete CDF tables: the shared builder scheme and the linear
// interpolation rule (LI) of the discrete laws.
#pragma once

#include <functional>

// Header slots of a table.
enum { kTabType = 0, kTabCap = 1, kTabFirst = 2, kTabLast = 3, kTabOff = 4 };

// Law description for the builder scheme: start value M, the downward ratio
// term(v-1)/term(v) and upward ratio term(v)/term(v-1), and the upper end of
// the upward run (INT_MAX for none).
struct cdf_law_t {
  int type;
  int off;
  int nparams;
  double params[3];
  long long M;
  std::function<double(int v)> down;
  std::function<double(int v)> up;
  int upper;
};

// Builds the table of the law into table (capacity from slot 1): 0, or 2350
// with the type and parameter slots cleared.
int vxi_build_cdf_table(const cdf_law_t &law, double *table);

// LI rule over k interpolated arguments (k = 1..4): f(corner) evaluates the
// integer function with each interpolated argument at its floor or floor + 1.
int vxi_li_eval(int k, const double *args, const std::function<int(const int *, double *)> &f,
                double *result);
