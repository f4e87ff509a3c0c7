// Dynamic and condition-based tolerances.
#include "clib/simplex/tolerances.h"

#include <cmath>

#include "clib/base/model.h"
#include "clib/base/sol_records.h"
#include "clib/simplex/bounds_shift.h"
#include "clib/simplex/checkpoint.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/objrow.h"
#include "clib/simplex/pivot_history.h"
#include "clib/simplex/splex_pam.h"

void vxi_init_expcyc(glp_t *glp) {
  if (!glp->expand) return;
  double cyc = glp->expcyc > 0 ? glp->expcyc : 1;
  if (glp->pord == 0) {
    glp->reps = 0.01 * glp->reps0;
    glp->repsinc = (0.99 * glp->reps0 - 0.01 * glp->reps0) / cyc;
  } else if (glp->pord == 1) {
    glp->ceps = 0.01 * glp->ceps0;
    glp->cepsinc = (0.99 * glp->ceps0 - 0.01 * glp->ceps0) / cyc;
  }
}

void vxi_reset_seqcyc(glp_t *) {}

void vxi_set_dynreps(glp_t *glp) {
  if (glp->expand && glp->pord == 0) {
    if (glp->expcyc > 0 && glp->iter / glp->expcyc > glp->expmax) glp->expand = 0;
    double t = glp->reps + glp->repsinc;
    if (t <= glp->reps0) {
      glp->reps = t;
      return;
    }
    if (glp->fiter != 0) return;
    int keep = glp->expand;
    glp->expand = 1;  // this call still starts the new cycle
    vxi_init_expcyc(glp);
    glp->expand = keep;
    if (glp->nshift != 0) vxi_remove_pshifts(glp);
    return;
  }
  glp->reps = glp->reps0;
  if (glp->fiter == 0 && glp->nfct % (glp->expcyc + 1) == 1 && glp->shift_reset &&
      glp->nshift != 0)
    vxi_remove_pshifts(glp);
}

void vxi_set_dynceps(glp_t *glp) {
  bool done = false;
  if (glp->expand && glp->pord == 1) {
    if (glp->expcyc > 0 && glp->iter / glp->expcyc > glp->expmax) glp->expand = 0;
    double t = glp->ceps + glp->cepsinc;
    if (t <= glp->ceps0) {
      glp->ceps = t;
    } else if (glp->fiter == 0) {
      int keep = glp->expand;
      glp->expand = 1;
      vxi_init_expcyc(glp);
      glp->expand = keep;
      if (glp->ndshift != 0) vxi_remove_dshifts(glp);
    }
    done = true;
  }
  if (!done) {
    glp->ceps = glp->ceps0;
    if (glp->fiter == 0 && glp->nfct % (glp->expcyc + 1) == 1 && glp->shift_reset &&
        glp->ndshift != 0)
      vxi_remove_dshifts(glp);
  }
  if (glp->scale_ceps_ynorm) {
    double t = glp->ynorm * glp->ceps * 0.001;
    if (t < glp->cepsmin) t = glp->cepsmin;
    if (t > glp->cepsmax) t = glp->cepsmax;
    if (t > glp->cepsmin) {
      glp->ceps = t;
      if (glp->prtfg)
        VXlogmod(glp->model, glp->prtfg, "\n%c%6d %8.0f : set ceps:%e, fiter=%d, file=%s(%d)",
                 vxi_spx_method_letter(glp), glp->nfct, glp->iter, t, glp->fiter, "common.c", 3447);
    }
  }
}

void vxi_set_dynpvteps(glp_t *glp) {
  glp->pvteps = glp->iter <= 100 ? 0.1 * glp->pvteps0 : glp->pvteps0;
  if (glp->fiter > 10)
    glp->pvteps = 1000 * glp->pvteps0;
  else if (glp->fiter >= 6)
    glp->pvteps = 100 * glp->pvteps0;
  else if (glp->fiter >= 1)
    glp->pvteps = glp->pvteps0;
}

void vxi_do_eps2cond(glp_t *glp) {
  VXmodel *model = glp->model;
  if (model != nullptr &&
      (vxi_mip_in_progress(model) || (model->splex_pam && model->splex_pam->submodel))) {
    glp->no_cond_feastol = 1;
    return;
  }
  if (!(glp->state & GLP_IN_REOPT) || glp->no_cond_feastol) return;
  double b = std::floor(std::log10(std::ldexp(1.0, -52) * glp->cond1est));
  double e = b <= -2 ? std::pow(10.0, b + 1) : 0.1;
  if (model == nullptr || model->sol == nullptr) return;
  double c = std::fmax(glp->ceps, e) + std::ldexp(1.0, -51);
  if (!(c > model->sol->dinfeas)) return;
  double r = std::fmax(e, glp->reps) + std::ldexp(1.0, -51);
  if (!(r > model->sol->pinfeas)) return;
  VXlogmod(model, glp->prtfg, "\nTemporarily switching to cond(B) based reps=%g, ceps=%g", r, c);
  glp->state |= GLP_EPS2COND;
  glp->reps = r;
  glp->ceps = c;
}

void vxi_undo_eps2cond(glp_t *glp) {
  glp->reps = glp->reps0;
  glp->ceps = glp->ceps0;
  if (glp->wfact == WFACT_NO && glp->xstat == XSTAT_CONT)
    vxi_spx_request_wfact(glp, WFACT_CHKFSB, "common.c", 3481);
  glp->state &= ~GLP_EPS2COND;
}
