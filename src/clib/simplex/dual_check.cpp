// Termination checks of the dual simplex.
#include "clib/simplex/dual_check.h"

#include <cmath>

#include "clib/simplex/glp.h"

int check_if_feas_ceps(const glp_t *glp, double tol) {
  if (glp == nullptr || glp->cbas == nullptr || glp->rdc == nullptr || glp->clb == nullptr ||
      glp->cub == nullptr)
    return 1;
  const int nt = glp->n + glp->m;
  const bool phase3 = glp->dphase == 3;
  for (int k = 0; k < nt; k++) {
    if (glp->clb[k] == glp->cub[k]) continue;
    const double d = glp->rdc[k];
    switch (glp->cbas[k]) {
      case -1:
        if (d < -tol) return 0;
        break;
      case -2:
        if (phase3 ? d < -tol : d > tol) return 0;
        break;
      case -3:
        if (std::fabs(d) > tol) return 0;
        break;
      default:
        break;
    }
  }
  return 1;
}
