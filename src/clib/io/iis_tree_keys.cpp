// Key orders of the infeasibility-analysis trees.
#include "clib/io/iis_tree_keys.h"

namespace {

int descending(int a, int b) { return a > b ? -1 : a < b ? 1 : 0; }

}  // namespace

const void *fn_get_cnode_idx(const void *node) { return node; }

int fn_comp_cnode_index(const void *a, const void *b) {
  return descending(static_cast<const iis_cnode_t *>(a)->index,
                    static_cast<const iis_cnode_t *>(b)->index);
}

int fn_comp_rnode_index(const void *a, const void *b) {
  return descending(static_cast<const iis_rnode_t *>(a)->index,
                    static_cast<const iis_rnode_t *>(b)->index);
}

int fn_comp_rnode_rank(const void *a, const void *b) {
  return descending(static_cast<const iis_rnode_t *>(a)->rank,
                    static_cast<const iis_rnode_t *>(b)->rank);
}

int fn_comp_rnode_merit(const void *a, const void *b) {
  const double x = static_cast<const iis_rnode_t *>(a)->merit;
  const double y = static_cast<const iis_rnode_t *>(b)->merit;
  if (x > y) return -1;
  if (y > x) return 1;
  return 0;
}
