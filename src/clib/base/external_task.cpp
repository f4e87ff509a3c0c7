// Outside-task route: task set-up through the relay table, relayed solve
// with status normalisation and basis repair, the barrier entry and the
// public conic and convexity entries.
#include "clib/base/external_task.h"

#include <cmath>
#include <cstring>

#include "clib/base/env.h"
#include "clib/base/log.h"
#include "clib/base/model.h"
#include "clib/base/modify_common.h"
#include "clib/base/param_blocks.h"
#include "clib/base/relay.h"
#include "clib/base/sol_records.h"
#include "clib/mosek/mosek_conn.h"
#include "clib/simplex/checkpoint.h"
#include "clib/simplex/splex_pam.h"

namespace {

constexpr double kInf = 1e30;

int ipar(pVXmodel m, int id, int dflt = 0) {
  int v = dflt;
  return VXgetModelIntParameter(m, id, &v) == 0 ? v : dflt;
}

double dpar(pVXmodel m, int id, double dflt = 0.0) {
  double v = dflt;
  return VXgetModelDouParameter(m, id, &v) == 0 ? v : dflt;
}

// Integer variables, sets and semicontinuous variables of the model.
int count_discrete(pVXmodel m) {
  int k = m->n_sets + m->n_sc;
  if (m->var_type != nullptr)
    for (int j = 0; j < m->n_vars; j++)
      if (m->var_type[j] == 'I' || m->var_type[j] == 'B') k++;
  return k;
}

bool has_integers(pVXmodel m) {
  if (m->var_type == nullptr) return false;
  for (int j = 0; j < m->n_vars; j++)
    if (m->var_type[j] == 'I' || m->var_type[j] == 'B') return true;
  return false;
}

// Log adapter handed to outside tasks: the model's own log function.
void task_log_adapter(pVXmodel model, char *text, void *) {
  if (model != nullptr && model->logfunc != nullptr) model->logfunc(model, text, model->logfunc_data);
}

// Adapters of the MOSEK task's log and progress functions.
void msk_log_adapter(pVXmodel model, char *text, void *) { MSK_ExternalSolver_log(model, text); }
int msk_progress_adapter(pVXmodel model, int location, void *caller) {
  return MSK_ExternalSolvercbfunc(model, location, static_cast<vxi_task_call_t *>(caller));
}

// Loads the model's linear data into its task.
int load_task_data(pVXmodel model, xsolver_relay_t *r) {
  const int n = model->n_vars, m = model->n_cons;
  int nnz = 0;
  if (model->a_beg != nullptr)
    for (int j = 0; j < n; j++)
      nnz += model->a_len != nullptr ? model->a_len[j] : model->a_beg[j + 1] - model->a_beg[j];
  return r->load_lp(model, model->xsolver_task, m, n, model->obj_sense, model->obj_const,
                    model->obj_coef, model->rhs, model->con_type, nnz, model->a_beg, model->a_len,
                    model->a_coef, model->a_row, model->lower, model->upper);
}

// Callback interval handed to the task before each relayed solve.
double callback_interval(pVXmodel model) {
  const double t = dpar(model, VX_DPARAM_SOLVER_TIMLMT, -1.0);
  double f = t > 3000 ? 60 : t > 100 ? 10 : t > 10 ? 3 : 1;
  if (model->cb_progress != nullptr) {
    double own = dpar(model, VX_DPARAM_CALLBACKFREQ, 1.0);
    if (own < 1) own = 1;
    if (own < f) f = own;
  }
  return f;
}

// Brings the solution statuses into the library's ranges and repairs the
// basis; returns 2015 when the outside solver gave no usable status.
int normalise(pVXmodel model, sol_t *s, int got) {
  int rc = 0;
  if (s->dual_status < 1 || s->dual_status > 14) s->dual_status = VX_STATUS_UNLOADED;
  if (s->basic_status < 1 || s->basic_status > 14) s->basic_status = VX_STATUS_UNLOADED;
  if (got != 0) {
    s->primal_status = VX_STATUS_UNLOADED;
    s->model_status = VX_STATUS_UNKNOWN;
  } else if (s->primal_status < 1 || s->primal_status > 14 || s->model_status < 1 ||
             s->model_status > 14) {
    s->primal_status = VX_STATUS_UNLOADED;
    s->model_status = VX_STATUS_UNKNOWN;
    rc = VXERR_INTERNAL_ERROR;
  } else if (s->primal_status == VX_STATUS_BASIC_OPTIMAL) {
    s->basic_status = VX_STATUS_BASIC_OPTIMAL;
  }
  if (s->basic_status == VX_STATUS_UNLOADED || s->cstatus == nullptr || s->rstatus == nullptr)
    return rc;
  const double tol = 10 * dpar(model, VX_DPARAM_SOLVER_FEASTOL, 1e-7);
  const bool solved = s->primal_status != VX_STATUS_UNKNOWN &&
                      s->primal_status != VX_STATUS_UNLOADED;
  int basics = 0;
  bool invalid = false;
  for (int j = 0; j < model->n_vars; j++) {
    int &c = s->cstatus[j];
    if (c >= 0) {
      basics++;
    } else if (c == -3 || c == -4) {
      const bool free_col = model->lower[j] <= -kInf && model->upper[j] >= kInf;
      c = solved && std::fabs(s->x[j]) < tol && free_col ? -3 : -4;
    } else if (c < -4) {
      invalid = true;
    }
  }
  for (int i = 0; i < model->n_cons; i++) {
    int &c = s->rstatus[i];
    if (c >= 0)
      basics++;
    else if (c == -3 || c == -4)
      c = std::fabs(s->slacks[i]) < tol ? -3 : -4;
    else
      c = -1;
  }
  if (invalid || basics != model->n_cons) s->basic_status = VX_STATUS_UNLOADED;
  return rc;
}

}  // namespace

int setup_external_params(pVXmodel model, int nDiscrete) {
  xsolver_relay_t *r = model->env->relay;
  void *task = model->xsolver_task;
  int failed = 0;
  const auto pi = [&](int id) {
    int v = 0;
    if (VXgetModelIntParameter(model, id, &v) != 0) {
      failed++;
      return;
    }
    if (r->set_ipar(model, task, id, v) != 0) failed++;
  };
  const auto pd = [&](int id) {
    double v = 0;
    if (VXgetModelDouParameter(model, id, &v) != 0) {
      failed++;
      return;
    }
    if (r->set_dpar(model, task, id, v) != 0) failed++;
  };
  static const int kFirstInts[] = {VX_IPARAM_SOLVER_CONCURRENT_OPTMODE, VX_IPARAM_LP_PRINTLEVEL,
                                   VX_IPARAM_SPLEX_DPRICING, VX_IPARAM_SPLEX_PPRICING,
                                   VX_IPARAM_SPLEX_REFACFRQ, VX_IPARAM_LP_SCALE,
                                   VX_IPARAM_LP_ITRLMT, VX_IPARAM_PROB_TO_SOLVE,
                                   VX_IPARAM_LP_PRELEVEL, VX_IPARAM_SPLEX_DUAL_PHASE,
                                   VX_IPARAM_SOLVER_PRE_ELIM_FILL, VX_IPARAM_SOLVER_IUSOL};
  for (int id : kFirstInts) pi(id);
  pd(VX_DPARAM_SOLVER_FEASTOL);
  pd(VX_DPARAM_SOLVER_OPTTOL);
  pd(VX_DPARAM_SOLVER_TIMLMT);
  pi(VX_IPARAM_NUM_THREADS);
  pd(VX_DPARAM_CALLBACKFREQ);
  pd(VX_DPARAM_MIP_TIMLIM);
  // The cutoff: the MIP form for models with discrete parts.
  const int use_id = nDiscrete > 0 ? VX_IPARAM_MIP_USECUTOFFOBJ : VX_IPARAM_SOLVER_USECUTOFFVAL;
  const int val_id = nDiscrete > 0 ? VX_DPARAM_MIP_CUTOFFOBJ : VX_DPARAM_SOLVER_CUTOFFVAL;
  if (ipar(model, use_id) != 0) {
    pd(val_id);
  } else if (r->set_ipar(model, task, use_id, 0) != 0) {
    failed++;
  }
  pi(VX_IPARAM_MIP_PRINTLEVEL);
  pd(VX_DPARAM_MIP_RELOPTTOL);
  pd(VX_DPARAM_MIP_ABSOPTTOL);
  pd(VX_DPARAM_MIP_INTTOL);
  pd(VX_DPARAM_MIP_RELINTTOL);
  pd(VX_DPARAM_MIP_TIMLIM);
  pi(VX_IPARAM_MIP_TIMLIM);
  pd(VX_DPARAM_MIP_OBJ_THRESHOLD);
  return failed;
}

int setup_external_task(pVXmodel model, vxi_task_call_t *caller) {
  if (model == nullptr || model->env == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  xsolver_relay_t *r = model->env->relay;
  if (r == nullptr) return VXERR_XSOLVER_LIB_NOT_INSTALLED;
  const int nDiscrete = count_discrete(model);
  if (caller != nullptr) caller->stop = 0;
  if (model->xsolver_task != nullptr) return 0;
  const int lp_print = ipar(model, VX_IPARAM_LP_PRINTLEVEL);
  const int mip_print = ipar(model, VX_IPARAM_MIP_PRINTLEVEL);
  if (caller != nullptr && (lp_print > mip_print ? lp_print : mip_print) > 2)
    VXlogmod(model, 1, "\nSetting up external model, caller:%d", caller->caller);
  int err = 0;
  void *task = r->create(model, r->connection, &err);
  if (task == nullptr || err != 0) {
    if (task != nullptr) r->del(&task);
    return err != 0 ? err : VXERR_INTERNAL_ERROR;
  }
  model->xsolver_task = task;
  const int use = ipar(model, VX_IPARAM_SPLEX_USE_EXTERNAL);
  setup_external_params(model, nDiscrete);
  int rc = load_task_data(model, r);
  if (rc == 0 && (use == 2 || use == 4)) setup_external_params(model, nDiscrete);
  if (rc == 0 && r->load_vartype != nullptr && model->var_type != nullptr)
    rc = r->load_vartype(model, model->xsolver_task, model->var_type);
  if (rc != 0) {
    vxi_relay_drop_task(model);
    return rc;
  }
  if (use == 1) {
    if (r->set_callback != nullptr)
      r->set_callback(model, model->xsolver_task,
                      msk_progress_adapter, caller);
  } else {
    if (r->set_callback != nullptr)
      r->set_callback(model, model->xsolver_task, model->cb_progress, model->cb_progress_data);
    if (r->set_mip_callback != nullptr)
      reinterpret_cast<int (*)(pVXmodel, void *, void *, void *)>(r->set_mip_callback)(
          model, model->xsolver_task, model->cb_mip, model->cb_mip_data);
  }
  if (r->set_log_func != nullptr && r->vendor != 7) {
    if (r->vendor == 1) {
      const bool ints = has_integers(model);
      int level = ints ? mip_print : lp_print;
      if (ints && caller != nullptr && caller->caller == 0 && mip_print < 5) level = 0;
      r->set_log_func(model, model->xsolver_task,
                      level > 0 ? msk_log_adapter : nullptr,
                      level > 0 ? model : nullptr);
    } else {
      r->set_log_func(model, model->xsolver_task, task_log_adapter, model->logfunc_data);
    }
  }
  return 0;
}

int optimizeExternalTask(pVXmodel model, int nMethod) {
  if (model == nullptr || model->env == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  pVXenv env = model->env;
  const int use = ipar(model, VX_IPARAM_SPLEX_USE_EXTERNAL);
  int rc = 0;
  const auto done = [&](int code) {
    model->last_error = code;
    return code;
  };
  if (env->relay == nullptr) {
    // Load the outside solver's default library once, when none is named.
    int slot = -1;
    if (use == 2 || use == 4) slot = VX_LIBSLOT_GUROBI;
    if (use == 14 || use == 16) slot = VX_LIBSLOT_HIGHS;
    if (use == 7 || use == 8 || use == 12) slot = use == 8 ? VX_LIBSLOT_CLP : VX_LIBSLOT_OSI;
    if (slot >= 0 && env->common_pam != nullptr &&
        std::strlen(env->common_pam->libname[slot]) < 2) {
      rc = VXsetXSolverLibrary(env, use, nullptr);
      if (rc != 0) return done(rc);
    }
    if (env->relay == nullptr) return done(VXERR_XSOLVER_LIB_NOT_INSTALLED);
  }
  xsolver_relay_t *r = env->relay;
  if (r->vendor != use) {
    VXlogmod(model, 1,
             "\nWarning: installed library's vendor_id (%d) does not match associated parameter (%d)",
             r->vendor, use);
    return done(VXERR_XSOLVER_LIB_NOT_INSTALLED);
  }
  vxi_task_call_t call = {0, 0};
  rc = setup_external_task(model, &call);
  if (rc != 0) return done(rc);
  r->set_dpar(model, model->xsolver_task, VX_DPARAM_CALLBACKFREQ, callback_interval(model));
  if (model->sol == nullptr) {
    rc = VXallocateSolution(model);
    if (rc != 0) return done(rc);
  }
  int status = VX_STATUS_UNKNOWN;
  rc = r->optimize(model, model->xsolver_task, nMethod, &status);
  if (rc != 0) {
    // No solution is read; the outside solver's verdict is kept.
    if (model->sol != nullptr && status >= 1 && status <= 14) model->sol->model_status = status;
    return done(rc);
  }
  sol_t *s = model->sol;
  if (s == nullptr) {
    rc = VXallocateSolution(model);
    if (rc != 0) return done(rc);
    s = model->sol;
  }
  const int got = r->get_solution(model, model->xsolver_task, 0, &s->model_status,
                                  &s->primal_status, &s->dual_status, &s->basic_status,
                                  s->cstatus, s->rstatus, s->x, s->slacks, s->y, s->dj, &s->pobj,
                                  &s->dobj, &s->pinfeas, &s->dinfeas);
  rc = normalise(model, s, got);
  if (call.stop != 0) {
    if (rc == 0) rc = call.stop > 0 ? VXERR_TIME_LIMIT : VXERR_USER_INTERRUPT;
    if (s->primal_status != VX_STATUS_UNLOADED) s->primal_status = VX_STATUS_LOADED;
  }
  if (s->bar_iter == 0) {
    double v = 0;
    if (r->get_info(model, model->xsolver_task, 11227, &v) == 0) s->sim_iter += v;
    v = 0;
    if (r->get_info(model, model->xsolver_task, 11226, &v) == 0) s->bar_iter += v;
  }
  return done(rc);
}

int vxi_mip_vendor(pVXmodel model) {
  int v = ipar(model, VX_IPARAM_MIP_XSOLVER);
  if (v == 0) v = ipar(model, VX_IPARAM_SPLEX_USE_EXTERNAL);
  return v == 1 || v == 2 || v == 5 || v == 8 || v == 16 ? 0 : v;
}

int vxi_relay_solve_mip(pVXmodel model) {
  if (model == nullptr || model->env == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const int vendor = vxi_mip_vendor(model);
  xsolver_relay_t *r = model->env->relay;
  if (vendor == 0 || r == nullptr || r->vendor != vendor) return VXERR_XSOLVER_LIB_NOT_INSTALLED;
  VXmipdeleteSolution(&model->mipsol);
  int rc = VXmipallocateSolution(model);
  if (rc != 0) return rc;
  vxi_task_call_t call = {1, 0};
  rc = setup_external_task(model, &call);
  if (rc != 0) return rc;
  if (r->solve_mip == nullptr) {
    const char *name = model->env->common_pam != nullptr
                           ? model->env->common_pam->libname[VX_LIBSLOT_OSI]
                           : "";
    VXlogmod(model, 1, "\nWarning: External solver '%d' does not have a MIP solver registered w/ '%s'.\n",
             vendor, name);
    return VXERR_XSOLVER_FUNC_NOT_INSTALLED;
  }
  int status = VX_STATUS_UNKNOWN;
  rc = r->solve_mip(model, model->xsolver_task, &status);
  // The MIP items as the outside solver reports them; unread ones keep
  // their defaults.
  int mstat = VX_STATUS_UNKNOWN, branches = 0, active = 0, cuts = 0;
  double obj = kInf, bound = kInf, sim = 0, bar = 0, pfeas = 0, intpfeas = 0;
  void *task = model->xsolver_task;
  const auto get = [&](int item, void *out) { r->get_info(model, task, item, out); };
  get(VX_IINFO_MIP_STATUS, &mstat);
  get(VX_DINFO_MIP_OBJ, &obj);
  get(VX_DINFO_MIP_BESTBOUND, &bound);
  get(VX_DINFO_MIP_SIM_ITER, &sim);
  get(VX_DINFO_MIP_BAR_ITER, &bar);
  get(VX_IINFO_MIP_BRANCHCOUNT, &branches);
  get(VX_IINFO_MIP_ACTIVENODES, &active);
  get(VX_DINFO_MIP_PFEAS, &pfeas);
  get(VX_DINFO_MIP_INTPFEAS, &intpfeas);
  get(VX_IINFO_MIP_NUM_TOTAL_CUTS, &cuts);
  if (mstat == VX_STATUS_BASIC_OPTIMAL) mstat = VX_STATUS_OPTIMAL;
  VXloadMIPSolutionInfo(model, nullptr, &mstat, &obj, &bound, &sim, &bar, nullptr, nullptr,
                        &branches, &active, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr);
  return rc;
}

void MSK_ExternalSolver_log(pVXmodel model, const char *text) {
  if (model == nullptr || model->logfunc == nullptr || text == nullptr) return;
  model->logfunc(model, const_cast<char *>(text), model->logfunc_data);
}

int MSK_ExternalSolvercbfunc(pVXmodel model, int location, vxi_task_call_t *caller) {
  if (model == nullptr) return 0;
  lt_time_t start;
  double limit;
  if (model->sol != nullptr) {
    start = model->sol->t_start;
    limit = dpar(model, VX_DPARAM_SOLVER_TIMLMT, -1.0);
  } else {
    return 0;
  }
  const int v = timelapsed(model, start, location, 0, limit);
  if (caller != nullptr) {
    if (v > 0) caller->stop = 1;
    if (v < 0) caller->stop = -1;
  }
  return v;
}

int is_convex_cone_model(pVXmodel model) {
  if (model->n_qc_nnz > 0) return 1;
  if (model->cone_nnz == 0 || model->nPOSD > 0) return 0;
  for (int k = 0; k < model->n_cones; k++)
    if (model->cone_type[k] != 'P' && model->cone_type[k] != 'E') return 0;
  return 1;
}

int BarrierOptimizer(pVXmodel model, int printLevel, int preLevel) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const int use = ipar(model, VX_IPARAM_SPLEX_USE_EXTERNAL);
  if (use == 2 || use == 8 || use == 9 || use == 16) {
    const int saved = ipar(model, VX_IPARAM_LP_PRINTLEVEL);
    const auto set_print = [&](int level) {
      VXsetModelIntParameter(model, VX_IPARAM_LP_PRINTLEVEL, level);
      xsolver_relay_t *r = model->env->relay;
      if (r != nullptr && model->xsolver_task != nullptr)
        r->set_ipar(model, model->xsolver_task, VX_IPARAM_LP_PRINTLEVEL, level);
    };
    set_print(printLevel);
    const int rc = optimizeExternalTask(model, VX_METHOD_BARRIER);
    set_print(saved);
    return rc;
  }
  // The conic pre-step and the NLP polish need MOSEK's result first; without
  // MOSEK the barrier has no solver.
  return MOSEKoptimize(model, printLevel, preLevel);
}

int VXoptimizeConic(pVXmodel model, int *pnStatus) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (model->status == VXI_MODEL_UNLOADED) return VXERR_MODEL_NOT_LOADED;
  if (model->cone_nnz == 0 || model->nPOSD > 0 || model->n_sets > 0 || model->n_sc > 0 ||
      has_integers(model))
    return VXERR_BAD_SOLVER_TYPE;
  if (pnStatus != nullptr) *pnStatus = VX_STATUS_UNKNOWN;
  model->last_error = 0;
  if (model->sol == nullptr) {
    const int rc = VXallocateSolution(model);
    if (rc != 0) return rc;
  }
  sol_t *s = model->sol;
  s->model_status = VX_STATUS_UNKNOWN;
  const lt_time_t start = lt_get_cputime();
  s->t_start = start;
  s->method = VX_METHOD_BARRIER + 1;
  const int rc = BarrierOptimizer(model, ipar(model, VX_IPARAM_LP_PRINTLEVEL),
                                  ipar(model, VX_IPARAM_LP_PRELEVEL));
  s = model->sol;
  if (s != nullptr) {
    const lt_time_t now = lt_get_cputime();
    s->elapsed = lt_diff_time(&now, &start);
    if (pnStatus != nullptr) *pnStatus = s->model_status;
  }
  return rc;
}

int VXcheckConvexity(pVXmodel model) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  model->last_error = 0;
  if (model->status == VXI_MODEL_UNLOADED) {
    model->last_error = VXERR_MODEL_NOT_LOADED;
    return VXERR_MODEL_NOT_LOADED;
  }
  const int NL = model->nlp_nonz + model->nlp_nobj, QC = model->n_qc_nnz,
            cone = model->cone_nnz, SD = model->nPOSD;
  const bool as_lp = ipar(model, VX_IPARAM_NLP_SOLVE_AS_LP) != 0;
  int verdict = -1;  // -1: run the check
  if (model->n_vars == 0)
    verdict = 0;
  else if (QC > 0)
    verdict = as_lp ? 0 : NL > 0 ? VXERR_NOT_SUPPORTED : cone > 0 ? 0 : -1;
  else if (cone > 0)
    verdict = as_lp ? 0 : NL > 0 ? VXERR_NOT_SUPPORTED : 0;
  else if (SD > 0)
    verdict = as_lp ? 0 : NL > 0 ? VXERR_NOT_SUPPORTED : -1;
  else if (NL > 0)
    verdict = as_lp ? 0 : VXERR_NOT_SUPPORTED;
  else
    verdict = 0;
  if (verdict >= 0) return model->last_error == VXERR_USER_INTERRUPT ? VXERR_USER_INTERRUPT : verdict;
  if (model->qc_needs_compress) compressQC(model);
  if (model->sol == nullptr) {
    const int rc = VXallocateSolution(model);
    if (rc != 0) return rc;
  }
  model->sol->t_start = lt_get_cputime();
  splex_pam_t *p = model->splex_pam;
  const int saved = p != nullptr ? p->ipmchkconvex : 0;
  if (p != nullptr) p->ipmchkconvex = -1;
  const int rc = BarrierOptimizer(model, ipar(model, VX_IPARAM_LP_PRINTLEVEL),
                                  ipar(model, VX_IPARAM_LP_PRELEVEL));
  if (p != nullptr) p->ipmchkconvex = saved;
  if (rc != 0) model->last_error = rc;
  return rc;
}
