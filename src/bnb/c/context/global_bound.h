// Global bound of the search.
#pragma once

struct bnb_context_t;

// Raises the global bound to new_bound (minimisation form, capped by the
// search's cap). x, ignored, add_obj_cut, force, where and time_limit are
// for the progress report and objective cut of the full driver. 0.
int bnb_update_global_bound(bnb_context_t *ctx, const double *x, int ignored, int add_obj_cut,
                            int force, int where, double new_bound, double time_limit);
