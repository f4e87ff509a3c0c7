// Progress monitor and perturbation of the primal simplex.
#include "clib/simplex/primal_progress.h"

#include <algorithm>
#include <cmath>

#include "clib/base/model.h"
#include "clib/simplex/basis_update.h"
#include "clib/simplex/col_marks.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/lu_interface.h"
#include "clib/simplex/objrow.h"
#include "clib/simplex/pivot_history.h"
#include "clib/simplex/simplex_log.h"
#include "clib/simplex/simplex_status.h"
#include "clib/simplex/splex_pam.h"
#include "clib/simplex/spx_utils.h"
#include "varno/random.h"

#define PLOG(glp, fmt, ...)                                                               \
  do {                                                                                    \
    if ((glp)->prtfg != 0 && (glp)->model != nullptr)                                     \
      VXlogmod((glp)->model, (glp)->prtfg, fmt, 'P', (glp)->nfct, (glp)->iter, __VA_ARGS__); \
  } while (0)

namespace {

const double kTwo52 = 4503599627370496.0;

bool devex_on(const glp_t *glp) { return glp->stpedg != 0; }

void switch_to_partial(glp_t *glp) {
  glp->stpedg = 0;
  glp->pprice = 0;
  glp->ppartial = 2;
}

// Phase objective with the infeasibility weighted by bigM.
double composite(const glp_t *glp, double obj, double pinf) { return obj + glp->bigM * pinf; }

// Newest entry and the one before it of the progress ring (prev is null
// while the ring holds a single entry).
void ring_pair(const simhist_t *r, const simhist_rec_t **cur, const simhist_rec_t **prev) {
  *cur = nullptr;
  *prev = nullptr;
  if (r == nullptr || r->entries == nullptr || r->top < 0 || r->size <= 0) return;
  *cur = &r->entries[r->top];
  if (r->top > 0)
    *prev = &r->entries[r->top - 1];
  else if (r->wraps > 0)
    *prev = &r->entries[r->size - 1];
}

// Shared part of both variants once the size is updated: moves the basic
// variables at a bound inward by the amounts delta_of gives (magnitudes),
// never farther than the range of the variable, so that no perturbed value
// crosses its other bound.
template <class F>
void perturb_common(glp_t *glp, F delta_of) {
  const int m = glp->m;
  const double osc = glp->oscal != 0 ? glp->oscal : 1.0;
  for (int i = 0; i < m; i++) {
    const char letter = glp->rhsf[i];
    if (letter != 'L' && letter != 'U') continue;
    const int v = glp->rbas[i];
    // Inward move, kept within [clb, cub] from the present value.
    const double x = glp->xval[v];
    double mag = delta_of(i, v, letter);
    if (letter == 'L')
      mag = std::max(glp->clb[v] - x, std::min(mag, glp->cub[v] - x));
    else
      mag = std::max(x - glp->cub[v], std::min(mag, x - glp->clb[v]));
    if (!(mag != 0.0)) continue;
    const double d = letter == 'L' ? mag : -mag;  // signed move
    glp->xval[v] += d;
    const double bound = letter == 'L' ? glp->clb[v] : glp->cub[v];
    if (std::fabs(glp->xval[v] - bound) > glp->reps) glp->rhsf[i] = 'N';
    if (glp->objv != nullptr) glp->objint += glp->objsense * d * glp->objv[v] / osc;
    const spx_col_t &c = glp->col[v];
    for (int k = 0; k < c.len; k++) {
      const int r = c.ind[k];
      if (r >= 0 && r < m) glp->rhspert[r] += c.val[k] * d;
    }
  }
  double s = 0.0;
  for (int r = 0; r < m; r++) s += glp->rhspert[r] * glp->rhspert[r];
  glp->pertsumsq = s;
}

bool can_perturb(const glp_t *glp) {
  return glp->m > 0 && glp->rhsf != nullptr && glp->rhspert != nullptr && glp->rbas != nullptr &&
         glp->xval != nullptr && glp->clb != nullptr && glp->cub != nullptr && glp->col != nullptr;
}

void perturb_start_log(glp_t *glp) {
  if (!glp->perturb) {
    PLOG(glp, "\n%c%6d %8.0f : starting   perturbation(%d), ptval=%e, fiter=%d, file=%s(%d)",
         glp->npert, glp->ptval, glp->fiter, "pprogress", __LINE__);
    glp->perturb = 1;
  } else {
    PLOG(glp, "\n%c%6d %8.0f : restarting perturbation(%d), ptval=%e, fiter=%d, file=%s(%d)",
         glp->npert, glp->ptval, glp->fiter, "pprogress", __LINE__);
  }
}

}  // namespace

void pperturb_remove(glp_t *glp, int line) {
  if (glp->perturb)
    PLOG(glp, "\n%c%6d %8.0f : removing perturbation(%d), file=%s(%d)", glp->npert, "pprogress", line);
  glp->perturb = 0;
  vxi_spx_request_wfact(glp, WFACT_ENDPERT, "pprogress", line);
}

int pperturb0(glp_t *glp) {
  if (glp == nullptr || !can_perturb(glp)) return 1;
  perturb_start_log(glp);
  if (glp->ptval > 2.220446049250313e-16 && glp->npert > 0) glp->ptval *= 0.2;
  glp->npert++;
  const int m = glp->m;
  perturb_common(glp, [&](int, int v, char letter) {
    double u = 0.5;
    int k = 0;
    if (glp->rg != nullptr) {
      u = VXgetDoubleRV(glp->rg);
      k = VXgetInt32RV(glp->rg, 0, m - 1);
    }
    return (0.5 / m) * glp->ptval * (k + (k + 1) * u) * std::min(1.0, 0.5 * glp->cub[v]);
  });
  return 0;
}

int pperturb1(glp_t *glp) {
  if (glp == nullptr || !can_perturb(glp)) return 1;
  perturb_start_log(glp);
  if (glp->ptval > 1e-16 && glp->npert > 0 && glp->npert % 3 == 0) glp->ptval *= 0.5;
  glp->npert++;
  perturb_common(glp, [&](int, int v, char letter) {
    const double u = glp->rg != nullptr ? VXgetDoubleRV(glp->rg) : 0.5;
    const double target = u * glp->reps * (1.0 - glp->ptval);
    if (letter == 'L') return (glp->clb[v] + target) - glp->xval[v];
    return glp->xval[v] - (glp->cub[v] - target);
  });
  return 0;
}

int pperturb(glp_t *glp) {
  if (glp == nullptr) return 1;
  return (glp->i_LP_UMODE & GLP_LPU_PLEX) ? pperturb1(glp) : pperturb0(glp);
}

int pevent_noimp(glp_t *glp, int *perturbed) {
  glp->nnoimp++;
  if (glp->nnoimp <= 10) return 0;
  if (glp->ptval > 1e-10) {
    PLOG(glp, "\n%c%6d %8.0f : no improvements (cnt=%d).. ptval=%e", glp->nnoimp, glp->ptval);
    pperturb(glp);
    glp->nnoimp = 0;
    if (perturbed) *perturbed = 1;
  } else if (glp->perturb || glp->nnoimp > 100) {
    PLOG(glp, "\n%c%6d %8.0f : no improvements (cnt=%d).. ptval threshold reached %e", glp->nnoimp,
         glp->ptval);
    pperturb_remove(glp, __LINE__);
    if ((glp->dpswitch > 0 || glp->nnoimp > 100) && glp->maxoc > 0) return 2;
  }
  if (glp->toldeg > 0 && 0.9 * (glp->iter - glp->olditer) > glp->toldeg - glp->olddeg) {
    glp->badnum++;
    if (glp->badnum == 10 && devex_on(glp)) {
      PLOG(glp, "\n%c%6d %8.0f : switch to partial%s", "");
      switch_to_partial(glp);
    }
  }
  if (glp->badnum > 24) {
    PLOG(glp, "\n%c%6d %8.0f : badnum threshold reached (cnt=%d)..", glp->badnum);
    if (!glp->perturb) return (glp->state & GLP_PROVEN_PFEAS) ? 2 : 1;
    pperturb_remove(glp, __LINE__);
  }
  return 0;
}

int pevent_nworse(glp_t *glp, int *perturbed) {
  glp->nworse++;
  if (glp->nworse > 20) {
    if (glp->ptval > 1e-10) {
      PLOG(glp, "\n%c%6d %8.0f : inferior solutions%s", "");
      pperturb(glp);
      if (perturbed) *perturbed = 1;
    }
    glp->nworse = 0;
    glp->badnum++;
    if (glp->badnum == 10 && devex_on(glp)) {
      PLOG(glp, "\n%c%6d %8.0f : severe degrading of solutions.%s", "");
      PLOG(glp, "\n%c%6d %8.0f : switch to partial%s", "");
      switch_to_partial(glp);
    }
    if (glp->badnum > 24) {
      if (glp->state & GLP_PROVEN_PFEAS) return 2;
      if (!glp->perturb) return 1;
      pperturb_remove(glp, __LINE__);
    }
  } else if (glp->nworse % 4 == 0) {
    if (glp->refacfrq > 100 && glp->refacfrq - 9 > glp->refacfrq_min) {
      glp->refacfrq -= 10;
      PLOG(glp, "\n%c%6d %8.0f : new refactfrq:%d (change:%d), fiter=%d, file=%s(%d)", glp->refacfrq,
           -10, glp->fiter, "pprogress", __LINE__);
    }
    if (std::fabs(composite(glp, glp->objint, glp->pinfeps)) < 1e10 &&
        glp->pinfeps > 100 * glp->reps && glp->objint + glp->ceps > glp->lastobj) {
      const double f = 0.2 * glp->ceps;
      if (f < glp->minopttol) {
        glp->ceps = glp->minopttol;
      } else if (f <= glp->cepsmax) {
        PLOG(glp, "\n%c%6d %8.0f : new ceps:%e (factor:%e), file=%s(%d)", f, 0.2, "pprogress", __LINE__);
        glp->ceps = f;
      }
      glp->cepsbase = glp->ceps;
    }
  }
  double tol = 0.0;
  if (VXI_lu_get_dpar(glp, 1103, &tol) == 0 && tol < 0.2 && 2 * tol >= 0.001 && 2 * tol <= 0.9) {
    const int st = VXI_lu_set_dpar(glp, 1103, 2 * tol);
    if (st == 0 || st == 2010)
      PLOG(glp, "\n%c%6d %8.0f : new mkweps:%g, fiter:%d, rcond:%g, cond2est:%g, file=%s(%d)",
           glp->mkweps, glp->fiter, glp->rcond, glp->cond2est, "pprogress", __LINE__);
  }
  return 0;
}

int pprogress(glp_t *glp) {
  glp->state &= ~GLP_HAS_IMPROVED;
  int perturbed = 0;
  int res = 0;
  const simhist_rec_t *cur = nullptr, *prev = nullptr;
  if (glp->proghist != nullptr) {
    simhist_update(glp, glp->proghist);
    ring_pair(glp->proghist, &cur, &prev);
    if (cur != nullptr) {
      // The entry carries the objective and infeasibility of this check
      // and the count of an installed dynamic objective.
      simhist_rec_t *e = const_cast<simhist_rec_t *>(cur);
      e->pobj = glp->objint;
      e->sumpinf = glp->pinfeps;
      e->cnt1 = glp->nfrac;
    }
  }
  // 2. Dynamic objective: progress is a falling reported count.
  if (glp->dynobjfn != nullptr) {
    if (prev != nullptr) res = cur->cnt1 >= prev->cnt1 ? 5 : 0;
    pprinfo2(glp);
    return res;
  }
  // 3. Next-best-solution mode.
  if (glp->model != nullptr && glp->model->splex_pam != nullptr &&
      (glp->model->splex_pam->spxflags & 0x8000000)) {
    pprinfo2(glp);
    return 0;
  }
  // 4. Cycling threshold.
  if (glp->kcycle >= 20) {
    PLOG(glp, "\n%c%6d %8.0f : WARNING: cycling threshold (%d) reached", glp->kcycle);
    pprinfo2(glp);
    return (glp->dpswitch == 1 || glp->dpswitch == 2) ? 2 : 3;
  }
  // 5. Cycling by leaving variable.
  if (glp->proghist != nullptr) {
    const int j = simhist_chkcyc(glp, glp->proghist, -1, 15, 5, 2);
    if (j >= 0) {
      vxi_exclude_col(glp, j, "pprogress", __LINE__);
      glp->kcycle++;
      int nr = -1;
      if (glp->ratrange > 2 && glp->ratrange != 3 && glp->ratrange0 > 2)
        nr = 3;
      else if (glp->ratrange <= 2 && glp->ratrange0 > 3)
        nr = 4;
      if (nr > 0) {
        const int ierr = VXI_lu_set_ipar(glp, 1000, nr);
        if (ierr == 0) {
          PLOG(glp, "\n%c%6d %8.0f : set ratrange:%d (old:%d), ierr=%d, file=%s(%d)", nr,
               glp->ratrange, ierr, "pprogress", __LINE__);
          glp->ratrange = nr;
        }
      }
    } else if (j == -2) {
      glp->kcycle++;
    }
  }
  // 6. References of a restored basis.
  if (prev != nullptr && glp->iter > 2 && (glp->state & GLP_RESTORED_BAS)) {
    glp->lastobj = prev->pobj;
    glp->pinfref = prev->sumpinf;
  }
  // 7. Change since the last check.
  const double dp = glp->pinfeps - glp->pinfref;
  const double dobj = glp->objint - glp->lastobj;
  double v, ref, cmp, now;
  const bool by_pinf = glp->pinfref != 0 && std::fabs(dp) > glp->progabs;
  if (by_pinf) {
    v = dp;
    ref = std::fabs(glp->pinfref);
    cmp = glp->bestpinf;
    now = glp->pinfeps;
  } else if (glp->pinfeps != 0) {
    const double last = composite(glp, glp->lastobj, glp->pinfref);
    v = composite(glp, glp->objint, glp->pinfeps) - last;
    ref = std::fabs(last);
    cmp = glp->bestobj;
    now = composite(glp, glp->objint, glp->pinfeps);
  } else {
    v = dobj;
    ref = std::fabs(glp->lastobj);
    cmp = glp->bestobj;
    now = glp->objint;
  }
  const double C = glp->progrel * ref;
  // 8. No improvement.
  if ((-C < v && v < C) ||
      (std::fabs(v) < glp->progabs && std::fabs(v) < 1e-6 * std::max(1e-4, ref))) {
    res = pevent_noimp(glp, &perturbed);
    glp->nimprove = 0;
    if (res != 0) {
      pprinfo2(glp);
      return res;
    }
  } else {
    glp->nnoimp = 0;
  }
  if (v > C) {
    // 9. Worse.
    if ((glp->prtfg & 0x100) && (glp->prtfg & 0x40) && glp->pivhist[0] != nullptr)
      dbg_disp_simhist(glp, glp->pivhist[0], glp->iter - 100);
    if (dp > 100 * glp->reps && glp->progabs >= dobj) {
      res = pevent_nworse(glp, &perturbed);
      if (res != 0) {
        pprinfo2(glp);
        return res;
      }
    }
  } else if (glp->pinfeps <= glp->bestpinf - 1e-12 ||
             (glp->bestpinf < 1e-12 && glp->pinfeps <= 0)) {
    // 10. Not worse.
    if (std::fabs(glp->objint) > 1e9 && glp->bestpinf > glp->reps && glp->pinfeps <= 0) {
      const double want = std::max(std::fabs(glp->objint), 1000.0) / std::sqrt(glp->ceps);
      while (want > glp->bigM && glp->bigM < kTwo52) {
        glp->bigM *= 10;
        PLOG(glp, "\n%c%6d %8.0f : new bigM:%e (factor:%e), file=%s(%d)", glp->bigM, 10.0, "pprogress",
             __LINE__);
      }
    }
    if (cmp > now || glp->objint < glp->bestobj) {
      glp->bestobj = glp->objint;
      glp->bestpinf = glp->pinfeps;
      if (glp->cbas != nullptr && glp->bestbas.cbas != nullptr)
        VXI_spx_save_curbas(glp, &glp->bestbas);
      glp->state |= GLP_HAS_IMPROVED;
      glp->nworse = 0;
      glp->nimprove++;
      if (glp->nimprove > 30 && glp->ratrange > 0 && glp->ratrange < glp->ratrange0) {
        const int ierr = VXI_lu_set_ipar(glp, 1000, glp->ratrange + 1);
        if (ierr == 0) {
          PLOG(glp, "\n%c%6d %8.0f : new ratrange:%d (old:%d), ierr=%d, file=%s(%d)",
               glp->ratrange + 1, glp->ratrange, ierr, "pprogress", __LINE__);
          glp->ratrange++;
        }
      }
    }
  }
  // 11. New references.
  glp->pinfref = glp->pinfeps;
  glp->lastobj = glp->objint;
  glp->lastdinf = glp->dinfsum;
  glp->ndinfprev = glp->ndinf;
  // 12. Perturbation triggers.
  const long long it = static_cast<long long>(glp->iter);
  const bool checkpoint = it % 20 == 1;
  if (!perturbed) {
    bool done = false;
    if (checkpoint && it > 2 && glp->iter - glp->olditer > 0.75 * 20 * glp->refacfrq &&
        !(glp->wfact >= 4 && glp->wfact <= 7) && !(glp->state & GLP_HAS_IMPROVED)) {
      if (glp->toldeg - glp->olddeg > 0.9 * (glp->iter - glp->olditer) && glp->ptval > 1e-12 &&
          glp->iter != 0) {
        PLOG(glp, "\n%c%6d %8.0f : too many degenerate iterations.(%d/%g)",
             static_cast<int>(glp->toldeg - glp->olddeg), glp->iter - glp->olditer);
        pperturb(glp);
        done = true;
      }
    }
    if (!done && vxi_spx_is_prepert(glp)) {
      if (glp->prtfg != 0 && glp->model != nullptr)
        VXlogmod(glp->model, glp->prtfg, "\nPrimal pre-perturbation...");
      pperturb(glp);
    }
  }
  // 13. Checkpoint.
  if (checkpoint) {
    glp->olditer = glp->iter;
    glp->olddeg = glp->toldeg;
  }
  // 14. Bests.
  if (glp->bestpinf >= 0) {
    glp->bestnpinf = std::min(glp->bestnpinf, glp->npinf);
    glp->bestpinf = std::min(glp->bestpinf, glp->pinfref);
  } else {
    glp->bestnpinf = glp->npinf;
    glp->bestpinf = glp->pinfref;
  }
  if (glp->dinfsum < glp->bestdinf - glp->ceps) glp->bestdinf = glp->dinfsum;
  pprinfo2(glp);
  return 0;
}
