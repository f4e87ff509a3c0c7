// Conflicts of set rows and plant-location rows entered into a conflict
// graph, and the test whether a model qualifies for the integer zero
// tolerance.
#pragma once

#include "bnb/c/lpdata/lpdata.h"

struct VXmodel;
struct ipdata_t;
struct cgraph_t;

// 1 when every examined row has integral coefficients and touches only
// harmless continuous columns, else 0.
int lpdata_check_if_zero_tol_prg(const lpdata_t *lp, const ipdata_t *ipdata, VXmodel *model,
                                 const double *lb, const double *ub);
// Edges implied through column j by its set rows (classes 3, 15); 1 when
// all were entered, 0 at the first refusal.
int lpdata_insert_gubs_cgraph_j(lpdata_t *lp, VXmodel *model, const double *lb,
                                const double *ub, const int *col_mask, cgraph_t *graph, int j);
// The same for its plant-location rows (class 6).
int lpdata_insert_plantlocs_cgraph_j(lpdata_t *lp, VXmodel *model, const double *lb,
                                     const double *ub, const int *col_mask, cgraph_t *graph,
                                     int j);
