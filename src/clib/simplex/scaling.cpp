// Scaling driver, hybrid and geometric scalers of the simplex work record.
#include "clib/simplex/scaling.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "clib/base/model.h"
#include "clib/base/stats.h"
#include "clib/simplex/coef_stats.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/number_format.h"
#include "clib/simplex/splex_pam.h"
#include "varno/errors.h"
#include "varno/params.h"

namespace {

const double kEps52 = 2.220446049250313e-16;

bool has_log(const VXmodel *model) { return model != nullptr && model->log_relay != nullptr; }

// One line of a range table: smallest, largest, ratio and the bad-scale note.
void range_line(VXmodel *model, const char *fmt, double mn, double mx, double tol) {
  double ratio = mx / mn;
  VXlogmod(model, 1, fmt, VXS_FormatDou(model, 0, 12, 5, mn), VXS_FormatDou(model, 1, 12, 5, mx),
           VXS_FormatDou(model, 2, 12, 5, ratio), VXS_BadScaleMessage(model, 3, ratio, tol));
}

// Integer-column floor of the hybrid scaler.
struct int_floor_t {
  bool active = false;
  double range = 0.0;
  const char *types = nullptr;
  int ntypes = 0;
  bool protects(int j, const double *clb, const double *cub, double inf) const {
    if (!active || types == nullptr || j >= ntypes || types[j] == 'C') return false;
    return clb[j] > -inf && cub[j] < inf && cub[j] - clb[j] < range;
  }
};

// Applies the factor f to column j, honouring the floor of 1/64 for a
// protected column; returns the factor applied.
double apply_col(spx_col_t *col, double *cs, int j, double f, bool floored) {
  if (floored && f < 1.0 && cs[j] * f < 0.015625) f = 0.015625 / cs[j];
  cs[j] *= f;
  if (f != 1.0)
    for (int k = 0; k < col->len; k++) col->val[k] *= f;
  return f;
}

struct scale_work_t {
  double *rs = nullptr, *cs = nullptr, *rmax = nullptr, *rmin = nullptr, *rfac = nullptr,
         *cfac = nullptr;
  bool get(int m, int n) {
    size_t mm = m > 0 ? m : 1, nn = n > 0 ? n : 1;
    rs = static_cast<double *>(std::malloc(mm * sizeof(double)));
    cs = static_cast<double *>(std::malloc(nn * sizeof(double)));
    rmax = static_cast<double *>(std::malloc(mm * sizeof(double)));
    rmin = static_cast<double *>(std::malloc(mm * sizeof(double)));
    rfac = static_cast<double *>(std::malloc(mm * sizeof(double)));
    cfac = static_cast<double *>(std::malloc(nn * sizeof(double)));
    if (!rs || !cs || !rmax || !rmin || !rfac || !cfac) {
      release_all();
      return false;
    }
    for (int i = 0; i < m; i++) rs[i] = 1.0;
    for (int j = 0; j < n; j++) cs[j] = 1.0;
    return true;
  }
  void release_work() {
    std::free(rmax);
    std::free(rmin);
    std::free(rfac);
    std::free(cfac);
    rmax = rmin = rfac = cfac = nullptr;
  }
  void release_all() {
    release_work();
    std::free(rs);
    std::free(cs);
    rs = cs = nullptr;
  }
};

void row_stats(int m, int n, const spx_col_t *cols, double *rmax, double *rmin) {
  for (int i = 0; i < m; i++) {
    rmax[i] = 0.0;
    rmin[i] = 1e100;
  }
  for (int j = 0; j < n; j++)
    for (int k = 0; k < cols[j].len; k++) {
      int i = cols[j].ind[k];
      double a = std::fabs(cols[j].val[k]);
      if (a > rmax[i]) rmax[i] = a;
      if (a < rmin[i]) rmin[i] = a;
    }
}

void scale_rows(int n, spx_col_t *cols, const double *rfac) {
  for (int j = 0; j < n; j++)
    for (int k = 0; k < cols[j].len; k++) cols[j].val[k] *= rfac[cols[j].ind[k]];
}

// Steps shared by both scalers after the passes: carry the scales into
// bounds, costs and right-hand sides, measure, choose the objective factor,
// store statistics and report. Returns 0 or 1 (rescale by geometric mean).
int finish_scaling(glp_t *glp, VXmodel *model, int m, int n, spx_col_t *cols, double *clb,
                   double *cub, double *rhs, double *objv, double inf, scale_work_t &w,
                   double **rscal, double **cscal, double *oscal, int lvl, double *rscal_norm,
                   double *cscal_norm) {
  double norm = 1.0, lsum = 0.0;
  for (int j = 0; j < n; j++) {
    double s = w.cs[j];
    if (clb[j] > -inf) clb[j] /= s;
    if (cub[j] < inf) cub[j] /= s;
    objv[j] *= s;
    if (std::fabs(s) > norm) norm = std::fabs(s);
    lsum += std::log(s);
  }
  *cscal_norm = norm;
  glp->csmean = n > 0 ? std::exp(lsum / n) : 1.0;
  norm = 1.0;
  lsum = 0.0;
  for (int i = 0; i < m; i++) {
    double r = w.rs[i];
    rhs[i] *= r;
    if (std::fabs(r) > norm) norm = std::fabs(r);
    lsum += std::log(r);
  }
  *rscal_norm = norm;
  glp->rsmean = m > 0 ? std::exp(lsum / m) : 1.0;

  double amax, amin, cmax, cmin, bmax, bmin, lmax, lmin, umax, umin;
  coemax(n, m, cols, objv, &amax, &amin, &cmax, &cmin);
  double rho = amax / amin;
  coemaxv(n, m, rhs, clb, cub, &bmax, inf, &bmin, &lmax, &lmin, &umax, &umin);

  *oscal = 1.0;
  int result = 0;
  if (glp->scale_obj && cmax != 1e-100) {
    double cand = 0.0;
    if (cmax > 1e8 * cmin) {
      result = 1;
    } else if (cmax > 4) {
      double d = 4;
      while (2 * d < cmax) d *= 2;
      if (1.0 / d > 0.001) cand = 1.0 / d;
    } else if (cmax > 2) {
      cand = 0.5;
    } else if (cmax < 1) {
      double d = 2;
      while (d * cmax < 1) d *= 2;
      cand = d;
    }
    if (cand != 0.0) {
      *oscal = cand;
      for (int j = 0; j < n; j++) objv[j] *= cand;
      cmax *= cand;
      cmin *= cand;
    }
  }

  model_stats_t *st = model ? model->stats : nullptr;
  if (st != nullptr) {
    st->a_max = amax, st->a_min = amin;
    st->c_max = cmax, st->c_min = cmin;
    st->b_max = bmax, st->b_min = bmin;
    st->l_max = lmax, st->l_min = lmin;
    st->u_max = umax, st->u_min = umin;
    if (amax / amin > 999999999.9999999) st->badscale_mask |= 1;
    if (cmax / cmin > 1e12) st->badscale_mask |= 16;
    if (bmax / bmin > 1e12) st->badscale_mask |= 2;
    if (lmax / lmin > 1e12) st->badscale_mask |= 4;
    if (umax / umin > 1e12) st->badscale_mask |= 8;
  }
  if (has_log(model)) {
    if (lvl >= 6) {
      VXlogmod(model, 1, "\nScaling equ. (A): %s  %s  %s %s\n", VXS_FormatDou(model, 0, 12, 5, amin),
               VXS_FormatDou(model, 1, 12, 5, amax), VXS_FormatDou(model, 2, 12, 5, rho),
               VXS_BadScaleMessage(model, 3, rho, 1e-9));
    }
    if (lvl >= 5) {
      VXlogmod(model, 1, "\nAbs. Ranges (Sc): %12s  %12s  %12s", "Min.", "Max.", "Condition");
      range_line(model, "\nMatrix Coef. (A): %s  %s  %s %s", amin, amax, 1e-9);
      range_line(model, "\nObj. Vector  (c): %s  %s  %s %s", cmin, cmax, 1e-12);
      range_line(model, "\nRHS Vector   (b): %s  %s  %s %s", bmin, bmax, 1e-12);
      range_line(model, "\nLower Bounds (l): %s  %s  %s %s", lmin, lmax, 1e-12);
      range_line(model, "\nUpper Bounds (u): %s  %s  %s %s", umin, umax, 1e-12);
      VXlogmod(model, 1, "\n");
    }
  }
  std::free(*rscal);
  std::free(*cscal);
  *rscal = w.rs;
  *cscal = w.cs;
  w.rs = w.cs = nullptr;
  w.release_work();
  return result;
}

void measure_costs(int n, const double *objv, double *cmax_out, double *smin_out,
                   double *savgoc_out) {
  double cmax = 0.0, lsum = 0.0;
  int cnt = 0;
  for (int j = 0; j < n; j++) {
    double a = std::fabs(objv[j]);
    if (a > cmax) cmax = a;
    if (a >= kEps52) {
      lsum += std::log(a);
      cnt++;
    }
  }
  *savgoc_out = cnt > 0 ? std::exp(lsum / cnt) : 1.0;
  double t;
  if (cmax == 0.0) {
    cmax = 1.0;
    t = 2e-10;
  } else {
    t = (std::sqrt(cmax) + 1.0) * 1e-10;
  }
  double cmin = 1e50;
  for (int j = 0; j < n; j++) {
    double a = std::fabs(objv[j]);
    if (a >= t && a < cmin) cmin = a;
  }
  if (n == 0) cmax = 1.0;
  *cmax_out = cmax;
  *smin_out = cmin < cmax ? cmin : cmax;
}

void log_bigm(glp_t *glp, double factor, int line) {
  if (glp->prtfg == 0) return;
  lt_time_t now = lt_get_cputime();
  double el = lt_get_dsec(lt_diff_time(&now, &glp->t0));
  VXlogmod(glp->model, glp->prtfg, "\n%c%6d %8.0f : new bigM:%e (factor:%e), file=%s(%d)", 'X',
           static_cast<int>(glp->iter), el, glp->bigM, factor, "lpini", line);
}

}  // namespace

double vxi_scal_balance_factor(double p) {
  if (p > 16) {
    double s = std::sqrt(p), d = 4;
    while (2 * d < s) d *= 2;
    return 1.0 / d;
  }
  if (p > 4) return 0.5;
  if (p > 0 && p < 1) {
    double s = std::sqrt(p), d = 2;
    while (d * s < 1) d *= 2;
    return d;
  }
  return 1.0;
}

double vxi_scal_equil_factor(double x) {
  if (x > 4) {
    double d = 4;
    while (2 * d < x) d *= 2;
    return 1.0 / d;
  }
  if (x > 2) return 0.5;
  if (x > 0 && x < 1) {
    double d = 2;
    while (d * x < 1) d *= 2;
    return d;
  }
  return 1.0;
}

int vxi_spx_bnb_subproblem(const VXmodel *) { return 0; }

void vxi_chuz_scal(glp_t *glp) {
  if (glp != nullptr && glp->nScale == -1) glp->nScale = 1;
}

void coemax(int n, int, const spx_col_t *cols, const double *c, double *amax, double *amin,
            double *cmax, double *cmin) {
  *amax = 0.0;
  *amin = 1e30;
  for (int j = 0; j < n; j++)
    for (int k = 0; k < cols[j].len; k++) {
      double a = std::fabs(cols[j].val[k]);
      if (a == 0.0) continue;
      if (a > *amax) *amax = a;
      if (a < *amin) *amin = a;
    }
  *cmax = 0.0;
  *cmin = 1e30;
  bool any = false;
  for (int j = 0; c != nullptr && j < n; j++) {
    double a = std::fabs(c[j]);
    if (a == 0.0 || a >= 1e30) continue;
    any = true;
    if (a > *cmax) *cmax = a;
    if (a < *cmin) *cmin = a;
  }
  if (!any) *cmax = *cmin = 1e-100;
}

int hyb_scaler(int m, int n, spx_col_t *cols, double *clb, double *cub, double *rhs,
               double *objv, double inf, double **rscal, double **cscal, double *oscal, int lvl,
               int rowscale, int colscale, double *acond1, double *rscal_norm,
               double *cscal_norm, glp_t *glp) {
  VXmodel *model = glp->model;
  scale_work_t w;
  if (!w.get(m, n)) return -1;
  int_floor_t fl;
  if (model != nullptr && vxi_spx_bnb_subproblem(model)) {
    int bound = 10000;
    VXgetModelIntParameter(model, VX_IPARAM_MIP_SCALING_BOUND, &bound);
    if (bound >= 0) {
      fl.active = true;
      fl.range = bound;
      fl.types = model->var_type;
      fl.ntypes = model->n_vars;
    }
  }
  bool log = has_log(model);
  if (log && lvl >= 1) VXlogmod(model, 1, "\nScaling LP data (c,A,b,l,u)...");
  if (log && lvl >= 6)
    VXlogmod(model, 1, "\nAbs. Ranges (Or): %12s  %12s  %12s", "Min.", "Max.", "Condition.");
  double rho_prev = std::numeric_limits<double>::infinity();
  for (int k = 0;; k++) {
    double amax, amin, cmax, cmin;
    coemax(n, m, cols, objv, &amax, &amin, &cmax, &cmin);
    double rho = amax / amin;
    if (log && lvl >= 6)
      VXlogmod(model, 1, "\nScaling geo. (A): %s  %s  %s %s", VXS_FormatDou(model, 0, 12, 5, amin),
               VXS_FormatDou(model, 1, 12, 5, amax), VXS_FormatDou(model, 2, 12, 5, rho),
               VXS_BadScaleMessage(model, 3, rho, 1e-9));
    if (k == 0) *acond1 = rho;
    if (rho > 0.95 * rho_prev) break;
    rho_prev = rho;
    row_stats(m, n, cols, w.rmax, w.rmin);
    int changes = 0;
    if (rowscale) {
      for (int i = 0; i < m; i++) {
        double f = vxi_scal_balance_factor(w.rmin[i] * w.rmax[i]);
        w.rfac[i] = f;
        w.rs[i] *= f;
        if (f != 1.0) changes++;
      }
      scale_rows(n, cols, w.rfac);
    }
    if (!colscale) break;
    for (int j = 0; j < n; j++) {
      if (cols[j].len <= 0) continue;
      double mx = 0.0, mn = 1e100;
      for (int q = 0; q < cols[j].len; q++) {
        double a = std::fabs(cols[j].val[q]);
        if (a > mx) mx = a;
        if (a < mn) mn = a;
      }
      double f = vxi_scal_balance_factor(mn * mx);
      f = apply_col(&cols[j], w.cs, j, f, fl.protects(j, clb, cub, inf));
      if (f != 1.0) changes++;
    }
    if (!(rowscale && 10 * changes >= m + n && k + 1 < 10)) break;
  }
  // Equilibration.
  row_stats(m, n, cols, w.rmax, w.rmin);
  if (rowscale) {
    for (int i = 0; i < m; i++) {
      double f = vxi_scal_equil_factor(w.rmax[i]);
      w.rfac[i] = f;
      w.rs[i] *= f;
    }
    scale_rows(n, cols, w.rfac);
  }
  if (colscale) {
    for (int j = 0; j < n; j++) {
      double mx = 0.0;
      for (int q = 0; q < cols[j].len; q++) mx = std::fmax(mx, std::fabs(cols[j].val[q]));
      apply_col(&cols[j], w.cs, j, vxi_scal_equil_factor(mx), fl.protects(j, clb, cub, inf));
    }
  }
  return finish_scaling(glp, model, m, n, cols, clb, cub, rhs, objv, inf, w, rscal, cscal, oscal,
                        lvl, rscal_norm, cscal_norm);
}

int geo_scaler(glp_t *glp, int m, int n, spx_col_t *cols, double *clb, double *cub,
               double *rhs, double *objv, double inf, double **rscal, double **cscal,
               double *oscal, int lvl, int rowscale, int colscale, double *acond1,
               double *rscal_norm, double *cscal_norm, VXmodel *model) {
  scale_work_t w;
  if (!w.get(m, n)) return -1;
  bool log = has_log(model);
  if (log && lvl >= 5)
    VXlogmod(model, 1, "\nScaling    : %12s %12s %12s", "MIN-COEF", "MX-COEF", "COND");
  auto geo = [](double p) { return p > 1e-12 ? 1.0 / std::sqrt(p) : 1.0; };
  double rho_prev = std::numeric_limits<double>::infinity();
  for (int k = 0;; k++) {
    double amax, amin, cmax, cmin;
    coemax(n, m, cols, objv, &amax, &amin, &cmax, &cmin);
    double rho = amax / amin;
    if (log && lvl >= 5)
      VXlogmod(model, 1, "\nScaling (g): %12.3g %12.3g %12.3g", amin, amax, rho);
    if (k == 0) *acond1 = rho;
    if (rho > 0.95 * rho_prev) break;
    rho_prev = rho;
    row_stats(m, n, cols, w.rmax, w.rmin);
    if (rowscale) {
      for (int i = 0; i < m; i++) {
        double f = geo(w.rmin[i] * w.rmax[i]);
        w.rfac[i] = f;
        w.rs[i] *= f;
      }
      scale_rows(n, cols, w.rfac);
    }
    if (!colscale) break;
    for (int j = 0; j < n; j++) {
      if (cols[j].len <= 0) continue;
      double mx = 0.0, mn = 1e100;
      for (int q = 0; q < cols[j].len; q++) {
        double a = std::fabs(cols[j].val[q]);
        if (a > mx) mx = a;
        if (a < mn) mn = a;
      }
      apply_col(&cols[j], w.cs, j, geo(mn * mx), false);
    }
    if (!(rowscale && k + 1 < 10)) break;
  }
  if (lvl >= 5) VXlogmod(model, glp->prtfg, "\n");
  return finish_scaling(glp, model, m, n, cols, clb, cub, rhs, objv, inf, w, rscal, cscal, oscal,
                        lvl, rscal_norm, cscal_norm);
}

int VXI_spx_mscale(glp_t *glp) {
  if (glp == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  VXmodel *model = glp->model;
  int lvl = 0;
  if (model != nullptr && VXgetModelIntParameter(model, VX_IPARAM_LP_PRINTLEVEL, &lvl) != 0)
    lvl = 0;
  glp->rscal_norm = glp->cscal_norm = glp->rsmean = glp->csmean = glp->oscal = 1.0;
  const model_stats_t *st = model ? model->stats : nullptr;
  if (st != nullptr && st->pre_a_min > 0) {
    glp->maxoc = st->pre_c_max;
    glp->minoc = st->pre_c_min;
    glp->acond0 = glp->acond1 = st->pre_a_max / st->pre_a_min;
  } else {
    // No statistics of the model: measure the record before scaling.
    double amax, amin, cmax, cmin;
    coemax(glp->n, glp->m, glp->col, glp->objv, &amax, &amin, &cmax, &cmin);
    glp->maxoc = cmax;
    glp->minoc = cmin;
    glp->acond0 = glp->acond1 = amax / amin;
  }
  int r = 0;
  if (glp->nScale >= 1) {
    int rowflag = (glp->nScale == 1 || glp->nScale == 2) ? 1 : 0;
    int colflag = (glp->nScale == 1 || glp->nScale == 3) ? 1 : 0;
    if (glp->use_geoscal)
      r = geo_scaler(glp, glp->m, glp->n, glp->col, glp->clb, glp->cub, glp->rhs, glp->objv,
                     glp->bndinf, &glp->rscal, &glp->cscal, &glp->oscal, lvl, rowflag, colflag,
                     &glp->acond1, &glp->rscal_norm, &glp->cscal_norm, model);
    else
      r = hyb_scaler(glp->m, glp->n, glp->col, glp->clb, glp->cub, glp->rhs, glp->objv,
                     glp->bndinf, &glp->rscal, &glp->cscal, &glp->oscal, lvl, rowflag, colflag,
                     &glp->acond1, &glp->rscal_norm, &glp->cscal_norm, glp);
    if (r == -1) return VXERR_OUT_OF_MEMORY;
    glp->state |= GLP_IS_SCALED;
  }
  double cmax, smin;
  measure_costs(glp->n, glp->objv, &cmax, &smin, &glp->savgoc);
  model_stats_t *stw = model ? model->stats : nullptr;
  if (r == 1) {
    double os = 1.0 / glp->savgoc;
    while (os < 1e-6) os *= 10;
    while (smin * os < 1e-6) os *= 10;
    glp->oscal = os;
    for (int j = 0; j < glp->n; j++) glp->objv[j] *= os;
    smin *= os;
    cmax *= os;
    if (stw != nullptr) {
      stw->c_max *= os;
      stw->c_min *= os;
    }
    if (lvl > 0 && has_log(model)) {
      VXlogmod(model, 1, "\nRescaling    (c): %s  %s  %s %s (*)", VXS_FormatDou(model, 0, 12, 5, smin),
               VXS_FormatDou(model, 1, 12, 5, cmax), VXS_FormatDou(model, 2, 12, 5, cmax / smin),
               VXS_BadScaleMessage(model, 3, cmax / smin, 1e-12));
      VXlogmod(model, 1, "\nBadScale Post-Measure: %d", stw ? stw->badscale_mask : 0);
      VXlogmod(model, 1, "\n");
    }
    glp->bigM *= cmax;
    log_bigm(glp, cmax, 1);
    if (cmax > 1e7 * smin && cmax < 1000) {
      glp->bigM *= 10000;
      log_bigm(glp, 10000, 2);
      glp->wide_objrange = 1;
    } else {
      if (cmax > 1e5 * smin && smin < 100) {
        glp->bigM *= 100;
        log_bigm(glp, 100, 3);
      }
      glp->wide_objrange = 0;
    }
  } else {
    glp->bigM *= cmax;
    log_bigm(glp, cmax, 4);
    if (cmax > 1e5 * smin && smin < 100) {
      glp->bigM *= 1000;
      log_bigm(glp, 1000, 5);
    }
  }
  glp->smaxoc = cmax;
  glp->sminoc = smin;
  if (glp->oscal < 0.1) {
    VXlogmod(model, glp->prtfg,
             "\nWarning: turned off OSCAL_CEPS (scaling of ceps w.r.t. oscal). oscal:%g",
             glp->oscal);
    glp->oscal_ceps = 0;
  }
  return 0;
}
