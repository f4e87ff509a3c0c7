// LP bound tightening: implied bounds of continuous columns from the kept
// activity bounds of their rows and of the objective row under limits.
#include <cmath>

#include "bnb/c/lpdata/colview.h"
#include "bnb/c/lpdata/rowbounds.h"
#include "bnb/c/lpdata/tighten.h"
#include "bnb/c/lpdata/tighten_cand.h"

namespace {

constexpr double kInf = 1e28;

// Entries of column j whose row is skipped pass; otherwise the fixing of a
// nearly collapsed interval needs every |a|*(U - L) within the small step.
bool can_fix_midpoint(const lpdata_t *lp, int j, double width, double small) {
  const lpd_colview_t col = lpd_column(lp, j);
  const bool nl_col = lp->col_flags != nullptr && (lp->col_flags[j] & LPD_COL_NL);
  for (int p = 0; p < col.len; p++) {
    const int r = col.row[p];
    if (r < 0 || (lp->row_flags[r] & LPD_ROW_NOUPD)) continue;
    if (nl_col && (lp->row_flags[r] & LPD_ROW_NL)) return false;
    if (std::fabs(col.val[p] * width) > small) return false;
  }
  return true;
}

void fix_at(lpdata_t *lp, int j, double *lb, double *ub, double V) {
  if (ub[j] != V) lpdata_update_row_lp_ubound(lp, j, ub[j], V);
  if (lb[j] != V) lpdata_update_row_lp_lbound(lp, j, lb[j], V);
  lb[j] = ub[j] = V;
}

}  // namespace

void lpd_collect_candidates(lpdata_t *lp, int j, const double *lb, const double *ub,
                            const double *rhs, int use_obj, const int *int_index,
                            const int *int_lb, const int *int_ub, double obj_bound,
                            double obj_cutoff, const int *col_mask, double lb_j, double ub_j,
                            bool int_mode, double obj_tol, lpd_cand_t &c) {
  const double cj = lpd_obj_coef(lp, j);
  const bool obj_usable = lp->nl_obj_terms == 0 || (lp->convex != 0 && lp->nqterms != 0);
  const bool minimize = lp->obj_sign != -1.0;
  const double U_obj = minimize ? obj_cutoff : obj_bound;
  const double L_obj = minimize ? obj_bound : obj_cutoff;
  auto entry = [&](int r, double a) {
    int m, n_up, n_lo;
    double S_up, S_lo;
    if (r == -1) {
      if (lp->obj_flags & LPD_ROW_STALE)
        lpdata_setup_rowbounds_obj(lp, lb, ub, int_index, int_lb, int_ub, col_mask);
      m = lp->obj_nterm;
      S_up = lp->obj_slack_up, n_up = lp->obj_slack_up_nfin;
      S_lo = lp->obj_slack_lo, n_lo = lp->obj_slack_lo_nfin;
      if (U_obj < 1e30) S_up += U_obj - lp->obj_const, n_up++;
      if (L_obj > -1e30) S_lo += L_obj - lp->obj_const, n_lo++;
    } else {
      if (lp->row_flags[r] & LPD_ROW_STALE)
        lpdata_setup_rowbounds_irow(lp, rhs, lb, ub, int_index, int_lb, int_ub, r, col_mask);
      m = lp->row_nterm[r] - 1;
      S_up = lp->slack_up[r], n_up = lp->slack_up_nfin[r];
      S_lo = lp->slack_lo[r], n_lo = lp->slack_lo_nfin[r];
    }
    if (lb_j > -kInf) {
      if (a > 0) S_up += a * lb_j, n_up--;
      else S_lo += a * lb_j, n_lo--;
    }
    if (ub_j < kInf) {
      if (a < 0) S_up += a * ub_j, n_up--;
      else S_lo += a * ub_j, n_lo--;
    }
    double U, L;
    bool u_ok, l_ok;
    if (a > 0) {
      U = S_up / a, u_ok = n_up == m;
      L = S_lo / a, l_ok = n_lo == m;
    } else {
      U = S_lo / a, u_ok = n_lo == m;
      L = S_up / a, l_ok = n_up == m;
    }
    auto small_ok = [&](double v) {
      return v == 0 || std::fabs(a) >= 1e-6 || std::fabs(a * v) >= 1e-6;
    };
    if (u_ok && (int_mode || U < ub_j) && (c.up_found ? U < c.up : U < 1e8) &&
        (r < 0 || std::fabs(rhs[r]) < 1e8 * std::fmax(1.0, std::fabs(U))) && small_ok(U)) {
      c.up = U, c.up_found = 1, c.up_row = r;
    }
    if (l_ok && (int_mode || L > lb_j) && (c.lo_found ? L > c.lo : L > -1e8) &&
        (r < 0 || std::fabs(rhs[r]) < 1e8 * std::fmax(1.0, std::fabs(L))) && small_ok(L)) {
      c.lo = L, c.lo_found = 1, c.lo_row = r;
    }
  };
  if (use_obj && std::fabs(cj) > obj_tol && obj_usable) entry(-1, cj);
  const lpd_colview_t col = lpd_column(lp, j);
  for (int p = 0; p < col.len; p++) {
    const int r = col.row[p];
    const double a = col.val[p];
    if (r == -1) {
      entry(-1, cj);
      continue;
    }
    if (r < 0 || (lp->row_flags[r] & (LPD_ROW_NOUPD | LPD_ROW_NL)) ||
        lp->row_sense_code[r] < -1)
      continue;
    const double thr =
        int_mode ? 1e-8 : (lp->row_absmax[r] > 1 ? 1e-8 * std::sqrt(lp->row_absmax[r]) : 1e-8);
    if (!(std::fabs(a) > thr)) continue;
    entry(r, a);
  }
  recal_new_bounds(lp, lb, ub, rhs, int_index, int_lb, lb_j, ub_j, obj_bound, obj_cutoff, int_ub,
                   col_mask, &c.lo_found, &c.up_found, &c.lo, &c.up, j, c.lo_row, c.up_row,
                   lb_j > -kInf, ub_j < kInf);
}

int lpdata_lp_tighing(lpdata_t *lp, double *lb, double *ub, const double *rhs, int use_obj,
                      const int *int_index, double obj_bound, double obj_cutoff, double tol,
                      double fix_tol, const int *int_lb, const int *int_ub, int,
                      int relax_mode, const int *col_mask, const int *col_skip, int max_col_len,
                      int *nchanged) {
  const double w = std::fmax(10 * tol, 1e-6);
  const double small = std::fmin(1e-6, tol / 10);
  int changed_any = 0, count = 0;
  if (nchanged != nullptr) *nchanged = 0;
  for (int j = 0; j < lp->ncols; j++) {
    const double lb_j = lb[j], ub_j = ub[j];
    if (!(ub_j - lb_j >= w)) continue;
    if ((col_mask != nullptr && col_mask[j] < 0) || (col_skip != nullptr && col_skip[j] < 0) ||
        (int_index != nullptr && int_index[j] >= 0))
      continue;
    if (max_col_len >= 1 && lpd_column(lp, j).len > max_col_len) continue;
    lpd_cand_t c{lb_j, ub_j, 0, 0, -2, -2};
    lpd_collect_candidates(lp, j, lb, ub, rhs, use_obj, int_index, int_lb, int_ub, obj_bound,
                           obj_cutoff, col_mask, lb_j, ub_j, false, 1e-6, c);
    double U = c.up_found ? c.up : ub_j, L = c.lo_found ? c.lo : lb_j;
    int up_found = c.up_found, lo_found = c.lo_found;
    const int lo_stood = lo_found;
    if (up_found && ub_j < kInf && U > ub_j) U = ub_j, up_found = 0;
    if (lo_found && lb_j > -kInf && L < lb_j) L = lb_j, lo_found = 0;
    bool fix = false;
    double V = 0;
    if ((ub_j < kInf || up_found) && (lb_j > -kInf || lo_stood)) {
      bool tests = true;
      if (L > U + (std::fabs(U) + 1) * tol) {
        if (std::fabs(U - L) > w) {
          if (nchanged != nullptr) *nchanged = count;
          return -1;
        }
        if (lo_found && !up_found) {
          L = U;
          fix = true, V = U, tests = false;
        } else if (up_found && !lo_found) {
          U = L;
          fix = true, V = L, tests = false;
        } else if (L == 0) {
          U = 0;
          fix = true, V = 0, tests = false;
        } else if (ub_j > L) {
          U = ub_j, up_found = 0;
        } else {
          lo_found = 0;
          if (U > lb_j) {
            L = lb_j;
          } else {
            U = ub_j, up_found = 0;
            L = lb_j;
          }
        }
      }
      if (tests) {
        if (U == L) {
          fix = true, V = U;
        } else if (std::fabs(U - L) < (std::fabs(U) + 1) * fix_tol &&
                   can_fix_midpoint(lp, j, U - L, small)) {
          const double mid = (U + L) / 2;
          fix = true;
          V = (mid == 0 || L == 0) ? 0.0 : std::fmax(lb_j, std::fmin(ub_j, mid));
        }
      }
    }
    if (fix) {
      fix_at(lp, j, lb, ub, V);
      changed_any = 1, count++;
      continue;
    }
    if (U < L) continue;
    bool col_changed = false;
    if (up_found) {
      double nu = ub_j;
      if (ub_j < kInf) {
        if (U < ub_j - tol * std::fmax(1.0, std::fabs(ub_j))) {
          if (U < 1e8 && !relax_mode) nu = U;
          else if (relax_mode && ub_j > 1e16) nu = 1e30;
        }
      } else if (U < 1e8 && !relax_mode) {
        nu = U;
      }
      if (nu != ub_j) {
        lpdata_update_row_lp_ubound(lp, j, ub_j, nu);
        ub[j] = nu;
        col_changed = true;
      }
    }
    if (lo_found && lb_j < 1e8) {
      double nl = lb_j;
      if (lb_j > -kInf) {
        if (L > lb_j + tol * std::fmax(1.0, std::fabs(lb_j))) {
          if (L > -1e8 && !relax_mode) nl = L;
          else if (relax_mode && lb_j < -1e16) nl = -1e30;
        }
      } else if (L > -1e8 && !relax_mode) {
        nl = L;
      }
      if (nl != lb_j) {
        lpdata_update_row_lp_lbound(lp, j, lb_j, nl);
        lb[j] = nl;
        col_changed = true;
      }
    }
    if (col_changed) changed_any = 1, count++;
  }
  if (nchanged != nullptr) *nchanged = count;
  return changed_any;
}

int lpdata_find_lp_tig_bound_j(int j, lpdata_t *lp, const double *lb, const double *ub,
                               const double *rhs, int use_obj, double obj_bound,
                               double obj_cutoff, double tol, double, const int *int_index,
                               const int *int_lb, const int *int_ub, const int *col_mask,
                               const int *col_skip, double *new_lb, double *new_ub,
                               int *new_lb_found, int *new_ub_found, int *new_lb_row,
                               int *new_ub_row) {
  const double lb_j = lb[j], ub_j = ub[j];
  if (lb_j == ub_j || (col_mask != nullptr && col_mask[j] < 0) ||
      (col_skip != nullptr && col_skip[j] < 0) || (int_index != nullptr && int_index[j] >= 0)) {
    *new_lb = -1e30, *new_ub = 1e30;
    *new_lb_found = *new_ub_found = 0;
    return 0;
  }
  lpd_cand_t c{lb_j, ub_j, 0, 0, -2, -2};
  lpd_collect_candidates(lp, j, lb, ub, rhs, use_obj, int_index, int_lb, int_ub, obj_bound,
                         obj_cutoff, col_mask, lb_j, ub_j, false, 1e-6, c);
  if (c.up_found && ub_j < kInf && c.up > ub_j) c.up = ub_j, c.up_found = 0;
  if (c.lo_found && lb_j > -kInf && c.lo < lb_j) c.lo = lb_j, c.lo_found = 0;
  *new_lb = c.lo, *new_ub = c.up;
  *new_lb_found = c.lo_found, *new_ub_found = c.up_found;
  *new_lb_row = c.lo_row, *new_ub_row = c.up_row;
  return (c.up_found && c.up < ub_j - tol) || (c.lo_found && c.lo > lb_j + tol) ? 1 : 0;
}
