// Tight-row marking: inequality rows that some optimal solution satisfies
// with equality, found from down-lock counts, costs and row classes.
#pragma once

#include <cstdint>

#include "bnb/c/lpdata/lpdata.h"

// Marks ROWF_TIGHT (0x20) on the rows found and counts them in *ntight;
// down_locks receives per column -1 (fixed or inactive), -2 (must not move)
// or its number of down-locks. col_count is optional. Returns 0.
int lpdata_rowcla_eq(lpdata_t *lp, const unsigned char *row_class,
                     const std::uint16_t *col_class, int nint, double tol2,
                     const int *int_index, const int *int_list, int *ntight,
                     const int *col_count, const double *cost, const double *lb,
                     const double *ub, const double *rhs, int *down_locks);
