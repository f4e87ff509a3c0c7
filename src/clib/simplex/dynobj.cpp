// Dynamic objectives and basis polishing.
#include "clib/simplex/dynobj.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "clib/base/model.h"
#include "clib/simplex/basis_update.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/int_marks.h"
#include "clib/simplex/lp_export.h"
#include "clib/simplex/objrow.h"
#include "clib/simplex/pass_services.h"
#include "clib/simplex/unscale.h"
#include "sampling/rng.h"
#include "varno/errors.h"

namespace {

int real_columns(const glp_t *glp) { return glp->alloc_objrow ? glp->n - 1 : glp->n; }

void keep_best(glp_t *glp) {
  if (glp->nfrac < glp->fracbest) {
    int old = glp->fracbest;
    glp->fracbest = glp->nfrac;
    VXI_spx_save_curbas(glp, &glp->fracbas);
    VXlogmod(glp->model, glp->prtfg,
             "\nSaved a basis with fewer fractional integer variables (new=%d, old=%d)..",
             glp->nfrac, old);
    if (glp->nfrac == 0)
      VXlogmod(glp->model, glp->prtfg,
               "\nWarning: no fractional integer variables exist in the basic solution");
  }
}

// Current value of column j without scaling.
double raw_value(const glp_t *glp, int j) {
  int s = glp->cbas[j];
  if (s >= 0) {
    double v = glp->rhs1[s];
    if (glp->albflag && glp->clb[j] > -glp->bndinf) v += glp->clb[j];
    return v;
  }
  if (s == -1) return glp->clb[j];
  if (s == -2 || s == -4) return glp->cub[j];
  return 0.0;
}

}  // namespace

int vxi_backup_objv(glp_t *glp, double *dst) {
  if (dst != nullptr) std::memcpy(dst, glp->objv, sizeof(double) * (glp->n + glp->m));
  return 0;
}

int vxi_restore_objv(glp_t *glp, const double *src) {
  if (src != nullptr) std::memcpy(glp->objv, src, sizeof(double) * (glp->n + glp->m));
  return 0;
}

void vxi_objv_backup(glp_t *glp, const double *costs, int keep, double constant) {
  if (keep && (glp->state & GLP_ORIGOBJ_BACKEDUP)) return;
  int n = real_columns(glp);
  if (glp->objcoef != nullptr && costs != nullptr)
    std::memcpy(glp->objcoef, costs, sizeof(double) * n);
  glp->objconst0 = constant;
  if (keep)
    glp->state |= GLP_ORIGOBJ_BACKEDUP;
  else
    glp->state &= ~GLP_ORIGOBJ_BACKEDUP;
}

void vxi_objv_install(glp_t *glp, const double *costs, int installed, double constant) {
  if (installed && (glp->state & GLP_ORIGOBJ_INSTALLED)) return;
  int n = real_columns(glp);
  for (int j = 0; j < n; j++) glp->objv[j] = costs ? costs[j] : 0.0;
  glp->objconst = constant;
  if (installed)
    glp->state |= GLP_ORIGOBJ_INSTALLED;
  else
    glp->state &= ~GLP_ORIGOBJ_INSTALLED;
}

int vxi_objv_restore_orig(glp_t *glp) {
  if (glp->state & GLP_ORIGOBJ_INSTALLED) return 0;
  if (glp->state & GLP_ORIGOBJ_BACKEDUP) {
    vxi_objv_install(glp, glp->objcoef, 1, glp->objconst0);
    glp->dynobjfn = nullptr;
    VXlogmod(glp->model, glp->prtfg, "\nRestored original model function");
    return 0;
  }
  VXlogmod(glp->model, glp->prtfg, "\nError: Cannot restore original model function");
  return VXERR_INTERNAL_ERROR;
}

int vxi_objv_zeroout(glp_t *glp) {
  if (!(glp->state & GLP_ORIGOBJ_BACKEDUP)) return -1;
  std::fill(glp->objv, glp->objv + glp->n + glp->m, 0.0);
  glp->objconst = 0;
  return 0;
}

int vxi_objv_driver(glp_t *glp) {
  if (!(glp->state & GLP_ORIGOBJ_BACKEDUP)) {
    if (!(glp->state & GLP_ORIGOBJ_INSTALLED) || glp->objcoef == nullptr)
      return VXERR_INTERNAL_ERROR;
    vxi_objv_backup(glp, glp->objv, 1, glp->objconst);
  }
  const int n = real_columns(glp);
  switch (glp->dynobjmode) {
    case 1:
      if (glp->rg == nullptr) return VXERR_INTERNAL_ERROR;
      for (int j = 0; j < n; j++) glp->objv[j] = VXgetDoubleRV(glp->rg) + static_cast<double>(j) / n;
      glp->dynobjfn = vxi_fxobj_rand;
      VXlogmod(glp->model, glp->prtfg, "\nInstalled a fixed random objective");
      break;
    case 2:
      for (int j = 0; j < n; j++) glp->objv[j] = 0;
      glp->dynobjfn = vxi_dynobj_fracmin;
      VXlogmod(glp->model, glp->prtfg, "\nInstalled a frac-minimizing dynamic objective");
      break;
    case 3:
      for (int j = 0; j < n; j++) glp->objv[j] = 0;
      glp->dynobjfn = vxi_dynobj_normx;
      VXlogmod(glp->model, glp->prtfg, "\nInstalled a norm-minimizing dynamic objective");
      break;
    default: return -2;
  }
  if (glp->dump_glp) {
    static const char *const names[] = {"", "fxobj_rand", "dynobj_fracmin", "dynobj_norm"};
    fwrite_glp(glp, names[glp->dynobjmode], 0, 1);
  }
  glp->state &= ~GLP_ORIGOBJ_INSTALLED;
  glp->objconst = 0;
  return 0;
}

int vxi_fxobj_rand(glp_t *glp) {
  glp->nfrac = vxi_count_frac(glp);
  keep_best(glp);
  return 0;
}

double vxi_calc_dfdx(glp_t *, double t, double v) {
  double d = t >= v ? t : 1 - t;
  return -2 * (t - v) / (d * d);
}

int vxi_dynobj_fracmin(glp_t *glp) {
  glp->nfrac = vxi_count_frac_b(glp);
  if (glp->nfrac > 0) {
    int rc = vxi_objv_zeroout(glp);
    if (rc != 0) {
      VXlogmod(glp->model, glp->prtfg,
               "\nWarning: cannot zero-out obj vector, original was not backed up");
      return rc;
    }
    const spvec_t &fl = glp->wvec[GLP_NUM_WVEC - 1];
    for (int k = 0; k < glp->nfrac && k < fl.count; k++) {
      int j = fl.ind[k];
      glp->objv[j] = vxi_calc_dfdx(glp, glp->dynof, raw_value(glp, j));
    }
  } else {
    VXlogmod(glp->model, glp->prtfg,
             "\nWarning: no fractional integer variables were found in the basic solution");
  }
  keep_best(glp);
  return 0;
}

int vxi_dynobj_normx(glp_t *glp) {
  if (!(glp->state & GLP_ORIGOBJ_BACKEDUP)) {
    if (!(glp->state & GLP_ORIGOBJ_INSTALLED) || glp->objcoef == nullptr) return -3;
    vxi_objv_backup(glp, glp->objv, 1, glp->objconst);
  }
  glp->nfrac = vxi_count_frac_b(glp);
  const int n = real_columns(glp);
  double mo = glp->maxoc != 0 ? glp->maxoc : 1.0;
  for (int j = 0; j < n; j++) glp->objv[j] = raw_value(glp, j) / mo;
  glp->state &= ~GLP_ORIGOBJ_INSTALLED;
  glp->objconst = 0;
  if (glp->dump_glp) fwrite_glp(glp, "objx", 0, 1);
  glp->pupdmark = 0;
  keep_best(glp);
  return 0;
}

int vxi_polish_basis_objrow(glp_t *glp, VXmodel *model) {
  (void)model;
  if (glp == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int result = VXERR_INFO_NOT_AVAILABLE;
  const int pprice = glp->pprice, stpedg = glp->stpedg;
  const double ilim = glp->ilim;
  if (glp->xstat == XSTAT_OPT && glp->alloc_objrow) {
    int st = 0;
    int rc = vxi_unscale_opt(glp, 1, 1, &st);
    if (rc != 0) {
      result = rc;
    } else {
      // The polishing passes need the primal pass; with it the run goes on
      // from here (fix the objective with the cut, install the dynamic
      // objective, keep the best basis, restore and re-optimize).
      result = vxi_spx_primal_pass(glp);
    }
  }
  vxi_objv_restore_orig(glp);
  glp->pprice = pprice;
  glp->stpedg = stpedg;
  glp->ilim = ilim;
  glp->state &= ~GLP_IN_POLISH;
  return result;
}
