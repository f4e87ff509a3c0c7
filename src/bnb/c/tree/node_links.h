// Tree links between node records: inserting a node above another, taking a
// node out of the tree, moving children and binary-fixing chains, and the
// complementary node of a bound change.
#pragma once

#include "bnb/c/tree/node.h"

// Makes a detached node with the opposite bound change of node b (kind 1 or
// 2); 2001 when no record can be had.
int node_make_contra_node(int b, bnb_context_t *ctx, int *out, int depth);
// Puts o between p and p's parent (merging equal bound changes when merge
// is positive); returns the former parent.
int node_insert_parent(bnb_node_t *p, bnb_node_t *o, bnb_context_t *ctx, int merge);
// Gives p's children to p's parent; 1 when done, 0 when not possible.
int node_delete_from_tree(bnb_node_t *p, bnb_context_t *ctx);
void node_switch_children(bnb_node_t *s, bnb_node_t *t, bnb_context_t *ctx);
void node_transfer_bin_node(bnb_node_t *s, bnb_node_t *t, bnb_context_t *ctx);
// Clears parent's link to child; 2015 when child is not linked to it.
int node_removeChild(bnb_node_t *parent, const bnb_node_t *child, bnb_node_pool_t *pool);
// Attaches the prepared node *child below node parent (absorbing it into
// parent when both tighten the same bound of one column) and applies it.
int insert_node(int parent, bnb_context_t *ctx, int *child, int depth_step, int keep);
// Takes a node out of the search (heap or local lists, basis reference, the
// LP model's changes when it is the current node) and frees its record.
void node_remove(bnb_node_t *node, bnb_context_t *ctx);
// Returns a basis slot to the pool once no node refers to it.
void bnb_free_basic(bnb_context_t *ctx, int slot);
