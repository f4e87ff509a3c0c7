// Row classification of the LP data record: the structure class of every
// row (set rows, knapsacks, plant location, disaggregation, switches,
// continuous and mixed rows) with its side marks.
#pragma once

#include "bnb/c/lpdata/lpdata.h"

struct VXmodel;

enum : int {
  ROWF_INTCOEF = 0x01,     // every non-fixed coefficient integral
  ROWF_MANYGUB = 0x8000,   // meets more than three GUB-row binaries
};
enum : int { ROWNL_KNAPPROP = 0x08 };  // row_nlflags: largest item excludes every other

// Classifies every row into row_class. Returns 0 (also when a row is
// proved infeasible: *infeas = ~row, classification stops there) or 2015
// when bounds must come from the model and cannot.
int lpdata_rowcla(lpdata_t *lp, VXmodel *model, unsigned char *row_class,
                  unsigned char *row_mark, int *ngub, int *maxgub, double tol, double tol2,
                  int prec_flag, int *int_index, const int *int_lb, const int *int_ub,
                  int *col_mark, int *infeas, const double *lb, const double *ub,
                  const double *rhs, double *work, int *gub_mark);
// Class of one row, refreshing its stale activity bounds; *infeas < 0 when
// the bounds prove it infeasible.
unsigned char lpdata_rowcla_irow(lpdata_t *lp, int irow, int prec_flag, const int *int_index,
                                 const int *int_lb, const int *int_ub, double tol, double tol2,
                                 int *infeas, const double *lb, const double *ub,
                                 const double *rhs, const int *col_mask, int *coef_flags);
// Class of one row from its coefficients and bounds alone.
unsigned char lpdata_rowcla_irow_no_rowbounds(lpdata_t *lp, int irow, const int *int_index,
                                              int *infeas, const double *lb, double tol,
                                              double tol2, const double *ub, const double *rhs,
                                              const int *col_mask, int *coef_flags);
