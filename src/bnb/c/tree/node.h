// Search-tree node records of branch and bound: the node, the binary-fixing
// record and the node pool that holds both in growable arrays. A node is
// addressed by its pool index; -1 means no node.
#pragma once

#include <cstdint>

struct VXmodel;

struct bnb_context_t;

// State bits of bnb_node_t::state.
enum : uint8_t {
  NODE_ACTIVE = 0x01,  // in the priority or backtrack list
  NODE_QUEUED = 0x02,  // in the open-node heap or its delay pool
  NODE_BENIGN = 0x04,  // integer feasible LP point, still to be branched
  NODE_FIXING = 0x20,  // not one side of a variable branching
  NODE_CHILD0 = 0x40,  // child0 valid
  NODE_CHILD1 = 0x80,  // child1 valid
};

// Modification kinds of bnb_node_t::kind.
enum : uint8_t {
  MOD_NONE = 0,
  MOD_UPPER = 1,
  MOD_LOWER = 2,
  MOD_RHS = 3,
  MOD_GUB = 5,
  MOD_BINFIX_ONLY = 6,
  MOD_ROW_TYPE = 7,
  MOD_CONT_UPPER = 8,
  MOD_CONT_LOWER = 9,
  MOD_CUT_LE = 10,
  MOD_CUT_GE = 11,
  MOD_CUT_EQ = 12,
  MOD_COEF_UP = 15,
  MOD_COEF_DOWN = 16,
};

// A modification word holds an integer or a float, by kind.
union bnb_modword_t {
  int32_t i;
  float f;
};

struct bnb_node_t {
  int32_t parent;  // -1 root, -2 detached; next free record while free
  int32_t child0;
  int32_t child1;
  int32_t depth;
  double bound;  // minimisation form
  int16_t nfrac;
  float frac;
  float estimate;
  bnb_modword_t mod_old;
  bnb_modword_t mod_new;
  int32_t mod_index;
  int32_t heap_pos;  // also mod_aux of kinds 3, 5, 15, 16
  uint8_t kind;
  uint8_t state;
  uint32_t marks;
  uint8_t lp_class;
  int32_t basis_slot;
  int32_t binfix_head;
};

struct bnb_binfix_t {
  int32_t target;  // >= 0: lower bound of column to 1; < 0: ~target upper bound to 0
  int32_t next;
};

struct bnb_node_pool_t {
  int32_t used;
  int32_t capacity;
  bnb_node_t *nodes;
  int32_t free_head;
  int32_t branch_dir;
  const int32_t *col_int_map;  // borrowed
  const uint16_t *col_class;   // borrowed
  int32_t binary_count;
  int32_t free_count;
  int32_t print_level;
  VXmodel *model;  // borrowed
  double global_bound;
  int32_t bin_used;
  int32_t bin_capacity;
  int32_t bin_free_count;
  int32_t bin_free_head;
  bnb_binfix_t *bins;
  bnb_context_t *ctx;  // borrowed
};

// Clears the pool and allocates `count` zero-filled nodes (nothing for
// count <= 0) and the binary-fixing array; 2001 when memory runs out.
int node_create_NodePool(bnb_node_pool_t *pool, int count, int print_level, int branch_dir,
                         int binary_count, VXmodel *model);
// Forgets every record handed out; the arrays stay.
void node_clear_NodePool(bnb_node_pool_t *pool);
// Enlarge the node or binary-fixing array to at least count records; 2001
// keeps the old array.
int node_resize_NodePool(bnb_node_pool_t *pool, int count);
int node_resize_binNodePool(bnb_node_pool_t *pool, int count);
void node_destroy_NodePool(bnb_node_pool_t *pool);
bnb_node_t *node_get_pool_node(bnb_node_pool_t *pool, int index);
// Hands out a record, free list first, then the tail (doubling the array
// when full); binfix_head -1 and marks 0. 2001 when memory runs out.
int node_get_freeNode(bnb_node_pool_t *pool, int *index);
int node_get_freebinNode(bnb_node_pool_t *pool, int *index);
void node_free_binNode(bnb_node_pool_t *pool, int index);
// Frees the node's binary-fixing chain, then the node itself.
void node_free_Node(bnb_node_pool_t *pool, bnb_node_t *node);
// Initialises a child of parent (copying bound, nfrac, estimate and basis
// slot) or, with parent NULL, a root; modification words, kind, heap_pos,
// marks and binfix_head stay.
void node_initialize(bnb_node_t *node, const bnb_node_t *parent, int depth,
                     bnb_node_pool_t *pool);
