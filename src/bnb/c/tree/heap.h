// Open-node heap of branch and bound: a binary heap of node indices ordered
// by the node-selection comparator, each node keeping its position in
// heap_pos, beside an unordered delay pool for nodes whose key exceeds a
// threshold.
#pragma once

#include <cstdint>

#include "bnb/c/tree/node.h"

// True when node a must be taken before node b.
typedef bool (*bnb_node_compare_t)(const bnb_node_t *a, const bnb_node_t *b,
                                   const bnb_node_pool_t *pool);
// Integer distance key of a node for the delay test.
typedef int (*bnb_node_key_t)(bnb_context_t *ctx, const bnb_node_t *node, int window);

struct bnb_delay_entry_t {
  int32_t node;
  int32_t key;
};

struct bnb_heap_t {
  int32_t init_capacity;
  int32_t count;
  int32_t capacity;
  int32_t *items;
  bnb_node_compare_t better;
  int32_t delay_window;  // <= 0 no delaying; -1 after a failed pool allocation
  int32_t delay_threshold;
  int32_t delay_count;
  int32_t delay_min_first;
  int32_t delay_capacity;
  bnb_delay_entry_t *delay;
  bnb_node_key_t delay_key;
};

// Stores comparator, key function and window (also the first threshold),
// allocates 32001 entries; 2001 when that fails.
int heap_initialize(bnb_heap_t *heap, bnb_node_compare_t better, bnb_node_key_t key, int window);
// Inserts an open node, into the delay pool when its key is above the
// threshold; 2001 when memory runs out (heap unchanged).
int heap_insert(bnb_heap_t *heap, bnb_node_t *node, bnb_node_pool_t *pool);
// Inserts into the heap array without the delay test.
int heap_insert2(bnb_heap_t *heap, bnb_node_t *node, bnb_node_pool_t *pool);
// Takes the best node (refilling from the delay pool when the array is
// empty); 2002 when nothing is queued.
int heap_extractBest(bnb_heap_t *heap, int *node, bnb_node_pool_t *pool);
// Takes out the node at a heap position (>= 0) or complemented delay slot;
// 2003 for a position outside both.
int heap_remove(bnb_heap_t *heap, int position, bnb_node_pool_t *pool);
// Takes out a given node; 0 when not queued, 2004 when its heap_pos does
// not lead back to it.
int heap_find_and_remove(bnb_heap_t *heap, bnb_node_t *node, bnb_node_pool_t *pool);
// Resets the threshold to the window and moves every delayed node into the heap.
int heap_update_delay_pool_LB_val(bnb_heap_t *heap, bnb_node_pool_t *pool);
// Installs a new comparator and rebuilds the heap order.
int heap_crossover(bnb_heap_t *heap, bnb_node_compare_t better, bnb_node_pool_t *pool);
bool heap_isEmpty(const bnb_heap_t *heap);
void heap_unload(bnb_heap_t *heap);
