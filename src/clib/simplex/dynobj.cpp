// Dynamic objectives and basis polishing.
#include "clib/simplex/dynobj.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "clib/base/model.h"
#include "clib/base/model_params.h"
#include "clib/base/profiler.h"
#include "clib/simplex/basis_update.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/int_marks.h"
#include "clib/simplex/lp_export.h"
#include "clib/simplex/objrow.h"
#include "clib/simplex/pass_services.h"
#include "clib/simplex/primal_switch.h"
#include "clib/simplex/simplex_install.h"
#include "clib/simplex/unscale.h"
#include "sampling/rng.h"
#include "varno.h"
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

int vxi_polish_passes(glp_t *glp, int pord, int recover) {
  dual_ctl_t ctl{};
  ctl.itrlim = glp->ilim > 0 && glp->ilim < 2147483647.0 ? glp->ilim : -1.0;
  ctl.tlim = glp->tlim;
  ctl.start = lt_get_cputime();
  ctl.top_level = 0;
  ctl.warm = 1;
  glp->pord = pord;
  if (recover) glp->state |= GLP_POLISH_RECOVER;
  const int rc = vxi_spx_run_passes(glp, &ctl);
  if (recover) glp->state &= ~GLP_POLISH_RECOVER;
  return rc;
}

int vxi_polish_frac_count(glp_t *glp) {
  return (glp->i_LP_XMODE & GLP_LPX_SIMPLE_FRAC_CNT) ? vxi_count_frac(glp) : vxi_count_frac_b(glp);
}

namespace {

// Value of variable j from its status and the basic values.
double current_value(const glp_t *glp, int j) {
  if (glp->cbas[j] >= 0 && glp->xval != nullptr) return glp->xval[j];
  return raw_value(glp, j);
}

double rhs1_norm(const glp_t *glp) {
  double s = 0;
  for (int p = 0; p < glp->m - 1; p++) s += glp->rhs1[p] * glp->rhs1[p];
  return std::sqrt(s);
}

void polish_msg(glp_t *glp, const char *what, int count) {
  if (glp->prtfg == 0) return;
  VXlogmod(glp->model, glp->prtfg,
           "\n%s polish%s optimal basis (solve=%-5d, objval=%16.7f, objc=%12g, #vio=%d) "
           "|rhs1|=%16.7f",
           what, what[0] == 'S' ? "" : "ing", 0, glp->pord == 1 ? glp->dobjval : glp->objval,
           glp->objconst, count, rhs1_norm(glp));
}

// The polishing run proper; the caller cleans up.
int polish_steps(glp_t *glp, VXmodel *model, savedbas_t *local, double *ilim_saved) {
  int st = 0;
  int rc = vxi_unscale_opt(glp, 1, 1, &st);
  if (rc != 0) return rc;
  VXI_spx_save_curbas(glp, local);
  VXI_spx_save_curbas(glp, &glp->fracbas);
  const int initial = vxi_polish_frac_count(glp);
  glp->fracbest = initial;
  glp->state |= GLP_IN_POLISH;
  polish_msg(glp, "Starting to", initial);
  if (glp->state & GLP_ORIGOBJ_INSTALLED) vxi_objv_backup(glp, glp->objv, 1, glp->objconst);
  const double ceps = glp->ceps, reps = glp->reps, pvteps = glp->pvteps;
  *ilim_saved = glp->ilim;
  // The cut holds the objective at its current value: 'z' carries it.
  const double c0 = (glp->state & GLP_ORIGOBJ_BACKEDUP) ? glp->objconst0 : glp->objconst;
  glp->tobj = c0 + current_value(glp, glp->n - 1);
  if ((rc = vxi_objv_driver(glp)) != 0) return rc;
  if ((rc = vxi_objcut_actv(glp, 1)) != 0) return rc;

  // Optimize the dynamic objective over the optimal face (at most m more
  // iterations).
  glp->pord = 0;
  glp->xstat = XSTAT_CONT;
  vxi_spx_request_wfact(glp, WFACT_INIT, "common.c", 5093);
  glp->stpedg = 0;
  glp->pprice = 0;
  glp->ilim = glp->m + glp->iter;
  rc = vxi_polish_passes(glp, 0, 1);
  if (rc != 0) return rc;

  if (vxi_objcut_remove(glp, 0, reps) != 0)
    VXlogmod(glp->model, 1, "\nCritical: failed to remove objcut");
  if ((rc = vxi_objv_restore_orig(glp)) != 0) return rc;
  if (glp->fracbest < initial) {
    vxi_restore_bas(glp, &glp->fracbas);
    VXlogmod(glp->model, glp->prtfg, "\nLoading a new basis with fewer (%d) fractionals (initial: %d)",
             glp->fracbest, initial);
  } else {
    VXlogmod(glp->model, glp->prtfg, "\nWarning: no improvements (initial: %d) after polishing (%d)",
             initial, initial);
  }

  // Re-optimize the model's objective from the polished basis.
  glp->xstat = XSTAT_CONT;
  glp->ceps = ceps;
  glp->reps = reps;
  glp->pvteps = pvteps;
  vxi_spx_request_wfact(glp, WFACT_INIT, "common.c", 5142);
  VXlogmod(glp->model, glp->prtfg, "\nReoptimizing w.r.t original model function");
  if (glp->ilim > 0) glp->ilim = *ilim_saved;
  rc = vxi_polish_passes(glp, glp->pord, 0);
  if (rc != 0) return rc;
  if (glp->xstat != XSTAT_OPT) {
    VXlogmod(glp->model, 1, "\nWarning: Lost optimality while polishing (stat:%d).", glp->xstat);
    VXlogmod(glp->model, 1, "\nWarning: Reverting to last known optimal basis");
    vxi_restore_bas(glp, local);
    if (glp->ilim > 0) {
      double more = std::max(glp->iter, glp->iter_carried);
      glp->ilim += std::min(more, static_cast<double>(glp->m));
    }
    glp->xstat = XSTAT_CONT;
    vxi_spx_request_wfact(glp, WFACT_INIT, "common.c", 5174);
    rc = vxi_polish_passes(glp, glp->pord, 0);
    if (rc != 0) return rc;
    if (glp->xstat != XSTAT_OPT) {
      VXlogmod(glp->model, 1,
               "\nCritical: Cannot restore optimality after polishing basis (stat:%d).",
               glp->xstat);
      return VXERR_INFO_NOT_AVAILABLE;
    }
  }
  // The solution goes to the model when the record's columns are the
  // model's; otherwise the one installed before polishing stands.
  if (model != nullptr && glp->n == model->n_vars && glp->m == model->n_cons &&
      (rc = vxi_spx_install_sol(glp, model)) != 0)
    return rc;
  const int final_count = vxi_polish_frac_count(glp);
  polish_msg(glp, "Finished", final_count);
  if (glp->prtfg != 0 && final_count >= initial)
    VXlogmod(glp->model, glp->prtfg,
             "\nWarning: no improvements in the fractional count, initial:%d, final:%d", initial,
             final_count);
  return 0;
}

}  // namespace

int vxi_polish_basis_objrow(glp_t *glp, VXmodel *model) {
  if (glp == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (model == nullptr) model = glp->model;
  const bool count_iters =
      model != nullptr && model->prof_counters != nullptr &&
      (vxi_model_int_param(model, VX_IPARAM_PROFILER_LEVEL, 0) & 2048) != 0;
  const double iter0 = glp->iter;
  int result = VXERR_INFO_NOT_AVAILABLE;
  const int pprice = glp->pprice, stpedg = glp->stpedg;
  double ilim = glp->ilim;
  savedbas_t local{};
  if (glp->xstat == XSTAT_OPT && glp->alloc_objrow) {
    result = polish_steps(glp, model, &local, &ilim);
    if (count_iters) model->prof_counters[14].count += static_cast<int>(glp->iter - iter0);
  }
  std::free(local.cbas);
  vxi_objv_restore_orig(glp);
  glp->pprice = pprice;
  glp->stpedg = stpedg;
  glp->ilim = ilim;
  glp->state &= ~GLP_IN_POLISH;
  return result;
}
