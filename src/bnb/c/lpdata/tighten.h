// Bound tightening on the LP data record: implied column bounds from the
// kept row activity bounds (and the objective under limits), applied to
// continuous columns (LP pass) or rounded for integer columns.
#pragma once

#include "bnb/c/lpdata/lpdata.h"

struct VXmodel;

// One pass over the continuous columns. 1 changed, 0 nothing, -1 proved
// infeasible (stops at once). The tenth argument is not read.
int lpdata_lp_tighing(lpdata_t *lp, double *lb, double *ub, const double *rhs, int use_obj,
                      const int *int_index, double obj_bound, double obj_cutoff, double tol,
                      double fix_tol, const int *int_lb, const int *int_ub, int unused,
                      int relax_mode, const int *col_mask, const int *col_skip, int max_col_len,
                      int *nchanged);
// Candidate bounds of column j with their source rows; changes no bound.
// 1 when a candidate improves a bound by more than tol.
int lpdata_find_lp_tig_bound_j(int j, lpdata_t *lp, const double *lb, const double *ub,
                               const double *rhs, int use_obj, double obj_bound,
                               double obj_cutoff, double tol, double unused,
                               const int *int_index, const int *int_lb, const int *int_ub,
                               const int *col_mask, const int *col_skip, double *new_lb,
                               double *new_ub, int *new_lb_found, int *new_ub_found,
                               int *new_lb_row, int *new_ub_row);

// One pass over the integer columns int_cols[0..nint-1]: rounded implied
// bounds written into int_lb/int_ub, the record, and on request the double
// bounds (write_dbl) and the model (modify_model). 1 changed, 0 nothing or
// model data unreadable, -1 rounded bounds cross.
int lpdata_ip_tighing(lpdata_t *lp, VXmodel *model, int unused, int nint, int use_obj,
                      const int *int_cols, double tol, double obj_bound, double obj_cutoff,
                      const int *int_index, int *int_lb, int *int_ub, const double *rhs,
                      double *lb, double *ub, double *work, const int *col_mask,
                      const int *col_skip, int *nfixed, int write_dbl, int modify_model);
// The same for column j: 0 nothing, 1 changed, 2 changed and now fixed,
// -1 crossing. A given model receives every change.
int lpdata_ip_tighing_j(int j, lpdata_t *lp, VXmodel *model, int unused, int use_obj,
                        const int *int_index, double tol, double obj_bound, double obj_cutoff,
                        int *int_lb, int *int_ub, const double *rhs, double *lb, double *ub,
                        const int *col_mask, int write_dbl);
// Raises lower bounds from equality rows of the general-knapsack classes.
// 1 raised, 0 nothing, -1 a raise beyond the upper bound.
int lpdata_ip_row_tighing(lpdata_t *lp, VXmodel *model, int unused, const int *int_index,
                          int *int_lb, int *int_ub, double tol, const double *rhs, double *lb,
                          double *ub, double *work, const int *col_mask, const int *col_skip,
                          int *nfixed, int write_dbl, int modify_model);
