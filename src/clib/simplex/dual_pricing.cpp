// Dual steepest-edge weight update.
#include "clib/simplex/dual_pricing.h"

#include <algorithm>
#include <cmath>

void dual_dse_update(double *w, int m, int r, const double *aq, const double *tau) {
  const double arq = aq[r];
  const double wr = w[r];
  for (int i = 0; i < m; i++) {
    if (i == r || aq[i] == 0.0) continue;
    const double ratio = aq[i] / arq;
    double v = w[i] + ratio * (ratio * wr - 2.0 * tau[i]);
    w[i] = std::max(v, ratio * ratio);
    if (!std::isfinite(w[i])) w[i] = 1.0;
  }
  w[r] = std::max(wr / (arq * arq), 1e-12);
}
