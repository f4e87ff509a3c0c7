// Simplex solve of a model: work-record build, cold start, re-optimization.
#include "clib/simplex/simplex_solve.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "clib/base/art_columns.h"
#include "clib/base/model.h"
#include "clib/base/param_blocks.h"
#include "clib/base/sol_records.h"
#include "clib/simplex/basis_load.h"
#include "clib/simplex/dual_simplex.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/glp_storage.h"
#include "clib/simplex/lpini.h"
#include "clib/simplex/lp_presolve_path.h"
#include "clib/simplex/primal_switch.h"
#include "clib/sprint/sprint.h"
#include "clib/simplex/simplex_entry.h"
#include "clib/simplex/simplex_install.h"
#include "clib/simplex/simplex_log.h"
#include "clib/simplex/splex_pam.h"
#include "varno.h"

namespace {


double time_limit(const VXmodel *model) {
  return model->solver_pam != nullptr ? model->solver_pam->timlmt : -1.0;
}

double iter_limit(const VXmodel *model) {
  double l = model->splex_pam != nullptr ? model->splex_pam->itrlmt : -1.0;
  return l >= 2147483647.0 ? -1.0 : l;
}

}  // namespace

int vxi_spx_build(VXmodel *model, glp_t **out) {
  if (model == nullptr || out == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  *out = nullptr;
  splex_pam_t *p = model->splex_pam;
  if (p == nullptr) return VXERR_INTERNAL_ERROR;
  const int m = model->n_cons, n = model->n_vars;
  // Compact column copy of the model's matrix.
  std::vector<int> beg(n + 1, 0), len(n, 0), row;
  std::vector<double> val;
  for (int j = 0; j < n; j++) {
    beg[j] = static_cast<int>(row.size());
    for (int k = model->a_beg[j]; k < model->a_beg[j] + model->a_len[j]; k++) {
      row.push_back(model->a_row[k]);
      val.push_back(model->a_coef[k]);
    }
    len[j] = static_cast<int>(row.size()) - beg[j];
  }
  beg[n] = static_cast<int>(row.size());
  std::vector<char> rtype(model->con_type, model->con_type + m);
  // The dual pass works without the objective row.
  const int xmode = p->xmode, dynobj = p->dynobjmode;
  p->xmode &= ~(GLP_LPX_ALLOC_OBJROW | GLP_LPX_ENABLE_OBJROW);
  p->dynobjmode = 0;
  int err = 0;
  glp_t *glp = lpini(model, model->obj_sense == -1 ? -1 : 1, m, n, model->obj_coef, beg.data(),
                     model->obj_const, len.data(), row.empty() ? nullptr : row.data(),
                     val.empty() ? nullptr : val.data(), model->rhs, model->lower, model->upper,
                     rtype.data(), &err);
  p->xmode = xmode;
  p->dynobjmode = dynobj;
  if (glp == nullptr) return err != 0 ? err : VXERR_OUT_OF_MEMORY;
  if (glp->m != m || glp->n != n) {
    freeglp(glp);
    return VXERR_INTERNAL_ERROR;
  }
  glp->nobasis = 1;
  glp->pord = 1;
  *out = glp;
  return 0;
}

int vxi_spx_load_solbasis(VXmodel *model, glp_t *glp) {
  const sol_t *s = model->sol;
  if (s == nullptr || s->cstatus == nullptr || s->rstatus == nullptr) return 0;
  if (s->basic_status != VX_STATUS_LOADED && s->basic_status != VX_STATUS_BASIC_OPTIMAL) return 0;
  int nbasic = 0;
  if (vxi_load_basis(glp, s->rstatus, glp->m, s->cstatus, glp->n, &nbasic) != 0 ||
      nbasic != glp->m) {
    glp->nobasis = 1;
    return 0;
  }
  glp->nobasis = 0;
  return 1;
}

int vxi_spx_solve(glp_t *glp, VXmodel *model, int prev) {
  (void)prev;
  if (glp == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  dual_ctl_t ctl{};
  ctl.itrlim = glp->ilim >= 2147483647.0 ? -1.0 : glp->ilim;
  ctl.tlim = glp->tlim;
  ctl.start = model != nullptr && model->sol != nullptr ? model->sol->t_start : lt_get_cputime();
  ctl.warm = glp->nobasis ? 0 : 1;
  if (glp->pord != 0) glp->pord = 1;
  if (model != nullptr) (glp->pord ? dprinfo2h : pprinfo2h)(glp);
  int rc = vxi_spx_run_passes(glp, &ctl);
  if (rc != 0) return rc;
  vxi_spx_iter_log(glp, glp->pord ? 'D' : 'P', 1);
  vxi_exit_msg(glp, 1);
  return vxi_spx_install_sol(glp, model);
}

int VXsplexOptimize(VXmodel *model, int method) {
  (void)method;
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  model->err_optim = 0;
  vxi_spx_open_msg(model);
  {
    // Presolved path; a basis it hands back is finished by the primal.
    int prep_done = 0, prep_warm = 0;
    int prc = vxi_spx_prep_start(model, method, &prep_done, &prep_warm);
    if (prc != 0 || prep_done) return prc;
    if (prep_warm) method = VX_METHOD_PSIMPLEX;
  }
  if (model->splex_pam != nullptr && (model->splex_pam->xmode & 16) != 0 && model->n_art == 0) {
    // Artificial start: one penalty column per violated row makes a start
    // basis feasible; the column-block method removes them when it ends.
    double bigm = 1e6, cmax = 0.0;
    VXgetModelDouParameter(model, VX_DPARAM_LP_BIGM, &bigm);
    if (model->obj_coef != nullptr)
      for (int j = 0; j < model->n_vars; j++) cmax = std::max(cmax, std::fabs(model->obj_coef[j]));
    const int arc =
        VXaddArtColumns(model, 0, std::max(bigm, std::sqrt(static_cast<double>(model->n_vars)) * cmax));
    if (arc != 0) return arc;
    method = VX_METHOD_SPRINT;
  }
  if (model->glp == nullptr) {
    glp_t *glp = nullptr;
    int rc = vxi_spx_build(model, &glp);
    if (rc != 0) return rc;
    model->glp = glp;
    if (model->splex_pam != nullptr && model->splex_pam->restart == 0)
      vxi_spx_load_solbasis(model, glp);
  }
  glp_t *glp = model->glp;
  glp->ilim = iter_limit(model);
  glp->tlim = time_limit(model);
  glp->iter = 0;
  glp->pord = method == VX_METHOD_PSIMPLEX ? 0 : 1;
  vxi_spx_solving_msg(model);
  int rc = method == VX_METHOD_SPRINT ? vxi_spx_sprint(glp, model) : vxi_spx_solve(glp, model, -1);
  vxi_spx_close_msg(model, 'o');
  if (rc == VXERR_OUT_OF_MEMORY) {
    freeglp(model->glp);
    model->glp = nullptr;
  }
  if (rc != 0 && model->err_optim == 0) model->err_optim = rc;
  return rc;
}

int VXsplexReoptimize(VXmodel *model, int method) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (model->glp == nullptr) return VXsplexOptimize(model, method);
  glp_t *glp = model->glp;
  model->err_optim = 0;
  const splex_pam_t *p = model->splex_pam;
  if (p != nullptr && (p->prtfg != 0 || p->printlevel > 0))
    VXlogmod(model, 1,
             "\nReoptimizing model (rows:%d, cols:%d, nnz:%d, cnt:%d(%d), bh:%llx, itrlim:%g, "
             "timlim:%g) ... ",
             glp->m, glp->n, glp->nonz, 0, 0, (unsigned long long)glp->bhash, glp->ilim,
             glp->prtfg == 3 ? -99.0 : glp->tlim);
  glp->xstat = XSTAT_CONT;
  glp->iter = 0;
  glp->dpswitch = 0;
  glp->ilim = iter_limit(model);
  glp->tlim = time_limit(model);
  if (p != nullptr && (p->prtfg != 0 || p->printlevel > 0)) VXlogmod(model, 1, "\nSolving...");
  glp->state |= GLP_IN_REOPT;
  glp->pord = method == VX_METHOD_PSIMPLEX ? 0 : 1;
  int rc = vxi_spx_solve(glp, model, -1);
  glp->state &= ~GLP_IN_REOPT;
  if (rc == VXERR_OUT_OF_MEMORY) {
    freeglp(model->glp);
    model->glp = nullptr;
  }
  vxi_spx_close_msg(model, 'r');
  return rc;
}
