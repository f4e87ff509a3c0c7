// Termination checks of the dual simplex.
#include "clib/simplex/dual_check.h"

#include <cmath>

#include "clib/base/model.h"
#include "clib/simplex/checkpoint.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/lu_interface.h"
#include "clib/simplex/pivot_history.h"
#include "clib/simplex/simplex_status.h"

int check_if_feas_ceps(const glp_t *glp, double tol) {
  if (glp == nullptr || glp->cbas == nullptr || glp->rdc == nullptr || glp->clb == nullptr ||
      glp->cub == nullptr)
    return 1;
  const int nt = glp->n + glp->m;
  const bool phase3 = glp->dphase == 3;
  for (int k = 0; k < nt; k++) {
    if (glp->clb[k] == glp->cub[k]) continue;
    const double d = glp->rdc[k];
    switch (glp->cbas[k]) {
      case -1:
        if (d < -tol) return 0;
        break;
      case -2:
        if (phase3 ? d < -tol : d > tol) return 0;
        break;
      case -3:
        if (std::fabs(d) > tol) return 0;
        break;
      default:
        break;
    }
  }
  return 1;
}

namespace {

bool tracing(const glp_t *g) { return g->prtfg > 0 && g->model != nullptr; }

// Sets the status s, with the status line when it changes.
void set_xstat(glp_t *g, const dual_term_t *st, int s, int line) {
  if (g->xstat == s) return;
  if (tracing(g))
    VXlogmod(g->model, 1,
             "\n%c%6d %8.0f : new xstat(%d):%s (cur:%d), lustat=%d, fiter=%d, npinf=%d, "
             "ndinf=%d(%d), pivj=%d, pivi=%d, vleave=%d, pvteps=%g, file=%s(%d) %s%s",
             st->mletter, g->nfct, g->iter, s, glp_xstat_name(s), g->xstat, VXI_lu_stat(g), g->fiter,
             g->npinf, g->ndinf, st->ndinftrue, g->pivj, g->pivi, g->pivi < 0 ? -1 : g->vleave,
             g->pvteps, st->unit, line, g->npinf == 0 ? "(PF)" : "", g->ndinf == 0 ? "(DF)" : "");
  g->xstat = s;
}

// Asks for a refactorization with reason w.
void request(glp_t *g, const dual_term_t *st, int w, int line) {
  if (tracing(g)) {
    const int j = g->pivj;
    const bool known = j >= 0 && j < g->n + g->m && g->cbas != nullptr;
    VXlogmod(g->model, 1,
             "\n%c%6d %8.0f : new wfact(%d):%s (#cnt:%d), fiter=%d, npinf=%d, ndinf=%d, cbas=%d, "
             "pivj=%d, pivi=%d, vleave=%d, rdc=%g, top=%d, ceps=%g, reps=%g, mkweps=%g, pvteps=%g, "
             "file=%s(%d) %s%s %s",
             st->mletter, g->nfct, g->iter, w, szWFACT_[w], g->wfact_cnt[w] + 1, g->fiter, g->npinf,
             g->ndinf, known ? g->cbas[j] : -99, j, g->pivi, g->vleave,
             known && g->rdc != nullptr ? g->rdc[j] : 0.0,
             g->pivhist[0] != nullptr ? g->pivhist[0]->top : -1, g->ceps, g->reps, g->mkweps,
             g->pvteps, st->unit, line, g->npinf == 0 ? "(PF)" : "", g->ndinf == 0 ? "(DF)" : "", "");
  }
  g->wfact_cnt[w]++;
  g->wfact = w;
}

void record_progress(glp_t *g, dual_term_t *st) {
  st->npinfprev = g->npinf;
  st->ndinfprev = g->ndinf;
  st->lastobj = st->curobj;
  st->pinfref = g->pinfsum;
  g->lastdinf = g->dinfsum;
}

// Takes the perturbation out of (sign -1) or puts it back into (sign +1)
// the reduced costs of the nonbasic variables at a bound. In phase 3 the
// upper-bound side has the opposite sign.
void shift_perturbation(glp_t *g, int sign, bool phase3) {
  if (g->cycc == nullptr || g->rdc == nullptr) return;
  const int nt = g->n + g->m;
  for (int k = 0; k < nt; k++) {
    if (g->cbas[k] == -1)
      g->rdc[k] += sign * g->cycc[k];
    else if (g->cbas[k] == -2)
      g->rdc[k] += (phase3 ? -sign : sign) * g->cycc[k];
  }
}

// Objective cutoff. Returns 1 when the check must stop here (request made
// or objective unscaled), 2 when the cutoff was not tested or was declined
// (the caller goes on), 0 after setting XSTAT_CUTOFF.
int cutoff_check(glp_t *g, double ceps0, int *objunscaled, double *oscalsaved, dual_term_t *st,
                 int eta, bool phase3) {
  if (st->usecutoff == 0 || g->ndinf != 0 || !(st->objcomp > g->objsense * st->cutoff) ||
      g->wfact != WFACT_NO || (g->xstat != XSTAT_CONT && g->xstat != XSTAT_SWITCH))
    return 2;
  if (g->perturb == 1 && st->ndinftrue > 0) {
    st->cutoffcnt1++;
    return 2;
  }
  st->cutoffcnt2++;
  if (eta != 0) {
    request(g, st, WFACT_CHKFSB, __LINE__);
    return 1;
  }
  const bool unpert = g->perturb == 1;
  if (unpert) shift_perturbation(g, -1, phase3);
  if (*objunscaled == 0) {
    if (g->oscal < 1.0 && g->n >= 1 && g->rdc != nullptr) {
      int cnt = 0;
      for (int k = 0; k < g->n; k++) {
        const double d = g->rdc[k] / g->oscal;
        switch (g->cbas[k]) {
          case -1:
            if (d < -ceps0) cnt++;
            break;
          case -2:
            if (phase3 ? d < -ceps0 : d > ceps0) cnt++;
            break;
          case -3:
            if (std::fabs(d) > ceps0) cnt++;
            break;
          default:
            break;
        }
      }
      if (cnt > 0) {
        g->ndinf = cnt;
        g->ceps = ceps0;
        request(g, st, WFACT_CHKOPT, __LINE__);
        set_xstat(g, st, XSTAT_CONT, __LINE__);
        *objunscaled = 1;
        *oscalsaved = g->oscal;
        if (g->objv != nullptr)
          for (int k = 0; k < g->n; k++) g->objv[k] /= g->oscal;
        g->oscal = 1.0;
        return 1;
      }
    }
  } else if (g->ceps > ceps0 && check_if_feas_ceps(g, ceps0) == 0) {
    if (unpert) shift_perturbation(g, 1, phase3);
    return 2;
  }
  if (g->prtfg > 1 && g->model != nullptr)
    VXlogmod(g->model, 1, "\nWarning: stopping at cutoff obj=%e ", st->objcomp);
  set_xstat(g, st, XSTAT_CUTOFF, __LINE__);
  return 0;
}

}  // namespace

int check_terminate_phase12(glp_t *glp, double ceps0, int *objunscaled, double *oscalsaved,
                            dual_term_t *st) {
  glp_t *g = glp;
  if (g == nullptr || st == nullptr || objunscaled == nullptr || oscalsaved == nullptr) return 0;
  const int eta = VXI_lu_eta_size(g);
  if (g->wfact != WFACT_NO || g->xstat != XSTAT_CONT) return 0;
  if (eta != 0) {
    if (g->dphase == 1 && g->ndinf == 0) {
      request(g, st, WFACT_PHASECHG, __LINE__);
      st->nmodetgl++;
      if (st->nmodetgl % 11 == 0 && std::sqrt(g->ynorm) * g->ceps > g->lastdinf) {
        const double nc = 5.0 * g->ceps;
        if (nc < st->minopttol) {
          g->ceps = st->minopttol;
        } else if (nc <= st->maxopttol) {
          g->ceps = nc;
          if (tracing(g))
            VXlogmod(g->model, 1, "\n%c%6d %8.0f : new ceps:%e (factor:%e), file=%s(%d)", st->mletter,
                     g->nfct, g->iter, g->ceps, 5.0, st->unit, __LINE__);
        }
        st->cepsbase = g->ceps;
      }
      return 0;
    }
  } else {
    const int cnt = g->wfact_cnt[WFACT_CHKFSB];
    if (st->nmodetgl > 100 || (cnt > 100 && cnt % 11 == 1)) {
      set_xstat(g, st, XSTAT_SWITCH, __LINE__);
      return 0;
    }
  }
  if (st->ilim >= 0 && g->iter + st->iterprev >= st->ilim) {
    set_xstat(g, st, XSTAT_ITERLIM, __LINE__);
    return 0;
  }
  if (g->model != nullptr) {
    const int rc = timelapsed(g->model, st->start, 1, 0, st->tlim);
    if (rc > 0) {
      set_xstat(g, st, XSTAT_TIMELIM, __LINE__);
      return rc;
    }
    if (rc < 0) {
      if (g->prtfg > 1) VXlogmod(g->model, 1, "\nWarning: user break (stat = %d).", rc);
      return rc;
    }
  }
  if (st->rhscndlen == 0) {
    if (eta != 0) {
      request(g, st, WFACT_CHKFSB, __LINE__);
    } else if (g->perturb == 0) {
      if (g->ndinf == 0)
        set_xstat(g, st, g->npinf == 0 ? XSTAT_OPT : XSTAT_INF, __LINE__);
      else
        set_xstat(g, st, XSTAT_INFORUNB, __LINE__);
    } else {
      if (g->ndinf > 0)
        request(g, st, WFACT_CHKUNB, __LINE__);
      else
        request(g, st, g->npinf > 0 ? WFACT_CHKFSB : WFACT_CHKOPT, __LINE__);
      g->perturb = 0;
      g->dphase = 0;
    }
    record_progress(g, st);
  }
  cutoff_check(g, ceps0, objunscaled, oscalsaved, st, eta, false);
  return 0;
}

int check_terminate_phase3(glp_t *glp, double ceps0, int *objunscaled, double *oscalsaved,
                           dual_term_t *st) {
  glp_t *g = glp;
  if (g == nullptr || st == nullptr || objunscaled == nullptr || oscalsaved == nullptr) return 0;
  const int eta = VXI_lu_eta_size(g);
  if (g->wfact != WFACT_NO || (g->xstat != XSTAT_CONT && g->xstat != XSTAT_SWITCH)) return 0;
  if (st->ilim >= 0 && g->iter + st->iterprev >= st->ilim) {
    set_xstat(g, st, XSTAT_ITERLIM, __LINE__);
    return 0;
  }
  if (g->model != nullptr) {
    const int rc = timelapsed(g->model, st->start, 1, 0, st->tlim);
    if (rc > 0) {
      set_xstat(g, st, XSTAT_TIMELIM, __LINE__);
      return 0;
    }
    if (rc < 0) return rc;
  }
  const int c = cutoff_check(g, ceps0, objunscaled, oscalsaved, st, eta, true);
  if (c == 1) return 0;
  if (c == 2 && g->dpickrow == 0 && st->rhscndlen == 0) {
    if (eta != 0) {
      request(g, st, WFACT_CHKOPT, __LINE__);
    } else if (g->perturb == 0) {
      if (g->ndinf == 0)
        set_xstat(g, st, g->npinf == 0 ? XSTAT_OPT : XSTAT_INF, __LINE__);
      else
        set_xstat(g, st, XSTAT_SWITCH, __LINE__);
    } else if (g->ndinf == 0) {
      set_xstat(g, st, XSTAT_SWITCH, __LINE__);
    } else {
      bool moved = false;
      for (int k = 0; k < g->n && g->cycc != nullptr && g->rdc != nullptr; k++) {
        if (g->cub[k] >= g->bndinf || g->rdc[k] != 0.0) continue;
        if (g->cbas[k] == -1 && g->cycc[k] > g->ceps) {
          g->cbas[k] = -2;
          g->rdc[k] = g->cycc[k];
        } else if (g->cbas[k] == -2 && g->cycc[k] < -g->ceps) {
          g->cbas[k] = -1;
          g->rdc[k] = -g->cycc[k];
        } else {
          continue;
        }
        g->cycc[k] = 0.0;
        moved = true;
        request(g, st, WFACT_CHKOPT, __LINE__);
      }
      if (moved) {
        request(g, st, WFACT_CHKOPT, __LINE__);
      } else {
        if (g->bigM < 1e20) g->bigM *= 10.0;
        set_xstat(g, st, XSTAT_INF, __LINE__);
      }
    }
    record_progress(g, st);
  }
  if (g->perturb == 1 && eta == 0 && g->wfact == WFACT_NO &&
      (g->xstat == XSTAT_OPT || g->xstat == XSTAT_INF)) {
    g->perturb = 0;
    if (st->nbshift > 0) {
      set_xstat(g, st, XSTAT_CONT, __LINE__);
      request(g, st, WFACT_CHKOPT, __LINE__);
    } else if (g->cycc != nullptr) {
      shift_perturbation(g, -1, true);
      for (int k = 0; k < g->n + g->m; k++) g->cycc[k] = 0.0;
    }
  }
  return 0;
}
