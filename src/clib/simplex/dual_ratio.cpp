// Bound-flipping ratio test with Harris tolerances.
#include "clib/simplex/dual_ratio.h"

#include <cmath>

namespace {

// Pivot entries below this magnitude are never chosen.
const double kPivTol = 1e-9;

}  // namespace

int dual_ratio_test(const int *status, const double *lb, const double *ub, const double *d,
                    const double *alpha, const std::vector<int> &cols, int dir, double slope,
                    double dtol, double ptol, double inf, std::vector<dual_cand_t> &cands,
                    std::vector<int> &flips) {
  cands.clear();
  flips.clear();
  for (int j : cols) {
    const int s = status[j];
    if (s >= 0 || lb[j] == ub[j]) continue;
    const double a = dir * alpha[j];
    if (s == -1) {
      if (a > kPivTol) cands.push_back({j, (d[j] > 0 ? d[j] : 0.0) / a, a});
    } else if (s == -2) {
      if (a < -kPivTol) cands.push_back({j, (d[j] < 0 ? d[j] : 0.0) / a, -a});
    } else if (std::fabs(a) > kPivTol) {
      cands.push_back({j, std::fabs(d[j]) / std::fabs(a), std::fabs(a)});
    }
  }
  // Each pass takes the group of breakpoints inside the Harris band; the
  // whole group is flipped when the slope stays positive past it.
  size_t live = cands.size();
  while (live > 0) {
    double thmax = HUGE_VAL;
    for (size_t k = 0; k < live; k++) {
      double t = cands[k].ratio + dtol / cands[k].abs_alpha;
      if (t < thmax) thmax = t;
    }
    double red = 0.0;
    bool unbounded_range = false;
    int best = -1;
    double best_a = 0.0;
    for (size_t k = 0; k < live; k++) {
      if (cands[k].ratio > thmax) continue;
      const int j = cands[k].j;
      if (lb[j] > -inf && ub[j] < inf)
        red += cands[k].abs_alpha * (ub[j] - lb[j]);
      else
        unbounded_range = true;
      if (cands[k].abs_alpha > best_a) {
        best_a = cands[k].abs_alpha;
        best = j;
      }
    }
    if (!unbounded_range && slope - red > ptol) {
      slope -= red;
      size_t keep = 0;
      for (size_t k = 0; k < live; k++) {
        if (cands[k].ratio <= thmax)
          flips.push_back(cands[k].j);
        else
          cands[keep++] = cands[k];
      }
      live = keep;
      continue;
    }
    return best;
  }
  return -1;
}
