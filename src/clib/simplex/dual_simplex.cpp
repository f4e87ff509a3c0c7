// Dual simplex driver and iteration on the simplex work record.
//
// Works on the computational form of glp_t: n structural columns and one
// logical column per row (column n+i), A x = rhs, clb <= x <= cub, costs
// objv (always minimized). Nonbasic statuses: -1 at lower, -2 at upper,
// -3 free at zero; basic variables hold their basis position.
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
#include "varno/errors.h"
#include "varno/random.h"

namespace {

enum { ST_LO = -1, ST_UP = -2, ST_FREE = -3 };
enum { R_OPT, R_INF, R_ITER, R_TIME, R_INTR, R_FAIL, R_CUTOFF, R_SWITCH };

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
  std::vector<int> alist;
  std::vector<dual_cand_t> cands;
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

  bool has_lo(int j) const { return lb[j] > -inf; }
  bool has_up(int j) const { return ub[j] < inf; }

  double rand01() {
    rng = rng * 1664525u + 1013904223u;
    return (rng >> 8) * (1.0 / 16777216.0);
  }

  // LU solve of v in place: 0 forward, 1 forward for the basis update,
  // 2 backward.
  int solve(std::vector<double> &v, int kind) { return VXI_lu_dense_solve(g, v.data(), kind); }

  void set_status_by_d(int j) {
    const bool fl = has_lo(j), fu = has_up(j);
    if (fl && fu)
      g->cbas[j] = (lb[j] == ub[j] || d[j] >= 0) ? ST_LO : ST_UP;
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
      set_status_by_d(j);
    }
    for (int i = 0; i < m; i++) {
      g->cbas[N + i] = i;
      g->rbas[i] = N + i;
    }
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
    if (reason < 0 && (g->i_LP_UMODE & GLP_LPU_OBJPERT) != 0)
      vxi_prepert_obj();
    else
      cycpert2();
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

  int dual_find_pivi_phase2() const {
    int best = -1;
    double bestv = 0.0;
    for (int i = 0; i < m; i++) {
      int j = g->rbas[i];
      double xi = x[j], v;
      if (xi < lb[j] - ptol)
        v = lb[j] - xi;
      else if (xi > ub[j] + ptol)
        v = xi - ub[j];
      else
        continue;
      v = v * v / w[i];
      if (v > bestv) {
        bestv = v;
        best = i;
      }
    }
    return best;
  }

  // Asks for a refactorization with reason w (a WFACT code): counts it and
  // writes the request line at positive print levels.
  void request(int w, int line) {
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
               g->pvteps, "dsimplex", line, g->npinf == 0 ? "(PF)" : "", g->ndinf == 0 ? "(DF)" : "",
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
    if (compute_rhs() != 0 || compute_redcost() != 0) return VXERR_NUMERIC_INSTABILITY;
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
      const bool obj_still = dobj < progabs || (dobj < progmid && dobj < progrel * std::fabs(curobj));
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
        } else if (g->nnoimp % 5 == 1 && g->nnoimp > 5 && degs == iters) {
          if (may_perturb) dperturb(2);
        }
      } else if (lastobj - curobj > progrel * std::fabs(curobj) || lastobj - curobj > progabs) {
        if (++g->nworse > 10) {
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

  // Termination check on the current values; rowleft tells whether the
  // row choice found a leaving row. Returns the verdict of the phase
  // (R_*), or -1 to go on (a refactorization may have been requested).
  int term_check(bool rowleft) {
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

  // Dual phase 2 on the working problem from a dual feasible basis.
  int phase2(int *err) {
    // The factorization of the previous pass is reused unless a
    // refactorization is pending.
    *err = g->wfact != WFACT_NO ? refactor_and_refresh() : refresh();
    if (*err != 0) return R_FAIL;
    bool fresh = g->nupdates == 0;
    int rejects = 0, idle_refacts = 0;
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
        *err = refactor_and_refresh();
        if (*err != 0) return R_FAIL;
        fresh = refactored = true;
      }
      // Limits, checkpoint, verdicts and cutoff; a verdict on values with
      // updates pending is confirmed after a refactorization first.
      int r = dual_find_pivi_phase2();
      const int v = term_check(r >= 0);
      if (v >= 0) return v;
      if (g->wfact != WFACT_NO) {
        // A request right after a refactorization with no iteration in
        // between would repeat forever.
        if (refactored && ++idle_refacts > 5) {
          *err = VXERR_NUMERIC_INSTABILITY;
          return R_FAIL;
        }
        continue;
      }
      idle_refacts = 0;
      if (refactored && progress_monitor()) return R_SWITCH;
      if (r < 0) {
        request(WFACT_CHKFSB, __LINE__);
        continue;
      }
      const int p = g->rbas[r];
      const bool to_up = x[p] > ub[p];
      std::fill(rho.begin(), rho.end(), 0.0);
      rho[r] = 1.0;
      if (solve(rho, 2) != 0) {
        request(WFACT_NUMERR, __LINE__);
        if (fresh) {
          *err = VXERR_NUMERIC_INSTABILITY;
          return R_FAIL;
        }
        continue;
      }
      double rnorm = 0.0;
      for (int i = 0; i < m; i++) rnorm += rho[i] * rho[i];
      w[r] = std::max(rnorm, 1e-12);
      dual_pivot_row(&rows, g->cbas, rho.data(), alpha.data(), alist);
      const double slope = to_up ? x[p] - ub[p] : lb[p] - x[p];
      int q = dual_ratio_test(g->cbas, lb.data(), ub.data(), d.data(), alpha.data(), alist,
                              to_up ? 1 : -1, slope, dtol, ptol, inf, cands, flips);
      if (q < 0) {
        if (fresh) return R_INF;
        request(WFACT_CHKUNB, __LINE__);
        *err = refactor_and_refresh();
        if (*err != 0) return R_FAIL;
        fresh = true;
        continue;
      }
      // Entering column.
      std::fill(aq.begin(), aq.end(), 0.0);
      {
        const spx_col_t &c = g->col[q];
        for (int k = 0; k < c.len; k++) aq[c.ind[k]] += c.val[k];
      }
      if (solve(aq, 1) != 0) {
        request(WFACT_NUMERR, __LINE__);
        if (++rejects > 10) {
          *err = VXERR_NUMERIC_INSTABILITY;
          return R_FAIL;
        }
        continue;
      }
      const double arq = aq[r];
      const double diff = std::fabs(arq - alpha[q]);
      if (!(std::fabs(arq) > 1e-11) || diff > 1e-6 * (1.0 + std::fabs(arq))) {
        if (!fresh) {
          request(WFACT_NUMERR, __LINE__);
          *err = refactor_and_refresh();
          if (*err != 0) return R_FAIL;
          fresh = true;
          continue;
        }
        if (!(std::fabs(arq) > 1e-11) || diff > 1e-3 * (1.0 + std::fabs(arq))) {
          // Unstable pivot even on a fresh factor: leave this row out by
          // relaxing its weight and try another one.
          if (++rejects > 10) {
            *err = VXERR_NUMERIC_INSTABILITY;
            return R_FAIL;
          }
          w[r] *= 1e6;
          continue;
        }
      }
      rejects = 0;
      tau.assign(rho.begin(), rho.end());
      if (solve(tau, 0) != 0) std::fill(tau.begin(), tau.end(), 0.0);
      // Bound flips.
      if (!flips.empty()) {
        std::fill(work.begin(), work.end(), 0.0);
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
          const spx_col_t &c = g->col[j];
          for (int k = 0; k < c.len; k++) work[c.ind[k]] += c.val[k] * dx;
        }
        if (solve(work, 0) == 0)
          for (int i = 0; i < m; i++) x[g->rbas[i]] -= work[i];
      }
      // Duals.
      double dq = d[q];
      const double aq_row = alpha[q];
      double theta_d = dq / aq_row;
      if ((to_up && theta_d < 0) || (!to_up && theta_d > 0)) {
        // A slightly infeasible entering reduced cost: shift its cost.
        cost[q] -= dq;
        theta_d = 0.0;
      }
      if (theta_d != 0.0)
        for (int j : alist) d[j] -= theta_d * alpha[j];
      d[q] = 0.0;
      d[p] = -theta_d;
      // Primal step.
      const double bound = to_up ? ub[p] : lb[p];
      const double theta_p = (x[p] - bound) / arq;
      for (int i = 0; i < m; i++) x[g->rbas[i]] -= theta_p * aq[i];
      x[q] += theta_p;
      x[p] = bound;
      // Steepest-edge weights.
      dual_dse_update(w.data(), m, r, aq.data(), tau.data());
      // Basis change.
      g->cbas[p] = (to_up && lb[p] != ub[p]) ? ST_UP : ST_LO;
      g->rbas[r] = q;
      g->cbas[q] = r;
      if (dual_rowcopy_update(&rows, g->cbas, q, p) != 0) dual_rowcopy_partition(&rows, g->cbas);
      g->pivi = r;
      g->pivj = q;
      g->vleave = p;
      g->pivot = arq;
      g->rdc_pos = dq > 0 ? 1 : 0;
      if (VXI_lu_update(g) != 0) request(WFACT_BUPERR, __LINE__);
      g->fiter++;
      g->iter += 1;
      if (g->wfact == WFACT_NO) {
        const int lw = VXI_lu_get_wfact(g);
        if (lw != WFACT_NO) request(lw, __LINE__);
      }
      fresh = false;
      if (theta_d == 0.0) g->ndegen++;
      if (static_cast<long long>(g->iter) % 100 == 0) {
        log_stats();
        vxi_spx_iter_log(g, 'D', 0);
      }
    }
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
      if (g->cbas[j] < 0) set_status_by_d(j);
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
    g->dinfsum = dsum;
    g->ndinf = nd;
  }

  int run();
  void finish();
  void entry_log();
  void verdict_log(int prev);
};

// Dual passes started in the process, shown in the entry line.
std::atomic<int> g_dual_calls{0};

// Entry line of a pass at the record's print level.
void Dual::entry_log() {
  if (g->prtfg == 0 || g->model == nullptr) return;
  int nfix = 0;
  for (int i = 0; i < m; i++) {
    const int j = g->rbas[i];
    if (j >= 0 && j < N && olb[j] == oub[j]) nfix++;
  }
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
    for (int i = 0; i < m; i++) {
      std::fill(rho.begin(), rho.end(), 0.0);
      rho[i] = 1.0;
      double s = 1.0;
      if (solve(rho, 2) == 0) {
        s = 0.0;
        for (int k = 0; k < m; k++) s += rho[k] * rho[k];
      }
      w[i] = std::max(s, 1e-12);
    }
  } else {
    std::fill(w.begin(), w.end(), 1.0);
  }
  for (int i = 0; i < m; i++)
    if (!(w[i] > 0) || !std::isfinite(w[i])) w[i] = 1.0;

  int r = R_OPT;
  bool dual_infeasible = false;
  for (int round = 0; round < 6; round++) {
    int bad = settle_statuses(&err);
    if (bad < 0) return err;
    if (bad > 0) {
      r = phase1(&err);
      if (r == R_FAIL) return err;
      if (r == R_SWITCH) return VXERR_NUMERIC_INSTABILITY;
      if (r != R_OPT) break;
      bad = settle_statuses(&err);
      if (bad < 0) return err;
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
    if (bad == 0 && dual_find_pivi_phase2() < 0) break;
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
  switch (r) {
    case R_OPT: g->xstat = XSTAT_OPT; break;
    case R_INF: g->xstat = XSTAT_INF; break;
    case R_ITER: g->xstat = XSTAT_ITERLIM; break;
    case R_TIME: g->xstat = XSTAT_TIMELIM; break;
    case R_INTR: g->xstat = XSTAT_INTERRUPT; break;
    case R_CUTOFF:
      g->xstat = XSTAT_CUTOFF;
      if (g->prtfg > 1 && g->model != nullptr) log_stats();
      break;
    case -2: g->xstat = XSTAT_UNB; break;
    default: g->xstat = XSTAT_INF; break;
  }
  return 0;
}

void Dual::finish() {
  cost = ocost;
  if (compute_redcost() != 0) std::fill(y.begin(), y.end(), 0.0);
  double obj = 0.0;
  for (int j = 0; j < nt; j++) {
    g->xval[j] = x[j];
    g->rdc[j] = d[j];
    obj += ocost[j] * x[j];
  }
  for (int i = 0; i < m; i++) {
    g->rdc[N + i] = y[i];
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
  s.finish();
  if (rc == 0 && s.term_logged != glp->xstat) s.verdict_log(XSTAT_CONT);
  return rc;
}
