// Semicontinuous pairs of an LP data record: a binary y and a column x with
// lower bound 0 that y switches through two switch rows (or one row in
// branch and bound), and the smallest nonzero values of integer columns.
#pragma once

#include "bnb/c/lpdata/lpdata.h"

struct VXmodel;
struct ipdata_t;

struct sc_pair_t {
  int bin_col;  // switching binary y
  int sc_col;   // switched column x
  int row_lo;   // row bounding x from below by a multiple of y; -1 single-row pair
  int row_up;   // row bounding x from above; -1 single-row pair
  double ratio; // lower multiple -a_y / a_x in row_lo; 1.0 single-row pair
};

struct sclist_t {
  sc_pair_t *items;
  int *col_entry;  // 1 + last entry naming the column, 0 none
  int count;
  int capacity;
};

// Rebuilds the list; returns its count. model may be NULL (no single-row
// pairs); rhs NULL takes the model's; in_list gets 1 for listed columns.
int lpdata_setup_SClist(VXmodel *model, lpdata_t *lp, const ipdata_t *ip, const double *lb,
                        const double *ub, const double *rhs, sclist_t *sc, int *in_list,
                        const int *col_count);
// 1 when entry i is still a valid two-row pair (its ratio refreshed).
int lpdata_check_SClist_i(int i, lpdata_t *lp, const ipdata_t *ip, const double *lb,
                          const double *ub, const double *rhs, sclist_t *sc,
                          const int *col_count);
void lpdata_delete_SClist(sclist_t *sc);
// Smallest values above the lower bound of the integer columns of
// general-knapsack equality rows (sc_lb, optional sc_ub by integer index),
// raised by the list's ratios. 1 when a value changed.
int lpdata_int_SC_lj(lpdata_t *lp, const ipdata_t *ip, const double *rhs, const sclist_t *sc,
                     int *sc_lb, int *sc_ub, double tol, int *row_marks, const int *col_count);
