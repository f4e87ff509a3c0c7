// Subtree removal in post-order, fathoming of dead nodes, and ancestor
// bounds raised from solved and dead nodes.
#include <gtest/gtest.h>

#include <vector>

#include "bnb/c/bnb_alloc.h"
#include "bnb/c/tree/bound_mods.h"
#include "bnb/c/tree/node_lp.h"
#include "bnb/c/tree/subtree.h"
#include "mods_fixture.h"

namespace {

struct Sub : TreeLp {
  // root -> a (upper col0 3) -> {b (lower col1 1) -> d (upper col0 2), c}
  int a, b, c, d;
  Sub() {
    ctx->root_node = root;
    ctx->rel_opt_tol = 1e-6;
    ctx->cutoff_obj = 1e30;
    ctx->global_bound = -1e30;
    ctx->max_global_bound = 1e30;
    a = Child(root, MOD_UPPER, 0, 3);
    Link(root, a, 0);
    b = Child(a, MOD_LOWER, 1, 1);
    Link(a, b, 0);
    c = Child(a, MOD_UPPER, 1, 0);
    Link(a, c, 1);
    d = Child(b, MOD_UPPER, 0, 2);
    Link(b, d, 0);
  }
  void Link(int p, int k, int side) {
    bnb_node_t &n = pool.nodes[p];
    (side ? n.child1 : n.child0) = k;
    n.state |= side ? NODE_CHILD1 : NODE_CHILD0;
  }
  bool Linked(int p, int k) const {
    const bnb_node_t &n = pool.nodes[p];
    return ((n.state & NODE_CHILD0) && n.child0 == k) || ((n.state & NODE_CHILD1) && n.child1 == k);
  }
};

TEST(SubtreeTest, RemoveSubTree) {
  Sub s;
  EXPECT_EQ(node_remove_sub_tree(s.ctx.get(), -1), 0);
  EXPECT_EQ(s.pool.free_count, 0);
  EXPECT_EQ(node_remove_sub_tree(s.ctx.get(), s.c), 0);  // a leaf
  EXPECT_EQ(s.pool.free_count, 1);
  EXPECT_FALSE(s.Linked(s.a, s.c));
  EXPECT_TRUE(s.Linked(s.a, s.b));
  EXPECT_EQ(node_remove_sub_tree(s.ctx.get(), s.a), 0);
  EXPECT_EQ(s.pool.free_count, 4);
  EXPECT_FALSE(s.pool.nodes[s.root].state & NODE_CHILD0);
}

// Fathoming a subtree that holds the current node leaves the LP at the
// subtree's parent, in both the iterative and the recursive form.
TEST(SubtreeTest, FathomUndoesTheCurrentPath) {
  for (int recursive = 0; recursive < 2; recursive++) {
    Sub s;
    ASSERT_EQ(node_constructLP(s.root, s.d, s.ctx.get(), nullptr), 0);
    s.ctx->cur_node = s.d;
    ASSERT_EQ(recursive ? node_fathom_rec(&s.pool.nodes[s.b], s.ctx.get())
                        : node_fathom(&s.pool.nodes[s.b], s.ctx.get()),
              0);
    EXPECT_EQ(s.ctx->cur_node, s.a) << recursive;
    ASSERT_EQ(bnb_update_bounds_stack(s.ctx.get(), s.work.data()), 0);
    EXPECT_EQ(s.Model(), s.Expected(s.a)) << recursive;
    EXPECT_EQ(s.pool.free_count, 2);
    EXPECT_FALSE(s.Linked(s.a, s.b));
    EXPECT_TRUE(s.Linked(s.a, s.c));
  }
}

TEST(SubtreeTest, FathomWithATightStackFallsBackToRecursion) {
  Sub s;
  vxi_bnb_fail_alloc_after(1);  // the first stack cannot be had
  EXPECT_EQ(node_fathom(&s.pool.nodes[s.a], s.ctx.get()), 0);
  vxi_bnb_fail_alloc_after(0);
  EXPECT_EQ(s.pool.free_count, 4);
  EXPECT_FALSE(s.pool.nodes[s.root].state & NODE_CHILD0);
}

TEST(SubtreeTest, FathomDead) {
  Sub s;
  // One of two children: only its subtree goes.
  ASSERT_EQ(node_fathom_dead(&s.pool.nodes[s.c], s.ctx.get()), 0);
  EXPECT_EQ(s.pool.free_count, 1);
  EXPECT_TRUE(s.Linked(s.a, s.b));
  // d's removal leaves b, then a, childless; the root stays.
  ASSERT_EQ(node_fathom_dead(&s.pool.nodes[s.d], s.ctx.get()), 0);
  EXPECT_EQ(s.pool.free_count, 4);
  EXPECT_FALSE(s.pool.nodes[s.root].state & (NODE_CHILD0 | NODE_CHILD1));
  EXPECT_EQ(node_fathom_dead(nullptr, s.ctx.get()), 0);
}

TEST(SubtreeTest, InconsistentLinkReturnsInternalError) {
  Sub s;
  s.pool.nodes[s.a].child1 = s.b;  // c's link now names b
  EXPECT_EQ(node_fathom(&s.pool.nodes[s.c], s.ctx.get()), 2015);
  EXPECT_EQ(node_remove_sub_tree(s.ctx.get(), s.c), 2015);
}

TEST(SubtreeTest, AncestorBoundsFromASolvedNode) {
  Sub s;
  for (int k : {s.root, s.a, s.b, s.c, s.d}) s.pool.nodes[k].bound = 1;
  int top = 7;
  EXPECT_EQ(bound_updateLocalBounds(s.ctx.get(), &s.pool.nodes[s.d], &top, 1), 0);
  EXPECT_EQ(top, -1);
  EXPECT_EQ(s.pool.nodes[s.b].bound, 1);
  // b rises to 5 (d is its only child); a only to c's bound 3.
  s.pool.nodes[s.c].bound = 3;
  s.pool.nodes[s.d].bound = 5;  // the solved node's own new bound
  EXPECT_EQ(bound_updateLocalBounds(s.ctx.get(), &s.pool.nodes[s.d], &top, 5), 1);
  EXPECT_EQ(s.pool.nodes[s.b].bound, 5);
  EXPECT_EQ(s.pool.nodes[s.a].bound, 3);
  EXPECT_EQ(s.pool.nodes[s.root].bound, 3);
  EXPECT_EQ(s.ctx->global_bound, 3);
  // Reaching the cutoff marks the highest such ancestor; 2e30 is kept as 1e30.
  s.ctx->cutoff_obj = 4;
  s.pool.nodes[s.c].bound = 1e30;
  s.pool.nodes[s.d].bound = 2e30;
  EXPECT_EQ(bound_updateLocalBounds(s.ctx.get(), &s.pool.nodes[s.d], &top, 2e30), 1);
  EXPECT_EQ(top, s.root);
  EXPECT_EQ(s.pool.nodes[s.b].bound, 1e30);
  EXPECT_EQ(s.pool.nodes[s.a].bound, 1e30);
}

TEST(SubtreeTest, AncestorBoundsFromADeadNode) {
  Sub s;
  s.pool.nodes[s.c].bound = 4;
  int top = 7;
  // c's parent a has another child b: a takes b's bound, no top.
  s.pool.nodes[s.b].bound = 2.5;
  EXPECT_EQ(bound_dead_updateLocalBounds(s.ctx.get(), &s.pool.nodes[s.c], &top), 0);
  EXPECT_EQ(top, -1);
  EXPECT_EQ(s.pool.nodes[s.a].bound, 2.5);
  // d is b's only child: the chain's top is b, and a takes c's bound.
  EXPECT_EQ(bound_dead_updateLocalBounds(s.ctx.get(), &s.pool.nodes[s.d], &top), 0);
  EXPECT_EQ(top, s.b);
  EXPECT_EQ(s.pool.nodes[s.a].bound, 4);
}

}  // namespace
