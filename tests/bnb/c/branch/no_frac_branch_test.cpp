// Branching of an integral node: split values, the choice by pseudo-costs,
// the children, their placement and the failure path.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bnb/c/bnb_alloc.h"
#include "bnb/c/branch/no_frac_branch.h"
#include "bnb/c/context/bnb_context.h"
#include "bnb/c/tree/node_compare.h"

namespace {

TEST(NoFracBranchTest, SplitValues) {
  const struct {
    int lo, hi, v;
  } rows[] = {{-5, 3, -1},          {0, 1, 0},           {2000000, 5000000, 2000001},
              {-3, 2000000, 999998}, {-2000000, 5, 0},   {-2000000, -4, -5},
              {-2000000, 2000000, 0}, {7, 9, 8}};
  for (const auto &r : rows) EXPECT_EQ(node_no_frac_split_value(r.lo, r.hi), r.v) << r.lo << ".." << r.hi;
}

struct Search {
  std::unique_ptr<bnb_context_t> ctx{new bnb_context_t};
  std::vector<int> list{3, 5, 8}, lb, ub, status{0, 0, 0};
  std::vector<float> up{1, 4, 2}, down{1, 3, 9};
  int root = -1;
  Search(std::vector<int> l, std::vector<int> u) : lb(l), ub(u) {
    bnb_context_t &c = *ctx;
    std::memset(&c, 0, sizeof(c));
    c.ipdata.nint = 3;
    c.ipdata.intlist = list.data();
    c.ipdata.int_lb = lb.data();
    c.ipdata.int_ub = ub.data();
    c.ipdata.pcost_up = up.data();
    c.ipdata.pcost_down = down.data();
    c.ipdata.int_status = status.data();
    c.lpdata.obj_sense = 1;
    c.global_bound = -1e30;
    c.dive_threshold = 1e30;
    c.no_basis_pool = 1;
    EXPECT_EQ(node_create_NodePool(&c.node_pool, 4, 0, 0, 0, nullptr), 0);
    c.node_pool.ctx = &c;
    EXPECT_EQ(heap_initialize(&c.node_heap, node_smallestBound, nullptr, 0), 0);
    EXPECT_EQ(node_get_freeNode(&c.node_pool, &root), 0);
    node_initialize(&c.node_pool.nodes[root], nullptr, 0, &c.node_pool);
    c.node_pool.nodes[root].bound = 5;
    c.node_pool.nodes[root].basis_slot = -1;
    c.root_node = root;
  }
  ~Search() {
    heap_unload(&ctx->node_heap);
    node_destroy_NodePool(&ctx->node_pool);
  }
  bnb_node_t &N(int k) { return ctx->node_pool.nodes[k]; }
};

TEST(NoFracBranchTest, ChildrenOfTheBestScoredColumn) {
  // min(up, down): 1, 3, 2 -> list position 1 (column 5), bounds -5..3.
  Search s({0, -5, 0}, {4, 3, 6});
  ASSERT_EQ(node_branchandSpawnChildren_no_fracs(s.root, s.ctx.get()), 0);
  bnb_node_t &r = s.N(s.root);
  ASSERT_TRUE(r.state & NODE_CHILD0);
  ASSERT_TRUE(r.state & NODE_CHILD1);
  EXPECT_TRUE(r.state & 0x20);
  bnb_node_t &up = s.N(r.child0), &down = s.N(r.child1);
  EXPECT_EQ(up.kind, MOD_LOWER);
  EXPECT_EQ(up.mod_index, 5);
  EXPECT_EQ(up.mod_old.i, -5);
  EXPECT_EQ(up.mod_new.i, 0);  // up child 0..3
  EXPECT_EQ(up.estimate, 2.0f);
  EXPECT_EQ(down.kind, MOD_UPPER);
  EXPECT_EQ(down.mod_old.i, 3);
  EXPECT_EQ(down.mod_new.i, -1);  // down child -5..-1
  EXPECT_EQ(down.estimate, 1.5f);
  for (bnb_node_t *c : {&up, &down}) {
    EXPECT_EQ(c->parent, s.root);
    EXPECT_EQ(c->depth, 1);
    EXPECT_EQ(c->nfrac, 3);
    EXPECT_EQ(c->frac, 0.5f);
    EXPECT_TRUE(c->marks & 2);
    EXPECT_EQ(c->bound, 5);
    EXPECT_TRUE(c->state & NODE_ACTIVE);  // onto the priority list
  }
  EXPECT_EQ(s.status[1], 0x10);
  EXPECT_EQ(s.ctx->active_nodes, 2);
  EXPECT_EQ(s.ctx->local_count, 2);
  EXPECT_EQ(s.ctx->local_nodes[0], r.child0);
  EXPECT_EQ(s.ctx->local_nodes[1], r.child1);
}

TEST(NoFracBranchTest, BinarySplitGoesToTheHeapAboveTheDiveThreshold) {
  Search s({1, 1, 0}, {1, 1, 1});
  s.ctx->dive_threshold = 4;  // root bound 5 lies above it
  ASSERT_EQ(node_branchandSpawnChildren_no_fracs(s.root, s.ctx.get()), 0);
  bnb_node_t &r = s.N(s.root);
  EXPECT_EQ(s.N(r.child0).mod_new.i, 1);
  EXPECT_EQ(s.N(r.child1).mod_new.i, 0);
  EXPECT_EQ(s.ctx->node_heap.count, 2);
  EXPECT_EQ(s.ctx->local_count, 0);
  EXPECT_TRUE(s.N(r.child0).state & NODE_QUEUED);
  // With an incumbent the children stay on the priority list.
  Search t({1, 1, 0}, {1, 1, 1});
  t.ctx->dive_threshold = 4;
  t.ctx->search_status = 3;
  ASSERT_EQ(node_branchandSpawnChildren_no_fracs(t.root, t.ctx.get()), 0);
  EXPECT_EQ(t.ctx->local_count, 2);
}

TEST(NoFracBranchTest, NothingToSplit) {
  Search s({1, 2, 3}, {1, 2, 3});
  ASSERT_EQ(node_branchandSpawnChildren_no_fracs(s.root, s.ctx.get()), 0);
  EXPECT_EQ(s.N(s.root).state, 0);
  EXPECT_EQ(s.ctx->active_nodes, 0);
  EXPECT_EQ(s.ctx->node_pool.used, 1);
}

TEST(NoFracBranchTest, NoNodeRecord) {
  Search s({0, 0, 0}, {1, 1, 1});
  int k;
  for (int n = 0; n < 3; n++) ASSERT_EQ(node_get_freeNode(&s.ctx->node_pool, &k), 0);
  vxi_bnb_fail_alloc_after(1);  // the pool is full: its growth fails
  EXPECT_EQ(node_branchandSpawnChildren_no_fracs(s.root, s.ctx.get()), 2001);
  vxi_bnb_fail_alloc_after(0);
  EXPECT_EQ(s.ctx->active_nodes, 0);
  EXPECT_FALSE(s.N(s.root).state & NODE_CHILD0);
  ASSERT_EQ(node_branchandSpawnChildren_no_fracs(s.root, s.ctx.get()), 0);
  EXPECT_EQ(s.ctx->active_nodes, 2);
}

}  // namespace
