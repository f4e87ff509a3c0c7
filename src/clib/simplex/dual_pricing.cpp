// Dual steepest-edge weight update.
#include "clib/simplex/dual_pricing.h"

#include <algorithm>
#include <cmath>

namespace {

// Relative floor of an updated weight: the update subtracts terms of the
// size of w_i + ratio^2 w_r, so a result below this share of them is
// cancellation noise.
const double kRelFloor = 1e-8;

}  // namespace

void dual_dse_update(double *w, int m, int r, const double *aq, const double *tau, const int *ind,
                     int nnz) {
  const double arq = aq[r];
  const double wr = w[r];
  const int len = ind != nullptr ? nnz : m;
  for (int k = 0; k < len; k++) {
    const int i = ind != nullptr ? ind[k] : k;
    if (i == r || aq[i] == 0.0) continue;
    const double ratio = aq[i] / arq;
    const double scale = w[i] + ratio * ratio * wr;
    const double v = w[i] + ratio * (ratio * wr - 2.0 * tau[i]);
    // The new row i of the inverse is rho_i - ratio rho_r, whose norm may be
    // far below ratio^2 (nearly parallel rows): only the noise floor holds.
    w[i] = std::max(v, kRelFloor * scale);
    if (!std::isfinite(w[i])) w[i] = 1.0;
  }
  w[r] = std::max(wr / (arq * arq), 1e-12);
}
