// Node key of the open-node heap's delay pool: the integer distance between
// the incumbent and the integer box of the node whose LP is being built.
#pragma once

struct bnb_context_t;
struct bnb_node_t;

// Key over all integer columns; 0 without a running incumbent.
int bnb_cal_LB_val(bnb_context_t *ctx, const bnb_node_t *node, int threshold);
// The same key over the integer columns of the part being searched.
int bnb_cal_LB_val_indep(bnb_context_t *ctx, const bnb_node_t *node, int threshold);
