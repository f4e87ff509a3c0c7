// Dual route: solve the explicit dual of a linear program, map its outcome
// onto the primal, seed a primal basis from the dual basis and re-solve
// the primal from it with presolve and scaling off.
#include "clib/base/dual_route.h"

#include <cmath>
#include <new>
#include <vector>

#include "clib/base/model.h"
#include "clib/base/sol_records.h"
#include "clib/simplex/checkpoint.h"
#include "clib/simplex/splex_pam.h"

namespace {

const double kInf = 1e30;

// Status of a column from its value: at a bound, free at zero, or none.
int column_status(double x, double l, double u, double tol, int keep) {
  if (std::fabs(x - std::fabs(l)) < tol) return VX_BASTYPE_ATLO;
  if (std::fabs(x - std::fabs(u)) < tol) return VX_BASTYPE_ATUP;
  if (l <= -kInf && u >= kInf && x < tol) return VX_BASTYPE_FNUL;
  return keep;
}

// Primal basis seeded from the dual basis; entries left without a status
// get the nonbasic status their bounds allow, so that the basis loads.
void primal_from_dual(pVXmodel model, pVXmodel dual, const std::vector<int> &dcs,
                      const std::vector<int> &drs, const std::vector<double> &y, double tol,
                      std::vector<int> &pcs, std::vector<int> &prs) {
  const int n = model->n_vars, m = model->n_cons;
  pcs.assign(n, -5);
  prs.assign(m, -5);
  for (int i = 0; i < m; i++) {
    if (dcs[i] < 0) {
      prs[i] = 0;
    } else {
      prs[i] = VX_BASTYPE_ATLO;
      if (dcs[i] < n) pcs[dcs[i]] = 10;
    }
  }
  // Basic bound columns: the single entry of dual column k lies in dual row j.
  for (int k = m; k < static_cast<int>(dcs.size()); k++) {
    if (dcs[k] < 0) continue;
    const int len = dual->a_len != nullptr ? dual->a_len[k] : dual->a_beg[k + 1] - dual->a_beg[k];
    if (len < 1) continue;
    const int j = dual->a_row[dual->a_beg[k]];
    if (j < 0 || j >= n) continue;
    pcs[j] = column_status(std::fabs(y[j]), model->lower[j], model->upper[j], tol, pcs[j]);
  }
  for (int j = 0; j < n; j++) {
    if (drs[j] >= 0)
      pcs[j] = column_status(std::fabs(y[j]), model->lower[j], model->upper[j], tol, pcs[j]);
    else if (pcs[j] == -5)
      pcs[j] = 20;
  }
  for (int j = 0; j < n; j++) {
    if (pcs[j] != -5) continue;
    const double l = model->lower[j], u = model->upper[j];
    pcs[j] = l > -kInf ? VX_BASTYPE_ATLO : u < kInf ? VX_BASTYPE_ATUP : VX_BASTYPE_FNUL;
  }
  for (int i = 0; i < m; i++)
    if (prs[i] == -5) prs[i] = VX_BASTYPE_ATLO;
}

}  // namespace

int VXIoptimizeDual(pVXmodel model, int nMethod, int *pnStatus) {
  const lt_time_t start = lt_get_cputime();
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (model->status == VXI_MODEL_UNLOADED || model->splex_pam == nullptr)
    return VXERR_MODEL_NOT_LOADED;
  if (pnStatus != nullptr) *pnStatus = VX_STATUS_UNKNOWN;
  splex_pam_t *sp = model->splex_pam;
  sp->dual_mark = 1;
  int prob = -99, prelevel = -99, scale = -99, iusol = 0;
  VXgetModelIntParameter(model, VX_IPARAM_PROB_TO_SOLVE, &prob);
  VXgetModelIntParameter(model, VX_IPARAM_LP_PRELEVEL, &prelevel);
  VXgetModelIntParameter(model, VX_IPARAM_LP_SCALE, &scale);
  VXsetModelIntParameter(model, VX_IPARAM_PROB_TO_SOLVE, 1);
  VXgetModelIntParameter(model, VX_IPARAM_SOLVER_IUSOL, &iusol);
  int lvl = 0;
  VXgetModelIntParameter(model, VX_IPARAM_LP_PRINTLEVEL, &lvl);
  double feastol = 1e-7;
  VXgetModelDouParameter(model, VX_DPARAM_SOLVER_FEASTOL, &feastol);

  int rc = 0, dstatus = VX_STATUS_UNKNOWN, dual_method = nMethod + 1;
  bool resolve = false;
  lt_time_t dual_elapsed{0, 0};
  double dual_sim = 0, dual_bar = 0, dual_nlp = 0;
  pVXmodel dual = VXcreateModel(model->env, &rc);
  try {
    if (rc == 0 && dual == nullptr) rc = VXERR_OUT_OF_MEMORY;
    if (rc == 0) rc = VXgetDualModel(model, dual);
    int dn = 0, dm = 0;
    if (rc == 0) rc = VXgetInfo(dual, VX_IINFO_NUM_VARS, &dn);
    if (rc == 0) rc = VXgetInfo(dual, VX_IINFO_NUM_CONS, &dm);
    if (rc == 0) {
      VXsetModelIntParameter(dual, VX_IPARAM_SOLVER_IUSOL, 0);
      rc = VXoptimize(dual, nMethod, &dstatus);
      if (dual->sol != nullptr) {
        dual_method = dual->sol->method;
        if (model->sol != nullptr) model->sol->method = dual_method;
      }
    }
    bool go_on = rc == 0;
    sol_t *ds = dual->sol;
    const bool dual_basis = ds != nullptr && ds->basic_status != VX_STATUS_UNLOADED;
    if (go_on) {
      if (model->sol == nullptr) rc = VXallocateSolution(model);
      if (rc != 0) go_on = false;
    }
    if (go_on) {
      sol_t *ps = model->sol;
      switch (dstatus) {
        case VX_STATUS_OPTIMAL:
          if (!dual_basis) rc = VXERR_BAD_SOLVER_TYPE, go_on = false;
          break;
        case VX_STATUS_BASIC_OPTIMAL: ps->model_status = dstatus; break;
        case VX_STATUS_FEASIBLE: break;
        case VX_STATUS_INFEASIBLE:
        case VX_STATUS_UNBOUNDED:
        case VX_STATUS_INFORUNB:
          // An infeasible dual leaves the primal infeasible or unbounded.
          ps->primal_status = ps->model_status = VX_STATUS_INFORUNB;
          if (!dual_basis) go_on = false;
          break;
        default: go_on = false; break;
      }
    }
    if (go_on && ds != nullptr) {
      dual_sim = ds->sim_iter, dual_bar = ds->bar_iter, dual_nlp = ds->nlp_iter;
      dual_elapsed = ds->elapsed;
      std::vector<int> dcs(dn), drs(dm), pcs, prs;
      std::vector<double> y(dm > 0 ? dm : 1, 0.0);
      int e = VXgetBasis(dual, dcs.data(), drs.data());
      if (e == 0) e = VXgetDualSolution(dual, y.data());
      if (e != 0) {
        VXlogmod(model, lvl > 0, "\nWarning: failed to retrieve the dual basis (error %d).", e);
        VXlogmod(model, lvl > 0, "\nWarning: warm start is not available for primal problem.");
      } else {
        primal_from_dual(model, dual, dcs, drs, y, 10 * feastol, pcs, prs);
        if (lvl > 0 && model->logfunc != nullptr)
          model->logfunc(model,
                         const_cast<char *>("\n\nConstructing a primal basis from the explicit "
                                            "dual...\n"),
                         model->logfunc_data);
        e = VXloadBasis(model, pcs.data(), prs.data());
        if (e != 0) {
          VXlogmod(model, lvl > 0, "\nWarning: failed to load the primal basis (error %d).", e);
          VXlogmod(model, lvl > 0, "\nWarning: warm start is not available for primal problem.");
        }
      }
    }
    VXdeleteModel(&dual);
    if (go_on && (dstatus == VX_STATUS_OPTIMAL || dstatus == VX_STATUS_BASIC_OPTIMAL ||
                  (iusol != 0 && (dstatus == VX_STATUS_INFEASIBLE ||
                                  dstatus == VX_STATUS_UNBOUNDED ||
                                  dstatus == VX_STATUS_INFORUNB)))) {
      resolve = true;
      VXsetModelIntParameter(model, VX_IPARAM_LP_PRELEVEL, 0);
      VXsetModelIntParameter(model, VX_IPARAM_LP_SCALE, 0);
      sp->dual_mark = 0;  // the re-solve is the primal's own solve
      rc = VXoptimize(model, nMethod, pnStatus);
      sp->dual_mark = 1;
    }
  } catch (const std::bad_alloc &) {
    rc = VXERR_OUT_OF_MEMORY;
  }
  if (dual != nullptr) VXdeleteModel(&dual);
  if (prob != -99) VXsetModelIntParameter(model, VX_IPARAM_PROB_TO_SOLVE, prob);
  if (prelevel != -99) VXsetModelIntParameter(model, VX_IPARAM_LP_PRELEVEL, prelevel);
  if (scale != -99) VXsetModelIntParameter(model, VX_IPARAM_LP_SCALE, scale);
  if (sol_t *s = model->sol) {
    s->elapsed.sec += dual_elapsed.sec;
    s->elapsed.msec += dual_elapsed.msec;
    if (s->elapsed.msec >= 1000) s->elapsed.sec++, s->elapsed.msec -= 1000;
    s->method = dual_method;
    if (resolve) {
      s->sim_iter += dual_sim;
      s->bar_iter += dual_bar;
      s->nlp_iter += dual_nlp;
    }
  }
  sp->dual_mark = 0;
  if (model->cb_progress != nullptr && model->sol != nullptr) {
    const int meth = model->sol->method - 1;
    const int loc = meth == VX_METHOD_BARRIER ? 2 : meth == VX_METHOD_DSIMPLEX ? 1 : 0;
    timelapsed(model, start, loc, 0, -1.0);
  }
  return rc;
}
