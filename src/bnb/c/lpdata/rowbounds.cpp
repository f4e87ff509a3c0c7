// Row activity bounds of the LP data record: recomputation of rows and of
// the objective row, and the incremental updaters run after every bound
// change.
#include "bnb/c/lpdata/rowbounds.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "bnb/c/lpdata/colview.h"
#include "bnb/c/lpdata/rowclass.h"
#include "clib/base/model.h"

namespace {

constexpr double kOutward = 1.0000000000000002;

struct colb_t {
  double l, u;
  bool lf, uf;
};

inline colb_t col_bounds(const double *lb, const double *ub, const int *int_index,
                         const int *int_lb, const int *int_ub, int j) {
  if (int_index != nullptr && int_index[j] >= 0) {
    const int k = int_index[j];
    const int l = int_lb[k], u = int_ub[k];
    return {static_cast<double>(l), static_cast<double>(u), l >= LPD_INT_LO_MIN,
            u < LPD_INT_UP_INF};
  }
  return {lb[j], ub[j], lb[j] > -LPD_INF, ub[j] < LPD_INF};
}

// Running sums of one row (or the objective row).
struct acc_t {
  int nterm, lo_nfin, up_nfin;
  double lo, up;
};

inline void add_sense(acc_t &r, int s) {
  if (s == LPD_SENSE_LE) {
    r.nterm++;
    r.up_nfin++;
  } else if (s == LPD_SENSE_GE) {
    r.nterm++;
    r.lo_nfin++;
  }
}

// One column's contribution; `round` applies the outward rounding of
// products with bounds above 1e15.
inline void add_col(acc_t &r, double a, const colb_t &b, bool round) {
  r.nterm++;
  if (b.lf) {
    double v = a * b.l;
    if (round && std::fabs(b.l) > 1e15) v *= kOutward;
    if (a > 0) {
      r.up -= v;
      r.up_nfin++;
    } else {
      r.lo -= v;
      r.lo_nfin++;
    }
  }
  if (b.uf) {
    double v = a * b.u;
    if (round && std::fabs(b.u) > 1e15) v *= kOutward;
    if (a > 0) {
      r.lo -= v;
      r.lo_nfin++;
    } else {
      r.up -= v;
      r.up_nfin++;
    }
  }
}

inline int decode(int k) { return lpd_decode(k); }

inline bool masked(const int *col_mask, int j) { return col_mask != nullptr && col_mask[j] < 0; }

inline double obj_coef(const lpdata_t *lp, int j) {
  if (lp->obj_dense != nullptr) return lp->obj_dense[j];
  if (lp->obj_model != nullptr && lp->obj_model->obj_coef != nullptr)
    return lp->obj_model->obj_coef[j];
  return 0.0;
}

inline bool has_obj(const lpdata_t *lp) {
  return lp->obj_dense != nullptr ||
         (lp->obj_model != nullptr && lp->obj_model->obj_coef != nullptr);
}

inline void store_row(lpdata_t *lp, int i, const acc_t &r) {
  lp->row_nterm[i] = r.nterm;
  lp->slack_lo_nfin[i] = r.lo_nfin;
  lp->slack_up_nfin[i] = r.up_nfin;
  lp->slack_lo[i] = r.lo;
  lp->slack_up[i] = r.up;
}

inline void clear_stale(lpdata_t *lp, int i) {
  if (lp->row_flags[i] & LPD_ROW_STALE) lp->nrows_stale--;
}

inline bool fractional(double v) {
  const double u = std::fabs(v);
  if (u >= 2147483648.0) return true;
  return std::fabs(u - static_cast<double>(static_cast<int>(u + 1e-6))) > 1e-6;
}

inline int obj_limit(const lpdata_t *lp) { return lp->obj_nnz < 40000 ? 10000 : lp->obj_nnz / 4; }

// Step h and count change g of one bound move (finiteness given).
inline void step(double old_b, double new_b, bool old_fin, bool new_fin, double &h, int &g) {
  if (old_fin && new_fin) {
    h = old_b - new_b, g = 0;
  } else if (old_fin) {
    h = old_b, g = -1;
  } else if (new_fin) {
    h = -new_b, g = 1;
  } else {
    h = 0, g = 0;
  }
}

// Huge relative change of a real bound.
inline bool huge_change(double o, double nw, bool old_fin, bool new_fin) {
  const double ao = std::fabs(o), an = std::fabs(nw);
  if (old_fin && !new_fin) return ao > 1e13;
  if (!old_fin || !new_fin) return false;
  if (!(ao > 1e-10 && an > 1e-10)) return false;
  if (an > ao) return an > 1e13 * ao || (an > 1e8 && an > 1e5 * ao);
  if (ao > an) return ao > 1e13 * an || (ao > 1e8 && ao > 1e5 * an);
  return false;
}

// Real-bound update; upper selects the side fed by the changed bound.
template <bool upper>
void update_lp(lpdata_t *lp, int j, double old_b, double new_b) {
  const bool old_fin = upper ? old_b < LPD_INF : old_b > -LPD_INF;
  const bool new_fin = upper ? new_b < LPD_INF : new_b > -LPD_INF;
  const bool within = upper ? new_b < LPD_BIG : new_b > -LPD_BIG;
  double h;
  int g;
  step(old_b, new_b, old_fin, new_fin, h, g);
  const bool H = huge_change(old_b, new_b, old_fin, new_fin);
  const lpd_colview_t col = lpd_column(lp, j);
  for (int p = 0; p < col.len; p++) {
    const int i = col.row[p];
    const double a = col.val[p];
    if (i < 0) continue;
    if (a != 0 && H) {
      lpdata_mark_stale(lp, i);
      continue;
    }
    const int fl = lp->row_flags[i];
    if ((fl & (LPD_ROW_STALE | LPD_ROW_NOUPD)) || a == 0 ||
        lp->row_sense_code[i] == LPD_SENSE_FREE)
      continue;
    const double t = a * h;
    if (within && ((h > 1000 && fractional(t)) || std::fabs(a) > 1e8))
      lp->row_flags[i] |= LPD_ROW_BIGSTEP;
    // upper bound: a < 0 feeds the minimum side (slack_up); lower: a > 0.
    const bool to_up = upper ? a < 0 : a > 0;
    double *S = to_up ? &lp->slack_up[i] : &lp->slack_lo[i];
    int *cnt = to_up ? &lp->slack_up_nfin[i] : &lp->slack_lo_nfin[i];
    if (new_fin) {
      if (old_fin && std::fabs(old_b - new_b) > 1e8 && std::fabs(a) > 1e-3)
        lpdata_mark_stale(lp, i);
      else if (std::fabs(t) > 1e8 && std::fabs(h) <= 1e5 && 100 * std::fabs(t) > std::fabs(*S))
        lpdata_mark_stale(lp, i);
    }
    lp->row_nupd[i]++;
    const double before = *S;
    *S += t;
    *cnt += g;
    if (!(lp->row_flags[i] & LPD_ROW_STALE) &&
        std::fabs(t) > 2e8 * std::fmax(1.0, std::fmin(std::fabs(before), std::fabs(*S))))
      lpdata_mark_stale(lp, i);
  }
  if (!has_obj(lp)) return;
  const double c = obj_coef(lp, j);
  if (!(std::fabs(c) > lp->zero_tol)) return;
  if (H) lp->obj_flags |= LPD_ROW_STALE;
  if (within && ((h > 1000 && fractional(c * h)) || std::fabs(c) > 1e8))
    lp->obj_flags |= LPD_ROW_BIGSTEP;
  lp->obj_nupd++;
  if (lp->obj_flags & LPD_ROW_STALE) return;
  if (lp->obj_nupd > obj_limit(lp)) {
    lp->obj_flags |= LPD_ROW_STALE;
    return;
  }
  const double t = c * h;
  const bool to_up = upper ? c < 0 : c > 0;
  double *S = to_up ? &lp->obj_slack_up : &lp->obj_slack_lo;
  int *cnt = to_up ? &lp->obj_slack_up_nfin : &lp->obj_slack_lo_nfin;
  if (new_fin && std::fabs(t) > 1e6 && std::fabs(t) * 1e-5 > std::fabs(*S + t))
    lp->obj_flags |= LPD_ROW_STALE;
  *S += t;
  *cnt += g;
}

// Integer-bound update.
template <bool upper>
void update_int(lpdata_t *lp, int j, int old_b, int new_b) {
  const bool old_fin = upper ? old_b < LPD_INT_UP_INF : old_b >= LPD_INT_LO_MIN;
  const bool new_fin = upper ? new_b < LPD_INT_UP_INF : new_b >= LPD_INT_LO_MIN;
  if (!old_fin && !new_fin) return;
  double h;
  int g;
  step(old_b, new_b, old_fin, new_fin, h, g);
  const lpd_colview_t col = lpd_column(lp, j);
  for (int p = 0; p < col.len; p++) {
    const int i = col.row[p];
    const double a = col.val[p];
    if (i < 0) continue;
    if ((lp->row_flags[i] & (LPD_ROW_STALE | LPD_ROW_NOUPD)) || a == 0 ||
        lp->row_sense_code[i] == LPD_SENSE_FREE)
      continue;
    const double t = a * h;
    lp->row_nupd[i]++;
    if (rowcla_is_integer(lp->row_class[i])) {
      if (new_fin && std::fabs(t) > 1e8) lpdata_mark_stale(lp, i);
    } else if (new_fin) {
      if ((h > 1000 && fractional(t)) || std::fabs(a) > 1e8) lp->row_flags[i] |= LPD_ROW_BIGSTEP;
      if (std::fabs(t) > 1e8) lpdata_mark_stale(lp, i);
    }
    const bool to_up = upper ? a < 0 : a > 0;
    if (to_up) {
      lp->slack_up[i] += t;
      lp->slack_up_nfin[i] += g;
    } else {
      lp->slack_lo[i] += t;
      lp->slack_lo_nfin[i] += g;
    }
  }
  if (!has_obj(lp)) return;
  const double c = obj_coef(lp, j);
  if (!(std::fabs(c) > lp->zero_tol) || (lp->obj_flags & LPD_ROW_STALE)) return;
  lp->obj_nupd++;
  const bool bigstep = (h > 1000 && fractional(c * h)) || std::fabs(c) > 1e8;
  if (lp->obj_nupd > obj_limit(lp) && (!upper || lp->obj_nnz > 10)) {
    lp->obj_flags |= LPD_ROW_STALE;
    if (new_fin && bigstep) lp->obj_flags |= LPD_ROW_BIGSTEP;
    return;
  }
  const double t = c * h;
  const bool to_up = upper ? c < 0 : c > 0;
  double *S = to_up ? &lp->obj_slack_up : &lp->obj_slack_lo;
  int *cnt = to_up ? &lp->obj_slack_up_nfin : &lp->obj_slack_lo_nfin;
  if (new_fin) {
    if (bigstep) lp->obj_flags |= LPD_ROW_BIGSTEP;
    if (std::fabs(t) > 1e8 && std::fabs(t) * 1e-5 > std::fabs(*S + t))
      lp->obj_flags |= LPD_ROW_STALE;
  }
  *S += t;
  *cnt += g;
}

// Objective row values over obj_ind/obj_val or a dense array.
acc_t obj_sums(const lpdata_t *lp, const double *lb, const double *ub, const double *cdense,
               const int *int_index, const int *int_lb, const int *int_ub, const int *col_mask,
               int skip_j) {
  acc_t r{0, 0, 0, 0.0, 0.0};
  auto one = [&](int j, double c) {
    if (j == skip_j || masked(col_mask, j) || !(std::fabs(c) > lp->zero_tol)) return;
    add_col(r, c, col_bounds(lb, ub, int_index, int_lb, int_ub, j), false);
  };
  if (cdense != nullptr) {
    for (int j = 0; j < lp->ncols; j++) one(j, cdense[j]);
  } else {
    for (int k = 0; k < lp->obj_nnz; k++) one(decode(lp->obj_ind[k]), lp->obj_val[k]);
  }
  return r;
}

// One row's values from the row-wise matrix without column skip_j.
acc_t row_sums(const lpdata_t *lp, double b, const double *lb, const double *ub,
               const int *int_index, const int *int_lb, const int *int_ub, int row,
               const int *col_mask, int skip_j, double *coef) {
  acc_t r{0, 0, 0, b, b};
  add_sense(r, lp->row_sense_code[row]);
  if (coef != nullptr) *coef = 0.0;
  const lmat_t *A = lp->arow;
  for (int p = A->adjlist[row]; p < A->adjlist[row + 1]; p++) {
    const int j = decode(A->subs[p]);
    const double a = A->vals[p];
    if (a == 0) continue;
    if (j == skip_j) {
      if (coef != nullptr && *coef == 0.0) *coef = a;
      continue;
    }
    if (masked(col_mask, j)) continue;
    add_col(r, a, col_bounds(lb, ub, int_index, int_lb, int_ub, j), true);
  }
  return r;
}

void setup_one_row(lpdata_t *lp, double b, const double *lb, const double *ub,
                   const int *int_index, const int *int_lb, const int *int_ub, int row,
                   const int *col_mask) {
  lp->row_nupd[row] = 0;
  clear_stale(lp, row);
  lp->row_flags[row] &= ~(LPD_ROW_STALE | LPD_ROW_BIGSTEP);
  if (lp->row_nlflags != nullptr && (lp->row_nlflags[row] & LPD_ROW_NL))
    lp->row_flags[row] |= LPD_ROW_NL;
  store_row(lp, row,
            row_sums(lp, b, lb, ub, int_index, int_lb, int_ub, row, col_mask, -1, nullptr));
}

// Rows start..m-1 from the column-wise matrix; keep_bits are the row flags
// that survive (the nonlinear mark is set afresh).
void setup_rows_from(lpdata_t *lp, const double *rhs, const double *lb, const double *ub,
                     const int *int_index, const int *int_lb, const int *int_ub, int start,
                     int keep_bits) {
  const int m = lp->nrows;
  for (int i = start; i < m; i++) {
    acc_t r{0, 0, 0, rhs[i], rhs[i]};
    add_sense(r, lp->row_sense_code[i]);
    store_row(lp, i, r);
    lp->row_nupd[i] = 0;
    clear_stale(lp, i);
    int fl = lp->row_flags[i] & keep_bits;
    if (lp->row_nlflags != nullptr && (lp->row_nlflags[i] & LPD_ROW_NL)) fl |= LPD_ROW_NL;
    lp->row_flags[i] = fl;
    lp->row_absmax[i] = 0.0;
  }
  for (int j = 0; j < lp->ncols; j++) {
    const lpd_colview_t col = lpd_column(lp, j);
    if (col.len == 0) continue;
    const colb_t b = col_bounds(lb, ub, int_index, int_lb, int_ub, j);
    for (int p = 0; p < col.len; p++) {
      const int i = col.row[p];
      const double a = col.val[p];
      if (i < start || i >= m || a == 0 || lp->row_sense_code[i] == LPD_SENSE_FREE) continue;
      if (std::fabs(a) > lp->row_absmax[i]) lp->row_absmax[i] = std::fabs(a);
      acc_t r{lp->row_nterm[i], lp->slack_lo_nfin[i], lp->slack_up_nfin[i], lp->slack_lo[i],
              lp->slack_up[i]};
      add_col(r, a, b, true);
      store_row(lp, i, r);
    }
  }
}

}  // namespace

void lpdata_setup_rowbounds_irow(lpdata_t *lp, const double *rhs, const double *lb,
                                 const double *ub, const int *int_index, const int *int_lb,
                                 const int *int_ub, int row, const int *col_mask) {
  setup_one_row(lp, rhs[row], lb, ub, int_index, int_lb, int_ub, row, col_mask);
}

void lpdata_setup_rowbounds_irow_prob(VXmodel *model, lpdata_t *lp, const double *lb,
                                      const double *ub, const double *rhs, const int *int_index,
                                      const int *int_lb, const int *int_ub, int row) {
  const double b = rhs != nullptr ? rhs[row] : model->rhs[row];
  setup_one_row(lp, b, lb, ub, int_index, int_lb, int_ub, row, nullptr);
}

int lpdata_setup_rowbounds(lpdata_t *lp, VXmodel *model, double *work, int start,
                           const int *int_index, const int *int_lb, const int *int_ub) {
  const int n = lp->ncols, m = lp->nrows;
  for (int i = start; i < m; i++) lp->row_nupd[i] = lp->row_nterm[i] = 0;
  for (int i = start; i < m; i++) lp->slack_up_nfin[i] = lp->slack_lo_nfin[i] = 0;
  double *lb = work, *ub = work + n, *rhs = work + 2 * n;
  if (VXgetLPData(model, nullptr, nullptr, nullptr, rhs, nullptr, nullptr, nullptr, nullptr,
                  nullptr, lb, ub) != 0)
    return 0;
  setup_rows_from(lp, rhs, lb, ub, int_index, int_lb, int_ub, start, 0);
  lpdata_setup_rowbounds_obj(lp, lb, ub, int_index, int_lb, int_ub, nullptr);
  return 1;
}

int lpdata_setup_rowbounds2(lpdata_t *lp, VXmodel *model, double *rhs_out, int start,
                            const double *lb, const double *ub, const int *int_index,
                            const int *int_lb, const int *int_ub) {
  const int m = lp->nrows;
  for (int i = start; i < m; i++) lp->row_nupd[i] = lp->row_nterm[i] = 0;
  for (int i = start; i < m; i++) lp->slack_up_nfin[i] = lp->slack_lo_nfin[i] = 0;
  if (VXgetLPData(model, nullptr, nullptr, nullptr, rhs_out, nullptr, nullptr, nullptr, nullptr,
                  nullptr, nullptr, nullptr) != 0)
    return 0;
  setup_rows_from(lp, rhs_out, lb, ub, int_index, int_lb, int_ub, start,
                  ~(LPD_ROW_STALE | LPD_ROW_NOUPD | 0x08 | LPD_ROW_NL | LPD_ROW_BIGSTEP));
  if (start == 0) lpdata_setup_rowbounds_obj(lp, lb, ub, int_index, int_lb, int_ub, nullptr);
  return 1;
}

void lpdata_setup_rowbounds_obj(lpdata_t *lp, const double *lb, const double *ub,
                                const int *int_index, const int *int_lb, const int *int_ub,
                                const int *col_mask) {
  lp->obj_nupd = 0;
  lp->obj_flags = lp->nl_obj_terms != 0 ? LPD_ROW_NL : 0;
  const double *dense = col_mask != nullptr ? lp->obj_dense : nullptr;
  const acc_t r = obj_sums(lp, lb, ub, dense, int_index, int_lb, int_ub, col_mask, -1);
  lp->obj_nterm = r.nterm;
  lp->obj_slack_lo_nfin = r.lo_nfin;
  lp->obj_slack_up_nfin = r.up_nfin;
  lp->obj_slack_lo = r.lo;
  lp->obj_slack_up = r.up;
}

void lpdata_setup_rowbounds_obj2(const lpdata_t *lp, const double *lb, const double *ub,
                                 const int *int_index, const int *int_lb, const int *int_ub,
                                 const int *col_mask, int skip_j, int *nterm, int *lo_nfin,
                                 int *up_nfin, double *slack_lo, double *slack_up) {
  const acc_t r = obj_sums(lp, lb, ub, nullptr, int_index, int_lb, int_ub, col_mask, skip_j);
  *nterm = r.nterm, *lo_nfin = r.lo_nfin, *up_nfin = r.up_nfin;
  *slack_lo = r.lo, *slack_up = r.up;
}

void lpdata_setup_rowbounds_obj3(const lpdata_t *lp, const double *lb, const double *ub,
                                 const double *cdense, const int *int_index, const int *int_lb,
                                 const int *int_ub, const int *col_mask, int skip_j, int *nterm,
                                 int *lo_nfin, int *up_nfin, double *slack_lo,
                                 double *slack_up) {
  const acc_t r = obj_sums(lp, lb, ub, cdense, int_index, int_lb, int_ub, col_mask, skip_j);
  *nterm = r.nterm, *lo_nfin = r.lo_nfin, *up_nfin = r.up_nfin;
  *slack_lo = r.lo, *slack_up = r.up;
}

void lpdata_setup_rowbounds_irow2(const lpdata_t *lp, const double *rhs, const double *lb,
                                  const double *ub, const int *int_index, const int *int_lb,
                                  const int *int_ub, int row, const int *col_mask, int skip_j,
                                  int *nterm, int *lo_nfin, int *up_nfin, double *slack_lo,
                                  double *slack_up, double *coef) {
  const acc_t r =
      row_sums(lp, rhs[row], lb, ub, int_index, int_lb, int_ub, row, col_mask, skip_j, coef);
  *nterm = r.nterm, *lo_nfin = r.lo_nfin, *up_nfin = r.up_nfin;
  *slack_lo = r.lo, *slack_up = r.up;
}

void lpdata_cal_rowbounds_row(const int *cols, const double *vals, int len, int sense,
                              double rhs, const double *lb, const double *ub,
                              const int *int_index, const int *int_lb, const int *int_ub,
                              int *nterm, int *lo_nfin, int *up_nfin, double *slack_lo,
                              double *slack_up) {
  acc_t r{0, 0, 0, rhs, rhs};
  add_sense(r, sense);
  for (int k = 0; k < len; k++) {
    if (vals[k] == 0) continue;
    const int j = decode(cols[k]);
    add_col(r, vals[k], col_bounds(lb, ub, int_index, int_lb, int_ub, j), false);
  }
  *nterm = r.nterm, *lo_nfin = r.lo_nfin, *up_nfin = r.up_nfin;
  *slack_lo = r.lo, *slack_up = r.up;
}

void lpdata_update_row_lp_ubound(lpdata_t *lp, int j, double old_b, double new_b) {
  update_lp<true>(lp, j, old_b, new_b);
}

void lpdata_update_row_lp_lbound(lpdata_t *lp, int j, double old_b, double new_b) {
  update_lp<false>(lp, j, old_b, new_b);
}

void lpdata_update_row_ubound(lpdata_t *lp, int j, int old_b, int new_b) {
  update_int<true>(lp, j, old_b, new_b);
}

void lpdata_update_row_lbound(lpdata_t *lp, int j, int old_b, int new_b) {
  update_int<false>(lp, j, old_b, new_b);
}

void lpdata_set_rmax(lpdata_t *lp, double *rmax_out, const int *col_mask) {
  const lmat_t *A = lp->arow;
  double best = 1.0;
  int best_row = -1;
  for (int i = 0; i < A->nvec; i++) {
    double rmax = 0.0, amax = 0.0, amin = HUGE_VAL;
    for (int p = A->adjlist[i]; p < A->adjlist[i + 1]; p++) {
      const double a = std::fabs(A->vals[p]);
      if (a > amax) amax = a;
      if (a < amin) amin = a;
      if (a != 0 && !masked(col_mask, decode(A->subs[p])) && a > rmax) rmax = a;
    }
    rmax_out[i] = rmax;
    if (amin != HUGE_VAL && amin != 0 && amax / amin > best) {
      best = amax / amin;
      best_row = i;
    }
  }
  lp->coef_range = best;
  lp->coef_range_row = best_row;
}

int lpdata_test_infeas_rows(lpdata_t *lp, int *marks_out, double tol) {
  int first = 0;
  for (int i = 0; i < lp->nrows; i++) {
    if (marks_out != nullptr) marks_out[i] = 0;
    const int s = lp->row_sense_code[i];
    if (s == LPD_SENSE_FREE || (lp->row_flags[i] & LPD_ROW_NOUPD)) {
      lp->row_flags[i] |= LPD_ROW_NOUPD;
      if (marks_out != nullptr) marks_out[i] = 1;
      continue;
    }
    if (lp->row_flags[i] & (LPD_ROW_STALE | LPD_ROW_NOUPD | 0x10)) continue;
    const int nt = lp->row_nterm[i], upn = lp->slack_up_nfin[i], lon = lp->slack_lo_nfin[i];
    const double su = lp->slack_up[i], sl = lp->slack_lo[i];
    const bool min_ok = upn == nt, max_ok = lon == nt, cross = su < sl - tol;
    bool infeas = false;
    if (s == LPD_SENSE_EQ) {
      infeas = min_ok && max_ok && (cross || su < -tol || sl > tol);
    } else if (s == LPD_SENSE_LE) {
      if (min_ok && (su < -tol || (cross && upn == lon + 1))) {
        infeas = true;
      } else if (!(cross && min_ok)) {
        if (nt == lon + 1 && sl > tol && marks_out != nullptr) marks_out[i] = 1;
      }
    } else {
      if (max_ok && (sl > tol || (cross && nt == upn + 1))) {
        infeas = true;
      } else if (nt == upn + 1 && su < -tol && marks_out != nullptr) {
        marks_out[i] = 1;
      }
    }
    if (infeas && first == 0) first = ~i;
  }
  return first;
}

void lpdata_print_large(const lpdata_t *) {}

namespace {

// One source of an implied bound of column j (row r, or -1 the objective
// row), screened and, when it may have lost accuracy, recomputed without j.
struct recal_src_t {
  int state;  // 0 skipped by the screen, 1 skipped by the decision, 2 recomputed
  double lo, up;
  bool lo_ok, up_ok;
};

struct recal_args_t {
  lpdata_t *lp;
  const double *lb, *ub, *rhs;
  const int *int_index, *int_lb, *int_ub, *col_mask;
  int j;
  double lb_j, ub_j, obj_bound, obj_cutoff;
  int lb_finite, ub_finite;
};

recal_src_t recal_source(const recal_args_t &g, int r, double new_lb, double new_ub,
                         bool apart) {
  lpdata_t *lp = g.lp;
  recal_src_t out{0, 0.0, 0.0, false, false};
  const double Y = std::fmax(lp->zero_tol, 1e-10);
  const bool objective = r == -1;
  int count;
  double a = 0.0;
  bool bigstep;
  if (objective) {
    bigstep = (lp->obj_flags & LPD_ROW_BIGSTEP) != 0;
    if (lp->obj_step != 0 || (!bigstep && apart)) return out;
    count = lp->ncols;
    a = has_obj(lp) ? obj_coef(lp, g.j) : 0.0;
  } else {
    if (r < 0 || r >= lp->nrows || lp->arow == nullptr) return out;
    bigstep = (lp->row_flags[r] & LPD_ROW_BIGSTEP) != 0;
    count = lp->row_nterm[r];
    const lmat_t *A = lp->arow;
    const int len = A->adjlist[r + 1] - A->adjlist[r];
    if (!bigstep && len > 49 && apart && !(g.ub_j > 1e8 && g.ub_j < 1e30) &&
        !(g.lb_j > -1e30 && g.lb_j < -1e8) && std::fabs(g.rhs[r]) <= 1e8)
      return out;
    const int cl = lp->row_class[r];
    if (cl == 1 || cl == 3 || cl == 4 || cl == 6 || cl == 15 || cl == 22 || cl == 26 || cl == 28)
      return out;
    if ((cl == 2 || cl == 25 || cl == 36) && (lp->row_flags[r] & 0x01)) return out;
    for (int p = A->adjlist[r]; p < A->adjlist[r + 1]; p++)
      if (decode(A->subs[p]) == g.j && A->vals[p] != 0) {
        a = A->vals[p];
        break;
      }
  }
  // Is taking column j's own contribution out of the kept sums exact enough?
  bool unsafe = false;
  auto test = [&](double S, bool use_ub) {
    if (use_ub ? !g.ub_finite : !g.lb_finite) return;
    const double v = a * (use_ub ? g.ub_j : g.lb_j);
    if (std::fabs(v) > 1e8 && std::fabs(v) * Y > std::fabs(S + v)) unsafe = true;
  };
  if (objective) {
    if (lp->obj_sign != -1.0)
      test(lp->obj_slack_up, a < 0);
    else
      test(lp->obj_slack_lo, a > 0);
  } else {
    const int s = lp->row_sense_code[r];
    if (s <= 0) test(lp->slack_lo[r], a > 0);
    if (s > 0 || (s == 0 && !unsafe)) test(lp->slack_up[r], a < 0);
  }
  out.state = 1;
  const bool recompute = new_ub < new_lb - Y ||
                         (std::fabs(new_lb - new_ub) <= Y && count < 1000) ||
                         ((unsafe || bigstep) && count <= 99);
  if (!recompute) return out;
  int nterm = 0, lo_nfin = 0, up_nfin = 0;
  double slo = 0.0, sup = 0.0;
  if (objective) {
    if (lp->obj_dense != nullptr)
      lpdata_setup_rowbounds_obj3(lp, g.lb, g.ub, lp->obj_dense, g.int_index, g.int_lb, g.int_ub,
                                  g.col_mask, g.j, &nterm, &lo_nfin, &up_nfin, &slo, &sup);
    else
      lpdata_setup_rowbounds_obj2(lp, g.lb, g.ub, g.int_index, g.int_lb, g.int_ub, g.col_mask,
                                  g.j, &nterm, &lo_nfin, &up_nfin, &slo, &sup);
    const bool minimize = lp->obj_sign != -1.0;
    const double add_up = (minimize ? g.obj_cutoff : g.obj_bound) - lp->obj_const;
    const double add_lo = (minimize ? g.obj_bound : g.obj_cutoff) - lp->obj_const;
    const double lim_up = minimize ? g.obj_cutoff : g.obj_bound;
    const double lim_lo = minimize ? g.obj_bound : g.obj_cutoff;
    sup += add_up;
    slo += add_lo;
    if (lim_up >= 1e30) up_nfin--;
    if (lim_lo <= -1e30) lo_nfin--;
  } else {
    lpdata_setup_rowbounds_irow2(lp, g.rhs, g.lb, g.ub, g.int_index, g.int_lb, g.int_ub, r,
                                 g.col_mask, g.j, &nterm, &lo_nfin, &up_nfin, &slo, &sup, &a);
  }
  if (a == 0) return out;  // the column has no entry in the source
  out.state = 2;
  out.lo = slo / a;
  out.up = sup / a;
  if (a < 0) {
    std::swap(out.lo, out.up);
    std::swap(lo_nfin, up_nfin);
  }
  out.lo_ok = lo_nfin == nterm;
  out.up_ok = up_nfin == nterm;
  return out;
}

// Agreement of a recomputed value with the kept one: exact agreement clears
// the large-step mark, a real difference marks the source stale.
void settle_source(lpdata_t *lp, int r, double d) {
  if (d < 1e-14) {
    if (r == -1)
      lp->obj_flags &= ~static_cast<std::uint32_t>(LPD_ROW_BIGSTEP);
    else
      lp->row_flags[r] &= ~LPD_ROW_BIGSTEP;
  } else if (d > 1e-9) {
    if (r == -1)
      lp->obj_flags |= LPD_ROW_STALE;
    else
      lpdata_mark_stale(lp, r);
  }
}

void upper_rule(lpdata_t *lp, int r, double U, double ub_j, int *found, double *new_ub) {
  if (*found == 0) {
    *new_ub = ub_j;
    return;
  }
  settle_source(lp, r, std::fabs(U - *new_ub));
  if (U > *new_ub && U >= ub_j) {
    *found = 0;
    U = ub_j;
  }
  *new_ub = U;
}

}  // namespace

void recal_new_bounds(lpdata_t *lp, const double *lb, const double *ub, const double *rhs,
                      const int *int_index, const int *int_lb, double lb_j, double ub_j,
                      double obj_bound, double obj_cutoff, const int *int_ub,
                      const int *col_mask, int *new_lb_found, int *new_ub_found,
                      double *new_lb, double *new_ub, int j, int new_lb_row, int new_ub_row,
                      int lb_finite, int ub_finite) {
  const recal_args_t g{lp,   lb,   ub,        rhs,        int_index, int_lb,   int_ub,
                       col_mask, j, lb_j, ub_j, obj_bound, obj_cutoff, lb_finite, ub_finite};
  bool upper_pass = true;
  if (*new_lb_found != 0 && *new_lb > lb_j && new_lb_row >= -1) {
    const int r = new_lb_row;
    const recal_src_t s = recal_source(g, r, *new_lb, *new_ub, *new_lb <= *new_ub);
    if (s.state == 1 && new_lb_row == new_ub_row) return;
    if (s.state == 2) {
      if (new_lb_row == new_ub_row) {
        if (s.up_ok) {
          upper_rule(lp, r, s.up, ub_j, new_ub_found, new_ub);
        } else {
          *new_ub_found = 0;
          *new_ub = ub_j;
        }
        upper_pass = false;
      } else if (s.up_ok && s.up < *new_ub) {
        upper_rule(lp, r, s.up, ub_j, new_ub_found, new_ub);
        upper_pass = false;
      }
      if (s.lo_ok && *new_lb_found != 0) {
        double L = s.lo;
        settle_source(lp, r, std::fabs(L - *new_lb));
        if (L < *new_lb && L <= lb_j) {
          *new_lb_found = 0;
          L = lb_j;
        }
        *new_lb = L;
      } else if (!s.lo_ok) {
        *new_lb_found = 0;
      }
    }
  }
  if (!upper_pass || *new_ub_found == 0 || !(*new_ub < ub_j) || new_ub_row < -1) return;
  const int r = new_ub_row;
  const recal_src_t s = recal_source(g, r, *new_lb, *new_ub, *new_ub >= *new_lb);
  if (s.state != 2) return;
  if (s.up_ok)
    upper_rule(lp, r, s.up, ub_j, new_ub_found, new_ub);
  else
    *new_ub_found = 0;
  if (s.lo_ok && *new_lb_found != 0) *new_lb = std::fmax(*new_lb, s.lo);
}
