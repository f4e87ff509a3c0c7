// Bound modifications of nodes applied to and undone on the branch-and-bound
// LP: integer bounds (with deferred changes batched into one model call per
// direction), continuous bounds, and the bound wrappers every
// branch-and-bound change of the LP model goes through.
#pragma once

#include "bnb/c/tree/node.h"

// Kinds 1 and 2. deferred: the model gets the change at the next flush;
// refresh: the modification words take the values in force. *infeasible is
// set when the new bound crosses the other one. 2015 when the model refuses.
int upperbound_apply(bnb_node_t *mod, bnb_context_t *ctx, int deferred, int refresh,
                     int *infeasible);
int lowerbound_apply(bnb_node_t *mod, bnb_context_t *ctx, int deferred, int refresh,
                     int *infeasible);
int upperbound_undo(bnb_node_t *mod, bnb_context_t *ctx, int deferred, int refresh);
int lowerbound_undo(bnb_node_t *mod, bnb_context_t *ctx, int deferred, int refresh);
// Kinds 8 and 9.
int upperbound_cont_apply(bnb_node_t *mod, bnb_context_t *ctx);
int lowerbound_cont_apply(bnb_node_t *mod, bnb_context_t *ctx);
int upperbound_cont_undo(bnb_node_t *mod, bnb_context_t *ctx);
int lowerbound_cont_undo(bnb_node_t *mod, bnb_context_t *ctx);
// Sends the pending integer bounds to the model in at most two calls; work
// holds at least n doubles. 2015 when the model refuses.
int bnb_update_bounds_stack(bnb_context_t *ctx, double *work);
int bnb_VXmodifyLowerBounds(bnb_context_t *ctx, int count, const int *cols, const double *vals);
int bnb_VXmodifyUpperBounds(bnb_context_t *ctx, int count, const int *cols, const double *vals);
