// Open-node heap with its delay pool.
#include "bnb/c/tree/heap.h"

#include <algorithm>
#include <cstring>

#include "bnb/c/bnb_alloc.h"

static constexpr int kHeapInitCapacity = 32001;

int heap_initialize(bnb_heap_t *heap, bnb_node_compare_t better, bnb_node_key_t key, int window) {
  heap->better = better;
  heap->delay_key = key;
  heap->delay_window = window;
  heap->delay_threshold = window;
  heap->delay_count = 0;
  heap->delay_min_first = 0;
  heap->delay_capacity = 0;
  heap->delay = nullptr;
  heap->count = 0;
  heap->init_capacity = kHeapInitCapacity;
  heap->items = static_cast<int32_t *>(bnb_calloc(kHeapInitCapacity, sizeof(int32_t)));
  heap->capacity = heap->items ? kHeapInitCapacity : 0;
  return heap->items ? 0 : 2001;
}

void heap_unload(bnb_heap_t *heap) {
  std::free(heap->items);
  std::free(heap->delay);
  heap->items = nullptr;
  heap->delay = nullptr;
  heap->count = heap->capacity = 0;
  heap->delay_count = heap->delay_capacity = 0;
}

bool heap_isEmpty(const bnb_heap_t *heap) {
  return heap->count + std::max(heap->delay_count, 0) == 0;
}

// Grows the heap array to at least `need` entries: exactly `need` when
// exact, else in steps of 2·capacity + 1.
static int heap_grow(bnb_heap_t *heap, long long need, bool exact = false) {
  if (need <= heap->capacity) return 0;
  long long cap = heap->capacity;
  if (exact)
    cap = need;
  else
    while (cap < need) cap = 2 * cap + 1;
  if (cap > 2147483647LL) cap = 2147483647LL;
  if (cap < need) return 2001;
  auto *p = static_cast<int32_t *>(bnb_realloc(heap->items, (size_t)cap * sizeof(int32_t)));
  if (!p) return 2001;
  heap->items = p;
  heap->capacity = (int32_t)cap;
  return 0;
}

static inline bnb_node_t *at(bnb_node_pool_t *pool, int k) { return &pool->nodes[k]; }

static void sift_up(bnb_heap_t *heap, int pos, bnb_node_pool_t *pool) {
  int v = heap->items[pos];
  bnb_node_t *nv = at(pool, v);
  while (pos > 0) {
    int parent = (pos - 1) / 2;
    int w = heap->items[parent];
    if (!heap->better(nv, at(pool, w), pool)) break;
    heap->items[pos] = w;
    at(pool, w)->heap_pos = pos;
    pos = parent;
  }
  heap->items[pos] = v;
  nv->heap_pos = pos;
}

static void heap_heapify(bnb_heap_t *heap, int pos, bnb_node_pool_t *pool) {
  for (;;) {
    int l = 2 * pos + 1, r = 2 * pos + 2, best = pos;
    if (l < heap->count && heap->better(at(pool, heap->items[l]), at(pool, heap->items[best]), pool))
      best = l;
    if (r < heap->count && heap->better(at(pool, heap->items[r]), at(pool, heap->items[best]), pool))
      best = r;
    if (best == pos) return;
    int a = heap->items[pos], b = heap->items[best];
    heap->items[pos] = b;
    heap->items[best] = a;
    at(pool, b)->heap_pos = pos;
    at(pool, a)->heap_pos = best;
    pos = best;
  }
}

// Closes the gap at position q after the heap lost one entry: the last
// entry moves in and is sifted up when it beats its new parent, else down.
static void heap_fill_gap(bnb_heap_t *heap, int q, bnb_node_pool_t *pool) {
  if (q >= heap->count) return;
  int v = heap->items[heap->count];
  heap->items[q] = v;
  at(pool, v)->heap_pos = q;
  if (q > 0 && heap->better(at(pool, v), at(pool, heap->items[(q - 1) / 2]), pool))
    sift_up(heap, q, pool);
  else
    heap_heapify(heap, q, pool);
}

int heap_insert2(bnb_heap_t *heap, bnb_node_t *node, bnb_node_pool_t *pool) {
  if (heap->count == heap->capacity && heap_grow(heap, (long long)heap->capacity + 1)) return 2001;
  int pos = heap->count++;
  heap->items[pos] = (int32_t)(node - pool->nodes);
  node->state |= NODE_QUEUED;
  sift_up(heap, pos, pool);
  return 0;
}

static int delay_insert(bnb_heap_t *heap, bnb_node_t *node, int key, bnb_node_pool_t *pool) {
  if (heap->delay_window <= 0) return 2001;
  if (!heap->delay) {
    heap->delay_count = 0;
    int slots = std::max(heap->capacity, heap->init_capacity) / 2;
    if (slots < 1) slots = 1;
    heap->delay = static_cast<bnb_delay_entry_t *>(bnb_calloc((size_t)slots, sizeof(bnb_delay_entry_t)));
    if (!heap->delay) {
      heap->delay_window = -1;
      heap->delay_capacity = 0;
      return 2001;
    }
    heap->delay_capacity = slots;
  } else if (heap->delay_count == heap->delay_capacity) {
    long long cap = 2LL * heap->delay_capacity + 1;
    if (cap > 2147483647LL) return 2001;
    auto *p = static_cast<bnb_delay_entry_t *>(
        bnb_realloc(heap->delay, (size_t)cap * sizeof(bnb_delay_entry_t)));
    if (!p) return 2001;
    heap->delay = p;
    heap->delay_capacity = (int32_t)cap;
  }
  int k = (int)(node - pool->nodes);
  int slot;
  if (heap->delay_count == 0) {
    slot = 0;
    heap->delay_min_first = 1;
  } else if (heap->delay_min_first == 1 && key < heap->delay[0].key) {
    int end = heap->delay_count;
    heap->delay[end] = heap->delay[0];
    at(pool, heap->delay[end].node)->heap_pos = ~end;
    slot = 0;
  } else {
    slot = heap->delay_count;
  }
  heap->delay[slot].node = k;
  heap->delay[slot].key = key;
  heap->delay_count++;
  node->state |= NODE_QUEUED;
  node->heap_pos = ~slot;
  return 0;
}

int heap_insert(bnb_heap_t *heap, bnb_node_t *node, bnb_node_pool_t *pool) {
  if (heap->delay_window > 0 && heap->delay_threshold > 0 && heap->delay_key) {
    int key = heap->delay_key(pool->ctx, node, heap->delay_window);
    if (key > heap->delay_threshold) return delay_insert(heap, node, key, pool);
  }
  return heap_insert2(heap, node, pool);
}

// Moves the delayed nodes with key <= limit into the heap (all when limit is
// negative), keeping the others packed at the front in their order.
static int delay_refill(bnb_heap_t *heap, long long limit, bnb_node_pool_t *pool) {
  int n = std::max(heap->delay_count, 0), kept = 0;
  if (heap_grow(heap, (long long)heap->count + n)) return 2001;
  for (int s = 0; s < n; s++) {
    bnb_delay_entry_t e = heap->delay[s];
    if (limit < 0 || e.key <= limit) {
      heap_insert2(heap, at(pool, e.node), pool);
    } else {
      heap->delay[kept] = e;
      at(pool, e.node)->heap_pos = ~kept;
      kept++;
    }
  }
  heap->delay_count = kept;
  heap->delay_min_first = 1;
  return 0;
}

int heap_extractBest(bnb_heap_t *heap, int *node, bnb_node_pool_t *pool) {
  if (heap->count + std::max(heap->delay_count, 0) < 1) return 2002;
  if (heap->count == 0) {
    int m = heap->delay[0].key;
    if (heap->delay_min_first == 0 && heap->delay_count > 1)
      for (int s = 1; s < heap->delay_count; s++) m = std::min(m, heap->delay[s].key);
    int w = std::max(heap->delay_window, 0);
    long long t = (long long)m + w;
    if (t > std::max(20LL, 4LL * w)) {
      heap->delay_threshold = 0;
      if (delay_refill(heap, -1, pool)) return 2001;
    } else {
      heap->delay_threshold = (int32_t)t;
      if (delay_refill(heap, t == 0 ? -1 : t, pool)) return 2001;
    }
  }
  int q = heap->count - 1;
  for (int p = 0; p < heap->count; p++)
    if (!(at(pool, heap->items[p])->state & NODE_BENIGN)) {
      q = p;
      break;
    }
  int k = heap->items[q];
  at(pool, k)->state &= (uint8_t)~NODE_QUEUED;
  heap->count--;
  heap_fill_gap(heap, q, pool);
  *node = k;
  return 0;
}

int heap_remove(bnb_heap_t *heap, int position, bnb_node_pool_t *pool) {
  if (position < 0) {
    int s = ~position;
    if (s >= heap->delay_count) return 2003;
    at(pool, heap->delay[s].node)->state &= (uint8_t)~NODE_QUEUED;
    heap->delay_count--;
    if (s != heap->delay_count) {
      heap->delay[s] = heap->delay[heap->delay_count];
      at(pool, heap->delay[s].node)->heap_pos = position;
      if (s == 0) heap->delay_min_first = 0;
    }
    return 0;
  }
  if (position >= heap->count) return 2003;
  at(pool, heap->items[position])->state &= (uint8_t)~NODE_QUEUED;
  heap->count--;
  heap_fill_gap(heap, position, pool);
  return 0;
}

int heap_find_and_remove(bnb_heap_t *heap, bnb_node_t *node, bnb_node_pool_t *pool) {
  if (!(node->state & NODE_QUEUED)) return 0;
  int k = (int)(node - pool->nodes), q = node->heap_pos;
  if (q >= 0) {
    if (q >= heap->count || heap->items[q] != k) return 2004;
  } else if (~q >= heap->delay_count || heap->delay[~q].node != k) {
    return 2004;
  }
  return heap_remove(heap, q, pool);
}

int heap_update_delay_pool_LB_val(bnb_heap_t *heap, bnb_node_pool_t *pool) {
  heap->delay_threshold = heap->delay_window;
  if (heap->delay_count <= 0) return 0;
  return delay_refill(heap, -1, pool);
}

int heap_crossover(bnb_heap_t *heap, bnb_node_compare_t better, bnb_node_pool_t *pool) {
  heap->better = better;
  int n = heap->count;
  if (n == 0) return 0;
  if (heap->capacity < 2LL * n && heap_grow(heap, 2LL * n + 1, true)) return 2001;
  std::memcpy(heap->items + n, heap->items, (size_t)n * sizeof(int32_t));
  heap->count = 0;
  for (int p = 0; p < n; p++) heap_insert2(heap, at(pool, heap->items[n + p]), pool);
  return 0;
}
