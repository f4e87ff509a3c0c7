// Method switching between the dual and the primal simplex passes.
#include "clib/simplex/primal_switch.h"

#include "clib/base/model.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/primal_simplex.h"
#include "clib/simplex/simplex_log.h"
#include "varno/errors.h"

int vxi_spx_run_passes(glp_t *glp, const dual_ctl_t *ctl) {
  if (glp == nullptr || ctl == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  dual_ctl_t c = *ctl;
  int pord = glp->pord != 0 ? 1 : 0;
  bool cleaned = false;
  for (int nswitch = 0;; nswitch++) {
    glp->pord = pord;
    int rc = pord ? vxi_dual_simplex(glp, &c) : vxi_primal_simplex(glp, &c);
    glp->pord = pord;
    if (rc == VXERR_OUT_OF_MEMORY) return rc;
    bool again = false;
    // A pass that hands over with XSTAT_SWITCH has counted the request.
    bool counted = false;
    if (rc == 0 && glp->xstat == XSTAT_SWITCH) {
      again = true;
      counted = pord == 0;
    } else if (rc == VXERR_NUMERIC_INSTABILITY) {
      // The other method starts from the basis this pass left behind.
      glp->xstat = XSTAT_SWITCH;
      again = true;
    } else if (rc != 0) {
      return rc;
    } else if (pord == 1 && !cleaned && glp->xstat == XSTAT_OPT &&
               (glp->ndinf > 0 || glp->npinf > 0)) {
      // A dual optimum that is not clean: the primal finishes from its basis
      // (once; a dual pass after that stands as it is).
      cleaned = true;
      again = true;
    }
    if (!again) return 0;
    if (nswitch >= VXI_SPX_MAX_SWITCH) return VXERR_NUMERIC_INSTABILITY;
    if (!counted) glp->dpswitch++;
    glp->nobasis = 0;
    c.warm = 1;
    pord = 1 - pord;
    if (glp->model != nullptr && glp->prtfg > 0)
      VXlogmod(glp->model, glp->prtfg, "\n%c%6d %8.0f : switching to %s simplex, xstat:%d",
               pord ? 'P' : 'D', glp->nfct, glp->iter, pord ? "dual" : "primal", glp->xstat);
  }
}
