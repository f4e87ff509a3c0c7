// Discrete CDF tables: the builder scheme shared by the binomial, negative
// binomial, hypergeometric and Poisson laws, the logarithmic builder, the
// three lookups, the Multiple family that keeps a caller's table between
// calls, and the LI rule.
#include "sampling/distrib/cdf_table.h"

#include <climits>
#include <cmath>

#include "sampling/distrib/distrib.h"
#include "sampling/distrib/distrib_util.h"
#include "varno/errors.h"

namespace {

inline int slot_int(const double *t, int i) { return vxdist::to_int(t[i]); }

bool usable(const double *t) {
  long long first = slot_int(t, kTabFirst), last = slot_int(t, kTabLast);
  long long off = slot_int(t, kTabOff), cap = slot_int(t, kTabCap);
  return off >= 0 && last >= first && last + off - first < cap;
}

void clear_header(double *table, int nparams) {
  table[kTabType] = 0.0;
  for (int i = 0; i < nparams; i++) table[5 + i] = 0.0;
}

int fail_table(double *table, int nparams) {
  clear_header(table, nparams);
  return VXERR_ARRAY_OUT_OF_BOUNDS;
}

}  // namespace

int vxi_build_cdf_table(const cdf_law_t &law, double *table) {
  const int cap = slot_int(table, kTabCap), off = law.off;
  table[kTabType] = law.type;
  table[kTabOff] = off;
  for (int i = 0; i < law.nparams; i++) table[5 + i] = law.params[i];
  // No room for a run, or a start value whose run would leave the int range.
  if (cap < off + 2 || law.M < 0 || law.M > INT_MAX - cap) return fail_table(table, law.nparams);
  const int M = static_cast<int>(law.M);
  const int S = M - (cap - 1 - off) > 0 ? M - (cap - 1 - off) : 0;
  double U = 1.0;
  for (int pass = 0; pass < 64; pass++) {
    // Downward run from M, written below the last slot.
    int pos = cap - 1, v = M;
    table[pos] = U;
    double t = U;
    while (v > S) {
      t = t * law.down(v);
      table[--pos] = t;
      v--;
      if (!(t > 1e-13)) break;
    }
    if (pos <= off) return fail_table(table, law.nparams);  // no room left above the run
    // Shift the run so that its lowest value sits in slot off.
    const int lowest = v, count = cap - pos;
    for (int i = 0; i < count; i++) table[off + i] = table[pos + i];
    // The slots the run leaves (above its new end) are cleared.
    for (int i = (off + count > pos ? off + count : pos); i < cap; i++) table[i] = -1.0;
    // Upward run.
    int top = off + count - 1, w = M;
    t = U;
    while (w < law.upper) {
      w++;
      t = t * law.up(w);
      if (top + 1 >= cap - 1) return fail_table(table, law.nparams);
      table[++top] = t;
      if (!(t > 1e-13)) break;
    }
    table[kTabFirst] = lowest;
    table[kTabLast] = w;
    double sum = 0.0;
    for (int i = off; i <= top; i++) sum += table[i];
    if (sum >= 0.9999999999999 && sum <= 1.0000000000001) {
      double run = 0.0;
      for (int i = off; i <= top; i++) {
        run += table[i];
        table[i] = run;
      }
      return 0;
    }
    if (!(sum > 0.0) || std::isinf(sum)) break;
    U = U / sum;
    for (int i = off; i <= top; i++) table[i] = -1.0;
  }
  return fail_table(table, law.nparams);
}

int VXinitializeCdfArray(int size, double *table) {
  if (table == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (size < 6) return VXERR_ARRAY_OUT_OF_BOUNDS;
  table[kTabType] = 0.0;
  table[kTabCap] = size;
  return 0;
}

int VXI_calcDiscreteCdf(int k, const double *t, double *r) {
  if (!usable(t)) return VXERR_ARRAY_OUT_OF_BOUNDS;
  int first = slot_int(t, kTabFirst), last = slot_int(t, kTabLast), off = slot_int(t, kTabOff);
  if (k < first) {
    *r = 0.0;
    return VXERR_DIST_TRUNCATED;
  }
  if (k > last) {
    *r = 1.0;
    return VXERR_DIST_TRUNCATED;
  }
  *r = t[off + (k - first)];
  return 0;
}

int VXI_calcDiscretePdf(int k, const double *t, double *r) {
  if (!usable(t)) return VXERR_ARRAY_OUT_OF_BOUNDS;
  int first = slot_int(t, kTabFirst), last = slot_int(t, kTabLast), off = slot_int(t, kTabOff);
  if (k < first || k > last) {
    *r = 0.0;
    return VXERR_DIST_TRUNCATED;
  }
  int i = off + (k - first);
  *r = k == first ? t[i] : t[i] - t[i - 1];
  return 0;
}

int VXI_calcDiscreteCdfInverse(double prob, const double *t, int *r) {
  if (!usable(t)) return VXERR_ARRAY_OUT_OF_BOUNDS;
  int first = slot_int(t, kTabFirst), last = slot_int(t, kTabLast), off = slot_int(t, kTabOff);
  if (prob == 1.0) {
    *r = last;
    return 0;
  }
  if (prob == 0.0 || prob <= t[off] || std::isnan(prob)) {
    *r = first;
    return 0;
  }
  int lo = off, hi = off + (last - first);
  while (lo <= hi) {
    int mid = lo + (hi - lo) / 2;
    if (prob > t[mid]) {
      lo = mid + 1;
    } else if (mid == off || prob > t[mid - 1]) {
      *r = first + (mid - off);
      return 0;
    } else {
      hi = mid - 1;
    }
  }
  *r = last;  // above the last cumulative value of a truncated table
  return 0;
}

// ---- builders

int VXgetCdfTableBinomial(int n, double p, double *table) {
  cdf_law_t law;
  law.type = 701;
  law.off = 7;
  law.nparams = 2;
  law.params[0] = n;
  law.params[1] = p;
  law.M = static_cast<long long>(std::ceil(n * p));
  const double q = 1.0 - p;
  law.down = [n, p, q](int v) { return v * (q / p) / (n - v + 1); };
  law.up = [n, p, q](int v) { return (n - v + 1) * (p / q) / v; };
  law.upper = n;
  return vxi_build_cdf_table(law, table);
}

int VXgetCdfTableNegativeBinomial(double rr, double p, double *table) {
  cdf_law_t law;
  law.type = 704;
  law.off = 7;
  law.nparams = 2;
  law.params[0] = rr;
  law.params[1] = p;
  double m = rr > 1.0 ? std::floor((rr - 1.0) * (1.0 - p) / p) : 0.0;
  law.M = m > 4e18 || std::isnan(m) ? -1 : static_cast<long long>(m);
  law.down = [rr, p](int v) { return v / ((v + rr - 1.0) * (1.0 - p)); };
  law.up = [rr, p](int v) { return (v + rr - 1.0) * (1.0 - p) / v; };
  law.upper = INT_MAX;
  return vxi_build_cdf_table(law, table);
}

int VXgetCdfTableHyperGeometric(int N, int D, int n, double *table) {
  cdf_law_t law;
  law.type = 708;
  law.off = 8;
  law.nparams = 3;
  law.params[0] = N;
  law.params[1] = D;
  law.params[2] = n;
  law.M = ((long long)D + 1) * ((long long)n + 1) / ((long long)N + 2);
  law.down = [N, D, n](int v) {
    return (double)v * (double)((long long)N - D - n + v) /
           ((double)((long long)D - v + 1) * (double)((long long)n - v + 1));
  };
  law.up = [N, D, n](int v) {
    return (double)((long long)D - v + 1) * (double)((long long)n - v + 1) /
           ((double)v * (double)((long long)N - D - n + v));
  };
  law.upper = D < n ? D : n;
  return vxi_build_cdf_table(law, table);
}

int VXgetCdfTablePoisson(double lambda, double *table) {
  cdf_law_t law;
  law.type = 706;
  law.off = 6;
  law.nparams = 1;
  law.params[0] = lambda;
  double m = std::floor(lambda);
  law.M = m > 4e18 || std::isnan(m) ? -1 : static_cast<long long>(m);
  law.down = [lambda](int v) { return v / lambda; };
  law.up = [lambda](int v) { return lambda / v; };
  law.upper = INT_MAX;
  return vxi_build_cdf_table(law, table);
}

int VXgetCdfTableLogarithmic(double p, double *table) {
  const int cap = slot_int(table, kTabCap);
  table[kTabType] = 707;
  table[kTabOff] = 6;
  table[5] = p;
  if (cap < 8) return fail_table(table, 1);
  double t = -p / std::log(1.0 - p);
  int pos = 6, v = 1;
  table[pos] = t;
  while (t > 1e-13) {
    v++;
    t = t * p * (v - 1) / v;
    if (pos + 1 >= cap - 1) return fail_table(table, 1);
    table[++pos] = t;
  }
  table[kTabFirst] = 1;
  table[kTabLast] = v;
  double run = 0.0;
  for (int i = 6; i <= pos; i++) {
    run += table[i];
    table[i] = run;
  }
  return 0;
}

// ---- Multiple family

namespace {

// True when the table holds the law with exactly these parameters (integer
// parameters compared after truncating the slot).
bool same_law(const double *t, int type, int n, const double *params, const bool *integral) {
  if (slot_int(t, kTabType) != type) return false;
  for (int i = 0; i < n; i++) {
    if (integral[i] ? slot_int(t, 5 + i) != vxdist::to_int(params[i]) : t[5 + i] != params[i])
      return false;
  }
  return true;
}

}  // namespace

namespace {

using lookup_fn = int (*)(int, const double *, double *);

bool bad_binomial(int n, double p) { return n < 0 || !(p >= 0.0 && p <= 1.0); }

int binomial_table(int n, double p, double *table) {
  const double prm[2] = {(double)n, p};
  const bool integral[2] = {true, false};
  if (same_law(table, 701, 2, prm, integral)) return 0;
  return VXgetCdfTableBinomial(n, p, table);
}

int multiple_binomial(int k, int n, double p, double *table, double *r, lookup_fn lookup) {
  if (bad_binomial(n, p)) return VXERR_DIST_INVALID_PARAMS;
  if (k < 0) {
    *r = 0.0;
    return VXERR_DIST_INVALID_X;
  }
  int rc = binomial_table(n, p, table);
  return rc != 0 ? rc : lookup(k, table, r);
}

bool bad_hyper(int N, int D, int n) { return N < 0 || D < 0 || n < 0 || D > N || n > N; }

int hyper_table(int N, int D, int n, double *table) {
  const double prm[3] = {(double)N, (double)D, (double)n};
  const bool integral[3] = {true, true, true};
  if (same_law(table, 708, 3, prm, integral)) return 0;
  return VXgetCdfTableHyperGeometric(N, D, n, table);
}

int multiple_hyper(int k, int N, int D, int n, double *table, double *r, lookup_fn lookup) {
  if (bad_hyper(N, D, n)) return VXERR_DIST_INVALID_PARAMS;
  long long lo = (long long)n + D - N;
  if (k < (lo > 0 ? lo : 0) || k > (D < n ? D : n)) {
    *r = 0.0;
    return VXERR_DIST_INVALID_X;
  }
  int rc = hyper_table(N, D, n, table);
  return rc != 0 ? rc : lookup(k, table, r);
}

int log_table(double p, double *table) {
  const double prm[1] = {p};
  const bool integral[1] = {false};
  if (same_law(table, 707, 1, prm, integral)) return 0;
  return VXgetCdfTableLogarithmic(p, table);
}

int multiple_log(int k, double p, double *table, double *r, lookup_fn lookup) {
  if (!(p > 0.0 && p < 1.0)) return VXERR_DIST_INVALID_PARAMS;
  if (k < 1) {
    *r = 0.0;
    return VXERR_DIST_INVALID_X;
  }
  int rc = log_table(p, table);
  return rc != 0 ? rc : lookup(k, table, r);
}

bool bad_negbin(double rr, double p) { return !(rr > 0.0) || !(p > 0.0 && p < 1.0); }

int negbin_table(double rr, double p, double *table) {
  const double prm[2] = {rr, p};
  const bool integral[2] = {false, false};
  if (same_law(table, 704, 2, prm, integral)) return 0;
  return VXgetCdfTableNegativeBinomial(rr, p, table);
}

int multiple_negbin(int k, double rr, double p, double *table, double *r, lookup_fn lookup) {
  if (bad_negbin(rr, p)) return VXERR_DIST_INVALID_PARAMS;
  if (k < 0) {
    *r = 0.0;
    return VXERR_DIST_INVALID_X;
  }
  int rc = negbin_table(rr, p, table);
  return rc != 0 ? rc : lookup(k, table, r);
}

}  // namespace

int VXcalcMultiplePdfBinomial(int k, int n, double p, double *table, double *r) {
  return multiple_binomial(k, n, p, table, r, VXI_calcDiscretePdf);
}

int VXcalcMultipleCdfBinomial(int k, int n, double p, double *table, double *r) {
  return multiple_binomial(k, n, p, table, r, VXI_calcDiscreteCdf);
}

int VXcalcMultipleCdfInverseBinomial(double prob, int n, double p, double *table, int *r) {
  if (bad_binomial(n, p)) return VXERR_DIST_INVALID_PARAMS;
  if (!(prob >= 0.0 && prob <= 1.0)) return VXERR_DIST_INVALID_PROBABILITY;
  if (prob == 1.0) {
    *r = n;
    return 0;
  }
  int rc = binomial_table(n, p, table);
  return rc != 0 ? rc : VXI_calcDiscreteCdfInverse(prob, table, r);
}

int VXcalcMultiplePdfHyperGeometric(int k, int N, int D, int n, double *table, double *r) {
  return multiple_hyper(k, N, D, n, table, r, VXI_calcDiscretePdf);
}

int VXcalcMultipleCdfHyperGeometric(int k, int N, int D, int n, double *table, double *r) {
  return multiple_hyper(k, N, D, n, table, r, VXI_calcDiscreteCdf);
}

int VXcalcMultipleCdfInverseHyperGeometric(double prob, int N, int D, int n, double *table,
                                           int *r) {
  if (bad_hyper(N, D, n)) return VXERR_DIST_INVALID_PARAMS;
  if (!(prob >= 0.0 && prob <= 1.0)) return VXERR_DIST_INVALID_PROBABILITY;
  if (prob == 1.0) {
    *r = D < n ? D : n;
    return 0;
  }
  int rc = hyper_table(N, D, n, table);
  return rc != 0 ? rc : VXI_calcDiscreteCdfInverse(prob, table, r);
}

int VXcalcMultiplePdfLogarithmic(int k, double p, double *table, double *r) {
  return multiple_log(k, p, table, r, VXI_calcDiscretePdf);
}

int VXcalcMultipleCdfLogarithmic(int k, double p, double *table, double *r) {
  return multiple_log(k, p, table, r, VXI_calcDiscreteCdf);
}

int VXcalcMultipleCdfInverseLogarithmic(double prob, double p, double *table, int *r) {
  if (!(p > 0.0 && p < 1.0)) return VXERR_DIST_INVALID_PARAMS;
  if (!(prob >= 0.0 && prob < 1.0)) return VXERR_DIST_INVALID_PROBABILITY;
  int rc = log_table(p, table);
  return rc != 0 ? rc : VXI_calcDiscreteCdfInverse(prob, table, r);
}

int VXcalcMultiplePdfNegativeBinomial(int k, double rr, double p, double *table, double *r) {
  return multiple_negbin(k, rr, p, table, r, VXI_calcDiscretePdf);
}

int VXcalcMultipleCdfNegativeBinomial(int k, double rr, double p, double *table, double *r) {
  return multiple_negbin(k, rr, p, table, r, VXI_calcDiscreteCdf);
}

int VXcalcMultipleCdfInverseNegativeBinomial(double prob, double rr, double p, double *table,
                                             int *r) {
  if (bad_negbin(rr, p)) return VXERR_DIST_INVALID_PARAMS;
  if (!(prob >= 0.0 && prob <= 1.0)) return VXERR_DIST_INVALID_PROBABILITY;
  int rc = negbin_table(rr, p, table);
  return rc != 0 ? rc : VXI_calcDiscreteCdfInverse(prob, table, r);
}

// ---- LI rule

int vxi_li_eval(int k, const double *args, const std::function<int(const int *, double *)> &f,
                double *result) {
  int lo[4], hi[4];
  double wlo[4], whi[4];
  for (int a = 0; a < k; a++) {
    int i = vxdist::floor_int(args[a]);
    lo[a] = i;
    hi[a] = i < INT_MAX ? i + 1 : i;
    whi[a] = args[a] - i;
    wlo[a] = (static_cast<double>(i) + 1.0) - args[a];
  }
  double sum = 0.0;
  int code = 0;
  for (int corner = 0; corner < (1 << k); corner++) {
    int at[4];
    double w = 1.0;
    for (int a = 0; a < k; a++) {
      bool up = (corner >> (k - 1 - a)) & 1;  // the last argument varies fastest
      at[a] = up ? hi[a] : lo[a];
      w *= up ? whi[a] : wlo[a];
    }
    double v = 0.0;
    code = f(at, &v);
    if (code != 0 && code != VXERR_DIST_TRUNCATED) return code;
    sum += w * v;
  }
  *result = sum;
  return code;
}
