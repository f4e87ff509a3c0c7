// Node modifications dispatched by kind, binary-fixing chains, and moving
// the branch-and-bound LP from one node to another through their common
// ancestor.
#pragma once

#include "bnb/c/tree/node.h"

// Row type (kind 7) of a row below m; cuts are left to the cut pool.
int contype_apply(bnb_node_t *mod, bnb_context_t *ctx);
int contype_undo(bnb_node_t *mod, bnb_context_t *ctx);
// Cut sense and right-hand side (kinds 10, 11, 12); the undo deactivates.
int contype_apply_le(bnb_node_t *mod, bnb_context_t *ctx);
int contype_apply_ge(bnb_node_t *mod, bnb_context_t *ctx);
int contype_apply_eq(bnb_node_t *mod, bnb_context_t *ctx);
int contype_undo_gcons(bnb_node_t *mod, bnb_context_t *ctx);
// Right-hand side of a row (kind 3), applied only where it tightens.
int rhs_apply(bnb_node_t *mod, bnb_context_t *ctx);
int rhs_undo(bnb_node_t *mod, bnb_context_t *ctx);
// Set row (kind 5): every column of the row but the kept one is fixed.
int gubbound_apply(bnb_node_t *mod, bnb_context_t *ctx, int deferred, int refresh);
int gubbound_undo(bnb_node_t *mod, bnb_context_t *ctx, int deferred, int refresh);
// Slack-probed rows as equalities, and back to their own sense (1 when a
// row changed).
void bnb_setup_sc_constrains(bnb_context_t *ctx);
int bnb_restore_sc_constrains(bnb_context_t *ctx);
// Number of integer bound changes that reported infeasibility.
int apply_modification(bnb_node_t *node, bnb_context_t *ctx, int deferred, int refresh, int chain);
void undo_modification(bnb_node_t *node, bnb_context_t *ctx, int deferred, int refresh, int chain);
void undo_modification_j(bnb_node_t *node, bnb_context_t *ctx, int deferred, int refresh,
                         int chain, int j);
// One binary fixing; 1 when, with refresh, it changes nothing.
int apply_bin_node_modification(int record, bnb_context_t *ctx, int deferred, int refresh,
                                int *infeasible);
int apply_bin_modification(bnb_node_t *node, bnb_context_t *ctx, int deferred, int refresh);
void undo_bin_modification(bnb_node_t *node, bnb_context_t *ctx, int deferred, int refresh);
void undo_bin_modification_j(bnb_node_t *node, bnb_context_t *ctx, int deferred, int refresh,
                             int j);
// Moves the LP model from node prev to node cur; *first_infeasible (when
// given) gets the first node on the way down whose change is infeasible.
// 0, or 2001 when the path stack cannot grow (model unchanged).
int node_constructLP(int prev, int cur, bnb_context_t *ctx, int *first_infeasible);
