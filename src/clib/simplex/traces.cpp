// Simplex consistency traces.
#include "clib/simplex/traces.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "clib/base/model.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/lu_interface.h"
#include "clib/simplex/pivot_history.h"
#include "clib/simplex/vec_norms.h"

namespace {

char L(const glp_t *g) { return vxi_spx_method_letter(g); }

// Dense m-vector solve through two work vectors of the record.
bool solve(glp_t *g, bool transposed, std::vector<double> &rhs, std::vector<double> &out) {
  const int m = g->m;
  spvec_t *in = &g->wvec[4], *res = &g->wvec[3];
  in->count = -1;
  for (int i = 0; i < m; i++) in->val[i] = rhs[i];
  res->count = -1;
  int st = transposed ? VXI_lu_btran(g, in, res) : VXI_lu_ftran(g, in, res, 0);
  out.assign(m, 0.0);
  if (res->count < 0)
    for (int i = 0; i < m; i++) out[i] = res->val[i];
  else
    for (int k = 0; k < res->count; k++) out[res->ind[k]] = res->val[k];
  return st == 0;
}

double value_of(const glp_t *g, int j) {
  int s = g->cbas[j];
  if (s >= 0) return g->rhs1[s] + g->clb[j];
  if (s == -1 || s == -4) return g->clb[j];
  if (s == -2) return g->cub[j];
  return 0.0;
}

}  // namespace

int beqlu(glp_t *g) {
  const int m = g->m;
  spvec_t *in = &g->wvec[3], *out = &g->wvec[4];
  for (int i = 0; i < m; i++) {
    int j = g->rbas[i];
    const spx_col_t &c = g->col[j];
    in->count = c.len;
    for (int k = 0; k < c.len; k++) {
      in->ind[k] = c.ind[k];
      in->val[k] = c.val[k];
    }
    out->count = -1;
    VXI_lu_ftran(g, in, out, 0);
    int bad = -1;
    if (out->count > 0) {
      for (int k = 0; k < out->count; k++) {
        double dev = out->ind[k] == i ? out->val[k] - 1 : out->val[k];
        if (std::fabs(dev) > 1e-4) bad = k;
      }
    } else {
      out->val[i] -= 1;
      for (int k = 0; k < m; k++)
        if (std::fabs(out->val[k]) > 1e-4) bad = k;
    }
    if (bad >= 0) {
      VXlogmod(g->model, g->prtfg, "i=%d, j=%d\n", i, bad);
      return 1;
    }
  }
  return 0;
}

void cksol(glp_t *g) {
  const int m = g->m, nt = g->n + g->m;
  if (g->xval == nullptr) {
    g->xval = static_cast<double *>(std::calloc(nt > 0 ? nt : 1, sizeof(double)));
    return;
  }
  for (int j = 0; j < nt; j++) {
    int s = g->cbas[j];
    if (s >= 0)
      g->xval[j] = g->clb[j] > -g->bndinf ? g->rhs1[s] + g->clb[j] : g->rhs1[s];
    else if (s == -1)
      g->xval[j] = g->clb[j];
    else if (s == -2 || s == -4)
      g->xval[j] = g->cub[j];
  }
  double *r = g->wvec[3].val;
  for (int i = 0; i < m; i++) r[i] = -g->rhs[i];
  for (int j = 0; j < nt; j++)
    for (int k = 0; k < g->col[j].len; k++) r[g->col[j].ind[k]] += g->xval[j] * g->col[j].val[k];
  double obj = g->objconst, pinf = 0, bvio = 0, dmax = 0, dsum = 0;
  for (int j = 0; j < nt; j++) {
    double v = g->xval[j];
    obj += g->objv[j] * v;
    double lo = g->clb[j], up = g->cub[j];
    double vio = std::fmax(lo - v, v - up);
    if (vio > 0) bvio = std::fmax(bvio, vio);
    if (vio > g->reps) pinf += vio;
    int s = g->cbas[j];
    double d = g->rdc ? g->rdc[j] : 0.0;
    double di = 0;
    if (s == -1 && d < -g->ceps) di = -d;
    if (s == -2 && d > g->ceps) di = d;
    if (s == -3 && std::fabs(d) > g->ceps) di = std::fabs(d);
    dsum += di;
    dmax = std::fmax(dmax, di);
  }
  obj /= g->oscal != 0 ? g->oscal : 1.0;
  VXlogmod(g->model, g->prtfg,
           "\nA%6d %8.0f %8d %6d %6d %6d %6d %18.10e %18.10e %14.6e %14.6e (%14.6e %14.6e), "
           "pivj=%6d, pivi=%6d",
           g->nfct, g->iter, g->vleave, g->lu_iinfo[0], g->nshift, g->npinf, g->ndinf, obj, obj,
           pinf, dmax, bvio, dsum, g->pivj, g->pivi);
}

void dbg_iter_count(glp_t *g, int kind) {
  // The model statistics carry no simplex iteration counters; other kinds
  // run the solution check.
  if (kind < 0 || kind > 2) cksol(g);
}

void dbg_simplex_iters(glp_t *g) {
  if (g->prtfg == 0) return;
  const int i = 1755, j = 7322;
  if (i >= g->m || j >= g->n + g->m) return;  // the probe lies outside this record
  VXlogmod(g->model, g->prtfg,
           " i=%d, rhs1[i]=%13e, rhsf[i]=%3c, j=%6d, cbas[j]=%6d, clb[j]=%13g, cub[j]=%13g, "
           "shift[j]=%13g ",
           i, g->rhs1[i], g->rhsf[i], j, g->cbas[j], g->clb[j], g->cub[j], g->shift[j]);
}

void dbg_feas(glp_t *g, double td, double tp) {
  const int nt = g->n + g->m;
  int nerr = 0, npinf = 0, ndinf = 0;
  double sum = 0, tru = 0, cur = 0;
  for (int j = 0; j < nt; j++) {
    int s = g->cbas[j];
    double d = g->rdc[j], v = 0;
    bool has = true;
    if (s >= 0) {
      v = g->rhs1[s];
      if (std::fabs(d) > td)
        nerr++;
      else if (v - g->cub[j] > tp || v - g->clb[j] < -tp)
        npinf++;
    } else {
      if (s == -1 && d < -td) ndinf++, sum += -d;
      if (s == -2 && d > td) ndinf++, sum += d;
      if (s == -3 && std::fabs(d) > td) ndinf++, sum += std::fabs(d);
      if (s == -1 || s == -4)
        v = g->clb[j];
      else if (s == -2)
        v = g->cub[j];
      else
        has = false;
    }
    if (has) {
      tru += g->objv[j] * v;
      cur += (g->objv[j] + (g->cycc ? g->cycc[j] : 0.0)) * v;
    }
  }
  VXlogmod(g->model, g->prtfg,
           "@it=%g,    numerr=%d, numpinf=%d, numdinf=%d,sumdinf=%20.11e,truobj=%e,curobj=%e,\n",
           g->iter, nerr, npinf, ndinf, sum, tru, cur);
}

double dbg_cursumdinf(glp_t *g, double t) {
  double s = 0;
  for (int j = 0; j < g->n + g->m; j++) {
    int c = g->cbas[j];
    double d = g->rdc[j];
    if (c == -1 && d < -t) s += -d;
    if (c == -2 && d > t) s += d;
    if (c == -3 && std::fabs(d) > t) s += std::fabs(d);
  }
  return s;
}

void dbg_comprdc(glp_t *g, double *d, double *sum) {
  const int m = g->m, nt = g->n + g->m;
  auto cost = [&](int j) { return g->objv[j] + ((g->perturb && g->cycc) ? g->cycc[j] : 0.0); };
  std::vector<double> y(m), pi;
  for (int i = 0; i < m; i++) y[i] = cost(g->rbas[i]);
  solve(g, true, y, pi);
  for (int j = 0; j < nt; j++) d[j] = cost(j);
  if (g->col2 != nullptr)
    for (int i = 0; i < m; i++) {
      if (!(std::fabs(pi[i]) > g->aijtol)) continue;
      const spx_col_t &r = g->col2[i];
      for (int k = 0; k < r.len; k++) d[r.ind[k]] -= pi[i] * r.val[k];
    }
  double s = 0;
  for (int j = 0; j < nt; j++) {
    int c = g->cbas[j];
    if (c == -2 && d[j] > g->ceps) s += d[j];
    if (c == -1 && d[j] < -g->ceps) s += -d[j];
    if (c == -3 && std::fabs(d[j]) > g->ceps) s += std::fabs(d[j]);
  }
  if (sum) *sum = s;
}

void dbg_dinflist(glp_t *g, int count, const int *list, const char *t1, const char *t2) {
  VXlogmod(g->model, g->prtfg, "\n%s= ", t1);
  for (int k = 0; k < count; k++)
    if (list[k] >= 0) VXlogmod(g->model, g->prtfg, "%d ", list[k]);
  VXlogmod(g->model, g->prtfg, "\n%s= ", t2);
  for (int k = 0; k < count; k++)
    if (list[k] < 0) VXlogmod(g->model, g->prtfg, "%d ", -list[k] - 1);
  VXlogmod(g->model, g->prtfg, "\n");
}

static int dbg_solve(glp_t *g, bool transposed) {
  if (g->xstat != XSTAT_OPT && g->xstat != XSTAT_INF && g->xstat != XSTAT_UNB) return 1;
  const int m = g->m, nt = g->n + g->m;
  std::vector<double> r(m), out;
  if (!transposed) {
    for (int i = 0; i < m; i++) r[i] = g->rhs[i];
    for (int j = 0; j < nt; j++) {
      int s = g->cbas[j];
      double v = (s == -1 || s == -4) ? g->clb[j] : (s == -2 ? g->cub[j] : 0.0);
      if (s >= 0 || s == -3 || v == 0) continue;
      for (int k = 0; k < g->col[j].len; k++) r[g->col[j].ind[k]] -= v * g->col[j].val[k];
    }
  } else {
    for (int i = 0; i < m; i++) r[i] = g->objv[g->rbas[i]];
  }
  VXlogmod(g->model, g->prtfg, "\ndbg: stat=%-4d", g->xstat);
  solve(g, transposed, r, out);
  spvec_t v{};
  v.count = -1;
  v.val = out.data();
  VXlogmod(g->model, g->prtfg, "||xB|| = %20e", dbg_svec_norm(&v, m, nullptr, nullptr));
  return 0;
}

int dbg_ftran(glp_t *g) { return dbg_solve(g, false); }
int dbg_btran(glp_t *g) { return dbg_solve(g, true); }

void dbg_disp_shifts(glp_t *g) {
  int s = 0;
  for (int j = 0; j < g->n + g->m; j++) {
    int mark = g->shiftmask[j];
    double sh = g->shift[j], d1 = 0, d2 = 0;
    if (mark == -1 || mark == -2) {
      if (sh == 0)
        VXlogmod(g->model, 1, "\nWARNING: j%d, shiftmask:%d, shift:%g", j, mark, 0.0);
      if (mark == -1) {
        d1 = g->clb[j] - sh - g->clb0[j];
        d2 = g->cub[j] - g->cub0[j];
      } else {
        d1 = g->clb[j] - g->clb0[j];
        d2 = g->cub[j] - g->cub0[j] + sh;
      }
    } else {
      if (sh != 0) VXlogmod(g->model, 1, "\nWARNING: j%d, shiftmask:%d, shift:%g", j, mark, sh);
      if (g->clb0[j] != g->clb[j])
        VXlogmod(g->model, 1, "\nWARNING: j%d, shiftmask:%d, shift:%g, clb0=%g, clb=%g", j, mark,
                 sh, g->clb0[j], g->clb[j]);
      if (g->cub0[j] != g->cub[j])
        VXlogmod(g->model, 1, "\nWARNING: j%d, shiftmask:%d, shift:%g, clb0=%g, clb=%g", j, mark,
                 sh, g->cub0[j], g->cub[j]);
    }
    if (mark == 0) continue;
    VXlogmod(g->model, g->prtfg,
             "\nSHIFT:%3d, j:%05d: bj:%6d, xj:%14e, rdc:%14e, shift: %14g, shiftmask: %6d, "
             "d1=%14g, d2=%14g",
             s, j, g->cbas[j], value_of(g, j), g->rdc[j], sh, mark, d1, d2);
    s++;
  }
}

void dbg_check_rhsf(glp_t *g) {
  for (int i = 0; i < g->m; i++) {
    if (g->rhsf[i] != 'F') continue;
    int j = g->rbas[i];
    if (g->clb[j] > -g->bndinf || g->cub[j] < g->bndinf)
      VXlogmod(g->model, g->prtfg,
               "\n%c%6d %8.0f :_DEBUG: **ERROR** x[%d] has finite bounds clb:%g, cub:%g but "
               "rhsf[%d]=%c",
               L(g), g->nfct, g->iter, j, g->clb[j], g->cub[j], i, 'F');
  }
}

void dbg_three_array(glp_t *g, const int *ind, const int *beg, const double *val, int k) {
  VXlogmod(g->model, 1, "\n<ka,ia,a> structure\n");
  for (int c = 0; c < k; c++) {
    VXlogmod(g->model, 1, "\na[:,%d], len:%d", c, beg[c + 1] - beg[c]);
    for (int q = beg[c]; q < beg[c + 1]; q++)
      VXlogmod(g->model, 1, "\nAc[%d][%d] = %g", ind[q], c, val[q]);
    VXlogmod(g->model, 1, "\n");
  }
}

int vxi_dbg_three_array(const int *ind, const int *beg, const double *val, int k) {
  std::printf("\n<ka,ia,a> structure\n");
  for (int c = 0; c < k; c++) {
    std::printf("\na[:,%d], len:%d", c, beg[c + 1] - beg[c]);
    for (int q = beg[c]; q < beg[c + 1]; q++) std::printf("\nAc[%d][%d] = %g", ind[q], c, val[q]);
    std::printf("\n");
  }
  return 0;
}

int vxi_dbg_three_array2(const int *ind, const int *beg, const double *val, int k) {
  std::printf("\n<ka,ia,a> structure\n");
  for (int c = 0; c < k; c++) {
    std::printf("\nrow/col:%d\n", c);
    std::printf("%3s:", "k");
    for (int q = beg[c]; q < beg[c + 1]; q++) std::printf("%8g", static_cast<double>(q - beg[c]));
    std::printf("\n%3s:", "ia");
    for (int q = beg[c]; q < beg[c + 1]; q++) std::printf("%8g", static_cast<double>(ind[q]));
    std::printf("\n%3s:", "a");
    for (int q = beg[c]; q < beg[c + 1]; q++) std::printf("%8g", val[q]);
    std::printf("\n");
  }
  return 0;
}

void dbg_rowcolmat(glp_t *g) {
  if (g->col2 != nullptr) {
    VXlogmod(g->model, 1, "\nRow structure\n");
    for (int i = 0; i < g->m; i++) {
      const spx_col_t &r = g->col2[i];
      VXlogmod(g->model, 1, "\na[%d,:], len:%d", i, r.len);
      for (int k = 0; k < r.len; k++)
        VXlogmod(g->model, 1, "\nAr[%d][%d] = %g (tpos:%d)", i, r.ind[k], r.val[k],
                 r.ind2 ? r.ind2[k] : -99);
      VXlogmod(g->model, 1, "\n");
    }
  }
  VXlogmod(g->model, 1, "\nCol structure\n");
  for (int j = 0; j < g->n; j++) {
    const spx_col_t &c = g->col[j];
    VXlogmod(g->model, 1, "\na[:,%d], len:%d", j, c.len);
    for (int k = 0; k < c.len; k++)
      VXlogmod(g->model, 1, "\nAc[%d][%d] = %g (tpos:%d)", c.ind[k], j, c.val[k],
               c.ind2 ? c.ind2[k] : -99);
    VXlogmod(g->model, 1, "\n");
  }
  if (g->col[0].ind != nullptr && g->cbeg != nullptr)
    dbg_three_array(g, g->col[0].ind, g->cbeg, g->col[0].val, g->n);
}
