// Node pool: free lists before the tail, growth by doubling, the binary
// fixing chains, initialisation and failure paths.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bnb/c/bnb_alloc.h"
#include "bnb/c/tree/node.h"
#include "varno.h"

namespace {

struct Pool {
  bnb_node_pool_t pool;
  Pool(int count, int binaries, VXmodel *model = nullptr, int print = 0) {
    EXPECT_EQ(node_create_NodePool(&pool, count, print, 1, binaries, model), 0);
  }
  ~Pool() { node_destroy_NodePool(&pool); }
  int Take() {
    int k = -1;
    EXPECT_EQ(node_get_freeNode(&pool, &k), 0);
    return k;
  }
};

TEST(NodePoolTest, CreateSizes) {
  Pool empty(0, 10);
  EXPECT_EQ(empty.pool.nodes, nullptr);
  EXPECT_EQ(empty.pool.free_head, -1);
  EXPECT_EQ(empty.pool.bin_free_head, -1);
  Pool many(50, 4);
  EXPECT_EQ(many.pool.capacity, 50);
  EXPECT_EQ(many.pool.bin_capacity, 50);
  EXPECT_EQ(many.pool.branch_dir, 1);
  Pool few(50, 3);
  EXPECT_EQ(few.pool.bin_capacity, 100);
}

TEST(NodePoolTest, FreeListBeforeTailAndDoubling) {
  Pool p(2, 0);
  int a = p.Take(), b = p.Take();
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  int c = p.Take();  // full: doubles
  EXPECT_EQ(c, 2);
  EXPECT_EQ(p.pool.capacity, 4);
  p.pool.nodes[a].marks = 6;
  node_free_Node(&p.pool, &p.pool.nodes[a]);
  node_free_Node(&p.pool, &p.pool.nodes[c]);
  EXPECT_EQ(p.pool.free_count, 2);
  EXPECT_EQ(p.Take(), c);  // last freed first
  EXPECT_EQ(p.Take(), a);
  EXPECT_EQ(p.pool.nodes[a].marks, 0u);
  EXPECT_EQ(p.pool.nodes[a].binfix_head, -1);
  EXPECT_EQ(p.Take(), 3);
  node_clear_NodePool(&p.pool);
  EXPECT_EQ(p.Take(), 0);
}

TEST(NodePoolTest, BinaryFixingChainsReturnToTheirFreeList) {
  Pool p(4, 10);
  int k = p.Take();
  bnb_node_t *n = node_get_pool_node(&p.pool, k);
  int prev = -1;
  for (int t = 0; t < 3; t++) {
    int b = -1;
    ASSERT_EQ(node_get_freebinNode(&p.pool, &b), 0);
    p.pool.bins[b].target = ~t;
    p.pool.bins[b].next = -1;
    if (prev < 0)
      n->binfix_head = b;
    else
      p.pool.bins[prev].next = b;
    prev = b;
  }
  node_free_Node(&p.pool, n);
  EXPECT_EQ(n->binfix_head, -1);
  EXPECT_EQ(p.pool.bin_free_count, 3);
  int b = -1;
  ASSERT_EQ(node_get_freebinNode(&p.pool, &b), 0);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(p.pool.bin_used, 3);
}

TEST(NodePoolTest, InitializeChildAndRoot) {
  Pool p(4, 0);
  bnb_node_t *root = &p.pool.nodes[p.Take()];
  root->bound = -1e30;
  root->kind = MOD_UPPER;
  root->heap_pos = 17;
  node_initialize(root, nullptr, 0, &p.pool);
  EXPECT_EQ(root->parent, -1);
  EXPECT_EQ(root->nfrac, 1);
  EXPECT_EQ(root->basis_slot, -1);
  EXPECT_EQ(root->bound, -1e30);  // the root form leaves the bound
  EXPECT_EQ(root->kind, MOD_UPPER);
  EXPECT_EQ(root->heap_pos, 17);
  root->bound = 4.5;
  root->nfrac = 7;
  root->estimate = 2.5f;
  root->basis_slot = 3;
  root->state = NODE_QUEUED;
  int ck = p.Take();
  root = &p.pool.nodes[0];
  bnb_node_t *child = &p.pool.nodes[ck];
  child->state = 0xff;
  node_initialize(child, root, 1, &p.pool);
  EXPECT_EQ(child->parent, 0);
  EXPECT_EQ(child->child0, -1);
  EXPECT_EQ(child->child1, -1);
  EXPECT_EQ(child->depth, 1);
  EXPECT_EQ(child->bound, 4.5);
  EXPECT_EQ(child->nfrac, 7);
  EXPECT_EQ(child->estimate, 2.5f);
  EXPECT_EQ(child->basis_slot, 3);
  EXPECT_EQ(child->state, 0);
  EXPECT_EQ(child->frac, 0.0f);
  EXPECT_EQ(node_get_pool_node(&p.pool, -1), nullptr);
}

void collect(pVXmodel, char *line, void *data) { *static_cast<std::string *>(data) += line; }

TEST(NodePoolTest, GrowthMessageAndFailure) {
  int err = 0;
  pVXenv env = VXcreateEnv(&err);
  pVXmodel model = VXcreateModel(env, &err);
  std::string log;
  ASSERT_EQ(VXsetModelLogfunc(model, collect, &log), 0);
  {
    Pool p(2, 0, model, 2);
    p.Take();
    p.Take();
    int k = -1;
    vxi_bnb_fail_alloc_after(1);
    EXPECT_EQ(node_get_freeNode(&p.pool, &k), 2001);
    vxi_bnb_fail_alloc_after(0);
    EXPECT_EQ(p.pool.capacity, 2);
    EXPECT_EQ(p.pool.used, 2);
    EXPECT_EQ(p.Take(), 2);
    EXPECT_NE(log.find("\nIncrease node pool size from =2 to 4 \n\n"), std::string::npos) << log;
    EXPECT_EQ(node_resize_binNodePool(&p.pool, 300), 0);
    EXPECT_NE(log.find("\nIncrease bin node pool size from =100 to 300 \n\n"), std::string::npos);
    EXPECT_EQ(node_resize_NodePool(&p.pool, 3), 0);  // already large enough
  }
  bnb_node_pool_t q;
  vxi_bnb_fail_alloc_after(1);
  EXPECT_EQ(node_create_NodePool(&q, 10, 0, 0, 0, nullptr), 2001);
  vxi_bnb_fail_alloc_after(0);
  node_destroy_NodePool(&q);
  VXdeleteModel(&model);
  VXdeleteEnv(&env);
}

}  // namespace
