// SPRINT column sifting.
#include "clib/sprint/sprint.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numeric>
#include <vector>

#include "clib/base/art_columns.h"
#include "clib/base/model.h"
#include "clib/base/param_blocks.h"
#include "clib/base/sol_records.h"
#include "clib/simplex/checkpoint.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/glp_storage.h"
#include "clib/simplex/lp_export.h"
#include "clib/simplex/simplex_solve.h"
#include "clib/simplex/splex_pam.h"
#include "clib/simplex/subproblem.h"
#include "clib/simplex/vec_norms.h"
#include "sampling/rng.h"
#include "varno.h"

namespace {

const double kEps = 2.220446049250313e-16;

int param(VXmodel *model, int id, int def, int *rc) {
  int v = def;
  *rc = VXgetModelIntParameter(model, id, &v);
  return v;
}

// Nonbasic status of a variable from its bounds.
int bound_status(double lo, double up) {
  if (up - lo <= kEps) return -4;
  if (lo > -1e30) return -1;
  if (up >= 1e30) return -3;
  return -2;
}

// Value of a nonbasic variable with status s.
double nonbasic_value(int s, double lo, double up) {
  if (s == -1 || s == -4) return lo;
  if (s == -2) return up;
  return 0.0;
}

// Gives basis positions to the variables marked basic (status >= 0) in
// cbas[0..nt) in order; the ones beyond m become nonbasic at a bound, and
// missing positions go to nonbasic logicals (rows n..n+m-1). A singular
// result is repaired by the factorization.
void assign_positions(glp_t *glp) {
  const int m = glp->m, n = glp->n;
  int nb = 0;
  for (int j = 0; j < n + m; j++) {
    if (glp->cbas[j] < 0) continue;
    if (nb < m) {
      glp->cbas[j] = nb;
      glp->rbas[nb++] = j;
    } else {
      glp->cbas[j] = bound_status(glp->clb[j], glp->cub[j]);
    }
  }
  for (int i = 0; i < m && nb < m; i++)
    if (glp->cbas[n + i] < 0) {
      glp->cbas[n + i] = nb;
      glp->rbas[nb++] = n + i;
    }
  glp->nobasis = 0;
}

}  // namespace

int vxi_spx_sprint(glp_t *master, VXmodel *model) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (master == nullptr || master->m != model->n_cons || master->n != model->n_vars)
    return VXERR_INTERNAL_ERROR;
  const int m = master->m, n = master->n, nt = n + m;
  const int nart = std::min(std::max(model->n_art, 0), n);
  const splex_pam_t *pam = model->splex_pam;
  const int lvl = pam != nullptr ? pam->printlevel : 0;
  const bool main_log = lvl > 1, detail = lvl > 3;

  // Parameters and subproblem size.
  const int nmax = std::max(m, n), nmin = std::max(1, std::min(m, n));
  int rc = 0;
  const int maxpass = param(model, VX_IPARAM_LP_SPRINT_MAXPASS, 100, &rc);
  if (rc != 0) return rc;
  int colfact = param(model, VX_IPARAM_LP_SPRINT_COLFACT, 0, &rc);
  if (rc != 0) return rc;
  if (colfact == 0) colfact = std::max(3, static_cast<int>(std::floor(1 + 0.04 * nmax / nmin)));
  const long long want = std::min<long long>(nt, static_cast<long long>(colfact) * m);
  const int ncols = static_cast<int>(std::min<long long>(nt, std::max<long long>(3000, want)));

  // Working arrays: reduced costs and sort keys, collected statuses and
  // subproblem marks, the sort order and its inverse.
  std::vector<double> dj, weight;
  std::vector<int> cbas_, insub, order, inverse;
  try {
    dj.assign(nt, 0.0);
    weight.assign(nt, 0.0);
    cbas_.resize(nt);
    insub.assign(nt, 0);
    order.resize(nt);
    inverse.resize(nt);
  } catch (const std::bad_alloc &) {
    return VXERR_OUT_OF_MEMORY;
  }
  for (int j = 0; j < nt; j++) cbas_[j] = bound_status(master->clb[j], master->cub[j]);
  // First subproblem: the artificials and the logicals, then the others.
  int nvars = nart + m;
  for (int k = 0; k < nart; k++) order[k] = n - nart + k;
  for (int i = 0; i < m; i++) order[nart + i] = n + i;
  for (int k = 0; k < nvars; k++) insub[order[k]] = 1;
  for (int j = 0, k = nvars; j < nt; j++)
    if (!insub[j]) order[k++] = j;
  std::fill(insub.begin(), insub.end(), 0);

  master->state |= GLP_IN_SPRINT;
  const double oscal = master->oscal > 0 ? master->oscal : 1.0;
  const lt_time_t start = model->sol != nullptr ? model->sol->t_start : master->t0;
  double lastobj = 1e31, total = 0;
  int nbaslo = -1, nbasup = -1, nbas = -1, natlow = -1, natup = -1;
  bool end_sifting = false;  // a limit or a verdict ends the passes
  for (int p = 0; p < maxpass; p++) {
    VXlogmod(model, main_log, "\nSPRINT");
    VXlogmod(model, main_log, "\nSPRINT:Start of pass %d", p);
    VXlogmod(model, detail,
             "\nSPRINT:cbas_[] stats: nbaslo=%d, nbasup=%d, nbas=%d, natlow=%d, natup=%d",
             nbaslo, nbasup, nbas, natlow, natup);
    VXlogmod(model, detail, "\nSPRINT:Sorting column indices (size:%d).. ", nvars);
    std::sort(order.begin(), order.begin() + nvars);
    VXlogmod(model, detail, "Done.");

    VXlogmod(model, main_log, "\nSPRINT:Creating subproblem with ncons:%d, nvars:%d.. ", m, nvars);
    int err = 0;
    glp_t *sub = vxi_spx_glpsub(master, m, nullptr, nvars, order.data(), p, 0, &err);
    if (sub == nullptr) {
      rc = err != 0 ? err : VXERR_OUT_OF_MEMORY;
      break;
    }
    // The subproblem works on the master's scaled data: same objective
    // scale and tolerance treatment.
    sub->oscal = master->oscal;
    sub->oscal_ceps = master->oscal_ceps;
    if (master->dump_glp) {
      VXlogmod(model, main_log, "\nSPRINT:Exporting subproblem at pass %d.. ", p);
      fwrite_glp(sub, "sprint", p, 1);
    }
    const int ns = sub->n, nts = ns + m;

    // Starting basis. Every pass runs the dual simplex: in pass 0 it
    // crashes its own start; later passes start from the collected basis,
    // primal feasible but with the newly taken columns attractive, where
    // the dual's phase 1 needs fewer iterations than the primal.
    sub->pord = 1;
    int nbaslo_s = 0, nbasup_s = 0, nbasfx_s = 0, nbas_s = 0;
    if (p == 0) {
      sub->nobasis = 1;
      VXlogmod(model, main_log,
               "\nSPRINT:Will crash an initial basis for subproblem using %d columns.. ", nvars);
    } else {
      VXlogmod(model, main_log,
               "\nSPRINT:Setting up initial basis for subproblem from %d columns.. ", nvars);
      for (int j = 0; j < nts; j++) sub->cbas[j] = bound_status(sub->clb[j], sub->cub[j]);
      for (int k = 0; k < nvars; k++) {
        const int j = order[k];
        const int s = cbas_[j];
        if (s >= 0) {
          // A basic master logical is represented by the subproblem's own
          // logical of that row.
          sub->cbas[j >= n ? ns + (j - n) : k] = 1;
          nbas_s++;
          continue;
        }
        sub->cbas[k] = s;
        if (s == -1) nbaslo_s++;
        else if (s == -2) nbasup_s++;
        else if (s == -4) nbasfx_s++;
      }
      if (nbaslo_s + nbasup_s + nbasfx_s + nbas_s != nvars)
        VXlogmod(model, detail,
                 "\nSPRINT:WARNING: basis setup encountered a column-count mismatch %d ? %d",
                 nbaslo_s + nbasup_s + nbasfx_s + nbas_s, nvars);
      VXlogmod(model, detail,
               "\nSPRINT:cbas_s[] stats: nbaslo_s=%d, nbasup_s=%d, nbasfx_s=%d, nbas_s=%d",
               nbaslo_s, nbasup_s, nbasfx_s, nbas_s);
      if (nbas_s != m)
        VXlogmod(model, main_log,
                 "\nSPRINT:WARNING: invalid initial basis for glpsub;  nbas_s:%d ? m=%d . ", nbas_s,
                 m);
      assign_positions(sub);
    }

    // Columns left out stay at their values: their part of each row moves
    // to the right-hand side and their cost to the objective constant.
    for (int k = 0; k < nvars; k++) {
      insub[order[k]] = 1;
      master->xval[order[k]] = 0.0;
    }
    for (int j = 0; j < n; j++) {
      if (insub[j]) continue;
      const int s = cbas_[j];
      if (s >= 0) continue;
      const double v = nonbasic_value(s, master->clb[j], master->cub[j]);
      master->xval[j] = v;
      if (std::fabs(v) <= kEps) continue;
      const spx_col_t &c = master->col[j];
      for (int t = 0; t < c.len; t++) sub->rhs[c.ind[t]] -= v * c.val[t];
    }
    const double xnorm = vec_absmax(master->xval, n, "double", 0);
    double offset = 0;
    for (int j = 0; j < n; j++) offset += master->xval[j] * master->objv[j];
    offset /= oscal;
    const double objc_sub = master->objconst + offset;
    sub->objconst = sub->objconst0 = objc_sub;
    VXlogmod(model, detail,
             "\nSPRINT:Subproblem size: m_s:%d, n_s:%d, nt_s:%d, nbaslo_s:%d, nbasup_s:%d,  "
             "nbasfx_s:%d, xnorm:%g",
             m, ns, nts, nbaslo_s, nbasup_s, nbasfx_s, xnorm);
    VXlogmod(model, detail, "\nSPRINT:LastObj:%g (npinf=%g), objc:%g, offset:%g, objc_sub:%g",
             lastobj, static_cast<double>(master->npinf), master->objconst, offset, objc_sub);

    // Solve.
    VXlogmod(model, main_log, "\nSPRINT:Optimizing subproblem..");
    sub->iter = total;
    sub->ilim = master->ilim > 0 ? master->ilim : -1.0;
    if (master->tlim > 0) {
      const int t = timelapsed(model, start, 0, 0, master->tlim);
      if (t < 0) {
        freeglp(sub);
        rc = VXERR_USER_INTERRUPT;
        break;
      }
      if (t > 0) {
        freeglp(sub);
        master->xstat = XSTAT_TIMELIM;
        end_sifting = true;
        break;
      }
      lt_time_t now = lt_get_cputime();
      sub->tlim = master->tlim - lt_get_dsec(lt_diff_time(&now, &start));
    } else {
      sub->tlim = -1.0;
    }
    const double iter_before = total;
    rc = vxi_spx_solve(sub, nullptr, -1);
    total = sub->iter;
    if (rc == VXERR_ITER_LIMIT || rc == VXERR_TIME_LIMIT) {
      // The limit ends the sifting; the full solve from the collected
      // basis installs the verdict.
      master->xstat = sub->xstat;
      end_sifting = true;
      rc = 0;
    }
    if (rc != 0) {
      freeglp(sub);
      break;
    }
    if (master->dump_glp) fwrite_glprow(sub, "sprint", p);

    // A subproblem without an optimum (unbounded, or infeasible without
    // artificials) has no duals to price with: the full solve gives the
    // verdict, from the last optimal subproblem's basis when there is one
    // (primal feasible for the full LP) rather than from this one.
    if (!end_sifting && sub->xstat != XSTAT_OPT) {
      VXlogmod(model, main_log, "\nSPRINT: Subproblem ended with xstat:%d at pass %d", sub->xstat,
               p);
      const bool keep_previous = p > 0;
      if (keep_previous) {
        freeglp(sub);
        break;
      }
      end_sifting = true;  // copy back, then go to the final stage
    }

    // Copy back statuses and values.
    VXlogmod(model, detail, "\nSPRINT:Copying optimal basis of subproblem to cbas_");
    nbaslo = nbasup = nbas = 0;
    for (int k = 0; k < nvars; k++) {
      const int j = order[k];
      const int s = sub->cbas[k];
      cbas_[j] = s >= 0 ? 1 : s;
      master->xval[j] = sub->xval[k];
      if (s >= 0) nbas++;
      else if (s == -1) nbaslo++;
      else if (s == -2) nbasup++;
    }
    for (int i = 0; i < m; i++) {
      const int s = sub->cbas[ns + i];
      if (s >= 0) {
        if (!insub[n + i] || cbas_[n + i] < 0) nbas++;
        cbas_[n + i] = 1;
        master->xval[n + i] = sub->xval[ns + i];
      } else if (!insub[n + i]) {
        cbas_[n + i] = s;
        master->xval[n + i] = sub->xval[ns + i];
      }
    }
    if (nbas != m)
      VXlogmod(model, main_log, "\nSPRINT:WARNING: invalid basis for glp;  nbas:%d ? m=%d . ",
               nbas, m);
    for (int k = 0; k < nvars; k++) insub[order[k]] = 0;

    const double obj = sub->objval;
    const double pass_iter = sub->iter - iter_before;
    if (end_sifting) {
      freeglp(sub);
      break;
    }

    // Stopping rules.
    if (obj > lastobj - 1e-7 && p > 50) {
      VXlogmod(model, main_log, "\nSPRINT: No improvements in the objective function value (%g)",
               obj);
      freeglp(sub);
      break;
    }
    if (pass_iter == 0 && p > 0) {
      VXlogmod(model, main_log, "\nSPRINT: Unexpected terminated at first iteration at pass %d", p);
      freeglp(sub);
      break;
    }
    if (p == maxpass - 1) {
      VXlogmod(model, main_log, "\nSPRINT: Maximum passes has been reached %d.", p);
      freeglp(sub);
      break;
    }

    // Pricing of the master with the subproblem's row duals.
    VXlogmod(model, detail, "\nSPRINT:Calculating dj[] of master (%d cols)", nt);
    for (int j = 0; j < nt; j++) {
      const spx_col_t &c = master->col[j];
      double d = master->objv[j];
      for (int t = 0; t < c.len; t++) d -= sub->rdc[ns + c.ind[t]] * c.val[t];
      dj[j] = d;
    }
    freeglp(sub);
    sub = nullptr;

    // Sort keys: basic variables first, then the most attractive reduced
    // costs per entry, with a small random tie-break.
    VXlogmod(model, detail, "\nSPRINT:Updating weight[] of master (%d cols)", nt);
    const double f = 1.0 / std::min(2 * p + 2, 10);
    double mindj = 1e50;
    int nbasic = 0;
    natlow = natup = 0;
    for (int j = 0; j < nt; j++) {
      const int s = cbas_[j];
      const double x = master->xval[j], lo = master->clb[j], up = master->cub[j];
      double a;
      if (s >= 0) {
        a = -1e50;
        nbasic++;
      } else {
        if (dj[j] < 0 && x < up) a = dj[j];
        else if (dj[j] > 0 && x > lo) a = -dj[j];
        else if (lo >= up) a = 1e50;
        else a = std::fabs(dj[j]);
        if (s != -4) mindj = std::min(mindj, a);
      }
      if (std::fabs(x - lo) < kEps) natlow++;
      else if (std::fabs(x - up) < kEps) natup++;
      const double u = master->rg != nullptr ? VXgetDoubleRV(master->rg) : 0.5;
      weight[j] = (a - u * f * master->ceps) / std::max(1, master->col[j].len);
    }
    if (nbasic != m)
      VXlogmod(model, main_log, "\nSPRINT:WARNING: invalid basis for glp;  nbas:%d ? m=%d . ",
               nbasic, m);
    if (mindj > -master->ceps) {
      VXlogmod(model, main_log, "\nSPRINT:Done pass #%d, min(dj[]|j in N):%g", p, mindj);
      break;
    }
    VXlogmod(model, detail, "\nSPRINT:Sorting dj[] (size:%d).. ", nt);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return weight[a] < weight[b]; });
    for (int k = 0; k < nt; k++) inverse[order[k]] = k;
    VXlogmod(model, main_log, "\nSPRINT:Done pass #%d, min(dj[]|j in N):%g", p, mindj);
    lastobj = obj;
    nvars = ncols;
  }
  if (rc != 0) {
    master->state &= ~GLP_IN_SPRINT;
    return rc;
  }

  // Final stage: artificials still basic give their position to the
  // logical of their row.
  int nforce = 0;
  for (int j = n - nart; j < n; j++)
    if (cbas_[j] >= 0) nforce++;
  if (nforce > 0) {
    VXlogmod(model, main_log, "\nSPRINT:WARNING: Forcing %d basic artificials out of basis",
             nforce);
    for (int j = n - nart; j < n; j++) {
      if (cbas_[j] < 0) continue;
      const spx_col_t &c = master->col[j];
      if (c.len == 1 && master->col[n + c.ind[0]].len == 1) cbas_[n + c.ind[0]] = 1;
      cbas_[j] = bound_status(master->clb[j], master->cub[j]);
    }
  }
  int nbasic = 0;
  for (int j = 0; j < nt; j++)
    if (cbas_[j] >= 0) nbasic++;
  if (nbasic != m)
    VXlogmod(model, main_log, "\nSPRINT:WARNING: final basis in not valid, %d ? %d", nbasic, m);
  glp_t *fin = master;
  if (nart > 0) {
    // Without its artificials the model gets a new resident work record
    // (removing columns releases the old one when it is the resident one).
    master->state &= ~GLP_IN_SPRINT;
    VXdelArtColumns(model, 0);
    master = nullptr;
    glp_t *built = nullptr;
    if (vxi_spx_build(model, &built) != 0 || built == nullptr) {
      if (model->sol != nullptr) model->sol->model_status = VX_STATUS_LOADED;
      model->err_optim = VXERR_OUT_OF_MEMORY;
      return VXERR_OUT_OF_MEMORY;
    }
    freeglp(model->glp);
    model->glp = built;
    fin = built;
    fin->state |= GLP_IN_SPRINT;
  }
  VXlogmod(model, main_log, "\nSPRINT:Loading final basis and re-optimizing full model\n");
  fin->t0 = start;
  const int nf = fin->n;
  for (int j = 0; j < nf && j < n; j++) fin->cbas[j] = cbas_[j];
  for (int i = 0; i < m; i++) fin->cbas[nf + i] = cbas_[n + i];
  assign_positions(fin);
  const bool resident = model->glp == fin;
  if (resident) {
    rc = VXsplexReoptimize(model, VX_METHOD_PSIMPLEX);
  } else {
    fin->pord = 0;
    fin->iter = 0;
    rc = vxi_spx_solve(fin, model, -1);
  }
  if (model->sol != nullptr) {
    model->sol->sim_iter += total;
    model->sol->method = 12;
  }
  // A failed re-optimization may have released the resident record.
  if (!resident || model->glp == fin) fin->state &= ~GLP_IN_SPRINT;
  return rc;
}
