// Objective row and objective cut.
#include "clib/simplex/objrow.h"

#include "clib/base/model.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/lp_export.h"
#include "clib/simplex/pivot_history.h"
#include "varno/errors.h"

#include "clib/simplex/lu_interface.h"

namespace {

void resize_row(glp_t *glp, int delta) {
  const int n = glp->n;
  glp->m += delta;
  glp->nonz += delta * (n + 1);
  for (int j = 0; j < n - 1; j++)
    if (glp->colflags[j] & 0x100) glp->col[j].len += delta;
  glp->col[n - 1].len += delta;
}

}  // namespace

void vxi_spx_request_wfact(glp_t *glp, int reason, const char *file, int line) {
  if (glp->prtfg > 0) {
    int top = glp->pivhist[0] ? glp->pivhist[0]->top : -1;
    int nt = glp->n + glp->m;
    int cb = (glp->pivj >= 0 && glp->pivj < nt && glp->cbas) ? glp->cbas[glp->pivj] : -99;
    double rdc = (glp->pivj >= 0 && glp->pivj < nt && glp->rdc) ? glp->rdc[glp->pivj] : 0.0;
    VXlogmod(glp->model, glp->prtfg,
             "\n%c%6d %8.0f : new wfact(%d):%s (#cnt:%d), fiter=%d, npinf=%d, ndinf=%d, "
             "cbas=%d, pivj=%d, pivi=%d, vleave=%d, rdc=%g, top=%d, ceps=%g, reps=%g, "
             "mkweps=%g, pvteps=%g, file=%s(%d) %s%s %s",
             vxi_spx_method_letter(glp), glp->nfct, glp->iter, reason,
             (reason >= 0 && reason < WFACT_COUNT) ? szWFACT_[reason] : "",
             (reason >= 0 && reason < 20) ? glp->evcount[reason] + 1 : 0, glp->fiter, glp->npinf,
             glp->ndinf, cb, glp->pivj, glp->pivi, glp->pivi >= 0 ? glp->vleave : -1, rdc, top,
             glp->ceps, glp->reps, glp->mkweps, glp->pvteps, file, line,
             glp->npinf == 0 ? "(PF)" : "", glp->ndinf == 0 ? "(DF)" : "", "");
  }
  if (reason >= 0 && reason < 20) glp->evcount[reason]++;
  if (reason >= 0 && reason < WFACT_COUNT) glp->wfact_cnt[reason]++;
  glp->wfact = reason;
}

unsigned vxi_add_objrow(glp_t *glp) {
  if (glp == nullptr || !glp->alloc_objrow) return static_cast<unsigned>(-1);
  if (glp->state & GLP_HAS_OBJROW) return 0;
  resize_row(glp, +1);
  glp->state |= GLP_HAS_OBJROW;
  VXlogmod(glp->model, glp->prtfg, "\nAdded objective row");
  return 0;
}

int vxi_remove_objrow(glp_t *glp, int remmode) {
  if (glp == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (!glp->alloc_objrow) return 0;
  if (remmode == 2) {
    VXI_lu_delete(glp);
    if (!(glp->state & GLP_HAS_OBJROW)) return VXI_lu_create(glp);
  } else if (remmode == 1) {
    VXI_lu_redim(glp, glp->m - 1);
    if (!(glp->state & GLP_HAS_OBJROW)) return 0;
  }
  if (!(glp->state & GLP_HAS_OBJROW)) return 0;
  resize_row(glp, -1);
  VXlogmod(glp->model, glp->prtfg,
           "\nRemoved objective row (remmode:%d) by adjusting sparse cols, m:%d, n:%d, nonz:%d",
           remmode, glp->m, glp->n, glp->nonz);
  glp->cbas[glp->n - 1] = -3;
  glp->state &= ~GLP_HAS_OBJROW;
  if (remmode == 2) return VXI_lu_create(glp);
  return 0;
}

int vxi_pivout_objvar(glp_t *glp) {
  VXlogmod(glp->model, glp->prtfg, "\nPivoting out objvar 'z' from the basis");
  if (!glp->enable_objrow) return -1;
  const int n = glp->n, m = glp->m;
  glp->cbas[n + m - 1] = m - 1;
  glp->rbas[m - 1] = n + m - 1;
  glp->cbas[n - 1] = -3;
  VXlogmod(glp->model, glp->prtfg, "\nvxi_pivout_objvar: pi_m=%g, cbas[%d]=%d, rbas[%d]=%d",
           glp->rdc[n + m - 1], n - 1, glp->cbas[n - 1], m - 1, glp->rbas[m - 1]);
  return 0;
}

int vxi_objcut_actv(glp_t *glp, int on) {
  if (glp == nullptr || !glp->enable_objrow) return VXERR_INFO_NOT_AVAILABLE;
  const int n = glp->n, m = glp->m;
  if (on) {
    if (glp->state & GLP_OBJVAR_FIXED) return 0;
    double c = (glp->state & GLP_ORIGOBJ_BACKEDUP) ? glp->objconst0 : glp->objconst;
    if (vxi_pivout_objvar(glp) != 0) return VXERR_INFO_NOT_AVAILABLE;
    glp->clb[n - 1] = glp->cub[n - 1] = 0;
    glp->objv[n - 1] = 0;
    glp->cbas[n - 1] = -4;
    glp->rhs[m - 1] = glp->tobj - c;
    glp->rhsf[m - 1] = 'N';
    glp->rhs1[m - 1] = glp->rhs[m - 1];
    glp->xstat = XSTAT_CONT;
    vxi_spx_request_wfact(glp, WFACT_INIT, "common.c", 4374);
    glp->state |= GLP_OBJVAR_FIXED;
    if (glp->dump_glp) fwrite_glp(glp, "objcut-on", 0, 1);
    VXlogmod(glp->model, glp->prtfg, "\nActivated objective cut, rhs[%d]=%g, obj=%g, objconst=%g",
             m - 1, glp->rhs[m - 1], glp->tobj, glp->objconst);
    return 0;
  }
  if (!(glp->state & GLP_OBJVAR_FIXED)) return 0;
  glp->clb[n - 1] = -1e30;
  glp->cub[n - 1] = 1e30;
  glp->cbas[n - 1] = -3;
  glp->rhs[m - 1] = 0;
  glp->rhsf[m - 1] = 'N';
  glp->rhs1[m - 1] = 0;
  glp->xstat = XSTAT_CONT;
  vxi_spx_request_wfact(glp, WFACT_INIT, "common.c", 4390);
  if (glp->dump_glp) fwrite_glp(glp, "objcut-off", 0, 1);
  glp->state &= ~GLP_OBJVAR_FIXED;
  VXlogmod(glp->model, glp->prtfg, "\nDeactivated objective cut, rhs[%d]=%g, obj=%g, objconst=%g",
           m - 1, glp->rhs[m - 1], glp->tobj, glp->objconst);
  return 0;
}

int vxi_isstate(const glp_t *glp, int mask) { return glp ? (glp->state & mask) : 0; }
