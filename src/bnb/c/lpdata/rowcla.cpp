// Row classification: one scan of the row's entries and one decision list,
// shared by the all-rows form and the two single-row forms.
#include "bnb/c/bnb_alloc.h"
#include "bnb/c/lpdata/rowcla.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "bnb/c/lpdata/rowbounds.h"
#include "bnb/c/lpdata/rowclass.h"
#include "clib/base/alloc.h"
#include "clib/base/model.h"
#include "varno.h"

namespace {

enum cla_mode_t { CLA_ALL, CLA_IROW, CLA_NOBOUNDS };

struct cla_ctx_t {
  lpdata_t *lp;
  cla_mode_t mode;
  VXmodel *model;
  const int *int_index;
  const int *int_lb, *int_ub;
  const double *lb, *ub, *rhs;
  const int *col_mask;
  double tol, tol2;
  int prec_flag;
  int *col_mark;    // all-rows form only
  int *gub_mark;    // all-rows form only
  int ngub;
};

struct cla_res_t {
  unsigned char cls;
  bool infeasible;
  bool coef_int;
};

// Truncation to a 32-bit integer; magnitudes of 2^31 and more never match.
inline bool int_trunc(double v, double &t) {
  if (!(std::fabs(v) < 2147483648.0)) return false;
  t = static_cast<double>(static_cast<int>(v));
  return true;
}

inline bool is_integral_coef(double a, double ztol) {
  double t;
  const double u = std::fabs(a);
  return int_trunc(u + 1e-6, t) && !(std::fabs(t - u) > ztol);
}

struct scan_t {
  int n_unit = 0, n_pos = 0, n_neg = 0, n_frac = 0;
  int n_bin = 0, n_int = 0, n_p1 = 0, n_m1 = 0, n_binnu = 0, binnu_pos = -1, bin_pos = -1;
  int n_nonbin = 0, n_cont = 0, n_cpos = 0, n_cneg = 0, cont_pos = -1, n_ceq = 0;
  double ceq_ref = -1.0;
  int first_nonbin = -1, last_nonbin = -1, n_nonbin_unit = 0;
  int n_fixed = 0;
  double f = 0.0;
  bool all_stored_ok = true;  // every stored entry nonzero and unmasked
};

inline bool col_masked(const cla_ctx_t &c, int j) {
  return c.col_mask != nullptr && c.col_mask[j] < 0;
}

inline bool col_is_int(const cla_ctx_t &c, int j) {
  return c.int_index != nullptr && c.int_index[j] >= 0;
}

inline bool col_is_bin(const cla_ctx_t &c, int j) {
  return col_is_int(c, j) && c.lb[j] == 0.0 && c.ub[j] == 1.0;
}

inline int decode(int k) { return k < 0 ? ~k : k; }

scan_t scan_row(const cla_ctx_t &c, int i, int s) {
  scan_t r;
  const lmat_t *A = c.lp->arow;
  const double ztol = c.lp->zero_tol;
  for (int p = A->adjlist[i]; p < A->adjlist[i + 1]; p++) {
    const int j = decode(A->subs[p]);
    const double a = A->vals[p];
    if (a == 0.0 || col_masked(c, j)) {
      r.all_stored_ok = false;
      continue;
    }
    const double l = c.lb[j], u = c.ub[j];
    if (l == u) {
      r.n_fixed++;
      r.f += a * l;
      continue;
    }
    const double aa = std::fabs(a);
    if (aa == 1.0) r.n_unit++;
    if (a > 0) r.n_pos++;
    else r.n_neg++;
    if (!is_integral_coef(a, ztol)) r.n_frac++;
    if (col_is_bin(c, j)) {
      r.n_bin++, r.n_int++;
      if (a == 1.0) r.n_p1++;
      if (a == -1.0) r.n_m1++;
      if (aa != 1.0) r.n_binnu++, r.binnu_pos = p;
      r.bin_pos = p;
      continue;
    }
    if (col_is_int(c, j)) {
      r.n_int++, r.n_nonbin++;
    } else {
      r.n_cont++, r.n_nonbin++;
      if (a > 0) r.n_cpos++;
      else r.n_cneg++;
      r.cont_pos = p;
      if ((s * a > 0 && l > -1e30) || (s * a < 0 && u < 1e30)) {
        if (r.ceq_ref < 0) r.ceq_ref = aa;
        if (std::fabs(aa - r.ceq_ref) <= ztol) r.n_ceq++;
      }
    }
    if (r.first_nonbin < 0) r.first_nonbin = p;
    r.last_nonbin = p;
    if (aa == 1.0) r.n_nonbin_unit++;
  }
  return r;
}

// Set rows, knapsacks and plant location over binaries only.
unsigned char binary_rules(cla_ctx_t &c, int i, int rt, int s, const scan_t &sc, double d,
                           bool stale) {
  lpdata_t *lp = c.lp;
  const lmat_t *A = lp->arow;
  const double P = sc.n_p1, M = sc.n_m1, tol2 = c.tol2;
  if (stale) return ROWCLA_KNAP;
  const double ftol = c.mode == CLA_IROW ? tol2 : lp->zero_tol;
  double t;
  if (!int_trunc(c.tol + std::fabs(d), t) || std::fabs(std::fabs(d) - t) > ftol)
    return ROWCLA_KNAP;
  const double up = lp->slack_up != nullptr ? lp->slack_up[i] : 0.0;
  if (sc.n_binnu == 0) {
    const double dd = c.rhs != nullptr ? d : up - M;
    unsigned char cls = 0;
    if (rt == LPD_SENSE_LE) {
      if (std::fabs(dd + M - 1) <= tol2) cls = ROWCLA_GUB;
      else if (std::fabs(P - dd - 1) < tol2) cls = ROWCLA_GLB_REV;
    } else if (rt == LPD_SENSE_GE) {
      if (std::fabs(P - dd - 1) <= tol2) cls = ROWCLA_GUB_REV;
      else if (std::fabs(dd + M - 1) < tol2) cls = ROWCLA_GLB;
    } else {
      if (std::fabs(dd + M - 1) <= tol2) cls = ROWCLA_GUB;
      else if (std::fabs(P - dd - 1) <= tol2) cls = ROWCLA_GUB_REV;
    }
    if (cls == ROWCLA_GUB || cls == ROWCLA_GUB_REV) {
      if (c.mode == CLA_ALL) {
        c.ngub++;
        for (int p = A->adjlist[i]; p < A->adjlist[i + 1]; p++) {
          const int j = decode(A->subs[p]);
          if (A->vals[p] != 0 && c.lb[j] != c.ub[j] && col_is_bin(c, j)) c.gub_mark[j] = i + 1;
        }
      }
      return cls;
    }
    if (cls != 0) return cls;
    if (c.mode != CLA_NOBOUNDS && c.prec_flag && P >= 1 && M >= 1 && rt != LPD_SENSE_EQ &&
        up == M && lp->slack_lo[i] == -P) {
      if (c.mode == CLA_ALL) {
        c.ngub++;
        if (c.col_mark != nullptr)
          for (int p = A->adjlist[i]; p < A->adjlist[i + 1]; p++) {
            const int j = decode(A->subs[p]);
            if (A->vals[p] != 0 && c.lb[j] != c.ub[j] && rt * A->vals[p] < 0)
              c.col_mark[j] = 1;
          }
      }
      return ROWCLA_BINPREC;
    }
    return ROWCLA_IKNAP;
  }
  if (sc.n_binnu == 1) {
    const double a = A->vals[sc.binnu_pos], aa = std::fabs(a);
    const double dd = c.rhs != nullptr ? d : up - M + (a < 0 ? a : 0.0);
    double x = s * dd + (s == 1 ? M : P);
    if (s * a < 0) x += aa;
    unsigned char cls = ROWCLA_KNAP_ONE;
    if (std::fabs(x - aa) < tol2 && aa - (sc.n_bin - 1) < tol2) {
      cls = ROWCLA_PLANTLOC;
    } else if (rt == LPD_SENSE_EQ) {
      double x2 = P - dd;
      if (a > 0) x2 += a;
      if (std::fabs(x2 - aa) < tol2 && aa - (sc.n_bin - 1) < tol2) cls = ROWCLA_PLANTLOC_REV;
    }
    if (cls != ROWCLA_KNAP_ONE && c.mode == CLA_ALL && c.col_mark != nullptr)
      c.col_mark[decode(A->subs[sc.binnu_pos])] = sc.n_bin > 19 ? sc.n_bin / 10 : 1;
    return cls;
  }
  return ROWCLA_KNAP;
}

// The largest item of a binary knapsack excludes every other.
void knapsack_property(cla_ctx_t &c, int i, int rt, const scan_t &sc, double d) {
  lpdata_t *lp = c.lp;
  if (lp->row_nlflags == nullptr) return;
  bool mark = std::fabs(d) <= lp->zero_tol &&
              ((sc.n_neg == 1 && rt >= 0) || (sc.n_pos == 1 && rt <= 0));
  if (!mark) {
    const lmat_t *A = lp->arow;
    double sp = 0, sm = 0, amax = 0, amin = HUGE_VAL;
    for (int p = A->adjlist[i]; p < A->adjlist[i + 1]; p++) {
      const int j = decode(A->subs[p]);
      const double a = A->vals[p];
      if (a == 0 || c.lb[j] == c.ub[j]) continue;
      if (a > 0) sp += a;
      else sm -= a;
      amax = std::max(amax, std::fabs(a));
      amin = std::min(amin, std::fabs(a));
    }
    const double big = amax + (amin == HUGE_VAL ? 0.0 : amin);
    const double tm = std::max(c.tol, 1e-5);
    mark = (rt >= 0 && (std::fabs(sm + d) + 1) * tm + sm + d < big) ||
           (rt <= 0 && (std::fabs(sp - d) + 1) * tm + (sp - d) < big);
  }
  if (mark) lp->row_nlflags[i] |= ROWNL_KNAPPROP;
}

unsigned char content_class(const scan_t &sc) {
  if (sc.n_cont > 0) return ROWCLA_BINCONT;
  return sc.n_int == sc.n_unit ? ROWCLA_GINVAR : ROWCLA_GKNAP;
}

// Rows with exactly one binary y and two or more other columns.
unsigned char one_binary_rules(cla_ctx_t &c, int i, int rt, int s, const scan_t &sc, double d) {
  lpdata_t *lp = c.lp;
  const lmat_t *A = lp->arow;
  const int y = decode(A->subs[sc.bin_pos]);
  const double ay = A->vals[sc.bin_pos];
  double U = 0, m = 0;
  bool all_elig = c.mode != CLA_IROW || sc.all_stored_ok;
  for (int p = A->adjlist[i]; p < A->adjlist[i + 1]; p++) {
    const int j = decode(A->subs[p]);
    const double a = A->vals[p];
    if (p == sc.bin_pos || a == 0 || col_masked(c, j) || c.lb[j] == c.ub[j]) continue;
    const double l = c.lb[j], u = c.ub[j];
    if (s * a > 0 && l == 0.0 && u < 1e28)
      U += s * a * u;
    else
      all_elig = false;
    if (a > 0 && l > -1e28) m += a * l;
    else if (a <= 0 && u < 1e28) m += a * u;
  }
  const bool eq = rt == LPD_SENSE_EQ;
  unsigned char cls;
  if (all_elig && !eq) {
    double t = s * d;
    if (s * ay > 0) t -= s * ay;
    if (std::fabs(U - std::fabs(ay)) < c.tol2 && std::fabs(t) < c.tol2)
      cls = ROWCLA_DISAGG_EXACT;
    else if (t <= 0)
      cls = std::fabs(ay) < U ? ROWCLA_DISAGG_WEAK : ROWCLA_DISAGG;
    else
      cls = content_class(sc);
    return cls;
  }
  if (c.mode == CLA_NOBOUNDS) return content_class(sc);
  const int nz = lp->row_nterm[i];
  const bool side_fin =
      (rt >= 0 && lp->slack_up_nfin[i] == nz) || (rt <= 0 && lp->slack_lo_nfin[i] == nz);
  if (side_fin && sc.n_int == 1) {
    cls = ROWCLA_BINCONT;
    const double r = ay <= 0 ? lp->slack_up[i] + ay : lp->slack_up[i];
    if (rt >= 0 && lp->slack_up_nfin[i] == nz && std::fabs((r + m) - m) <= c.tol2)
      cls = ROWCLA_SWITCH;
  } else {
    cls = content_class(sc);
  }
  if (cls == ROWCLA_BINCONT && eq && c.mode == CLA_ALL && c.col_mark != nullptr)
    c.col_mark[y] = 1;
  return cls;
}

unsigned char class36_test(const cla_ctx_t &c, int rt, const scan_t &sc, double d) {
  const lmat_t *A = c.lp->arow;
  const double az = A->vals[sc.first_nonbin];
  double x, ap;
  if (rt < 0 || az < 0) {
    x = sc.n_p1 - d;
    ap = -az;
  } else {
    x = d + sc.n_m1;
    ap = az;
  }
  if (ap < 0) x = x - ap - 1;
  if (sc.n_nonbin_unit == 0 && sc.n_bin == sc.n_unit && std::fabs(x - std::fabs(az)) < c.tol2 &&
      std::fabs(az) - sc.n_bin < c.tol2)
    return ROWCLA_GKNAP_INT;
  return ROWCLA_GKNAP;
}

// Switch of a column by the binary of a zero-right-hand-side SB row.
void sb_switch_mark(cla_ctx_t &c, int i, int rt, const scan_t &sc) {
  lpdata_t *lp = c.lp;
  const lmat_t *A = lp->arow;
  const int cj = decode(A->subs[sc.first_nonbin]), y = decode(A->subs[sc.bin_pos]);
  const double ac = A->vals[sc.first_nonbin], ay = A->vals[sc.bin_pos], lc = c.lb[cj];
  double r;
  if (ac > 0)
    r = lp->slack_up[i] + ac * lc + (ay < 0 ? ay : 0.0);
  else
    r = lp->slack_lo[i] + ac * lc + (ay > 0 ? ay : 0.0);
  if (r != 0.0 || !(rt == LPD_SENSE_EQ || ac * ay * rt > 0)) return;
  const int q = c.gub_mark[cj];
  if (q != 0 && q <= lp->nrows) return;
  if (q - lp->nrows - 1 == y)
    c.col_mark[y] = -1;
  else
    c.gub_mark[cj] = lp->nrows + 1 + y;
}

// Infeasibility and redundancy read from the activity bounds: 1 infeasible,
// 2 redundant (class 10), 0 neither.
int bound_tests(const lpdata_t *lp, int i, int rt, double tol, double tol2, double e_red) {
  const int nz = lp->row_nterm[i], nmin = lp->slack_up_nfin[i], nmax = lp->slack_lo_nfin[i];
  const double up = lp->slack_up[i], lo = lp->slack_lo[i];
  if (rt == LPD_SENSE_EQ) {
    if (nmin == nz && nmax == nz) {
      if (up < lo - tol || up < -tol || lo > tol) return 1;
      if (std::fabs(up - lo) < tol2) return 2;
    }
    return 0;
  }
  if (rt == LPD_SENSE_LE) {
    if (nmin == nz && (up < -tol || (up < lo - tol && nmax == nz - 1))) return 1;
    if (nmax == nz - 1 && lo > -e_red) return 2;
    return 0;
  }
  if (nmax == nz && (lo > tol || (up < lo - tol && nmin == nz - 1))) return 1;
  if (nmin == nz - 1 && up < e_red) return 2;
  return 0;
}

// Steps shared by all forms after the bound refresh.
cla_res_t classify(cla_ctx_t &c, int i, unsigned char *row_mark, int *int_index_w) {
  lpdata_t *lp = c.lp;
  const int rt = lp->row_sense_code[i];
  const int s = rt == LPD_SENSE_GE ? -1 : 1;
  cla_res_t res{0, false, false};
  const bool have_b = c.rhs != nullptr || c.model != nullptr;
  const double b = c.rhs != nullptr ? c.rhs[i] : (c.model != nullptr ? c.model->rhs[i] : 0.0);
  const scan_t sc = scan_row(c, i, s);
  const int nonfixed = sc.n_bin + sc.n_nonbin;
  if (nonfixed == 0) {
    if (c.mode != CLA_ALL) {
      res.cls = ROWCLA_EMPTY;
      res.coef_int = sc.n_frac == 0;
      return res;
    }
    if (have_b) {
      const double r = b - sc.f;
      if ((rt == LPD_SENSE_EQ && std::fabs(r) > c.tol) || (rt == LPD_SENSE_LE && r < -c.tol) ||
          (rt == LPD_SENSE_GE && r > c.tol)) {
        res.infeasible = true;
        return res;
      }
      res.cls = ROWCLA_EMPTY;
      return res;
    }
  }
  const bool stale = c.mode == CLA_NOBOUNDS || (lp->row_flags[i] & LPD_ROW_STALE);
  if (c.mode != CLA_NOBOUNDS && !stale && nonfixed > 0) {
    const double e_red = c.mode == CLA_ALL ? std::min(c.tol / 100, 1e-6) : c.tol / 100;
    const int v = bound_tests(lp, i, rt, c.tol, c.tol2, e_red);
    if (v == 1) {
      res.infeasible = true;
      if (c.mode == CLA_ALL) return res;
    }
    if (v == 2 || (v == 1 && rt == LPD_SENSE_EQ &&
                   std::fabs(lp->slack_up[i] - lp->slack_lo[i]) < c.tol2 &&
                   lp->slack_up_nfin[i] == lp->row_nterm[i] &&
                   lp->slack_lo_nfin[i] == lp->row_nterm[i])) {
      res.cls = ROWCLA_EMPTY;
      res.coef_int = c.mode != CLA_ALL && sc.n_frac == 0;
      return res;
    }
  }
  const double d = b - sc.f;
  res.coef_int = sc.n_frac == 0;
  if (c.mode == CLA_ALL && sc.n_frac == 0 && c.model != nullptr && int_index_w != nullptr &&
      int_index_w[lp->ncols + i] < 0 && sc.n_cont == 0) {
    const double ad = std::fabs(d);
    double t;
    if (int_trunc(ad + 0.5, t) && std::fabs(ad - t) < lp->zero_tol) int_index_w[lp->ncols + i] = i;
  }
  const int T = sc.n_bin + sc.n_nonbin;
  const bool no_bounds_stale = c.mode == CLA_NOBOUNDS ? false : stale;
  unsigned char cls;
  if (c.mode == CLA_ALL && c.model == nullptr && sc.n_fixed > 0) {
    cls = ROWCLA_MIXED;
  } else if (T == 0) {
    cls = ROWCLA_EMPTY;
  } else if (T == 1) {
    cls = ROWCLA_SINGLETON;
  } else if (sc.n_bin == 1 && sc.n_nonbin == 1) {
    cls = ROWCLA_SB;
    if (c.mode == CLA_ALL && !stale && c.col_mark != nullptr) sb_switch_mark(c, i, rt, sc);
  } else if (sc.n_nonbin == 0) {
    cls = binary_rules(c, i, rt, s, sc, d, no_bounds_stale);
    if (cls == ROWCLA_KNAP && c.mode == CLA_ALL) knapsack_property(c, i, rt, sc, d);
  } else if (sc.n_bin == 1 && !no_bounds_stale) {
    cls = one_binary_rules(c, i, rt, s, sc, d);
  } else if (sc.n_int == 0) {
    cls = sc.n_ceq == sc.n_cont ? ROWCLA_CONT_EQCOEF : ROWCLA_CONT;
  } else if (sc.n_nonbin == 2 && sc.n_int == 1 && sc.n_bin == 0) {
    cls = ROWCLA_INTCONT;
  } else if (sc.n_bin == 0 && sc.n_int == 1 && sc.n_nonbin >= 3) {
    cls = ROWCLA_INTCONTS;
  } else if (sc.n_cont > 0) {
    cls = ROWCLA_MIXED;
  } else if (sc.n_int == sc.n_unit) {
    cls = ROWCLA_GINVAR;
  } else if (sc.n_nonbin == 1) {
    cls = class36_test(c, rt, sc, d);
  } else {
    cls = ROWCLA_GKNAP;
  }
  res.cls = cls;
  // Binary-sum rows with one continuous column.
  if (c.mode == CLA_ALL && sc.n_bin == sc.n_int && sc.n_bin >= 2 && sc.n_cont == 1) {
    const lmat_t *A = lp->arow;
    const int x = decode(A->subs[sc.cont_pos]);
    const double ax = A->vals[sc.cont_pos];
    const bool le = rt == LPD_SENSE_LE && sc.n_pos - sc.n_cpos == sc.n_bin && ax < 0 && d > c.tol2;
    const bool ge = rt == LPD_SENSE_GE && sc.n_neg - sc.n_cneg == sc.n_bin && ax > 0 && d < -c.tol2;
    if ((le || ge) && c.lb[x] >= 0) {
      if (lp->row_aux == nullptr) bnb_IntCalloc(&lp->row_aux, lp->nrows, "bnb/c/bblpdata.c", __LINE__);
      if (lp->row_aux != nullptr && row_mark != nullptr && row_mark[i] != 1) {
        row_mark[i] = 1;
        lp->row_aux[i] = x;
        lp->row_aux_cnt++;
      }
    }
  }
  return res;
}

void refresh_row(cla_ctx_t &c, int i) {
  if (c.rhs != nullptr)
    lpdata_setup_rowbounds_irow(c.lp, c.rhs, c.lb, c.ub, c.int_index, c.int_lb, c.int_ub, i,
                                nullptr);
  else
    lpdata_setup_rowbounds_irow_prob(c.model, c.lp, c.lb, c.ub, nullptr, c.int_index, c.int_lb,
                                     c.int_ub, i);
}

}  // namespace

int lpdata_rowcla(lpdata_t *lp, VXmodel *model, unsigned char *row_class,
                  unsigned char *row_mark, int *ngub, int *maxgub, double tol, double tol2,
                  int prec_flag, int *int_index, const int *int_lb, const int *int_ub,
                  int *col_mark, int *infeas, const double *lb, const double *ub,
                  const double *rhs, double *work, int *gub_mark) {
  if (lp == nullptr || lp->arow == nullptr || row_class == nullptr || gub_mark == nullptr)
    return 2015;
  const int n = lp->ncols, m = lp->nrows;
  if (lb == nullptr) {
    if (model == nullptr || work == nullptr ||
        VXgetLPData(model, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                    nullptr, work, work + n) != 0)
      return 2015;
    lb = work;
    ub = work + n;
  }
  std::fill(gub_mark, gub_mark + n, 0);
  if (col_mark != nullptr) std::fill(col_mark, col_mark + n, 0);
  if (infeas != nullptr) *infeas = 0;
  cla_ctx_t c{lp, CLA_ALL, model, int_index, int_lb, int_ub, lb, ub, rhs, nullptr,
              tol, tol2, prec_flag, col_mark, gub_mark, 0};
  const bool can_refresh = rhs != nullptr || model != nullptr;
  for (int i = 0; i < m; i++) {
    lp->row_flags[i] &= ~ROWF_INTCOEF;
    if (lp->row_nlflags != nullptr) lp->row_nlflags[i] &= ~ROWNL_KNAPPROP;
    const int rt = lp->row_sense_code[i];
    if (rt == LPD_SENSE_FREE) {
      row_class[i] = ROWCLA_EMPTY;
      continue;
    }
    if (lp->row_flags[i] & LPD_ROW_NL) {
      row_class[i] = ROWCLA_NLP;
      continue;
    }
    if (lp->row_flags[i] & LPD_ROW_NOUPD) {
      row_class[i] = ROWCLA_EMPTY;
      continue;
    }
    if (can_refresh) {
      if (lp->row_flags[i] & LPD_ROW_STALE) {
        refresh_row(c, i);
      } else if ((lp->row_flags[i] & LPD_ROW_BIGSTEP) && !rowcla_is_integer(row_class[i])) {
        const int nz = lp->row_nterm[i];
        bool fire = bound_tests(lp, i, rt, tol, tol2, std::min(tol / 100, 1e-6)) != 0;
        if (rt == LPD_SENSE_LE && lp->slack_lo_nfin[i] == nz - 1 && lp->slack_lo[i] > tol)
          fire = true;
        if (rt == LPD_SENSE_GE && lp->slack_up_nfin[i] == nz - 1 && lp->slack_up[i] < -tol)
          fire = true;
        if (fire) refresh_row(c, i);
      }
    }
    row_class[i] = 0;
    const cla_res_t r = classify(c, i, row_mark, int_index);
    if (r.infeasible) {
      if (infeas != nullptr) *infeas = ~i;
      return 0;
    }
    row_class[i] = r.cls;
    if (r.coef_int) lp->row_flags[i] |= ROWF_INTCOEF;
  }
  int mg = 0;
  const lmat_t *A = lp->arow;
  for (int i = 0; i < m; i++) {
    const int cl = row_class[i];
    const int len = A->adjlist[i + 1] - A->adjlist[i];
    if (cl == ROWCLA_GUB) {
      mg = std::max(mg, len);
    } else if (cl == 0 || cl == 2 || cl == 5 || cl == 9 || cl == 13 || cl == 15 || cl == 23 ||
               cl == 25 || cl > 28) {
      int cnt = 0;
      for (int p = A->adjlist[i]; p < A->adjlist[i + 1]; p++) {
        const int g = gub_mark[decode(A->subs[p])];
        if (g >= 1 && g <= m) cnt++;
      }
      if (cnt > 3) {
        lp->row_flags[i] |= ROWF_MANYGUB;
        mg = std::max(mg, cnt);
      }
    }
  }
  int ng = 0;
  for (int i = 0; i < m; i++)
    if (row_class[i] == ROWCLA_GUB || row_class[i] == ROWCLA_GUB_REV ||
        row_class[i] == ROWCLA_BINPREC)
      ng++;
  if (maxgub != nullptr) *maxgub = mg;
  if (ngub != nullptr) *ngub = ng;
  return 0;
}

unsigned char lpdata_rowcla_irow(lpdata_t *lp, int irow, int prec_flag, const int *int_index,
                                 const int *int_lb, const int *int_ub, double tol, double tol2,
                                 int *infeas, const double *lb, const double *ub,
                                 const double *rhs, const int *col_mask, int *coef_flags) {
  if (infeas != nullptr) *infeas = 0;
  if (coef_flags != nullptr) *coef_flags = 0;
  const int rt = lp->row_sense_code[irow];
  if (rt == LPD_SENSE_FREE || (lp->row_flags[irow] & LPD_ROW_NOUPD)) return ROWCLA_EMPTY;
  if (lp->row_flags[irow] & LPD_ROW_NL) return ROWCLA_NLP;
  if (lp->row_flags[irow] & LPD_ROW_STALE)
    lpdata_setup_rowbounds_irow(lp, rhs, lb, ub, int_index, int_lb, int_ub, irow, col_mask);
  cla_ctx_t c{lp, CLA_IROW, nullptr, int_index, int_lb, int_ub, lb, ub, rhs, col_mask,
              tol, tol2, prec_flag, nullptr, nullptr, 0};
  const cla_res_t r = classify(c, irow, nullptr, nullptr);
  if (r.infeasible && infeas != nullptr) *infeas = -1;
  if (r.coef_int && coef_flags != nullptr) *coef_flags |= ROWF_INTCOEF;
  return r.cls;
}

unsigned char lpdata_rowcla_irow_no_rowbounds(lpdata_t *lp, int irow, const int *int_index,
                                              int *infeas, const double *lb, double tol,
                                              double tol2, const double *ub, const double *rhs,
                                              const int *col_mask, int *coef_flags) {
  if (infeas != nullptr) *infeas = 0;
  if (coef_flags != nullptr) *coef_flags = 0;
  const int rt = lp->row_sense_code[irow];
  if (rt == LPD_SENSE_FREE || (lp->row_flags[irow] & LPD_ROW_NOUPD)) return ROWCLA_EMPTY;
  if (lp->row_flags[irow] & LPD_ROW_NL) return ROWCLA_NLP;
  cla_ctx_t c{lp, CLA_NOBOUNDS, nullptr, int_index, nullptr, nullptr, lb, ub, rhs, col_mask,
              tol, tol2, 0, nullptr, nullptr, 0};
  const cla_res_t r = classify(c, irow, nullptr, nullptr);
  if (r.coef_int && coef_flags != nullptr) *coef_flags |= ROWF_INTCOEF;
  return r.cls;
}
