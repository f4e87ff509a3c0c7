// Node-selection comparators of the open-node heap: each answers whether
// node a must be taken before node b. They read the pool's copy of the
// global bound and branch direction and a few context values.
#pragma once

#include "bnb/c/tree/heap.h"

bool node_largestBound(const bnb_node_t *a, const bnb_node_t *b, const bnb_node_pool_t *pool);
bool node_smallestBound(const bnb_node_t *a, const bnb_node_t *b, const bnb_node_pool_t *pool);
bool node_depthfirst_smallestBound(const bnb_node_t *a, const bnb_node_t *b,
                                   const bnb_node_pool_t *pool);
bool node_smallestBound2(const bnb_node_t *a, const bnb_node_t *b, const bnb_node_pool_t *pool);
bool node_bestEstimate(const bnb_node_t *a, const bnb_node_t *b, const bnb_node_pool_t *pool);
bool node_worstEstimate(const bnb_node_t *a, const bnb_node_t *b, const bnb_node_pool_t *pool);
// Comparator of a node-selection rule as set at the start of the search.
bnb_node_compare_t node_compare_for_rule(int rule);
