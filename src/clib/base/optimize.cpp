// Optimize dispatcher: entry, route choice, closed-form solver, LP route.
#include "clib/base/optimize.h"
#include "clib/base/decomposed_lp.h"
#include "clib/base/kkt_pool.h"
#include "clib/base/obj_sequence.h"
#include "clib/base/dual_route.h"
#include "clib/base/relay.h"
#include "clib/base/external_task.h"
#include "clib/base/nlp_route.h"
#include "clib/base/modify_common.h"
#include "clib/nlp/nlp_solvers.h"

#include <cmath>

#include "bnb/c/concurrent_lp.h"
#include "clib/base/model.h"
#include "clib/base/param_blocks.h"
#include "clib/base/sol_records.h"
#include "clib/base/solve_summary.h"
#include "clib/base/stats.h"
#include "clib/simplex/checkpoint.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/lu_interface.h"
#include "clib/simplex/simplex_solve.h"
#include "clib/simplex/splex_pam.h"
#include "varno.h"

namespace {

const double kInf = 1e30;
// Method served only by an outside solver's task.
constexpr int kMethodOutsideOnly = 14;

bool pure_lp(const VXmodel *m) {
  return m->n_qc_nnz == 0 && m->cone_nnz == 0 && m->nPOSD == 0 && m->nlp_nonz == 0;
}

int get_int(VXmodel *m, int id, int dflt) {
  int v = dflt;
  if (VXgetModelIntParameter(m, id, &v) != 0) return dflt;
  return v;
}

// Progress checkpoint with the in-callback marker set around it.
int progress(VXmodel *m, lt_time_t start, int location, int force) {
  if (m->cb_progress == nullptr) return 0;
  const int saved = m->cur_loc;
  m->cur_loc = location;
  int r = timelapsed(m, start, location, force, -1.0);
  m->cur_loc = saved;
  return r;
}

}  // namespace

int vxi_top_level_solve(const VXmodel *m) {
  const splex_pam_t *p = m->splex_pam;
  if (p == nullptr) return 1;
  if (p->work_mark || p->bnp_mark || p->submodel || p->dual_mark || p->multistart_mark ||
      p->stoch_mark || p->ga_mark || p->prealg_mark || p->cuts_in_solution)
    return 0;
  return m->copy_kind == 0 ? 1 : 0;
}

int VXI_choose_orient(pVXmodel model, int nMethod) {
  if (model == nullptr) return 0;
  const int prob = get_int(model, VX_IPARAM_PROB_TO_SOLVE, 0);
  if (nMethod == VX_METHOD_BARRIER || get_int(model, VX_IPARAM_SPLEX_USE_EXTERNAL, 0) != 0)
    return prob == 2 && nMethod != VX_METHOD_BARRIER ? 1 : 0;
  const int m = model->n_cons, n = model->n_vars;
  if (m <= 2500 || prob != 0) return prob == 2 ? 1 : 0;
  const model_stats_t *st = model->stats;
  if (st == nullptr || n <= 0) return 0;
  // Density of the densest row (relative to n) and column (relative to m).
  const double R = static_cast<double>(st->max_row_nnz) / n;
  const double C = static_cast<double>(st->max_col_nnz) / m;
  const double c1 = st->n_col1, c2 = st->n_col2, r1 = st->n_row1, r2 = st->n_row2eq;
  // Rule A favours the dual for tall models, rule B the primal for the others.
  const auto rule_a = [&]() -> int {
    if (n > 0.9 * m && 1.1 * m > n && C > 0.1) return C <= 10 * R ? 1 : 0;
    return 1;
  };
  const auto rule_b = [&]() -> int {
    if (n > 0.9 * m && 1.1 * m > n && R > 0.1) return R > 10 * C ? 1 : 0;
    return 0;
  };
  if (m > 3.0 * n) return rule_a();
  if (n <= 100000) return rule_b();
  if ((m - r1 - r2 - c2) <= 2.0 * (n - c1 - c2 - r2)) return rule_b();
  if (n >= st->n_bx + st->n_fx + st->n_fr) return rule_a();
  return 1.5 * n > m ? rule_b() : rule_a();
}

int VXtrivialOptimizer(pVXmodel model) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const lt_time_t start = lt_get_cputime();
  if (model->sol == nullptr) {
    int rc = VXallocateSolution(model);
    if (rc != 0) return rc;
  }
  sol_t *s = model->sol;
  const int top = vxi_top_level_solve(model);
  const int n = model->n_vars, m = model->n_cons;
  s->bar_iter = s->sim_iter = 0;
  s->pobj = model->obj_const;
  s->pinfeas = s->dinfeas = 0.0;
  s->model_status = VX_STATUS_UNKNOWN;
  double feastol = 1e-7;
  if (model->splex_pam != nullptr) feastol = model->splex_pam->feastol;
  if (n == 0) {
    s->model_status = VX_STATUS_BASIC_OPTIMAL;
    double pinf = 0.0;
    bool violated = false;
    for (int i = 0; i < m; i++) {
      const double b = model->rhs[i];
      const char t = model->con_type[i];
      s->rstatus[i] = i;
      s->slacks[i] = b;
      s->y[i] = 0.0;
      if ((t == 'E' && std::fabs(b) > feastol) || (t == 'G' && b > feastol) ||
          (t == 'L' && b < -feastol)) {
        violated = true;
        pinf = std::fmax(pinf, std::fabs(b));
      }
    }
    if (violated) {
      s->model_status = s->basic_status = s->primal_status = VX_STATUS_INFEASIBLE;
      s->dual_status = VX_STATUS_UNBOUNDED;
      s->pinfeas = pinf;
    }
    s->dobj = s->pobj;
  } else {
    const int sense = model->obj_sense;
    if (sense != 1 && sense != -1) return VXERR_BAD_OBJECTIVE_SENSE;
    bool unbounded = false;
    for (int j = 0; j < n; j++) {
      const double c = model->obj_coef[j], l = model->lower[j], u = model->upper[j];
      s->dj[j] = c;
      double x;
      int st;
      const double cs = sense * c;  // minimization cost
      if (cs < 0) {
        x = u, st = VX_BASTYPE_ATUP;
        if (u >= kInf) unbounded = true;
      } else if (cs > 0) {
        x = l, st = VX_BASTYPE_ATLO;
        if (l <= -kInf) unbounded = true;
      } else if (l <= -kInf && u >= kInf) {
        x = 0.0, st = VX_BASTYPE_FNUL;
      } else if (std::fabs(u) <= std::fabs(l)) {
        x = u, st = VX_BASTYPE_ATUP;
      } else {
        x = l, st = VX_BASTYPE_ATLO;
      }
      if (std::fabs(x) >= kInf) x = x > 0 ? kInf : -kInf;
      s->x[j] = x;
      s->cstatus[j] = st;
      if (!unbounded) s->pobj += c * x;
    }
    if (unbounded) {
      s->model_status = s->primal_status = VX_STATUS_UNBOUNDED;
      s->dual_status = VX_STATUS_INFEASIBLE;
      s->pobj = sense == -1 ? 1e30 : -1e30;
    }
    s->dobj = s->pobj;
  }
  if (s->model_status != VX_STATUS_INFEASIBLE && s->model_status != VX_STATUS_UNBOUNDED) {
    s->model_status = s->basic_status = s->primal_status = VX_STATUS_BASIC_OPTIMAL;
    s->dual_status = VX_STATUS_OPTIMAL;
  }
  if (model->cb_progress != nullptr) {
    int r = progress(model, start, 0, top);
    if (r == 0 && model->cb_progress != nullptr) r = progress(model, start, 0, top);
    if (r != 0) return VXERR_USER_INTERRUPT;
  }
  return 0;
}

namespace {

constexpr double kEps = 2.220446049250313e-16;

// Condition estimate of the work record's basis, 1 when none is known.
double cond_estimate(const glp_t *g) {
  if (g == nullptr || !(g->cond1est > 0) || !std::isfinite(g->cond1est)) return 1.0;
  return g->cond1est;
}

// The work record solves a scaled copy of the model.
bool work_scaled(const glp_t *g) { return g != nullptr && (g->rscal != nullptr || g->cscal != nullptr); }

int warn_level(const splex_pam_t *p) { return p->printlevel > 0 ? 1 : 0; }

// One simplex pass: warm from the work record when there is one, else from
// the model (with its loaded basis unless a restart is asked for).
int simplex_pass(VXmodel *model, int method) {
  if (model->glp != nullptr) return VXsplexReoptimize(model, method);
  VXfreeSolverMemory(model);
  return VXsplexOptimize(model, method);
}

// Adds the LU engine's factorization counts of the work record (successful,
// stable, total: items 21500-21502) to dst; a count the engine does not
// answer is skipped.
void add_lu_counts(VXmodel *model, int *dst) {
  if (model->glp == nullptr) return;
  for (int k = 0; k < 3; k++) {
    int v = 0;
    if (VXI_lu_get_iinfo(model->glp, 21500 + k, &v) == 0) dst[k] += v;
  }
}

// LU counters of the current solve.
void update_lufact_count(VXmodel *model) {
  if (model->sol != nullptr) add_lu_counts(model, model->sol->lufact);
}

// Accumulated LU counters (passes given up and retried).
void update_lubase_count(VXmodel *model) {
  if (model->sol != nullptr) add_lu_counts(model, model->sol->lufact_acc);
}

double pass_iterations(const VXmodel *model) {
  if (model->glp != nullptr) return model->glp->iter;
  return model->sol != nullptr ? model->sol->sim_iter : 0.0;
}

// Compares the basis of the solution record with the work record's after a
// failed re-solve; a mismatch drops the work record so that the next pass
// starts from the solution record's basis. Returns the number of errors.
int check_basis_glp(VXmodel *model) {
  glp_t *g = model->glp;
  const sol_t *s = model->sol;
  if (g == nullptr || s == nullptr || s->cstatus == nullptr || s->rstatus == nullptr) return 0;
  const int n = g->n, m = g->m;
  if (n != model->n_vars || m != model->n_cons) {
    VXfreeSolverMemory(model);
    return 1;
  }
  int errors = 0, k = 0;
  bool done = false;
  for (int j = 0; j < n && !done && errors == 0; j++) {
    const int st = s->cstatus[j], gs = g->cbas[j];
    const bool f = g->flipmark != nullptr && g->flipmark[j] != 0;
    switch (st) {
      case -3: errors += gs != -3; break;
      case -2: errors += gs != (f ? -1 : -2); break;
      case -1: errors += gs != (f ? -2 : -1); break;
      case -4: errors += gs >= 0; break;
      default:
        if (st < 0) {
          done = true;
        } else if (gs >= 0 && k < m) {
          k++;
        } else {
          errors++;
        }
    }
  }
  for (int i = 0; i < m && !done && errors == 0; i++) {
    const int r = s->rstatus[i], gs = g->cbas[n + i];
    if (r == -1) {
      const bool eq = model->con_type != nullptr && model->con_type[i] == 'E';
      errors += !(gs == -1 || gs == -4 || (eq && gs == -2));
    } else if (r >= 0) {
      if (gs >= 0 && k < m)
        k++;
      else
        errors++;
    } else {
      done = true;
    }
  }
  if (errors == 0 && k != m) errors = -1;
  if (errors != 0) {
    VXlogmod(model, 0, "\nWarning: check_basis_glp failed (#errors=%d, k=%d, n_cons=%d, m=%d) ",
             errors, k, model->n_cons, m);
    VXfreeSolverMemory(model);
  }
  return errors;
}

}  // namespace

int vxi_accept_priminf(pVXmodel model) {
  const splex_pam_t *p = model->splex_pam;
  const sol_t *s = model->sol;
  if (p == nullptr || s == nullptr) return 0;
  const double tol = p->feastol, e = tol;
  const double x = s->pinfeas, h = x;
  const double kappa = model->glp != nullptr ? cond_estimate(model->glp) : 1.0 / tol;
  if (h > std::fmax(e, 10 * tol) && x > std::fmax(kEps * kappa, e)) return 0;
  if (p->printlevel > 0)
    VXlogmod(model, 1, "\nWarning: accepting primal infeasibility (%12.6e), condest=%.8e", h, kappa);
  return 1;
}

int vxi_accept_dualinf(pVXmodel model) {
  const splex_pam_t *p = model->splex_pam;
  const sol_t *s = model->sol;
  if (p == nullptr || s == nullptr) return 0;
  const double tol = p->opttol, e = tol;
  const glp_t *g = model->glp;
  const double kappa = g != nullptr ? cond_estimate(g) : 1.0 / tol;
  const double gm = s->dinfeas, l = gm, z = s->pobj;
  const double y = g != nullptr ? g->ynorm : 0.0;
  const int rows = g != nullptr && g->m > 0 ? g->m : (model->n_cons > 0 ? model->n_cons : 1);
  const double o = 10 * std::fmax(e, kEps * kappa), r = kEps * std::fabs(z), q = tol * y / rows;
  if (gm > std::fmax(e, 10 * tol) && gm > o && o < l && r < l && q < l) return 0;
  if (p->printlevel > 0)
    VXlogmod(model, 1,
             "\nWarning: accepting dual infeasibility (%12.6e), condest=%.8e, ynorm=%.8e", gm,
             kappa, y);
  return 1;
}

int do_the_event_check(pVXmodel model, int rc) {
  const glp_t *g = model->glp;
  const splex_pam_t *p = model->splex_pam;
  const sol_t *s = model->sol;
  if (g == nullptr || p == nullptr) return 0;
  const int lvl = warn_level(p);
  const double feastol = p->feastol, opttol = p->opttol;
  const int pstat = s != nullptr ? s->primal_status : VX_STATUS_UNKNOWN;
  const double ppfeas = s != nullptr ? s->pinfeas : 0.0, ddfeas = s != nullptr ? s->dinfeas : 0.0;
  if (rc == VXERR_NUMERIC_INSTABILITY && g->iter == 0) {
    VXlogmod(model, lvl, "\nWarning: initial basis singular,\nWarning: crashing a new basis...");
    return 6;
  }
  if (work_scaled(g)) {
    if (rc == VXERR_NUMERIC_INSTABILITY) {
      VXlogmod(model, lvl, "\nWarning: numerical instability,\nWarning: optimizing unscaled model...");
      return 1;
    }
    if (pstat == VX_STATUS_BASIC_OPTIMAL) {
      if (ppfeas > 10 * feastol) {
        VXlogmod(model, lvl,
                 "\nWarning: descaled solution is not primal feasible (ppfeas=%12.6e)", ppfeas);
        if (vxi_accept_priminf(model)) return 0;
        VXlogmod(model, lvl, "\nWarning: optimizing unscaled model...");
        return 3;
      }
      if (ddfeas > 10 * opttol) {
        VXlogmod(model, lvl, "\nWarning: descaled solution is not dual feasible (ddfeas=%12.6e)",
                 ddfeas);
        if (vxi_accept_dualinf(model)) return 0;
        VXlogmod(model, lvl, "\nWarning: optimizing unscaled model...");
        return 4;
      }
      return 0;
    }
    if (pstat == VX_STATUS_CUTOFF) {
      if (ddfeas > 10 * opttol) {
        VXlogmod(model, lvl,
                 "\nWarning: descaled cutoff solution is not dual feasible (ddfeas=%12.6e)",
                 ddfeas);
        if (vxi_accept_dualinf(model)) return 0;
        VXlogmod(model, lvl, "\nWarning: optimizing unscaled model...");
        return 7;
      }
      return 0;
    }
    if (pstat == VX_STATUS_INFEASIBLE) {
      if (feastol > ppfeas) {
        VXlogmod(model, lvl,
                 "\nWarning: descaled solution is primal feasible (ppfeas=%12.6e, "
                 "ddfeas=%12.6e),\nWarning: optimizing unscaled model...",
                 ppfeas, ddfeas);
        return 5;
      }
      const double ex = std::fmin(-1.0, std::floor(std::log10(kEps * cond_estimate(g))) + 1);
      if (ppfeas < std::pow(10.0, ex)) {
        VXlogmod(model, lvl,
                 "\nWarning: scaled solution is near (primal) feasible (ppfeas=%12.6e, "
                 "ddfeas=%12.6e),\nWarning: optimizing unscaled model...",
                 ppfeas, ddfeas);
        return 5;
      }
    }
    return 0;
  }
  if (rc == VXERR_NUMERIC_INSTABILITY) {
    VXlogmod(model, lvl,
             "\nWarning: numerical instability,\nWarning: optimizing model using another method...");
    return 2;
  }
  if (pstat == VX_STATUS_BASIC_OPTIMAL) {
    if (ppfeas > 10 * feastol) {
      VXlogmod(model, lvl,
               "\nWarning: solution to the original model is not primal feasible (ppfeas=%12.6e)",
               ppfeas);
      if (vxi_accept_priminf(model)) return 0;
      VXlogmod(model, lvl, "\nWarning: optimizing unscaled model...");
      return 3;
    }
    if (ddfeas > 10 * opttol) {
      VXlogmod(model, lvl,
               "\nWarning: solution to the original model is not dual feasible (ddfeas=%12.6e)",
               ddfeas);
      if (vxi_accept_dualinf(model)) return 0;
      VXlogmod(model, lvl, "\nWarning: reoptimizing model...");
      return 4;
    }
  }
  return 0;
}

int pick_imethod_lp(pVXmodel model, int reason, int nMethod, int *method) {
  const splex_pam_t *p = model->splex_pam;
  int m = nMethod == VX_METHOD_FREE ? VX_METHOD_DSIMPLEX : nMethod;
  if (p != nullptr && p->useexternal != 0) {
    // The outside task holds the warm start: a restart request is passed on
    // to it; without a task a loaded or optimal basis starts the new one.
    xsolver_relay_t *r = model->env != nullptr ? model->env->relay : nullptr;
    if (model->xsolver_task != nullptr) {
      if (p->restart != 0 && r != nullptr)
        r->set_ipar(model, model->xsolver_task, VX_IPARAM_SOLVER_RESTART, p->restart);
    } else if (p->restart == 0 && r != nullptr && r->vendor == p->useexternal &&
               model->sol != nullptr &&
               (model->sol->basic_status == VX_STATUS_LOADED ||
                model->sol->basic_status == VX_STATUS_BASIC_OPTIMAL)) {
      int rc = setup_external_task(model, nullptr);
      if (rc == 0)
        rc = r->load_basis(model, model->xsolver_task, model->sol->cstatus, model->sol->rstatus);
      if (rc != 0) {
        *method = m;
        return rc;
      }
    }
  } else if (p != nullptr && p->restart != 0) {
    // A restart request drops the resident work record; the next pass then
    // starts without a basis.
    VXfreeSolverMemory(model);
  }
  if (reason >= 1) {
    const sol_t *s = model->sol;
    if (s != nullptr)
      m = (p->feastol > s->pinfeas || !(s->dinfeas < p->opttol)) ? VX_METHOD_PSIMPLEX
                                                                 : VX_METHOD_DSIMPLEX;
    else
      m = reason == 4 ? VX_METHOD_PSIMPLEX : VX_METHOD_DSIMPLEX;
  }
  *method = m;
  return 0;
}

int ydo_the_lp_opt(pVXmodel model, int nMethod) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (model->n_cons == 0 || model->n_vars == 0) return VXtrivialOptimizer(model);
  splex_pam_t *p = model->splex_pam;
  if (p == nullptr) return VXERR_INTERNAL_ERROR;
  const bool outside = p->useexternal != 0;
  switch (nMethod) {
    case VX_METHOD_FREE:
    case VX_METHOD_PSIMPLEX:
    case VX_METHOD_DSIMPLEX:
    case VX_METHOD_SPRINT: break;
    case VX_METHOD_BARRIER:
    case kMethodOutsideOnly: {
      if (nMethod == kMethodOutsideOnly && !outside) return VXERR_NOT_SUPPORTED;
      int rc;
      if (outside) {
        rc = optimizeExternalTask(model, nMethod);
        xsolver_relay_t *r = model->env->relay;
        if (r != nullptr && model->xsolver_task != nullptr)
          r->set_ipar(model, model->xsolver_task, VX_IPARAM_SOLVER_RESTART, 0);
      } else {
        if (model->sol != nullptr) model->sol->method = VX_METHOD_BARRIER + 1;
        p->restart = 0;
        rc = BarrierOptimizer(model, get_int(model, VX_IPARAM_LP_PRINTLEVEL, 0),
                              get_int(model, VX_IPARAM_LP_PRELEVEL, 0));
      }
      if (rc == 0 && model->sol != nullptr &&
          progress(model, model->sol->t_start, 2, vxi_top_level_solve(model)) < 0)
        rc = VXERR_USER_INTERRUPT;
      return rc;
    }
    default: return VXERR_BAD_SOLVER_TYPE;
  }
  int m = VX_METHOD_DSIMPLEX;
  int rc = pick_imethod_lp(model, -1, nMethod, &m);
  if (rc != 0) return rc;
  if (model->sol != nullptr) model->sol->method = m + 1;
  if (outside) {
    // The outside solver runs the simplex; the library reads its answer.
    p->restart = 0;
    rc = optimizeExternalTask(model, m);
    xsolver_relay_t *r = model->env->relay;
    if (r != nullptr && model->xsolver_task != nullptr)
      r->set_ipar(model, model->xsolver_task, VX_IPARAM_SOLVER_RESTART, 0);
    if (rc == 0 && model->sol != nullptr &&
        progress(model, model->sol->t_start, m == VX_METHOD_PSIMPLEX ? 0 : 1,
                 vxi_top_level_solve(model)) < 0)
      rc = VXERR_USER_INTERRUPT;
    return rc;
  }
  const int saved_scale = p->scale;
  rc = simplex_pass(model, m);
  p->restart = 0;
  if (rc == VXERR_OUT_OF_MEMORY) return rc;
  // A numerically doubtful pass is retried with other scaling and warm-start
  // settings, at most four times.
  static const struct {
    int scale, restart;
    const char *warning;
  } kRetry[4] = {{0, 0, "\nWarning: scaling off, warm-start on"},
                 {1, 0, "\nWarning: scaling on, warm-start on"},
                 {1, 1, "\nWarning: scaling on, warm-start off"},
                 {0, 1, "\nWarning: scaling off, warm-start off"}};
  double carried = 0.0;
  int R = do_the_event_check(model, rc);
  for (int t = 0; R != 0 && t < 4; t++) {
    carried += pass_iterations(model);
    update_lufact_count(model);
    update_lubase_count(model);
    if (model->sol != nullptr)
      model->sol->model_status = model->sol->primal_status = VX_STATUS_UNKNOWN;
    p->scale = -1;
    p->restart = 0;
    const bool last = R == 2;
    if (R == 6 || R == 2) {
      VXfreeSolverMemory(model);
      p->restart = 1;
    } else {
      VXfreeSolverMemory(model);
      p->scale = kRetry[t].scale;
      p->restart = kRetry[t].restart;
      VXlogmod(model, warn_level(p), "%s", kRetry[t].warning);
    }
    rc = pick_imethod_lp(model, R, m, &m);
    if (rc != 0) break;
    if (model->sol != nullptr) model->sol->method = m + 1;
    rc = simplex_pass(model, m);
    if (rc != 0) check_basis_glp(model);
    if (rc == VXERR_OUT_OF_MEMORY) break;
    if (last) break;
    R = do_the_event_check(model, rc);
  }
  p->scale = saved_scale;
  update_lufact_count(model);
  if (carried > 0 && model->sol != nullptr) model->sol->sim_iter += carried;
  return rc;
}

int VXoptimizeLP(pVXmodel model, int nMethod) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (!pure_lp(model) && get_int(model, VX_IPARAM_NLP_SOLVE_AS_LP, 0) == 0) return 0;
  if (model->n_cons == 0 || model->n_vars == 0) return VXtrivialOptimizer(model);
  splex_pam_t *p = model->splex_pam;
  if (p == nullptr) return VXERR_INTERNAL_ERROR;
  // The decomposed route solves block-diagonal models block by block.
  {
    int solved = 0;
    const int dr = vxi_solvelp_decomp(model, nMethod, &solved);
    if (dr != 0 || solved) return dr;
  }
  int rc = ydo_the_lp_opt(model, nMethod);
  sol_t *s = model->sol;
  if (rc == 0 && s != nullptr && s->model_status == VX_STATUS_INFORUNB && p->iusol != 0 &&
      p->dual_mark == 0) {
    // A verdict of infeasible-or-unbounded is settled by the primal simplex
    // when a solution of the original model is asked for.
    if (p->printlevel > 0) VXlogmod(model, 1, "\nEnforcing reoptimization ...");
    const int method_record = s->method;
    const double iters = s->sim_iter;
    rc = ydo_the_lp_opt(model, VX_METHOD_PSIMPLEX);
    s = model->sol;
    if (s != nullptr) {
      s->method = method_record;
      s->sim_iter += iters;
    }
  }
  // Further objectives of the objective pool, for a top-level solve.
  if (rc == 0 && model->sol_pool != nullptr && model->sol_pool->objpool != nullptr &&
      model->sol_pool->objpool->count > 0 && !model->sol_pool->objpool->edge_made &&
      vxi_top_level_solve(model) &&
      model->altopt_mark == 0 && model->sol != nullptr)
    rc = vxi_objpool_sequence(model, model->sol->t_start);
  return rc;
}

namespace {

// Outcome of the thread decision.
enum ThreadRoute { kGoOn = 0, kConcurrent = 1 };

// Decides between the serial and the concurrent route from the thread
// parameters and the model class; may raise the barrier thread count.
// Returns 0 or an error code; *route receives the decision.
int thread_decision(VXmodel *m, int method, int *route) {
  *route = kGoOn;
  int I = 1, N = 1, M = -1, D = 1;
  int rc = VXgetModelIntParameter(m, VX_IPARAM_IPM_NUM_THREADS, &I);
  if (rc == 0) rc = VXgetModelIntParameter(m, VX_IPARAM_NUM_THREADS, &N);
  if (rc == 0) rc = VXgetModelIntParameter(m, VX_IPARAM_MULTITHREAD_MODE, &M);
  if (rc == 0) rc = VXgetModelIntParameter(m, VX_IPARAM_DECOMPOSITION_TYPE, &D);
  if (rc != 0) return rc;
  const int NL = m->nlp_nonz, QC = m->n_qc_nnz, cone = m->cone_nnz, SD = m->nPOSD;
  const auto barrier_rule = [&]() -> int {
    if (I > 1 || N > 1) {
      if (M == 4)
        *route = kConcurrent;
      else
        return VXsetModelIntParameter(m, VX_IPARAM_IPM_NUM_THREADS, N);
    }
    return 0;
  };
  const auto pure_rules = [&]() -> int {
    if (cone > 0 || SD > 0) return barrier_rule();
    if (I <= 1 && N <= 1) return 0;
    const int raised = I > N ? I : N;
    if (M == 2 && D != 2) {
      if (method != VX_METHOD_BARRIER) return VXERR_NOT_SUPPORTED;
      return VXsetModelIntParameter(m, VX_IPARAM_IPM_NUM_THREADS, raised);
    }
    if (method == VX_METHOD_BARRIER) {
      if (M == 4) return VXERR_NOT_SUPPORTED;
      return VXsetModelIntParameter(m, VX_IPARAM_IPM_NUM_THREADS, raised);
    }
    if (D != 2) *route = kConcurrent;
    return 0;
  };
  if (D == 2) {
    if (QC > 0) return VXERR_NOT_SUPPORTED;
    if (N > 1 && (M == -1 ? 2 : M) != 2) return VXERR_NOT_SUPPORTED;
    if (NL > 0) return (cone > 0 || SD > 0) ? barrier_rule() : 0;
    return pure_rules();
  }
  if (NL > 0) {
    if (N > 1) {
      if (M == 2) return VXERR_NOT_SUPPORTED;
      *route = kConcurrent;
      return 0;
    }
    return (QC > 0 || cone > 0 || SD > 0) ? barrier_rule() : 0;
  }
  if (QC > 0) return barrier_rule();
  return pure_rules();
}

}  // namespace

int VXoptimize(pVXmodel model, int nMethod, int *pnStatus) {
  const lt_time_t start = lt_get_cputime();
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (model->cleared || model->splex_pam == nullptr) return VXERR_MODEL_NOT_LOADED;
  // The status is defined from here on, also when the thread decision
  // refuses the call.
  if (pnStatus != nullptr) *pnStatus = VX_STATUS_UNKNOWN;
  const int entry_iusol = get_int(model, VX_IPARAM_SOLVER_IUSOL, 0);
  const int top = vxi_top_level_solve(model);
  // Thread decision, for top-level solves only.
  bool threads_decided = false, concurrent = false;
  int entry_ipm_threads = 1;
  int rc = 0;
  if (top && !(get_int(model, VX_IPARAM_NLP_SOLVER, 7) == 9 && model->nlp_nonz > 0)) {
    threads_decided = true;
    rc = VXgetModelIntParameter(model, VX_IPARAM_IPM_NUM_THREADS, &entry_ipm_threads);
    if (rc != 0) return rc;
    int route = kGoOn;
    rc = thread_decision(model, nMethod, &route);
    concurrent = rc == 0 && route == kConcurrent;
  }
  const auto restore_threads = [&]() {
    if (!threads_decided) return;
    VXsetModelIntParameter(model, VX_IPARAM_IPM_NUM_THREADS, entry_ipm_threads);
    VXsetModelIntParameter(model, VX_IPARAM_SOLVER_IUSOL, entry_iusol);
  };
  int method = nMethod;
  const int param_method = get_int(model, VX_IPARAM_SOLVER_METHOD, 0);
  if (method == VX_METHOD_FREE &&
      (param_method == 1 || param_method == 2 || param_method == 3 || param_method == 4 ||
       param_method == 6 || param_method == 11))
    method = param_method;
  model->last_error = 0;
  if (model->status == VXI_MODEL_UNLOADED) {
    restore_threads();
    model->last_error = VXERR_MODEL_NOT_LOADED;
    return VXERR_MODEL_NOT_LOADED;
  }
  sol_t *s = model->sol;
  if (rc == 0 && concurrent) {
    rc = VXI_optimizeGenericCC(model, nMethod, pnStatus);
    s = model->sol;
  } else if (rc == 0) {
    if (pnStatus != nullptr) *pnStatus = VX_STATUS_UNKNOWN;
    rc = VXreallocateSolution(model);
    s = model->sol;
    if (rc == 0 && s == nullptr) rc = VXERR_OUT_OF_MEMORY;
  }
  if (rc == 0 && !concurrent) {
    s->model_status = VX_STATUS_UNKNOWN;
    s->t_start = start;
    s->method = 0;
    s->bar_iter = s->sim_iter = 0;
    for (int k = 0; k < 3; k++) s->lufact[k] = s->lufact_acc[k] = 0;
    s->ipm_status = VX_STATUS_UNLOADED;
    if (s->primal_status != VX_STATUS_UNLOADED) s->primal_status = s->dual_status = VX_STATUS_LOADED;
    const int NL = model->nlp_nonz + model->nlp_nobj, QC = model->n_qc_nnz,
              cone = model->cone_nnz, SD = model->nPOSD;
    const int as_lp = get_int(model, VX_IPARAM_NLP_SOLVE_AS_LP, 0);
    const int nlp_code = get_int(model, VX_IPARAM_NLP_SOLVER, 7);
    // Nonlinear solver codes of methods 0 and 4.
    const auto by_code = [&]() -> int {
      if (method != VX_METHOD_FREE && method != VX_METHOD_NLP) return VXERR_BAD_SOLVER_TYPE;
      switch (nlp_code) {
        case 4: case 5: case 7: case 8: case 9: return VXoptimizeNLP(model, nlp_code);
        case 10: return vxi_ipopt_solve(model, pnStatus, nullptr);
        case 11: return vxi_nlopt_solve(model, pnStatus, nullptr, 0);
        case 12: return vxi_nlopt_solve(model, pnStatus, nullptr, 1);
        default: return VXERR_BAD_SOLVER_TYPE;
      }
    };
    const auto conic = [&]() -> int {
      if (model->qc_needs_compress) compressQC(model);
      if (method == VX_METHOD_FREE || method == VX_METHOD_BARRIER) {
        s->method = VX_METHOD_BARRIER + 1;
        int r = BarrierOptimizer(model, get_int(model, VX_IPARAM_LP_PRINTLEVEL, 2),
                                 get_int(model, VX_IPARAM_LP_PRELEVEL, 0));
        if (r == VXERR_NOT_CONVEX) {
          VXsetModelIntParameter(model, VX_IPARAM_NLP_CONVEX, 0);
          s->model_status = VX_STATUS_NUMERICAL_ERROR;
        } else if (r == 0 && model->cb_progress != nullptr && progress(model, start, 2, top) < 0) {
          r = VXERR_USER_INTERRUPT;
        }
        return r;
      }
      if (method == VX_METHOD_NLP) return cone > 0 ? VXERR_BAD_SOLVER_TYPE : VXoptimizeNLP(model, 7);
      return VXERR_BAD_SOLVER_TYPE;
    };
    if (model->n_vars == 0 || (model->n_cons == 0 && QC == 0 && cone == 0 && SD == 0 &&
                               (NL == 0 || as_lp != 0))) {
      rc = VXtrivialOptimizer(model);
    } else if (method == VX_METHOD_NLP && nlp_code >= 10 && nlp_code <= 12) {
      rc = by_code();
    } else if ((NL == 0 && QC == 0 && cone == 0 && (SD == 0 || as_lp != 0)) ||
               ((NL > 0 || QC > 0 || cone > 0) && as_lp != 0)) {
      if (pure_lp(model) && VXI_choose_orient(model, method) == 1)
        rc = VXIoptimizeDual(model, method, pnStatus);
      else
        rc = VXoptimizeLP(model, method);
      const int prelevel = get_int(model, VX_IPARAM_LP_PRELEVEL, 0);
      if (rc == VXERR_OUT_OF_MEMORY && prelevel > 0) {
        // Out of memory with presolve: once more without it.
        VXsetModelIntParameter(model, VX_IPARAM_LP_PRELEVEL, 0);
        rc = VXoptimizeLP(model, method);
        VXsetModelIntParameter(model, VX_IPARAM_LP_PRELEVEL, prelevel);
      }
      if (rc == 0 && model->cb_progress != nullptr &&
          progress(model, start, method == VX_METHOD_PSIMPLEX ? 0 : 1, top) < 0)
        rc = VXERR_USER_INTERRUPT;
    } else if (SD > 0) {
      rc = (QC > 0 || NL > 0) ? VXERR_NOT_SUPPORTED : conic();
    } else if (QC > 0) {
      rc = VXoptimizeNLP(model, method);
    } else if (NL > 0 && cone == 0) {
      rc = by_code();
    } else if (cone > 0 && NL == 0) {
      rc = conic();
    } else {
      rc = by_code();
    }
    s = model->sol;
  }
  // Exit processing.
  restore_threads();
  if (model->last_error == VXERR_USER_INTERRUPT) rc = VXERR_USER_INTERRUPT;
  if (rc != 0) model->last_error = rc;
  if (s != nullptr) {
    if (!concurrent) {
      lt_time_t now = lt_get_cputime();
      s->elapsed = lt_diff_time(&now, &start);
    }
    if (pnStatus != nullptr) *pnStatus = s->model_status;
    if (model->cb_progress != nullptr && model->iisinfo == nullptr && model->iusinfo == nullptr &&
        progress(model, start, VXI_LOC_OUTSIDE_LOOP, top) < 0)
      rc = VXERR_USER_INTERRUPT;
  }
  // Solution statistics of a top-level solve (the concurrent solve has
  // written its own).
  if (!concurrent && top && model->logfunc != nullptr &&
      (get_int(model, VX_IPARAM_LP_PRINTLEVEL, 0) > 0 ||
       (model->nlp_nonz > 0 && get_int(model, VX_IPARAM_NLP_PRINTLEVEL, 0) > 0))) {
    char nl[] = "\n";
    model->logfunc(model, nl, model->logfunc_data);
    VXI_DispSolStatsLP(model);
  }
  return rc;
}
