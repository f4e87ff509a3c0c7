// Key and compare callbacks of the threaded AVL trees of the infeasibility
// analysis. Every order is descending: a compare result below 0 sends the
// first key left, so an in-order walk visits the largest first. The key of
// a node is the node record itself.
#pragma once

// Leading fields of the node records that the callbacks read.
struct iis_cnode_t {
  int index;  // column index
};
struct iis_rnode_t {
  int index;  // row index
  int aux;    // held by the analysis, not read here
  double merit;
  int rank;
};

const void *fn_get_cnode_idx(const void *node);
int fn_comp_cnode_index(const void *a, const void *b);
int fn_comp_rnode_index(const void *a, const void *b);
int fn_comp_rnode_rank(const void *a, const void *b);
// 0 also when either merit is NaN.
int fn_comp_rnode_merit(const void *a, const void *b);
