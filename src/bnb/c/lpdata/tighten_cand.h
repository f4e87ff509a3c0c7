// Candidate collection shared by the LP and integer bound-tightening passes.
#pragma once

#include "bnb/c/lpdata/lpdata.h"
#include "clib/base/model.h"

struct lpd_cand_t {
  double lo, up;
  int lo_found, up_found;
  int lo_row, up_row;  // -2 none, -1 the objective row
};

// Objective coefficient of column j: obj_dense, else obj_model's, else 0.
inline double lpd_obj_coef(const lpdata_t *lp, int j) {
  if (lp->obj_dense != nullptr) return lp->obj_dense[j];
  if (lp->obj_model != nullptr && lp->obj_model->obj_coef != nullptr)
    return lp->obj_model->obj_coef[j];
  return 0.0;
}

// Implied bound candidates of column j (bounds lb_j, ub_j) from the
// objective row and the column's rows, re-derived by recal_new_bounds.
// int_mode drops the comparison with the current bounds and uses a fixed
// coefficient threshold; obj_tol screens the objective coefficient.
void lpd_collect_candidates(lpdata_t *lp, int j, const double *lb, const double *ub,
                            const double *rhs, int use_obj, const int *int_index,
                            const int *int_lb, const int *int_ub, double obj_bound,
                            double obj_cutoff, const int *col_mask, double lb_j, double ub_j,
                            bool int_mode, double obj_tol, lpd_cand_t &c);
