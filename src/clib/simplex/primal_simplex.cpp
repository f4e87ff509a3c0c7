// Primal simplex driver and iteration on the simplex work record.
//
// Works on the computational form of glp_t: n structural columns and one
// logical column per row (column n+i), A x = rhs, clb <= x <= cub, costs
// objv (always minimized). Nonbasic statuses: -1 at lower, -2 at upper,
// -3 free at zero; basic variables hold their basis position.
//
// Phase 1 minimizes the sum of the bound violations of the basic variables
// (costs -1 below the lower bound, +1 above the upper bound); phase 2 the
// true costs. The simplex multipliers are recomputed from the phase costs in
// every iteration, so phase changes need no special handling.
#include "clib/simplex/primal_simplex.h"
#include "clib/simplex/pass_basis.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "clib/base/model.h"
#include "clib/simplex/basis_load.h"
#include "clib/simplex/checkpoint.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/lu_interface.h"
#include "clib/simplex/pivot_history.h"
#include "clib/simplex/primal_crash.h"
#include "clib/simplex/primal_ratio.h"
#include "clib/simplex/simplex_log.h"
#include "clib/simplex/simplex_status.h"
#include "clib/simplex/spx_utils.h"
#include "clib/simplex/tolerances.h"
#include "clib/base/timer.h"
#include "varno/errors.h"
#include "varno/random.h"

namespace {

enum { ST_LO = -1, ST_UP = -2, ST_FREE = -3 };
enum { R_OPT, R_INF, R_UNB, R_ITER, R_TIME, R_INTR, R_FAIL };

// Largest number of basis updates between two factorizations.
const int kMaxUpdates = 100;
// Degenerate steps in a row before the bounds of the basic variables are
// expanded.
const int kDegenLimit = 30;
// Smallest pivot a fresh factorization may take when no entry of the
// column passes the pivot tolerance.
const double kMinPivot = 1e-11;
// Devex weights above this restart the reference framework.
const double kDevexReset = 1e6;

struct Primal {
  glp_t *g = nullptr;
  const dual_ctl_t *ctl = nullptr;
  int m = 0, N = 0, nt = 0;
  double inf = 1e30;
  double ptol = 1e-7, dtol = 1e-7;
  double pivtol = 1e-9;
  std::vector<double> lb, ub, cost, b;  // working problem (bounds may be expanded)
  std::vector<double> olb, oub;         // bounds of the record
  std::vector<double> x, d, y, cb, w;
  std::vector<int> rbeg, rind;
  std::vector<double> rval, lcoef;
  std::vector<double> aq, rho, alpha, work;
  std::vector<int> alist;
  std::vector<double> ra_alpha, ra_rhs1, ra_dwork;  // ratio-test scratch
  std::vector<int> ra_iwork;
  std::vector<char> ra_rhsf;
  std::vector<char> inlist;
  int nupd = 0;
  int refac = kMaxUpdates;
  bool devex = true;       // devex weights; Dantzig rule with partial scans otherwise
  int partial_start = 0;   // where the next partial scan starts
  int partial_size = 0;    // columns per partial scan window
  bool expanded = false;   // lb/ub differ from olb/oub
  int nexpand = 0;         // expansions so far
  int ndegen = 0;          // degenerate steps in a row
  int phase = 1;
  unsigned rng = 0x2545f491u;
  int ncall = 0;           // number of this call among the primal calls

  bool has_lo(int j) const { return lb[j] > -inf; }
  bool has_up(int j) const { return ub[j] < inf; }

  double rand01() {
    rng = rng * 1664525u + 1013904223u;
    return (rng >> 8) * (1.0 / 16777216.0);
  }

  double nbval(int j) const {
    switch (g->cbas[j]) {
      case ST_LO: return lb[j];
      case ST_UP: return ub[j];
      default: return 0.0;
    }
  }

  // LU solve of v in place: 0 forward, 1 forward for the basis update,
  // 2 backward.
  int solve(std::vector<double> &v, int kind) { return VXI_lu_dense_solve(g, v.data(), kind); }

  // Nonbasic status that fits the bounds of j (the bound nearer to zero).
  void fit_status(int j) {
    const bool fl = has_lo(j), fu = has_up(j);
    int s = g->cbas[j];
    if (s == ST_LO && fl) return;
    if (s == ST_UP && fu) return;
    if (s == ST_FREE && !fl && !fu) return;
    if (fl && fu)
      g->cbas[j] = (lb[j] == ub[j] || std::fabs(lb[j]) <= std::fabs(ub[j])) ? ST_LO : ST_UP;
    else if (fl)
      g->cbas[j] = ST_LO;
    else if (fu)
      g->cbas[j] = ST_UP;
    else
      g->cbas[j] = ST_FREE;
  }

  void slack_basis() {
    for (int j = 0; j < N; j++) {
      g->cbas[j] = ST_LO;
      fit_status(j);
    }
    for (int i = 0; i < m; i++) {
      g->cbas[N + i] = i;
      g->rbas[i] = N + i;
    }
  }

  bool basis_ok() const {
    std::vector<int> seen(m, 0);
    int nb = 0;
    for (int j = 0; j < nt; j++) {
      int s = g->cbas[j];
      if (s >= 0) {
        if (s >= m || seen[s] || g->rbas[s] != j) return false;
        seen[s] = 1;
        nb++;
      } else if (s < ST_FREE - 1) {
        return false;
      }
    }
    return nb == m;
  }

  // Factorizes the basis; singular positions get the logical of their row.
  int factor() {
    const int rc = vxi_pass_factor(
        g, N, m, [this](int old, int) { fit_status(old); }, [this] { slack_basis(); });
    if (rc == 0) nupd = 0;
    return rc;
  }

  int compute_x() { return vxi_pass_basic_values(g, m, nt, b, lb, ub, x, work); }

  // Bound violation of basic variable j (negative below, positive above).
  double violation(int j) const {
    if (x[j] < lb[j] - ptol) return x[j] - lb[j];
    if (x[j] > ub[j] + ptol) return x[j] - ub[j];
    return 0.0;
  }

  // Phase costs of the basic variables; returns the number of violations.
  int phase_costs() {
    int ninf = 0;
    for (int i = 0; i < m; i++) {
      double v = violation(g->rbas[i]);
      if (v != 0.0) ninf++;
      cb[i] = v < 0 ? -1.0 : (v > 0 ? 1.0 : 0.0);
    }
    if (ninf == 0)
      for (int i = 0; i < m; i++) cb[i] = cost[g->rbas[i]];
    phase = ninf > 0 ? 1 : 2;
    return ninf;
  }

  // Simplex multipliers of the phase costs.
  int compute_y() {
    y.assign(cb.begin(), cb.end());
    return solve(y, 2);
  }

  double reduced_cost(int j) const {
    const spx_col_t &c = g->col[j];
    double s = phase == 2 ? cost[j] : 0.0;
    for (int k = 0; k < c.len; k++) s -= y[c.ind[k]] * c.val[k];
    return s;
  }

  // Attractiveness of nonbasic j with reduced cost dj (0 when none).
  double attraction(int j, double dj) const {
    int s = g->cbas[j];
    if (s >= 0 || lb[j] == ub[j]) return 0.0;
    if (s == ST_LO && dj < -dtol) return -dj;
    if (s == ST_UP && dj > dtol) return dj;
    if (s == ST_FREE && std::fabs(dj) > dtol) return std::fabs(dj);
    return 0.0;
  }

  // Entering variable: devex (full scan) or Dantzig over partial windows.
  int price() {
    int best = -1;
    double bestv = 0.0;
    if (devex) {
      for (int j = 0; j < nt; j++) {
        if (g->cbas[j] >= 0) continue;
        double dj = reduced_cost(j);
        d[j] = dj;
        double a = attraction(j, dj);
        if (a <= 0) continue;
        double v = a * a / w[j];
        if (v > bestv) bestv = v, best = j;
      }
      return best;
    }
    // Partial pricing: windows of columns from partial_start on, first
    // window with an attractive column wins.
    int scanned = 0;
    int j = partial_start;
    while (scanned < nt) {
      int end = std::min(scanned + partial_size, nt);
      for (; scanned < end; scanned++, j = j + 1 == nt ? 0 : j + 1) {
        if (g->cbas[j] >= 0) continue;
        double dj = reduced_cost(j);
        d[j] = dj;
        double a = attraction(j, dj);
        if (a > bestv) bestv = a, best = j;
      }
      if (best >= 0) {
        partial_start = j;
        return best;
      }
    }
    return -1;
  }

  // Pivot row alpha_r over the nonbasic variables from rho = B^-T e_r.
  void pivot_row() {
    for (int j : alist) inlist[j] = 0;
    alist.clear();
    for (int i = 0; i < m; i++) {
      double ri = rho[i];
      if (std::fabs(ri) < 1e-14) continue;
      for (int k = rbeg[i]; k < rbeg[i + 1]; k++) {
        int j = rind[k];
        if (g->cbas[j] >= 0) continue;
        if (!inlist[j]) {
          inlist[j] = 1;
          alist.push_back(j);
          alpha[j] = 0.0;
        }
        alpha[j] += ri * rval[k];
      }
      int lj = N + i;
      if (g->cbas[lj] < 0) {
        if (!inlist[lj]) {
          inlist[lj] = 1;
          alist.push_back(lj);
          alpha[lj] = 0.0;
        }
        alpha[lj] += ri * lcoef[i];
      }
    }
  }

  // Bound class letter of the basic variable j (value, bounds, ptol).
  char bound_letter(int j) const {
    const double v = x[j];
    if (!has_lo(j)) return 'F';
    if (v - lb[j] < -ptol) return 'B';
    if (v - lb[j] < ptol) return lb[j] != ub[j] ? 'L' : 'X';
    if (v - ub[j] < -ptol) return 'N';
    if (v - ub[j] < ptol) return 'U';
    return 'A';
  }

  static int draw_cb(void *st, int hi) {
    Primal *p = static_cast<Primal *>(st);
    if (p->g->rg != nullptr) return VXgetInt32RV(p->g->rg, 0, hi);
    return std::min(hi, static_cast<int>(p->rand01() * (hi + 1.0)));
  }

  // Ratio test for entering q moving in direction dir, over the entries of
  // the column above tol in magnitude: the infeasible-basis test in phase 1,
  // the feasible-basis test in phase 2. Returns the leaving position, -1 for
  // a bound swing of q, -2 when nothing limits the step; *step and
  // *to_bound receive the step length and the bound the leaving variable
  // takes.
  int ratio_test(int q, int dir, double tol, double *step, double *to_bound) {
    // Column oriented for an increasing entering variable.
    for (int i = 0; i < m; i++) {
      ra_alpha[i] = dir * aq[i];
      const int j = g->rbas[i];
      ra_rhs1[i] = x[j];
      ra_rhsf[i] = bound_letter(j);
    }
    spvec_t col{};
    col.count = -1;
    col.val = ra_alpha.data();
    pratio_ctx_t c;
    c.glp = g;
    c.rbas = g->rbas;
    c.clb = lb.data();
    c.cub = ub.data();
    c.reps = ptol;
    c.pvteps = pivtol;
    c.prtfg = g->prtfg;
    c.draw = &Primal::draw_cb;
    c.draw_state = this;
    double r = inf;
    const int k = phase == 1 ? ratio1(&c, m, &col, ra_rhs1.data(), ra_rhsf.data(), ptol, tol, inf,
                                      ra_iwork.data(), ra_dwork.data(), &r)
                             : ratio2(&c, m, &col, ra_rhs1.data(), ra_rhsf.data(), ptol, tol, inf,
                                      ra_iwork.data(), ra_dwork.data(), &r);
    const double swing = (has_lo(q) && has_up(q)) ? ub[q] - lb[q] : inf;
    if (k < 0 && swing >= inf) return -2;
    if (k < 0 || swing <= c.hbound) {
      *step = swing;
      return -1;
    }
    const int j = g->rbas[k];
    const char f = ra_rhsf[k];
    double bound;
    // The bound the chosen row was measured against: the feasible-basis
    // test reads only the bounds, the infeasible one lets a violated
    // variable stop at the bound it violates.
    if (ra_alpha[k] > 0)
      bound = (phase == 1 && f == 'A') ? ub[j] : lb[j];
    else
      bound = (phase == 1 && f == 'B') ? lb[j] : ub[j];
    *step = std::max(r, 0.0);
    *to_bound = bound;
    return k;
  }

  // Expands the bounds of the basic variables by small random amounts, so
  // that degenerate steps become short positive ones.
  void expand_bounds() {
    for (int i = 0; i < m; i++) {
      int j = g->rbas[i];
      if (lb[j] == ub[j] && olb[j] == oub[j] && phase == 2) continue;
      double s = 1e-6 * (1.0 + rand01());
      if (has_lo(j)) lb[j] -= s * (1.0 + std::fabs(lb[j]));
      if (has_up(j)) ub[j] += s * (1.0 + std::fabs(ub[j]));
    }
    expanded = true;
    nexpand++;
  }

  // Restores the bounds of the record; returns the numerical status.
  int restore_bounds() {
    lb = olb;
    ub = oub;
    expanded = false;
    for (int j = 0; j < nt; j++)
      if (g->cbas[j] < 0) fit_status(j);
    return compute_x();
  }

  int refresh() {
    int st = factor();
    if (st != 0) return st;
    return compute_x() != 0 ? VXERR_NUMERIC_INSTABILITY : 0;
  }

  int checkpoint() {
    if (ctl->itrlim >= 0 && g->iter >= ctl->itrlim) return R_ITER;
    if (g->model == nullptr) return -1;
    int t = timelapsed(g->model, ctl->start, 1, 0, ctl->tlim);
    if (t > 0) return R_TIME;
    if (t < 0) return R_INTR;
    return -1;
  }

  void reset_weights() { std::fill(w.begin(), w.end(), 1.0); }

  int iterate(int *err);
  int pcheckterm(bool fresh, int *err);
  int psetbas();
  int run();
  void finish();
  void entry_log();
  void set_xstat(int st, int line);
  void request_wfact(int code, int line);
  void verdict_check();
};

int Primal::iterate(int *err) {
  *err = refresh();
  if (*err != 0) return R_FAIL;
  bool fresh = true;
  int rejects = 0;
  // Far more iterations than any sound pass needs: taken as a stall.
  const double stall_limit = g->iter + 50.0 * (nt + 10) + 10000.0;
  for (;;) {
    int c = checkpoint();
    if (c >= 0) return c;
    if (g->iter > stall_limit) {
      *err = VXERR_NUMERIC_INSTABILITY;
      return R_FAIL;
    }
    if (nupd >= refac || g->wfact != WFACT_NO) {
      *err = refresh();
      if (*err != 0) return R_FAIL;
      fresh = true;
    }
    phase_costs();
    if (compute_y() != 0) {
      if (fresh) {
        *err = VXERR_NUMERIC_INSTABILITY;
        return R_FAIL;
      }
      request_wfact(WFACT_NUMERR, __LINE__);
      continue;
    }
    const int q = price();
    if (q < 0) {
      const int t = pcheckterm(fresh, err);
      if (t < 0) return R_FAIL;
      if (t == 1) return phase == 1 ? R_INF : R_OPT;
      continue;
    }
    const double dq = d[q];
    const int dir = (g->cbas[q] == ST_LO || (g->cbas[q] == ST_FREE && dq < 0)) ? 1 : -1;
    std::fill(aq.begin(), aq.end(), 0.0);
    {
      const spx_col_t &col = g->col[q];
      for (int k = 0; k < col.len; k++) aq[col.ind[k]] += col.val[k];
    }
    if (solve(aq, 1) != 0) {
      request_wfact(WFACT_NUMERR, __LINE__);
      if (fresh) {
        *err = VXERR_NUMERIC_INSTABILITY;
        return R_FAIL;
      }
      continue;
    }
    double step = 0.0, bound = 0.0;
    int r = ratio_test(q, dir, pivtol, &step, &bound);
    if (r == -2 && phase == 2 && fresh) {
      // Rows with entries below the pivot tolerance still block the column:
      // on a fresh factorization such a pivot is taken when it is above the
      // minimum pivot size, otherwise the column is rejected; neither case
      // is a ray.
      double step2 = 0.0, bound2 = 0.0;
      const int r2 = ratio_test(q, dir, 0.0, &step2, &bound2);
      if (r2 >= 0) {
        if (std::fabs(aq[r2]) <= kMinPivot) {
          if (++rejects > 5) {
            *err = VXERR_NUMERIC_INSTABILITY;
            return R_FAIL;
          }
          w[q] *= 1e6;
          continue;
        }
        r = r2;
        step = step2;
        bound = bound2;
      }
    }
    if (r == -2) {
      if (!fresh) {
        request_wfact(WFACT_CHKFSB, __LINE__);
        continue;
      }
      if (phase == 1) {
        // A violated variable always limits a phase-1 step: numerical noise.
        if (++rejects > 5) {
          *err = VXERR_NUMERIC_INSTABILITY;
          return R_FAIL;
        }
        w[q] *= 1e6;
        continue;
      }
      if (expanded) {
        if (restore_bounds() != 0) {
          *err = VXERR_NUMERIC_INSTABILITY;
          return R_FAIL;
        }
        continue;
      }
      g->pivj_xray = q;
      g->state |= GLP_PIVJ_XRAY;
      return R_UNB;
    }
    if (step <= 1e-12) {
      if (++ndegen > kDegenLimit && nexpand < 20) {
        expand_bounds();
        ndegen = 0;
        // Expanded bounds change no value; the step stays as computed.
      }
    } else {
      ndegen = 0;
    }
    g->iter += 1;
    g->fiter++;
    if (r == -1) {
      // Bound swing of the entering variable: no basis change.
      const double dx = dir * step;
      for (int i = 0; i < m; i++) x[g->rbas[i]] -= dx * aq[i];
      g->cbas[q] = g->cbas[q] == ST_LO ? ST_UP : ST_LO;
      x[q] = nbval(q);
      g->pivi = -1;
      g->pivj = q;
      vxi_spx_iter_log(g, 'P', 0);
      continue;
    }
    // Pivot row for the devex weights and the stability check.
    const double arq = aq[r];
    std::fill(rho.begin(), rho.end(), 0.0);
    rho[r] = 1.0;
    bool have_row = false;
    if (devex && solve(rho, 2) == 0) {
      pivot_row();
      have_row = true;
      const double diff = std::fabs(arq - alpha[q]);
      if (diff > 1e-6 * (1.0 + std::fabs(arq)) && !fresh) {
        g->iter -= 1;
        g->fiter--;
        request_wfact(WFACT_NUMERR, __LINE__);
        continue;
      }
    }
    if (std::fabs(arq) < 1e-7 && !fresh) {
      g->iter -= 1;
      g->fiter--;
      request_wfact(WFACT_NUMERR, __LINE__);
      continue;
    }
    rejects = 0;
    const int p = g->rbas[r];
    const double dx = dir * step;
    for (int i = 0; i < m; i++) x[g->rbas[i]] -= dx * aq[i];
    x[q] += dx;
    x[p] = bound;
    // Devex reference weights.
    if (have_row) {
      const double wq = std::max(w[q], 1.0);
      double wmax = 0.0;
      for (int j : alist) {
        if (j == q) continue;
        double ratio = alpha[j] / arq;
        double nw = ratio * ratio * wq;
        if (nw > w[j]) w[j] = nw;
        wmax = std::max(wmax, w[j]);
      }
      w[p] = std::max(wq / (arq * arq), 1.0);
      if (wmax > kDevexReset || w[p] > kDevexReset) reset_weights();
    }
    // Basis change.
    g->cbas[p] = (bound == ub[p] && lb[p] != ub[p]) ? ST_UP : ST_LO;
    if (!has_lo(p) && !has_up(p)) g->cbas[p] = ST_FREE;
    g->rbas[r] = q;
    g->cbas[q] = r;
    g->pivi = r;
    g->pivj = q;
    g->vleave = p;
    g->pivot = arq;
    g->rdc_pos = dq > 0 ? 1 : 0;
    if (VXI_lu_update(g) != 0) request_wfact(WFACT_BUPERR, __LINE__);
    nupd++;
    if (VXI_lu_get_wfact(g) != WFACT_NO && g->wfact == WFACT_NO)
      request_wfact(WFACT_REFACT, __LINE__);
    fresh = false;
    vxi_spx_iter_log(g, 'P', 0);
  }
}

// Meaning of a pricing pass without an attractive column (no dual
// infeasibility left). Expanded bounds are restored first; then an updated
// factorization is confirmed by a fresh one; on a fresh factorization the
// pass ends: infeasible in phase 1, optimal in phase 2. Returns 0 to
// continue (a refactorization may be requested), 1 when xstat holds the
// verdict, -1 on a numerical failure (*err set).
int Primal::pcheckterm(bool fresh, int *err) {
  g->ndinf = 0;
  int res = 0;
  if (expanded) {
    if (g->prtfg != 0 && g->model != nullptr)
      VXlogmod(g->model, g->prtfg, "\n%c%6d %8.0f : removing perturbation(%d), file=%s(%d)", 'P',
               g->nfct, g->iter, nexpand, "psimplex", __LINE__);
    if (restore_bounds() != 0) {
      *err = VXERR_NUMERIC_INSTABILITY;
      return -1;
    }
    request_wfact(WFACT_ENDPERT, __LINE__);
  } else if (!fresh) {
    request_wfact(phase == 2 ? WFACT_CHKOPT : WFACT_CHKFSB, __LINE__);
  } else {
    set_xstat(phase == 1 ? XSTAT_INF : XSTAT_OPT, __LINE__);
    res = 1;
  }
  // Tolerances widened by the basis condition hold only while iterating.
  if (g->state & GLP_EPS2COND) {
    vxi_undo_eps2cond(g);
    if (g->reps > 0) ptol = g->reps;
    if (g->ceps > 0) dtol = g->ceps;
  }
  return res;
}

// Start basis: the given one when it is consistent and well conditioned;
// otherwise the identity basis, improved by the crash. An ill-conditioned
// given basis falls back to the crash as well.
int Primal::psetbas() {
  VXmodel *md = g->model;
  const int pl = g->prtfg;
  bool crash = false;
  if (!g->nobasis) {
    if (!basis_ok()) {
      int k2 = 0;
      for (int j = 0; j < nt; j++)
        if (g->cbas[j] >= 0) k2++;
      if (pl) {
        VXlogmod(md, pl, "\nWARNING: psetbas purging invalid initial basis, k2=%d, m=%d, #ncalls=%d",
                 k2, m, -1);
        VXlogmod(md, pl, "\nWARNING: and reverting back to identity matrix");
      }
      VXI_spx_set_biden(g, g->cbas, g->rbas);
    } else {
      if (pl) VXlogmod(md, pl, "\n(P) Setting specified basis (B) as initial basis (bhash=%llx).", 0ULL);
      int fallback = 0;
      if (vxi_check_condest(g, &fallback) == 2) return VXERR_OUT_OF_MEMORY;
      crash = fallback != 0;
    }
  } else {
    VXI_spx_set_biden(g, g->cbas, g->rbas);
    crash = true;
  }
  if (crash && !g->enable_objrow) {
    // The crash starts from the identity basis with every structural
    // column at the status its bounds give.
    for (int j = 0; j < N; j++) {
      if (g->cbas[j] >= 0) continue;
      const bool fl = has_lo(j), fu = has_up(j);
      g->cbas[j] = fl && fu && lb[j] == ub[j] ? -4 : fl ? ST_LO : fu ? ST_UP : ST_FREE;
    }
    g->nobasis = 1;
    if (pcrashbas(g) == 2) return VXERR_OUT_OF_MEMORY;
    int fallback = 0;
    if (vxi_check_condest(g, &fallback) == 2) return VXERR_OUT_OF_MEMORY;
  }
  if (!basis_ok()) slack_basis();
  for (int j = 0; j < nt; j++)
    if (g->cbas[j] < 0) fit_status(j);
  g->nobasis = 0;
  // The condition check may have reset the tolerances.
  if (g->reps > 0) ptol = g->reps;
  if (g->ceps > 0) dtol = g->ceps;
  return 0;
}

// Status change of the pass, logged at positive print levels.
void Primal::set_xstat(int st, int line) {
  const int prev = g->xstat;
  if (st == prev) return;
  g->xstat = st;
  if (g->prtfg <= 0 || g->model == nullptr) return;
  VXlogmod(g->model, g->prtfg,
           "\n%c%6d %8.0f : new xstat(%d):%s (cur:%d), lustat=%d, fiter=%d, npinf=%d, "
           "ndinf=%d(%d), pivj=%d, pivi=%d, vleave=%d, pvteps=%g, file=%s(%d) %s%s",
           'P', g->nfct, g->iter, st, glp_xstat_name(st), prev, VXI_lu_stat(g), g->fiter, g->npinf,
           g->ndinf, g->ndinf, g->pivj, g->pivi, g->pivi < 0 ? -1 : g->vleave, g->pvteps, "psimplex",
           line, g->npinf == 0 ? "(PF)" : "", g->ndinf == 0 ? "(DF)" : "");
}

// Second look at a final infeasible or unbounded verdict with the
// statistics of the pass: an infeasibility after proven feasibility, or an
// unboundedness whose dual infeasibilities are within the tolerance (of the
// unscaled costs) or within the noise of the basis condition, becomes an
// optimum or is handed to the dual.
void Primal::verdict_check() {
  if (g->xstat == XSTAT_SWITCH) return;
  vxi_get_basis_cond1est(g);
  VXmodel *md = g->model;
  const int pl = md != nullptr ? g->prtfg : 0;
  const double ceps = g->ceps > 0 ? g->ceps : dtol, reps = g->reps > 0 ? g->reps : ptol;
  if (g->xstat == XSTAT_INF) {
    int st = XSTAT_INF;
    if (g->state & GLP_PROVEN_PFEAS) {
      const double v = m > 0 ? g->rhs[m - 1] : 0.0;
      if (g->dinfmax < ceps &&
          (g->pinfmax < 10.0 * reps ||
           ((g->state & GLP_OBJVAR_FIXED) && g->pinfmax < std::max(1e-11 * v, 1e-5)))) {
        st = XSTAT_OPT;
      } else {
        g->dpswitch++;
        st = XSTAT_SWITCH;
      }
    } else if ((g->state & GLP_OBJVAR_FIXED) && g->dinfmax < ceps && g->pinfmax < 10.0 * reps) {
      st = XSTAT_OPT;
    }
    if (st != XSTAT_INF) {
      set_xstat(st, __LINE__);
      if (pl) VXlogmod(md, pl, "\nWARNING: overridden infeasibility signal, set xstat:%d", st);
    }
  } else if (g->xstat == XSTAT_UNB) {
    int st = XSTAT_UNB;
    const double oscal = g->oscal > 0 ? g->oscal : 1.0;
    if (ceps * oscal > g->dinfmax) {
      st = XSTAT_OPT;
    } else {
      const double e = std::floor(std::log10(std::ldexp(g->cond1est, -52)));
      const double t = e <= -2 ? std::pow(10.0, e + 1) : 0.1;
      if (t > g->dinfmax) {
        g->dpswitch++;
        st = XSTAT_SWITCH;
      }
    }
    if (st != XSTAT_UNB) {
      g->pivj_xray = -1;
      g->state &= ~GLP_PIVJ_XRAY;
      set_xstat(st, __LINE__);
      if (pl) VXlogmod(md, pl, "\nWARNING: overridden unboundedness signal, set xstat:%d", st);
    }
    if (pl && g->pinfmax > reps) VXlogmod(md, pl, "\nWARNING: unscaled infeasibility is %g", g->pinfmax);
  }
}

// Refactorization request, counted per reason and logged at nonzero print
// levels.
void Primal::request_wfact(int code, int line) {
  if (code <= WFACT_NO || code >= WFACT_COUNT) return;
  if (g->prtfg != 0 && g->model != nullptr) {
    const int nt = N + m;
    const int q = g->pivj;
    const bool has_q = q >= 0 && q < nt;
    VXlogmod(g->model, g->prtfg,
             "\n%c%6d %8.0f : new wfact(%d):%s (#cnt:%d), fiter=%d, npinf=%d, ndinf=%d, cbas=%d, "
             "pivj=%d, pivi=%d, vleave=%d, rdc=%g, top=%d, ceps=%g, reps=%g, mkweps=%g, pvteps=%g, "
             "file=%s(%d) %s%s %s",
             'P', g->nfct, g->iter, code, szWFACT_[code], g->evcount[code] + 1, g->fiter, g->npinf,
             g->ndinf, has_q ? g->cbas[q] : -99, q, g->pivi, g->pivi < 0 ? -1 : g->vleave,
             has_q ? d[q] : 0.0, g->pivhist[0] ? g->pivhist[0]->top : -1, g->ceps, g->reps,
             g->mkweps, g->pvteps, "psimplex", line, g->npinf == 0 ? "(PF)" : "",
             g->ndinf == 0 ? "(DF)" : "", "");
  }
  g->evcount[code]++;
  g->wfact_cnt[code]++;
  g->wfact = code;
}

int Primal::run() {
  entry_log();
  g->pivj_xray = -1;
  g->state &= ~GLP_PIVJ_XRAY;
  int err = 0;
  int r = iterate(&err);
  if (r == R_FAIL) {
    // A numerical failure hands the basis to the dual simplex while at
    // most two switches have been requested in the solve.
    if (err == VXERR_OUT_OF_MEMORY || g->dpswitch > 2) return err;
    g->dpswitch++;
    set_xstat(XSTAT_SWITCH, __LINE__);
    return 0;
  }
  if (expanded && r != R_INF) {
    // Stopped on a limit with expanded bounds: report values within the
    // bounds of the record.
    if (restore_bounds() != 0) return VXERR_NUMERIC_INSTABILITY;
  }
  switch (r) {
    case R_OPT: set_xstat(XSTAT_OPT, __LINE__); break;
    case R_INF: set_xstat(XSTAT_INF, __LINE__); break;
    case R_UNB: {
      // A ray of a column whose reduced cost is barely beyond the tolerance
      // is not trusted while switches remain.
      const int q = g->pivj_xray;
      if (g->dpswitch > 2 || (q >= 0 && std::fabs(d[q]) >= 100.0 * dtol)) {
        set_xstat(XSTAT_UNB, __LINE__);
      } else {
        g->dpswitch++;
        g->pivj_xray = -1;
        g->state &= ~GLP_PIVJ_XRAY;
        set_xstat(XSTAT_SWITCH, __LINE__);
      }
      break;
    }
    case R_ITER: set_xstat(XSTAT_ITERLIM, __LINE__); break;
    case R_TIME: set_xstat(XSTAT_TIMELIM, __LINE__); break;
    case R_INTR: set_xstat(XSTAT_INTERRUPT, __LINE__); break;
    default: set_xstat(XSTAT_INF, __LINE__); break;
  }
  return 0;
}

void Primal::finish() {
  phase = 2;
  for (int i = 0; i < m; i++) cb[i] = cost[g->rbas[i]];
  if (compute_y() != 0) std::fill(y.begin(), y.end(), 0.0);
  double obj = 0.0;
  for (int j = 0; j < nt; j++) {
    d[j] = g->cbas[j] >= 0 ? 0.0 : reduced_cost(j);
    g->xval[j] = x[j];
    g->rdc[j] = d[j];
    obj += cost[j] * x[j];
  }
  for (int i = 0; i < m; i++) {
    g->rdc[N + i] = y[i];
    g->rhs1[i] = x[g->rbas[i]];
  }
  g->objval = obj;
  double pmax = 0.0, psum = 0.0, dmax = 0.0, dsum = 0.0;
  int np = 0, nd = 0;
  for (int j = 0; j < nt; j++) {
    double v = 0.0;
    if (x[j] < olb[j] - ptol) v = olb[j] - x[j];
    if (x[j] > oub[j] + ptol) v = x[j] - oub[j];
    if (v > 0) np++, psum += v, pmax = std::max(pmax, v);
    int s = g->cbas[j];
    if (s >= 0 || olb[j] == oub[j]) continue;
    double dv = 0.0;
    if (s == ST_LO && d[j] < -dtol) dv = -d[j];
    if (s == ST_UP && d[j] > dtol) dv = d[j];
    if (s == ST_FREE && std::fabs(d[j]) > dtol) dv = std::fabs(d[j]);
    if (dv > 0) nd++, dsum += dv, dmax = std::max(dmax, dv);
  }
  g->npinf = np;
  g->pinfsum = psum;
  g->pinfmax = pmax;
  g->ndinf = nd;
  g->dinfsum = dsum;
  g->dinfmax = dmax;
}

// Primal calls of the process, shown in the entry line.
std::atomic<int> g_primal_calls{0};

// Entry line of a pass at the record's print level.
void Primal::entry_log() {
  int nfix = 0;
  for (int i = 0; i < m; i++) {
    const int j = g->rbas[i];
    if (j >= 0 && j < N && olb[j] == oub[j]) nfix++;
  }
  if (g->prtfg <= 0) return;
  int lp = ncall;
  int secs = 0;
  double tl = g->tlim;
  if (g->prtfg == 3) {
    lp = 0;
    secs = -99;
    tl = -99;
  } else {
    lt_time_t now = lt_get_cputime();
    secs = lt_get_hsec(lt_diff_time(&now, &ctl->start)) / 100;
  }
  VXlogmod(g->model, g->prtfg,
           "\n%s primal simplex. (LP=%d, m=%d, n=%d, nonz=%d, nint=%d, xstat=%d, time:%d, "
           "tlim:%g, ilim:%g, shifts=%d, nfixbas:%d, pertmode:%d)",
           (g->state & GLP_IN_REOPT) ? "Reentering" : "Entering", lp, m, N, g->nonz,
           vxi_numint(g), g->xstat, secs, tl, g->ilim, -1, nfix, g->i_LP_XMODE);
}

int setup(Primal &s, glp_t *glp, const dual_ctl_t *ctl);

// Set-up of a pass: working arrays, tolerances, pricing mode, row-wise copy
// of the matrix, then the start basis.
int plpini(Primal &s, glp_t *glp, const dual_ctl_t *ctl) {
  const int rc = setup(s, glp, ctl);
  return rc != 0 ? rc : s.psetbas();
}

int setup(Primal &s, glp_t *glp, const dual_ctl_t *ctl) {
  s.g = glp;
  s.ctl = ctl;
  s.m = glp->m;
  s.N = glp->n;
  s.nt = s.m + s.N;
  s.inf = glp->bndinf > 0 ? glp->bndinf : 1e30;
  if (glp->reps > 0) s.ptol = glp->reps;
  if (glp->ceps > 0) s.dtol = glp->ceps;
  const int m = s.m, N = s.N, nt = s.nt;
  s.olb.assign(glp->clb, glp->clb + nt);
  s.oub.assign(glp->cub, glp->cub + nt);
  s.cost.assign(glp->objv, glp->objv + nt);
  s.b.assign(glp->rhs, glp->rhs + m);
  s.lb = s.olb;
  s.ub = s.oub;
  s.x.assign(nt, 0.0);
  s.d.assign(nt, 0.0);
  s.w.assign(nt, 1.0);
  s.alpha.assign(nt, 0.0);
  s.inlist.assign(nt, 0);
  s.y.assign(m, 0.0);
  s.cb.assign(m, 0.0);
  s.aq.assign(m, 0.0);
  s.rho.assign(m, 0.0);
  s.ra_alpha.assign(m, 0.0);
  s.ra_rhs1.assign(m, 0.0);
  s.ra_dwork.assign(m, 0.0);
  s.ra_iwork.assign(m, 0);
  s.ra_rhsf.assign(m, 'N');
  s.work.assign(m, 0.0);
  s.lcoef.assign(m, 1.0);
  if (glp->refacfrq > 0) s.refac = std::min(glp->refacfrq, kMaxUpdates);
  // Pricing: 0 partial (Dantzig rule over windows), otherwise devex.
  s.devex = glp->pprice != 0;
  int parts = glp->ppartial > 0 ? 4 * glp->ppartial : 8;
  s.partial_size = std::max(100, nt / parts + 1);
  // Row-wise copy of the structural columns for the pivot row.
  s.rbeg.assign(m + 1, 0);
  for (int j = 0; j < N; j++)
    for (int k = 0; k < glp->col[j].len; k++) s.rbeg[glp->col[j].ind[k] + 1]++;
  for (int i = 0; i < m; i++) s.rbeg[i + 1] += s.rbeg[i];
  s.rind.assign(s.rbeg[m], 0);
  s.rval.assign(s.rbeg[m], 0.0);
  {
    std::vector<int> pos(s.rbeg.begin(), s.rbeg.end() - 1);
    for (int j = 0; j < N; j++) {
      const spx_col_t &c = glp->col[j];
      for (int k = 0; k < c.len; k++) {
        int p = pos[c.ind[k]]++;
        s.rind[p] = j;
        s.rval[p] = c.val[k];
      }
    }
  }
  for (int i = 0; i < m; i++) {
    const spx_col_t &c = glp->col[N + i];
    double v = 0.0;
    for (int k = 0; k < c.len; k++)
      if (c.ind[k] == i) v += c.val[k];
    s.lcoef[i] = v;
  }
  return 0;
}

}  // namespace

int vxi_primal_simplex(glp_t *glp, const dual_ctl_t *ctl) {
  if (glp == nullptr || ctl == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (glp->m <= 0 || glp->cbas == nullptr || glp->rbas == nullptr || glp->xval == nullptr ||
      glp->rdc == nullptr)
    return VXERR_INTERNAL_ERROR;
  try {
    Primal s;
    s.ncall = ++g_primal_calls;
    glp->xstat = XSTAT_CONT;
    glp->pord = 0;
    const double ceps = glp->ceps, reps = glp->reps;
    const bool eps2cond = (glp->state & GLP_EPS2COND) != 0;
    int rc = plpini(s, glp, ctl);
    if (rc == 0) rc = s.run();
    s.finish();
    if (rc == 0) s.verdict_check();
    vxi_psanity(glp);
    // The tolerances changed during the pass hold only for a dual pass that
    // takes over after a switch.
    if (glp->xstat != XSTAT_SWITCH) {
      // Condition-based tolerances undone during the pass stay undone.
      if (!eps2cond || (glp->state & GLP_EPS2COND)) {
        glp->ceps = ceps;
        glp->reps = reps;
      }
      if (glp->pvteps0 > 0) glp->pvteps = glp->pvteps0;
    }
    return rc;
  } catch (const std::bad_alloc &) {
    return VXERR_OUT_OF_MEMORY;
  }
}

int vxi_psanity(glp_t *glp) {
  if (glp == nullptr || glp->prtfg == 0 || glp->model == nullptr) return 0;
  if (glp->xstat != XSTAT_OPT && glp->xstat != XSTAT_INF && glp->xstat != XSTAT_UNB) return 0;
  if (glp->perturb)
    VXlogmod(glp->model, glp->prtfg, "\nWARNING: unexpected value 'perturb=%d'", glp->perturb);
  const int psize = VXI_lu_eta_size(glp);
  if (glp->wfact != WFACT_NO || psize > 0)
    VXlogmod(glp->model, glp->prtfg, "\nWARNING: unexpected value 'wfact=%d, psize=%d'", glp->wfact,
             psize);
  return 0;
}

int vxi_primal_ray(glp_t *glp, double *ray) {
  if (glp == nullptr || ray == nullptr) return 1;
  const int q = glp->pivj_xray, m = glp->m, nt = glp->m + glp->n;
  if (glp->xstat != XSTAT_UNB || q < 0 || q >= nt || glp->cbas[q] >= 0) return 1;
  try {
    std::vector<double> aq(m, 0.0);
    const spx_col_t &c = glp->col[q];
    for (int k = 0; k < c.len; k++) aq[c.ind[k]] += c.val[k];
    spvec_t *in = &glp->wvec[1];
    spvec_t *out = &glp->wvec[2];
    std::memcpy(in->val, aq.data(), sizeof(double) * m);
    in->count = -1;
    out->count = -1;
    if (VXI_lu_ftran(glp, in, out, 0) != 0) return 1;
    if (out->count < 0) {
      std::memcpy(aq.data(), out->val, sizeof(double) * m);
    } else {
      std::fill(aq.begin(), aq.end(), 0.0);
      for (int k = 0; k < out->count; k++) aq[out->ind[k]] = out->val[k];
    }
    const int dir = glp->rdc[q] < 0 ? 1 : -1;
    std::fill(ray, ray + nt, 0.0);
    ray[q] = dir;
    for (int i = 0; i < m; i++) ray[glp->rbas[i]] = -dir * aq[i];
  } catch (const std::bad_alloc &) {
    return 1;
  }
  return 0;
}

int psimplex(glp_t *glp) {
  if (glp == nullptr) return 3;
  dual_ctl_t ctl{};
  ctl.itrlim = glp->ilim > 0 && glp->ilim < 2147483647.0 ? glp->ilim : -1.0;
  ctl.tlim = glp->tlim;
  ctl.start = glp->t0;
  ctl.warm = glp->nobasis ? 0 : 1;
  const int rc = vxi_primal_simplex(glp, &ctl);
  if (rc == 0 && glp->xstat == XSTAT_INTERRUPT) {
    // Interrupt or exhausted time at a checkpoint: the status stays open.
    glp->xstat = XSTAT_CONT;
    return 9;
  }
  if (rc == 0) return 0;
  return rc == VXERR_OUT_OF_MEMORY ? 2 : 3;
}
