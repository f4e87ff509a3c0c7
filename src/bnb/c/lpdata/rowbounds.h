// Row activity bounds of the LP data record: each row read as a.x + t = b
// with a slack t, kept as b minus the finite parts of the extreme
// activities plus counts of finite contributions; recomputation, incremental
// update after one bound change, and the per-row coefficient range.
#pragma once

#include "bnb/c/lpdata/lpdata.h"

struct VXmodel;

// Bounds: double arrays lb/ub by column, with an optional integer view:
// int_index[j] >= 0 selects int_lb/int_ub[int_index[j]] instead.
void lpdata_setup_rowbounds_irow(lpdata_t *lp, const double *rhs, const double *lb,
                                 const double *ub, const int *int_index, const int *int_lb,
                                 const int *int_ub, int row, const int *col_mask);
// As above without a mask; a NULL rhs reads the model's right-hand side.
void lpdata_setup_rowbounds_irow_prob(VXmodel *model, lpdata_t *lp, const double *lb,
                                      const double *ub, const double *rhs, const int *int_index,
                                      const int *int_lb, const int *int_ub, int row);
// Reads bounds and right-hand sides into work (2n+m), recomputes rows
// start..m-1 and the objective row. 1, or 0 when the model query fails.
int lpdata_setup_rowbounds(lpdata_t *lp, VXmodel *model, double *work, int start,
                           const int *int_index, const int *int_lb, const int *int_ub);
// Reads the right-hand sides into rhs_out and recomputes rows start..m-1
// with the caller's bounds (the objective row too when start is 0).
int lpdata_setup_rowbounds2(lpdata_t *lp, VXmodel *model, double *rhs_out, int start,
                            const double *lb, const double *ub, const int *int_index,
                            const int *int_lb, const int *int_ub);
void lpdata_setup_rowbounds_obj(lpdata_t *lp, const double *lb, const double *ub,
                                const int *int_index, const int *int_lb, const int *int_ub,
                                const int *col_mask);
// Objective row values without column skip_j into the outs; record unchanged.
void lpdata_setup_rowbounds_obj2(const lpdata_t *lp, const double *lb, const double *ub,
                                 const int *int_index, const int *int_lb, const int *int_ub,
                                 const int *col_mask, int skip_j, int *nterm, int *lo_nfin,
                                 int *up_nfin, double *slack_lo, double *slack_up);
// The same over a dense objective of all n columns.
void lpdata_setup_rowbounds_obj3(const lpdata_t *lp, const double *lb, const double *ub,
                                 const double *cdense, const int *int_index, const int *int_lb,
                                 const int *int_ub, const int *col_mask, int skip_j, int *nterm,
                                 int *lo_nfin, int *up_nfin, double *slack_lo,
                                 double *slack_up);
// One row's values without column skip_j; coef gets skip_j's coefficient.
void lpdata_setup_rowbounds_irow2(const lpdata_t *lp, const double *rhs, const double *lb,
                                  const double *ub, const int *int_index, const int *int_lb,
                                  const int *int_ub, int row, const int *col_mask, int skip_j,
                                  int *nterm, int *lo_nfin, int *up_nfin, double *slack_lo,
                                  double *slack_up, double *coef);
// Row values of a row given as (column, coefficient) pairs, no rounding.
void lpdata_cal_rowbounds_row(const int *cols, const double *vals, int len, int sense,
                              double rhs, const double *lb, const double *ub,
                              const int *int_index, const int *int_lb, const int *int_ub,
                              int *nterm, int *lo_nfin, int *up_nfin, double *slack_lo,
                              double *slack_up);

// Incremental updates after column j's bound moved from old_b to new_b.
void lpdata_update_row_lp_ubound(lpdata_t *lp, int j, double old_b, double new_b);
void lpdata_update_row_lp_lbound(lpdata_t *lp, int j, double old_b, double new_b);
void lpdata_update_row_ubound(lpdata_t *lp, int j, int old_b, int new_b);
void lpdata_update_row_lbound(lpdata_t *lp, int j, int old_b, int new_b);

// Re-derives the implied bound candidates of column j found from rows
// new_lb_row / new_ub_row (-1 the objective row) by an exact recomputation.
void recal_new_bounds(lpdata_t *lp, const double *lb, const double *ub, const double *rhs,
                      const int *int_index, const int *int_lb, double lb_j, double ub_j,
                      double obj_bound, double obj_cutoff, const int *int_ub,
                      const int *col_mask, int *new_lb_found, int *new_ub_found,
                      double *new_lb, double *new_ub, int j, int new_lb_row, int new_ub_row,
                      int lb_finite, int ub_finite);

// Largest unmasked |a| of every row into rmax_out; sets coef_range(_row).
void lpdata_set_rmax(lpdata_t *lp, double *rmax_out, const int *col_mask);
// NOT of the first provably infeasible row, 0 when none.
int lpdata_test_infeas_rows(lpdata_t *lp, int *marks_out, double tol);
void lpdata_print_large(const lpdata_t *lp);

// Marks row i stale, counting it in nrows_stale.
inline void lpdata_mark_stale(lpdata_t *lp, int i) {
  if (!(lp->row_flags[i] & LPD_ROW_STALE)) {
    lp->row_flags[i] |= LPD_ROW_STALE;
    lp->nrows_stale++;
  }
}
