// Installation of a simplex result into the model's solution record.
#include "clib/simplex/simplex_install.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "clib/base/model.h"
#include "clib/base/sol_records.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/splex_pam.h"
#include "varno.h"

namespace {

const double kInf = 1e30;

// Error code of an exit status; -1 for a status that cannot be installed.
int exit_code(int xstat) {
  switch (xstat) {
    case XSTAT_CONT:
    case XSTAT_OPT:
    case XSTAT_INF:
    case XSTAT_INFORUNB:
    case XSTAT_UNB:
    case XSTAT_CUTOFF: return 0;
    case XSTAT_ITERLIM: return VXERR_ITER_LIMIT;
    case XSTAT_TIMELIM: return VXERR_TIME_LIMIT;
    case XSTAT_INTERRUPT: return VXERR_USER_INTERRUPT;
    default: return -1;
  }
}

// Activity bounds of row i from its type and right-hand side. Ranged rows
// of the model are equalities with a bounded slack column (the range loader
// builds them), so the range array is not read here.
void row_bounds(const VXmodel *model, int i, double *lo, double *hi) {
  const double b = model->rhs[i];
  switch (model->con_type[i]) {
    case 'L': *lo = -kInf, *hi = b; break;
    case 'G': *lo = b, *hi = kInf; break;
    case 'E': *lo = *hi = b; break;
    default: *lo = -kInf, *hi = kInf; break;
  }
}

}  // namespace

int vxi_spx_install_sol(glp_t *glp, VXmodel *model) {
  if (glp == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const int code = exit_code(glp->xstat);
  if (code < 0) {
    if (model != nullptr)
      VXlogmod(model, glp->prtfg, "\nWarning: Unexpected LP status %d in %s", glp->xstat,
               "vxi_spx_install_sol");
    return VXERR_INTERNAL_ERROR;
  }
  if (model == nullptr) return code;
  if (model->sol == nullptr) {
    int rc = VXallocateSolution(model);
    if (rc != 0) return rc;
  }
  sol_t *s = model->sol;
  const int n = model->n_vars, m = model->n_cons;
  if (glp->n != n || glp->m != m || (s->x == nullptr && n > 0)) return VXERR_INTERNAL_ERROR;
  const int sense = model->obj_sense == -1 ? -1 : 1;
  const double oscal = glp->oscal > 0 ? glp->oscal : 1.0;

  // Column values in model units.
  for (int j = 0; j < n; j++) {
    double v = glp->xval[j];
    if (glp->cscal != nullptr) v *= glp->cscal[j];
    if (glp->flipmark[j]) v = -v;
    s->x[j] = v;
  }
  // Row activities, slacks and duals.
  std::vector<double> act(m, 0.0);
  for (int j = 0; j < n; j++) {
    const double xj = s->x[j];
    if (xj == 0.0) continue;
    for (int k = model->a_beg[j]; k < model->a_beg[j] + model->a_len[j]; k++)
      act[model->a_row[k]] += model->a_coef[k] * xj;
  }
  double pobj = model->obj_const;
  for (int j = 0; j < n; j++) pobj += model->obj_coef[j] * s->x[j];
  for (int i = 0; i < m; i++) {
    const char t = model->con_type[i];
    s->slacks[i] = t == 'G' ? act[i] - model->rhs[i] : model->rhs[i] - act[i];
    double y = glp->rdc[n + i];
    if (glp->rscal != nullptr) y *= glp->rscal[i];
    y /= oscal;
    s->y[i] = sense * y;
  }
  // Reduced costs from the duals in model units: d = c - A^T y.
  for (int j = 0; j < n; j++) {
    double dj = model->obj_coef[j];
    for (int k = model->a_beg[j]; k < model->a_beg[j] + model->a_len[j]; k++)
      dj -= s->y[model->a_row[k]] * model->a_coef[k];
    s->dj[j] = dj;
  }
  // Basis statuses in the public convention.
  int nbasic = 0;
  for (int j = 0; j < n; j++) {
    int st = glp->cbas[j];
    if (st >= 0) {
      nbasic++;
    } else if (st == -1) {
      st = glp->flipmark[j] ? -2 : -1;
    } else if (st == -2) {
      st = glp->flipmark[j] ? -1 : -2;
    } else if (st == -4) {
      // Fixed nonbasic: reported at the bound its reduced cost, in the
      // minimization sense of the record, points to.
      st = sense * s->dj[j] < 0 ? -2 : -1;
    } else {
      st = -3;
    }
    s->cstatus[j] = st;
  }
  // Nonbasic rows (at a bound or fixed, -4) are reported at their bound.
  for (int i = 0; i < m; i++) {
    int st = glp->cbas[n + i];
    if (st >= 0)
      nbasic++;
    else
      st = -1;
    s->rstatus[i] = st;
  }
  // Infeasibility measures: largest relative primal violation, largest
  // absolute dual violation.
  double pmax = 0.0, pabs = 0.0, dmax = 0.0;
  for (int j = 0; j < n; j++) {
    const double l = model->lower[j], u = model->upper[j], x = s->x[j];
    double v = 0.0, ref = 0.0;
    if (l > -kInf && x < l) v = l - x, ref = l;
    if (u < kInf && x > u) v = x - u, ref = u;
    if (v > 0) {
      pabs = std::max(pabs, v);
      pmax = std::max(pmax, v / (std::fabs(ref) + 1.0));
    }
    const double dj = sense * s->dj[j];
    const int st = s->cstatus[j];
    double dv = 0.0;
    const bool fl = l > -kInf, fu = u < kInf;
    if (!fl && !fu)
      dv = std::fabs(dj);
    else if (st >= 0)
      dv = std::fabs(dj);
    else if (st == -1 && fu && fl && l == u)
      dv = 0.0;
    else if (st == -1)
      dv = std::max(0.0, -dj);
    else if (st == -2)
      dv = std::max(0.0, dj);
    dmax = std::max(dmax, dv);
  }
  for (int i = 0; i < m; i++) {
    double lo, hi;
    row_bounds(model, i, &lo, &hi);
    double v = 0.0;
    if (act[i] < lo) v = lo - act[i];
    if (act[i] > hi) v = act[i] - hi;
    if (v > 0) {
      pabs = std::max(pabs, v);
      pmax = std::max(pmax, v / (std::fabs(model->rhs[i]) + 1.0));
    }
  }
  s->pinfeas = pmax;
  s->dinfeas = dmax;
  s->basic_status = VX_STATUS_LOADED;
  s->sim_iter = glp->iter;

  // An optimum claimed over crossed bounds is no optimum: a column whose
  // lower bound exceeds its upper bound by more than 10*reps makes the LP
  // infeasible, whatever the pass reported.
  int xstat = glp->xstat;
  if (xstat == XSTAT_OPT) {
    const double tol = 10.0 * (glp->reps > 0 ? glp->reps : 1e-7);
    double crossed = 0.0;
    for (int j = 0; j < n; j++) {
      const double l = model->lower[j], u = model->upper[j];
      if (l > -kInf && u < kInf && l - u > tol) crossed = std::max(crossed, l - u);
    }
    if (crossed > 0.0) {
      xstat = XSTAT_INF;
      pabs = std::max(pabs, crossed);
    }
  }
  switch (xstat) {
    case XSTAT_OPT:
      s->model_status = s->basic_status = VX_STATUS_BASIC_OPTIMAL;
      s->primal_status = VX_STATUS_BASIC_OPTIMAL;
      s->dual_status = VX_STATUS_OPTIMAL;
      s->pobj = s->dobj = pobj;
      break;
    case XSTAT_INF:
      s->model_status = s->primal_status = VX_STATUS_INFEASIBLE;
      s->dual_status = VX_STATUS_INFORUNB;
      s->pobj = pabs;
      s->dobj = pobj;
      break;
    case XSTAT_INFORUNB:
      s->model_status = s->primal_status = VX_STATUS_INFORUNB;
      s->dual_status = VX_STATUS_INFEASIBLE;
      s->pobj = s->dobj = pobj;
      break;
    case XSTAT_UNB:
      // An unbounded maximization is reported at +infinity.
      s->model_status = s->primal_status = VX_STATUS_UNBOUNDED;
      s->dual_status = VX_STATUS_INFEASIBLE;
      s->pobj = sense == -1 ? 1e30 : -1e30;
      break;
    case XSTAT_CUTOFF:
      s->model_status = s->primal_status = s->dual_status = VX_STATUS_CUTOFF;
      s->pobj = s->dobj = pobj;
      break;
    case XSTAT_CONT:
      s->model_status = VX_STATUS_LOADED;
      s->primal_status = VX_STATUS_LOADED;
      s->pobj = s->dobj = pobj;
      break;
    case XSTAT_INTERRUPT:
      s->model_status = VX_STATUS_LOADED;
      s->primal_status = VX_STATUS_LOADED;
      s->pobj = s->dobj = pobj;
      if (model->splex_pam != nullptr) model->splex_pam->reoptreset = 1;
      break;
    default:  // iteration and time limits
      s->model_status = VX_STATUS_LOADED;
      s->primal_status = s->dual_status = VX_STATUS_UNKNOWN;
      s->pobj = s->dobj = pobj;
      break;
  }
  if (nbasic != m) return VXERR_INTERNAL_ERROR;
  if (code != 0) model->err_optim = code;
  return code;
}
