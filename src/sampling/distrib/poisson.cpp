// The Poisson law: the main method runs the ratio recurrence of the masses
// outward from the mode with relative weights, cuts both tails where a
// weight falls below 1e-13 and rescales the start weight until the weights
// sum to 1 within 2e-13; the same run gives the limiting values and, by
// bisection, the quantile. Closed forms, LI and truncating forms and the
// table family stand beside it.
#include <climits>
#include <cmath>

#include "sampling/distrib/cdf_table.h"
#include "sampling/distrib/distrib.h"
#include "sampling/distrib/distrib_util.h"
#include "varno/errors.h"

namespace {

// Means whose mode does not fit an int have no defined range here.
const double kMaxLambda = 2147483648.0;

struct pois_run_t {
  double lambda;
  int M, L, V;
  double s;  // final weight of M
};

// One pass with start weight s: the range [L, V] and the total T.
double pois_pass(double lambda, int M, double s, int *L, int *V) {
  double down = 0.0;
  int v = M;
  if (M > 0 && s >= 1e-13) {
    double w = s;
    do {
      w = w * v / lambda;
      v--;
      down += w;
    } while (v > 0 && w >= 1e-13);
  }
  *L = v;
  double up = 0.0;
  int u = M;
  if (s >= 1e-13) {
    double w = s;
    for (;;) {
      u++;
      w = w * lambda / u;
      if (w < 1e-13 || u == INT_MAX) break;
      up += w;
    }
  }
  *V = u;
  return down + s + up;
}

void pois_setup(double lambda, pois_run_t *run) {
  run->lambda = lambda;
  run->M = vxdist::floor_int(lambda);
  double s = 1.0;
  for (int pass = 0; pass < 16; pass++) {
    double T = pois_pass(lambda, run->M, s, &run->L, &run->V);
    if (T >= 0.9999999999998 && T <= 1.0000000000002) break;
    s = s / T;
  }
  run->s = s;
}

// Weight of k on the final pass (k in [L, V]).
double pois_weight(const pois_run_t &run, int k) {
  double w = run.s;
  if (k < run.M)
    for (int v = run.M; v > k; v--) w = w * v / run.lambda;
  else
    for (int v = run.M + 1; v <= k; v++) w = w * run.lambda / v;
  return w;
}

// Sum of the weights from L up to k (L <= k <= V).
double pois_cumulative(const pois_run_t &run, int k) {
  double sum = 0.0, w = run.s;
  int v = run.M;
  if (run.M > 0 && run.s >= 1e-13) {
    do {
      w = w * v / run.lambda;
      v--;
      if (v <= k) sum += w;
    } while (v > run.L);
  }
  if (k < run.M) return sum;
  sum += run.s;
  w = run.s;
  for (int u = run.M + 1; u <= k; u++) {
    w = w * run.lambda / u;
    sum += w;
  }
  return sum;
}

bool bad_lambda(double lambda) { return !(lambda >= 0.0) || lambda >= kMaxLambda; }

}  // namespace

int VXcalcPdfPoisson(int k, double lambda, double *r) {
  if (bad_lambda(lambda)) return VXERR_DIST_INVALID_PARAMS;
  if (lambda == 0.0 || k < 0) {
    *r = 0.0;
    return 0;
  }
  pois_run_t run;
  pois_setup(lambda, &run);
  *r = (k >= run.L && k <= run.V) ? pois_weight(run, k) : 0.0;
  return 0;
}

int VXcalcCdfPoisson(int k, double lambda, double *r) {
  if (bad_lambda(lambda)) return VXERR_DIST_INVALID_PARAMS;
  if (lambda == 0.0 || k < 0) {
    *r = 0.0;
    return 0;
  }
  pois_run_t run;
  pois_setup(lambda, &run);
  if (k < run.L)
    *r = 0.0;
  else if (k > run.V)
    *r = 1.0;
  else
    *r = pois_cumulative(run, k);
  return 0;
}

int VXcalcLimitingXPoisson(double lambda, int side, int *r) {
  if (bad_lambda(lambda)) return VXERR_DIST_INVALID_PARAMS;
  if (lambda == 0.0) {
    *r = 0;
    return 0;
  }
  pois_run_t run;
  pois_setup(lambda, &run);
  *r = side == 1 ? run.V : run.L;
  return 0;
}

int VXcalcLimitingXPoissonOld(double lambda, int side, int *r) {
  if (bad_lambda(lambda)) return VXERR_DIST_INVALID_PARAMS;
  int rc;
  if (side == 1) {
    double c = lambda >= 1.0 ? 15.0 : 1000.0;
    int lo = vxdist::ceil_int(lambda), hi = vxdist::ceil_int(c * lambda + lambda);
    while (hi != lo && hi != lo + 1) {
      int u = vxdist::floor_int(((double)lo + hi) / 2.0);
      double pu, pd;
      if ((rc = VXcalcPdfPoisson(u, lambda, &pu)) != 0) return rc;
      if ((rc = VXcalcPdfPoisson(u - 1, lambda, &pd)) != 0) return rc;
      if (pu < 1e-13 && 1e-13 <= pd) {
        *r = u;
        return 0;
      }
      if (pu >= 1e-13)
        lo = u;
      else
        hi = u - 1;
    }
    *r = hi;
    return 0;
  }
  int lo = 0, hi = vxdist::ceil_int(lambda);
  while (hi != lo && hi != lo + 1) {
    int u = vxdist::floor_int(((double)lo + hi) / 2.0);
    double pu, pd;
    if ((rc = VXcalcPdfPoisson(u, lambda, &pu)) != 0) return rc;
    if ((rc = VXcalcPdfPoisson(u - 1, lambda, &pd)) != 0) return rc;
    if (pd < 1e-13 && 1e-13 <= pu) {
      *r = u;
      return 0;
    }
    if (pd >= 1e-13)
      hi = u - 1;
    else
      lo = u;
  }
  *r = lo;
  return 0;
}

int VXcalcPdfPoissonUsingLog(int k, double lambda, double *r) {
  if (bad_lambda(lambda)) return VXERR_DIST_INVALID_PARAMS;
  if (k < 0) {
    *r = 0.0;
    return VXERR_DIST_INVALID_X;
  }
  if (lambda == 0.0) {
    *r = 0.0;
    return 0;
  }
  *r = std::exp(k * std::log(lambda) - lambda - VXI_getLogOfFactorial(k));
  return 0;
}

int VXcalcCdfPoissonUsingGamma(int k, double lambda, double *r) {
  if (bad_lambda(lambda)) return VXERR_DIST_INVALID_PARAMS;
  if (k < 0) {
    *r = 0.0;
    return VXERR_DIST_INVALID_X;
  }
  if (lambda == 0.0) {
    *r = 0.0;
    return 0;
  }
  double a = (double)k + 1.0, g = VXI_getLogOfFactorial(k);
  int ifault = 0;
  double P = gamain_(&lambda, &a, &g, &ifault);
  if (ifault != 0) return ifault;
  *r = 1.0 - P;
  return 0;
}

namespace {

int pois_li(double x, double lambda, bool cdf, double *r) {
  int i = vxdist::floor_int(x);
  int i1 = i < INT_MAX ? i + 1 : i;
  double f0, f1;
  int rc = cdf ? VXcalcCdfPoisson(i, lambda, &f0) : VXcalcPdfPoisson(i, lambda, &f0);
  if (rc != 0 && rc != VXERR_DIST_TRUNCATED) return rc;
  rc = cdf ? VXcalcCdfPoisson(i1, lambda, &f1) : VXcalcPdfPoisson(i1, lambda, &f1);
  if (rc != 0 && rc != VXERR_DIST_TRUNCATED) return rc;
  *r = (x - i) * f1 + (static_cast<double>(i) + 1.0 - x) * f0;
  return 0;
}

}  // namespace

int VXcalcPdfPoissonLI(double x, double lambda, double *r) { return pois_li(x, lambda, false, r); }
int VXcalcCdfPoissonLI(double x, double lambda, double *r) { return pois_li(x, lambda, true, r); }

int VXcalcPdfPoissonTruncation(double x, double lambda, double *r) {
  return VXcalcPdfPoisson(vxdist::floor_int(x), lambda, r);
}

int VXcalcCdfPoissonTruncation(double x, double lambda, double *r) {
  return VXcalcCdfPoisson(vxdist::floor_int(x), lambda, r);
}

int VXcalcCdfInversePoisson(double prob, double lambda, int *r) {
  if (!(lambda >= 0.01) || lambda >= kMaxLambda) return VXERR_DIST_INVALID_PARAMS;
  if (!(prob >= 0.0 && prob <= 1.0)) return VXERR_DIST_INVALID_PROBABILITY;
  pois_run_t run;
  pois_setup(lambda, &run);
  if (prob == 0.0) {
    *r = run.L;
    return 0;
  }
  if (prob == 1.0) {
    *r = run.V;
    return 0;
  }
  int c, e;
  double Fc, Fe;
  auto F = [&run](int k) {
    if (k < run.L) return 0.0;
    if (k > run.V) return 1.0;
    return pois_cumulative(run, k);
  };
  if (prob <= 0.5) {
    if (F(run.L) > prob) {
      *r = run.L;
      return 0;
    }
    c = run.L;
    e = vxdist::ceil_int(lambda);
  } else {
    if (F(run.V) < prob) {
      *r = run.V;
      return 0;
    }
    c = vxdist::floor_int(lambda);
    e = run.V;
  }
  Fc = F(c);
  Fe = F(e);
  for (;;) {
    if (e == c) {
      *r = c;
      return 0;
    }
    if (prob == Fe) {
      *r = e;
      return 0;
    }
    if (prob == Fc) {
      *r = c;
      return 0;
    }
    if (e == c + 1) {
      *r = e;
      return 0;
    }
    int mid = vxdist::floor_int(((double)c + e) / 2.0);
    double F1 = F(mid), F0 = F(mid - 1);
    if (F0 < prob && prob <= F1) {
      *r = mid;
      return 0;
    }
    if (prob <= F0)
      e = mid - 1;
    else
      c = mid;
  }
}

namespace {

int pois_table(double lambda, double *table) {
  if (vxdist::to_int(table[kTabType]) == 706 && table[5] == lambda) return 0;
  return VXgetCdfTablePoisson(lambda, table);
}

int multiple_poisson(int k, double lambda, double *table, double *r,
                     int (*lookup)(int, const double *, double *)) {
  if (bad_lambda(lambda)) return VXERR_DIST_INVALID_PARAMS;
  if (k < 0) {
    *r = 0.0;
    return VXERR_DIST_INVALID_X;
  }
  if (lambda == 0.0) {
    *r = 0.0;
    return 0;
  }
  int rc = pois_table(lambda, table);
  return rc != 0 ? rc : lookup(k, table, r);
}

}  // namespace

int VXcalcMultiplePdfPoisson(int k, double lambda, double *table, double *r) {
  return multiple_poisson(k, lambda, table, r, VXI_calcDiscretePdf);
}

int VXcalcMultipleCdfPoisson(int k, double lambda, double *table, double *r) {
  return multiple_poisson(k, lambda, table, r, VXI_calcDiscreteCdf);
}

int VXcalcMultipleCdfInversePoisson(double prob, double lambda, double *table, int *r) {
  if (bad_lambda(lambda)) return VXERR_DIST_INVALID_PARAMS;
  if (!(prob >= 0.0 && prob <= 1.0)) return VXERR_DIST_INVALID_PROBABILITY;
  int rc = pois_table(lambda, table);
  return rc != 0 ? rc : VXI_calcDiscreteCdfInverse(prob, table, r);
}
