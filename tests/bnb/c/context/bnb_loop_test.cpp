// Node loop set-up: root in the first local list, the comparator of the
// selection rule, independent parts, the root bound report, failures, and
// release that is safe twice.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "bnb/c/bnb_alloc.h"
#include "bnb/c/context/bnb_loop.h"
#include "bnb/c/tree/node_compare.h"
#include "../tree/mods_fixture.h"

namespace {

struct Loop : Mods {
  Loop() {
    ctx->node_pool_size = 16;
    ctx->global_bound = -1e30;
    ctx->max_global_bound = 1e30;
  }
  ~Loop() { bnb_unload(ctx.get()); }
};

TEST(BnbLoopTest, RootWaitsInTheFirstLocalList) {
  Loop f;
  bnb_context_t &c = *f.ctx;
  ASSERT_EQ(bnb_init_loop(&c, 0), 0);
  ASSERT_GE(c.root_node, 0);
  EXPECT_EQ(c.local_count, 1);
  EXPECT_EQ(c.local_nodes[0], c.root_node);
  EXPECT_EQ(c.local_count2, 0);
  EXPECT_EQ(c.active_nodes, 1);
  const bnb_node_t &r = c.node_pool.nodes[c.root_node];
  EXPECT_EQ(r.bound, -1e30);
  EXPECT_EQ(r.parent, -1);
  EXPECT_TRUE(r.state & NODE_ACTIVE);
  EXPECT_EQ(c.node_compare, node_smallestBound);
  EXPECT_EQ(c.node_heap.better, node_smallestBound);
  EXPECT_EQ(c.node_heap.capacity, 32001);
  EXPECT_EQ(c.node_pool.ctx, &c);
  EXPECT_EQ(c.node_pool.col_int_map, c.ipdata.colmap);
  EXPECT_GT(c.basis_pool.bit_slots + c.basis_pool.list_slots, 0);
  EXPECT_EQ(c.cur_node, -1);
  EXPECT_EQ(c.prev_node, -1);
}

TEST(BnbLoopTest, ComparatorOfTheRuleAndRootBound) {
  Loop f;
  bnb_context_t &c = *f.ctx;
  c.node_sel_rule = 2;
  double x[3] = {0, 0, 0};
  c.sol.x = x;
  c.sol.obj = 4.5;
  c.lpdata.obj_sense = -1;
  ASSERT_EQ(bnb_init_loop(&c, 1), 0);
  EXPECT_EQ(c.node_compare, node_largestBound);
  EXPECT_EQ(c.global_bound, -4.5);
  EXPECT_EQ(c.node_pool.global_bound, -4.5);
  c.sol.x = nullptr;
}

TEST(BnbLoopTest, IndependentParts) {
  Loop f;
  bnb_context_t &c = *f.ctx;
  c.indep_count = 3;
  double bounds[3] = {1, 2, 3};
  c.indep_bound = bounds;
  ASSERT_EQ(bnb_init_loop(&c, 0), 0);
  ASSERT_NE(c.indep_root, nullptr);
  EXPECT_EQ(c.active_nodes, 3);
  EXPECT_EQ(c.local_nodes[0], c.indep_root[0]);
  EXPECT_TRUE(c.node_pool.nodes[c.indep_root[0]].state & NODE_ACTIVE);
  for (int k = 1; k < 3; k++) {
    EXPECT_EQ(c.indep_heaps[k].count, 1);
    EXPECT_TRUE(c.node_pool.nodes[c.indep_root[k]].state & NODE_QUEUED);
  }
  EXPECT_EQ(c.node_pool.global_bound, 1);
  c.indep_bound = nullptr;
}

TEST(BnbLoopTest, FailuresReturn2001AndUnloadTwiceIsSafe) {
  for (long k = 1; k <= 8; k++) {
    Loop f;
    vxi_bnb_fail_alloc_after(k);
    int rc = bnb_init_loop(f.ctx.get(), 0);
    vxi_bnb_fail_alloc_after(0);
    EXPECT_TRUE(rc == 0 || rc == 2001) << k;
    bnb_unload(f.ctx.get());
    bnb_unload(f.ctx.get());
    EXPECT_EQ(f.ctx->node_pool.nodes, nullptr);
    EXPECT_EQ(f.ctx->node_heap.items, nullptr);
  }
  Loop f;
  vxi_bnb_fail_alloc_after(1);
  EXPECT_EQ(bnb_init_loop(f.ctx.get(), 0), 2001);  // the node pool
  vxi_bnb_fail_alloc_after(0);
  std::unique_ptr<bnb_context_t> zero(new bnb_context_t);
  std::memset(zero.get(), 0, sizeof(bnb_context_t));
  bnb_unload(zero.get());
  bnb_unload(zero.get());
}

}  // namespace
