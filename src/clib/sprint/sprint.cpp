// SPRINT column sifting.
#include "clib/sprint/sprint.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numeric>
#include <vector>

#include "clib/base/model.h"
#include "clib/base/param_blocks.h"
#include "clib/base/sol_records.h"
#include "clib/simplex/checkpoint.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/glp_storage.h"
#include "clib/simplex/primal_switch.h"
#include "clib/simplex/simplex_solve.h"
#include "clib/simplex/splex_pam.h"
#include "clib/simplex/subproblem.h"
#include "varno.h"

namespace {

enum { S_LO = -1, S_UP = -2, S_FREE = -3, S_BASIC = 1 };

const double kEps = 2.220446049250313e-16;

struct Sprint {
  glp_t *master = nullptr;
  VXmodel *model = nullptr;
  int m = 0, n = 0, sense = 1, lvl = 0;
  std::vector<int> stat;      // model-orientation status of each structural column
  std::vector<char> lbasic;   // logical of row i basic
  std::vector<double> y, dj;  // duals (minimization form) and reduced costs
  double tol = 1e-7;

  int bound_status(int j) const {
    const double lo = model->lower[j], up = model->upper[j];
    if (lo > -1e30) return S_LO;
    if (up >= 1e30) return S_FREE;
    return S_UP;
  }

  // Statuses and duals of a solved subproblem with columns cols.
  void collect(glp_t *sub, const std::vector<int> &cols) {
    const int ncols = static_cast<int>(cols.size());
    const int ns = sub->n;
    std::fill(lbasic.begin(), lbasic.end(), 0);
    for (int k = 0; k < ncols; k++) {
      const int j = cols[k];
      int s = sub->cbas[k];
      const bool flipped = sub->flipmark != nullptr && sub->flipmark[k];
      if (s >= 0) {
        stat[j] = S_BASIC;
        continue;
      }
      if (s == -4) s = S_LO;
      if (flipped && (s == S_LO || s == S_UP)) s = s == S_LO ? S_UP : S_LO;
      stat[j] = s;
    }
    for (int a = ncols; a < ns; a++)
      if (sub->cbas[a] >= 0) lbasic[(a - ncols) / 2] = 1;
    for (int i = 0; i < m; i++)
      if (sub->cbas[ns + i] >= 0) lbasic[i] = 1;
    const double oscal = sub->oscal > 0 ? sub->oscal : 1.0;
    for (int i = 0; i < m; i++) {
      double v = sub->rdc[ns + i];
      if (sub->rscal != nullptr) v *= sub->rscal[i];
      y[i] = v / oscal;
    }
  }

  // Reduced costs of all structural columns (minimization form).
  void price() {
    for (int j = 0; j < n; j++) {
      double d = sense * model->obj_coef[j];
      for (int k = model->a_beg[j]; k < model->a_beg[j] + model->a_len[j]; k++)
        d -= y[model->a_row[k]] * model->a_coef[k];
      dj[j] = d;
    }
  }

  // Sort key of column j: basic first, then attractive ones by their
  // reduced cost per entry.
  double key(int j) const {
    const int s = stat[j];
    if (s == S_BASIC) return -1e50;
    const double lo = model->lower[j], up = model->upper[j];
    double a;
    if (up - lo <= kEps) a = 1e50;
    else if (s == S_LO && dj[j] < 0) a = dj[j];
    else if (s == S_UP && dj[j] > 0) a = -dj[j];
    else if (s == S_FREE) a = -std::fabs(dj[j]);
    else a = std::fabs(dj[j]);
    return a / std::max(1, model->a_len[j]);
  }

  bool attractive(int j) const {
    const int s = stat[j];
    if (s == S_BASIC) return false;
    if (model->upper[j] - model->lower[j] <= kEps) return false;
    if (s == S_LO) return dj[j] < -tol;
    if (s == S_UP) return dj[j] > tol;
    return std::fabs(dj[j]) > tol;
  }

  // Loads the collected statuses into the master record.
  void load_master() {
    int nb = 0;
    std::fill(master->rbas, master->rbas + m, -1);
    for (int j = 0; j < n; j++) {
      int s = stat[j];
      if (s == S_BASIC) {
        if (nb < m) {
          master->cbas[j] = nb;
          master->rbas[nb++] = j;
        } else {
          master->cbas[j] = bound_status(j);
        }
        continue;
      }
      if (master->flipmark != nullptr && master->flipmark[j] && (s == S_LO || s == S_UP))
        s = s == S_LO ? S_UP : S_LO;
      master->cbas[j] = s;
    }
    for (int i = 0; i < m; i++) master->cbas[n + i] = S_LO;
    for (int i = 0; i < m && nb < m; i++)
      if (lbasic[i]) {
        master->cbas[n + i] = nb;
        master->rbas[nb++] = n + i;
      }
    // Too few basic variables: logicals fill the remaining positions (a
    // singular result is repaired by the factorization).
    for (int i = 0; i < m && nb < m; i++)
      if (master->cbas[n + i] < 0) {
        master->cbas[n + i] = nb;
        master->rbas[nb++] = n + i;
      }
    master->nobasis = 0;
  }
};

int param(VXmodel *model, int id, int def) {
  int v = def;
  if (VXgetModelIntParameter(model, id, &v) != 0) return def;
  return v;
}

}  // namespace

int vxi_spx_sprint(glp_t *master, VXmodel *model) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (master == nullptr || master->m != model->n_cons || master->n != model->n_vars)
    return VXERR_INTERNAL_ERROR;
  try {
    Sprint s;
    s.master = master;
    s.model = model;
    s.m = master->m;
    s.n = master->n;
    s.sense = model->obj_sense == -1 ? -1 : 1;
    if (master->ceps > 0) s.tol = master->ceps;
    const splex_pam_t *p = model->splex_pam;
    s.lvl = p != nullptr ? p->printlevel : 0;
    const int m = s.m, n = s.n;
    const int maxpass = param(model, VX_IPARAM_LP_SPRINT_MAXPASS, 100);
    int colfact = param(model, VX_IPARAM_LP_SPRINT_COLFACT, 0);
    const int nmax = std::max(m, n), nmin = std::max(1, std::min(m, n));
    if (colfact <= 0) colfact = std::max(3, static_cast<int>(std::floor(1 + 0.04 * nmax / nmin)));
    const int ncols = std::min(n, std::max(3000, std::min(n, colfact * m)));
    s.stat.resize(n);
    for (int j = 0; j < n; j++) s.stat[j] = s.bound_status(j);
    s.lbasic.assign(m, 1);
    s.y.assign(m, 0.0);
    s.dj.assign(n, 0.0);
    // Penalty of the artificial columns: well above every cost.
    double cmax = 1.0;
    for (int j = 0; j < n; j++) cmax = std::max(cmax, std::fabs(model->obj_coef[j]));
    const double artcost = 1e4 * cmax;
    master->state |= GLP_IN_SPRINT;
    std::vector<int> cols;  // pass 0: artificials and logicals only
    std::vector<int> order(n);
    double lastobj = 1e31, total_iter = 0;
    const lt_time_t start = model->sol != nullptr ? model->sol->t_start : lt_get_cputime();
    const double tlim = model->solver_pam != nullptr ? model->solver_pam->timlmt : -1.0;
    int rc = 0;
    for (int pass = 0; pass < maxpass; pass++) {
      VXlogmod(model, s.lvl > 1, "\nSPRINT:Start of pass %d", pass);
      if (model != nullptr) {
        int t = timelapsed(model, start, 0, 0, tlim);
        if (t < 0) {
          rc = VXERR_USER_INTERRUPT;
          break;
        }
        if (t > 0) break;  // the final solve reports the time limit
      }
      std::sort(cols.begin(), cols.end());
      int err = 0;
      glp_t *sub = vxi_spx_glpsub_art(master, static_cast<int>(cols.size()), cols.data(),
                                      artcost, 0, &err);
      if (sub == nullptr) {
        rc = err != 0 ? err : VXERR_OUT_OF_MEMORY;
        break;
      }
      VXlogmod(model, s.lvl > 1, "\nSPRINT:Creating subproblem with ncons:%d, nvars:%d.. ", m,
               static_cast<int>(cols.size()));
      dual_ctl_t ctl{};
      ctl.itrlim = -1;
      ctl.tlim = tlim;
      ctl.start = start;
      sub->pord = 1;
      sub->iter = 0;
      rc = vxi_spx_run_passes(sub, &ctl);
      if (rc != 0) {
        freeglp(sub);
        break;
      }
      total_iter += sub->iter;
      const double obj = sub->objval;
      const double subiter = sub->iter;
      const int xstat = sub->xstat;
      s.collect(sub, cols);
      freeglp(sub);
      if (xstat != XSTAT_OPT) break;  // the full solve settles limits and verdicts
      if (obj > lastobj - 1e-7 && pass > 50) break;
      if (subiter == 0 && pass > 0) break;
      if (pass == maxpass - 1) break;
      s.price();
      bool any = false;
      for (int j = 0; j < n && !any; j++) any = s.attractive(j);
      VXlogmod(model, s.lvl > 1, "\nSPRINT:Done pass #%d", pass);
      if (!any) break;
      std::vector<double> keys(n);
      for (int j = 0; j < n; j++) keys[j] = s.key(j);
      std::iota(order.begin(), order.end(), 0);
      std::stable_sort(order.begin(), order.end(),
                       [&](int a, int b) { return keys[a] < keys[b]; });
      cols.assign(order.begin(), order.begin() + ncols);
      lastobj = obj;
    }
    master->state &= ~GLP_IN_SPRINT;
    if (rc != 0) return rc;
    VXlogmod(model, s.lvl > 1, "\nSPRINT:Loading final basis and re-optimizing full model\n");
    s.load_master();
    master->iter = 0;
    master->pord = 0;
    rc = vxi_spx_solve(master, model, -1);
    if (model->sol != nullptr) model->sol->sim_iter += total_iter;
    return rc;
  } catch (const std::bad_alloc &) {
    master->state &= ~GLP_IN_SPRINT;
    return VXERR_OUT_OF_MEMORY;
  }
}
