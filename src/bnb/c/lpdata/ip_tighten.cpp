// Integer bound tightening: rounded implied bounds of integer columns, and
// lower-bound raises from general-knapsack equality rows.
#include <cmath>
#include <initializer_list>

#include "bnb/c/lpdata/colview.h"
#include "bnb/c/lpdata/rowbounds.h"
#include "bnb/c/lpdata/rowclass.h"
#include "bnb/c/lpdata/tighten.h"
#include "bnb/c/lpdata/tighten_cand.h"
#include "varno.h"

namespace {

constexpr int kIntLoFin = -2147483646;  // column passes: lower finite from here
constexpr int kIntUpFin = 2147483645;   // column passes: upper finite up to here

// Where a change of an integer bound goes besides int_lb / int_ub.
struct ip_sink_t {
  lpdata_t *lp;
  VXmodel *model;  // NULL: the model is not changed
  double *lb, *ub;
  bool write_dbl;
};

void set_lower(const ip_sink_t &s, int j, int k, int *int_lb, int nl) {
  lpdata_update_row_lbound(s.lp, j, int_lb[k], nl);
  const double v = nl;
  if (s.model != nullptr) VXmodifyLowerBounds(s.model, 1, &j, &v);
  if (s.write_dbl) s.lb[j] = v;
  int_lb[k] = nl;
}

void set_upper(const ip_sink_t &s, int j, int k, int *int_ub, int nu) {
  lpdata_update_row_ubound(s.lp, j, int_ub[k], nu);
  const double v = nu;
  if (s.model != nullptr) VXmodifyUpperBounds(s.model, 1, &j, &v);
  if (s.write_dbl) s.ub[j] = v;
  int_ub[k] = nu;
}

// Missing right-hand sides or bounds come from the model into work.
bool fill_arrays(lpdata_t *lp, VXmodel *model, const double *&rhs, double *&lb, double *&ub,
                 double *work) {
  if (rhs != nullptr && lb != nullptr && ub != nullptr) return true;
  if (model == nullptr || work == nullptr) return false;
  const int m = lp->nrows, n = lp->ncols;
  if (lb != nullptr && ub != nullptr) {
    if (VXgetLPData(model, nullptr, nullptr, nullptr, work, nullptr, nullptr, nullptr, nullptr,
                    nullptr, nullptr, nullptr) != 0)
      return false;
    rhs = work;
    return true;
  }
  if (VXgetLPData(model, nullptr, nullptr, nullptr, work, nullptr, nullptr, nullptr, nullptr,
                  nullptr, work + m, work + m + n) != 0)
    return false;
  rhs = work, lb = work + m, ub = work + m + n;
  return true;
}

// One integer column: 0 nothing, 1 changed, 2 changed and fixed, -1 crossing.
int tighten_int_column(const ip_sink_t &s, int j, int k, int use_obj, const int *int_index,
                       double tol, double obj_bound, double obj_cutoff, int *int_lb,
                       int *int_ub, const double *rhs, const int *col_mask, bool drop_huge) {
  lpdata_t *lp = s.lp;
  const int il = int_lb[k], iu = int_ub[k];
  const bool lfin = il >= kIntLoFin, ufin = iu <= kIntUpFin;
  const double dl = lfin ? il : -1e30, du = ufin ? iu : 1e30;
  const double w = std::fmax(10 * tol, 1e-4);
  lpd_cand_t c{dl, du, 0, 0, -2, -2};
  lpd_collect_candidates(lp, j, s.lb, s.ub, rhs, use_obj, int_index, int_lb, int_ub, obj_bound,
                         obj_cutoff, col_mask, dl, du, true, tol, c);
  double L = c.lo, U = c.up;
  if (c.lo_found && lfin && L < dl) L = dl;
  if (c.up_found && ufin && U > du) U = du;
  bool has_nl = false, has_nu = false;
  double nl = 0, nu = 0;
  if (c.lo_found) {
    const double fl = std::floor(L);
    nl = L - w > fl ? fl + 1 : fl;
    has_nl = !(drop_huge && nl < -2147483646.0);
  }
  if (c.up_found) {
    const double fu = std::floor(U);
    nu = U + w > fu + 1 ? fu + 1 : fu;
    has_nu = !(drop_huge && nu > 2147483645.0);
  }
  if (!has_nl && !has_nu) return 0;
  const bool lo_side = has_nl || lfin, up_side = has_nu || ufin;
  if (lo_side && up_side) {
    const double lo_v = has_nl ? nl : il, up_v = has_nu ? nu : iu;
    if (up_v < lo_v) return -1;
  }
  int rc = 0;
  if (has_nl && (!lfin || il < nl)) {
    set_lower(s, j, k, int_lb, static_cast<int>(nl));
    rc = 1;
  }
  if (has_nu && (!ufin || nu < iu)) {
    set_upper(s, j, k, int_ub, static_cast<int>(nu));
    rc = 1;
  }
  if (rc == 1 && int_lb[k] == int_ub[k]) rc = 2;
  return rc;
}

}  // namespace

int lpdata_ip_tighing(lpdata_t *lp, VXmodel *model, int, int nint, int use_obj,
                      const int *int_cols, double tol, double obj_bound, double obj_cutoff,
                      const int *int_index, int *int_lb, int *int_ub, const double *rhs,
                      double *lb, double *ub, double *work, const int *col_mask,
                      const int *col_skip, int *nfixed, int write_dbl, int modify_model) {
  if (!fill_arrays(lp, model, rhs, lb, ub, work)) return 0;
  const ip_sink_t s{lp, modify_model ? model : nullptr, lb, ub, write_dbl != 0};
  int result = 0, fixed = 0;
  for (int k = 0; k < nint; k++) {
    const int j = int_cols[k];
    if (int_lb[k] == int_ub[k] || (col_mask != nullptr && col_mask[j] < 0) ||
        (col_skip != nullptr && col_skip[j] < 0))
      continue;
    const int rc = tighten_int_column(s, j, k, use_obj, int_index, tol, obj_bound, obj_cutoff,
                                      int_lb, int_ub, rhs, col_mask, true);
    if (rc < 0) return -1;
    if (rc > 0) result = 1;
    if (rc == 2) fixed++;
  }
  if (nfixed != nullptr) *nfixed = fixed;
  return result;
}

int lpdata_ip_tighing_j(int j, lpdata_t *lp, VXmodel *model, int, int use_obj,
                        const int *int_index, double tol, double obj_bound, double obj_cutoff,
                        int *int_lb, int *int_ub, const double *rhs, double *lb, double *ub,
                        const int *col_mask, int write_dbl) {
  const int k = int_index[j];
  if (k < 0 || int_lb[k] == int_ub[k] || (col_mask != nullptr && col_mask[j] < 0)) return 0;
  const ip_sink_t s{lp, model, lb, ub, write_dbl != 0};
  return tighten_int_column(s, j, k, use_obj, int_index, tol, obj_bound, obj_cutoff, int_lb,
                            int_ub, rhs, col_mask, false);
}

int lpdata_ip_row_tighing(lpdata_t *lp, VXmodel *model, int, const int *int_index, int *int_lb,
                          int *int_ub, double tol, const double *rhs, double *lb, double *ub,
                          double *work, const int *col_mask, const int *col_skip, int *nfixed,
                          int write_dbl, int modify_model) {
  if (!fill_arrays(lp, model, rhs, lb, ub, work)) return 0;
  const ip_sink_t s{lp, modify_model ? model : nullptr, lb, ub, write_dbl != 0};
  const double T = std::fmax(1e-5, tol);
  const lmat_t *A = lp->arow;
  int result = 0, fixed = 0;
  for (int i = 0; i < lp->nrows; i++) {
    if ((lp->row_flags[i] & (LPD_ROW_NOUPD | LPD_ROW_NL)) || lp->row_sense_code[i] != 0) continue;
    if (lp->row_class[i] != ROWCLA_GKNAP && lp->row_class[i] != ROWCLA_GKNAP_INT) continue;
    if (lp->row_flags[i] & LPD_ROW_STALE)
      lpdata_setup_rowbounds_irow(lp, rhs, lb, ub, int_index, int_lb, int_ub, i, col_mask);
    double B = rhs[i], P = 0, N = 0, amin_p = HUGE_VAL, amin_n = HUGE_VAL;
    int np = 0, nn = 0, np_fin = 0, nn_fin = 0;
    bool take = true;
    for (int p = A->adjlist[i]; p < A->adjlist[i + 1] && take; p++) {
      const int j = lpd_decode(A->subs[p]);
      const double a = A->vals[p];
      if (a == 0 || (col_mask != nullptr && col_mask[j] < 0)) continue;
      const int k = int_index[j];
      if (k < 0) {
        take = false;
        break;
      }
      const int l = int_lb[k], u = int_ub[k];
      if (l != u && l < -2147483645) {
        take = false;
        break;
      }
      B -= a * l;
      if (l == u) continue;
      const bool ufin = u < 2147483645;
      if (a > 0) {
        np++;
        if (ufin) np_fin++, P += a * (static_cast<double>(u) - l);
        amin_p = std::fmin(amin_p, a);
      } else {
        nn++;
        if (ufin) nn_fin++, N += -a * (static_cast<double>(u) - l);
        amin_n = std::fmin(amin_n, -a);
      }
    }
    if (!take || np == 0 || nn == 0) continue;
    const bool pos_bounded = np_fin == np, neg_bounded = nn_fin == nn;
    if (!((pos_bounded && np <= 10) || (neg_bounded && nn <= 10))) continue;
    // side > 0 raises the positive-side columns against a negative residual.
    for (int side : {1, -1}) {
      double R;
      double *range;
      if (side > 0) {
        if (!(-B > (std::fabs(B) + 1) * T && amin_n + B > T && pos_bounded)) continue;
        R = amin_n + B, range = &P;
      } else {
        if (!(B > (std::fabs(B) + 1) * T && amin_p - B > T && neg_bounded)) continue;
        R = amin_p - B, range = &N;
      }
      for (int p = A->adjlist[i]; p < A->adjlist[i + 1]; p++) {
        const int j = lpd_decode(A->subs[p]);
        const double a = A->vals[p];
        if (a == 0 || (side > 0 ? a < 0 : a > 0)) continue;
        if ((col_mask != nullptr && col_mask[j] < 0) || (col_skip != nullptr && col_skip[j] < 0))
          continue;
        const int k = int_index[j];
        const int l = int_lb[k], u = int_ub[k];
        if (l == u) continue;
        const double aa = std::fabs(a), span = static_cast<double>(u) - l;
        const double t = (R - (*range - aa * span)) / aa;
        int raise = 0;
        if (t > 0) {
          raise = static_cast<int>(t + 0.5);
          if (t - tol > raise) raise++;
        }
        if (static_cast<double>(l) + raise > u) return -1;
        if (raise > 0) {
          set_lower(s, j, k, int_lb, l + raise);
          result = 1;
          R -= aa * raise;
          *range -= aa * raise;
          if (side > 0) B -= a * raise;
          if (int_lb[k] == int_ub[k]) fixed++;
          if (R < T) break;
        }
      }
    }
  }
  if (nfixed != nullptr) *nfixed = fixed;
  return result;
}
