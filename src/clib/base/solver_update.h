// In-place update of a model's simplex work record after bound, cost and
// right-hand-side changes, so that the next simplex solve starts from the
// resident basis and factorization. Each function is
// called after the model's own arrays hold the new values and gets the old
// values of the changed entries; it returns true when the record now
// matches the model, false when the change cannot be carried over (the
// caller then releases the record). A model without a record returns true.
#pragma once

#include "clib/base/model.h"

bool vxi_glp_update_bounds(VXmodel *model, int n, const int *idx, const double *old_lower,
                           const double *old_upper);
bool vxi_glp_update_costs(VXmodel *model, int n, const int *idx, const double *old_cost);
bool vxi_glp_update_rhs(VXmodel *model, int n, const int *idx, const double *old_rhs);
