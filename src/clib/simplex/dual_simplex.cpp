// Dual simplex driver and iteration on the simplex work record.
//
// Works on the computational form of glp_t: n structural columns and one
// logical column per row (column n+i), A x = rhs, clb <= x <= cub, costs
// objv (always minimized). Nonbasic statuses: -1 at lower, -2 at upper, -3
// free at zero, -4 fixed (a variable with equal bounds that left the basis;
// it rests at its bounds); basic variables hold their basis position.
//
// One iteration (getrow): leaving row by phase, pivot row, ratio test of the
// dual ratio type, entering column with its pivot check (a refused pivot
// rejects the row), bound flips, basis heading, reduced costs, basic values
// and steepest-edge weights.
#include "clib/simplex/dual_simplex.h"
#include "clib/simplex/pass_basis.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "clib/base/model.h"
#include "clib/simplex/checkpoint.h"
#include "clib/simplex/dual_check.h"
#include "clib/simplex/dual_cndlist.h"
#include "clib/simplex/dual_iter.h"
#include "clib/simplex/dual_pricing.h"
#include "clib/simplex/dual_ratio.h"
#include "clib/simplex/dual_row.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/lu_interface.h"
#include "clib/simplex/pivot_history.h"
#include "clib/simplex/simplex_log.h"
#include "clib/simplex/simplex_status.h"
#include "clib/simplex/spx_utils.h"
#include "clib/simplex/splex_pam.h"
#include "clib/simplex/tolerances.h"
#include "varno/errors.h"
#include "varno/random.h"

namespace {

enum { ST_LO = -1, ST_UP = -2, ST_FREE = -3, ST_FIXED = -4 };
enum { R_OPT, R_INF, R_ITER, R_TIME, R_INTR, R_FAIL, R_CUTOFF, R_SWITCH, R_DINF };

// Dual phase 1 of a pass whose record leaves the choice open
// (glp->dphase1_kind 0): 1 the auxiliary box problem solved as a phase-2
// problem, 2 the slope walk on the phase-1 values rhs1p1.
const int kDualPhase1Default = 2;

// Row-choice mode of a pass whose record leaves it open (glp->dpickrow_set
// 0): 1 full steepest-edge scans; 0 the candidate list with the switch to
// full scans while the entering columns are dense.
const int kDualRowModeDefault = 0;

// Largest number of basis updates between two factorizations.
const int kMaxUpdates = 100;

struct Dual {
  glp_t *g;
  const dual_ctl_t *ctl;
  int m = 0, N = 0, nt = 0;
  double inf = 1e30;
  double ptol = 1e-7, dtol = 1e-7;
  std::vector<double> lb, ub, cost, b;  // working problem
  std::vector<double> olb, oub, ocost;  // problem of the record
  std::vector<double> x, d, y, w;
  dual_rowcopy_t rows;
  std::vector<double> rho, aq, tau, work, alpha;
  // Nonzero positions of rho, aq, tau and of the bound-flip column fl
  // (count -1: not listed, the vector is dense).
  std::vector<int> rho_ind, aq_ind, tau_ind, fl_ind;
  int rho_nnz = -1, aq_nnz = -1, tau_nnz = -1, fl_nnz = -1;
  // Running mean share of nonzeros in the results of each solve: a solve
  // whose results are dense goes the dense way (a sparse triangular solve
  // pays a graph search that only pays off for sparse results).
  double rho_dens = 0.0, aq_dens = 0.0, tau_dens = 0.0, fl_dens = 0.0;
  std::vector<double> fl;
  std::vector<char> pmark;  // positions listed while a right-hand side is built (zero between uses)
  std::vector<int> alist;
  std::vector<int> flips;
  int refac = kMaxUpdates;
  // Objective cutoff in work-record units (minimization), when in force.
  bool use_cutoff = false;
  double cutoff = 0.0;
  bool phase1_running = false;
  unsigned rng = 0x9e3779b9u;
  // Progress references, taken at every fresh factorization.
  bool mon_started = false;
  double lastobj = 0.0, bestobj = -HUGE_VAL, pinfref = 0.0, bestpinf = -1.0;
  int npinfprev = 0, bestnpinf = 0;
  double olditer = 0.0, olddeg = 0.0;
  // State of the termination checks of the pass.
  dual_term_t term;
  double ceps0 = 1e-7;
  int objunscaled = 0;
  double oscalsaved = 1.0;
  int term_logged = -1;  // last status whose line the check wrote
  bool pinf_stale = false;  // npinf and pinfsum lag behind the basic values
  // Iteration state of the pass.
  int dratio = 1;               // dual ratio-test type
  dual_rejrows_t rj;            // rejected leaving positions (marked '3' in rhsf)
  std::vector<int> fixlist;     // basic fixed structural variables
  std::vector<double> alpha3;   // phase-3 sign-normalised pivot row
  std::vector<double> cyccv;    // cost shifts handed to the phase-3 check
  std::vector<double> rdc3;     // reduced costs in the phase-3 sign for the ratio test
  dual_ratio_ws_t rws;          // scratch of the ratio tests
  double trunc = 1e15;          // truncation of infinite bounds in phase 3
  int ndinf3 = 0;               // dual infeasibilities found by the last phase-3 classification
  // Phase 1 on the phase-1 values (dphase1_kind 2).
  bool p1lists = false;              // running
  std::vector<double> rhs1p1;        // B^-1 (sum of a_j too low - sum of a_j too high)
  std::vector<signed char> dinfcls;  // +1 too low (dinflo), -1 too high (dinfup), 0 neither
  std::vector<double> dv;            // change of the phase-1 right-hand side in one pivot
  std::vector<int> dv_ind;           // its nonzero positions (dv_nnz of them; -1: not listed)
  int dv_nnz = -1;
  double dv_dens = 0.0;              // running share of nonzeros of its solves
  bool p1_norow = false;             // no phase-1 row on a fresh factorization
  // Candidate list of the row choice (dpickrow 0): infeasible positions by
  // non-increasing score, sorted after each refresh of the values and
  // merged with the rows that turned infeasible in between.
  bool rowauto = false;              // dense/sparse switch of the row-choice mode on
  bool cl_stale = true;              // values recomputed since the list was built
  int cl_kind = 0;                   // list of: 1 phase-1 values, 2 basic values, 0 none
  dual_cndlist_t cl;                 // cursor and merge counters
  std::vector<int> cnd, cwork;       // the list; merge scratch (zero between uses)
  std::vector<double> cscore, xb;    // scores (zero between uses); basic values by position
  std::vector<char> mk;              // marks: '0' listed, '1' feasible, '2' new, '3' rejected
  int cndlen = 0;                    // entries in cnd (full-scan mode: infeasible rows)

  bool has_lo(int j) const { return lb[j] > -inf; }
  bool has_up(int j) const { return ub[j] < inf; }

  double rand01() {
    rng = rng * 1664525u + 1013904223u;
    return (rng >> 8) * (1.0 / 16777216.0);
  }

  // LU solve of v in place: 0 forward, 1 forward for the basis update,
  // 2 backward.
  int solve(std::vector<double> &v, int kind) { return VXI_lu_dense_solve(g, v.data(), kind); }

  // The same solve on a listed vector (see VXI_lu_sparse_solve), packed
  // while the results of this solve stay sparse (share of nonzeros *dens).
  // The result is always listed.
  int solve_sv(std::vector<double> &v, std::vector<int> &ind, int *nnz, int kind, double *dens) {
    const double kDenseShare = 0.3;
    if (*nnz >= 0 && *dens > kDenseShare) *nnz = -1;
    const int rc = VXI_lu_sparse_solve(g, v.data(), ind.data(), nnz, kind);
    if (rc != 0) return rc;
    if (*nnz < 0) {
      int cnt = 0;
      for (int i = 0; i < m; i++)
        if (v[i] != 0.0) ind[cnt++] = i;
      *nnz = cnt;
    }
    if (m > 0) *dens = 0.9 * *dens + 0.1 * static_cast<double>(*nnz) / m;
    return 0;
  }

  // Zeroes a listed vector (all of it when it is not listed).
  static void clear_sv(std::vector<double> &v, const std::vector<int> &ind, int *nnz) {
    if (*nnz < 0)
      std::fill(v.begin(), v.end(), 0.0);
    else
      for (int k = 0; k < *nnz; k++) v[ind[k]] = 0.0;
    *nnz = 0;
  }

  // Adds a*column j to a listed vector (positions of its entries appended
  // once each).
  void add_col_sv(std::vector<double> &v, std::vector<int> &ind, int *nnz, int j, double a) {
    const spx_col_t &c = g->col[j];
    for (int k = 0; k < c.len; k++) {
      const int i = c.ind[k];
      if (*nnz >= 0 && !pmark[i]) {
        pmark[i] = 1;
        ind[(*nnz)++] = i;
      }
      v[i] += c.val[k] * a;
    }
  }

  // Releases the marks of a list built by add_col_sv.
  void unmark(const std::vector<int> &ind, int nnz) {
    for (int k = 0; k < nnz; k++) pmark[ind[k]] = 0;
  }

  // tau := rho with its list, then B^-1 tau.
  void solve_tau() {
    clear_sv(tau, tau_ind, &tau_nnz);
    if (rho_nnz < 0) {
      tau.assign(rho.begin(), rho.end());
      tau_nnz = -1;
    } else {
      for (int k = 0; k < rho_nnz; k++) {
        const int i = rho_ind[k];
        tau[i] = rho[i];
        tau_ind[k] = i;
      }
      tau_nnz = rho_nnz;
    }
    if (solve_sv(tau, tau_ind, &tau_nnz, 0, &tau_dens) != 0) clear_sv(tau, tau_ind, &tau_nnz);
  }

  void set_status_by_d(int j) {
    g->cbas[j] = vxi_pass_bound_status(has_lo(j), has_up(j), lb[j] == ub[j] || d[j] >= 0);
  }

  void slack_basis() {
    for (int j = 0; j < N; j++) set_status_by_d(j);
    vxi_pass_slack_header(g, N, m);
    std::fill(w.begin(), w.end(), 1.0);
  }

  // Dual crash: the slack basis, with column singletons that are unbounded
  // above brought into equality rows where that removes the most dual
  // infeasibility, and free column singletons brought into the rows whose
  // slack is still basic. Returns the number of structurals made basic.
  int dcrashbas() {
    const int prt = g->prtfg;
    if (prt != 0 && g->model != nullptr) VXlogmod(g->model, 1, "\nCrashing an initial dual basis..");
    std::vector<int> free1;
    std::vector<double> rdc(nt, 0.0);
    for (int j = 0; j < N; j++) {
      if (lb[j] == ub[j]) {
        g->cbas[j] = ST_LO;
      } else if (!has_lo(j) && !has_up(j)) {
        g->cbas[j] = ST_FREE;
        if (g->col[j].len == 1) free1.push_back(j);
      } else {
        g->cbas[j] = ST_LO;
      }
      rdc[j] = cost[j];
    }
    for (int i = 0; i < m; i++) {
      g->cbas[N + i] = i;
      g->rbas[i] = N + i;
    }
    int made = 0;
    for (int i = 0; i < m; i++) {
      const int v = g->rbas[i];
      if (!(lb[v] == 0.0 && ub[v] == 0.0)) continue;
      int best = -1;
      double best_score = -0.001, best_h = 0.0;
      for (int e = rows.beg[i]; e < rows.beg[i + 1]; e++) {
        const int j = rows.col[e];
        if (has_up(j) || g->col[j].len != 1 || rows.val[e] == 0.0) continue;
        const double h = rdc[j] * (1.0 / rows.val[e]);
        double score = 0.0;
        for (int f = rows.beg[i]; f < rows.beg[i + 1]; f++) {
          const int k = rows.col[f];
          if (k == j || has_up(k)) continue;
          const double K = rdc[k], L = rows.val[f] * h, D = K - L;
          if (K < 0)
            score += D >= 0 ? -K : -L;
          else if (D < 0)
            score += D;
        }
        if (score > best_score) best = e, best_score = score, best_h = h;
      }
      if (best < 0) continue;
      const int j = rows.col[best];
      g->cbas[j] = i;
      g->rbas[i] = j;
      g->cbas[v] = ST_LO;
      made++;
      for (int f = rows.beg[i]; f < rows.beg[i + 1]; f++)
        if (rows.col[f] != j) rdc[rows.col[f]] -= rows.val[f] * best_h;
    }
    if (!free1.empty() && prt != 0 && g->model != nullptr)
      VXlogmod(g->model, 1, "\nPivoting in %d superbasic columns.", static_cast<int>(free1.size()));
    for (int j : free1) {
      const int i = g->col[j].ind[0];
      const int v = g->rbas[i];
      if (g->cbas[j] != ST_FREE || v < N) continue;
      g->cbas[j] = i;
      g->rbas[i] = j;
      g->cbas[v] = ST_LO;
      made++;
    }
    return made;
  }

  // Start basis of the pass: the given basis when it is consistent (the
  // slack basis with a warning otherwise), else the dual crash; nonbasic
  // statuses are then made to match the bounds.
  void dsetbas() {
    bool crashed = false;
    if (!g->nobasis && !basis_ok()) {
      if (g->prtfg != 0 && g->model != nullptr) {
        int k2 = 0;
        for (int j = 0; j < nt; j++)
          if (g->cbas[j] >= 0) k2++;
        VXlogmod(g->model, 1, "\nWARNING: dsetbas purging invalid initial basis, k2=%d, m=%d, #calls=%d",
                 k2, m, -1);
        VXlogmod(g->model, 1, "\nWARNING: and reverting back to identity matrix");
      }
      slack_basis();
      g->wfact = WFACT_INIT;
    } else if (g->nobasis) {
      slack_basis();
      crashed = dcrashbas() > 0;
      g->wfact = WFACT_INIT;
    } else if (g->prtfg != 0 && g->model != nullptr) {
      VXlogmod(g->model, 1, "\n(D) Setting specified basis (B) as initial basis (bhash=%llx).", 0ULL);
    }
    if (!g->nobasis || crashed) {
      for (int j = 0; j < nt; j++) {
        int s = g->cbas[j];
        if (s >= 0) continue;
        if (s == ST_FIXED && olb[j] == oub[j]) continue;
        if (s == ST_LO && has_lo(j)) continue;
        if (s == ST_UP && has_up(j)) continue;
        if (s == ST_FREE && !has_lo(j) && !has_up(j)) continue;
        set_status_by_d(j);
      }
    }
  }

  // Makes the basis header consistent: exactly one basic variable per
  // position; anything else falls back to the slack basis.
  bool basis_ok() const { return vxi_pass_basis_ok(g, m, nt); }

  // Factorizes the basis; singular positions get the logical of their row.
  int factor() {
    const int rc = vxi_pass_factor(
        g, N, m,
        [this](int old, int pos) {
          set_status_by_d(old);
          w[pos] = 1.0;
        },
        [this] { slack_basis(); });
    if (rc == 0) dual_rowcopy_partition(&rows, g->cbas);
    return rc;
  }

  int compute_rhs() { return vxi_pass_basic_values(g, m, nt, b, lb, ub, x, work); }

  int compute_redcost() {
    for (int i = 0; i < m; i++) y[i] = cost[g->rbas[i]];
    int st = solve(y, 2);
    if (st != 0) return st;
    for (int j = 0; j < nt; j++) {
      if (g->cbas[j] >= 0) {
        d[j] = 0.0;
        continue;
      }
      const spx_col_t &c = g->col[j];
      double s = cost[j];
      for (int k = 0; k < c.len; k++) s -= y[c.ind[k]] * c.val[k];
      d[j] = s;
    }
    return 0;
  }

  // Nonbasic dual infeasibilities: boxed variables are moved to the bound
  // their reduced cost asks for (*flipped counts them); the number of the
  // others beyond the tolerance is returned. With shift, those are removed
  // by shifting their costs instead.
  int dual_infeas(int *flipped, bool shift) {
    int bad = 0;
    for (int j = 0; j < nt; j++) {
      int s = g->cbas[j];
      if (s >= 0 || lb[j] == ub[j]) continue;
      const bool fl = has_lo(j), fu = has_up(j);
      double dj = d[j];
      if (fl && fu) {
        if ((s == ST_LO && dj < -dtol) || (s == ST_UP && dj > dtol)) {
          g->cbas[j] = s == ST_LO ? ST_UP : ST_LO;
          (*flipped)++;
        }
        continue;
      }
      bool infeas = (s == ST_LO && dj < -dtol) || (s == ST_UP && dj > dtol) ||
                    (s == ST_FREE && std::fabs(dj) > dtol);
      if (!infeas) continue;
      if (shift) {
        cost[j] -= dj;
        d[j] = 0.0;
      } else {
        bad++;
      }
    }
    return bad;
  }

  // Perturbs the costs of nonbasic variables whose reduced cost is (nearly)
  // zero, in the dual feasible direction, so that ties in the ratio test
  // become rare. The amounts grow with the cost and a random draw; the step
  // is derived from the smallest clearly nonzero reduced cost.
  void cycpert2() {
    if (nt <= 0) return;
    const double tol = dtol;
    double dmin = 1e50;
    for (int j = 0; j < nt; j++) {
      if (g->cbas[j] >= 0 || lb[j] == ub[j]) continue;
      const double a = std::fabs(d[j]);
      if (tol < a && a < dmin) dmin = a;
    }
    double delta = std::max(std::min(dmin, 0.05), 0.0005);
    delta = delta * delta / nt;
    for (int j = 0; j < nt; j++) {
      const int s = g->cbas[j];
      if (s >= 0 || !(std::fabs(d[j]) < tol)) continue;
      const int r = draw_int(nt - 1);
      if (lb[j] == ub[j]) continue;  // fixed: the draw is still made
      const double amount = (std::fabs(ocost[j]) + 1.0) * (r + nt) * delta + tol;
      if (s == ST_LO) {
        cost[j] += amount;
        d[j] += amount;
      } else if (s == ST_UP) {
        cost[j] -= amount;
        d[j] -= amount;
      } else {
        const double shift = (2.0 * tol * draw_unit() - tol) - d[j];
        cost[j] += shift;
        d[j] += shift;
      }
    }
  }

  // Starts (or adds to) the cost perturbation; reason -1 is the
  // perturbation at the start of a pass, other reasons are not traced.
  void dperturb(int reason) {
    if (reason == -1 && g->prtfg >= 2 && g->model != nullptr)
      VXlogmod(g->model, 1, "\nDual pre-perturbation...");
    if (reason < 0 && (g->i_LP_UMODE & GLP_LPU_OBJPERT) != 0 && g->dphase != 3)
      vxi_prepert_obj();
    else
      cycpert2();
    if (g->dphase == 3) g->perturb = 1;
  }

  // Objective pre-perturbation: every structural column with a finite
  // lower bound gets a random cost increase scaled by the cost range.
  void vxi_prepert_obj() {
    const double tol = dtol;
    for (int j = 0; j < N; j++) {
      const double u = draw_unit();
      const double e = u * (1e-7 * g->maxoc + 10.0 * tol + 1e-5 * std::fabs(ocost[j]));
      if (olb[j] > -1e30) {
        cost[j] += e;
        d[j] += e;
      }
    }
  }

  // Uniform draws from the record's generator (a local one when absent).
  int draw_int(int hi) {
    if (g->rg != nullptr) return VXgetInt32RV(g->rg, 0, hi);
    return std::min(hi, static_cast<int>(rand01() * (hi + 1.0)));
  }
  double draw_unit() { return g->rg != nullptr ? VXgetDoubleRV(g->rg) : rand01(); }

  // Asks for a refactorization with reason w (a WFACT code): counts it and
  // writes the request line, naming the unit that asked, at positive print
  // levels.
  void request(int w, int line, const char *unit = "dsimplex") {
    if (w <= WFACT_NO || w >= WFACT_COUNT) w = WFACT_REFACT;
    if (g->prtfg > 0 && g->model != nullptr) {
      const int j = g->pivj;
      const bool known = j >= 0 && j < nt;
      VXlogmod(g->model, 1,
               "\n%c%6d %8.0f : new wfact(%d):%s (#cnt:%d), fiter=%d, npinf=%d, ndinf=%d, cbas=%d, "
               "pivj=%d, pivi=%d, vleave=%d, rdc=%g, top=%d, ceps=%g, reps=%g, mkweps=%g, pvteps=%g, "
               "file=%s(%d) %s%s %s",
               'D', g->nfct, g->iter, w, szWFACT_[w], g->wfact_cnt[w] + 1, g->fiter, g->npinf,
               g->ndinf, known ? g->cbas[j] : -99, j, g->pivi, g->vleave, known ? d[j] : 0.0,
               g->pivhist[0] != nullptr ? g->pivhist[0]->top : -1, g->ceps, g->reps, g->mkweps,
               g->pvteps, unit, line, g->npinf == 0 ? "(PF)" : "", g->ndinf == 0 ? "(DF)" : "",
               w == WFACT_BUPERR ? "(*BERR)" : "");
    }
    g->wfact_cnt[w]++;
    g->wfact = w;
  }

  int refactor_and_refresh() {
    int st = factor();
    if (st != 0) return st;
    return refresh();
  }

  // Values and reduced costs from the current factorization.
  int refresh() {
    cl_stale = true;
    if (compute_rhs() != 0 || compute_redcost() != 0) return VXERR_NUMERIC_INSTABILITY;
    if (g->dphase == 3) {
      if (compute_dinfeas3() && compute_rhs() != 0) return VXERR_NUMERIC_INSTABILITY;
      return 0;
    }
    int flipped = 0;
    dual_infeas(&flipped, true);
    if (flipped > 0 && compute_rhs() != 0) return VXERR_NUMERIC_INSTABILITY;
    return 0;
  }

  // Lower bound on the objective from the current duals and the true costs:
  // sum (c_j - dt_j) x_j over all variables (= b'y) plus, per variable, the
  // smallest value of dt_j x_j over its bounds.
  double dual_bound() const {
    double bound = 0.0;
    for (int j = 0; j < nt; j++) {
      const double dt = d[j] + (ocost[j] - cost[j]);
      bound += (ocost[j] - dt) * x[j];
      // A reduced cost inside the dual tolerance counts as zero against an
      // infinite bound.
      if (dt > 0) {
        if (has_lo(j))
          bound += dt * lb[j];
        else if (dt > dtol)
          return -HUGE_VAL;
      } else if (dt < 0) {
        if (has_up(j))
          bound += dt * ub[j];
        else if (dt < -dtol)
          return -HUGE_VAL;
      }
    }
    return bound;
  }

  // Progress monitor, run on a fresh factorization. Counts checks without
  // progress of the objective (with the costs in force) and of the primal
  // infeasibility, and checks where the objective went back. Mostly
  // degenerate stalls are answered by perturbing the costs; repeated
  // stalls or setbacks without a new best objective in between ask for a
  // hand-over to the primal simplex (returns true).
  bool progress_monitor() {
    const double progabs = 1e-10, progmid = 1e-5, progrel = 1e-12;
    double curobj = 0.0, objcomp = 0.0, pinfsum = 0.0;
    int npinf = 0;
    for (int j = 0; j < nt; j++) {
      curobj += cost[j] * x[j];
      objcomp += ocost[j] * x[j];
    }
    for (int i = 0; i < m; i++) {
      const int j = g->rbas[i];
      double v = 0.0;
      if (x[j] < lb[j] - ptol) v = lb[j] - x[j];
      if (x[j] > ub[j] + ptol) v = x[j] - ub[j];
      if (v > 0) npinf++, pinfsum += v;
    }
    bool to_switch = false;
    if (mon_started) {
      const bool newbestp = bestpinf < 0 || npinf < bestnpinf || pinfsum + progabs <= bestpinf;
      const double dobj = std::fabs(curobj - lastobj);
      const bool p3 = g->dphase == 3;
      // Phase 3 judges the objective by the relative threshold alone and
      // allows more setbacks.
      const bool obj_still = p3 ? (dobj < progrel * std::fabs(curobj) || dobj < progabs)
                                : dobj < progabs || (dobj < progmid && dobj < progrel * std::fabs(curobj));
      const int worse_limit = p3 ? 20 : 10;
      const bool pinf_still = !newbestp || (pinfref - pinfsum < progabs && npinf >= npinfprev);
      const double iters = g->iter - olditer, degs = g->ndegen - olddeg;
      // No perturbation under a cutoff: its bound relies on the true costs.
      const bool may_perturb = !use_cutoff;
      if (obj_still && pinf_still) {
        g->nnoimp++;
        if (g->nnoimp % 10 == 1 && g->nnoimp > 10) {
          const bool degenerate = iters * 0.95 <= degs || (phase1_running && degs <= 0);
          if (degenerate && g->nnoimp <= 100) {
            if (may_perturb) dperturb(2);
          } else {
            g->badnum++;
            g->nnoimp = 0;
            to_switch = stall_event();
          }
        } else if (!p3 && g->nnoimp % 5 == 1 && g->nnoimp > 5 && degs == iters) {
          if (may_perturb) dperturb(2);
        }
      } else if (lastobj - curobj > progrel * std::fabs(curobj) ||
                 (!p3 && lastobj - curobj > progabs)) {
        if (++g->nworse > worse_limit) {
          g->nworse = 0;
          g->badnum++;
          to_switch = stall_event();
        }
      } else if (objcomp - bestobj > progabs) {
        bestobj = objcomp;
        g->badnum = 0;
        g->nworse = 0;
        g->nnoimp = 0;
      }
    } else {
      bestobj = objcomp;
    }
    mon_started = true;
    pinfref = pinfsum;
    npinfprev = npinf;
    lastobj = curobj;
    const bool first_pinf = bestpinf < 0;
    bestpinf = first_pinf ? pinfsum : std::min(bestpinf, pinfsum);
    bestnpinf = first_pinf ? npinf : std::min(bestnpinf, npinf);
    olditer = g->iter;
    olddeg = g->ndegen;
    if (to_switch) {
      if (phase1_running && g->prtfg > 0 && g->model != nullptr)
        VXlogmod(g->model, 1, "\n%c%6d %8.0f : badnum threshold reached (cnt=%d)..", 'D', g->nfct,
                 g->iter, g->badnum);
      const int prev = g->xstat;
      g->xstat = XSTAT_SWITCH;
      verdict_log(prev);
      if (g->prtfg != 0 && g->model != nullptr)
        VXlogmod(g->model, 1, "\ncheck progress have set stat=%u.", static_cast<unsigned>(g->xstat));
    }
    return to_switch;
  }

  // A stall or setback event: perturb the costs against stalling; the
  // fifth one without a new best asks for a method switch.
  bool stall_event() {
    if (!use_cutoff) dperturb(1);
    return g->badnum > 4;
  }

  // True when a log line, a progress callback or the pivot history may read
  // the primal infeasibility of the work record during the iteration.
  bool pinf_watched() const {
    const VXmodel *md = g->model;
    if (md == nullptr) return false;
    if (g->prtfg != 0 || md->cb_progress != nullptr || md->cb_progress2 != nullptr ||
        md->logfunc != nullptr || md->log_relay != nullptr)
      return true;
    return md->parent != nullptr && md->parent->cb_progress2 != nullptr;
  }

  // Brings npinf and pinfsum up to date with the basic values when a
  // check left them stale.
  void pinf_sync() {
    if (!pinf_stale) return;
    pinf_stale = false;
    int np = 0;
    double ps = 0.0;
    for (int i = 0; i < m; i++) {
      const int j = g->rbas[i];
      double v = 0.0;
      if (x[j] < lb[j] - ptol) v = lb[j] - x[j];
      if (x[j] > ub[j] + ptol) v = x[j] - ub[j];
      if (v > 0) np++, ps += v;
    }
    g->npinf = np;
    g->pinfsum = ps;
  }

  // Termination check on the current values; rowleft tells whether the
  // row choice found a leaving row. Returns the verdict of the phase
  // (R_*), or -1 to go on (a refactorization may have been requested).
  int term_check(bool rowleft) {
    // The count and sum of primal infeasibilities cost a scan of all basic
    // positions; while a row is left and nothing can read them before the
    // next check, they are taken only when asked for (pinf_sync).
    pinf_stale = true;
    if (!rowleft || pinf_watched()) pinf_sync();
    // The phases run on dual feasible bases of their own problems, and the
    // cost perturbation is the driver's (taken out after the phase).
    g->ndinf = 0;
    term.ndinftrue = 0;
    const int save_dphase = g->dphase, save_perturb = g->perturb;
    g->dphase = 2;
    g->perturb = 0;
    term.rhscndlen = rowleft ? 1 : 0;
    term.usecutoff = use_cutoff && !phase1_running ? 1 : 0;
    if (term.usecutoff != 0) {
      const double oscal = g->oscal > 0 ? g->oscal : 1.0;
      term.objcomp = dual_bound() / oscal + g->objconst;
      // The cutoff check reads the reduced costs only once the bound
      // passes the cutoff; otherwise just log lines may show them.
      if (term.objcomp > g->objsense * term.cutoff || pinf_watched())
        for (int j = 0; j < nt; j++) g->rdc[j] = d[j];
    }
    g->xstat = XSTAT_CONT;
    const int rc = check_terminate_phase12(g, ceps0, &objunscaled, &oscalsaved, &term);
    g->dphase = save_dphase;
    g->perturb = save_perturb;
    if (g->xstat != XSTAT_CONT) term_logged = g->xstat;
    if (rc < 0) return R_INTR;
    switch (g->xstat) {
      case XSTAT_CONT: return -1;
      case XSTAT_OPT: return R_OPT;
      case XSTAT_ITERLIM: return R_ITER;
      case XSTAT_TIMELIM: return R_TIME;
      case XSTAT_CUTOFF: return R_CUTOFF;
      case XSTAT_SWITCH: return R_SWITCH;
      default: return R_INF;
    }
  }

  // ---- One dual iteration ------------------------------------------------

  // Basis updates since the last factorization (the LU layer's count).
  int updates() const { return g->nupdates; }
  double droptol() const { return g->aijtol > 0 ? g->aijtol : 2.220446049250313e-16; }

  // Sets the exit status s with the status line when it changes.
  void set_xstat(int s, int line) {
    if (g->xstat == s) return;
    const int prev = g->xstat;
    if (g->prtfg > 0 && g->model != nullptr)
      VXlogmod(g->model, 1,
               "\n%c%6d %8.0f : new xstat(%d):%s (cur:%d), lustat=%d, fiter=%d, npinf=%d, "
               "ndinf=%d(%d), pivj=%d, pivi=%d, vleave=%d, pvteps=%g, file=%s(%d) %s%s",
               'D', g->nfct, g->iter, s, glp_xstat_name(s), prev, VXI_lu_stat(g), g->fiter,
               g->npinf, g->ndinf, term.ndinftrue, g->pivj, g->pivi, g->pivi < 0 ? -1 : g->vleave,
               g->pvteps, "dgetrow", line, g->npinf == 0 ? "(PF)" : "", g->ndinf == 0 ? "(DF)" : "");
    g->xstat = s;
    term_logged = s;
  }

  bool rejected(int i) const { return g->rhsf != nullptr && g->rhsf[i] == '3'; }

  // Releases every rejected position.
  void unreject_all() { vxi_unreject_allrow(g, &rj); }

  // Primal infeasibility of basis position i: the amount (0 when feasible)
  // and in *up the bound the basic variable has to go to (1 upper, 0 lower,
  // -1 feasible). The lower bound is tested first.
  double pos_infeas(int i, int *up) const {
    const int k = g->rbas[i];
    const double xv = x[k];
    if (xv - lb[k] < -ptol) {
      *up = 0;
      return lb[k] - xv;
    }
    if (xv - ub[k] > ptol) {
      *up = 1;
      return xv - ub[k];
    }
    *up = -1;
    return 0.0;
  }

  // True when some position is infeasible, rejected ones included.
  bool rows_left() const {
    int up;
    for (int i = 0; i < m; i++)
      if (pos_infeas(i, &up) > 0.0) return true;
    return false;
  }

  // Best infeasible position by the dual steepest-edge score
  // infeasibility^2 / weight (ties keep the lowest index); with random set
  // each score is multiplied by 1 + 0.5 dpickrow U. Rejected positions are
  // skipped. infeas(i, &up) gives a position's infeasibility and its
  // direction (up < 0: feasible). -1 when no position is infeasible;
  // *bestup receives the direction of the chosen one.
  template <class Infeas>
  int scan_rows(bool random, Infeas infeas, int *bestup = nullptr) {
    int best = -1;
    double bestv = -HUGE_VAL;
    for (int i = 0; i < m; i++) {
      if (rejected(i)) continue;
      int up;
      const double dl = infeas(i, &up);
      if (up < 0) continue;
      double v = dl * dl / w[i];
      if (random) v *= 1.0 + 0.5 * g->dpickrow * draw_unit();
      if (v > bestv) {
        bestv = v;
        best = i;
        if (bestup != nullptr) *bestup = up;
      }
    }
    return best;
  }

  // Takes position i as the leaving row: 0 when it is infeasible, else -1.
  int take_row(int i) {
    int up;
    pos_infeas(i, &up);
    if (up < 0) return -1;
    g->pivi = i;
    g->toupper = up;
    return 0;
  }

  // Leaving-row choice of phase 2: 0 chosen (pivi, toupper), 2 the chosen
  // position is feasible (a feasibility check is wanted), 3 no position
  // (wfact set). The position left by a ratio test without candidates
  // (pivinext) is tried first.
  int dual_find_pivi_phase2() {
    g->pivi = -1;
    g->toupper = -1;
    list_prepare();
    const bool next = g->pivinext >= 0 && g->pivinext < m;
    int i = next ? g->pivinext : pick_row(false);
    if (i >= 0) {
      if (take_row(i) == 0) return 0;
      if (g->fiter > 0 || !next) return 2;
      g->pivinext = -1;
      i = pick_row(false);
      if (i >= 0 && take_row(i) == 0) return 0;
      if (i >= 0) return 2;
    }
    if (!rj.rows.empty()) {
      unreject_all();
      if (g->prtfg != 0 && g->model != nullptr)
        VXlogmod(g->model, 1,
                 "\n%c%6d %8.0f : no leaving vars (pivi=%d) yet rejected pivots. psize_=%d, "
                 "wfact=%d, stat=%d, dpickrow=%d",
                 'D', g->nfct, g->iter, g->pivi, updates(), g->wfact, g->xstat, g->dpickrow);
    }
    if (i == -2) {
      request(WFACT_MAXDMERGE, __LINE__, "dgetrow");
      return 3;
    }
    // The termination check has seen infeasible rows (or rejected ones):
    // confirm on a fresh factorization.
    request(WFACT_CHKFSB, __LINE__, "dgetrow");
    return 3;
  }

  // Leaving-row choice of phase 1 (the auxiliary problem's values).
  int dual_find_pivi_phase1() {
    if (p1lists) return dual_find_pivi_phase1_lists();
    g->pivi = -1;
    g->toupper = -1;
    list_prepare();
    const int i = pick_row(false);
    if (i >= 0) return take_row(i) == 0 ? 0 : 2;
    const bool had_rejected = !rj.rows.empty();
    if (had_rejected) unreject_all();
    request(i == -2 && !had_rejected ? WFACT_MAXDMERGE : WFACT_CHKFSB, __LINE__, "dgetrow");
    return 3;
  }

  // Phase-1 infeasibility of position i on the phase-1 value g = rhs1p1[i]
  // (the auxiliary value of the basic variable is -g, bounded by 0 on each
  // side where its true bound is finite): the amount |g| (0 when feasible)
  // and in *up the bound the basic variable goes to (1 upper, 0 lower, -1
  // feasible).
  double p1_infeas(int i, int *up) const {
    const int k = g->rbas[i];
    const double gv = rhs1p1[i], c = dtol;
    *up = -1;
    if (lb[k] == ub[k]) {
      if (gv > c)
        *up = 0;
      else if (gv < -c)
        *up = 1;
    } else if (has_up(k) && gv < -c) {
      *up = 1;
    } else if (has_lo(k) && gv > c) {
      *up = 0;
    }
    return *up < 0 ? 0.0 : std::fabs(gv);
  }

  // Leaving-row choice of phase 1 on rhs1p1 with the dual steepest-edge
  // score. Without a position: rejected rows are released with a
  // feasibility check, pending updates ask for a refactorization (phase
  // change check), and on a fresh factorization p1_norow tells the driver
  // that the dual infeasibilities cannot be reduced further.
  int dual_find_pivi_phase1_lists() {
    g->pivi = -1;
    g->toupper = -1;
    p1_norow = false;
    list_prepare();
    if (g->dpickrow == 0 && cl_kind == 1) {
      const int i = list_next(true);
      if (i >= 0) {
        int up;
        p1_infeas(i, &up);
        g->pivi = i;
        g->toupper = up;
        return 0;
      }
      if (!rj.rows.empty()) {
        unreject_all();
        request(WFACT_CHKFSB, __LINE__, "dgetrow");
      } else if (i == -2) {
        request(WFACT_MAXDMERGE, __LINE__, "dgetrow");
      } else if (updates() > 0) {
        request(WFACT_PHASECHG, __LINE__, "dgetrow");
      } else {
        p1_norow = true;
      }
      return 3;
    }
    int bestup = -1;
    const int best = scan_rows(
        g->dpickrow >= 2, [this](int i, int *up) { return p1_infeas(i, up); }, &bestup);
    if (best >= 0) {
      g->pivi = best;
      g->toupper = bestup;
      return 0;
    }
    if (!rj.rows.empty()) {
      unreject_all();
      request(WFACT_CHKFSB, __LINE__, "dgetrow");
    } else if (updates() > 0) {
      request(WFACT_PHASECHG, __LINE__, "dgetrow");
    } else {
      p1_norow = true;
    }
    return 3;
  }

  // Phase-1 class of nonbasic j with reduced cost dj: +1 too low (listed in
  // dinflo), -1 too high (dinfup), 0 neither. Boxed and fixed variables are
  // never listed (a boxed one is moved to the bound its reduced cost asks
  // for instead).
  int p1_class(int j, double dj) const {
    if (lb[j] == ub[j]) return 0;
    const bool fl = has_lo(j), fu = has_up(j);
    if (fl && fu) return 0;
    if (fl) return dj < -dtol ? 1 : 0;
    if (fu) return dj > dtol ? -1 : 0;
    return dj < -dtol ? 1 : (dj > dtol ? -1 : 0);
  }

  // A boxed nonbasic j on the wrong side of its reduced cost moves to its
  // other bound.
  void p1_flip(int j) {
    const int s = g->cbas[j];
    if (s >= 0 || lb[j] == ub[j] || !has_lo(j) || !has_up(j)) return;
    if (s == ST_LO && d[j] < -dtol)
      g->cbas[j] = ST_UP;
    else if (s == ST_UP && d[j] > dtol)
      g->cbas[j] = ST_LO;
  }

  // Classification of the reduced costs after a factorization: boxed
  // variables are flipped, the others listed; sets ndinf and dinfsum.
  void compute_dinfeas_phase1() {
    int lo = 0, up = 0;
    double sum = 0.0;
    for (int j = 0; j < nt; j++) {
      dinfcls[j] = 0;
      if (g->cbas[j] >= 0) continue;
      p1_flip(j);
      const int c = p1_class(j, d[j]);
      dinfcls[j] = static_cast<signed char>(c);
      if (c > 0) lo++;
      if (c < 0) up++;
      if (c != 0) sum += std::fabs(d[j]);
    }
    g->dinflo_cnt = lo;
    g->dinfup_cnt = up;
    g->ndinf = lo + up;
    g->dinfsum = sum;
  }

  // rhs1p1 = B^-1 (sum of a_j over dinflo - sum of a_j over dinfup).
  int calc_rhs1_phase1() {
    cl_stale = true;
    std::fill(rhs1p1.begin(), rhs1p1.end(), 0.0);
    for (int j = 0; j < nt; j++) {
      if (dinfcls[j] == 0) continue;
      const double f = dinfcls[j];
      const spx_col_t &c = g->col[j];
      for (int k = 0; k < c.len; k++) rhs1p1[c.ind[k]] += f * c.val[k];
    }
    return solve(rhs1p1, 0);
  }

  // List changes of one phase-1 pivot (after the reduced costs were
  // updated, with q basic and the leaving variable p nonbasic): every
  // variable of the pivot row and p are classified again; dv receives the
  // change of the phase-1 right-hand side. Returns true when it is nonzero.
  bool update_dinf_phase1(int q, int p) {
    clear_sv(dv, dv_ind, &dv_nnz);
    bool any = false;
    int dcnt = 0;
    auto change = [&](int j, int c) {
      const int old = dinfcls[j];
      if (c == old) return;
      dinfcls[j] = static_cast<signed char>(c);
      dcnt += (c != 0 ? 1 : 0) - (old != 0 ? 1 : 0);
      add_col_sv(dv, dv_ind, &dv_nnz, j, c - old);
      any = true;
    };
    for (int j : alist) {
      if (j == q || g->cbas[j] >= 0) continue;
      p1_flip(j);
      change(j, p1_class(j, d[j]));
    }
    change(q, 0);
    if (g->cbas[p] < 0) {
      p1_flip(p);
      change(p, p1_class(p, d[p]));
    }
    unmark(dv_ind, dv_nnz);
    g->ndinf += dcnt;
    return any;
  }

  // Phase-1 values and steepest-edge weights after the pivot: the list
  // changes are solved with the basis before the pivot, then the pivot
  // moves the values along the entering column; then the LU update.
  void update_rhs_phase1(double theta_d, bool changed) {
    const int r = g->pivi;
    const double arq = aq[r];
    solve_tau();
    if (changed) {
      if (solve_sv(dv, dv_ind, &dv_nnz, 0, &dv_dens) == 0) {
        for (int k = 0; k < dv_nnz; k++) rhs1p1[dv_ind[k]] += dv[dv_ind[k]];
      } else {
        request(WFACT_NUMERR, __LINE__, "drhs");
      }
    }
    const double th = rhs1p1[r] / arq;
    if (aq_nnz >= 0) {
      for (int k = 0; k < aq_nnz; k++)
        if (aq_ind[k] != r) rhs1p1[aq_ind[k]] -= th * aq[aq_ind[k]];
    } else {
      for (int i = 0; i < m; i++)
        if (i != r) rhs1p1[i] -= th * aq[i];
    }
    rhs1p1[r] = th;
    pcolal_update(r);
    if (changed && dv_nnz < 0)
      list_after_update(aq, r, &dv);
    else
      list_after_update(aq, aq_ind, aq_nnz, r, changed ? &dv : nullptr, dv_ind.data(), dv_nnz);
    finish_pivot(r, arq, theta_d);
  }

  // Common end of a pivot on row r: steepest-edge weights, the LU update
  // (a failure asks for a refactorization), release of rejected rows and
  // the count of degenerate steps.
  void finish_pivot(int r, double arq, double theta_d) {
    dual_dse_update(w.data(), m, r, aq.data(), tau.data(), aq_nnz >= 0 ? aq_ind.data() : nullptr,
                    aq_nnz);
    g->pivot = arq;
    if (VXI_lu_update(g) != 0) request(WFACT_BUPERR, __LINE__);
    dual_rejrows_update(g, &rj);
    if (theta_d == 0.0) g->ndegen++;
  }

  // ---- Candidate list of the row choice ----------------------------------

  int list_kind() const { return p1lists ? 1 : 2; }

  // Basic values by position for the phase-2 builders.
  void load_xb() {
    for (int i = 0; i < m; i++) xb[i] = x[g->rbas[i]];
  }

  // Rejected positions carry '3' in the list marks; released ones are new.
  void sync_rejected() {
    for (int i = 0; i < m; i++) {
      if (rejected(i))
        mk[i] = '3';
      else if (mk[i] == '3')
        mk[i] = '2';
    }
  }

  // Row-choice mode switch on fresh values: full scans while the entering
  // columns are dense on average (mean count above m times the factor),
  // the list otherwise.
  void mode_switch() {
    if (!rowauto) return;
    const double lim = m * g->pcolal;
    const bool log = g->prtfg > 0 && g->model != nullptr;
    if (g->dpickrow == 0 && g->pcolal_cnt > lim) {
      g->dpickrow = 1;
      if (!log) return;
      if (g->dphase == 3)
        VXlogmod(g->model, 1, "\nSwitch to DENSE selection of row psize_=%u",
                 static_cast<unsigned>(updates()));
      else
        VXlogmod(g->model, 1, "\nSwitch to DENSE selection of row (pcolal = %f, m=%d)",
                 g->pcolal_cnt, m);
    } else if (g->dpickrow != 0 && g->pcolal_cnt <= lim) {
      g->dpickrow = 0;
      if (log)
        VXlogmod(g->model, 1, "\nSwitch to SPARSE selection of row (pcolal = %f, m=%d)",
                 g->pcolal_cnt, m);
    }
  }

  // First row choice on new values (or in another phase): mode switch,
  // then a fresh sorted list in list mode or the plain count of infeasible
  // rows in scan mode; the counters are refilled.
  void list_prepare() {
    if (!cl_stale && (g->dpickrow != 0 || cl_kind == list_kind())) return;
    cl_stale = false;
    mode_switch();
    const int kind = list_kind();
    if (g->dpickrow != 0) {
      cl_kind = 0;
      if (kind == 1) {
        cndlen = rhsfull_phase1(m, rhs1p1.data(), dtol);
      } else {
        load_xb();
        cndlen = rhsfull_phase2(m, xb.data(), ptol, g->rbas, lb.data(), ub.data());
      }
      return;
    }
    cl_kind = kind;
    if (kind == 1) {
      rhssort_phase1(m, cnd.data(), mk.data(), rhs1p1.data(), w.data(), dtol, cscore.data(),
                     &cndlen);
    } else {
      load_xb();
      rhssort_phase2(m, cnd.data(), mk.data(), xb.data(), w.data(), ptol, g->rbas, lb.data(),
                     ub.data(), cscore.data(), &cndlen);
    }
    if (cndlen == 0 && kind == 1 && g->prtfg > 0 && g->model != nullptr)
      VXlogmod(g->model, 1, "\nWarning: pivot row candidate list is empty (%d)", g->dphase);
    rhspar_reset(&cl, 1);
  }

  // Merges the rows that turned infeasible into the list.
  void list_merge() {
    sync_rejected();
    if (cl_kind == 1) {
      rhsmerg_phase1(&cl, m, cnd.data(), mk.data(), rhs1p1.data(), w.data(), dtol, cscore.data(),
                     cwork.data(), &cndlen);
    } else {
      load_xb();
      rhsmerg_phase2(&cl, m, cnd.data(), mk.data(), xb.data(), w.data(), ptol, g->rbas, lb.data(),
                     ub.data(), cscore.data(), cwork.data(), &cndlen);
    }
  }

  // Next position of the list from the cursor on that is still listed and
  // not rejected (phase 1: also infeasible). At the end of the list one
  // merge of the budget rebuilds it; phases 2 and 3 then take its head.
  // -1: no position; -2: the merge budget is used up.
  int list_next(bool p1) {
    for (int round = 0; round < 2; round++) {
      while (cl.cndpos < cndlen) {
        const int i = cnd[cl.cndpos++];
        if (mk[i] != '0' || rejected(i)) continue;
        int up;
        if (p1 && (p1_infeas(i, &up), up < 0)) continue;
        return i;
      }
      if (round == 1) break;
      if (--cl.mergeleft < 0) return -2;
      list_merge();
      if (cndlen == 0) return -1;
      if (!p1) {
        cl.cndpos = 1;
        return cnd[0];
      }
    }
    return -1;
  }

  // Leaving position by the mode in force: the list in mode 0, else a full
  // scan (randomised from mode 2 on; in phase 3 every mode but 0 and 1).
  int pick_row(bool phase3) {
    if (g->dpickrow == 0 && cl_kind != 0) return list_next(false);
    const bool random = phase3 ? g->dpickrow != 0 && g->dpickrow != 1 : g->dpickrow >= 2;
    return scan_rows(random, [this](int i, int *up) { return pos_infeas(i, up); });
  }

  // Mark of position i after its value changed: '1' feasible, else '2'
  // (one of the rows tolerated before a merge).
  void list_mark(int i) {
    bool feas;
    if (cl_kind == 1) {
      feas = -dtol < rhs1p1[i] && rhs1p1[i] < dtol;
    } else {
      const int k = g->rbas[i];
      feas = lb[k] - x[k] < ptol && ub[k] - x[k] > -ptol;
    }
    if (feas) {
      mk[i] = '1';
    } else {
      mk[i] = '2';
      cl.rhscndleft--;
    }
  }

  // After the values moved along col (positions with nonzero entries, and
  // r when r >= 0, and those of col2 when given): marks, then a merge once enough rows turned infeasible
  // (a refactorization when the merge budget is used up).
  void list_after_update(const std::vector<double> &col, int r,
                         const std::vector<double> *col2 = nullptr) {
    if (g->dpickrow != 0 || cl_kind == 0 || cl_stale) return;
    for (int i = 0; i < m; i++)
      if (col[i] != 0.0 || i == r || (col2 != nullptr && (*col2)[i] != 0.0)) list_mark(i);
    list_after_marks();
  }

  // The same for a column whose nonzeros are listed in ind[0..nnz-1]: only
  // those positions (and r) are visited.
  // A second listed column col2 (positions ind2[0..nnz2-1]) may be given.
  void list_after_update(const std::vector<double> &col, const std::vector<int> &ind, int nnz,
                         int r, const std::vector<double> *col2 = nullptr,
                         const int *ind2 = nullptr, int nnz2 = 0) {
    if (g->dpickrow != 0 || cl_kind == 0 || cl_stale) return;
    if (nnz < 0) {
      list_after_update(col, r, col2);
      return;
    }
    // Each position is marked once: pmark records the visited ones.
    auto visit = [&](int i) {
      if (pmark[i]) return;
      pmark[i] = 1;
      list_mark(i);
    };
    for (int k = 0; k < nnz; k++)
      if (col[ind[k]] != 0.0) visit(ind[k]);
    if (col2 != nullptr)
      for (int k = 0; k < nnz2; k++)
        if ((*col2)[ind2[k]] != 0.0) visit(ind2[k]);
    if (r >= 0) visit(r);
    for (int k = 0; k < nnz; k++) pmark[ind[k]] = 0;
    if (col2 != nullptr)
      for (int k = 0; k < nnz2; k++) pmark[ind2[k]] = 0;
    if (r >= 0) pmark[r] = 0;
    list_after_marks();
  }

  // Merge once enough rows turned infeasible (a refactorization when the
  // merge budget is used up).
  void list_after_marks() {
    if (cl.rhscndleft >= 0) return;
    if (--cl.mergeleft >= 0)
      list_merge();
    else
      request(WFACT_MAXDMERGE, __LINE__, "drhs");
  }

  // Running mean of the nonzero count of the entering columns since the
  // last factorization.
  void pcolal_update(int r) {
    int cnt = 0;
    if (aq_nnz >= 0) {
      for (int k = 0; k < aq_nnz; k++)
        if (aq_ind[k] != r && aq[aq_ind[k]] != 0.0) cnt++;
    } else {
      for (int i = 0; i < m; i++)
        if (i != r && aq[i] != 0.0) cnt++;
    }
    const double u = updates();
    g->pcolal_cnt = (u * g->pcolal_cnt + cnt) / (u + 1.0);
  }

  // Leaving-row choice of phase 3. Every row-choice mode other than 0 and
  // 1 scores randomly. Without a position: rejected rows are released with
  // a feasibility check; the candidate-list mode (0) and pending updates ask
  // for an optimality check; on a fresh factorization the perturbed pass
  // hands over to the primal simplex and the unperturbed one is optimal.
  int dual_find_pivi_phase3() {
    g->pivi = -1;
    g->toupper = -1;
    list_prepare();
    const int i = pick_row(true);
    if (i >= 0) return take_row(i) == 0 ? 0 : 2;
    if (!rj.rows.empty()) {
      unreject_all();
      request(WFACT_CHKFSB, __LINE__, "dgetrow");
    } else if (i == -2) {
      request(WFACT_MAXDMERGE, __LINE__, "dgetrow");
    } else if (g->dpickrow == 0 || updates() > 0) {
      request(WFACT_CHKOPT, __LINE__, "dgetrow");
    } else {
      set_xstat(g->perturb != 0 ? XSTAT_SWITCH : XSTAT_OPT, __LINE__);
    }
    return 3;
  }

  // Row pivi of the basis inverse into rho (its squared norm becomes the
  // exact weight of the row) and the pivot row alpha over the nonbasic
  // variables listed in alist. In phase 3 alpha3 receives the
  // sign-normalised row: an entry that lets the leaving variable reach its
  // bound (a ratio-test candidate) is negative. *nfix counts the fixed
  // logicals of the row when the leaving variable is a fixed structural;
  // *dense is 0 (the row is kept as a list). Returns 0, 1 when rho is
  // empty, 2 when the solve failed.
  int dual_calc_pivrow(int *nfix, int *dense) {
    const int r = g->pivi;
    clear_sv(rho, rho_ind, &rho_nnz);
    rho[r] = 1.0;
    rho_ind[0] = r;
    rho_nnz = 1;
    *nfix = 0;
    *dense = 0;
    if (solve_sv(rho, rho_ind, &rho_nnz, 2, &rho_dens) != 0) return 2;
    double rhonorm = 0.0;
    if (rho_nnz >= 0) {
      for (int k = 0; k < rho_nnz; k++) rhonorm += rho[rho_ind[k]] * rho[rho_ind[k]];
    } else {
      for (int i = 0; i < m; i++) rhonorm += rho[i] * rho[i];
    }
    if (!(rhonorm > 0.0)) return 1;
    w[r] = std::max(rhonorm, 1e-12);
    dual_pivot_row(&rows, g->cbas, rho.data(), alpha.data(), alist,
                   rho_nnz >= 0 ? rho_ind.data() : nullptr, rho_nnz);
    const int v = g->rbas[r];
    if (v < N && olb[v] == oub[v])
      for (int j : alist)
        if (j >= N && olb[j] == oub[j]) (*nfix)++;
    if (g->dphase == 3)
      dual_pivrow_phase3(g->cbas, g->toupper, alpha.data(), alist, droptol(), alpha3.data());
    return 0;
  }

  // Ratio test of the dual ratio type (dratio) and the phase, through the
  // dispatcher of the ratio tests: phase 3 hands over the sign-normalised
  // row and reduced costs in the phase-3 sign; phase 1 on the phase-1
  // values takes the slope-walk test with g = rhs1p1[pivi]; the auxiliary
  // box problem of the other phase 1 is a phase-2 problem and takes the
  // tests of phase 2. The row choice scans, so the tests run in scan mode. On
  // DUAL_RATIO_CHOSEN pivj, pivrowcoe, nflip and the bound flips are set.
  int dual_ratio(int nfix, dual_ratio_out_t *out) {
    const int r = g->pivi, p = g->rbas[r];
    const bool p3 = g->dphase == 3;
    const bool p1 = p1lists && g->dphase != 2 && !p3;
    dual_ratio_in_t in;
    in.n = N;
    in.nt = nt;
    in.cbas = g->cbas;
    in.lb = lb.data();
    in.ub = ub.data();
    if (p3) {
      for (int j : alist) rdc3[j] = g->cbas[j] == ST_UP ? -d[j] : d[j];
      in.rdc = rdc3.data();
      in.alpha = alpha3.data();
      in.row_form = DUAL_ROW_PHASE3;
    } else {
      in.rdc = d.data();
      in.alpha = alpha.data();
      in.row_form = DUAL_ROW_RAW;
    }
    in.idx = alist.data();
    in.len = static_cast<int>(alist.size());
    in.alpha_by_var = 1;
    in.toupper = g->toupper;
    in.pivi = r;
    in.vleave = p;
    in.x = x[p];
    in.g = p1 ? rhs1p1[r] : x[p];
    in.ceps = dtol;
    in.reps = ptol;
    in.pvteps = g->pvteps > 0 ? g->pvteps : 1e-8;
    in.pvtbig = g->pvtbig > 0 ? g->pvtbig : 1e-5;
    in.infinity = inf;
    in.bndinf = trunc;
    in.nfix = nfix;
    in.leave_fixed_struct = p < N && olb[p] == oub[p] ? 1 : 0;
    in.updates = updates();
    // Phases 1 and 2 take their cost shifts out after the phase: a row
    // without candidates proves infeasibility whatever the costs.
    in.perturb = p3 ? g->perturb : 0;
    in.dpickrow = 1;
    in.cnd_exhausted = 0;
    in.model = g->model;
    in.prtfg = g->prtfg;
    in.mletter = 'D';
    in.nfct = g->nfct;
    in.iter = g->iter;
    in.xstat = g->xstat;
    in.npinf = g->npinf;
    in.rhscndlen = 0;
    in.ws = &rws;
    const int rc = dual_ratio_select(dratio, p3 ? 3 : (p1 ? 1 : 2), &in, out);
    if (rc == DUAL_RATIO_CHOSEN) {
      g->pivj = out->pivj;
      g->pivrowcoe = out->pivrowcoe;
      g->nflip = out->nflip;
      flips.clear();
      if (out->flip != 0 && out->passed != nullptr)
        flips.assign(out->passed, out->passed + out->npassed);
    }
    return rc;
  }

  // True when no nonbasic variable of the pivot row can move the leaving
  // variable toward its bound, however small its entry (above the drop
  // tolerance): the row then proves primal infeasibility.
  bool row_proves_infeasibility() const {
    const double tol = droptol();
    const double dir = g->toupper == 1 ? 1.0 : -1.0;
    for (int j : alist) {
      const int s = g->cbas[j];
      if (s >= 0 || lb[j] == ub[j]) continue;
      const double a = dir * alpha[j];
      if ((s == ST_LO && a > tol) || (s == ST_UP && a < -tol) ||
          (s == ST_FREE && std::fabs(a) > tol))
        return false;
    }
    return true;
  }

  // Raises the LU pivot threshold by f times mkweps (never above 0.9).
  void raise_pivot_threshold(double f, int line) {
    double c = 0.0;
    if (VXI_lu_get_dpar(g, 1103, &c) != 0) return;
    const double t = f * g->mkweps + c;
    if (!(g->mkweps <= t && t <= 0.9)) return;
    if (VXI_lu_set_dpar(g, 1103, t) != 0) return;
    if (g->prtfg != 0 && g->model != nullptr)
      VXlogmod(g->model, 1, "\n%c%6d %8.0f : new _mkweps:%g, fiter:%d, rcond:%g, cond2est:%g, file=%s(%d)",
               'D', g->nfct, g->iter, t, g->fiter, g->rcond, g->cond2est, "dgetcol", line);
  }

  // Refused pivot between factorizations: refactorization for a numerical
  // error, optionally with a stricter LU pivot threshold.
  void getcol_error(bool raise, int line) {
    g->pivj = -1;
    request(WFACT_NUMERR, line, "dgetcol");
    if (raise) raise_pivot_threshold(0.1, line);
  }

  // Entering column aq = B^-1 a_q with the pivot aq[pivi], checked against
  // the pivot the row gave. 0 accepted; 1 refused right after a
  // factorization (the row is rejected); 2 refused between factorizations
  // (WFACT_NUMERR requested, pivj = -1).
  int getcol() {
    const int u = updates(), r = g->pivi, q = g->pivj;
    clear_sv(aq, aq_ind, &aq_nnz);
    add_col_sv(aq, aq_ind, &aq_nnz, q, 1.0);
    unmark(aq_ind, aq_nnz);
    if (solve_sv(aq, aq_ind, &aq_nnz, 1, &aq_dens) != 0) {
      if (u == 0) return 1;
      getcol_error(false, __LINE__);
      return 2;
    }
    g->pivcoe = aq[r];
    const double pvteps = g->pvteps > 0 ? g->pvteps : 1e-8;
    const double pvtbig = g->pvtbig > 0 ? g->pvtbig : 1e-5;
    double raise = 0.0;
    const int rc = dual_pivot_check(aq[r], alpha[q], u, pvteps, pvtbig, g->cond2est, &raise);
    if (rc == DUAL_PIVOT_REFACT) {
      getcol_error(raise > 0.0, __LINE__);
    } else if (raise > 0.0) {
      raise_pivot_threshold(raise, __LINE__);
    }
    return rc;
  }

  // Bound flips of the ratio test: every passed breakpoint moves to its
  // other bound, and the basic values follow through one forward solve.
  void update_basis_swap() {
    if (flips.empty()) return;
    clear_sv(fl, fl_ind, &fl_nnz);
    for (int j : flips) {
      double dx;
      if (g->cbas[j] == ST_LO) {
        dx = ub[j] - lb[j];
        g->cbas[j] = ST_UP;
      } else {
        dx = lb[j] - ub[j];
        g->cbas[j] = ST_LO;
      }
      x[j] += dx;
      add_col_sv(fl, fl_ind, &fl_nnz, j, dx);
    }
    unmark(fl_ind, fl_nnz);
    if (solve_sv(fl, fl_ind, &fl_nnz, 0, &fl_dens) == 0) {
      if (fl_nnz >= 0) {
        for (int k = 0; k < fl_nnz; k++) x[g->rbas[fl_ind[k]]] -= fl[fl_ind[k]];
      } else {
        for (int i = 0; i < m; i++) x[g->rbas[i]] -= fl[i];
      }
      if (!p1lists) list_after_update(fl, fl_ind, fl_nnz, -1);
    }
  }

  // Exchange of the leaving and the entering variable in the basis heading.
  // A leaving variable with equal bounds becomes fixed nonbasic (-4); the
  // box bounds of phase 1 put every boxed variable at zero, so the bounds
  // of the record decide which of those are fixed.
  void swap_heading() {
    const int r = g->pivi, q = g->pivj, p = g->rbas[r];
    g->vleave = p;
    g->rbas[r] = q;
    if (lb[p] != ub[p])
      g->cbas[p] = g->toupper == 1 ? ST_UP : ST_LO;
    else
      g->cbas[p] = olb[p] == oub[p] ? ST_FIXED : ST_LO;
    if (p < N && olb[p] == oub[p]) {
      dual_fixlist_remove(&fixlist, p);
      g->nfixbas = static_cast<int>(fixlist.size());
    }
    g->jstat_old = g->cbas[q];
    g->cbas[q] = r;
    g->fiter++;
  }

  // Status update of phases 1 and 2: counts the degenerate iteration (a
  // fixed variable leaving does not count) and exchanges the variables.
  void update_basis_status_phase(int forcedeg) {
    const bool deg = std::fabs(g->mrat) <= dtol || forcedeg != 0;
    if (deg) {
      g->toldeg += 1;
      g->degflag = 1;
    } else {
      g->degflag = 0;
    }
    const int p = g->rbas[g->pivi];
    if (deg && olb[p] == oub[p]) g->toldeg -= 1;
    swap_heading();
  }

  // Status update of phase 3: a degenerate step (entering reduced cost
  // within the tolerance) under a perturbation moves that reduced cost into
  // the entering variable's cost shift; degflag counts degenerate
  // iterations in a row.
  void update_basis_status_phase3(int forcedeg) {
    const int q = g->pivj;
    const double dd = g->cbas[q] == ST_UP ? -d[q] : d[q];
    if (dual_phase3_degenerate(dd, dtol, forcedeg, g->perturb, &g->degflag, &g->toldeg) != 0.0) {
      cost[q] -= d[q];
      d[q] = 0.0;
    }
    swap_heading();
  }

  // Dual step of phases 1 and 2. The heap tests give the step mrat, the
  // relaxed ratio of the entering breakpoint: every passed (flipped)
  // breakpoint has a ratio at most mrat, so the step carries each of them
  // across its breakpoint, and every other candidate stays within the
  // relaxation. The entering variable's residual d_q - mrat alpha_q goes
  // into its cost, so its reduced cost is 0 for the shifted costs; in the
  // auxiliary box problem of phase 1 (whose verdict is about the true
  // costs) the costs stay and the next recomputation settles the residual.
  // The two-pass test, and any test under a cutoff (whose bound reads the
  // true costs, so no shift may pile up on a basic variable), take the
  // exact ratio d_q / alpha_q; a slightly infeasible d_q is shifted into its
  // cost and gives a zero step.
  double dual_step(int q, bool to_up, bool use_mrat, double mrat) {
    const double dq = d[q];
    if (use_mrat && std::isfinite(mrat) && ((to_up && mrat >= 0) || (!to_up && mrat <= 0))) {
      if (!phase1_running) cost[q] -= dq - mrat * alpha[q];
      return mrat;
    }
    double theta_d = dq / alpha[q];
    if ((to_up && theta_d < 0) || (!to_up && theta_d > 0)) {
      cost[q] -= dq;
      d[q] = 0.0;
      theta_d = 0.0;
      if (g->dphase == 3) g->perturb = 1;
    }
    return theta_d;
  }

  // Reduced costs after the pivot: d -= theta_d alpha over the pivot row;
  // the entering variable ends at 0 and the leaving one at -theta_d.
  void update_redcost(double theta_d) {
    const int q = g->pivj, p = g->vleave;
    if (theta_d != 0.0)
      for (int j : alist) d[j] -= theta_d * alpha[j];
    d[q] = 0.0;
    d[p] = -theta_d;
  }

  // Basic values and steepest-edge weights after the pivot, then the LU
  // update of the basis change.
  void update_rhs(double theta_d) {
    const int r = g->pivi, q = g->pivj, p = g->vleave;
    const double arq = aq[r];
    solve_tau();
    const double bound = g->toupper == 1 ? ub[p] : lb[p];
    const double theta_p = (x[p] - bound) / arq;
    if (aq_nnz >= 0) {
      for (int k = 0; k < aq_nnz; k++) {
        const int i = aq_ind[k];
        x[i == r ? p : g->rbas[i]] -= theta_p * aq[i];
      }
    } else {
      for (int i = 0; i < m; i++) {
        const int k = i == r ? p : g->rbas[i];
        x[k] -= theta_p * aq[i];
      }
    }
    x[q] += theta_p;
    x[p] = bound;
    pcolal_update(r);
    list_after_update(aq, aq_ind, aq_nnz, r);
    finish_pivot(r, arq, theta_d);
  }

  // One iteration: 0 a pivot was made, or the row choice found no row
  // (xstat or wfact tell why); 1 numerical failure; 2 a refactorization is
  // requested (wfact), or the ratio test found no candidate (xstat
  // XSTAT_INF on a fresh factorization).
  int getrow() {
    if (g->dyn_pvteps != 0) vxi_set_dynpvteps(g);
    for (;;) {
      g->pivi = g->pivj = -1;
      int rc;
      if (g->dphase == 3)
        rc = dual_find_pivi_phase3();
      else if (g->dphase == 2)
        rc = dual_find_pivi_phase2();
      else
        rc = dual_find_pivi_phase1();
      g->pivinext = -1;
      if (rc == 3) return 0;
      if (rc == 2) {
        request(WFACT_CHKFSB, __LINE__, "dgetrow");
        g->pivi = -1;
        return 2;
      }
      int nfix = 0, dense = 0;
      rc = dual_calc_pivrow(&nfix, &dense);
      if (rc != 0) {
        if (updates() == 0) return 1;
        request(rc == 2 ? WFACT_NUMERR : WFACT_CHKFSB, __LINE__);
        g->pivi = -1;
        return 2;
      }
      dual_ratio_out_t rout;
      rc = dual_ratio(nfix, &rout);
      if (rc == DUAL_RATIO_NUMERR || rc == DUAL_RATIO_BADARG) return 1;
      if (rc == DUAL_RATIO_GIVEUP) {
        // The row is given up; it stays out of the row choice until the
        // rejected rows are released.
        dual_reject_row(g, &rj, g->pivi, m + 1);
        g->pivi = -1;
        return 0;
      }
      if (rc == DUAL_RATIO_NONE) {
        if (rout.reason != DUAL_RATIO_ACT_INFEAS) {
          request(WFACT_CHKFSB, __LINE__, "dgetrow");
        } else if (p1lists || !row_proves_infeasibility()) {
          // Phase 1 on rhs1p1 works on auxiliary values, and entries below
          // the pivot tolerance could still move the leaving variable: such
          // a row proves nothing and is rejected.
          rc = 1;
        } else {
          set_xstat(XSTAT_INF, __LINE__);
        }
        if (rc != 1) {
          if (rout.keep_pivi != 0) g->pivinext = g->pivi;
          return 2;
        }
      }
      const int forcedeg = rout.forcedeg;
      if (rc != 1) rc = getcol();
      if (rc == 2) return 2;
      if (rc == 1) {
        // Row rejection: the position is skipped by the row choice until
        // the rejected rows are released.
        if (dual_reject_row(g, &rj, g->pivi, N - 1) != 0) {
          if (g->prtfg != 0 && g->model != nullptr)
            VXlogmod(g->model, 1, "\n too many rject=%u n=%u ", static_cast<unsigned>(rj.rows.size()),
                     static_cast<unsigned>(N));
          return 1;
        }
        continue;
      }
      const int q = g->pivj, p = g->rbas[g->pivi];
      const bool to_up = g->toupper == 1;
      g->rdc_pos = d[q] > 0 ? 1 : 0;
      double theta_d;
      update_basis_swap();
      if (g->dphase == 3) {
        update_basis_status_phase3(forcedeg);
        theta_d = dual_step(q, to_up, false, 0.0);
      } else {
        theta_d = dual_step(q, to_up, (dratio == 1 || dratio == 2) && !use_cutoff, rout.mrat);
        g->mrat = theta_d;
        update_basis_status_phase(forcedeg);
      }
      g->mrat = theta_d;
      if (dual_rowcopy_update(&rows, g->cbas, q, p) != 0) dual_rowcopy_partition(&rows, g->cbas);
      simhist_update(g, g->pivhist[0]);
      update_redcost(theta_d);
      if (p1lists && g->dphase != 2 && g->dphase != 3)
        update_rhs_phase1(theta_d, update_dinf_phase1(q, p));
      else
        update_rhs(theta_d);
      g->iter += 1;
      g->nfliptot += g->nflip - 1;
      if (g->wfact == WFACT_NO) {
        const int lw = VXI_lu_get_wfact(g);
        if (lw != WFACT_NO) request(lw, __LINE__);
      }
      if (static_cast<long long>(g->iter) % 100 == 0) {
        log_stats();
        vxi_spx_iter_log(g, 'D', 0);
      }
      return 0;
    }
  }

  // ---- Driver loop ---------------------------------------------------------

  // Runs the dual simplex on the working problem from a dual feasible
  // basis (the auxiliary problem in phase 1) until a verdict: refactorizes
  // on request, runs the termination checks of the phase and the progress
  // monitor, and one iteration at a time.
  int phase2(int *err) {
    // Whatever ends the phase, the infeasibility counts it leaves are those
    // of its last values.
    struct PinfAtExit {
      Dual *self;
      ~PinfAtExit() { self->pinf_sync(); }
    } pinf_at_exit{this};
    // The factorization of the previous pass is reused unless a
    // refactorization is pending.
    *err = g->wfact != WFACT_NO ? refactor_and_refresh() : refresh();
    if (*err != 0) return R_FAIL;
    int idle_refacts = 0;
    double iter_at_refactor = -1.0;
    // Each phase measures progress against its own objective.
    mon_started = false;
    bestpinf = -1.0;
    // Guard against endless cycling when no iteration limit is set.
    const double guard = g->iter + 50.0 * (m + N) + 100000.0;
    for (;;) {
      if (g->iter >= guard) {
        *err = VXERR_NUMERIC_INSTABILITY;
        return R_FAIL;
      }
      bool refactored = false;
      if (g->nupdates >= refac || g->wfact != WFACT_NO) {
        if (g->wfact == WFACT_NO) request(WFACT_REFACT, __LINE__);
        // Refactorizations with no iteration in between would repeat forever.
        if (g->iter == iter_at_refactor && ++idle_refacts > 5) {
          *err = VXERR_NUMERIC_INSTABILITY;
          return R_FAIL;
        }
        if (g->iter != iter_at_refactor) idle_refacts = 0;
        iter_at_refactor = g->iter;
        *err = refactor_and_refresh();
        if (*err != 0) return R_FAIL;
        refactored = true;
      }
      // Limits, checkpoint, verdicts and cutoff; a verdict on values with
      // updates pending is confirmed after a refactorization first.
      const int v = g->dphase == 3 ? term_check3(rows_left()) : term_check(rows_left());
      if (v >= 0) return v;
      if (g->wfact != WFACT_NO) continue;
      if (refactored && progress_monitor()) return R_SWITCH;
      if (refactored && g->dphase == 3 && g->npinf == 0) {
        // Primal feasible on a fresh factorization: optimal when no dual
        // infeasibility is left, else the primal simplex takes over.
        set_xstat(ndinf3 > 0 ? XSTAT_SWITCH : XSTAT_OPT, __LINE__);
        return ndinf3 > 0 ? R_SWITCH : R_OPT;
      }
      const int rc = getrow();
      if (rc == 1) {
        // A failed iteration: the infeasibility signal is not trusted
        // without proof, the other method takes over.
        if (g->prtfg > 0 && g->model != nullptr)
          VXlogmod(g->model, 1, "\nWARNING: ignoring infeasibility signal, set xstat:%d", XSTAT_SWITCH);
        *err = VXERR_NUMERIC_INSTABILITY;
        return R_FAIL;
      }
      if (g->xstat == XSTAT_INF) return R_INF;
      if (g->xstat == XSTAT_OPT) return R_OPT;
      if (g->xstat == XSTAT_SWITCH) return R_SWITCH;
    }
  }

  // ---- Dual phase 3 ----------------------------------------------------------

  // Reduced-cost classification of phase 3 after a factorization (bounds
  // truncated, so every variable is boxed). A variable on the wrong side is
  // moved to its other bound at iteration 0 and gets a cost shift later
  // (so that its reduced cost is s in [small, 10 small) on the feasible
  // side); a variable resting on a truncated upper bound goes to its lower
  // bound. Counts the dual infeasibilities found in ndinf3 (and g->ndinf)
  // and returns true when a status changed.
  bool compute_dinfeas3() {
    const double tol = dtol;
    const double small = std::min(100.0 * dtol, 1e-6);
    int count = 0;
    double sum = 0.0;
    bool moved = false;
    for (int j = 0; j < nt; j++) {
      const int s = g->cbas[j];
      if (s >= 0 || olb[j] == oub[j]) continue;
      const double dj = d[j];
      const bool artup = oub[j] >= inf, artlo = olb[j] <= -inf;
      if (s == ST_UP) {
        if (!artup) {
          if (dj > tol) {
            count++;
            sum += std::fabs(dj);
            if (g->iter == 0) {
              g->cbas[j] = ST_LO;
              moved = true;
            } else {
              const double sh = small + draw_unit() * 9.0 * small;
              cost[j] -= dj + sh;
              d[j] = -sh;
              g->perturb = 1;
            }
          }
        } else if (dj > tol) {
          g->cbas[j] = ST_LO;
          moved = true;
          if (artlo) count++, sum += std::fabs(dj);
        } else if (dj < -tol) {
          count++;
          sum += std::fabs(dj);
        } else {
          g->cbas[j] = ST_LO;
          moved = true;
        }
      } else if (s == ST_LO) {
        if (dj < -tol) {
          count++;
          sum += std::fabs(dj);
          if (g->iter == 0) {
            g->cbas[j] = ST_UP;
            moved = true;
          } else {
            const double sh = small + draw_unit() * 9.0 * small;
            cost[j] += sh - dj;
            d[j] = sh;
            g->perturb = 1;
          }
        }
      } else if (s == ST_FREE && std::fabs(dj) > tol) {
        count++;
        sum += std::fabs(dj);
      }
    }
    ndinf3 = count;
    g->ndinf = count;
    g->dinfsum = sum;
    return moved;
  }

  // Termination check of phase 3 on the current values: the work record
  // gets the reduced costs in the phase-3 sign (negated at the upper
  // bound) and the cost shifts; shifts the check takes out or columns it
  // moves come back into the working costs. Returns the verdict (R_*) or
  // -1 to go on.
  int term_check3(bool rowleft) {
    int np = 0;
    double ps = 0.0;
    for (int i = 0; i < m; i++) {
      int up;
      const double v = pos_infeas(i, &up);
      if (v > 0) np++, ps += v;
    }
    g->npinf = np;
    g->pinfsum = ps;
    pinf_stale = false;
    g->ndinf = ndinf3;
    int ntrue = 0, nbshift = 0;
    for (int j = 0; j < nt; j++) {
      const double shift = cost[j] - ocost[j];
      cyccv[j] = shift;
      const int s = g->cbas[j];
      g->rdc[j] = s == ST_UP ? -d[j] : d[j];
      if (s >= 0) {
        if (std::fabs(shift) > 0.01 * dtol) nbshift++;
        continue;
      }
      if (g->perturb == 0 || ndinf3 != 0 || olb[j] == oub[j]) continue;
      const double dt = d[j] - shift;
      if ((s == ST_LO && dt < -dtol) || (s == ST_UP && dt > dtol) ||
          (s == ST_FREE && std::fabs(dt) > dtol))
        ntrue++;
    }
    term.ndinftrue = ntrue;
    term.nbshift = nbshift;
    term.rhscndlen = rowleft ? 1 : 0;
    // The bound of the truncated problem is no bound of the LP: no cutoff.
    term.usecutoff = 0;
    double *const saved = g->cycc;
    g->cycc = cyccv.data();
    g->xstat = XSTAT_CONT;
    const int rc = check_terminate_phase3(g, ceps0, &objunscaled, &oscalsaved, &term);
    g->cycc = saved;
    bool changed = false;
    for (int j = 0; j < nt; j++) {
      const double c = ocost[j] + cyccv[j];
      if (c != cost[j]) cost[j] = c, changed = true;
    }
    if (changed && g->wfact == WFACT_NO && compute_redcost() != 0) request(WFACT_NUMERR, __LINE__);
    if (g->xstat != XSTAT_CONT) term_logged = g->xstat;
    if (rc < 0) return R_INTR;
    switch (g->xstat) {
      case XSTAT_CONT: return -1;
      case XSTAT_OPT: return R_OPT;
      case XSTAT_ITERLIM: return R_ITER;
      case XSTAT_TIMELIM: return R_TIME;
      case XSTAT_CUTOFF: return R_CUTOFF;
      case XSTAT_SWITCH: return R_SWITCH;
      default: return R_INF;
    }
  }

  // Releases the nonbasic variables resting on a truncated bound (to free
  // when the lower bound is truncated, else to the lower bound). Returns
  // true when one was released.
  bool release_artificial_bounds() {
    bool released = false;
    for (int j = 0; j < nt; j++) {
      const int s = g->cbas[j];
      if (s >= 0) continue;
      const bool artlo = olb[j] <= -inf, artup = oub[j] >= inf;
      if (s == ST_LO && artlo) {
        g->cbas[j] = ST_FREE;
        released = true;
      } else if (s == ST_UP && artup) {
        g->cbas[j] = artlo ? ST_FREE : ST_LO;
        released = true;
      }
    }
    return released;
  }

  // Dual phase 3: the dual simplex on the problem with truncated bounds,
  // where flips and cost shifts keep every basis dual feasible. An optimum
  // reached under cost shifts, or one that rests on a truncated bound, is
  // handed to the primal simplex (xstat XSTAT_SWITCH).
  int run_phase3(int *err) {
    int r = phase2(err);
    if (r == R_FAIL) return r;
    if (r == R_OPT) {
      bool shifted = false;
      for (int j = 0; j < nt; j++)
        if (cost[j] != ocost[j]) shifted = true;
      if (shifted) {
        cost = ocost;
        g->perturb = 0;
        if (compute_redcost() != 0) {
          *err = VXERR_NUMERIC_INSTABILITY;
          return R_FAIL;
        }
        for (int j = 0; j < nt && r == R_OPT; j++) {
          const int s = g->cbas[j];
          if (s >= 0 || olb[j] == oub[j]) continue;
          if ((s == ST_LO && d[j] < -dtol) || (s == ST_UP && d[j] > dtol) ||
              (s == ST_FREE && std::fabs(d[j]) > dtol))
            r = R_SWITCH;
        }
        if (r == R_SWITCH && g->prtfg > 0 && g->model != nullptr)
          VXlogmod(g->model, 1, "\nEnding perturbation. wfact=%d, stat=%d, npinf=%d", g->wfact,
                   XSTAT_SWITCH, g->npinf);
      }
    }
    if ((r == R_OPT || r == R_INF || r == R_SWITCH) && release_artificial_bounds()) {
      if (g->prtfg != 0 && g->model != nullptr)
        VXlogmod(g->model, 1, "\nWarning: some nonbasics are at artificial bounds. (stat = %d)",
                 XSTAT_SWITCH);
      r = R_SWITCH;
    }
    return r;
  }

  // Dual phase 1 on the phase-1 values: the nonbasic variables whose
  // reduced cost is too low or too high (dinflo, dinfup) define
  // rhs1p1 = B^-1 (sum a_j over dinflo - sum a_j over dinfup); the row
  // choice takes an infeasible position of rhs1p1 and the slope-walk ratio
  // test the entering variable. Every factorization classifies the reduced
  // costs again and recomputes rhs1p1. Returns R_OPT when no dual
  // infeasibility is left (phase 2 follows), R_DINF when some are left but
  // no phase-1 row is (no dual feasible basis), a limit verdict, or R_FAIL.
  int phase1_lists(int *err) {
    p1lists = true;
    rhs1p1.assign(m, 0.0);
    dinfcls.assign(nt, 0);
    dv.assign(m, 0.0);
    dv_ind.assign(m, 0);
    dv_nnz = 0;
    const double guard = g->iter + 50.0 * (m + N) + 100000.0;
    int idle_refacts = 0;
    double iter_at_refactor = -1.0;
    bool first = true;
    int r = R_FAIL;
    *err = 0;
    for (;;) {
      if (g->iter >= guard) {
        *err = VXERR_NUMERIC_INSTABILITY;
        break;
      }
      const bool need = first ? g->wfact != WFACT_NO : (g->nupdates >= refac || g->wfact != WFACT_NO);
      if (need) {
        if (g->wfact == WFACT_NO) request(WFACT_REFACT, __LINE__);
        if (g->iter == iter_at_refactor && ++idle_refacts > 5) {
          *err = VXERR_NUMERIC_INSTABILITY;
          break;
        }
        if (g->iter != iter_at_refactor) idle_refacts = 0;
        iter_at_refactor = g->iter;
        *err = factor();
        if (*err != 0) break;
      }
      if (need || first) {
        first = false;
        if (compute_redcost() != 0) {
          *err = VXERR_NUMERIC_INSTABILITY;
          break;
        }
        compute_dinfeas_phase1();
        choose_dual_phase(g);
        if (g->dphase == 2) {
          r = R_OPT;
          break;
        }
        if (calc_rhs1_phase1() != 0) {
          *err = VXERR_NUMERIC_INSTABILITY;
          break;
        }
      }
      if (term.ilim >= 0 && g->iter + term.iterprev >= term.ilim) {
        set_xstat(XSTAT_ITERLIM, __LINE__);
        r = R_ITER;
        break;
      }
      if (g->model != nullptr) {
        const int tc = timelapsed(g->model, term.start, 1, 0, term.tlim);
        if (tc > 0) {
          set_xstat(XSTAT_TIMELIM, __LINE__);
          r = R_TIME;
          break;
        }
        if (tc < 0) {
          r = R_INTR;
          break;
        }
      }
      const int rc = getrow();
      if (rc == 1) {
        *err = VXERR_NUMERIC_INSTABILITY;
        break;
      }
      if (p1_norow) {
        r = R_DINF;
        break;
      }
    }
    p1lists = false;
    unreject_all();
    // The true basic values for what follows (the iterations kept only the
    // phase-1 values).
    if (r != R_FAIL && compute_rhs() != 0) {
      *err = VXERR_NUMERIC_INSTABILITY;
      r = R_FAIL;
    }
    return r;
  }

  // Dual phase 1 on the auxiliary box problem (zero right-hand side).
  int phase1(int *err) {
    std::vector<double> slb = lb, sub = ub, sb = b;
    for (int j = 0; j < nt; j++) {
      const bool fl = olb[j] > -inf, fu = oub[j] < inf;
      if (fl && fu) {
        lb[j] = ub[j] = 0.0;
      } else if (fl) {
        lb[j] = 0.0, ub[j] = 1.0;
      } else if (fu) {
        lb[j] = -1.0, ub[j] = 0.0;
      } else {
        lb[j] = -1000.0, ub[j] = 1000.0;
      }
    }
    std::fill(b.begin(), b.end(), 0.0);
    if (compute_redcost() != 0) {
      *err = VXERR_NUMERIC_INSTABILITY;
      return R_FAIL;
    }
    for (int j = 0; j < nt; j++)
      if (g->cbas[j] < 0 && !(g->cbas[j] == ST_FIXED && olb[j] == oub[j])) set_status_by_d(j);
    phase1_running = true;
    int r = phase2(err);
    phase1_running = false;
    lb = slb, ub = sub, b = sb;
    return r;
  }

  // Nonbasic statuses from the reduced costs of the working costs; returns
  // the dual infeasibilities that remain.
  int settle_statuses(int *err) {
    if (compute_redcost() != 0) {
      *err = VXERR_NUMERIC_INSTABILITY;
      return -1;
    }
    for (int j = 0; j < nt; j++) {
      int s = g->cbas[j];
      if (s >= 0) continue;
      if (s == ST_FIXED && olb[j] == oub[j]) continue;
      if (has_lo(j) && has_up(j)) {
        // Boxed: a status inside the dual tolerance stays.
        if (s == ST_LO && d[j] < -dtol && lb[j] != ub[j])
          g->cbas[j] = ST_UP;
        else if (s == ST_UP && (d[j] > dtol || lb[j] == ub[j]))
          g->cbas[j] = ST_LO;
        else if (s != ST_LO && s != ST_UP)
          set_status_by_d(j);
      } else if (has_lo(j)) {
        g->cbas[j] = ST_LO;
      } else if (has_up(j)) {
        g->cbas[j] = ST_UP;
      } else {
        g->cbas[j] = ST_FREE;
      }
    }
    int flipped = 0;
    return dual_infeas(&flipped, false);
  }

  // Objective and infeasibility sums for the log line.
  void log_stats() {
    const double oscal = g->oscal > 0 ? g->oscal : 1.0;
    double pobj = 0.0, tobj = 0.0, psum = 0.0, dsum = 0.0;
    int np = 0, nd = 0;
    for (int j = 0; j < nt; j++) {
      pobj += cost[j] * x[j];
      tobj += ocost[j] * x[j];
      const int s = g->cbas[j];
      if (s >= 0) {
        double v = 0.0;
        if (x[j] < lb[j] - ptol) v = lb[j] - x[j];
        if (x[j] > ub[j] + ptol) v = x[j] - ub[j];
        if (v > 0) np++, psum += v;
      } else if (lb[j] != ub[j]) {
        double v = 0.0;
        if (s == ST_LO && d[j] < -dtol) v = -d[j];
        if (s == ST_UP && d[j] > dtol) v = d[j];
        if (s == ST_FREE && std::fabs(d[j]) > dtol) v = std::fabs(d[j]);
        if (v > 0) nd++, dsum += v;
      }
    }
    g->dpobj = pobj / oscal + g->objconst;
    g->tobj2 = g->dobjval = tobj / oscal + g->objconst;
    g->pinfsum = psum;
    g->npinf = np;
    pinf_stale = false;
    g->dinfsum = dsum;
    g->ndinf = nd;
  }

  // Dual phase from the number of dual infeasibilities of the start
  // (phase 1 runs while any are left).
  void decide_phase(int bad) {
    g->ndinf = bad;
    g->dinfup_cnt = g->dinflo_cnt = 0;
    choose_dual_phase(g);
  }

  int run();
  void set_verdict(int r);
  void finish(bool recover);
  void entry_log();
  void verdict_log(int prev);
};

// Dual passes started in the process, shown in the entry line.
std::atomic<int> g_dual_calls{0};

// Entry line of a pass at the record's print level.
void Dual::entry_log() {
  if (g->prtfg == 0 || g->model == nullptr) return;
  const int nfix = g->nfixbas;
  int lp = g_dual_calls.load();
  int secs = 0;
  double tl = g->tlim;
  if (g->prtfg == 3) {
    g_dual_calls = 0;
    lp = 0;
    secs = -99;
    tl = -99;
  } else {
    lt_time_t now = lt_get_cputime();
    secs = lt_get_hsec(lt_diff_time(&now, &ctl->start)) / 100;
  }
  VXlogmod(g->model, 1,
           "\n%s dual simplex.  (LP=%d, m=%d, n=%d, nonz=%d, nint=%d, xstat = %d, time:%d, "
           "tlim:%g, ilim:%g, shifts=%d, nfixbas:%d)",
           (g->state & GLP_IN_REOPT) ? "Reentering" : "Entering", lp, m, N, g->nonz,
           vxi_numint(g), g->xstat, secs, tl, g->ilim, -1, nfix);
}

// Status line of the verdict of the pass (positive print levels).
void Dual::verdict_log(int prev) {
  if (g->prtfg <= 0 || g->model == nullptr || g->xstat == prev) return;
  VXlogmod(g->model, 1,
           "\n%c%6d %8.0f : new xstat(%d):%s (cur:%d), lustat=%d, fiter=%d, npinf=%d, "
           "ndinf=%d(%d), pivj=%d, pivi=%d, vleave=%d, pvteps=%g, file=%s(%d) %s%s",
           'D', g->nfct, g->iter, g->xstat, glp_xstat_name(g->xstat), prev, VXI_lu_stat(g),
           g->fiter, g->npinf, g->ndinf, g->ndinf, g->pivj, g->pivi, g->pivi < 0 ? -1 : g->vleave,
           g->pvteps, "dsimplex", __LINE__, g->npinf == 0 ? "(PF)" : "", g->ndinf == 0 ? "(DF)" : "");
}

int Dual::run() {
  int err = 0;
  dsetbas();
  g->nobasis = 0;
  // Basic fixed structurals; the iterations keep the list.
  fixlist.clear();
  for (int i = 0; i < m; i++) {
    const int j = g->rbas[i];
    if (j >= 0 && j < N && olb[j] == oub[j]) fixlist.push_back(j);
  }
  g->nfixbas = static_cast<int>(fixlist.size());
  if (g->rhsf != nullptr)
    for (int i = 0; i < m; i++)
      if (g->rhsf[i] == '3') g->rhsf[i] = '1';
  g->pivinext = -1;
  g->degflag = 0;
  entry_log();
  if (g->wfact != WFACT_NO || VXI_lu_stat(g) != CLU_OK) {
    err = factor();
    if (err != 0) return err;
  }
  dual_rowcopy_partition(&rows, g->cbas);
  // Steepest-edge weights: kept from the previous pass, 1 for the slack
  // basis, otherwise computed exactly on small models.
  bool slack = true;
  for (int i = 0; i < m && slack; i++) slack = g->rbas[i] >= N;
  if (ctl->warm && g->dnorm != nullptr && !slack) {
    std::memcpy(w.data(), g->dnorm, sizeof(double) * m);
  } else if (!slack && m <= 5000) {
    // One backward solve per row, each from a unit vector: the sparse
    // solves reach only the row's own nonzeros.
    for (int i = 0; i < m; i++) {
      clear_sv(rho, rho_ind, &rho_nnz);
      rho[i] = 1.0;
      rho_ind[0] = i;
      rho_nnz = 1;
      double s = 1.0;
      if (solve_sv(rho, rho_ind, &rho_nnz, 2, &rho_dens) == 0) {
        s = 0.0;
        for (int k = 0; k < rho_nnz; k++) s += rho[rho_ind[k]] * rho[rho_ind[k]];
      }
      w[i] = std::max(s, 1e-12);
    }
  } else {
    std::fill(w.begin(), w.end(), 1.0);
  }
  for (int i = 0; i < m; i++)
    if (!(w[i] > 0) || !std::isfinite(w[i])) w[i] = 1.0;

  // Phase 3: one phase over the truncated bounds, for the whole pass.
  if (g->dphase == 3) {
    choose_dual_phase(g);
    const int r3 = run_phase3(&err);
    if (r3 == R_FAIL) return err;
    set_verdict(r3);
    return 0;
  }

  int r = R_OPT;
  bool dual_infeasible = false;
  for (int round = 0; round < 6; round++) {
    int bad = settle_statuses(&err);
    if (bad < 0) return err;
    decide_phase(bad);
    if (bad > 0) {
      const int kind = g->dphase1_kind != 0 ? g->dphase1_kind : kDualPhase1Default;
      r = kind == 2 ? phase1_lists(&err) : phase1(&err);
      if (r == R_FAIL) return err;
      if (r == R_DINF) {
        dual_infeasible = true;
        break;
      }
      // The auxiliary problem is feasible (zero right-hand side): a claim of
      // infeasibility there is numerical trouble, which the primal settles.
      if (r == R_SWITCH || r == R_INF) return VXERR_NUMERIC_INSTABILITY;
      if (r != R_OPT) break;
      bad = settle_statuses(&err);
      if (bad < 0) return err;
      decide_phase(bad);
      if (bad > 0) {
        dual_infeasible = true;
        break;
      }
    }
    // No perturbation under a cutoff: the bound is taken from the true
    // costs and stays useful only while they are in force.
    // With pre-perturbation selected the costs are perturbed before phase 2:
    // at the very start as the pre-perturbation proper, after a phase 1 as
    // the perturbation against degeneracy that phase 2 would otherwise need.
    if (round == 0 && !use_cutoff && (g->i_LP_UMODE & GLP_LPU_DPREPERT) != 0)
      dperturb(vxi_spx_is_prepert(g) ? -1 : 0x7fff);
    r = phase2(&err);
    if (r == R_FAIL) return err;
    if (r == R_SWITCH) return VXERR_NUMERIC_INSTABILITY;
    if (r != R_OPT) break;
    // Remove perturbation and shifts; done when the basis stays optimal.
    bool changed = false;
    for (int j = 0; j < nt; j++)
      if (cost[j] != ocost[j]) changed = true;
    if (!changed) break;
    cost = ocost;
    if (compute_redcost() != 0) return VXERR_NUMERIC_INSTABILITY;
    int flipped = 0;
    bad = dual_infeas(&flipped, false);
    if (flipped > 0 && compute_rhs() != 0) return VXERR_NUMERIC_INSTABILITY;
    if (bad == 0 && !rows_left()) break;
    if (round >= 4) {
      // Last round: shifts are kept inside the tolerance of the answer.
      dual_infeas(&flipped, true);
    }
  }
  if (dual_infeasible) {
    // No dual feasible basis: the LP is unbounded when it has a feasible
    // point. Search one with zero costs.
    std::fill(cost.begin(), cost.end(), 0.0);
    use_cutoff = false;
    if (settle_statuses(&err) < 0) return err;
    dperturb(0x7fff);
    r = phase2(&err);
    if (r == R_FAIL) return err;
    if (r == R_SWITCH) return VXERR_NUMERIC_INSTABILITY;
    cost = ocost;
    if (r == R_OPT) r = -2;  // unbounded
  }
  set_verdict(r);
  return 0;
}

// Exit status of the pass from the verdict of its phases.
void Dual::set_verdict(int r) {
  switch (r) {
    case R_OPT: g->xstat = XSTAT_OPT; break;
    case R_INF: g->xstat = XSTAT_INF; break;
    case R_ITER: g->xstat = XSTAT_ITERLIM; break;
    case R_TIME: g->xstat = XSTAT_TIMELIM; break;
    case R_INTR: g->xstat = XSTAT_INTERRUPT; break;
    case R_SWITCH: g->xstat = XSTAT_SWITCH; break;
    case R_CUTOFF:
      g->xstat = XSTAT_CUTOFF;
      if (g->prtfg > 1 && g->model != nullptr) log_stats();
      break;
    case -2: g->xstat = XSTAT_UNB; break;
    default: g->xstat = XSTAT_INF; break;
  }
}

// Values, reduced costs and row duals of the final basis into the record.
// With recover (a pass that ends with a verdict of its own), the row of a
// logical resting at its lower bound or fixed keeps its dual with the
// opposite sign, the sign the pass holds for such a row, and the sign
// recovery drecover, the last step of the pass, turns every entry n+i into
// the row dual that the installation reads.
void Dual::finish(bool recover) {
  unreject_all();
  cost = ocost;
  g->perturb = 0;
  if (compute_redcost() != 0) std::fill(y.begin(), y.end(), 0.0);
  double obj = 0.0;
  for (int j = 0; j < nt; j++) {
    g->xval[j] = x[j];
    g->rdc[j] = d[j];
    obj += ocost[j] * x[j];
  }
  for (int i = 0; i < m; i++) {
    const int s = g->cbas[N + i];
    g->rdc[N + i] = recover && (s == ST_LO || s == ST_FIXED) ? -y[i] : y[i];
    g->rhs1[i] = x[g->rbas[i]];
  }
  g->objval = obj;
  log_stats();
  g->tobj = g->tobj2;
  if (g->dnorm == nullptr && m > 0) g->dnorm = static_cast<double *>(std::malloc(sizeof(double) * m));
  if (g->dnorm != nullptr) std::memcpy(g->dnorm, w.data(), sizeof(double) * m);
  // Largest primal and dual infeasibility of the final basis.
  double pmax = 0.0, psum = 0.0, dmax = 0.0, dsum = 0.0;
  int np = 0, nd = 0;
  for (int j = 0; j < nt; j++) {
    double v = 0.0;
    if (x[j] < olb[j] - ptol) v = olb[j] - x[j];
    if (x[j] > oub[j] + ptol) v = x[j] - oub[j];
    if (v > 0) np++, psum += v, pmax = std::max(pmax, v);
    int s = g->cbas[j];
    double dv = 0.0;
    if (s >= 0 || olb[j] == oub[j]) continue;
    if (s == ST_LO && d[j] < -dtol) dv = -d[j];
    if (s == ST_UP && d[j] > dtol) dv = d[j];
    if (s == ST_FREE) dv = std::fabs(d[j]) > dtol ? std::fabs(d[j]) : 0.0;
    if (dv > 0) nd++, dsum += dv, dmax = std::max(dmax, dv);
  }
  g->npinf = np;
  g->pinfsum = psum;
  g->pinfmax = pmax;
  g->ndinf = nd;
  g->dinfsum = dsum;
  g->dinfmax = dmax;
}

}  // namespace

int vxi_dual_simplex(glp_t *glp, const dual_ctl_t *ctl) {
  if (glp == nullptr || ctl == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  Dual s;
  s.g = glp;
  s.ctl = ctl;
  s.m = glp->m;
  s.N = glp->n;
  s.nt = s.m + s.N;
  s.inf = glp->bndinf > 0 ? glp->bndinf : 1e30;
  if (glp->reps > 0) s.ptol = glp->reps;
  if (glp->ceps > 0) s.dtol = glp->ceps;
  const int m = s.m, nt = s.nt;
  s.olb.assign(glp->clb, glp->clb + nt);
  s.oub.assign(glp->cub, glp->cub + nt);
  s.ocost.assign(glp->objv, glp->objv + nt);
  s.b.assign(glp->rhs, glp->rhs + m);
  s.lb = s.olb;
  s.ub = s.oub;
  // Dual phase 3 works on bounds truncated at the big-M bndlim.
  splex_pam_t *pam0 = glp->model != nullptr ? glp->model->splex_pam : nullptr;
  if (pam0 != nullptr && pam0->submodel != 0) glp->dphase = 0;
  if (glp->dphase == 3) {
    const double big = glp->bndlim > 0 && glp->bndlim < s.inf ? glp->bndlim : 1e15;
    s.trunc = big;
    for (int j = 0; j < nt; j++) {
      if (s.lb[j] <= -s.inf) s.lb[j] = -big;
      if (s.ub[j] >= s.inf) s.ub[j] = big;
    }
  }
  if (pam0 != nullptr) s.dratio = pam0->dratio;
  s.alpha3.assign(nt, 0.0);
  s.rdc3.assign(nt, 0.0);
  dual_ratio_ws_reserve(&s.rws, nt);
  s.cyccv.assign(nt, 0.0);
  s.cost = s.ocost;
  s.x.assign(nt, 0.0);
  s.d.assign(nt, 0.0);
  s.alpha.assign(nt, 0.0);
  s.y.assign(m, 0.0);
  s.w.assign(m, 1.0);
  s.rho.assign(m, 0.0);
  s.aq.assign(m, 0.0);
  s.tau.assign(m, 0.0);
  s.work.assign(m, 0.0);
  s.fl.assign(m, 0.0);
  s.rho_ind.assign(m, 0);
  s.aq_ind.assign(m, 0);
  s.tau_ind.assign(m, 0);
  s.fl_ind.assign(m, 0);
  s.pmark.assign(m, 0);
  // Row-choice mode: the caller's when it chose one, else the default;
  // starting from the list, the mode follows the density of the entering
  // columns.
  if (glp->dpickrow_set == 0) glp->dpickrow = kDualRowModeDefault;
  s.rowauto = glp->dpickrow == 0;
  glp->pcolal_cnt = 0.0;
  s.cnd.assign(m, 0);
  s.cwork.assign(m, 0);
  s.cscore.assign(m, 0.0);
  s.xb.assign(m, 0.0);
  s.mk.assign(m, '1');
  s.cl.rhscndmax = glp->rhscndmax > 0 ? glp->rhscndmax : 20;
  s.cl.maxmerge = glp->maxmerge > 0
                      ? glp->maxmerge
                      : (glp->refacfrq > 0 && glp->refacfrq < 200 ? glp->refacfrq : 200) * m;
  rhspar_reset(&s.cl, 1);
  if (glp->refacfrq > 0) s.refac = std::min(glp->refacfrq, kMaxUpdates);
  dual_rowcopy_build(glp, &s.rows);
  glp->xstat = XSTAT_CONT;
  if (glp->iter == 0) glp->ndegen = 0;
  // Refactorization requests are counted per pass.
  for (int k = 0; k < WFACT_COUNT; k++) glp->wfact_cnt[k] = 0;
  splex_pam_t *pam = glp->model != nullptr ? glp->model->splex_pam : nullptr;
  if (pam != nullptr && pam->usecutoffval != 0 && std::fabs(pam->cutoffval) < 1e30) {
    s.use_cutoff = true;
    s.cutoff = (glp->objsense == -1 ? -1.0 : 1.0) * pam->cutoffval;
  }
  s.term.ilim = ctl->itrlim;
  s.term.tlim = ctl->tlim;
  s.term.start = ctl->start;
  s.term.usecutoff = s.use_cutoff ? 1 : 0;
  s.term.cutoff = pam != nullptr ? pam->cutoffval : 0.0;
  if (glp->cepsmin > 0) s.term.minopttol = glp->cepsmin;
  if (glp->cepsmax > 0) s.term.maxopttol = glp->cepsmax;
  s.term.cepsbase = glp->ceps;
  s.ceps0 = glp->ceps;
  g_dual_calls++;
  int rc = s.run();
  // Undo the objective unscaling of the cutoff check.
  if (s.objunscaled != 0) {
    glp->oscal = s.oscalsaved;
    for (int k = 0; k < glp->n; k++) glp->objv[k] *= s.oscalsaved;
  }
  // The cutoff holds for one pass.
  if (pam != nullptr) pam->usecutoffval = 0;
  // A pass that hands over to the primal simplex, was interrupted or
  // failed leaves the row duals as they are; any other ends with the sign
  // recovery of the row duals.
  const bool recover =
      rc == 0 && glp->xstat != XSTAT_SWITCH && glp->xstat != XSTAT_INTERRUPT;
  s.finish(recover);
  if (rc == 0 && s.term_logged != glp->xstat) s.verdict_log(XSTAT_CONT);
  // The pivot tolerance the iterations adapted returns to its value.
  if (glp->xstat != XSTAT_SWITCH && glp->pvteps0 > 0) glp->pvteps = glp->pvteps0;
  if (recover) drecover(glp, glp->rdc);
  return rc;
}

void choose_dual_phase(glp_t *glp) {
  if (glp == nullptr) return;
  const bool log = glp->prtfg > 0 && glp->model != nullptr;
  switch (glp->dphase) {
    case 3:
      return;
    case 2:
      if (glp->dinfup_cnt != 0 || glp->dinflo_cnt != 0) glp->perturb = 1;
      if (glp->ndinf >= 1) {
        glp->dphase = 1;
        if (log) VXlogmod(glp->model, 1, "\nSwitched to phase 1:");
      }
      return;
    case 0:
    case 1:
      if (glp->ndinf == 0) {
        glp->dphase = 2;
        if (log) VXlogmod(glp->model, 1, "\nPhase 2 started:");
      } else if (glp->dphase == 0) {
        glp->dphase = 1;
        if (log) VXlogmod(glp->model, 1, "\nPhase 1 started:");
      }
      return;
    default:
      return;
  }
}

void drecover(glp_t *glp, double *x) {
  if (glp == nullptr || x == nullptr || glp->cbas == nullptr) return;
  for (int k = glp->n; k < glp->n + glp->m; k++)
    if (glp->cbas[k] == -1 || glp->cbas[k] == -4) x[k] = -x[k];
}
