// Tree links: complementary node, inserting a parent (with merging),
// deleting a node from the tree, moving children and fixing chains, and the
// refused removal of a child that is not linked.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bnb/c/context/bnb_context.h"
#include "bnb/c/tree/node_links.h"

namespace {

struct Tree {
  std::unique_ptr<bnb_context_t> ctx{new bnb_context_t};
  bnb_node_pool_t &pool;
  std::vector<int> colmap{0, 1}, lb{-2, 0}, ub{9, 1};
  Tree() : pool(ctx->node_pool) {
    std::memset(ctx.get(), 0, sizeof(bnb_context_t));
    EXPECT_EQ(node_create_NodePool(&pool, 8, 0, 0, 2, nullptr), 0);
    pool.ctx = ctx.get();
    ctx->ipdata.colmap = colmap.data();
    ctx->ipdata.int_lb = lb.data();
    ctx->ipdata.int_ub = ub.data();
  }
  ~Tree() { node_destroy_NodePool(&pool); }
  bnb_node_t &N(int k) { return pool.nodes[k]; }
  int Root() {
    int k;
    EXPECT_EQ(node_get_freeNode(&pool, &k), 0);
    node_initialize(&N(k), nullptr, 0, &pool);
    return k;
  }
  // A child linked as first (which 0) or second (which 1) child.
  int Child(int parent, int which) {
    int k;
    EXPECT_EQ(node_get_freeNode(&pool, &k), 0);
    node_initialize(&N(k), &N(parent), N(parent).depth + 1, &pool);
    if (which == 0) {
      N(parent).child0 = k;
      N(parent).state |= NODE_CHILD0;
    } else {
      N(parent).child1 = k;
      N(parent).state |= NODE_CHILD1;
    }
    return k;
  }
};

TEST(NodeLinksTest, ContraNode) {
  Tree t;
  int r = t.Root();
  t.N(r).kind = MOD_UPPER;
  t.N(r).mod_index = 0;
  t.N(r).mod_new.i = 4;
  int c = -1;
  ASSERT_EQ(node_make_contra_node(r, t.ctx.get(), &c, 3), 0);
  EXPECT_EQ(t.N(c).kind, MOD_LOWER);
  EXPECT_EQ(t.N(c).mod_new.i, 5);
  EXPECT_EQ(t.N(c).mod_old.i, -2);
  EXPECT_EQ(t.N(c).frac, 0.5f);
  EXPECT_EQ(t.N(c).parent, -1);
  EXPECT_EQ(t.N(c).depth, 3);
  EXPECT_TRUE(t.N(c).state & NODE_FIXING);
  t.N(r).kind = MOD_LOWER;
  ASSERT_EQ(node_make_contra_node(r, t.ctx.get(), &c, 3), 0);
  EXPECT_EQ(t.N(c).kind, MOD_UPPER);
  EXPECT_EQ(t.N(c).mod_new.i, 3);
  EXPECT_EQ(t.N(c).mod_old.i, 9);
}

TEST(NodeLinksTest, InsertParentMergesBoundChanges) {
  Tree t;
  int r = t.Root(), p = t.Child(r, 1), o = t.Root();
  t.N(o).kind = t.N(p).kind = MOD_UPPER;
  t.N(o).mod_index = t.N(p).mod_index = 1;
  t.N(o).mod_old.i = 10, t.N(o).mod_new.i = 5;
  t.N(p).mod_old.i = 8, t.N(p).mod_new.i = 3;
  t.N(p).bound = 7.5;
  EXPECT_EQ(node_insert_parent(&t.N(p), &t.N(o), t.ctx.get(), 1), r);
  EXPECT_EQ(t.N(o).mod_old.i, 10);
  EXPECT_EQ(t.N(o).mod_new.i, 3);
  EXPECT_EQ(t.N(p).mod_old.i, 3);
  EXPECT_EQ(t.N(p).mod_new.i, 3);
  EXPECT_EQ(t.N(r).child1, o);
  EXPECT_EQ(t.N(o).parent, r);
  EXPECT_EQ(t.N(p).parent, o);
  EXPECT_EQ(t.N(o).child0, p);
  EXPECT_TRUE(t.N(o).state & NODE_CHILD0);
  EXPECT_EQ(t.N(o).bound, 7.5);
}

TEST(NodeLinksTest, DeleteFromTree) {
  {  // both have two children: nothing changes
    Tree t;
    int r = t.Root(), a = t.Child(r, 0);
    t.Child(r, 1);
    t.Child(a, 0);
    t.Child(a, 1);
    EXPECT_EQ(node_delete_from_tree(&t.N(a), t.ctx.get()), 0);
    EXPECT_EQ(t.N(a).parent, r);
    EXPECT_EQ(t.N(r).child0, a);
  }
  {  // two children move up into a parent with one child
    Tree t;
    int r = t.Root(), a = t.Child(r, 0), x = t.Child(a, 0), y = t.Child(a, 1);
    EXPECT_EQ(node_delete_from_tree(&t.N(a), t.ctx.get()), 1);
    EXPECT_EQ(t.N(r).child0, x);
    EXPECT_EQ(t.N(r).child1, y);
    EXPECT_EQ(t.N(x).parent, r);
    EXPECT_EQ(t.N(y).parent, r);
    EXPECT_EQ(t.N(a).parent, -1);
    EXPECT_FALSE(t.N(a).state & (NODE_CHILD0 | NODE_CHILD1));
  }
  {  // a leaf as second child: the link is cleared
    Tree t;
    int r = t.Root();
    t.Child(r, 0);
    int b = t.Child(r, 1);
    EXPECT_EQ(node_delete_from_tree(&t.N(b), t.ctx.get()), 1);
    EXPECT_FALSE(t.N(r).state & NODE_CHILD1);
    EXPECT_EQ(t.N(r).child1, -1);
    EXPECT_EQ(node_delete_from_tree(&t.N(r), t.ctx.get()), 0);  // a root
  }
}

TEST(NodeLinksTest, SwitchChildrenAndTransferChains) {
  Tree t;
  int s = t.Root(), x = t.Child(s, 1), u = t.Root();
  t.Child(u, 0);
  node_switch_children(&t.N(s), &t.N(u), t.ctx.get());
  EXPECT_EQ(t.N(u).child1, x);
  EXPECT_EQ(t.N(x).parent, u);
  EXPECT_TRUE(t.N(u).state & NODE_CHILD1);
  EXPECT_FALSE(t.N(u).state & NODE_CHILD0);
  EXPECT_FALSE(t.N(s).state & NODE_CHILD1);
  EXPECT_EQ(t.N(s).child1, -1);

  int b0, b1, b2;
  ASSERT_EQ(node_get_freebinNode(&t.pool, &b0), 0);
  ASSERT_EQ(node_get_freebinNode(&t.pool, &b1), 0);
  ASSERT_EQ(node_get_freebinNode(&t.pool, &b2), 0);
  t.pool.bins[b0] = {0, b1};
  t.pool.bins[b1] = {~1, -1};
  t.pool.bins[b2] = {1, -1};
  t.N(s).binfix_head = b2;
  t.N(u).binfix_head = b0;
  node_transfer_bin_node(&t.N(s), &t.N(u), t.ctx.get());
  EXPECT_EQ(t.N(s).binfix_head, -1);
  EXPECT_EQ(t.pool.bins[b1].next, b2);
  node_transfer_bin_node(&t.N(u), &t.N(s), t.ctx.get());
  EXPECT_EQ(t.N(s).binfix_head, b0);
}

TEST(NodeLinksTest, RemoveChildOfTheWrongParentReturnsInternalError) {
  Tree t;
  int r = t.Root(), a = t.Child(r, 0), b = t.Child(r, 1), other = t.Root();
  EXPECT_EQ(node_removeChild(nullptr, &t.N(a), &t.pool), 0);
  EXPECT_EQ(node_removeChild(&t.N(r), &t.N(other), &t.pool), 2015);
  EXPECT_EQ(t.N(r).child0, a);  // nothing changed
  EXPECT_EQ(t.N(r).child1, b);
  EXPECT_EQ(node_removeChild(&t.N(r), &t.N(b), &t.pool), 0);
  EXPECT_FALSE(t.N(r).state & NODE_CHILD1);
  EXPECT_EQ(node_removeChild(&t.N(r), &t.N(b), &t.pool), 2015);
  EXPECT_EQ(node_removeChild(&t.N(r), &t.N(a), &t.pool), 0);
  EXPECT_EQ(t.N(r).child0, -1);
}

}  // namespace
