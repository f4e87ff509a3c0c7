// Bound backup, truncation and shifts.
#include "clib/simplex/bounds_shift.h"

#include <cstring>

#include "clib/base/model.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/vec_norms.h"

int vxi_backup_bnds(glp_t *glp) {
  const int nt = glp->n + glp->m;
  std::memcpy(glp->clb0, glp->clb, sizeof(double) * nt);
  std::memcpy(glp->cub0, glp->cub, sizeof(double) * nt);
  return 0;
}

int vxi_restore_bnds(glp_t *glp) {
  const int nt = glp->n + glp->m;
  std::memcpy(glp->clb, glp->clb0, sizeof(double) * nt);
  std::memcpy(glp->cub, glp->cub0, sizeof(double) * nt);
  return 0;
}

int vxi_truncate_bnds(glp_t *glp) {
  const int nt = glp->n + glp->m;
  const double lim = glp->bndlim;
  for (int j = 0; j < nt; j++) {
    if (glp->clb[j] < -lim) glp->clb[j] = -lim;
    if (!(glp->cub[j] <= lim)) glp->cub[j] = lim;
  }
  return 0;
}

int vxi_remove_pshifts(glp_t *glp) {
  const int nt = glp->n + glp->m;
  if (glp->nshift != 0) {
    glp->shiftcnt++;
    if (glp->prtfg) {
      double mx = vec_absmax(glp->shift, nt, "double", 1);
      VXlogmod(glp->model, glp->prtfg,
               "\nWARNING: removing %d shifts, wfact:%d, nloop:%d, cnt:%d, |shift|=%g",
               glp->nshift, glp->wfact, glp->nloop, glp->shiftcnt, mx);
    }
  }
  vxi_restore_bnds(glp);
  std::memset(glp->shiftmask, 0, sizeof(int) * nt);
  std::memset(glp->shift, 0, sizeof(double) * nt);
  glp->nshift = 0;
  return 0;
}

int vxi_remove_dshifts(glp_t *) { return 0; }
