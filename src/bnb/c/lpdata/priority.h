// Branching priorities of integer columns from equality-like integer rows.
#pragma once

#include "bnb/c/lpdata/lpdata.h"

struct VXmodel;
struct ipdata_t;

// Gives one column per qualifying row the priority one below the smallest
// present, and evens out others; x (optional) is the current LP point.
void lpdata_set_varpriority_eq(lpdata_t *lp, const ipdata_t *ip, const double *lb,
                               const double *ub, VXmodel *model, const unsigned char *row_class,
                               int *prio, const double *x);
