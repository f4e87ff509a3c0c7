// Big-M switching binaries and semi-free rows of the LP data record.
#pragma once

#include <cstdint>

#include "bnb/c/lpdata/lpdata.h"

struct VXmodel;
struct ipdata_t;

// Marks COLF_BIGM on binaries whose coefficient dwarfs the continuous ones
// of their mixed row, and on single-row integers bounding a continuous
// column. 0 without integer columns or flags (or ratio_min >= 1e30),
// otherwise one more than the number marked. work: 2*ncols ints.
int lpdata_find_bigM_vars(lpdata_t *lp, const ipdata_t *ip, const double *lb, const double *ub,
                          const double *rhs, int *work, double ratio_min,
                          double single_ratio_min);
// The same search marking COLF_BIGM2.
int lpdata_find_bigM_vars2(lpdata_t *lp, const ipdata_t *ip, const double *lb, const double *ub,
                           const double *rhs, int *work, double ratio_min,
                           double single_ratio_min);
// Marks semi-free and near-free rows and refines the both-locked columns;
// returns the number of rows marked.
int lpdata_set_semi_free_row(VXmodel *model, lpdata_t *lp, std::uint16_t *col_class,
                             const unsigned char *row_class, const int *int_index,
                             const int *col_count, const double *lb, const double *ub,
                             const double *cost, int *spare);
