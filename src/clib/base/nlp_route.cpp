// NLP route: models with nonlinear rows, and models with quadratic or conic
// data when an NLP method or the barrier is asked for. Three layers: the
// retry with the NLP presolver on after a numerical error, the presolve
// around the solve, and the refusal and routing rules with the quadratic
// evaluators around the chosen solver.
#include "clib/base/nlp_route.h"

#include <cstdlib>
#include <vector>

#include "bnb/c/ipdata.h"
#include "clib/base/callback.h"
#include "clib/base/modify_common.h"
#include "clib/base/optimize.h"
#include "clib/base/qp_eval.h"
#include "clib/base/sol_records.h"
#include "clib/base/stats.h"
#include "clib/nlp/nlp_solvers.h"
#include "clib/nlp/slacks.h"
#include "clib/simplex/checkpoint.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/splex_pam.h"
#include "pnplib/c/gen_pre.h"
#include "pnplib/c/poststack.h"
#include "varno.h"

namespace {

int ipar(VXmodel *m, int id, int dflt) {
  int v = dflt;
  VXgetModelIntParameter(m, id, &v);
  return v;
}

bool has_qc_or_cone(const VXmodel *m) { return m->n_qc_nnz > 0 || m->cone_nnz > 0; }

// A model with none of the nested-solve markers: a top-level model.
bool top_level(const VXmodel *m) { return vxi_top_level_solve(m) != 0; }

bool global_or_multistart(const VXmodel *m) {
  return m->splex_pam != nullptr && m->splex_pam->multistart_mark != 0;
}

bool inside_bnb(const VXmodel *m) { return m->splex_pam != nullptr && m->splex_pam->work_mark != 0; }

int primal_status(VXmodel *m) {
  int ps = VX_STATUS_UNKNOWN;
  if (VXgetInfo(m, VX_IINFO_PRIMAL_STATUS, &ps) != 0) ps = VX_STATUS_UNKNOWN;
  return ps;
}

// Final checkpoint of a solver call.
int final_checkpoint(VXmodel *m, int location, bool top) {
  if (m->cb_progress == nullptr || m->sol == nullptr) return 0;
  const int saved = m->cur_loc;
  m->cur_loc = location;
  const int r = timelapsed(m, m->sol->t_start, location, top ? 1 : 0, -1.0);
  m->cur_loc = saved;
  return r != 0 ? VXERR_USER_INTERRUPT : 0;
}

}  // namespace

int do_the_nlp_opt(pVXmodel model, int nMethod, int presolveLevel) {
  const bool top = top_level(model);
  if (model->nPOSD > 0) return VXERR_BAD_SOLVER_TYPE;
  VXmodel *work = model;
  VXmodel *copy = nullptr;
  const int mode = ipar(model, VX_IPARAM_SOLVER_MODE, 1);
  if (top && (mode & (256 | 2048))) {
    int P = 0;
    VXI_get_base_printlevel(model, &P);
    int status = 0;
    const bool full = (mode & 256) != 0;
    const int err = full ? VXmodelAggregationFull(&copy, model, &status)
                         : VXmodelAggregationGrey(&copy, model, &status);
    if (err == 0 && status == 14 && copy != nullptr) {
      VXlogmod(model, P,
               "\nModel aggregation completed, status=%s(%d) (err:%d), \nset printlevel>3 to "
               "display model stats (current=%d).",
               "loaded", 14, 0, P);
      if (full && VXcopyParam(model, copy, 0) == 0)
        VXlogmod(model, P, "\nCopied original parameters to aggregated model.");
      work = copy;
    } else {
      VXlogmod(model, P, "\nWARNING: model aggregation failed, status=%d (err:%d).", status, err);
      if (copy != nullptr) VXdeleteModel(&copy);
    }
  }
  int rc = 0;
  bool barrier = false, conopt = false, use_qp_eval = false;
  const int code = nMethod;
  if (has_qc_or_cone(work)) {
    if (work->qc_needs_compress) compressQC(work);
    const bool cones = work->cone_nnz > 0;
    if (code == VX_METHOD_BARRIER) {
      barrier = true;
    } else if (code == 4 || code == 7) {
      if (cones) rc = VXERR_BAD_SOLVER_TYPE;
      conopt = true;
    } else if (code == 9) {
      if (cones) rc = VXERR_BAD_SOLVER_TYPE;
    } else if (code != 10 && code != 11) {
      rc = VXERR_BAD_SOLVER_TYPE;
    }
    use_qp_eval = work->n_qc_nnz > 0;
  } else {
    if (code < 4 || code > 12) rc = VXERR_BAD_SOLVER_TYPE;
    conopt = code == 4 || code == 7;
  }
  if (rc == 0 && barrier) {
    if (work->sol != nullptr) work->sol->method = VX_METHOD_BARRIER + 1;
    rc = BarrierOptimizer(work, ipar(work, VX_IPARAM_LP_PRINTLEVEL, 2), presolveLevel);
    if (rc == VXERR_NOT_CONVEX) {
      VXsetModelIntParameter(work, VX_IPARAM_NLP_CONVEX, 0);
      if (work->sol != nullptr) work->sol->model_status = VX_STATUS_NUMERICAL_ERROR;
    } else if (rc == 0) {
      rc = final_checkpoint(work, 2, top);
    }
  } else if (rc == 0) {
    bool registered = false;
    if (use_qp_eval && work->cb_funcalc != reinterpret_cast<void *>(&QP_Funcalc)) {
      rc = vxi_qp_build_structs(work);
      if (rc == 0) rc = VXsetFuncalc(work, QP_Funcalc, nullptr);
      if (rc == 0) rc = VXsetGradcalcFullPartial(work, QP_Gradcalc, nullptr, 0, nullptr);
      registered = true;
      if (rc != 0) {
        VXsetFuncalc(work, nullptr, nullptr);
        VXsetGradcalcFullPartial(work, nullptr, nullptr, 0, nullptr);
        registered = false;
      }
    }
    if (rc == 0) {
      int out = 0;
      const int maxls = ipar(work, VX_IPARAM_NLP_MAXLOCALSEARCH, 5);
      auto method = [&](int v) {
        if (work->sol != nullptr) work->sol->method = v + 1;
      };
      if (conopt || (code == 9 && maxls == 1)) {
        method(7);
        if (ipar(work, VX_IPARAM_NLP_CONOPT_VER, 3) > 2) {
          int a = 0, b = 0, c = 0;
          rc = conopt_slp2con3(work, 0, nullptr, &a, &b, &c);
        } else {
          rc = VXERR_BAD_SOLVER_TYPE;
        }
      } else if (code == 9) {
        if (maxls > 1) {
          method(9);
          rc = conopt_mswopt(work);
        } else {
          rc = VXERR_BAD_SOLVER_TYPE;
        }
      } else if (code == 10) {
        rc = vxi_ipopt_solve(work, &out, nullptr);
      } else if (code == 11 || code == 12) {
        rc = vxi_nlopt_solve(work, &out, nullptr, code == 12 ? 1 : 0);
      } else if (code == 8) {
        method(8);
        rc = VXoptimizeSLP(work, nullptr);
      } else if (code == 5) {
        method(5);
        rc = VXsolveLSQ(work, nullptr);
      } else if (code == 6) {
        const bool integer = ipdata_count_ints(work) > 0 || work->n_sets > 0 || work->n_sc > 0;
        if (integer) {
          rc = VXERR_NOT_SUPPORTED;
        } else {
          method(6);
          rc = VXoptimizeQP(work, nullptr);
        }
      }
    }
    if (registered) {
      VXsetFuncalc(work, nullptr, nullptr);
      VXsetGradcalcFullPartial(work, nullptr, nullptr, 0, nullptr);
    }
    if (rc == 0) {
      const int ps = primal_status(work);
      if ((ps == 3 || ps == 4 || ps == 5 || ps == 6 || ps == 9) &&
          ipar(work, VX_IPARAM_SOLVER_IUSOL, 0) != 0 && work->sol != nullptr) {
        int nerr = 0;
        std::vector<double> raw(static_cast<size_t>(work->n_cons) + 1);
        VXcalSlacks(work, work->sol->x, raw.data(), &nerr, 0, 0);
        for (int i = 0; i < work->n_cons; i++)
          work->sol->slacks[i] = work->con_type[i] == 'G' ? -raw[i] : raw[i];
        const int loc = (code == 4 || code == 7 || code == 10 || code == 11) ? 4 : (code == 9 ? 13 : -1);
        if (loc >= 0) rc = final_checkpoint(work, loc, top);
      }
    }
  }
  if (copy != nullptr) {
    if (work == copy) VXrestoreSolution(copy, model);
    VXdeleteModel(&copy);
  }
  return rc;
}

int VXoptimizeNLPsub(pVXmodel model, int nMethod) {
  int code = nMethod;
  if (code == 0 || code == 4) code = ipar(model, VX_IPARAM_NLP_SOLVER, 7);
  int level = code == 8 ? 0 : ipar(model, VX_IPARAM_NLP_PRELEVEL, 0);
  if (has_qc_or_cone(model)) level = ipar(model, VX_IPARAM_LP_PRELEVEL, 0);
  if (model->origin != nullptr && !global_or_multistart(model)) level = 0;
  poststack_t *rec = model->prep_stack;
  VXmodel *child = model->prep_model;
  if (rec != nullptr && !(rec->level == level && rec->valid)) {
    VXfreePresolvMemory(model);
    rec = nullptr;
    child = nullptr;
  }
  int presolve_status = 0;
  if (rec == nullptr && level > 0 && !inside_bnb(model)) {
    rec = static_cast<poststack_t *>(std::calloc(1, sizeof(poststack_t)));
    if (rec == nullptr) return VXERR_OUT_OF_MEMORY;
    rec->valid = 1;
    double tl = -1.0;
    VXgetModelDouParameter(model, VX_DPARAM_SOLVER_TIMLMT, &tl);
    int rc = gen_pre(model, &child, rec, level, ipar(model, VX_IPARAM_SOLVER_PRE_ELIM_FILL, 1000),
                     ipar(model, VX_IPARAM_NLP_PRINTLEVEL, 1), tl, &presolve_status, 1, 1, 1, 0, 0);
    if (rc != 0) {
      if (child != nullptr) VXdeleteModel(&child);
      std::free(rec);
      return rc;
    }
    if (presolve_status < 0) {
      std::free(rec);
      rec = nullptr;
      if (child != nullptr) VXdeleteModel(&child);
      if (ipar(model, VX_IPARAM_SOLVER_IUSOL, 0) == 0) {
        if (model->sol != nullptr) {
          model->sol->model_status = presolve_status == -1 ? VX_STATUS_INFEASIBLE : VX_STATUS_UNBOUNDED;
          model->sol->method = 0;
        }
        return 0;
      }
    } else if (presolve_status == 0) {
      std::free(rec);
      rec = nullptr;
      if (child != nullptr) VXdeleteModel(&child);
    } else {
      model->prep_stack = rec;
      model->prep_model = child;
    }
  }
  if (rec == nullptr) return do_the_nlp_opt(model, code, level);
  if (child != nullptr) {
    int rc = child->sol != nullptr ? 0 : VXallocateSolution(child);
    if (rc != 0) return rc;
    if (model->sol != nullptr) {
      child->sol->model_status = model->sol->model_status;
      child->sol->primal_status = model->sol->primal_status;
      child->sol->t_start = model->sol->t_start;
    }
    child->last_error = 0;
  }
  if (model->glp != nullptr) VXfreeSolverMemory(model);
  int rc = 0;
  if (child != nullptr) {
    if (code == VX_METHOD_BARRIER && model->cone_nnz == 0 && model->nlp_nonz == 0 &&
        child->n_qc_nnz == 0)
      rc = ydo_the_lp_opt(child, 3);
    else
      rc = do_the_nlp_opt(child, code, level);
    if (rc != 0) return rc;
  }
  rc = genpre_postsolv_prob(child, model, rec, 0);
  if (rc != 0) return rc;
  if (presolve_status == 2 && model->sol != nullptr) {
    const int ms = model->sol->model_status;
    double feastol = 1e-7;
    VXgetModelDouParameter(model, VX_DPARAM_SOLVER_FEASTOL, &feastol);
    if ((ms == 1 || ms == 2) && model->sol->pinfeas > 100 * feastol)
      model->sol->model_status = VX_STATUS_INFEASIBLE;
  }
  return 0;
}

int VXoptimizeNLP(pVXmodel model, int nMethod) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int saved = -99;
  if (VXgetModelIntParameter(model, VX_IPARAM_NLP_PRELEVEL, &saved) != 0) saved = -99;
  int rc = VXoptimizeNLPsub(model, nMethod);
  int ps = primal_status(model);
  if (rc == VXERR_NUMERIC_INSTABILITY && ps == VX_STATUS_UNLOADED) ps = VX_STATUS_NUMERICAL_ERROR;
  if (global_or_multistart(model) || saved != 0) {
    if (saved != -99) VXsetModelIntParameter(model, VX_IPARAM_NLP_PRELEVEL, saved);
    return rc;
  }
  if (ps != VX_STATUS_NUMERICAL_ERROR) return rc;
  const int lvl = ipar(model, VX_IPARAM_NLP_PRINTLEVEL, 1) > 4 ? 1 : 0;
  VXlogmod(model, lvl, "\nWARNING: Model status is VX_STATUS_NUMERICAL_ERROR.");
  VXlogmod(model, lvl, "\nWARNING: Resolving with NLP presolver turned on");
  VXsetModelIntParameter(model, VX_IPARAM_NLP_PRELEVEL, 126);
  rc = VXoptimizeNLPsub(model, nMethod);
  VXsetModelIntParameter(model, VX_IPARAM_NLP_PRELEVEL, saved);
  return rc;
}
