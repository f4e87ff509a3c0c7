// Removal of subtrees, fathoming of dead nodes and their childless
// ancestors, and ancestor bounds raised from solved or dead nodes. The
// removals return 2015 when a tree link is inconsistent, else 0.
#pragma once

#include "bnb/c/tree/node.h"

int node_remove_sub_tree(bnb_context_t *ctx, int node);
int node_fathom_rec(bnb_node_t *node, bnb_context_t *ctx);
int node_fathom(bnb_node_t *node, bnb_context_t *ctx);
int node_fathom_dead(bnb_node_t *node, bnb_context_t *ctx);
// 1 when the global bound (or the current part's bound) rose.
int bound_updateLocalBounds(bnb_context_t *ctx, bnb_node_t *node, int *top, double value);
int bound_dead_updateLocalBounds(bnb_context_t *ctx, bnb_node_t *node, int *top);
