// Solution summaries in one call (the continuous and the integer solution
// records) and the small counters built on them: iteration, branch, LP and
// cut counts.
#include <cmath>
#include <vector>

#include "clib/base/model.h"
#include "clib/base/sol_records.h"
#include "clib/nlp/slacks.h"
#include "varno.h"

namespace {

template <typename T>
void put(T *out, T v) {
  if (out != nullptr) *out = v;
}

int truncated(double v) {
  if (!(v > -2147483648.0)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  return static_cast<int>(v);
}

// Reported integer status: the override when set, else the record's status,
// FEASIBLE once the front end has marked a solution.
int mip_status(const mipsol_t *s) {
  if (s->status_override_set) return s->status_override;
  if (s->MIPstatus != VX_STATUS_FEASIBLE && s->feasible_mark >= 2) return VX_STATUS_FEASIBLE;
  return s->MIPstatus;
}

}  // namespace

int VXgetSolutionInfo(pVXmodel model, int *method, int *elapsed, int *simplex, int *barrier,
                      int *nonlinear, int *primal_status, int *dual_status, int *basic_status,
                      double *pobj, double *dobj, double *pinfeas, double *dinfeas) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const sol_t *s = model->sol;
  if (s == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  const int ps = s->primal_status;
  if (ps == VX_STATUS_UNLOADED || ps == VX_STATUS_LOADED) {
    // Loaded but not solved: only a record without a method answers.
    if (s->method > 0) return VXERR_INFO_NOT_AVAILABLE;
    put(method, -1);
    put(elapsed, s->elapsed.sec);
    put(simplex, 0);
    put(barrier, 0);
    put(nonlinear, 0);
    put(primal_status, static_cast<int>(VX_STATUS_UNLOADED));
    put(dual_status, static_cast<int>(VX_STATUS_UNLOADED));
    put(basic_status, static_cast<int>(VX_STATUS_UNLOADED));
    put(pobj, 0.0);
    put(dobj, 0.0);
    put(pinfeas, 0.0);
    put(dinfeas, 0.0);
    return 0;
  }
  if (ps == VX_STATUS_UNKNOWN && s->method == 0) return VXERR_INFO_NOT_AVAILABLE;
  put(method, s->method < 0 ? -1 : s->method - 1);
  put(elapsed, s->elapsed.sec);
  put(simplex, truncated(s->sim_iter));
  put(barrier, truncated(s->bar_iter));
  put(nonlinear, truncated(s->nlp_iter));
  put(primal_status, s->primal_status);
  put(dual_status, s->dual_status);
  put(basic_status, s->basic_status);
  put(pobj, s->pobj);
  put(dobj, s->dobj);
  put(pinfeas, s->pinfeas);
  put(dinfeas, s->dinfeas);
  return 0;
}

int VXgetCurrentMIPSolutionInfo(pVXmodel model, int *status, double *objective, double *bound,
                                double *sim_iter, double *bar_iter, double *nlp_iter,
                                int *lp_count, int *branch_count, int *active_nodes,
                                int *n_cons_red, int *n_vars_red, int *nonzeros_red,
                                int *n_int_red, int *n_cut_contra, int *n_cut_obj,
                                int *n_cut_gub, int *n_cut_lift, int *n_cut_flow,
                                int *n_cut_gomory, int *n_cut_gcd, int *n_cut_clique,
                                int *n_cut_disagg, int *n_cut_planloc, int *n_cut_lattice,
                                int *n_cut_coef) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const mipsol_t *s = model->mipsol;
  if (model->status == VXI_MODEL_UNLOADED || s == nullptr) return VXERR_INFO_NOT_AVAILABLE;
  put(status, mip_status(s));
  put(objective, s->ext_result ? s->ext_obj : s->mip_obj);
  put(bound, s->mip_bestbound);
  put(sim_iter, s->sim_iter);
  put(bar_iter, s->bar_iter);
  put(nlp_iter, s->nlp_iter);
  put(lp_count, s->lp_count);
  put(branch_count, s->branch_count);
  put(active_nodes, s->active_nodes);
  put(n_cons_red, s->n_cons_red);
  put(n_vars_red, s->n_vars_red);
  put(nonzeros_red, s->nonzeros_red);
  put(n_int_red, s->n_int_red);
  int *const cuts[12] = {n_cut_contra, n_cut_obj,     n_cut_gub,    n_cut_lift,
                         n_cut_flow,   n_cut_gomory,  n_cut_gcd,    n_cut_clique,
                         n_cut_disagg, n_cut_planloc, n_cut_lattice, n_cut_coef};
  for (int k = 0; k < 12; k++) put(cuts[k], s->cut_count[k]);
  return 0;
}

int VXgetIterCount(pVXmodel model, int *simplex, int *barrier, int *nonlinear) {
  return VXgetSolutionInfo(model, nullptr, nullptr, simplex, barrier, nonlinear, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr);
}

int VXgetMIPIterCount(pVXmodel model, double *simplex, double *barrier, double *nonlinear) {
  return VXgetCurrentMIPSolutionInfo(model, nullptr, nullptr, nullptr, simplex, barrier, nonlinear,
                                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr, nullptr);
}

int VXgetBranchCount(pVXmodel model, int *branches) {
  return VXgetCurrentMIPSolutionInfo(model, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, branches, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr, nullptr);
}

int VXgetLPCount(pVXmodel model, int *lps) {
  return VXgetCurrentMIPSolutionInfo(model, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     lps, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr, nullptr);
}

int VXgetCutCount(pVXmodel model, int type, int *count) {
  if (model == nullptr || count == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int c[12] = {0};
  int rc = VXgetCurrentMIPSolutionInfo(model, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                       nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                       nullptr, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6],
                                       &c[7], &c[8], &c[9], &c[10], &c[11]);
  if (rc != 0) return rc;
  const mipsol_t *s = model->mipsol;
  const int contra = c[0], obj = c[1], gub = c[2], lift = c[3], flow = c[4], gomory = c[5],
            gcd = c[6], clique = c[7], disagg = c[8], planloc = c[9], lattice = c[10],
            coef = c[11];
  switch (type) {
    case VX_IINFO_MIP_GUB_COVER_CUTS: *count = gub; break;
    case VX_IINFO_MIP_FLOW_COVER_CUTS: *count = flow; break;
    case VX_IINFO_MIP_LIFT_CUTS: *count = lift; break;
    case VX_IINFO_MIP_PLAN_LOC_CUTS: *count = planloc; break;
    case VX_IINFO_MIP_DISAGG_CUTS: *count = disagg; break;
    case VX_IINFO_MIP_KNAPSUR_COVER_CUTS: *count = s->cut_knapsur_cover; break;
    case VX_IINFO_MIP_LATTICE_CUTS: *count = lattice; break;
    case VX_IINFO_MIP_GOMORY_CUTS: *count = gomory; break;
    case VX_IINFO_MIP_COEF_REDC_CUTS: *count = coef; break;
    case VX_IINFO_MIP_GCD_CUTS: *count = gcd; break;
    case VX_IINFO_MIP_OBJ_CUT: *count = obj; break;
    case VX_IINFO_MIP_BASIS_CUTS: *count = 0; break;
    case VX_IINFO_MIP_CARDGUB_CUTS: *count = s->cut_cardgub; break;
    case VX_IINFO_MIP_CLIQUE_CUTS: *count = clique; break;
    case VX_IINFO_MIP_CONTRA_CUTS: *count = contra; break;
    case VX_IINFO_MIP_SOFT_KNAP_CUTS: *count = s->cut_soft_knap; break;
    case VX_IINFO_MIP_LP_ROUND_CUTS: *count = s->cut_lp_round; break;
    case VX_IINFO_MIP_PERSPECTIVE_CUTS: *count = s->cut_perspective; break;
    default: {
      long long total = 0;
      for (int v : c) total += v;
      total += s->cut_knapsur_cover + s->cut_cardgub + s->cut_soft_knap + s->cut_lp_round +
               s->cut_perspective;
      *count = total > 2147483647LL ? 2147483647 : static_cast<int>(total);
      break;
    }
  }
  return 0;
}

int VXcalinfeasMIPsolution(pVXmodel model, double *pdIntPfeas, double *pdConsPfeas,
                           double *padPrimal) {
  if (pdIntPfeas != nullptr) *pdIntPfeas = 0.0;
  if (pdConsPfeas != nullptr) *pdConsPfeas = 0.0;
  if (model == nullptr || model->status == VXI_MODEL_UNLOADED || model->cb_loc < 0)
    return VXERR_INFO_NOT_AVAILABLE;
  const double *x = padPrimal;
  if (x == nullptr) {
    const mipsol_t *s = model->mipsol;
    if (s == nullptr || s->x == nullptr ||
        !(s->MIPstatus == VX_STATUS_OPTIMAL || s->MIPstatus == VX_STATUS_BASIC_OPTIMAL ||
          s->MIPstatus == VX_STATUS_FEASIBLE))
      return VXERR_INFO_NOT_AVAILABLE;
    x = s->x;
  }
  const int n = model->n_vars, m = model->n_cons;
  std::vector<double> slacks;
  try {
    slacks.assign(static_cast<size_t>(m) + 1, 0.0);
  } catch (...) {
    return VXERR_OUT_OF_MEMORY;
  }
  int errs = 0;
  double obj = 0.0;
  if (VXcalcObjFunc(model, x, &obj) != 0) errs++;
  double bound_vio = 0.0, int_vio = 0.0;
  for (int j = 0; j < n; j++) {
    const double v = x[j], l = model->lower[j], u = model->upper[j];
    const double b = v < l ? l - v : (v > u ? v - u : 0.0);
    bound_vio = std::fmax(bound_vio, b);
    const char t = model->var_type != nullptr ? model->var_type[j] : 'C';
    if ((t == 'B' || t == 'I') && std::fabs(v) < 1e8) {
      const double tr = std::trunc(v), f = v - tr;
      const double d = f >= 0.5 ? v - (tr + 1) : (f < -0.5 ? v - (tr - 1) : f);
      int_vio = std::fmax(int_vio, std::fabs(d));
    }
  }
  if (pdIntPfeas != nullptr) *pdIntPfeas = int_vio;
  VXcalSlacks(model, x, slacks.data(), &errs, 0, 0);
  if (errs > 0) {
    if (pdConsPfeas != nullptr) *pdConsPfeas = 1e30;
    return 0;
  }
  double row_vio = 0.0;
  for (int i = 0; i < m; i++) {
    const double s = slacks[i];
    switch (model->con_type[i]) {
      case 'E': row_vio = std::fmax(row_vio, std::fabs(s)); break;
      case 'L': if (-s > 0) row_vio = std::fmax(row_vio, -s); break;
      case 'G': if (s > 0) row_vio = std::fmax(row_vio, s); break;
      default: break;
    }
  }
  if (pdConsPfeas != nullptr) *pdConsPfeas = std::fmax(bound_vio, row_vio);
  return 0;
}

int vxi_print_startpoint_info(pVXmodel model, int ninf, double obj, double infeas,
                              double intinfeas) {
  if (model == nullptr || model->logfunc == nullptr) return 0;
  double tol = 1e-7;
  const bool nonlinear = model->nlp_nonz > 0 || model->nlp_nobj > 0 || model->n_qc_nnz > 0;
  VXgetModelDouParameter(model, nonlinear ? VX_DPARAM_NLP_FEASTOL : VX_DPARAM_SOLVER_FEASTOL, &tol);
  VXlogmod(model, 1, "\nStartpoint info %s:", infeas <= tol ? "(*)" : "");
  VXlogmod(model, 1, "\nObjvalue                         : %16.8e  (startpoint)", obj);
  VXlogmod(model, 1, "\nInfeasibility of solution        : %16.8e (ninf=%d)", infeas, ninf);
  if (intinfeas < 1.7976931348623157e308)
    VXlogmod(model, 1, "\nInteger infeasibility of solution: %16.8e\n\n", intinfeas);
  return 0;
}

int vxi_calc_startpoint_info(pVXmodel model, const double *x, double *slacks, int printlevel,
                             double *obj, double *infeas, double *norm2, int *nerr,
                             int *ninf) {
  int e1 = 0, e2 = 0;
  double v = 0.0;
  if (VXcalcObjFunc(model, x, &v) != 0) e1++;
  if (printlevel != 0 && e1 > 0) VXlogmod(model, printlevel, "\nWarning: FDE obj had %d errors", e1);
  VXcalSlacks(model, x, slacks, &e2, 0, 0);
  if (printlevel != 0 && e2 > 0) VXlogmod(model, printlevel, "\nWarning: FDE slk had %d errors", e2);
  int count = 0;
  const double worst = do_slack_feas2(model, slacks, &count);
  double s2 = 0.0;
  for (int j = 0; j < model->n_vars; j++) s2 += x[j] * x[j];
  if (obj != nullptr) *obj = v;
  if (infeas != nullptr) *infeas = worst;
  if (norm2 != nullptr) *norm2 = std::sqrt(s2);
  if (printlevel != 0) vxi_print_startpoint_info(model, count, v, worst, 1.7976931348623157e308);
  if (nerr != nullptr) *nerr = e1 + e2;
  if (ninf != nullptr) *ninf = count;
  return 0;
}
