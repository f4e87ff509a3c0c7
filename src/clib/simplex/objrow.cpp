// Objective row and objective cut.
#include "clib/simplex/objrow.h"

#include <cmath>
#include <vector>

#include "clib/base/model.h"
#include "clib/simplex/basis_load.h"
#include "clib/simplex/basis_verify.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/objrow.h"
#include "clib/simplex/recompute.h"
#include "clib/simplex/lp_export.h"
#include "clib/simplex/pivot_history.h"
#include "varno/errors.h"

#include "clib/simplex/lu_interface.h"

namespace {

void resize_row(glp_t *glp, int delta) {
  const int n = glp->n;
  glp->m += delta;
  glp->nonz += delta * (n + 1);
  for (int j = 0; j < n - 1; j++)
    if (glp->colflags[j] & 0x100) glp->col[j].len += delta;
  glp->col[n - 1].len += delta;
}

// Entering column of variable j in basis positions: alpha = B^-1 a_j.
// Returns 0 or the engine's code.
int entering_column(glp_t *glp, int j, std::vector<double> &alpha) {
  const int m = glp->m;
  std::vector<int> i1(m + 1), i2(m + 1);
  std::vector<double> v1(m + 1, 0.0), v2(m + 1, 0.0);
  spvec_t in{}, out{};
  in.count = -1;
  in.ind = i1.data();
  in.val = v1.data();
  out.count = -1;
  out.ind = i2.data();
  out.val = v2.data();
  const spx_col_t &c = glp->col[j];
  for (int k = 0; k < c.len; k++) v1[c.ind[k]] += c.val[k];
  int st = VXI_lu_ftran(glp, &in, &out, 0);
  alpha.assign(m, 0.0);
  if (out.count < 0)
    for (int i = 0; i < m; i++) alpha[i] = out.val[i];
  else
    for (int k = 0; k < out.count; k++) alpha[out.ind[k]] = out.val[k];
  return st;
}

// Result of the ratio test for one direction of the entering variable.
struct ratio_t {
  double step = 0;   // step length (bndinf when unbounded)
  int pos = -2;      // leaving position; -2 when the entering variable flips
  int leave_st = -1; // status of the leaving variable
  double piv = 0;    // |alpha| of the chosen pivot
};

// Primal ratio test for the entering variable j moving in direction dir
// (+1 up, -1 down) over the basic values x (by variable). Basic variables
// change by -dir * t * alpha_p. Ties go to a pivot over a bound flip, then
// to the larger pivot.
ratio_t ratio_test(const glp_t *glp, int j, int dir, const std::vector<double> &alpha,
                   const double *x) {
  const double inf = glp->bndinf, tol = 1e-9;
  double amax = 0;
  for (double a : alpha) amax = std::fmax(amax, std::fabs(a));
  const double ptol = tol * std::fmax(1.0, amax);
  ratio_t r;
  r.step = inf;
  if (glp->clb[j] > -inf && glp->cub[j] < inf) r.step = glp->cub[j] - glp->clb[j];
  for (int p = 0; p < glp->m; p++) {
    double d = -dir * alpha[p];
    if (std::fabs(d) <= ptol) continue;
    int k = glp->rbas[p];
    double t, v = x[k];
    int st;
    if (d < 0) {
      if (glp->clb[k] <= -inf) continue;
      t = (v - glp->clb[k]) / -d;
      st = glp->clb[k] == glp->cub[k] ? -4 : -1;
    } else {
      if (glp->cub[k] >= inf) continue;
      t = (glp->cub[k] - v) / d;
      st = glp->clb[k] == glp->cub[k] ? -4 : -2;
    }
    if (t < 0) t = 0;
    double a = std::fabs(alpha[p]);
    if (t < r.step - 1e-12 || (t <= r.step + 1e-12 && (r.pos < 0 || a > r.piv))) {
      r.step = t;
      r.pos = p;
      r.leave_st = st;
      r.piv = a;
    }
  }
  return r;
}

int ppivotin_fail(glp_t *glp, int j, int code) {
  const int nt = glp->n + glp->m;
  VXlogmod(glp->model, 1, "\nWarning: failed to pivot-in %d, basis remains unchanged! cbas[%d]=%d",
           j, j, (j >= 0 && j < nt) ? glp->cbas[j] : 0);
  return code;
}

}  // namespace

void vxi_spx_request_wfact(glp_t *glp, int reason, const char *file, int line) {
  if (glp->prtfg > 0) {
    int top = glp->pivhist[0] ? glp->pivhist[0]->top : -1;
    int nt = glp->n + glp->m;
    int cb = (glp->pivj >= 0 && glp->pivj < nt && glp->cbas) ? glp->cbas[glp->pivj] : -99;
    double rdc = (glp->pivj >= 0 && glp->pivj < nt && glp->rdc) ? glp->rdc[glp->pivj] : 0.0;
    VXlogmod(glp->model, glp->prtfg,
             "\n%c%6d %8.0f : new wfact(%d):%s (#cnt:%d), fiter=%d, npinf=%d, ndinf=%d, "
             "cbas=%d, pivj=%d, pivi=%d, vleave=%d, rdc=%g, top=%d, ceps=%g, reps=%g, "
             "mkweps=%g, pvteps=%g, file=%s(%d) %s%s %s",
             vxi_spx_method_letter(glp), glp->nfct, glp->iter, reason,
             (reason >= 0 && reason < WFACT_COUNT) ? szWFACT_[reason] : "",
             (reason >= 0 && reason < 20) ? glp->evcount[reason] + 1 : 0, glp->fiter, glp->npinf,
             glp->ndinf, cb, glp->pivj, glp->pivi, glp->pivi >= 0 ? glp->vleave : -1, rdc, top,
             glp->ceps, glp->reps, glp->mkweps, glp->pvteps, file, line,
             glp->npinf == 0 ? "(PF)" : "", glp->ndinf == 0 ? "(DF)" : "", "");
  }
  if (reason >= 0 && reason < 20) glp->evcount[reason]++;
  if (reason >= 0 && reason < WFACT_COUNT) glp->wfact_cnt[reason]++;
  glp->wfact = reason;
}

unsigned vxi_add_objrow(glp_t *glp) {
  if (glp == nullptr || !glp->alloc_objrow) return static_cast<unsigned>(-1);
  if (glp->state & GLP_HAS_OBJROW) return 0;
  resize_row(glp, +1);
  glp->state |= GLP_HAS_OBJROW;
  VXlogmod(glp->model, glp->prtfg, "\nAdded objective row");
  return 0;
}

int vxi_remove_objrow(glp_t *glp, int remmode) {
  if (glp == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (!glp->alloc_objrow) return 0;
  if (remmode == 2) {
    VXI_lu_delete(glp);
    if (!(glp->state & GLP_HAS_OBJROW)) return VXI_lu_create(glp);
  } else if (remmode == 1) {
    VXI_lu_redim(glp, glp->m - 1);
    if (!(glp->state & GLP_HAS_OBJROW)) return 0;
  }
  if (!(glp->state & GLP_HAS_OBJROW)) return 0;
  resize_row(glp, -1);
  VXlogmod(glp->model, glp->prtfg,
           "\nRemoved objective row (remmode:%d) by adjusting sparse cols, m:%d, n:%d, nonz:%d",
           remmode, glp->m, glp->n, glp->nonz);
  glp->cbas[glp->n - 1] = -3;
  glp->state &= ~GLP_HAS_OBJROW;
  if (remmode == 2) return VXI_lu_create(glp);
  return 0;
}

int vxi_pivout_objvar(glp_t *glp) {
  VXlogmod(glp->model, glp->prtfg, "\nPivoting out objvar 'z' from the basis");
  if (!glp->enable_objrow) return -1;
  const int n = glp->n, m = glp->m;
  glp->cbas[n + m - 1] = m - 1;
  glp->rbas[m - 1] = n + m - 1;
  glp->cbas[n - 1] = -3;
  VXlogmod(glp->model, glp->prtfg, "\nvxi_pivout_objvar: pi_m=%g, cbas[%d]=%d, rbas[%d]=%d",
           glp->rdc[n + m - 1], n - 1, glp->cbas[n - 1], m - 1, glp->rbas[m - 1]);
  return 0;
}

int vxi_objcut_actv(glp_t *glp, int on) {
  if (glp == nullptr || !glp->enable_objrow) return VXERR_INFO_NOT_AVAILABLE;
  const int n = glp->n, m = glp->m;
  if (on) {
    if (glp->state & GLP_OBJVAR_FIXED) return 0;
    double c = (glp->state & GLP_ORIGOBJ_BACKEDUP) ? glp->objconst0 : glp->objconst;
    if (vxi_pivout_objvar(glp) != 0) return VXERR_INFO_NOT_AVAILABLE;
    glp->clb[n - 1] = glp->cub[n - 1] = 0;
    glp->objv[n - 1] = 0;
    glp->cbas[n - 1] = -4;
    glp->rhs[m - 1] = glp->tobj - c;
    glp->rhsf[m - 1] = 'N';
    glp->rhs1[m - 1] = glp->rhs[m - 1];
    glp->xstat = XSTAT_CONT;
    vxi_spx_request_wfact(glp, WFACT_INIT, "common.c", 4374);
    glp->state |= GLP_OBJVAR_FIXED;
    if (glp->dump_glp) fwrite_glp(glp, "objcut-on", 0, 1);
    VXlogmod(glp->model, glp->prtfg, "\nActivated objective cut, rhs[%d]=%g, obj=%g, objconst=%g",
             m - 1, glp->rhs[m - 1], glp->tobj, glp->objconst);
    return 0;
  }
  if (!(glp->state & GLP_OBJVAR_FIXED)) return 0;
  glp->clb[n - 1] = -1e30;
  glp->cub[n - 1] = 1e30;
  glp->cbas[n - 1] = -3;
  glp->rhs[m - 1] = 0;
  glp->rhsf[m - 1] = 'N';
  glp->rhs1[m - 1] = 0;
  glp->xstat = XSTAT_CONT;
  vxi_spx_request_wfact(glp, WFACT_INIT, "common.c", 4390);
  if (glp->dump_glp) fwrite_glp(glp, "objcut-off", 0, 1);
  glp->state &= ~GLP_OBJVAR_FIXED;
  VXlogmod(glp->model, glp->prtfg, "\nDeactivated objective cut, rhs[%d]=%g, obj=%g, objconst=%g",
           m - 1, glp->rhs[m - 1], glp->tobj, glp->objconst);
  return 0;
}

int vxi_isstate(const glp_t *glp, int mask) { return glp ? (glp->state & mask) : 0; }

int vxi_spx_ppivotin(glp_t *glp, int j) {
  if (glp == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const int n = glp->n, m = glp->m, nt = n + m;
  if (j < 0 || j >= nt) return ppivotin_fail(glp, j, VXERR_COL_INDEX_OUT_OF_RANGE);
  if (glp->cbas[j] >= 0) return ppivotin_fail(glp, j, VXERR_BASIS_COL_STATUS);
  // Work on a fresh factorization of the current basis.
  if (VXI_lu_fact(glp) != 0) return ppivotin_fail(glp, j, VXERR_NUMERIC_INSTABILITY);
  glp->pivj = j;
  std::vector<double> alpha, x(nt, 0.0);
  if (entering_column(glp, j, alpha) != 0) return ppivotin_fail(glp, j, VXERR_NUMERIC_INSTABILITY);
  int ninf = 0;
  vxi_calc_primal(glp, x.data(), 0, &ninf);
  // Direction: away from the bound the variable sits at; a free variable
  // takes the direction with the shorter step.
  const int s = glp->cbas[j];
  ratio_t r;
  int dir;
  if (s == -1 || (s == -4 && glp->cub[j] > glp->clb[j])) {
    dir = 1;
    r = ratio_test(glp, j, dir, alpha, x.data());
  } else if (s == -2) {
    dir = -1;
    r = ratio_test(glp, j, dir, alpha, x.data());
  } else {
    ratio_t up = ratio_test(glp, j, 1, alpha, x.data());
    ratio_t dn = ratio_test(glp, j, -1, alpha, x.data());
    bool take_up = up.pos >= 0 && (dn.pos < 0 || up.step <= dn.step);
    r = take_up ? up : dn;
    dir = take_up ? 1 : -1;
  }
  glp->minrat = r.step;
  glp->pivi = r.pos;
  if (r.pos == -2) VXlogmod(glp->model, 1, "\nWarning: no leaving variable for pivj=%d", j);
  if (glp->prtfg != 0) {
    if (j < n)
      VXlogmod(glp->model, glp->prtfg, "\nPivoting in structural col x[%d], minrat=%g", j,
               glp->minrat);
    else
      VXlogmod(glp->model, glp->prtfg, "\nPivoting in slack of row %d, minrat=%g", j - n,
               glp->minrat);
  }
  if (glp->minrat >= glp->bndinf) return ppivotin_fail(glp, j, VXERR_NUMERIC_INSTABILITY);
  if (r.pos < 0) {
    // The entering variable reaches its other bound first: a bound flip.
    if (s != -4) glp->cbas[j] = dir > 0 ? -2 : -1;
    glp->vleave = j;
  } else {
    int leaving = glp->rbas[r.pos], pos = -1;
    int rc = vxi_spx_baschg(glp, j, leaving, r.leave_st, &pos);
    if (rc != 0) return ppivotin_fail(glp, j, rc);
    glp->vleave = leaving;
    if (glp->prtfg != 0)
      VXlogmod(glp->model, glp->prtfg, " vleave=%d, pivi=%d", glp->vleave, glp->pivi);
  }
  vxi_spx_request_wfact(glp, WFACT_INIT, "common.c", 4460);
  glp->xstat = XSTAT_CONT;
  return 0;
}

int vxi_objcut_remove(glp_t *glp, int remmode, double tol) {
  if (glp == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (!(glp->state & GLP_ORIGOBJ_BACKEDUP) || !glp->enable_objrow) return VXERR_INTERNAL_ERROR;
  const int n = glp->n, m = glp->m;
  const int z = n - 1, slk = n + m - 1;
  const int c = glp->rbas[m - 1];
  if (c < 0 || c >= n + m) return VXERR_INTERNAL_ERROR;
  double v = glp->rhs1[m - 1];
  if (glp->albflag && glp->clb[c] > -glp->bndinf) v += glp->clb[c];
  const double lb = glp->clb[c], ub = glp->cub[c];
  auto critical = [&](int code) {
    VXlogmod(glp->model, 1, "\nCritical: failed to pivot-in objvar %d ('z')", z);
    return code;
  };
  const double cut_rhs = glp->rhs[m - 1];
  int rc = vxi_objcut_actv(glp, 0);
  if (rc != 0) return critical(rc);
  if (c == z) {
    // nothing to do: 'z' holds its row
  } else if (c == slk) {
    rc = vxi_spx_baschg(glp, z, slk, -1, nullptr);
    if (rc != 0) return critical(rc);
  } else if (glp->cbas[z] < 0 && glp->cbas[slk] < 0) {
    const int degen = (std::fabs(v - lb) < tol || std::fabs(v - ub) < tol) ? 1 : 0;
    VXlogmod(glp->model, 1, "\nWarning: objrow is covered by x[%d]=%g, lb,ub = (%g,%g) degen=%d %s",
             c, v, lb, ub, degen, c >= n ? "(*slk*)" : "");
    // The ratio test starts from the point the cut held: with 'z' at 0 the
    // row keeps the cut's right-hand side until 'z' is basic.
    glp->rhs[m - 1] = cut_rhs;
    int prc = vxi_spx_ppivotin(glp, z);
    glp->rhs[m - 1] = 0;
    if (prc != 0) {
      bool replaced = false;
      if (degen) {
        VXlogmod(glp->model, 1,
                 "\nChanging the basis by replacing degenerate basic col %d with objvar ('z') col %d",
                 c, z);
        int st = std::fabs(v - lb) < tol ? -1 : -2;
        if (vxi_spx_baschg(glp, z, c, st, nullptr) == 0) {
          replaced = true;
          vxi_spx_request_wfact(glp, WFACT_INIT, "common.c", 4530);
        } else {
          VXlogmod(glp->model, 1, "\nCritical: failed to replace the degenerate basic col %d with 'z'",
                   c);
        }
      } else {
        VXlogmod(glp->model, 1, "\nWarning: x[%d]=%g is *NOT* degenerate. lb,ub = (%g,%g)", c, v,
                 lb, ub);
      }
      if (!replaced) return critical(VXERR_INTERNAL_ERROR);
    }
    if (glp->cbas[z] >= 0) vxi_assign_basic2row(glp, z, m - 1);
  } else if (glp->cbas[z] >= 0) {
    vxi_assign_basic2row(glp, z, m - 1);
  } else {
    vxi_assign_basic2row(glp, slk, m - 1);
  }
  if (remmode != 0) {
    rc = vxi_remove_objrow(glp, remmode);
    if (rc != 0) return critical(rc);
  }
  return 0;
}
