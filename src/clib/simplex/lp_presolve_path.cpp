// Presolved simplex path: presolve, reduced solve, verdicts and postsolve.
#include "clib/simplex/lp_presolve_path.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "clib/base/model.h"
#include "clib/base/param_blocks.h"
#include "clib/base/sol_records.h"
#include "clib/simplex/coef_stats.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/glp_storage.h"
#include "clib/simplex/lp_postsolve.h"
#include "clib/simplex/lp_presolve.h"
#include "clib/simplex/lpini.h"
#include "clib/simplex/primal_switch.h"
#include "clib/simplex/simplex_solve.h"
#include "clib/simplex/splex_pam.h"
#include "varno.h"

namespace {

// Statuses of a proven or found verdict.
void set_status(sol_t *s, int model, int primal, int dual, int basic) {
  if (s == nullptr) return;
  s->model_status = model;
  s->primal_status = primal;
  s->dual_status = dual;
  if (basic >= 0) s->basic_status = basic;
}

double seconds_since(const lt_time_t &t0) {
  lt_time_t now = lt_get_cputime();
  lt_time_t d = lt_diff_time(&now, &t0);
  return lt_get_hsec(d) / 100.0;
}

bool wants_path(const splex_pam_t *p) {
  return p != nullptr && (p->prepmode != 0 || (p->prelevel & VXI_LP_PRELEVEL_PREPPATH) != 0);
}

}  // namespace

int prepOptimize(VXmodel *model, int method, int **basout, double **xout, int *done,
                 int *xstatout, VXmodel **modelout) {
  if (model == nullptr || basout == nullptr || xout == nullptr || done == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  *basout = nullptr;
  *xout = nullptr;
  *done = 0;
  if (xstatout != nullptr) *xstatout = -1;
  splex_pam_t *p = model->splex_pam;
  sol_t *sol = model->sol;
  const lt_time_t t0 = sol != nullptr ? sol->t_start : lt_get_cputime();
  const int m = model->n_cons, n = model->n_vars;
  if (p == nullptr || m <= 0 || n <= 0) return 0;
  // Coefficient ranges for the scale test of a reduced verdict.
  double amax = 0, amin = 0, cmax = 0, cmin = 0;
  coemax1(n, m, model->a_beg, model->a_len, model->a_coef, model->obj_coef, &amax, &amin, &cmax,
          &cmin);
  int nnz = 0;
  for (int j = 0; j < n; j++) nnz += model->a_len[j];
  if (p->printlevel != 0) {
    VXlogmod(model, p->printlevel, "\nPresolving in low memory mode ...\n");
    VXlogmod(model, p->printlevel, "\ntpre       ncons      nvars         nnzA      time");
    VXlogmod(model, p->printlevel, "\n %s      %6u     %6u     %8u      %.2f", "ini", m, n, nnz,
             seconds_since(t0));
  }
  if (!wants_path(p)) return 0;
  if (modelout != nullptr) return VXERR_NOT_SUPPORTED;

  const int sense = model->obj_sense == -1 ? -1 : 1;
  prep_lp_t in{};
  prep_lp_t red{};
  prep_post_t post{};
  prep_options_t opt{};
  std::vector<double> cost, val;
  std::vector<int> start, rind, rtype;
  try {
    cost.resize(n);
    start.resize(n + 1);
    rtype.resize(m);
    for (int j = 0; j < n; j++) cost[j] = sense * model->obj_coef[j];
    for (int j = 0; j < n; j++) {
      start[j] = static_cast<int>(rind.size());
      for (int k = model->a_beg[j]; k < model->a_beg[j] + model->a_len[j]; k++) {
        rind.push_back(model->a_row[k]);
        val.push_back(model->a_coef[k]);
      }
    }
    start[n] = static_cast<int>(rind.size());
    for (int i = 0; i < m; i++) {
      switch (model->con_type[i]) {
        case 'L': rtype[i] = 1; break;
        case 'E': rtype[i] = 0; break;
        case 'G': rtype[i] = -1; break;
        default: rtype[i] = -2; break;
      }
    }
  } catch (const std::bad_alloc &) {
    if (sol != nullptr) sol->model_status = VX_STATUS_UNKNOWN;
    return VXERR_OUT_OF_MEMORY;
  }
  in.m = m;
  in.n = n;
  in.cost = cost.data();
  in.objconst = sense * model->obj_const;
  in.colstart = start.data();
  in.rowind = rind.empty() ? nullptr : rind.data();
  in.val = val.empty() ? nullptr : val.data();
  in.rhs = model->rhs;
  in.lower = model->lower;
  in.upper = model->upper;
  in.rowtype = rtype.data();
  opt.infinity = p->infinity > 0 ? p->infinity : 1e30;
  opt.feastol = p->feastol > 0 ? p->feastol : 1e-7;
  opt.opttol = p->opttol > 0 ? p->opttol : 1e-7;
  opt.zerotol = p->aijzerotol;
  opt.prefill = p->prepctl1;
  opt.prefree = p->prepctl2;
  opt.predual = p->prepctl3;
  opt.prerelax = p->prepctl4;

  const int prc = VXprep(model, &in, &opt, &red, &post);
  if (p->prtfg != 0) VXlogmod(model, p->prtfg, "\nPreprocessing retval:%d", prc);
  if (prc == 2 * (m + n)) {
    freeblp(&red);
    freerinfo(&post);
    if (sol != nullptr) sol->model_status = VX_STATUS_UNKNOWN;
    return VXERR_OUT_OF_MEMORY;
  }
  if (prc != 0) {
    const int proof = post.proof;
    freeblp(&red);
    freerinfo(&post);
    if (p->iusol != 0) return 0;  // no verdict reported: the full LP is solved
    // A row or bound proof shows infeasibility unless the dual pass may
    // have cut off solutions; an improving direction without limit shows
    // only infeasible-or-unbounded.
    if (proof == PREP_PROOF_INFEASIBLE && p->prepctl3 == 0)
      set_status(sol, VX_STATUS_INFEASIBLE, VX_STATUS_INFEASIBLE, VX_STATUS_UNBOUNDED,
                 VX_STATUS_UNLOADED);
    else
      set_status(sol, VX_STATUS_INFORUNB, VX_STATUS_INFORUNB, VX_STATUS_INFORUNB,
                 VX_STATUS_UNLOADED);
    *done = 1;
    return 0;
  }
  // Worth test.
  int rnnz = red.colstart != nullptr ? red.colstart[red.n] : 0;
  if (red.m == 0 || red.n == 0 ||
      (red.n > 0.9 * n && red.m > 0.95 * m && rnnz > 0.9 * nnz)) {
    freeblp(&red);
    freerinfo(&post);
    p->prepmode = 0;
    return 0;
  }
  int rc = 0;
  glp_t *glp = nullptr;
  try {
    std::vector<char> rt(red.m);
    for (int i = 0; i < red.m; i++)
      rt[i] = red.rowtype[i] == -2 ? 'N' : red.rowtype[i] == 1 ? 'L' : red.rowtype[i] == 0 ? 'E' : 'G';
    std::vector<int> len(red.n);
    for (int j = 0; j < red.n; j++) len[j] = red.colstart[j + 1] - red.colstart[j];
    if (sense == -1) {
      for (int j = 0; j < red.n; j++) red.cost[j] = -red.cost[j];
      red.objconst = -red.objconst;
    }
    if (p->printlevel != 0)
      VXlogmod(model, p->printlevel, "\n %s      %6u     %6u     %8u      %.2f\n", "end", red.m,
               red.n, rnnz, seconds_since(t0));
    // The solve of the reduced LP runs without the objective row, like the
    // full one.
    const int xmode = p->xmode, dynobj = p->dynobjmode;
    p->xmode &= ~(GLP_LPX_ALLOC_OBJROW | GLP_LPX_ENABLE_OBJROW);
    p->dynobjmode = 0;
    int err = 0;
    glp = lpini(model, sense, red.m, red.n, red.cost, red.colstart, red.objconst, len.data(),
                red.rowind, red.val, red.rhs, red.lower, red.upper, rt.data(), &err);
    p->xmode = xmode;
    p->dynobjmode = dynobj;
    if (glp == nullptr || glp->m != red.m || glp->n != red.n) {
      if (glp != nullptr) freeglp(glp);
      freeblp(&red);
      freerinfo(&post);
      if (sol != nullptr) sol->model_status = VX_STATUS_UNKNOWN;
      model->last_error = VXERR_OUT_OF_MEMORY;
      return err != 0 ? err : VXERR_OUT_OF_MEMORY;
    }
  } catch (const std::bad_alloc &) {
    freeblp(&red);
    freerinfo(&post);
    return VXERR_OUT_OF_MEMORY;
  }
  model->glp = glp;
  if (sol != nullptr) {
    sol->n_cons_red = red.m;
    sol->n_vars_red = red.n;
    sol->nonzeros_red = rnnz;
  }
  // Reduced solve.
  glp->nobasis = 1;
  double itr = p->itrlmt;
  glp->ilim = itr >= 2147483647.0 ? -1.0 : itr;
  glp->tlim = model->solver_pam != nullptr ? model->solver_pam->timlmt : -1.0;
  glp->iter = 0;
  glp->pord = method == VX_METHOD_DSIMPLEX ? 1 : 0;
  dual_ctl_t ctl{};
  ctl.itrlim = glp->ilim;
  ctl.tlim = glp->tlim;
  ctl.start = t0;
  rc = vxi_spx_run_passes(glp, &ctl);
  const int xstat = glp->xstat;
  if (xstatout != nullptr) *xstatout = xstat;
  if (sol != nullptr) sol->sim_iter += glp->iter;
  if (p->prtfg > 1)
    VXlogmod(model, glp->prtfg, "\nExit status=%d, (#pivots=%d)\n", xstat,
             static_cast<int>(glp->iter));
  if (rc == 0) {
    const double ra = amax > 0 ? amin / amax : 1.0;
    const double rcst = cmax > 0 ? cmin / cmax : 1.0;
    const double ratio = (amax > 0 && cmax > 0) ? std::min(ra, rcst) : 1.0;
    switch (xstat) {
      case XSTAT_ITERLIM:
        if (sol != nullptr) sol->model_status = VX_STATUS_LOADED;
        model->last_error = VXERR_ITER_LIMIT;
        *done = 1;
        rc = VXERR_ITER_LIMIT;
        break;
      case XSTAT_TIMELIM:
        if (sol != nullptr) sol->model_status = VX_STATUS_LOADED;
        model->last_error = VXERR_TIME_LIMIT;
        *done = 1;
        rc = VXERR_TIME_LIMIT;
        break;
      case XSTAT_CUTOFF:
        if (sol != nullptr) sol->model_status = VX_STATUS_CUTOFF;
        *done = 1;
        break;
      case XSTAT_INF:
      case XSTAT_UNB:
        if (p->iusol == 0 && ratio > 1e-8) {
          // The dual pass keeps only a subset of the feasible points: an
          // unbounded reduced LP is unbounded, an infeasible one proves only
          // infeasible-or-unbounded.
          if (xstat == XSTAT_UNB)
            set_status(sol, VX_STATUS_UNBOUNDED, VX_STATUS_UNBOUNDED, VX_STATUS_INFEASIBLE, -1);
          else if (p->prepctl3 != 0)
            set_status(sol, VX_STATUS_INFORUNB, VX_STATUS_INFORUNB, VX_STATUS_INFORUNB, -1);
          else
            set_status(sol, VX_STATUS_INFEASIBLE, VX_STATUS_INFEASIBLE, VX_STATUS_UNBOUNDED, -1);
          *done = 1;
        }
        break;
      default: break;
    }
    if (*done == 0) {
      int *bas = static_cast<int *>(std::calloc(n + m, sizeof(int)));
      double *x = static_cast<double *>(std::calloc(n + m, sizeof(double)));
      if (bas == nullptr || x == nullptr) {
        std::free(bas);
        std::free(x);
        if (sol != nullptr) sol->model_status = VX_STATUS_UNKNOWN;
        rc = VXERR_OUT_OF_MEMORY;
      } else {
        postsol(glp, m, n, &post, bas, x);
        *basout = bas;
        *xout = x;
      }
    }
  }
  freeglp(glp);
  model->glp = nullptr;
  freerinfo(&post);
  freeblp(&red);
  return rc;
}

int vxi_spx_prep_start(VXmodel *model, int method, int *done, int *warm) {
  if (model == nullptr || done == nullptr || warm == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  *done = 0;
  *warm = 0;
  if (model->glp != nullptr || !wants_path(model->splex_pam)) return 0;
  int *bas = nullptr;
  double *x = nullptr;
  int xstat = -1;
  int rc = prepOptimize(model, method, &bas, &x, done, &xstat, nullptr);
  if (rc != 0 || *done != 0 || bas == nullptr) {
    std::free(bas);
    std::free(x);
    return rc;
  }
  glp_t *glp = nullptr;
  rc = vxi_spx_build(model, &glp);
  if (rc != 0) {
    std::free(bas);
    std::free(x);
    return rc;
  }
  // The handed-back basis, in the record's orientation of each column.
  const int m = glp->m, n = glp->n;
  std::vector<int> seen(m, 0);
  bool ok = true;
  for (int k = 0; k < n + m && ok; k++) {
    int s = bas[k];
    if (s >= 0) {
      if (s >= m || seen[s]) {
        ok = false;
        break;
      }
      seen[s] = 1;
      glp->cbas[k] = s;
      glp->rbas[s] = k;
    } else {
      if (k < n && glp->flipmark != nullptr && glp->flipmark[k] && (s == -1 || s == -2))
        s = s == -1 ? -2 : -1;
      glp->cbas[k] = s < -3 ? -1 : s;
    }
  }
  for (int i = 0; i < m && ok; i++) ok = seen[i] != 0;
  glp->nobasis = ok ? 0 : 1;
  std::free(bas);
  std::free(x);
  model->glp = glp;
  *warm = ok ? 1 : 0;
  return 0;
}
