// Branching of a node whose LP point has no fractional integer column: one
// integer column with open bounds, chosen by pseudo-costs, is split in two.
#pragma once

struct bnb_context_t;

// 0, also when no column qualifies; 2001 when no node record could be had
// or a heap insertion failed.
int node_branchandSpawnChildren_no_fracs(int node, bnb_context_t *ctx);
// The split value v of an integer range lo..hi: children lo..v and v+1..hi.
int node_no_frac_split_value(int lo, int hi);
