// Weighted histograms: sorting and scanning the sample, the range, the bin
// count by the cube-root, normal-reference or distinct-value rule, the
// binning, and the printed table.
#include "sampling/histogram.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "clib/base/model.h"
#include "sampling/rank.h"
#include "sampling/samp_stats.h"
#include "sampling/sort.h"
#include "sampling/xsp_sort.h"
#include "spex/stoc_samplers.h"
#include "varno/errors.h"
#include "varno/sampling.h"

namespace {

int compare_by_value(int a, int b, void *ctx) {
  return VXI_CompAscend_D(&a, &b, static_cast<const double *>(ctx));
}

bool integral(double x) {
  double f = std::fabs(x - std::trunc(x));
  return (f < 0.5 && f <= 1e-8) || (f > 0.5 && 1.0 - f <= 1e-8);
}

// Bins of the distinct-value grid: the smallest count from D up to nb0 - 1
// that puts every distinct value in a bin of its own, preferring a ratio of
// bin width to smallest gap below 2; nb0 when none does.
int distinct_grid(const std::vector<double> &u, double R, double g, int nb0) {
  const int D = (int)u.size();
  if (nb0 - D <= 1) return nb0;
  std::vector<double> p((size_t)D);
  for (int j = 0; j < D; j++) p[(size_t)j] = (u[(size_t)j] - u[0]) / R;
  p[(size_t)D - 1] = 1.0;
  int first = 0;
  for (int m = D; m < nb0; m++) {
    bool ok = true;
    for (int j = 0; j + 1 < D && ok; j++)
      ok = std::floor(p[(size_t)j] * m) < std::floor(p[(size_t)j + 1] * m);
    if (!ok) continue;
    if (first == 0) first = m;
    if ((R / m) / g < 2.0) return m;
  }
  return first != 0 ? first : nb0;
}

}  // namespace

int vxi_whist(int n, const void *values, const double *weights, int rule, int *nbins, int *counts,
              double lo, double hi, double *probs, double *bmin, double *bmax, double *ledge,
              double *redge, int kind, int maxkey) {
  if (n < 1 || values == nullptr || nbins == nullptr) return VXERR_ERROR_IN_INPUT;
  const bool doubles = kind == 8 || maxkey == INT_MIN;
  std::vector<int> index((size_t)n);
  std::vector<double> xs((size_t)n), ws((size_t)n);
  if (doubles) {
    XSP_nqindex(index.data(), n, compare_by_value, const_cast<void *>(values));
  } else {
    for (int i = 0; i < n; i++) index[(size_t)i] = i;
    if (XSP_bucketindex(maxkey, n, static_cast<const int *>(values), index.data()) != 0)
      return VXERR_OUT_OF_MEMORY;
  }
  bool all_integral = true;
  for (int i = 0; i < n; i++) {
    int e = index[(size_t)i];
    xs[(size_t)i] =
        doubles ? static_cast<const double *>(values)[e] : static_cast<const int *>(values)[e];
    ws[(size_t)i] = weights ? weights[e] : 1.0;
    if (!integral(xs[(size_t)i])) all_integral = false;
  }
  const double mn = xs[0], mx = xs[(size_t)n - 1];
  const double same = (mx - mn) * 1e-8;
  int D = 1;
  double g = 1e30;
  for (int i = 1; i < n; i++) {
    double d = xs[(size_t)i] - xs[(size_t)i - 1];
    if (d > same) {
      D++;
      if (d < g) g = d;
    }
  }
  bool automatic_range = lo == hi;
  if (automatic_range) {
    lo = mn - 1e-13;
    hi = mx + 1e-13;
    // Large values absorb the 1e-13 margin: widen by a few units in the last
    // place so that the range never collapses to nothing.
    double margin = 4.0 * (std::fabs(mn) > std::fabs(mx) ? std::fabs(mn) : std::fabs(mx)) *
                    2.220446049250313e-16;
    if (!(hi - lo > margin)) {
      lo = mn - margin;
      hi = mx + margin;
    }
  } else {
    if (lo > hi) return VXERR_ERROR_IN_INPUT;
    if (mx - hi > 1e-13 || mn - lo < -1e-13) return VXERR_ERROR_IN_INPUT;
  }
  double R = hi - lo, w = 0.0;
  int nb = *nbins;
  if (nb > 0) {
    w = R / nb;
  } else if (nb < 0) {
    double k = -(double)nb;
    if (k == 1.0) k = 2.0;
    double c = std::ceil(R) / k;
    nb = c < 100.0 ? (int)c : 100;
    w = R / nb;
  } else {
    if (D <= 14 && std::floor(R / g + 0.999999) < 30.0) rule = 3;
    if (rule == 2) {
      double s = vxi_std8(n, xs.data());
      double v = std::pow((double)n, 0.3333333333333333) * R / (3.49 * s);
      nb = v < 100.0 && v > -1.0 ? (int)v : (v >= 100.0 ? 100 : 0);
    } else if (rule == 3 && n <= 4999) {
      double v = std::floor(R / g + 0.9999999999999778);
      int nb0 = v < 1.0 ? 1 : (v > 1e6 ? 1000000 : (int)v);
      std::vector<double> u;
      u.push_back(mn);
      for (int i = 1; i < n; i++)
        if (xs[(size_t)i] - xs[(size_t)i - 1] > same) u.push_back(xs[(size_t)i]);
      if ((int)u.size() != D) return VXERR_INTERNAL_ERROR;
      nb = distinct_grid(u, R, g, nb0);
    } else {
      nb = (int)std::floor(1.5 * std::pow((double)n, 0.3333333333333333) + 0.5);
    }
    nb = nb < 1 ? 1 : (nb > 100 ? 100 : nb);
    w = R / nb;
    if (all_integral && rule != 3) {
      w = std::trunc(w) + 1.0;
      if (lo + (nb - 1) * w > hi) {
        int m = nb - 1;
        while (m > 1 && lo + (m - 1) * w > hi) m--;
        nb = m;
      }
    }
    hi = lo + nb * w;
  }
  *nbins = nb;
  std::vector<double> edge((size_t)(nb > 0 ? nb : 0));
  std::vector<int> own_counts;
  int *cnt = counts;
  if (cnt == nullptr && probs != nullptr && weights == nullptr) {
    // Probabilities without weights come from counts: kept here when the
    // caller wants none.
    own_counts.assign((size_t)(nb > 0 ? nb : 0), 0);
    cnt = own_counts.data();
  }
  for (int k = 0; k < nb; k++) {
    if (cnt) cnt[k] = 0;
    if (probs) probs[k] = 0.0;
    if (bmin) bmin[k] = 1e30;
    if (bmax) bmax[k] = -1e30;
    edge[(size_t)k] = lo + k * w;
  }
  for (int i = 0; i < n; i++) {
    double x = xs[(size_t)i];
    double kd = std::floor(nb * (x - lo) / (hi - lo));
    int k = (kd >= -1.0 && kd <= (double)nb) ? (int)kd : -2;
    if (std::fabs(x - hi) < 3.162277660168379e-7 && k == nb) k = nb - 1;
    if (k == -1 && x >= lo - 1e-13) k = 0;  // within the tolerance below lo
    if (k < 0 || k >= nb) return VXERR_INTERNAL_ERROR;
    if (cnt) cnt[k]++;
    if (probs && weights) probs[k] += ws[(size_t)i];
    if (bmin && x < bmin[k]) bmin[k] = x;
    if (bmax && x > bmax[k]) bmax[k] = x;
  }
  for (int k = 0; k < nb; k++) {
    if (ledge) ledge[k] = edge[(size_t)k];
    if (redge) redge[k] = edge[(size_t)k] + w;
    if (probs && !weights) probs[k] = (double)cnt[k] / n;
  }
  return 0;
}

namespace {

// Row text of bin k with frequency f: bin bounds, then a bar of marks.
std::string row_text(int k, double f, double scale, const double *bmin, const double *bmax) {
  char head[96];
  if (bmax != nullptr && bmin != nullptr && f > 0.0)
    std::snprintf(head, sizeof head, "%06d [%13g,%13g] : ", k, bmin[k], bmax[k]);
  else if (bmax != nullptr && bmin != nullptr)
    std::snprintf(head, sizeof head, "%06d [%13s,%13s] : ", k, "-", "-");
  else
    std::snprintf(head, sizeof head, "%06d [%13s,%13s] ", k, "NA", "NA");
  std::string s = head;
  double qd = std::trunc(f / scale);
  long q = qd > 1e6 ? 1000000 : (long)qd;
  if (q <= 0 && f > 0.0) q = 1;
  for (long i = 0; i < q; i++) {
    if (s.size() > 600) {
      s.resize(601);
      s += "++";
      break;
    }
    s += (qd >= 1.0) ? '*' : '.';
  }
  return s;
}

double bar_scale(const std::vector<double> &f) {
  double t = 0.0;
  for (double v : f)
    if (v > 0.0 && std::floor(v) + 1.0 > t) t = std::floor(v) + 1.0;
  return t < 51.0 ? 1.0 : t / 50.0;
}

}  // namespace

void vxi_whist_disp(VXmodel *model, const char *title, int *nbins, const int *counts,
                    const double *bmin, double geomean, const double *bmax) {
  if (nbins == nullptr) return;
  const int nb = *nbins;
  std::vector<double> f;
  if (nb > 0) {
    if (counts == nullptr) return;
    f.resize((size_t)nb);
    for (int k = 0; k < nb; k++) f[(size_t)k] = counts[k];
  }
  VXlogmod(model, 1, "%s (geomean:%g)\n", title ? title : "", geomean);
  if (nb <= 0) return;
  double scale = bar_scale(f);
  for (int k = 0; k < nb; k++) {
    std::string row = row_text(k, f[(size_t)k], scale, bmin, bmax);
    VXlogmod(model, 1, "%s (%g)", row.c_str(), f[(size_t)k]);
    VXlogmod(model, 1, "%s\n", "");
  }
}

int VXgetHistogram(pVXmodel pModel, int nSampSize, const double *padVals, const double *padWeights,
                   double dHistLow, double dHistHigh, int *pnBins, int *panBinCounts,
                   double *padBinProbs, double *padBinLow, double *padBinHigh,
                   double *padBinLeftEdge, double *padBinRightEdge) {
  if (padVals == nullptr || pnBins == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (nSampSize < 1) return VXERR_ERROR_IN_INPUT;
  std::vector<double> weights;
  if (padWeights != nullptr) {
    double S = 0.0;
    for (int i = 0; i < nSampSize; i++) {
      if (padWeights[i] < 0.0) return VXERR_ERROR_IN_INPUT;
      S += padWeights[i];
    }
    if (!(S > 0.0)) return VXERR_ERROR_IN_INPUT;  // nothing to normalise
    try {
      weights.resize((size_t)nSampSize);
    } catch (...) {
      return VXERR_OUT_OF_MEMORY;
    }
    for (int i = 0; i < nSampSize; i++) weights[(size_t)i] = padWeights[i] / S;
  }
  const double *wts = padWeights ? weights.data() : nullptr;
  const bool settle = *pnBins == 0;
  int rc = settle ? vxi_whist(nSampSize, padVals, wts, 1, pnBins, nullptr, dHistLow, dHistHigh,
                              nullptr, nullptr, nullptr, nullptr, nullptr, 8, INT_MIN)
                  : vxi_whist(nSampSize, padVals, wts, 1, pnBins, panBinCounts, dHistLow, dHistHigh,
                              padBinProbs, padBinLow, padBinHigh, padBinLeftEdge, padBinRightEdge,
                              8, INT_MIN);
  if (rc != 0 || settle || pModel == nullptr || panBinCounts == nullptr ||
      !vxi_stoc_log_ready(pModel))
    return rc;
  const int nb = *pnBins;
  std::vector<double> f((size_t)nb);
  for (int k = 0; k < nb; k++)
    f[(size_t)k] = padBinProbs ? padBinProbs[k] * nSampSize : panBinCounts[k];
  double scale = bar_scale(f);
  char line[128];
  vxi_stoc_log_text(pModel, "\nHistogram of scenario objectives\n\n");
  if (padBinHigh)
    std::snprintf(line, sizeof line, "%6s [%13s,%13s]\n", "Bin", "Low", "High");
  else
    std::snprintf(line, sizeof line, "%6s\n", "Bin");
  vxi_stoc_log_text(pModel, line);
  for (int k = 0; k < nb; k++) {
    std::string row = row_text(k, f[(size_t)k], scale, padBinLow, padBinHigh);
    std::string text = row;
    char tail[64];
    std::snprintf(tail, sizeof tail, " (%g)\n", f[(size_t)k] / nSampSize);
    text += tail;
    vxi_stoc_log_text(pModel, text.c_str());
  }
  vxi_stoc_log_text(pModel, "\n");
  return rc;
}
