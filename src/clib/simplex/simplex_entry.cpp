// Simplex entry services.
#include "clib/simplex/simplex_entry.h"

#include "clib/base/model.h"
#include "clib/base/param_blocks.h"
#include "clib/base/sol_records.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/splex_pam.h"
#include "varno.h"

namespace {

bool opening_lines(const VXmodel *model) {
  const splex_pam_t *p = model->splex_pam;
  return p != nullptr && (p->prtfg != 0 || p->printlevel > 0);
}

}  // namespace

int vxi_spx_ret2err(glp_t *glp, int code) {
  int err;
  switch (code) {
    case 2: err = VXERR_OUT_OF_MEMORY; break;
    case 3: err = VXERR_NUMERIC_INSTABILITY; break;
    case 9: err = VXERR_USER_INTERRUPT; break;
    case 10: err = 2088; break;
    default: return 0;
  }
  VXmodel *model = glp != nullptr ? glp->model : nullptr;
  if (model != nullptr) {
    if (model->sol != nullptr) model->sol->model_status = VX_STATUS_LOADED;
    model->err_optim = err;
  }
  return err;
}

void vxi_spx_switch_pord(glp_t *glp) {
  if (glp != nullptr) glp->pord = 1 - glp->pord;
}

void VXsplexResetTime(VXmodel *model) {
  if (model == nullptr) return;
  const lt_time_t now = lt_get_cputime();
  if (model->glp != nullptr) model->glp->t0 = now;
  if (model->sol != nullptr) model->sol->t_start = now;
}

void vxi_spx_open_msg(VXmodel *model) {
  if (model == nullptr || !opening_lines(model)) return;
  const splex_pam_t *p = model->splex_pam;
  const double tlim = model->solver_pam != nullptr ? model->solver_pam->timlmt : -1.0;
  VXlogmod(model, 1,
           "\nOptimizing model (rows:%d, cols:%d, nnz:%d, cnt:%d, itrlim:%g, timlim:%g) ... ",
           model->n_cons, model->n_vars, model->nonz, 0, p->itrlmt, p->prtfg == 3 ? -99.0 : tlim);
}

void vxi_spx_solving_msg(VXmodel *model) {
  if (model != nullptr && opening_lines(model)) VXlogmod(model, 1, "\nSolving...");
}

void vxi_spx_close_msg(VXmodel *model, char kind) {
  if (model == nullptr || model->splex_pam == nullptr || model->sol == nullptr) return;
  const splex_pam_t *p = model->splex_pam;
  if (p->prtfg != 0 || p->printlevel <= 0) return;
  const sol_t *s = model->sol;
  const glp_t *glp = model->glp;
  const double iter = glp != nullptr ? glp->iter : s->sim_iter;
  lt_time_t now = lt_get_cputime();
  lt_time_t el = lt_diff_time(&now, &s->t_start);
  if (kind == 'o')
    VXlogmod(model, 1,
             "\nFinished solving, status:%d, Objval:%g, Iter:%g, Feas:(%e,%e), Time:%.2f (o)\n",
             s->primal_status, s->pobj, iter, s->pinfeas, s->dinfeas, (double)el.sec);
  else
    VXlogmod(model, 1,
             "\nFinished solving, status:%d, Objval:%g, Iter:%g, Feas:(%e,%e) Time:%.2f (r)\n",
             s->model_status, s->pobj, iter, s->pinfeas, s->dinfeas, (double)el.sec);
}
