// Primal simplex driver and iteration on the simplex work record.
//
// Works on the computational form of glp_t: n structural columns and one
// logical column per row (column n+i), A x = rhs, clb <= x <= cub, costs
// objv (always minimized). Nonbasic statuses: -1 at lower, -2 at upper,
// -3 free at zero; basic variables hold their basis position.
//
// Phase 1 minimizes the sum of the bound violations of the basic variables
// (costs -1 below the lower bound, +1 above the upper bound) plus the true
// costs divided by bigM (a composite objective; before an infeasible
// verdict the violations alone decide); phase 2 the true costs. Pricing is
// devex or partial (primal_pricing.h); under devex in phase 2 the reduced
// costs follow the pivots, otherwise the multipliers are recomputed from
// the phase costs after every change of the basis, so phase changes need no
// special handling. A pass runs: factorization and basic values, a progress
// check per factorization (perturbation of degenerate basic values, which
// is always removed before a verdict), then iterations (pgetpj).
#include "clib/simplex/primal_simplex.h"

#include "clib/base/kkt_pool.h"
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
#include "clib/simplex/col_marks.h"
#include "clib/simplex/primal_crash.h"
#include "clib/simplex/primal_pricing.h"
#include "clib/simplex/primal_progress.h"
#include "clib/simplex/primal_ratio.h"
#include "clib/simplex/simplex_log.h"
#include "clib/simplex/simplex_status.h"
#include "clib/simplex/spx_utils.h"
#include "clib/simplex/splex_pam.h"
#include "clib/simplex/tolerances.h"
#include "clib/simplex/zero_rc.h"
#include "clib/base/timer.h"
#include "varno/errors.h"
#include "varno/random.h"

namespace {

enum { ST_LO = -1, ST_UP = -2, ST_FREE = -3 };

// Status change of the pass, logged at positive print levels; a status
// equal to the current one is neither set nor logged.
void change_xstat(glp_t *g, int st, int line) {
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

// Next-best-solution mode of the model (set while alternative optimal bases
// are enumerated).
bool nextbest_mode(const glp_t *g) {
  return g->model != nullptr && g->model->splex_pam != nullptr &&
         (g->model->splex_pam->spxflags & 0x8000000) != 0;
}

enum { R_OPT, R_INF, R_UNB, R_ITER, R_TIME, R_INTR, R_FAIL, R_SWITCH };

// Largest number of basis updates between two factorizations.
const int kMaxUpdates = 100;
// Entries of the ring of progress checks.
const int kProgRing = 64;
// Column marks that keep a variable out of the pricing: rejected, excluded.
const int kMarkedOut = 0x1 | 0x4;
// Smallest pivot a fresh factorization may take when no entry of the
// column passes the pivot tolerance.
const double kMinPivot = 1e-11;

struct Primal {
  glp_t *g = nullptr;
  const dual_ctl_t *ctl = nullptr;
  int m = 0, N = 0, nt = 0;
  double inf = 1e30;
  double ptol = 1e-7, dtol = 1e-7;
  double pivtol = 1e-9;
  std::vector<double> lb, ub, cost, b;  // working problem
  std::vector<double> olb, oub;         // bounds of the record
  std::vector<double> bpert;            // b plus the perturbation offsets
  std::vector<double> rhspert;          // storage of glp->rhspert during the pass
  std::vector<double> x, d, y, cb;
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
  bool devex = true;       // devex pricing; partial pricing otherwise
  primal_pricing_t pr;     // pricing workspace
  primal_price_data_t pd;  // the pass's arrays as the pricing reads them
  std::vector<double> wcost;   // phase-1 costs of the variables (wc * cost)
  std::vector<double> rowval;  // packed pivot row for the weight update
  std::vector<double> tau;     // B^-T B^-1 a_q for weight rule 1
  bool incr_ok = false;    // devex: d follows the pivots inside the pricing
  bool force_reset = true; // the pricing must be reset before its next choice
  bool phase_two_seen = false;  // pckstp: the pass reached phase 2 once
  bool need_check = false; // the progress check of this factorization is due
  bool fresh = true;       // no LU update since the last factorization
  int dualmode = 0;        // 0 stale, 1 multipliers current, 2 d carried by devex
  int entdir = 1;          // direction of the entering variable (+1 up)
  double rdcj = 0.0;       // reduced cost of the entering variable
  bool have_row = false;   // the devex pivot row of this pivot is computed
  // Pivot or swing waiting for its basic-value update: kind 0 none, 1 swing,
  // 2 pivot of pend_q into position pend_r in place of pend_p.
  int pend_kind = 0, pend_q = -1, pend_r = -1, pend_p = -1;
  double pend_dx = 0.0, pend_bound = 0.0;
  int npass = 0;           // restarts of the loop in this call
  int phase = 1;
  unsigned rng = 0x2545f491u;
  int ncall = 0;           // number of this call among the primal calls
  bool own_ring = false;   // the progress ring was created by this pass
  double wc = 0.0;         // weight of the true costs in phase 1 (1/bigM, 0 pure)
  int pool_repeat = 0, pool_calls = 0;  // counters of the optimal-pool check
  // Bound shifts: a leaving variable found slightly beyond its bound (a
  // negative step of the ratio test) keeps its value and its bound moves
  // there instead. shiftflag: 0 none, ST_LO lower, ST_UP upper shifted;
  // shiftamt the accumulated amount; the unshifted bounds stay in olb/oub.
  std::vector<int> shiftflag;
  // Cycling guard: set when the pivot history shows the newest entering
  // variable recurring while the pass makes no progress; columns found in
  // the recent history are then set aside and one of them is drawn at
  // random once pricing finds nothing else.
  bool cyc_flag = false;
  std::vector<int> cyclist;
  std::vector<double> cycrdc;
  std::vector<double> shiftamt;
  int nshift = 0;

  Primal() = default;
  Primal(const Primal &) = delete;
  Primal &operator=(const Primal &) = delete;
  // The perturbation offsets and the progress ring belong to the pass.
  ~Primal() {
    if (g == nullptr) return;
    if (!rhspert.empty() && g->rhspert == rhspert.data()) g->rhspert = nullptr;
    g->perturb = 0;
    if (own_ring) simhist_free(&g->proghist);
  }

  bool has_lo(int j) const { return lb[j] > -inf; }

  // Moves bound `which` (ST_LO or ST_UP) of j to v and records the shift.
  void shift_bound(int j, int which, double v) {
    if (shiftflag.empty()) {
      shiftflag.assign(nt, 0);
      shiftamt.assign(nt, 0.0);
    }
    double &bd = which == ST_LO ? lb[j] : ub[j];
    shiftamt[j] += v - bd;
    bd = v;
    if (shiftflag[j] == 0) nshift++;
    shiftflag[j] = which;
  }

  // Drops the shift of j (its bounds return to the record's).
  void unshift(int j) {
    if (shiftflag.empty() || shiftflag[j] == 0) return;
    lb[j] = olb[j];
    ub[j] = oub[j];
    shiftflag[j] = 0;
    shiftamt[j] = 0.0;
    nshift--;
  }

  // Removes every shift; the basic values are stale until the next
  // factorization. Returns whether any shift was in force.
  bool remove_shifts() {
    if (nshift == 0) return false;
    g->shiftcnt++;
    if (g->prtfg != 0 && g->model != nullptr) {
      double mx = 0.0;
      for (double a : shiftamt) mx = std::max(mx, std::fabs(a));
      VXlogmod(g->model, g->prtfg, "\nWARNING: removing %d shifts, wfact:%d, |shift|=%g", nshift,
               g->wfact, mx);
    }
    for (int j = 0; j < nt; j++)
      if (shiftflag[j] != 0) unshift(j);
    nshift = 0;
    return true;
  }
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
    g->cbas[j] =
        vxi_pass_bound_status(fl, fu, lb[j] == ub[j] || std::fabs(lb[j]) <= std::fabs(ub[j]));
  }

  void slack_basis() {
    for (int j = 0; j < N; j++) {
      g->cbas[j] = ST_LO;
      fit_status(j);
    }
    vxi_pass_slack_header(g, N, m);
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

  // Basic values from the row bounds, plus the perturbation offsets while
  // the perturbation is in force; without it the offsets are cleared
  // (unless they are to be kept), so that the values are the unperturbed
  // ones.
  int compute_x() {
    if (g->rhspert != nullptr) {
      if (g->perturb) {
        for (int i = 0; i < m; i++) bpert[i] = b[i] + g->rhspert[i];
        return vxi_pass_basic_values(g, m, nt, bpert, lb, ub, x, work);
      }
      if (!g->keep_pertvals) {
        std::fill(g->rhspert, g->rhspert + m, 0.0);
        g->pertsumsq = 0.0;
      }
    }
    const int st = vxi_pass_basic_values(g, m, nt, b, lb, ub, x, work);
    if (st == 0 && !g->perturb) {
      bool feasible = true;
      for (int i = 0; i < m && feasible; i++) feasible = violation(g->rbas[i]) == 0.0;
      if (feasible) g->state |= GLP_PROVEN_PFEAS;
    }
    return st;
  }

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
      cb[i] = (v < 0 ? -1.0 : (v > 0 ? 1.0 : 0.0)) + wc * cost[g->rbas[i]];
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
    double s = phase == 2 ? cost[j] : wc * cost[j];
    for (int k = 0; k < c.len; k++) s -= y[c.ind[k]] * c.val[k];
    return s;
  }

  // Attractiveness of nonbasic j with reduced cost dj (0 when none).
  // Rejected and excluded columns never attract.
  double attraction(int j, double dj) const {
    int s = g->cbas[j];
    if (s >= 0 || lb[j] == ub[j]) return 0.0;
    if (g->colflags != nullptr && (g->colflags[j] & kMarkedOut)) return 0.0;
    if (s == ST_LO && dj < -dtol) return -dj;
    if (s == ST_UP && dj > dtol) return dj;
    if (s == ST_FREE && std::fabs(dj) > dtol) return std::fabs(dj);
    return 0.0;
  }

  // Entering variable by the pricing in force (retry: a further choice of
  // the same iteration after a rejection). Returns the variable, -1 when
  // nothing is attractive, -3 when the pricing cannot run.
  int price(int retry) {
    pd.eta = nupd;
    int reason = PPRICE_FOUND;
    int q = vxi_pprice_choose(&pr, &pd, retry, &reason);
    if (q < 0 && reason == PPRICE_RESCAN) {
      pr.npcand = VXI_lu_npcand(g);
      vxi_pprice_reset(&pr, &pd, 0);
      q = vxi_pprice_choose(&pr, &pd, 1, &reason);
    }
    if (q < 0 && reason == PPRICE_ERROR) return -3;
    return q < 0 ? -1 : q;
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

  // Ends the perturbation in force: the offsets are dropped and the basic
  // values are recomputed on a fresh factorization.
  int end_perturbation() {
    g->perturb = 0;
    if (g->rhspert != nullptr) {
      std::fill(g->rhspert, g->rhspert + m, 0.0);
      g->pertsumsq = 0.0;
    }
    return refresh();
  }

  int refresh() {
    pend_kind = 0;
    dualmode = 0;
    incr_ok = false;
    force_reset = true;
    int st = factor();
    if (st != 0) return st;
    fresh = true;
    need_check = true;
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


  int iterate(int *err);
  int ppdual(int *err);
  void pcalcrdc();
  int pscanfirstrdc(double *dinfmax);
  int pchuzc(int *err, int retry);
  int prepare_pricing(int *err);
  int get_xray();
  int pgetcol(int q);
  int pchuzr2(int q, double *step, double *bound);
  void reject(int q, int *k, char code, int line);
  int prestore_rejlist(int nreject);
  int pgetpj(int *err);
  int pgetpj_choose(int *err, int *k);
  int cycle_pick();
  void ppivot_swing(int q, double step);
  bool ppivot_bassta(int q, int r);
  void ppivot_step(int q, int r, double step, double bound);
  int pbasupd(int *err);
  void pckstp();
  void set_pricing_mode(int to);
  void pdrhs();
  void shift_leaving(double *dx);
  int progress(int *err);
  int optpool_check(int *err);
  void pcalcstat();
  int pcheckterm(bool fresh, int *err);
  int psetbas();
  int run();
  void finish();
  void entry_log();
  void set_xstat(int st, int line);
  void request_wfact(int code, int line);
  void verdict_check();
};

// Main loop of the pass: basis update, basic values, limits, the full check
// once per factorization, one iteration. Returns the R_ code that ends the
// loop (*err set with R_FAIL).
int Primal::iterate(int *err) {
  *err = refresh();
  if (*err != 0) return R_FAIL;
  // Far more iterations than any sound pass needs: taken as a stall.
  const double stall_limit = g->iter + 50.0 * (nt + 10) + 10000.0;
  for (;;) {
    if (pbasupd(err) != 0) return R_FAIL;
    pdrhs();
    const int c = checkpoint();
    if (c >= 0) return c;
    if (g->iter > stall_limit) {
      *err = VXERR_NUMERIC_INSTABILITY;
      return R_FAIL;
    }
    if (need_check) {
      // Once per factorization: reduced costs, statistics and the progress
      // monitor.
      need_check = false;
      const int st = ppdual(err);
      if (st < 0) return R_FAIL;
      if (st > 0) continue;
      pcalcrdc();
      if (nextbest_mode(g)) {
        // Alternative optima: the pool check decides on the optimal basis.
        const int r = optpool_check(err);
        if (r >= 0) return r;
      }
      const int pr = progress(err);
      if (pr >= 0) return pr;
      if (g->wfact != WFACT_NO) continue;
    }
    const int t = pgetpj(err);
    if (t >= 0) return t;
  }
}

// Pool check of the next-best-solution search on an optimal basis (the
// record's reduced costs are filled first). Returns -1 to go on, or the R_
// code that ends the loop.
int Primal::optpool_check(int *err) {
  if (g->npinf > 0 || g->ndinf > 0 || g->perturb) return -1;
  for (int j = 0; j < nt; j++) g->rdc[j] = g->cbas[j] >= 0 ? 0.0 : d[j];
  for (int i = 0; i < m; i++) g->rdc[N + i] = y[i];
  const int r = vxi_check_optpool(g, &pool_repeat, &pool_calls);
  if (r == 2) {
    *err = VXERR_OUT_OF_MEMORY;
    return R_FAIL;
  }
  if (r != 0 || g->xstat == XSTAT_OPT) return R_OPT;
  return -1;
}

// Phase costs and simplex multipliers. Returns 0, 1 when a refactorization
// was requested instead (the solve failed on an updated factorization), or
// -1 on a failure of a fresh one (*err set).
int Primal::ppdual(int *err) {
  phase_costs();
  if (compute_y() == 0) {
    dualmode = 1;
    return 0;
  }
  dualmode = 0;
  if (fresh) {
    *err = VXERR_NUMERIC_INSTABILITY;
    return -1;
  }
  request_wfact(WFACT_NUMERR, __LINE__);
  return 1;
}

// Reduced costs of every nonbasic variable from the current multipliers and
// the count of dual infeasibilities.
void Primal::pcalcrdc() {
  int nd = 0;
  for (int j = 0; j < nt; j++) {
    if (g->cbas[j] >= 0) {
      d[j] = 0.0;
      continue;
    }
    d[j] = reduced_cost(j);
    if (attraction(j, d[j]) > 0) nd++;
  }
  g->ndinf = nd;
}

// First dual-infeasible variable by the reduced costs in d (nt when there is
// none); *dinfmax receives the largest wrong-signed reduced cost within the
// tolerance among the variables scanned.
int Primal::pscanfirstrdc(double *dinfmax) {
  double mx = 0.0;
  for (int j = 0; j < nt; j++) {
    const int s = g->cbas[j];
    if (s >= 0) continue;
    if (attraction(j, d[j]) > 0) {
      if (dinfmax != nullptr) *dinfmax = mx;
      return j;
    }
    if (lb[j] == ub[j]) continue;
    double v = 0.0;
    if (s == ST_LO && d[j] < 0) v = -d[j];
    if (s == ST_UP && d[j] > 0) v = d[j];
    if (s == ST_FREE) v = std::fabs(d[j]);
    mx = std::max(mx, v);
  }
  if (dinfmax != nullptr) *dinfmax = mx;
  return nt;
}

// Multipliers and reduced costs as the pricing needs them: under devex in
// phase 2 the pricing carries the reduced costs from pivot to pivot; after a
// factorization, a phase change or any change of the phase costs they are
// recomputed and the pricing reset; partial pricing reads the current
// multipliers. Returns 0, -2 when a refactorization was requested, -3 on a
// failure (*err set).
int Primal::prepare_pricing(int *err) {
  if (dualmode != 0 && !force_reset) return 0;
  const int before = phase;
  if (dualmode == 0) {
    if (incr_ok && !force_reset) {
      phase_costs();
      if (phase == 2 && before == 2) {
        dualmode = 2;
        return 0;
      }
    }
    const int st = ppdual(err);
    if (st < 0) return -3;
    if (st > 0) return -2;
  }
  pd.cost = phase == 2 ? cost.data() : (wc != 0.0 ? wcost.data() : nullptr);
  pd.phase1 = phase == 1 ? 1 : 0;
  pd.tol = dtol;
  if (devex) {
    pcalcrdc();
    vxi_pprice_reset(&pr, &pd, 0);
  } else if (force_reset || phase != before) {
    pr.npcand = VXI_lu_npcand(g);
    vxi_pprice_reset(&pr, &pd, 0);
  }
  force_reset = false;
  return 0;
}

// A column that looked like a ray before the refactorization: offered once
// when it is still attractive (phase 2 only), otherwise excluded from the
// rest of the pass. Returns it, or -1.
int Primal::get_xray() {
  const int xj = g->pivj_xray;
  if (xj < 0) return -1;
  g->pivj_xray = -1;
  if (phase == 1) return -1;
  if (attraction(xj, d[xj]) > 0) {
    g->state |= GLP_PIVJ_XRAY;
    if (g->prtfg != 0 && g->model != nullptr)
      VXlogmod(g->model, g->prtfg,
               "\n%c%6d %8.0f : pchuzc will try pivj=%d rdc=%g, cbas=%d as xray, ceps=%g", 'P',
               g->nfct, g->iter, xj, d[xj], g->cbas[xj], dtol);
    return xj;
  }
  vxi_exclude_col(g, xj, "pcommon", __LINE__);
  return -1;
}

// Entering variable: the multipliers and reduced costs when they are not
// current, then the pricing in force. Returns the variable, -1 when nothing
// prices out (after the relaxations of an empty pricing), -2 when a
// refactorization was requested, -3 on a failure (*err set).
int Primal::pchuzc(int *err, int retry) {
  int st = prepare_pricing(err);
  if (st < 0) return st;
  int q = retry ? -1 : get_xray();
  if (q < 0) q = price(retry);
  if (q == -1 && phase == 1 && wc != 0.0) {
    // The composite phase 1 prices out: before that means infeasible, the
    // infeasibility alone decides (and does for the rest of the pass).
    wc = 0.0;
    dualmode = 0;
    force_reset = true;
    st = prepare_pricing(err);
    if (st < 0) return st;
    q = price(0);
  }
  if (q == -3) {
    *err = VXERR_INTERNAL_ERROR;
    return -3;
  }
  if (q >= 0) {
    rdcj = d[q];
    g->pivj = q;
    return q;
  }
  // Nothing to enter: a perturbation made later in a proven feasible pass
  // gets smaller.
  if ((g->state & GLP_PROVEN_PFEAS) && 0.5 * g->ptval > 1e-12) {
    g->ptval *= 0.5;
    if (g->prtfg != 0 && g->model != nullptr)
      VXlogmod(g->model, g->prtfg, "\n%c%6d %8.0f : set ptval:%e, fiter=%d, file=%s(%d)", 'P',
               g->nfct, g->iter, g->ptval, g->fiter, "pcommon", __LINE__);
  }
  return -1;
}

// Column of the entering variable q in the current basis (aq, unoriented)
// and its direction entdir (+1 increasing). Returns 0, or -1 when the solve
// failed.
int Primal::pgetcol(int q) {
  entdir = (g->cbas[q] == ST_LO || (g->cbas[q] == ST_FREE && d[q] < 0)) ? 1 : -1;
  std::fill(aq.begin(), aq.end(), 0.0);
  const spx_col_t &col = g->col[q];
  for (int k = 0; k < col.len; k++) aq[col.ind[k]] += col.val[k];
  return solve(aq, 1) != 0 ? -1 : 0;
}

// Leaving position for q: the ratio test of the phase with the pivot
// tolerance; on a fresh factorization in phase 2 a test without tolerance
// decides whether a row still blocks (taken when its pivot is above the
// minimum size, else the column is rejected). Returns the position, -1 for a
// bound swing, -2 when nothing blocks, -3 to reject q.
int Primal::pchuzr2(int q, double *step, double *bound) {
  int r = ratio_test(q, entdir, pivtol, step, bound);
  if (r == -2 && phase == 2 && fresh) {
    double step2 = 0.0, bound2 = 0.0;
    const int r2 = ratio_test(q, entdir, 0.0, &step2, &bound2);
    if (r2 >= 0) {
      if (std::fabs(aq[r2]) <= kMinPivot) return -3;
      r = r2;
      *step = step2;
      *bound = bound2;
    }
  }
  g->mrat = r == -2 ? inf : *step;
  return r;
}

// Rejects q for the rest of this iteration's choice: its column mark keeps
// it out of the pricing until prestore_rejlist.
void Primal::reject(int q, int *k, char code, int line) {
  if ((g->prtfg & 0x80) && g->model != nullptr)
    VXlogmod(g->model, g->prtfg,
             "\n%c%6d %8.0f :getpj loop rejecting pivj=%d, pivi=%d, pivcn=%e, pivcl=%d, "
             "cbas[pivj]=%d, npinf=%d(%c), ndinf=%d, numsp=%d, psize=%d",
             'P', g->nfct, g->iter, q, g->pivi, -1.0, g->col[q].len, g->cbas[q], g->npinf, code,
             g->ndinf, 0, nupd);
  vxi_reject_col(g, q, "pcommon", line);
  (*k)++;
}

// Clears the rejection marks of this iteration; returns how many of the
// rejected variables are still attractive.
int Primal::prestore_rejlist(int nreject) {
  if ((g->prtfg & 0x80) && g->model != nullptr)
    VXlogmod(g->model, g->prtfg,
             "\n%c%6d %8.0f :reseting reject list: nreject=%u, ndinf=%u numsp=%u npinf=%u stat=%u ",
             'P', g->nfct, g->iter, static_cast<unsigned>(nreject),
             static_cast<unsigned>(g->ndinf), 0u, static_cast<unsigned>(g->npinf),
             static_cast<unsigned>(g->xstat));
  int left = 0;
  for (int j = 0; j < nt; j++) {
    if (!(g->colflags[j] & 0x1)) continue;
    vxi_unreject_col(g, j, "pcommon", __LINE__);
    if (attraction(j, d[j]) > 0) left++;
  }
  return left;
}

// One iteration: entering choice, column, leaving choice, then the swing or
// the pivot bookkeeping (the LU update and the basic values follow in the
// main loop). Columns that cannot be used now are rejected and the choice
// is made again; the marks are cleared before the iteration ends. Returns
// -1 to go on (also after a refactorization request), or the R_ code that
// ends the loop.
int Primal::pgetpj(int *err) {
  int k = 0;
  simhist_t *ring = g->pivhist[0];
  if ((g->nworse != 0 || g->nnoimp != 0) && ring != nullptr && ring->size > 0 &&
      simhist_chkcyc(g, ring, -1, 50, g->kcycle, 1) >= 0) {
    cyc_flag = true;
    g->kcycle++;
  }
  const int t = pgetpj_choose(err, &k);
  if (k > 0 && g->nreject > 0) prestore_rejlist(k);
  // While the guard is armed every basis is refactorized.
  if (t < 0 && cyc_flag && g->wfact == WFACT_NO) request_wfact(WFACT_CYCLING, __LINE__);
  return t;
}

// Random pick among the cycling candidates: an index of 0 is drawn a second
// time once when there are several. Clears the guard and the list.
int Primal::cycle_pick() {
  const int i = static_cast<int>(cyclist.size());
  int w = draw_cb(this, i - 1);
  if (w == 0 && i > 1) w = draw_cb(this, i - 1);
  w = std::max(0, std::min(w, i - 1));
  const int q = cyclist[w];
  rdcj = cycrdc[w];
  if ((g->prtfg & 0x80) && g->model != nullptr)
    VXlogmod(g->model, g->prtfg,
             "\n%c%6d %8.0f :WARNING: reject_cyc=%u, icyc=%d, randomized pivj=%d, file=%s(%d)", 'P',
             g->nfct, g->iter, static_cast<unsigned>(i), w, q, "pcommon", __LINE__);
  cyc_flag = false;
  cyclist.clear();
  cycrdc.clear();
  return q;
}

int Primal::pgetpj_choose(int *err, int *k) {
  g->state &= ~GLP_PIVJ_XRAY;
  cyclist.clear();
  cycrdc.clear();
  int forced = -1;  // column of a random pick, entered without pricing
  for (;;) {
    g->pivi = -2;
    g->pivj = -1;
    int q;
    if (forced >= 0) {
      q = forced;
      forced = -1;
      g->pivj = q;
    } else {
      q = pchuzc(err, *k > 0 ? 1 : 0);
    }
    if (q == -3) return R_FAIL;
    if (q == -2) return -1;
    if (q == -1 && !cyclist.empty()) {
      // Only recurring columns are left: one of them at random, with every
      // other mark of this choice cleared.
      forced = cycle_pick();
      if (*k > 0) prestore_rejlist(*k);
      *k = 0;
      continue;
    }
    if (q >= 0 && cyc_flag && simhist_search_pivj(g, 20, q) > 0) {
      cyclist.push_back(q);
      cycrdc.push_back(rdcj);
      reject(q, k, 'C', __LINE__);
      continue;
    }
    if (q == -1) {
      if (*k > 0) {
        // Nothing left but rejected columns: still attractive ones are
        // judged on a fresh factorization; there they are a numerical
        // failure (the dual simplex takes over), never a verdict.
        const int left = prestore_rejlist(*k);
        *k = 0;
        if (left > 0) {
          if (g->prtfg != 0 && g->model != nullptr)
            VXlogmod(g->model, g->prtfg,
                     "\n%c%6d %8.0f : WARNING: no pivots possible, dealing with %d post-rejections, "
                     "left=%d, (pivj=%d, pivi=%d) fiter=%d",
                     'P', g->nfct, g->iter, g->nreject, left, g->pivj, -2, g->fiter);
          if (!fresh) {
            request_wfact(phase == 1 ? WFACT_CHKFSB : WFACT_CHKUNB, __LINE__);
            return -1;
          }
          *err = VXERR_NUMERIC_INSTABILITY;
          return R_FAIL;
        }
      }
      const int t = pcheckterm(fresh, err);
      if (t == 1) return phase == 1 ? R_INF : R_OPT;
      return -1;
    }
    if (pgetcol(q) != 0) {
      request_wfact(WFACT_NUMERR, __LINE__);
      if (fresh) {
        *err = VXERR_NUMERIC_INSTABILITY;
        return R_FAIL;
      }
      return -1;
    }
    double step = 0.0, bound = 0.0;
    const int r = pchuzr2(q, &step, &bound);
    g->pivi = r;
    if (r == -3) {
      reject(q, k, phase == 1 ? 'I' : 'U', __LINE__);
      continue;
    }
    if (r == -2) {
      // Unblocked direction: confirmed on a fresh factorization of the
      // unperturbed values before it is a ray.
      if (!fresh) {
        // Phase 2: the column is offered again first after the
        // refactorization (get_xray).
        if (phase == 2) g->pivj_xray = q;
        request_wfact(phase == 2 ? WFACT_CHKUNB : WFACT_CHKFSB, __LINE__);
        return -1;
      }
      if (phase == 1) {
        // A violated variable always limits a phase-1 step: numerical noise.
        reject(q, k, 'I', __LINE__);
        continue;
      }
      if (g->perturb) {
        pperturb_remove(g, __LINE__);
        return -1;
      }
      g->pivj_xray = q;
      g->state |= GLP_PIVJ_XRAY;
      return R_UNB;
    }
    if (*k > 0) {
      prestore_rejlist(*k);
      *k = 0;
    }
    if (r == -1) {
      ppivot_swing(q, step);
    } else {
      if (!ppivot_bassta(q, r)) return -1;
      ppivot_step(q, r, step, bound);
    }
    // Enumerating optimal bases: every new basis is checked for
    // optimality on a fresh factorization.
    if (nextbest_mode(g) && g->wfact == WFACT_NO) request_wfact(WFACT_CHKOPT, __LINE__);
    return -1;
  }
}

// Bound swing of q by the step: no basis change; the values follow in pdrhs.
void Primal::ppivot_swing(int q, double step) {
  g->iter += 1;
  g->fiter++;
  pend_kind = 1;
  pend_q = q;
  pend_r = -1;
  pend_dx = entdir * step;
  // A shift of the bound it leaves is dropped (the step was measured from
  // the shifted value); one of the bound it reaches stays until removal.
  if (!shiftflag.empty() && shiftflag[q] == g->cbas[q]) unshift(q);
  g->jstat_old = g->cbas[q];
  g->cbas[q] = g->cbas[q] == ST_LO ? ST_UP : ST_LO;
  g->pivi = -1;
  g->pivj = q;
  simhist_update(g, g->pivhist[0]);
  // A swing changes no reduced cost; the phase costs are checked again.
  incr_ok = incr_ok && devex && phase == 2;
  dualmode = 0;
  vxi_spx_iter_log(g, 'P', 0);
}

// Guards the pivot of q in position r: on an updated factorization a pivot
// that disagrees with the pivot row, or that is tiny, requests a
// refactorization instead (false). The pivot row of the devex update is
// computed here.
bool Primal::ppivot_bassta(int q, int r) {
  const double arq = aq[r];
  std::fill(rho.begin(), rho.end(), 0.0);
  rho[r] = 1.0;
  have_row = false;
  if (devex && solve(rho, 2) == 0) {
    pivot_row();
    have_row = true;
    const double diff = std::fabs(arq - alpha[q]);
    if (diff > 1e-6 * (1.0 + std::fabs(arq)) && !fresh) {
      request_wfact(WFACT_NUMERR, __LINE__);
      return false;
    }
  }
  if (std::fabs(arq) < 1e-7 && !fresh) {
    request_wfact(WFACT_NUMERR, __LINE__);
    return false;
  }
  return true;
}

// Basis change of the pivot (q enters in position r, the leaving variable
// goes to the bound it reaches): counters, degenerate count, devex weights,
// statuses and heading. The LU update (pbasupd) and the basic values
// (pdrhs) follow in the main loop.
void Primal::ppivot_step(int q, int r, double step, double bound) {
  const double arq = aq[r];
  const int p = g->rbas[r];
  g->iter += 1;
  g->fiter++;
  {
    // Degenerate step: the leaving variable hardly moves (a free entering
    // variable or a fixed leaving one is not counted).
    const double pv = g->pvteps > 0 ? g->pvteps : pivtol;
    if (std::fabs(step * arq) < std::min(ptol, pv) && g->cbas[q] != ST_FREE && lb[p] != ub[p])
      g->toldeg += 1;
  }
  pend_kind = 2;
  pend_q = q;
  pend_r = r;
  pend_p = p;
  pend_dx = entdir * step;
  pend_bound = bound;
  g->cbas[p] = (bound == ub[p] && lb[p] != ub[p]) ? ST_UP : ST_LO;
  if (!has_lo(p) && !has_up(p)) g->cbas[p] = ST_FREE;
  g->rbas[r] = q;
  g->jstat_old = g->cbas[q];
  g->cbas[q] = r;
  g->pivi = r;
  g->pivj = q;
  g->vleave = p;
  simhist_update(g, g->pivhist[0]);
  g->pivot = arq;
  g->rdc_pos = rdcj > 0 ? 1 : 0;
  g->minrat = step;
  // Pricing weights, and under devex in phase 2 the reduced costs, follow
  // the basis change.
  primal_pivot_t pv;
  pv.r = r;
  pv.q = q;
  pv.p = p;
  pv.alpha_rq = arq;
  pv.dq = rdcj;
  if (have_row) {
    rowval.resize(alist.size());
    for (size_t k = 0; k < alist.size(); k++) rowval[k] = alpha[alist[k]];
    pv.row_count = static_cast<int>(alist.size());
    pv.row_ind = alist.data();
    pv.row_val = rowval.data();
  }
  pv.col_count = -1;
  pv.col_val = aq.data();
  if (devex && g->pprice == 1) {
    // Weight rule 1 reads B^-T B^-1 a_q as well.
    tau.assign(aq.begin(), aq.end());
    if (solve(tau, 2) == 0) pv.tau = tau.data();
  }
  pv.update_d = devex && have_row && phase == 2 && !force_reset ? 1 : 0;
  incr_ok = pv.update_d == 1 && vxi_pprice_update(&pr, &pd, &pv) == 0;
  if (!pv.update_d) vxi_pprice_update(&pr, &pd, &pv);
  dualmode = 0;
  vxi_spx_iter_log(g, 'P', 0);
}

// LU update of the pending pivot, then the refactorization when one is
// requested or the updates reach the refactorization frequency. Returns 0,
// or 1 on a failed factorization (*err set).
int Primal::pbasupd(int *err) {
  if (pend_kind == 2) {
    if (VXI_lu_update(g) != 0) request_wfact(WFACT_BUPERR, __LINE__);
    nupd++;
    if (VXI_lu_get_wfact(g) != WFACT_NO && g->wfact == WFACT_NO)
      request_wfact(WFACT_REFACT, __LINE__);
    fresh = false;
  }
  if (nupd >= refac || g->wfact != WFACT_NO) {
    if (g->wfact == WFACT_NO) g->wfact = WFACT_REFACT;
    if (g->pprice == -1) pckstp();
    *err = refresh();
    if (*err != 0) return 1;
  }
  return 0;
}

// Automatic choice between partial and devex pricing before a
// refactorization: partial pricing while the factors stay sparse and few
// steps are degenerate, devex once that no longer holds or the iterations
// pass m + n; devex turns back to partial once, when phase 1 ends.
void Primal::pckstp() {
  if (g->wfact == WFACT_NO || (g->wfact >= WFACT_CHKOPT && g->wfact <= WFACT_CHKUNB)) return;
  if (g->iter <= 0 || g->iter == g->olditer || g->numsp != 0) return;
  const double L = static_cast<double>(VXI_lu_num_lnonz(g)) + VXI_lu_num_unonz(g);
  const double nz = g->nonz > 0 ? g->nonz : 1;
  const double sc = (L - 1.5 * m) * (L - 1.5 * m) / (nz * m) +
                    (g->toldeg - g->olddeg) / (g->iter - g->olditer);
  int to = -1;
  if (!devex) {
    if (g->dynobjfn == nullptr && (sc > 1.2 || g->iter > m + N)) to = 2;
  } else if (!phase_two_seen && phase == 2) {
    phase_two_seen = true;
    if (sc < 1.0 && g->iter < m + N) to = 0;
  }
  if (to < 0) return;
  if (g->prtfg != 0 && g->model != nullptr)
    VXlogmod(g->model, g->prtfg, to == 2 ? "\n%c%6d %8.0f : switch to devex"
                                         : "\n%c%6d %8.0f : switch to partial",
             'P', g->nfct, g->iter);
  set_pricing_mode(to);
}

// Pricing mode 2 (devex) or 0 (partial) from now on, with a fresh
// workspace; nothing changes when that cannot be allocated.
void Primal::set_pricing_mode(int to) {
  primal_pricing_t fresh_ws;
  if (vxi_pprice_init(&fresh_ws, N, m, to, g->pprice, g->ppartial,
                      g->ceps > 0 ? g->ceps : dtol) != 0)
    return;
  pr = std::move(fresh_ws);
  devex = to == 2;
  g->stpedg = to;
  incr_ok = false;
  dualmode = 0;
  force_reset = true;
}

// Basic values after the pending swing or pivot (update mode); a
// refactorization has recomputed them already.
void Primal::pdrhs() {
  if (pend_kind == 0) return;
  double dx = pend_dx;
  if (pend_kind == 1) {
    for (int i = 0; i < m; i++) x[g->rbas[i]] -= dx * aq[i];
    x[pend_q] = nbval(pend_q);
  } else {
    shift_leaving(&dx);
    for (int i = 0; i < m; i++) x[i == pend_r ? pend_p : g->rbas[i]] -= dx * aq[i];
    x[pend_q] += dx;
    x[pend_p] = pend_bound;
  }
  pend_kind = 0;
}

// Negative step of the pending pivot: the leaving variable sits within the
// tolerance beyond the bound it is sent to, so the ratio test clipped its
// step to zero and the basic values would no longer match. With shifting
// on, the entering variable moves by 1e-12 instead and the leaving
// variable's bound is moved to where that step brings it. Fixed variables
// are never shifted.
void Primal::shift_leaving(double *dx) {
  if (!g->shift_nb) return;
  const int p = pend_p;
  if (olb[p] == oub[p]) return;
  const double a = aq[pend_r] * entdir;  // fall of x_p per unit step
  if (a == 0.0) return;
  const double gap = x[p] - pend_bound;
  if (std::fabs(gap) > ptol) return;
  const double theta = gap / a;
  if (!(theta < 0.0)) return;
  const double step = 1e-12;
  const double v = x[p] - a * step;
  const int which = g->cbas[p] == ST_UP ? ST_UP : ST_LO;
  if (which == ST_LO ? !(v < lb[p]) : !(v > ub[p])) return;
  shift_bound(p, which, v);
  pend_bound = v;
  *dx = entdir * step;
}

// Meaning of a pricing pass without an attractive column (no dual
// infeasibility left). Expanded bounds are restored first; then an updated
// factorization is confirmed by a fresh one; on a fresh factorization the
// pass ends: infeasible in phase 1, optimal in phase 2. Returns 0 to
// continue (a refactorization may be requested), 1 when xstat holds the
// verdict, -1 on a numerical failure (*err set).
int Primal::pcheckterm(bool fresh, int *err) {
  double dmx = 0.0;
  g->ndinf = pscanfirstrdc(&dmx) < nt ? 1 : 0;
  if (g->ndinf > 0) return 0;
  int res = 0;
  (void)err;
  if (g->perturb) {
    // No verdict on perturbed values: the refactorization recomputes them
    // from the unperturbed right-hand side.
    pperturb_remove(g, __LINE__);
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

// Objective, infeasibility sums and maxima of the current basis (phase
// objective: 0 in phase 1, the true objective in phase 2); the dual sums
// come from the reduced costs of pcalcrdc and count every wrong sign.
void Primal::pcalcstat() {
  const double osc = g->oscal > 0 ? g->oscal : 1.0;
  double obj = 0.0, pinfeps = 0.0, psum = 0.0, pmax = 0.0, dsum = 0.0, dmax = 0.0;
  int np = 0;
  for (int j = 0; j < nt; j++) {
    const int s = g->cbas[j];
    obj += cost[j] * x[j];
    if (s >= 0) {
      const double v = x[j] < lb[j] ? lb[j] - x[j] : (x[j] > ub[j] ? x[j] - ub[j] : 0.0);
      if (v > 0) {
        psum += v;
        pmax = std::max(pmax, v);
        if (v > ptol) {
          pinfeps += v;
          np++;
        }
      }
      continue;
    }
    if (lb[j] == ub[j]) continue;
    double dv = 0.0;
    if (s == ST_LO && d[j] < 0) dv = -d[j];
    if (s == ST_UP && d[j] > 0) dv = d[j];
    if (s == ST_FREE) dv = std::fabs(d[j]);
    if (dv <= 0) continue;
    dsum += dv;
    dmax = std::max(dmax, dv);
  }
  g->objint = phase == 2 || wc != 0.0 ? obj / osc + g->objconst : 0.0;
  g->objval = g->objint * (g->objsense != 0 ? g->objsense : 1);
  g->pinfeps = pinfeps;
  g->pinfsum = psum;
  g->pinfmax = pmax;
  g->npinf = np;
  g->dinfsum = dsum / osc;
  g->dinfmax = dmax / osc;
}

// Progress check after a factorization: the statistics, then the progress
// monitor on the values and bound letters of the basic variables. A
// perturbation it makes moves the basic values (its row-space image stays in
// glp->rhspert for the next recomputation). Returns -1 to go on, or the
// result of the loop: R_SWITCH (the dual simplex takes over, also for a
// suspicious infeasibility, which is never reported as a verdict here) or
// R_FAIL (cycling that cannot be broken).
int Primal::progress(int *err) {
  pcalcstat();
  std::copy(x.begin(), x.end(), g->xval);
  for (int i = 0; i < m; i++) g->rhsf[i] = bound_letter(g->rbas[i]);
  const int npert = g->npert;
  const int pr = pprogress(g);
  if (g->npert != npert)
    for (int i = 0; i < m; i++) x[g->rbas[i]] = g->xval[g->rbas[i]];
  // The monitor may have changed the tolerances, the refactorization
  // frequency and the pricing (devex to partial).
  if (g->ceps > 0) dtol = g->ceps;
  if (g->refacfrq > 0) refac = std::min(g->refacfrq, kMaxUpdates);
  if ((g->stpedg == 2) != devex) set_pricing_mode(g->stpedg == 2 ? 2 : 0);
  const int v = vxi_pprogress_verdict(g, pr);
  if (v == XSTAT_SWITCH) return R_SWITCH;
  if (v < 0) {
    *err = VXERR_NUMERIC_INSTABILITY;
    return R_FAIL;
  }
  if (g->wfact != WFACT_NO && g->prtfg != 0 && g->model != nullptr)
    VXlogmod(g->model, g->prtfg, "\nWARNING: refactor wflag=%d turned on file=%s(%d)", g->wfact,
             "psimplex", __LINE__);
  return -1;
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
void Primal::set_xstat(int st, int line) { change_xstat(g, st, line); }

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
  int r = R_FAIL;
  bool stale = false;  // shifts were removed after the last basic values
  for (npass = 1;; npass++) {
    g->olditer = g->iter;
    r = iterate(&err);
    if (r == R_FAIL) break;
    // Rejected and excluded columns never outlive the pass; a final verdict
    // reached without them is tried again with every column.
    const bool marked = g->nexclude > 0 || g->nreject > 0 || nshift > 0;
    // Bound shifts go first: the verdict is confirmed on the true bounds.
    stale = remove_shifts();
    if (g->nreject > 0) vxi_unreject_allcol(g);
    if (g->nexclude > 0) vxi_unexclude_allcol(g);
    if (!marked || (r != R_OPT && r != R_INF && r != R_UNB)) break;
    if (npass > 9) {
      g->dpswitch++;
      r = R_SWITCH;
      break;
    }
    g->pivj_xray = -1;
    g->state &= ~GLP_PIVJ_XRAY;
  }
  if (stale && r != R_FAIL && !g->perturb) {
    // Values of the true bounds on a fresh factorization.
    err = refresh();
    if (err != 0) r = R_FAIL;
  }
  if (g->perturb) {
    // The perturbation never outlives the pass: the values reported are
    // the unperturbed ones of a fresh factorization.
    if (r == R_FAIL) {
      g->perturb = 0;
      if (g->rhspert != nullptr) std::fill(g->rhspert, g->rhspert + m, 0.0);
    } else if (end_perturbation() != 0) {
      err = VXERR_NUMERIC_INSTABILITY;
      r = R_FAIL;
    }
  }
  if (r == R_FAIL) {
    // A numerical failure hands the basis to the dual simplex while at
    // most two switches have been requested in the solve.
    if (err == VXERR_OUT_OF_MEMORY || g->dpswitch > 2) return err;
    g->dpswitch++;
    set_xstat(XSTAT_SWITCH, __LINE__);
    return 0;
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
    case R_SWITCH: set_xstat(XSTAT_SWITCH, __LINE__); break;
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
  s.bpert.assign(m, 0.0);
  // Phase 1 minimizes bigM times the infeasibility plus the costs (divided
  // by bigM, so that the pricing tolerance stays that of phase 2).
  s.wc = glp->bigM > 0 ? 1.0 / glp->bigM : 0.0;
  s.wcost.resize(nt);
  for (int j = 0; j < nt; j++) s.wcost[j] = s.wc * s.cost[j];
  s.rhspert.assign(m + 1, 0.0);
  glp->rhspert = s.rhspert.data();
  glp->pertsumsq = 0.0;
  if (glp->proghist == nullptr) {
    glp->proghist = simhist_create(kProgRing, 2);
    if (glp->proghist == nullptr) return VXERR_OUT_OF_MEMORY;
    s.own_ring = true;
  } else {
    glp->proghist->top = -1;
    glp->proghist->tail = 0;
    glp->proghist->wraps = 0;
  }
  // Counters and references of the progress monitor.
  glp->bestobj = glp->lastobj = 1e30;
  glp->pinfref = glp->lastdinf = glp->bestpinf = glp->bestdinf = 1e30;
  glp->bestnpinf = nt;
  glp->ndinfprev = nt;
  glp->nworse = glp->nnoimp = glp->badnum = 0;
  glp->nimprove = 0;
  glp->toldeg = glp->olddeg = 0.0;
  glp->kcycle = 5;
  glp->perturb = 0;
  glp->npert = 0;
  if (glp->refacfrq > 0) s.refac = std::min(glp->refacfrq, kMaxUpdates);
  // Pricing: 0 partial pricing, otherwise devex with the weight rule of the
  // parameter.
  // The automatic choice (-1) starts with devex and lets pckstp move
  // between the two at refactorizations (starting partial costs about a
  // quarter more iterations on the shipped models).
  s.devex = glp->pprice != 0;
  glp->stpedg = s.devex ? 2 : 0;
  const int rc = vxi_pprice_init(&s.pr, N, m, s.devex ? 2 : 0, glp->pprice, glp->ppartial,
                                 glp->ceps > 0 ? glp->ceps : s.dtol);
  if (rc != 0) return rc;
  s.pd.cbas = glp->cbas;
  s.pd.rbas = glp->rbas;
  s.pd.lb = s.lb.data();
  s.pd.ub = s.ub.data();
  s.pd.d = s.d.data();
  s.pd.y = s.y.data();
  s.pd.cost = s.cost.data();
  s.pd.col = glp->col;
  s.pd.colflags = glp->colflags;
  s.pd.nreject = &glp->nreject;
  s.pd.tol = s.dtol;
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

// bigM after a pass: raised for the dual pass that follows a switch with
// primal infeasibilities left (from the largest cost), otherwise the value
// the pass started with; a change is logged.
void pass_bigm(glp_t *glp, double saved) {
  const double before = glp->bigM;
  if (glp->xstat == XSTAT_SWITCH && glp->npinf > 0 && glp->maxoc != 0) {
    const double ceps = glp->ceps > 0 ? glp->ceps : 1e-7;
    if (glp->bigM < 1e10 && glp->maxoc > glp->bigM * ceps * 0.01)
      glp->bigM = std::min(1e10, 100.0 * glp->maxoc / ceps);
    else if (glp->bigM > 1e9)
      glp->bigM = 1e10;
  } else {
    glp->bigM = saved;
  }
  if (glp->bigM != before && glp->prtfg != 0 && glp->model != nullptr)
    VXlogmod(glp->model, glp->prtfg, "\n%c%6d %8.0f : set bigM:%e, file=%s(%d)", 'P', glp->nfct,
             glp->iter, glp->bigM, "psimplex", __LINE__);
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
    const double ceps = glp->ceps, reps = glp->reps, ptval = glp->ptval, bigm = glp->bigM;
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
      glp->ptval = ptval;
    }
    pass_bigm(glp, bigm);
    return rc;
  } catch (const std::bad_alloc &) {
    return VXERR_OUT_OF_MEMORY;
  }
}

int vxi_pprogress_verdict(glp_t *glp, int result) {
  if (glp == nullptr) return 0;
  switch (result) {
    case 1:
      // The monitor gave up on a basis that was never proven infeasible:
      // that is no certificate, the dual simplex decides.
      if (glp->prtfg != 0 && glp->model != nullptr)
        VXlogmod(glp->model, glp->prtfg, "\nWARNING: suspicious infeasibility certificate");
      [[fallthrough]];
    case 2:
      glp->dpswitch++;
      return XSTAT_SWITCH;
    case 3:
      return -1;
    default:
      return 0;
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

int vxi_check_optpool(glp_t *glp, int *nrepeat, int *ncalls) {
  if (glp == nullptr) return 0;
  int d = 0;
  vxi_calc_djnul(glp, glp->cbas, glp->rdc, &d, glp->ceps);
  if (d == 0) {
    // No nonbasic variable with a zero reduced cost: the optimum is unique.
    change_xstat(glp, XSTAT_OPT, __LINE__);
    return 0;
  }
  const splex_pam_t *pam = glp->model != nullptr ? glp->model->splex_pam : nullptr;
  if (pam != nullptr && pam->printlevel > 1)
    VXlogmod(glp->model, 1, "\nDegrees of freedom is %d", d);
  // The optimal point goes to the model's solution pool through its load
  // callback.
  VXmodel *model = glp->model;
  if (glp->pivj < 0 || glp->pivi < -1 || model == nullptr || model->sol_pool == nullptr ||
      model->sol_pool->callback == nullptr)
    return 0;
  int added = 0;
  if (model->sol_pool->callback(model, 0, nullptr, &added) == VXERR_OUT_OF_MEMORY) return 2;
  const int limit = pam != nullptr ? pam->solpoollim : 20;
  if (added) {
    if (KKT_getSize(model->sol_pool) >= limit) return 10;
    if (nrepeat != nullptr) *nrepeat = 0;
    return 0;
  }
  const int r = nrepeat != nullptr ? ++*nrepeat : 0;
  const int c = ncalls != nullptr ? ++*ncalls : 0;
  const int L = std::min(std::min(limit, glp->m), 1 << std::min(d, 30));
  if (r == L) return 11;
  if (c == 10 * glp->m) return 12;
  return 0;
}

int psimplex_phase1_mode(glp_t *glp) {
  if (glp == nullptr || glp->objv == nullptr) return 3;
  glp->state |= GLP_USED_PHASE1_MODE;
  const int n = glp->n;
  std::vector<double> saved;
  try {
    saved.assign(glp->objv, glp->objv + n);
  } catch (const std::bad_alloc &) {
    return 2;
  }
  // A pure feasibility pass: zero structural costs, bigM 1.
  std::fill(glp->objv, glp->objv + n, 0.0);
  const double bigm = glp->bigM, maxoc = glp->maxoc;
  glp->maxoc = 0.0;
  glp->bigM = 1.0;
  int r = psimplex(glp);
  std::copy(saved.begin(), saved.end(), glp->objv);
  glp->bigM = bigm;
  glp->maxoc = maxoc;
  if (r == 0 && glp->xstat == XSTAT_OPT) {
    // A feasible basis: the optimizing pass starts from it.
    change_xstat(glp, XSTAT_CONT, __LINE__);
    return psimplex(glp);
  }
  if (r == 0) return 0;  // infeasible, or a limit or a switch: as it stands
  if (glp->npinf == 0 && glp->cbas != nullptr && glp->clb != nullptr && glp->cub != nullptr &&
      glp->rhs1 != nullptr) {
    // The pass stopped on a feasible basis: its objective with the true
    // costs.
    double sum = 0.0;
    for (int j = 0; j < n; j++) {
      const int s = glp->cbas[j];
      const double v = s >= 0 ? glp->rhs1[s]
                       : s == VX_BASTYPE_ATUP ? glp->cub[j]
                       : (s == VX_BASTYPE_ATLO || s == -4) ? glp->clb[j]
                                                            : 0.0;
      sum += glp->objv[j] * v;
    }
    const double osc = glp->oscal > 0 ? glp->oscal : 1.0;
    glp->objint = sum / osc + glp->objconst;
    glp->objval = glp->objint * (glp->objsense != 0 ? glp->objsense : 1);
    if (glp->prtfg != 0 && glp->model != nullptr)
      VXlogmod(glp->model, glp->prtfg, "\n#pivot = %g, optimal value = %f", glp->iter, glp->objval);
  }
  return r;
}
