// Node pool: growable arrays of node and binary-fixing records with free lists.
#include "bnb/c/tree/node.h"

#include <cstring>

#include "bnb/c/bnb_alloc.h"
#include "clib/base/model.h"

int node_create_NodePool(bnb_node_pool_t *pool, int count, int print_level, int branch_dir,
                         int binary_count, VXmodel *model) {
  std::memset(pool, 0, sizeof(*pool));
  pool->free_head = -1;
  pool->bin_free_head = -1;
  pool->print_level = print_level;
  pool->branch_dir = branch_dir;
  pool->binary_count = binary_count;
  pool->model = model;
  if (count <= 0) return 0;
  pool->nodes = static_cast<bnb_node_t *>(bnb_calloc((size_t)count, sizeof(bnb_node_t)));
  if (!pool->nodes) return 2001;
  pool->capacity = count;
  int nbins = binary_count > 3 ? count : 100;
  pool->bins = static_cast<bnb_binfix_t *>(bnb_calloc((size_t)nbins, sizeof(bnb_binfix_t)));
  if (!pool->bins) return 2001;
  pool->bin_capacity = nbins;
  return 0;
}

void node_clear_NodePool(bnb_node_pool_t *pool) {
  pool->used = 0;
  pool->free_count = 0;
  pool->free_head = -1;
  pool->bin_used = 0;
  pool->bin_free_count = 0;
  pool->bin_free_head = -1;
}

static void log_growth(bnb_node_pool_t *pool, const char *what, int from, int to) {
  if (pool->print_level > 1 && pool->model && pool->model->logfunc)
    VXlogmod(pool->model, 1, "\nIncrease %s size from =%u to %u \n\n", what, (unsigned)from,
             (unsigned)to);
}

template <class T>
static int grow(T *&array, int32_t &capacity, int count) {
  if (capacity >= count) return 0;
  T *p = static_cast<T *>(bnb_realloc(array, (size_t)count * sizeof(T)));
  if (!p) return 2001;
  array = p;
  capacity = count;
  return 0;
}

int node_resize_NodePool(bnb_node_pool_t *pool, int count) {
  int old = pool->capacity;
  if (old >= count) return 0;
  if (grow(pool->nodes, pool->capacity, count)) return 2001;
  log_growth(pool, "node pool", old, count);
  return 0;
}

int node_resize_binNodePool(bnb_node_pool_t *pool, int count) {
  int old = pool->bin_capacity;
  if (old >= count) return 0;
  if (grow(pool->bins, pool->bin_capacity, count)) return 2001;
  log_growth(pool, "bin node pool", old, count);
  return 0;
}

void node_destroy_NodePool(bnb_node_pool_t *pool) {
  std::free(pool->nodes);
  std::free(pool->bins);
  std::memset(pool, 0, sizeof(*pool));
  pool->free_head = -1;
  pool->bin_free_head = -1;
}

bnb_node_t *node_get_pool_node(bnb_node_pool_t *pool, int index) {
  if (index < 0 || index >= pool->capacity) return nullptr;
  return &pool->nodes[index];
}

// Doubled capacity, capped at what an int index addresses.
static int doubled(int capacity) {
  long long c = 2LL * (capacity > 0 ? capacity : 1);
  return c > 2147483647LL ? 2147483647 : (int)c;
}

int node_get_freeNode(bnb_node_pool_t *pool, int *index) {
  int k;
  if (pool->free_count > 0 && pool->free_head >= 0) {
    k = pool->free_head;
    pool->free_head = pool->nodes[k].parent;
    pool->free_count--;
  } else {
    if (pool->used >= pool->capacity) {
      if (pool->capacity == 2147483647) return 2001;
      if (node_resize_NodePool(pool, doubled(pool->capacity))) return 2001;
    }
    k = pool->used++;
  }
  pool->nodes[k].binfix_head = -1;
  pool->nodes[k].marks = 0;
  *index = k;
  return 0;
}

int node_get_freebinNode(bnb_node_pool_t *pool, int *index) {
  int k;
  if (pool->bin_free_count > 0 && pool->bin_free_head >= 0) {
    k = pool->bin_free_head;
    pool->bin_free_head = pool->bins[k].next;
    pool->bin_free_count--;
  } else {
    if (pool->bin_used >= pool->bin_capacity) {
      if (pool->bin_capacity == 2147483647) return 2001;
      if (node_resize_binNodePool(pool, doubled(pool->bin_capacity))) return 2001;
    }
    k = pool->bin_used++;
  }
  *index = k;
  return 0;
}

void node_free_binNode(bnb_node_pool_t *pool, int index) {
  pool->bins[index].next = pool->bin_free_head;
  pool->bin_free_head = index;
  pool->bin_free_count++;
}

void node_free_Node(bnb_node_pool_t *pool, bnb_node_t *node) {
  int b = node->binfix_head;
  while (b >= 0) {
    int next = pool->bins[b].next;
    node_free_binNode(pool, b);
    b = next;
  }
  node->binfix_head = -1;
  node->parent = pool->free_head;
  pool->free_head = (int)(node - pool->nodes);
  pool->free_count++;
}

void node_initialize(bnb_node_t *node, const bnb_node_t *parent, int depth,
                     bnb_node_pool_t *pool) {
  node->child0 = node->child1 = -1;
  node->depth = depth;
  node->frac = 0;
  node->state = 0;
  node->lp_class = 0;
  if (parent) {
    node->parent = (int)(parent - pool->nodes);
    node->bound = parent->bound;
    node->nfrac = parent->nfrac;
    node->estimate = parent->estimate;
    node->basis_slot = parent->basis_slot;
  } else {
    node->parent = -1;
    node->nfrac = 1;
    node->basis_slot = -1;
    node->estimate = 0;
  }
}
