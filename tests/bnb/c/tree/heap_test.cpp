// Open-node heap: order after every operation, the delay pool, the BENIGN
// pass-over, removal from the middle, growth and failure paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "bnb/c/bnb_alloc.h"
#include "bnb/c/tree/heap.h"

namespace {

bool smaller_bound(const bnb_node_t *a, const bnb_node_t *b, const bnb_node_pool_t *) {
  return a->bound < b->bound;
}
bool larger_bound(const bnb_node_t *a, const bnb_node_t *b, const bnb_node_pool_t *) {
  return a->bound > b->bound;
}
// The key of a test node is its bound.
int bound_key(bnb_context_t *, const bnb_node_t *node, int) { return (int)node->bound; }

struct HeapFixture {
  bnb_node_pool_t pool;
  bnb_heap_t heap{};
  explicit HeapFixture(int window = 0, int nodes = 64) {
    EXPECT_EQ(node_create_NodePool(&pool, nodes, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(heap_initialize(&heap, smaller_bound, bound_key, window), 0);
  }
  ~HeapFixture() {
    heap_unload(&heap);
    node_destroy_NodePool(&pool);
  }
  int Add(double bound, uint8_t state = 0) {
    int k = -1;
    EXPECT_EQ(node_get_freeNode(&pool, &k), 0);
    bnb_node_t *n = node_get_pool_node(&pool, k);
    node_initialize(n, nullptr, 0, &pool);
    n->bound = bound;
    n->state = state;
    return k;
  }
  int Insert(double bound, uint8_t state = 0) {
    int k = Add(bound, state);
    EXPECT_EQ(heap_insert(&heap, &pool.nodes[k], &pool), 0);
    return k;
  }
  double Bound(int k) const { return pool.nodes[k].bound; }
  // Heap order, positions and QUEUED marks of the whole heap and delay pool.
  void ExpectValid() const {
    for (int p = 0; p < heap.count; p++) {
      const bnb_node_t *n = &pool.nodes[heap.items[p]];
      ASSERT_EQ(n->heap_pos, p);
      ASSERT_TRUE(n->state & NODE_QUEUED);
      if (p > 0)
        ASSERT_FALSE(heap.better(n, &pool.nodes[heap.items[(p - 1) / 2]], &pool))
            << "heap order broken at " << p;
    }
    for (int s = 0; s < heap.delay_count; s++) {
      const bnb_node_t *n = &pool.nodes[heap.delay[s].node];
      ASSERT_EQ(n->heap_pos, ~s);
      ASSERT_TRUE(n->state & NODE_QUEUED);
    }
  }
};

TEST(HeapTest, DelayWindowSendsLargerKeysToThePool) {
  HeapFixture f(5);
  int a = f.Insert(6), b = f.Insert(5);
  EXPECT_EQ(f.heap.delay_count, 1);
  EXPECT_EQ(f.pool.nodes[a].heap_pos, ~0);
  EXPECT_EQ(f.heap.count, 1);
  EXPECT_EQ(f.heap.items[0], b);
  HeapFixture none(0);
  none.Insert(1000);
  EXPECT_EQ(none.heap.delay_count, 0);
  EXPECT_EQ(none.heap.count, 1);
}

TEST(HeapTest, RefillFromThePoolRaisesTheThreshold) {
  HeapFixture f(5);
  f.heap.delay_threshold = 1;  // as after an earlier refill
  int n9 = f.Insert(9), n3 = f.Insert(3), n12 = f.Insert(12);
  ASSERT_EQ(f.heap.delay_count, 3);
  EXPECT_EQ(f.heap.delay[0].node, n3);  // smallest key kept in slot 0
  int got = -1;
  ASSERT_EQ(heap_extractBest(&f.heap, &got, &f.pool), 0);
  EXPECT_EQ(got, n3);
  EXPECT_EQ(f.heap.delay_threshold, 8);
  EXPECT_EQ(f.heap.delay_count, 2);
  EXPECT_FALSE(f.pool.nodes[n3].state & NODE_QUEUED);
  f.ExpectValid();
  // Slot 0 was not the minimum any more after a removal from slot 0.
  ASSERT_EQ(heap_find_and_remove(&f.heap, &f.pool.nodes[n9], &f.pool), 0);
  EXPECT_EQ(f.heap.delay_min_first, 0);
  f.ExpectValid();
  ASSERT_EQ(heap_extractBest(&f.heap, &got, &f.pool), 0);
  EXPECT_EQ(got, n12);
  EXPECT_TRUE(heap_isEmpty(&f.heap));
  EXPECT_EQ(heap_extractBest(&f.heap, &got, &f.pool), 2002);
}

TEST(HeapTest, FarRefillSwitchesDelayingOff) {
  HeapFixture f(5);
  f.Insert(40);
  int n30 = f.Insert(30);
  int got = -1;
  ASSERT_EQ(heap_extractBest(&f.heap, &got, &f.pool), 0);  // 30 + 5 > max(20, 20)
  EXPECT_EQ(got, n30);
  EXPECT_EQ(f.heap.delay_threshold, 0);
  EXPECT_EQ(f.heap.delay_count, 0);
  EXPECT_EQ(f.heap.count, 1);
  f.Insert(100);  // no delaying while the threshold is 0
  EXPECT_EQ(f.heap.delay_count, 0);
  ASSERT_EQ(heap_update_delay_pool_LB_val(&f.heap, &f.pool), 0);
  EXPECT_EQ(f.heap.delay_threshold, 5);
  f.Insert(100);
  EXPECT_EQ(f.heap.delay_count, 1);
  ASSERT_EQ(heap_update_delay_pool_LB_val(&f.heap, &f.pool), 0);
  EXPECT_EQ(f.heap.delay_count, 0);
  EXPECT_EQ(f.heap.count, 3);
  f.ExpectValid();
}

TEST(HeapTest, BenignNodesArePassedOver) {
  HeapFixture f;
  f.Insert(1, NODE_BENIGN);
  int plain = f.Insert(7);
  f.Insert(2, NODE_BENIGN);
  int got = -1;
  ASSERT_EQ(heap_extractBest(&f.heap, &got, &f.pool), 0);
  EXPECT_EQ(got, plain);
  f.ExpectValid();
  int last = f.heap.items[f.heap.count - 1];
  ASSERT_EQ(heap_extractBest(&f.heap, &got, &f.pool), 0);
  EXPECT_EQ(got, last);  // all benign: the last position
  f.ExpectValid();
}

// Removing position 3 moves the last entry (4) under the node with 10: it
// must rise above it, not stay below.
TEST(HeapTest, MovedLastEntryIsSiftedUp) {
  HeapFixture f;
  for (double b : {1, 10, 2, 11, 12, 3, 4}) f.Insert(b);
  ASSERT_EQ(f.Bound(f.heap.items[3]), 11);
  ASSERT_EQ(heap_remove(&f.heap, 3, &f.pool), 0);
  f.ExpectValid();
  std::vector<double> order;
  int got;
  while (heap_extractBest(&f.heap, &got, &f.pool) == 0) order.push_back(f.Bound(got));
  EXPECT_EQ(order, (std::vector<double>{1, 2, 3, 4, 10, 12}));
}

TEST(HeapTest, RemovalErrors) {
  HeapFixture f(5);
  int a = f.Insert(1);
  f.Insert(9);
  EXPECT_EQ(heap_remove(&f.heap, 1, &f.pool), 2003);
  EXPECT_EQ(heap_remove(&f.heap, ~1, &f.pool), 2003);
  int loose = f.Add(3);
  EXPECT_EQ(heap_find_and_remove(&f.heap, &f.pool.nodes[loose], &f.pool), 0);
  f.pool.nodes[loose].state |= NODE_QUEUED;
  f.pool.nodes[loose].heap_pos = 0;  // names a's place
  EXPECT_EQ(heap_find_and_remove(&f.heap, &f.pool.nodes[loose], &f.pool), 2004);
  f.pool.nodes[loose].heap_pos = ~0;
  EXPECT_EQ(heap_find_and_remove(&f.heap, &f.pool.nodes[loose], &f.pool), 2004);
  EXPECT_EQ(heap_find_and_remove(&f.heap, &f.pool.nodes[a], &f.pool), 0);
  EXPECT_EQ(f.heap.count, 0);
  f.ExpectValid();
}

TEST(HeapTest, CrossoverReordersAndEmptyHeapTakesComparator) {
  HeapFixture f;
  ASSERT_EQ(heap_crossover(&f.heap, larger_bound, &f.pool), 0);
  EXPECT_EQ(f.heap.better, larger_bound);
  for (double b : {5, 1, 9, 3}) f.Insert(b);
  EXPECT_EQ(f.Bound(f.heap.items[0]), 9);
  ASSERT_EQ(heap_crossover(&f.heap, smaller_bound, &f.pool), 0);
  f.ExpectValid();
  EXPECT_EQ(f.Bound(f.heap.items[0]), 1);
}

TEST(HeapTest, GrowthAndAllocationFailures) {
  HeapFixture f(0, 40000);
  for (int k = 0; k < 32001; k++) f.Insert(k % 97);
  EXPECT_EQ(f.heap.capacity, 32001);
  int k = f.Add(-1);
  vxi_bnb_fail_alloc_after(1);
  EXPECT_EQ(heap_insert(&f.heap, &f.pool.nodes[k], &f.pool), 2001);
  vxi_bnb_fail_alloc_after(0);
  EXPECT_EQ(f.heap.count, 32001);
  EXPECT_FALSE(f.pool.nodes[k].state & NODE_QUEUED);
  ASSERT_EQ(heap_insert(&f.heap, &f.pool.nodes[k], &f.pool), 0);
  EXPECT_EQ(f.heap.capacity, 64003);
  f.ExpectValid();
  int got;
  ASSERT_EQ(heap_extractBest(&f.heap, &got, &f.pool), 0);
  EXPECT_EQ(got, k);

  bnb_heap_t h{};
  vxi_bnb_fail_alloc_after(1);
  EXPECT_EQ(heap_initialize(&h, smaller_bound, bound_key, 0), 2001);
  vxi_bnb_fail_alloc_after(0);
  heap_unload(&h);

  HeapFixture d(5);
  int far = d.Add(50);
  vxi_bnb_fail_alloc_after(1);
  EXPECT_EQ(heap_insert(&d.heap, &d.pool.nodes[far], &d.pool), 2001);
  vxi_bnb_fail_alloc_after(0);
  EXPECT_EQ(d.heap.delay_window, -1);  // delaying off for good
  ASSERT_EQ(heap_insert(&d.heap, &d.pool.nodes[far], &d.pool), 0);
  EXPECT_EQ(d.heap.count, 1);
}

// Random inserts, extractions and removals (also from the middle and from
// the delay pool): the heap stays ordered and extractions return the best.
TEST(HeapTest, RandomOperationsKeepHeapOrder) {
  for (unsigned seed = 1; seed <= 40; seed++) {
    HeapFixture f(seed % 2 ? 0 : 4, 16);
    std::mt19937 rng(seed);
    std::vector<int> queued;
    for (int step = 0; step < 600; step++) {
      int op = (int)(rng() % 10);
      if (op < 5 || queued.empty()) {
        queued.push_back(f.Insert((double)(rng() % 60)));
      } else if (op < 7) {
        int got = -1;
        ASSERT_EQ(heap_extractBest(&f.heap, &got, &f.pool), 0);
        for (int p = 0; p < f.heap.count; p++)
          ASSERT_LE(f.Bound(got), f.Bound(f.heap.items[p])) << "seed " << seed;
        queued.erase(std::find(queued.begin(), queued.end(), got));
        node_free_Node(&f.pool, &f.pool.nodes[got]);
      } else {
        size_t i = rng() % queued.size();
        int k = queued[i];
        ASSERT_EQ(heap_find_and_remove(&f.heap, &f.pool.nodes[k], &f.pool), 0);
        EXPECT_FALSE(f.pool.nodes[k].state & NODE_QUEUED);
        queued.erase(queued.begin() + (long)i);
        node_free_Node(&f.pool, &f.pool.nodes[k]);
      }
      f.ExpectValid();
      ASSERT_EQ(f.heap.count + f.heap.delay_count, (int)queued.size());
    }
  }
}

}  // namespace
