// Pricing norm reset and perturbation restore.
#include "clib/simplex/norm_reset.h"

#include <cmath>
#include <cstring>

#include "clib/simplex/glp.h"

int vxi_reset_norms(glp_t *glp, int restore) {
  const int m = glp->m, nt = glp->n + glp->m;
  if (glp->stpedg == 1 && glp->dnorm != nullptr) {
    bool started = glp->iter != 0 && !std::isnan(glp->iter);
    if (started && glp->dnorm0 != nullptr)
      std::memcpy(glp->dnorm, glp->dnorm0, sizeof(double) * m);
    else
      for (int i = 0; i < m; i++) glp->dnorm[i] = 1.0;
  } else if (glp->stpedg == 2 && glp->pweight != nullptr) {
    int pp = glp->pprice;
    if (pp == 1 || pp == 2 || pp == -1) {
      for (int j = 0; j < nt; j++) glp->pweight[j] = glp->cbas[j] < 0 ? 1.0 : 0.0;
    } else if (pp == 3) {
      for (int j = 0; j < nt; j++) glp->pweight[j] = glp->cbas[j] < 0 ? glp->col[j].len : 0.0;
    }
    glp->pwreset = 5000;
  }
  glp->nnormreset++;
  if (restore) vxi_restore_pertold(glp);
  return 0;
}

void vxi_restore_pertold(glp_t *glp) {
  const int m = glp->m, nt = glp->n + glp->m;
  if (glp->pord == 1) {
    if (glp->cycc0 && glp->cycc) std::memcpy(glp->cycc, glp->cycc0, sizeof(double) * nt);
    if (glp->dnorm0 && glp->dnorm) std::memcpy(glp->dnorm, glp->dnorm0, sizeof(double) * m);
  } else if (glp->pord == 0) {
    if (glp->pweight0 && glp->pweight) std::memcpy(glp->pweight, glp->pweight0, sizeof(double) * nt);
    if (glp->rpert0 && glp->rpert) std::memcpy(glp->rpert, glp->rpert0, sizeof(double) * m);
  }
}
