// Pseudo-costs of the integer columns, learnt from node bounds and from
// strong-branching trials, and the node estimates of rounding candidates.
#pragma once

struct bnb_context_t;

// Learns from a solved node of a bound branching. mode 0: LP solved,
// 1: LP point integer feasible, -1: LP infeasible.
void node_update_pseudocosts(int node, bnb_context_t *ctx, int mode);
// Learns from a strong-branching trial of integer column i; side 0 up,
// 1 down; objectives in minimisation form.
void node_update_pseudocosts2(bnb_context_t *ctx, int i, int mode, int side, int depth,
                              double parent_obj, double trial_obj, double distance,
                              double weight);
// Node estimates of rounding each candidate up and down (problem classes 10
// and 11); x holds the LP values by column. Link arrays of the context hold
// per column 0, or ±(k+1) naming column k (k < n) directly or column k - n
// complemented (n <= k < 2n).
void node_calculate_psoudo_estimates(bnb_context_t *ctx, int count, const int *cols,
                                     const double *x);
