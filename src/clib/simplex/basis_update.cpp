// Basis update and recovery.
#include "clib/simplex/basis_update.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "clib/base/model.h"
#include "clib/simplex/basis_load.h"
#include "clib/simplex/basis_verify.h"
#include "clib/simplex/bounds_shift.h"
#include "clib/simplex/col_marks.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/lu_interface.h"
#include "clib/simplex/norm_reset.h"
#include "clib/simplex/objrow.h"
#include "clib/simplex/pass_services.h"
#include "clib/simplex/pivot_history.h"
#include "clib/simplex/splex_pam.h"

namespace {

const double kEps52 = 2.220446049250313e-16;
const double kEps26 = 1.4901161193847656e-8;
const double kTwo52 = 4503599627370496.0;

bool detailed(const glp_t *g) { return (g->prtfg & 256) != 0; }
bool logging(const glp_t *g) { return g->prtfg != 0; }
char L(const glp_t *g) { return vxi_spx_method_letter(g); }
int top_of(const glp_t *g) { return g->pivhist[0] ? g->pivhist[0]->top : -1; }

void reason_line(glp_t *g, int reason, int line, const char *suffix) {
  int nt = g->n + g->m;
  int cb = (g->pivj >= 0 && g->pivj < nt) ? g->cbas[g->pivj] : -99;
  double rdc = (g->pivj >= 0 && g->pivj < nt && g->rdc) ? g->rdc[g->pivj] : 0.0;
  VXlogmod(g->model, g->prtfg,
           "\n%c%6d %8.0f : new wfact(%d):%s (#cnt:%d), fiter=%d, npinf=%d, ndinf=%d, cbas=%d, "
           "pivj=%d, pivi=%d, vleave=%d, rdc=%g, top=%d, ceps=%g, reps=%g, mkweps=%g, pvteps=%g, "
           "file=%s(%d) %s%s %s",
           L(g), g->nfct, g->iter, reason, szWFACT_[reason], g->evcount[reason] + 1, g->fiter,
           g->npinf, g->ndinf, cb, g->pivj, g->pivi, g->pivi >= 0 ? g->vleave : -1, rdc, top_of(g),
           g->ceps, g->reps, g->mkweps, g->pvteps, "bupdate.c", line, g->npinf == 0 ? "(PF)" : "",
           g->ndinf == 0 ? "(DF)" : "", suffix);
}

void set_reason(glp_t *g, int reason) {
  g->evcount[reason]++;
  g->wfact_cnt[reason]++;
  g->wfact = reason;
}

char pos_char(const glp_t *g, int j) {
  double lo = g->clb[j];
  return (lo <= -g->bndinf || lo >= g->bndinf) ? 'F' : 'N';
}

// Takes back the pending pivot and rejects the entering column.
void undo_current_pivot(glp_t *g) {
  if (g->pivi == -2 || g->pivj < 0) return;
  if (g->pivi < 0) {
    int &s = g->cbas[g->pivj];
    s = s == -1 ? -2 : (s == -2 ? -1 : s);
  } else {
    int p = g->pivi, out = g->vleave;
    if (out >= 0 && out < g->n + g->m) {
      g->cbas[out] = p;
      g->rbas[p] = out;
      g->rhsf[p] = pos_char(g, out);
    }
    g->cbas[g->pivj] = g->jstat_old;
    if (detailed(g))
      VXlogmod(g->model, g->prtfg,
               "\n%c%6d %8.0f :Previous basis is restored, pivi:%d, in:%d, out:%d (rej:%d)", L(g),
               g->nfct, g->iter, p, out, g->pivj, 1);
  }
  vxi_reject_col(g, g->pivj, "bupdate.c", 110);
}

void reset_weights_identity(glp_t *g) {
  if (g->stpedg == 1 && g->dnorm)
    for (int i = 0; i < g->m; i++) g->dnorm[i] = 1.0;
  else if (g->stpedg == 2 && g->pweight) {
    for (int j = 0; j < g->n; j++) g->pweight[j] = 1.0;
    for (int i = 0; i < g->m; i++) g->pweight[g->n + i] = 0.0;
  }
}

bool ensure_copy(double **dst, const double *src, int count) {
  if (src == nullptr) return false;
  if (*dst == nullptr) {
    *dst = static_cast<double *>(std::malloc(sizeof(double) * (count > 0 ? count : 1)));
    if (*dst == nullptr) return false;
  }
  std::memcpy(*dst, src, sizeof(double) * count);
  return true;
}

int update_path(glp_t *g) {
  if (g->pivi < 0) return 0;
  int status = VXI_lu_update(g);
  double rcond = VXI_lu_get_rcond(g);
  int eta = VXI_lu_eta_size(g);
  if (status == 2) return 2;
  if (status == 4) {
    if (logging(g))
      VXlogmod(g->model, g->prtfg, "\n%c%6d %8.0f :WARNING: LU update returned CLU_OUT_OF_SPACE, pivj=%d",
               L(g), g->nfct, g->iter, g->pivj);
    if (g->prtfg > 0) reason_line(g, WFACT_LUSPACE, 1188, "");
    set_reason(g, WFACT_LUSPACE);
    return 4;
  }
  if (status == 1) {
    if (logging(g))
      VXlogmod(g->model, g->prtfg,
               "\n%c%6d %8.0f :WARNING: LU update returned CLU_SINGULAR, pivj=%d, rcond:%g, m=%d, "
               "rank=%d, ratrange=%d",
               L(g), g->nfct, g->iter, g->pivj, rcond, g->m, VXI_lu_get_rank(g), g->ratrange);
    if (g->prtfg > 0) reason_line(g, WFACT_BUPERR, 1197, "(*BERR)");
    set_reason(g, WFACT_BUPERR);
    return 1;
  }
  if (eta >= g->refacfrq) {
    g->wfact = WFACT_LUSPACE;
    return 4;
  }
  if (status != 0) return status;
  g->nupdates++;
  if (rcond < kEps52) {
    if (detailed(g)) {
      g->cond2est = VXI_lu_get_condest(g, 2);
      g->cond4est = VXI_lu_get_condest(g, 4);
      VXlogmod(g->model, g->prtfg,
               "\n%c%6d %8.0f : WARNING: too small rcond:%g, cond2est:%g, fiter=%d, pivi=%d, "
               "pivj=%d, vleave:%d, %s(%d)",
               L(g), g->nfct, g->iter, rcond, g->cond2est, g->fiter, g->pivi, g->pivj, g->vleave,
               "bupdate.c", 1221);
    }
    if (g->prtfg > 0) reason_line(g, WFACT_BUPERR, 1223, "(*BERR)");
    set_reason(g, WFACT_BUPERR);
    return 1;
  }
  return 0;
}

void pvteps_line(glp_t *g, const char *fmt, double a, double b, int line) {
  if (logging(g))
    VXlogmod(g->model, g->prtfg, fmt, L(g), g->nfct, g->iter, a, b, g->fiter, "bupdate.c", line);
}

int singular_handling(glp_t *g, int flag, int fstatus) {
  if (logging(g))
    VXlogmod(g->model, g->prtfg,
             "\n%c%6d %8.0f :WARNING: LU factorz returned CLU_SINGULAR(%d), recovering (pivj=%d, "
             "rcond:%g, m=%d, rank=%d, top:%d, ratrange:%d), bhash:%llx",
             L(g), g->nfct, g->iter, flag, g->pivj, VXI_lu_get_rcond(g), g->m, VXI_lu_get_rank(g),
             top_of(g), g->ratrange, static_cast<unsigned long long>(g->bhash));
  int method = g->basrecov;
  if (method == 1 && fstatus == 1 &&
      (g->fallbas.nused > 7 || (g->fallbas.nused > 1 && g->cond1est > kTwo52))) {
    method = 2;
    if (logging(g))
      VXlogmod(g->model, g->prtfg, "\n%c%6d %8.0f : Switched to basis recovery method %d", L(g),
               g->nfct, g->iter, method);
  }
  if (g->ratrange > 2 && g->ratrange - 1 <= g->ratrange0 &&
      VXI_lu_set_ipar(g, 1000, g->ratrange - 1) == 0) {
    if (logging(g))
      VXlogmod(g->model, g->prtfg,
               "\n%c%6d %8.0f : new ratrange:%d (old:%d), ierr=%d, file=%s(%d)", L(g), g->nfct,
               g->iter, g->ratrange - 1, g->ratrange, 0, "bupdate.c", 1039);
    g->ratrange -= 1;
  }
  double t = g->mkweps;
  double reported = 0.0;
  if (VXI_lu_get_dpar(g, 1103, &reported) == 0 && reported > 0) t = reported;
  if (t <= 0.88 && t + 0.02 >= g->mkweps) {
    VXI_lu_set_dpar(g, 1103, t + 0.02);
    g->mkweps = t + 0.02;
    if (logging(g))
      VXlogmod(g->model, g->prtfg,
               "\n%c%6d %8.0f : new _mkweps:%g, fiter:%d, rcond:%g, cond2est:%g, file=%s(%d)",
               L(g), g->nfct, g->iter, t + 0.02, g->fiter, g->rcond, g->cond2est, "bupdate.c", 1042);
  }
  int nfact = 0, extra = 0, r;
  if (method <= 1) {
    if (g->pord == 1) {
      if (g->dpickrow == 0) {
        g->dpickrow = 2;
      } else {
        g->dpickrow++;
        if (detailed(g))
          VXlogmod(g->model, g->prtfg, "\n%c%6d %8.0f :Warning: increased dpickrow = %d", L(g),
                   g->nfct, g->iter, g->dpickrow);
      }
    }
    r = recover_basis1(g, &nfact);
  } else if (method == 3) {
    r = recover_basis3(g, &nfact, &extra);
  } else {
    r = recover_basis2(g, &nfact, &extra);
  }
  switch (r) {
    case 0: {
      if (detailed(g))
        VXlogmod(g->model, g->prtfg, "\n%c%6d %8.0f : Stable basis is constructed, #nrolls:%d, top:%d",
                 L(g), g->nfct, g->iter, method == 3 ? extra : 0, top_of(g));
      std::snprintf(g->msg, sizeof g->msg, "%s (%d) ", " basis recovery", method);
      int res;
      if (countbas(g, g->msg) != 0) {
        res = 3;
      } else {
        VXI_spx_save_curbas(g, &g->fallbas);
        res = 0;
      }
      vxi_adjust_param(g);
      return res;
    }
    case 1:
    case 2:
    case 3:
    case 4: {
      static const char *const texts[] = {
          "\n%c%6d %8.0f : Singularity persists during basis recovery. ",
          "\n%c%6d %8.0f : Ran out of memory during basis recovery, quiting...",
          "\n%c%6d %8.0f : Numeric error during basis recovery. ",
          "\n%c%6d %8.0f : Ran out of space during basis recovery, quiting..."};
      if (detailed(g)) VXlogmod(g->model, g->prtfg, texts[r - 1], L(g), g->nfct, g->iter);
      return r;
    }
    default: return r;
  }
}

int refactor_path(glp_t *g) {
  int umode = 542;
  if (g->model && g->model->splex_pam) umode = g->model->splex_pam->umode;
  g->fiter = 0;
  g->fiter2 = 0;
  int reason = g->wfact;
  if (reason >= WFACT_CHKOPT && reason <= WFACT_CHKUNB) {
    if (g->nexclude) vxi_unexclude_allcol(g);
    if (g->nshift) vxi_remove_pshifts(g);
  }
  if (g->nreject) vxi_unreject_allcol(g);
  if (g->rejrow_countdown > 0 && --g->rejrow_countdown == 0) {
    vxi_unreject_allrow(g);
    if (g->nreject) vxi_unreject_allcol(g);
  }
  if (reason == WFACT_BUPERR) {
    undo_current_pivot(g);
    vxi_restore_prevbas(g, 1);
    g->pivi = 0;
    g->pivj = -1;
    if (g->pord == 1) reset_nnb(g);
  } else if (reason == WFACT_NUMERR && (g->state & GLP_RESTORE_BAS)) {
    if (g->has_bestbas)
      vxi_restore_bestbas(g);
    else
      vxi_restore_oldbas(g);
    g->state &= ~GLP_RESTORE_BAS;
    g->pivi = 0;
    g->pivj = -1;
  }
  g->npcand = VXI_lu_npcand(g);
  int status = VXI_lu_fact(g);
  int code = status, flag = 0;
  bool counted = false, to_singular = false;
  if (g->rcond < kEps26) {
    if (g->cond2est > kTwo52) {
      if (detailed(g))
        VXlogmod(g->model, g->prtfg,
                 "\n%c%6d %8.0f : WARNING: too high cond2est:%g, fiter=%d, pivi=%d, pivj=%d, "
                 "vleave:%d, %s(%d)",
                 L(g), g->nfct, g->iter, g->cond2est, g->fiter, g->pivi, g->pivj, g->vleave,
                 "bupdate.c", 950);
      g->nfct++;
      g->nupdates = 0;
      counted = true;
      flag = 1;
      to_singular = true;
    } else if (g->cond2est > 1e12) {
      code = vxi_check_condest(g, nullptr);
      if (g->cond1est > kTwo52) {
        code = 1;
        flag = 1;
      }
      if (umode & 512) {
        double p = g->pvteps * 5;
        if (p > g->pvtmin && p < g->pvtmax) {
          g->pvteps = p;
          pvteps_line(g, "\n%c%6d %8.0f : new pvteps:%e (factor:%e), fiter=%d, file=%s(%d)", p, 5,
                      961);
        }
      }
    } else if (g->cond2est > 1e11) {
      if (umode & 512) {
        double p = g->pvteps * 2;
        if (p > g->pvtmin && p < g->pvtmax) {
          g->pvteps = p;
          pvteps_line(g, "\n%c%6d %8.0f : new pvteps:%e (factor:%e), fiter=%d, file=%s(%d)", p, 2,
                      965);
        }
      }
    } else if (umode & 512) {
      if (g->pvteps0 != g->pvteps && g->pvteps0 >= g->pvtmin && g->pvteps0 <= g->pvtmax) {
        pvteps_line(g, "\n%c%6d %8.0f : set pvteps:%e (%e), fiter=%d, file=%s(%d)", g->pvteps0,
                    g->pvteps, 969);
        g->pvteps = g->pvteps0;
      }
    }
  }
  int result;
  if (!counted) {
    g->nfct++;
    g->nupdates = 0;
    if (g->rcond < kEps52) {
      flag = 1;
      to_singular = true;
    } else if (code == 1) {
      to_singular = true;
    }
  }
  if (to_singular) {
    result = singular_handling(g, flag, status);
  } else if (code != 0) {
    result = code;
  } else {
    g->is_identity = 0;
    if (g->pord == 1 && g->dpickrow != 0) {
      if (detailed(g) && g->dpickrow > 1)
        VXlogmod(g->model, g->prtfg, "\n%c%6d %8.0f :Warning: reset dpickrow = 1", L(g), g->nfct,
                 g->iter);
      g->dpickrow = 1;
    }
    VXI_spx_save_curbas(g, &g->fallbas);
    result = 0;
  }
  VXI_lu_get_iinfo(g, 21502, &g->lu_iinfo[0]);
  VXI_lu_get_iinfo(g, 21503, &g->lu_iinfo[1]);
  return result;
}

}  // namespace

int VXI_spx_bupdate(glp_t *glp) {
  if (glp == nullptr) return 3;
  if (glp->wfact == WFACT_NO) return update_path(glp);
  int r = refactor_path(glp);
  if (r == 0) glp->wfact = WFACT_NO;
  return r;
}

int VXI_spx_save_curbas(glp_t *glp, savedbas_t *rec) {
  const int nt = glp->n + glp->m;
  if (rec->cbas == nullptr || rec->len != nt) {
    std::free(rec->cbas);
    rec->cbas = static_cast<int *>(std::calloc(nt > 0 ? nt : 1, sizeof(int)));
    rec->len = rec->cbas ? nt : 0;
    rec->nused = 0;
    if (rec->cbas == nullptr) return 0;
  }
  rec->iter = glp->iter;
  rec->top = top_of(glp);
  rec->cond2est = glp->cond2est;
  rec->rcond = glp->rcond;
  int changes = 0;
  for (int j = 0; j < nt; j++) {
    int s = glp->cbas[j];
    if (rec->nused != 0 && s < 0 && s != rec->cbas[j]) changes++;
    rec->cbas[j] = s;
  }
  if (glp->stpedg == 2) ensure_copy(&glp->pweight0, glp->pweight, nt);
  if (glp->stpedg == 1) ensure_copy(&glp->dnorm0, glp->dnorm, glp->m);
  ensure_copy(&glp->cycc0, glp->cycc, nt);
  ensure_copy(&glp->rpert0, glp->rpert, glp->m);
  const char *kind = rec->best ? "best" : "fallback";
  if (changes > 0 || rec->nused == 0) {
    rec->nused = 0;
    if (detailed(glp))
      VXlogmod(glp->model, glp->prtfg,
               "\n%c%6d %8.0f :Saved current basis as the %s basis, top:%d, cond2est:%g, rcond:%g, "
               "bhash=%llx",
               L(glp), glp->nfct, glp->iter, kind, rec->top, rec->cond2est, rec->rcond, 0ULL);
  } else if (detailed(glp)) {
    VXlogmod(glp->model, glp->prtfg,
             "\n%c%6d %8.0f :WARNING: current basis already the fallback basis, top:%d, bhash=%llx",
             L(glp), glp->nfct, glp->iter, rec->top, 0ULL);
  }
  return 0;
}

int vxi_restore_bas(glp_t *glp, savedbas_t *rec) {
  const int nt = glp->n + glp->m;
  if (rec == nullptr || rec->cbas == nullptr || rec->len != nt) return 3;
  rec->nused++;
  rec->ncalls++;
  glp->state |= GLP_RESTORED_BAS;
  const double thr = glp->bndinf, thr2 = glp->bndlim;
  for (int j = 0; j < nt; j++) {
    int s = rec->cbas[j];
    if (s >= 0) {
      if (s < glp->m) {
        glp->rbas[s] = j;
        if (glp->pord == 0) glp->rhsf[s] = glp->clb[j] <= -thr ? 'F' : 'N';
      }
    } else if (glp->dphase == 3) {
      double lo = glp->clb[j], up = glp->cub[j];
      if (lo <= -thr) {
        s = -3;
      } else if (glp->pord == 1) {
        if (lo <= -thr2)
          s = -3;
        else if (up >= thr || up >= thr2)
          s = -1;
      } else if (up >= thr) {
        s = -1;
      }
    }
    glp->cbas[j] = s;
  }
  if (glp->pord == 1) reset_nnb(glp);
  glp->bas_replaced = 1;
  if (logging(glp))
    VXlogmod(glp->model, glp->prtfg,
             rec->best ? "\n%c%6d %8.0f : restored best basis (#nused:%d, #ncalls:%d, iter-saved:%g, "
                         "hist_idx:%d, cond2est:%g, rcond:%g, bhash:%llx)"
                       : "\n%c%6d %8.0f : restored fallback basis (#nused:%d, #ncalls:%d, "
                         "iter-saved:%g, hist_idx:%d, cond2est:%g, rcond:%g, bhash:%llx)",
             L(glp), glp->nfct, glp->iter, rec->nused, rec->ncalls, rec->iter, rec->top,
             rec->cond2est, rec->rcond, 0ULL);
  int r = vxi_reset_norms(glp, 1);
  if (glp->nshift) vxi_remove_pshifts(glp);
  return r;
}

int vxi_restore_bestbas(glp_t *glp) { return vxi_restore_bas(glp, &glp->bestbas); }
int vxi_restore_oldbas(glp_t *glp) { return vxi_restore_bas(glp, &glp->fallbas); }

int vxi_restore_prevbas(glp_t *glp, int reject) {
  simhist_t *r = glp->pivhist[0];
  if (r == nullptr || r->top < 0 || r->size <= 0) {
    if (detailed(glp))
      VXlogmod(glp->model, glp->prtfg,
               "\n%c%6d %8.0f : WARNING: cannot rollback, no iterations were logged (top:%d)", L(glp),
               glp->nfct, glp->iter, r ? r->top : -1);
    return -1;
  }
  if (r->top == r->tail) {
    if (detailed(glp))
      VXlogmod(glp->model, glp->prtfg,
               "\n%c%6d %8.0f : WARNING: cannot rollback, reached to tail:%d (top:%d)", L(glp),
               glp->nfct, glp->iter, r->tail, r->top);
    return -1;
  }
  const simhist_rec_t e = r->entries[r->top];
  const int nt = glp->n + glp->m;
  if (e.pivj < 0 || e.pivj >= nt) return -1;
  if (e.pivi >= 0) {
    if (e.vleave >= 0 && e.vleave < nt && e.pivi < glp->m) {
      glp->cbas[e.vleave] = e.pivi;
      glp->rbas[e.pivi] = e.vleave;
      glp->rhsf[e.pivi] = pos_char(glp, e.vleave);
    }
    glp->cbas[e.pivj] = e.pivbas;
  } else {
    int &s = glp->cbas[e.pivj];
    if (s == -1)
      s = -2;
    else if (s == -2)
      s = -1;
    else if (logging(glp))
      VXlogmod(glp->model, glp->prtfg, "\nWARNING: swing bound cbas[%d]=%d, lb=%g, ub=%g", e.pivj, s,
               glp->clb[e.pivj], glp->cub[e.pivj]);
  }
  glp->perturb = e.per;
  r->top--;
  if (r->top < 0) r->top = r->size - 1;
  if (detailed(glp))
    VXlogmod(glp->model, glp->prtfg,
             "\n%c%6d %8.0f : Basis is rolled back to iter %g (top:%d), pivi:%d, in:%d, out:%d, "
             "pivbas=%d (rej:%d)",
             L(glp), glp->nfct, glp->iter, r->entries[r->top].it, r->top, e.pivi, e.vleave, e.pivj,
             e.pivbas, reject);
  if (reject) vxi_reject_col(glp, e.pivj, "bupdate.c", 190);
  return r->top;
}

int vxi_restore_prevfac(glp_t *glp, int *steps) {
  simhist_t *r = glp->pivhist[0];
  int cnt = 0, last = -1;
  auto prev_of = [&](int top) -> int {
    if (top > 0) return top - 1;
    if (r->wraps > 0) return r->size - 1;
    return -1;
  };
  if (r != nullptr && r->top >= 0 && r->size > 0) {
    last = r->top;
    int p = prev_of(r->top);
    while (p >= 0 && r->entries[r->top].fiter > r->entries[p].fiter) {
      int res = vxi_restore_prevbas(glp, r->entries[r->top].fiter <= 2);
      if (res < 0) break;
      last = res;
      cnt++;
      if (cnt > r->size) break;
      p = prev_of(r->top);
    }
    if (prev_of(r->top) < 0 && cnt == 0 && r->top == 0 && r->wraps == 0) last = r->top;
  }
  vxi_reset_norms(glp, 1);
  if (steps) *steps = cnt;
  if (logging(glp))
    VXlogmod(glp->model, glp->prtfg, "\n%c%6d %8.0f : rolled back to previous fact in %d steps, top:%d, size:%d",
             L(glp), glp->nfct, glp->iter, cnt, last, r ? r->size : 0);
  if (glp->pord == 1) reset_nnb(glp);
  return r == nullptr || (r->top < 0) ? -1 : last;
}

int recover_basis1(glp_t *glp, int *nfact) {
  if (glp->is_identity) {
    reset_weights_identity(glp);
    return 0;
  }
  int r = vxi_restore_oldbas(glp);
  if (r != 0) return r;
  if (glp->refacfrq <= GLP_REFACFRQ_MIN || glp->iter == 0) return 3;
  int st = VXI_lu_fact(glp);
  if (nfact) (*nfact)++;
  if (st == 0) {
    vxi_reset_prgstats(glp);
    return 0;
  }
  if (st == 2 || st == 4) return st;
  return 3;
}

int recover_basis2(glp_t *glp, int *nfact, int *npivots) {
  if (nfact) *nfact = 0;
  if (npivots) *npivots = 0;
  int result;
  if (glp->is_identity) {
    reset_weights_identity(glp);
    return 0;
  }
  int st = VXI_lu_stat(glp);
  if (st != 1) {
    result = st;
  } else {
    result = 3;
    for (int round = 0; round <= glp->m; round++) {
      if (detailed(glp))
        VXlogmod(glp->model, glp->prtfg, "\n%c%6d %8.0f : %s: Pivoting in artificials...", L(glp),
                 glp->nfct, glp->iter, "vxi_restore_artbas");
      int nsing = 0;
      VXI_lu_sing_num(glp, &nsing);
      if (nsing < 1) {
        if (detailed(glp)) {
          VXlogmod(glp->model, glp->prtfg,
                   "\n%c%6d %8.0f : %s: Warning -- no dependent rows/cols were found.", L(glp),
                   glp->nfct, glp->iter, "vxi_restore_artbas");
          VXlogmod(glp->model, glp->prtfg, "\n%c%6d %8.0f : %s: Terminating with numerical error.",
                   L(glp), glp->nfct, glp->iter, "vxi_restore_artbas");
        }
        result = 3;
        break;
      }
      bool failed = false;
      for (int k = 0; k < nsing; k++) {
        int pos = -1, row = -1;
        VXI_lu_sing_idx(glp, &pos, &row, k);
        if (pos < 0 || pos >= glp->m || row < 0 || row >= glp->m) {
          failed = true;
          break;
        }
        int slack = glp->n + row;
        glp->pivi = pos;
        glp->pivj = slack;
        glp->vleave = glp->rbas[pos];
        int p = 0;
        if (vxi_spx_baschg(glp, slack, glp->vleave, -1, &p) != 0) {
          failed = true;
          break;
        }
        if (detailed(glp))
          VXlogmod(glp->model, glp->prtfg, "\n%c%6d %8.0f : %s: pivout=%6d, pivin=%6d at row=%6d",
                   L(glp), glp->nfct, glp->iter, "vxi_restore_artbas", glp->vleave, slack, pos);
        glp->iter += 1;
        simhist_update(glp, glp->pivhist[0]);
      }
      if (failed) {
        glp->pivi = -2;
        glp->pivj = -1;
        result = 3;
        break;
      }
      if (npivots) *npivots += nsing;
      st = VXI_lu_fact(glp);
      if (nfact) (*nfact)++;
      if (logging(glp))
        VXlogmod(glp->model, glp->prtfg, "\n%c%6d %8.0f : pivoted-in %d artificial vars, rank:%d (%d)",
                 L(glp), glp->nfct, glp->iter, nsing, VXI_lu_get_rank(glp), glp->m);
      if (st == 1) {
        if (detailed(glp))
          VXlogmod(glp->model, glp->prtfg,
                   "\n%c%6d %8.0f :%s: Repaired basis is still singular... Adding more artificial vars...",
                   L(glp), glp->nfct, glp->iter, "recover_basis2");
        continue;
      }
      if (st == 0) {
        vxi_reset_prgstats(glp);
        result = vxi_reset_norms(glp, 0);
      } else {
        result = st;
      }
      break;
    }
  }
  if (logging(glp)) {
    VXlogmod(glp->model, glp->prtfg, "\n Basis recovery (2) terminated (retval=%d). ", result);
    VXlogmod(glp->model, glp->prtfg, " rcond(B)   : %g", glp->rcond);
    VXlogmod(glp->model, glp->prtfg, " cond2est(B): %g", glp->cond2est);
    VXlogmod(glp->model, glp->prtfg, " cond4est(B): %g", glp->cond4est);
  }
  return result;
}

int recover_basis3(glp_t *glp, int *nfact, int *nrolls) {
  if (nfact) *nfact = 0;
  if (glp->is_identity) {
    reset_weights_identity(glp);
    return 0;
  }
  if ((glp->prtfg & 256) && (glp->prtfg & 64))
    dbg_disp_simhist(glp, glp->pivhist[0], glp->fallbas.iter);
  undo_current_pivot(glp);
  int steps = 0;
  if (vxi_restore_prevfac(glp, &steps) < 0) return recover_basis1(glp, nfact);
  steps++;
  if (glp->ratrange != 2 && glp->ratrange0 > 1 && VXI_lu_set_ipar(glp, 1000, 2) == 0) {
    if (logging(glp))
      VXlogmod(glp->model, glp->prtfg, "\n%c%6d %8.0f : set ratrange:%d (old:%d), ierr=%d, file=%s(%d)",
               L(glp), glp->nfct, glp->iter, 2, glp->ratrange, 0, "bupdate.c", 817);
    glp->ratrange = 2;
  }
  int st = VXI_lu_fact(glp);
  if (nfact) (*nfact)++;
  int result = st;
  if (st == 1 && detailed(glp))
    VXlogmod(glp->model, glp->prtfg, "\n%c%6d %8.0f : Repaired basis is still singular... ", L(glp),
             glp->nfct, glp->iter);
  else if (st == 3 && detailed(glp))
    VXlogmod(glp->model, glp->prtfg, "\n%c%6d %8.0f : Numeric error during basis recovery. ", L(glp),
             glp->nfct, glp->iter);
  else if (st == 2 && detailed(glp))
    VXlogmod(glp->model, glp->prtfg, "\n%c%6d %8.0f : Out-of-memory during basis recovery. ", L(glp),
             glp->nfct, glp->iter);
  if (st == 0) {
    glp->pivi = 0;
    glp->pivj = -1;
    result = vxi_reset_norms(glp, 0);
  }
  if (nrolls) *nrolls = steps;
  glp->nrolls = steps;
  return result;
}

void vxi_reset_prgstats(glp_t *glp) {
  glp->pivi = 0;
  glp->pivj = -1;
  if (detailed(glp) && glp->perturb != 0)
    VXlogmod(glp->model, glp->prtfg, "\n%c%6d %8.0f : removing perturbation(%d), file=%s(%d)", L(glp),
             glp->nfct, glp->iter, static_cast<int>(glp->pertmag), "bupdate.c", 56);
  glp->perturb = 0;
  glp->prgcnt = 0;
  glp->bas_replaced = 1;
  for (int k = 0; k < 4; k++) glp->prg[k] = 1e30;
}

void vxi_adjust_param(glp_t *glp) {
  if (glp->refacfrq - 9 > GLP_REFACFRQ_MIN) {
    glp->refacfrq -= 10;
    if (logging(glp))
      VXlogmod(glp->model, glp->prtfg,
               "\n%c%6d %8.0f : new refactfrq:%d (change:%d), fiter=%d, file=%s(%d)", L(glp),
               glp->nfct, glp->iter, glp->refacfrq, -10, glp->fiter, "bupdate.c", 71);
  }
}
