#include "clib/simplex/primal_ratio.h"

#include <climits>
#include <cmath>

#include "clib/base/model.h"
#include "clib/simplex/glp.h"

namespace {

// Bound at which the basic variable of the entry blocks, or false when it
// does not block. alpha > 0: the variable decreases.
bool block1(char f, double alpha, double l, double u, double infinity, double *b) {
  const bool dec = alpha > 0;
  switch (f) {
    case 'A':
      if (!dec) return false;
      *b = u;
      return true;
    case 'B':
      if (dec) return false;
      *b = l;
      return true;
    case 'L':
    case 'N':
    case 'U':
    case 'X':
      if (dec) {
        *b = l;
        return true;
      }
      if (u >= infinity) return false;
      *b = u;
      return true;
    case 'F':
      // No finite lower bound: a finite upper bound still blocks an
      // increase, so a phase-1 step never pushes such a variable above it.
      if (dec || u >= infinity) return false;
      *b = u;
      return true;
    default:
      return false;
  }
}

bool block2(char f, double alpha, double l, double u, double infinity, double *b) {
  if (alpha > 0) {
    if (f == 'F' || l <= -infinity) return false;
    *b = l;
    return true;
  }
  if (u >= infinity) return false;
  *b = u;
  return true;
}

inline int pos_of(const spvec_t *v, int k) { return v->count < 0 ? k : v->ind[k]; }

void log_msg(pratio_ctx_t *c, const char *fmt, int a, int b, unsigned tries) {
  glp_t *g = c->glp;
  if (g == nullptr || g->model == nullptr || (c->prtfg & 0x400) == 0) return;
  VXlogmod(g->model, g->prtfg, fmt, 'P', g->nfct, g->iter, a, b, tries);
}

int run(pratio_ctx_t *c, int which, int m, const spvec_t *pivcol, const double *rhs1,
        const char *rhsf, double reps2, double tol, double infinity, int *iwork, double *dwork,
        double *step) {
  *step = infinity;
  double T = infinity;
  int ncand = 0;
  c->nrat = 0;
  c->hbound = infinity;
  const int len = pivcol->count < 0 ? m : pivcol->count;
  if (len < 1) return -2;
  // Pass 1: running Harris bound and candidate list.
  for (int k = 0; k < len; k++) {
    const double a = pivcol->val[k];
    if (!(a > tol || a < -tol)) continue;
    const int i = pos_of(pivcol, k);
    const int j = c->rbas[i];
    const double x = rhs1[i];
    double b = 0.0;
    const bool blocks = which == 1 ? block1(rhsf[i], a, c->clb[j], c->cub[j], infinity, &b)
                                   : block2(rhsf[i], a, c->clb[j], c->cub[j], infinity, &b);
    if (!blocks) continue;
    const double r = (x - b) / a;
    const double rr = a > 0 ? (x - b + reps2) / a : (x - b - reps2) / a;
    if (r <= T) {
      iwork[ncand] = k;
      dwork[ncand] = r;
      ncand++;
      if (rr < T) T = rr;
    }
  }
  if (ncand == 0 || T >= infinity) {
    for (int s = 0; s < ncand; s++) iwork[s] = 0, dwork[s] = 0.0;
    return -2;
  }
  c->hbound = T;
  // Randomised choice while stalling.
  int randix = -2;
  if (c->randomize && c->draw != nullptr) {
    int s = 0;
    unsigned tries = 0;
    for (; tries < 2u * static_cast<unsigned>(ncand); tries++) {
      s = c->draw(c->draw_state, ncand - 1);
      if (dwork[s] <= T && std::fabs(pivcol->val[iwork[s]]) > tol) {
        randix = iwork[s];
        *step = dwork[s];
        break;
      }
    }
    const char *fmt =
        which == 1 ? "\n%c%6d %8.0f : WARNING: randomized pivot ratio-1 due to stalling: %d of %d, (tries=%u)"
                   : "\n%c%6d %8.0f : WARNING: randomized pivot ratio-2 due to stalling : %d of %d, (tries=%u)";
    log_msg(c, fmt, s, ncand, tries);
  }
  int ix = -2;
  double best = 0.0;
  if (which == 2 && c->min_index) {
    int vmin = INT_MAX;
    ix = vxi_get_pmrat_ixmin(c, ncand, randix, step, &best, pivcol, T, iwork, dwork, &ix, &vmin);
    if (ix == INT_MAX) ix = -2;
  } else {
    for (int s = 0; s < ncand; s++) {
      const int k = iwork[s];
      const double r = dwork[s];
      iwork[s] = 0;
      dwork[s] = 0.0;
      if (randix >= 0 || r > T) continue;
      c->nrat++;
      const double aa = std::fabs(pivcol->val[k]);
      if (aa > best) {
        best = aa;
        ix = k;
        *step = r;
      }
    }
  }
  const int chosen = randix >= 0 ? randix : ix;
  if (chosen >= 0 && (c->prtfg & 0x400) != 0 && c->glp != nullptr && c->glp->model != nullptr) {
    const double piv = std::fabs(pivcol->val[chosen]);
    const double lim = which == 1 ? c->pvteps : tol;
    if (piv < 100.0 * c->reps || *step < -lim) {
      const int i = pos_of(pivcol, chosen);
      glp_t *g = c->glp;
      VXlogmod(g->model, g->prtfg,
               "\n%c%6d %8.0f : WARNING: rat1=%e, mrat1=%e, pivcoe=%e, rhsi=%e, rhsi-u=%e, rhsf=%c, "
               "npcand=%d, randix=%d, ix=%d",
               'P', g->nfct, g->iter, T, *step, piv, rhs1[i], rhs1[i] - c->cub[c->rbas[i]], rhsf[i],
               ncand, randix, chosen);
    }
  }
  return chosen >= 0 ? chosen : -2;
}

}  // namespace

int vxi_get_pmrat_ixmin(pratio_ctx_t *c, int ncand, int randix, double *step, double *best,
                        const spvec_t *pivcol, double hbound, int *iwork, double *dwork, int *ix,
                        int *vmin) {
  int chosen = INT_MAX;
  for (int s = 0; s < ncand; s++) {
    const int k = iwork[s];
    const double r = dwork[s];
    iwork[s] = 0;
    dwork[s] = 0.0;
    if (randix >= 0 || r > hbound) continue;
    c->nrat++;
    const double aa = std::fabs(pivcol->val[k]);
    if (aa > *best) {
      *best = aa;
      *step = r;
      const int v = c->rbas[pos_of(pivcol, k)];
      if (v < *vmin) {
        *vmin = v;
        chosen = k;
      }
    }
  }
  *ix = chosen;
  return chosen;
}

int ratio1(pratio_ctx_t *c, int m, const spvec_t *pivcol, const double *rhs1, const char *rhsf,
           double reps2, double tol, double infinity, int *iwork, double *dwork, double *step) {
  return run(c, 1, m, pivcol, rhs1, rhsf, reps2, tol, infinity, iwork, dwork, step);
}

int ratio2(pratio_ctx_t *c, int m, const spvec_t *pivcol, const double *rhs1, const char *rhsf,
           double reps2, double tol, double infinity, int *iwork, double *dwork, double *step) {
  return run(c, 2, m, pivcol, rhs1, rhsf, reps2, tol, infinity, iwork, dwork, step);
}
