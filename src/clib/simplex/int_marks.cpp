// Integer marks and fractional counts.
#include "clib/simplex/int_marks.h"

#include <algorithm>
#include <cmath>

#include "clib/base/model.h"
#include "clib/simplex/glp.h"
#include "varno/params.h"

namespace {

struct frac_tols_t {
  double a, r, s, w;
};

frac_tols_t tolerances(glp_t *glp) {
  frac_tols_t t{1e-6, 8e-6, 0, 0};
  if (glp->model != nullptr) {
    VXgetModelDouParameter(glp->model, VX_DPARAM_MIP_INTTOL, &t.a);
    VXgetModelDouParameter(glp->model, VX_DPARAM_MIP_RELINTTOL, &t.r);
  }
  t.s = std::max(std::min(t.a * t.a, 1e-10), 1e-16);
  t.w = std::max(std::max(t.a, t.r), 1e-5);
  return t;
}

double folded(double v) {
  double f = v - std::floor(v);
  return f > 0.5 ? 1.0 - f : f;
}

bool frac_test(double f, double v, const frac_tols_t &t) {
  return f > t.a || f / (std::fabs(v) + 1) > t.r;
}

}  // namespace

double vxi_col_value(const glp_t *glp, int j) {
  int s = glp->cbas[j];
  double v;
  if (s >= 0) {
    v = glp->rhs1[s];
    if (glp->albflag && glp->clb[j] > -glp->bndinf) v += glp->clb[j];
  } else if (s == -1) {
    v = glp->clb[j];
  } else if (s == -2 || s == -4) {
    v = glp->cub[j];
  } else {
    v = 0.0;
  }
  if (glp->nScale != 0 && glp->cscal != nullptr && j < glp->n) v *= glp->cscal[j];
  return v;
}

int vxi_mark_int(glp_t *glp) {
  if (glp == nullptr || glp->intmark[0] == nullptr) return 0;
  const VXmodel *model = glp->model;
  int nint = 0, ngen = 0, nbin = 0;
  int nmod = model ? model->n_vars : 0;
  for (int j = 0; j < glp->n; j++) {
    glp->colflags[j] &= ~0x40;
    if (model == nullptr || model->var_type == nullptr || j >= nmod) continue;
    char t = model->var_type[j];
    if (t == 'I') {
      glp->intmark[0][nint++] = j;
      bool binary = model->lower && model->upper && model->lower[j] == 0 && model->upper[j] == 1;
      if (!binary) {
        glp->colflags[j] |= 0x40;
        glp->intmark[1][ngen++] = j;
      } else {
        glp->colflags[j] |= 0x20;
        glp->intmark[2][nbin++] = j;
      }
    } else if (t == 'B') {
      glp->colflags[j] |= 0x20;
      glp->intmark[0][nint++] = j;
      glp->intmark[2][nbin++] = j;
    }
  }
  glp->state |= GLP_IS_INT_MARKED;
  glp->nintcol = nint;
  glp->ngencol = ngen;
  glp->nbincol = nbin;
  return nint;
}

int vxi_mark_ddeg(glp_t *glp, double tol) {
  int cnt = 0;
  for (int j = 0; j < glp->n; j++) {
    if (glp->cbas[j] >= 0 || !(std::fabs(glp->rdc[j]) < tol)) continue;
    if (glp->prtfg > 10)
      VXlogmod(glp->model, glp->prtfg, "\n%03d: cbas[%d]=%d  rdc[%d]=%g", cnt, j, glp->cbas[j], j,
               glp->rdc[j]);
    glp->colflags[j] |= 0x80;
    cnt++;
  }
  VXlogmod(glp->model, glp->prtfg, "\nNumber of degen nonbasics: %d (%d)", cnt, glp->n);
  return cnt;
}

int vxi_is_frac(glp_t *glp, int j) {
  frac_tols_t t = tolerances(glp);
  double v = vxi_col_value(glp, j);
  double l = glp->clb[j], u = glp->cub[j];
  if (glp->nScale != 0 && glp->cscal != nullptr) {
    if (l > -glp->bndinf) l *= glp->cscal[j];
    if (u < glp->bndinf) u *= glp->cscal[j];
  }
  if (l != u) {
    double f;
    if (v < l - (std::fabs(l) + 1) * t.w || v > u + (std::fabs(u) + 1) * t.w)
      f = 0.5;
    else if (std::fabs(v) > 2147483646.0)
      f = 0.0;
    else
      f = folded(v);
    return frac_test(f, v, t) ? 1 : 0;
  }
  if (std::fabs(v) < 2147483646.0) return frac_test(folded(v), v, t) ? 1 : 0;
  return 0;
}

int vxi_count_frac(glp_t *glp) {
  if (glp == nullptr || glp->intmark[0] == nullptr) return 0;
  const VXmodel *model = glp->model;
  int cnt = 0;
  for (int p = 0; p < glp->m; p++) {
    int k = glp->rbas[p];
    if (k < 0 || k >= glp->n) continue;
    if (model == nullptr || model->var_type == nullptr || k >= model->n_vars) continue;
    if (model->var_type[k] == 'C') continue;
    if (vxi_is_frac(glp, k)) cnt++;
  }
  return cnt;
}

int vxi_count_frac_b(glp_t *glp) {
  // No branch-and-bound run is attached to a model in this library state.
  if (glp != nullptr) glp->wvec[GLP_NUM_WVEC - 1].count = 0;
  return 0;
}
