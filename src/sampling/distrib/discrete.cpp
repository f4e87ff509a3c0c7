// Discrete laws: binomial and hypergeometric (through a CDF table in
// automatic storage), geometric, logarithmic, negative binomial and
// beta-binomial, with their LI forms over real arguments.
#include <climits>
#include <cmath>

#include "sampling/distrib/cdf_table.h"
#include "sampling/distrib/distrib.h"
#include "sampling/distrib/distrib_util.h"
#include "varno/errors.h"

using vxdist::ceil_int;
using vxdist::floor_int;

namespace {

inline int zero_truncated(int rc) { return rc == VXERR_DIST_TRUNCATED ? 0 : rc; }

bool bad_binomial(int n, double p) { return n < 0 || !(p >= 0.0 && p <= 1.0); }

// D > N or n > N describe no population; they are refused with the
// negative counts.
bool bad_hyper(int N, int D, int n) { return N < 0 || D < 0 || n < 0 || D > N || n > N; }
int hyper_low(int N, int D, int n) {
  long long lo = (long long)n + D - N;
  return lo > 0 ? (int)lo : 0;
}
int hyper_high(int D, int n) { return D < n ? D : n; }

// Builds the law's table in automatic storage and answers from it.
template <typename Build, typename Lookup>
int from_table(Build build, Lookup lookup) {
  double table[kCdfTableSlots];
  table[kTabCap] = kCdfTableSlots;
  int rc = build(table);
  return rc != 0 ? rc : lookup(table);
}

}  // namespace

// ---- binomial

int VXcalcPdfBinomial(int x, int n, double p, double *r) {
  if (bad_binomial(n, p)) return VXERR_DIST_INVALID_PARAMS;
  if (x < 0 || x > n) {
    *r = 0.0;
    return 0;
  }
  return from_table([&](double *t) { return VXgetCdfTableBinomial(n, p, t); },
                    [&](double *t) { return zero_truncated(VXI_calcDiscretePdf(x, t, r)); });
}

int VXcalcCdfBinomial(int x, int n, double p, double *r) {
  if (bad_binomial(n, p)) return VXERR_DIST_INVALID_PARAMS;
  if (x < 0 || x >= n) {
    *r = x < 0 ? 0.0 : 1.0;
    return 0;
  }
  return from_table([&](double *t) { return VXgetCdfTableBinomial(n, p, t); },
                    [&](double *t) { return zero_truncated(VXI_calcDiscreteCdf(x, t, r)); });
}

int VXcalcCdfInverseBinomial(double prob, int n, double p, int *r) {
  if (bad_binomial(n, p)) return VXERR_DIST_INVALID_PARAMS;
  if (!(prob >= 0.0 && prob <= 1.0)) return VXERR_DIST_INVALID_PROBABILITY;
  int rc =
      from_table([&](double *t) { return VXgetCdfTableBinomial(n, p, t); },
                 [&](double *t) { return zero_truncated(VXI_calcDiscreteCdfInverse(prob, t, r)); });
  if (rc != 0) return rc;
  // The kept values need not reach the ends of the support.
  if ((prob == 1.0 && *r < n) || (prob == 0.0 && *r > 0)) return VXERR_DIST_TRUNCATED;
  return 0;
}

int VXcalcPdfBinomialLI(double x, double n, double p, double *r) {
  const double a[2] = {x, n};
  return vxi_li_eval(
      2, a, [p](const int *c, double *v) { return VXcalcPdfBinomial(c[0], c[1], p, v); }, r);
}

int VXcalcCdfBinomialLI(double x, double n, double p, double *r) {
  const double a[2] = {x, n};
  return vxi_li_eval(
      2, a, [p](const int *c, double *v) { return VXcalcCdfBinomial(c[0], c[1], p, v); }, r);
}

int VXcalcCdfInverseBinomialLI(double prob, double n, double p, double *r) {
  const double a[1] = {n};
  return vxi_li_eval(
      1, a,
      [prob, p](const int *c, double *v) {
        int q = 0;
        int rc = VXcalcCdfInverseBinomial(prob, c[0], p, &q);
        *v = q;
        return rc;
      },
      r);
}

// ---- hypergeometric (population N, successes D, sample size n)

namespace {

// Mass (cdf false) or distribution function at x: 0 below the support, the
// mass 0 or the distribution 1 above it, else from the law's table.
int hyper_value(int x, int N, int D, int n, bool cdf, double *r) {
  if (bad_hyper(N, D, n)) return VXERR_DIST_INVALID_PARAMS;
  if (x < hyper_low(N, D, n) || x > hyper_high(D, n)) {
    *r = (cdf && x > hyper_high(D, n)) ? 1.0 : 0.0;
    return 0;
  }
  return from_table(
      [&](double *t) { return VXgetCdfTableHyperGeometric(N, D, n, t); },
      [&](double *t) {
        return zero_truncated(cdf ? VXI_calcDiscreteCdf(x, t, r) : VXI_calcDiscretePdf(x, t, r));
      });
}

}  // namespace

int VXcalcPdfHyperGeometric(int x, int N, int D, int n, double *r) {
  return hyper_value(x, N, D, n, false, r);
}

int VXcalcCdfHyperGeometric(int x, int N, int D, int n, double *r) {
  return hyper_value(x, N, D, n, true, r);
}

int VXcalcCdfInverseHyperGeometric(double prob, int N, int D, int n, int *r) {
  if (bad_hyper(N, D, n)) return VXERR_DIST_INVALID_PARAMS;
  if (!(prob >= 0.0 && prob <= 1.0)) return VXERR_DIST_INVALID_PROBABILITY;
  if (prob == 1.0) {
    *r = hyper_high(D, n);
    return 0;
  }
  int rc =
      from_table([&](double *t) { return VXgetCdfTableHyperGeometric(N, D, n, t); },
                 [&](double *t) { return zero_truncated(VXI_calcDiscreteCdfInverse(prob, t, r)); });
  // The table keeps the zero-mass value just below a positive lower end of
  // the support; the quantile never answers below the support.
  if (rc == 0 && *r < hyper_low(N, D, n)) *r = hyper_low(N, D, n);
  return rc;
}

int VXcalcPdfHyperGeometricLI(double x, double N, double D, double n, double *r) {
  const double a[4] = {x, N, D, n};
  return vxi_li_eval(
      4, a,
      [](const int *c, double *v) { return VXcalcPdfHyperGeometric(c[0], c[1], c[2], c[3], v); },
      r);
}

int VXcalcCdfHyperGeometricLI(double x, double N, double D, double n, double *r) {
  const double a[4] = {x, N, D, n};
  return vxi_li_eval(
      4, a,
      [](const int *c, double *v) { return VXcalcCdfHyperGeometric(c[0], c[1], c[2], c[3], v); },
      r);
}

int VXcalcCdfInverseHyperGeometricLI(double prob, double N, double D, double n, double *r) {
  const double a[3] = {N, D, n};
  return vxi_li_eval(
      3, a,
      [prob](const int *c, double *v) {
        int q = 0;
        int rc = VXcalcCdfInverseHyperGeometric(prob, c[0], c[1], c[2], &q);
        *v = q;
        return rc;
      },
      r);
}

// ---- geometric (failures before the first success)

int VXcalcPdfGeometric(int x, double p, double *r) {
  if (!(p > 0.0 && p <= 1.0)) return VXERR_DIST_INVALID_PARAMS;
  *r = x < 0 ? 0.0 : std::pow(1.0 - p, (double)x) * p;
  return 0;
}

int VXcalcCdfGeometric(int x, double p, double *r) {
  if (!(p > 0.0 && p <= 1.0)) return VXERR_DIST_INVALID_PARAMS;
  *r = x < 0 ? 0.0 : 1.0 - std::pow(1.0 - p, (double)x + 1.0);
  return 0;
}

int VXcalcCdfInverseGeometric(double prob, double p, int *r) {
  if (!(p > 0.0 && p <= 1.0)) return VXERR_DIST_INVALID_PARAMS;
  if (prob > 1.0 || std::isnan(prob)) return VXERR_DIST_INVALID_PROBABILITY;
  // With p = 1 the only value is 0 (the ratio of logarithms is undefined).
  if (prob < p || p == 1.0) {
    *r = 0;
    return 0;
  }
  double L = std::log(1.0 - prob) / std::log(1.0 - p);
  double k = std::ceil(L) - 1.0;
  *r = vxdist::to_int(k < 0.0 ? 0.0 : k);
  return 0;
}

int VXcalcPdfGeometricLI(double x, double p, double *r) {
  const double a[1] = {x};
  return vxi_li_eval(
      1, a, [p](const int *c, double *v) { return VXcalcPdfGeometric(c[0], p, v); }, r);
}

int VXcalcCdfGeometricLI(double x, double p, double *r) {
  const double a[1] = {x};
  return vxi_li_eval(
      1, a, [p](const int *c, double *v) { return VXcalcCdfGeometric(c[0], p, v); }, r);
}

// ---- logarithmic

int VXcalcPdfLogarithmic(int x, double p, double *r) {
  if (!(p > 0.0 && p < 1.0)) return VXERR_DIST_INVALID_PARAMS;
  *r = x <= 0 ? 0.0 : -std::pow(p, (double)x) / (x * std::log(1.0 - p));
  return 0;
}

int VXcalcLimitingXLogarithmic(double p, int *r) {
  if (!(p > 0.0 && p <= 0.9999)) return VXERR_DIST_INVALID_PARAMS;
  double m = -p / ((1.0 - p) * std::log(1.0 - p));
  int lo = ceil_int(m), hi = ceil_int(200.0 * m + m);
  while (hi != lo && hi != lo + 1) {
    int mid = floor_int(((double)lo + hi) / 2.0);
    double f1 = 0.0, f0 = 0.0;
    VXcalcPdfLogarithmic(mid, p, &f1);
    VXcalcPdfLogarithmic(mid - 1, p, &f0);
    if (f1 < 1e-15 && f0 >= 1e-15) {
      *r = mid;
      return 0;
    }
    if (f1 >= 1e-15)
      lo = mid;
    else
      hi = mid - 1;
  }
  *r = hi;
  return 0;
}

int VXcalcCdfLogarithmic(int x, double p, double *r) {
  if (!(p > 0.0 && p < 1.0)) return VXERR_DIST_INVALID_PARAMS;
  if (x <= 0) {
    *r = 0.0;
    return 0;
  }
  const double lp = std::log(p);
  double s = 0.0;
  for (int k = 1; k <= x; k++) {
    double t = std::exp(k * lp - std::log((double)k));
    if (t == 0.0) break;  // every further term underflows as well
    s += t;
  }
  double F = -s / std::log(1.0 - p);
  if (F <= 0.9) {
    *r = F;
    return 0;
  }
  int L;
  int rc = VXcalcLimitingXLogarithmic(p, &L);
  if (rc != 0) return rc;
  *r = x > L ? 1.0 : F;
  return 0;
}

int VXcalcCdfInverseLogarithmic(double prob, double p, int *r) {
  if (!(p > 0.0 && p <= 0.9999)) return VXERR_DIST_INVALID_PARAMS;
  if (!(prob >= 0.0 && prob <= 1.0)) return VXERR_DIST_INVALID_PROBABILITY;
  if (prob == 0.0) {
    *r = 0;
    return 0;
  }
  int L;
  int rc = VXcalcLimitingXLogarithmic(p, &L);
  if (rc != 0) return rc;
  if (prob >= 0.9999999999999) {
    *r = L;
    return 0;
  }
  int lo = 1, hi = L;
  while (hi != lo && hi != lo + 1) {
    int mid = floor_int(((double)lo + hi) / 2.0);
    double F1, F0 = 0.0;
    rc = VXcalcCdfLogarithmic(mid, p, &F1);
    if (rc == 0 && mid - 1 > 0) rc = VXcalcCdfLogarithmic(mid - 1, p, &F0);
    if (rc != 0) return rc;
    if (F0 < prob && prob <= F1) {
      *r = mid;
      return 0;
    }
    if (prob <= F0)
      hi = mid - 1;
    else
      lo = mid;
  }
  *r = hi;
  return 0;
}

int VXcalcPdfLogarithmicLI(double x, double p, double *r) {
  const double a[1] = {x};
  return vxi_li_eval(
      1, a, [p](const int *c, double *v) { return VXcalcPdfLogarithmic(c[0], p, v); }, r);
}

int VXcalcCdfLogarithmicLI(double x, double p, double *r) {
  const double a[1] = {x};
  return vxi_li_eval(
      1, a, [p](const int *c, double *v) { return VXcalcCdfLogarithmic(c[0], p, v); }, r);
}

// ---- negative binomial (r, p)

namespace {

bool bad_negbin(double rr, double p) { return !(rr > 0.0) || !(p > 0.0 && p < 1.0); }

void negbin_bracket(double rr, double p, double *m, double *c) {
  *m = (1.0 - p) * rr / p;
  *c = (p <= 0.99 && rr >= 8.0) ? 1000.0 : 100000.0;
}

}  // namespace

int VXcalcPdfNegativeBinomial(int x, double rr, double p, double *r) {
  if (bad_negbin(rr, p)) return VXERR_DIST_INVALID_PARAMS;
  if (x < 0) {
    *r = 0.0;
    return 0;
  }
  double gxr, gr;
  int rc = VXI_calcLogGama(x + rr, &gxr);
  if (rc == 0) rc = VXI_calcLogGama(rr, &gr);
  if (rc != 0) return rc;
  *r = std::exp(x * std::log(1.0 - p) + (gxr - gr - VXI_getLogOfFactorial(x) + rr * std::log(p)));
  return 0;
}

int VXcalcCdfNegativeBinomial(int x, double rr, double p, double *r) {
  if (bad_negbin(rr, p)) return VXERR_DIST_INVALID_PARAMS;
  if (x < 0) {
    *r = 0.0;
    return 0;
  }
  return VXI_calcRegIncompleteBetaFunction(p, rr, (double)x + 1.0, r);
}

int VXcalcLimitingXNegativeBinomial(double rr, double p, int side, int *r) {
  if (bad_negbin(rr, p)) return VXERR_DIST_INVALID_PARAMS;
  double m, c;
  negbin_bracket(rr, p, &m, &c);
  int rc;
  if (side == 1) {
    int lo = ceil_int(m), hi = ceil_int(m + c * m);
    while (hi != lo && hi != lo + 1) {
      int mid = floor_int(((double)lo + hi) / 2.0);
      double f1, f0;
      if ((rc = VXcalcPdfNegativeBinomial(mid, rr, p, &f1)) != 0) return rc;
      if ((rc = VXcalcPdfNegativeBinomial(mid - 1, rr, p, &f0)) != 0) return rc;
      if (f1 < 1e-13 && f0 >= 1e-13) {
        *r = mid;
        return 0;
      }
      if (f1 >= 1e-13)
        lo = mid;
      else
        hi = mid - 1;
    }
    *r = hi;
    return 0;
  }
  int lo = 0, hi = ceil_int(m);
  while (hi != lo && hi != lo + 1) {
    int mid = floor_int(((double)lo + hi) / 2.0);
    double f1, f0;
    if ((rc = VXcalcPdfNegativeBinomial(mid, rr, p, &f1)) != 0) return rc;
    if ((rc = VXcalcPdfNegativeBinomial(mid - 1, rr, p, &f0)) != 0) return rc;
    if (f0 < 1e-13 && f1 >= 1e-13) {
      *r = mid;
      return 0;
    }
    if (f0 >= 1e-13)
      hi = mid - 1;
    else
      lo = mid;
  }
  *r = lo;
  return 0;
}

int VXcalcCdfInverseNegativeBinomial(double prob, double rr, double p, int *r) {
  if (!(rr >= 0.1) || !(p > 0.0 && p <= 0.9999)) return VXERR_DIST_INVALID_PARAMS;
  if (!(prob >= 0.0 && prob <= 1.0)) return VXERR_DIST_INVALID_PROBABILITY;
  if (prob == 0.0) return VXcalcLimitingXNegativeBinomial(rr, p, 2, r);
  if (prob == 1.0) return VXcalcLimitingXNegativeBinomial(rr, p, 1, r);
  double m, c;
  negbin_bracket(rr, p, &m, &c);
  int lo, hi;
  if (prob <= 0.5) {
    lo = 0;
    hi = ceil_int(m);
  } else {
    lo = floor_int(m) - 1;
    if (floor_int(m) == 0) lo = 0;
    hi = ceil_int(m + c * m);
  }
  double F;
  int rc = VXcalcCdfNegativeBinomial(lo, rr, p, &F);
  if (rc != 0) return rc;
  if (prob <= F) {
    *r = lo;
    return 0;
  }
  if ((rc = VXcalcCdfNegativeBinomial(hi, rr, p, &F)) != 0) return rc;
  if (prob >= F) {
    *r = hi;
    return 0;
  }
  while (hi != lo && hi != lo + 1) {
    int mid = floor_int(((double)lo + hi) / 2.0);
    double F1, F0;
    if ((rc = VXcalcCdfNegativeBinomial(mid, rr, p, &F1)) != 0) return rc;
    if ((rc = VXcalcCdfNegativeBinomial(mid - 1, rr, p, &F0)) != 0) return rc;
    if (F0 < prob && prob <= F1) {
      *r = mid;
      return 0;
    }
    if (prob <= F0)
      hi = mid - 1;
    else
      lo = mid;
  }
  *r = hi;
  return 0;
}

int VXcalcPdfNegativeBinomialLI(double x, double rr, double p, double *r) {
  const double a[1] = {x};
  return vxi_li_eval(
      1, a, [rr, p](const int *c, double *v) { return VXcalcPdfNegativeBinomial(c[0], rr, p, v); },
      r);
}

int VXcalcCdfNegativeBinomialLI(double x, double rr, double p, double *r) {
  const double a[1] = {x};
  return vxi_li_eval(
      1, a, [rr, p](const int *c, double *v) { return VXcalcCdfNegativeBinomial(c[0], rr, p, v); },
      r);
}

// ---- beta-binomial (n, alpha, beta): sums of terms relative to the mass at
// M, each run stopping at the first term below 1e-13.

namespace {

struct bb_law_t {
  int n;
  double a, b;
  int M;
  double up(int v, double prev) const {  // term(v) from term(v - 1)
    return prev * ((double)(n + 1 - v) / v) * (a - 1.0 + v) / (b + n - v);
  }
  double down(int v, double next) const {  // term(v) from term(v + 1)
    return next * ((double)(v + 1) / (n - v)) * (b + n - 1.0 - v) / (a + v);
  }
};

bb_law_t bb_make(int n, double a, double b) {
  bb_law_t L{n, a, b, 0};
  double m = std::floor(n * a / (a + b) + 0.999999);
  L.M = m > n ? n : (m < 0 ? 0 : (int)m);
  return L;
}

bool bad_bb(int n, double a, double b) { return n < 0 || !(a > 0.0) || !(b > 0.0); }

// Sum of the kept upward terms; *stop receives the value whose term fell
// below the cut (n + 1 when the run reached n).
double bb_up_sum(const bb_law_t &L, int *stop, int upto, double *part) {
  double t = 1.0, sum = 0.0;
  if (part) *part = 0.0;
  *stop = L.n + 1;
  for (int v = L.M + 1; v <= L.n; v++) {
    t = L.up(v, t);
    if (t < 1e-13) {
      *stop = v;
      break;
    }
    sum += t;
    if (part && v <= upto) *part += t;
  }
  return sum;
}

double bb_down_sum(const bb_law_t &L, int *stop, int upto, double *part) {
  double t = 1.0, sum = 0.0;
  if (part) *part = 0.0;
  *stop = -1;
  for (int v = L.M - 1; v >= 0; v--) {
    t = L.down(v, t);
    if (t < 1e-13) {
      *stop = v;
      break;
    }
    sum += t;
    if (part && v <= upto) *part += t;
  }
  return sum;
}

// Term of value x relative to the mass at M, following the recurrences.
double bb_term(const bb_law_t &L, int x) {
  double t = 1.0;
  if (x > L.M)
    for (int v = L.M + 1; v <= x && t != 0.0; v++) t = L.up(v, t);
  else
    for (int v = L.M - 1; v >= x && t != 0.0; v--) t = L.down(v, t);
  return t;
}

}  // namespace

int VXcalcPdfBetaBinomial(int x, int n, double alpha, double beta, double *r) {
  if (bad_bb(n, alpha, beta)) return VXERR_DIST_INVALID_PARAMS;
  if (x < 0 || x > n) {
    *r = 0.0;
    return 0;
  }
  bb_law_t L = bb_make(n, alpha, beta);
  int up_stop, down_stop;
  double up = bb_up_sum(L, &up_stop, 0, nullptr);
  if (x > L.M && up_stop <= x) {
    *r = 0.0;
    return 0;
  }
  double down = bb_down_sum(L, &down_stop, 0, nullptr);
  if (x < L.M && down_stop >= x) {
    *r = 0.0;
    return 0;
  }
  *r = bb_term(L, x) / (1.0 + up + down);
  return 0;
}

int VXcalcCdfBetaBinomial(int x, int n, double alpha, double beta, double *r) {
  if (bad_bb(n, alpha, beta)) return VXERR_DIST_INVALID_PARAMS;
  if (x < 0 || x >= n) {
    *r = x < 0 ? 0.0 : 1.0;
    return 0;
  }
  bb_law_t L = bb_make(n, alpha, beta);
  int up_stop, down_stop;
  if (L.M <= x) {
    double part;
    double up = bb_up_sum(L, &up_stop, x, &part);
    if (up_stop <= x) {
      *r = 1.0;
      return 0;
    }
    double W = 1.0 + part, A = 1.0 + up;
    double down = bb_down_sum(L, &down_stop, 0, nullptr);
    double F = (W + down) / (A + down);
    *r = F < 1.0 ? F : 1.0;
    return 0;
  }
  double part;
  double down = bb_down_sum(L, &down_stop, x, &part);
  if (down_stop >= x) {
    *r = 0.0;
    return 0;
  }
  double up = bb_up_sum(L, &up_stop, 0, nullptr);
  *r = part / (down + 1.0 + up);
  return 0;
}

int VXcalcCdfInverseBetaBinomial(double prob, int n, double alpha, double beta, int *r) {
  if (bad_bb(n, alpha, beta)) return VXERR_DIST_INVALID_PARAMS;
  if (!(prob >= 0.0 && prob <= 1.0)) return VXERR_DIST_INVALID_X;
  if (prob == 0.0) {
    *r = 0;
    return 0;
  }
  if (std::fabs(prob - 1.0) <= 1e-13) {
    *r = n;
    return 0;
  }
  bb_law_t L = bb_make(n, alpha, beta);
  int up_stop, down_stop;
  double T = 1.0 + bb_up_sum(L, &up_stop, 0, nullptr) + bb_down_sum(L, &down_stop, 0, nullptr);
  const double target = prob - 1e-13;
  // F(M - 1): every term below M, computed on past the cut until they vanish.
  double below = 0.0, t = 1.0;
  for (int v = L.M - 1; v >= 0; v--) {
    t = L.down(v, t);
    if (t == 0.0) break;
    below += t;
  }
  double F = below / T;
  if (L.M > 0 && prob < F) {
    int k = L.M - 1;
    double tk = bb_term(L, k);
    while (k > 0 && F - tk / T >= target) {
      F -= tk / T;
      tk = L.down(k - 1, tk);
      k--;
    }
    *r = k;
    return 0;
  }
  int k = L.M;
  F += 1.0 / T;
  t = 1.0;
  while (F < target && k < n) {
    k++;
    t = L.up(k, t);
    if (t == 0.0) {  // the distribution function cannot grow any more
      *r = n;
      return 0;
    }
    F += t / T;
  }
  *r = F >= target ? k : n;
  return 0;
}

int VXcalcPdfBetaBinomialLI(double x, double n, double alpha, double beta, double *r) {
  const double a[2] = {x, n};
  return vxi_li_eval(
      2, a,
      [alpha, beta](const int *c, double *v) {
        return VXcalcPdfBetaBinomial(c[0], c[1], alpha, beta, v);
      },
      r);
}

int VXcalcCdfBetaBinomialLI(double x, double n, double alpha, double beta, double *r) {
  const double a[2] = {x, n};
  return vxi_li_eval(
      2, a,
      [alpha, beta](const int *c, double *v) {
        return VXcalcCdfBetaBinomial(c[0], c[1], alpha, beta, v);
      },
      r);
}

int VXcalcCdfInverseBetaBinomialLI(double prob, double n, double alpha, double beta, double *r) {
  const double a[1] = {n};
  return vxi_li_eval(
      1, a,
      [prob, alpha, beta](const int *c, double *v) {
        int q = 0;
        int rc = VXcalcCdfInverseBetaBinomial(prob, c[0], alpha, beta, &q);
        *v = q;
        return rc;
      },
      r);
}
