// Moving the branch-and-bound LP between tree nodes: the cases of a move as
// a table, binary-fixing chains, the first infeasible node, the path-stack
// failure, and a property test on random trees.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "bnb/c/bnb_alloc.h"
#include "bnb/c/tree/bound_mods.h"
#include "bnb/c/tree/node_links.h"
#include "bnb/c/tree/node_lp.h"
#include "bnb/c/tree/node_compare.h"
#include "mods_fixture.h"

namespace {

TEST(NodeLpTest, MovesBetweenNodes) {
  TreeLp t;
  int a = t.Child(t.root, MOD_UPPER, 0, 3), b = t.Child(t.root, MOD_LOWER, 0, 4);
  int a1 = t.Child(a, MOD_UPPER, 1, 0), ins = t.Child(a1, MOD_LOWER, 0, 2, 0);  // same depth
  int a2 = t.Child(ins, MOD_UPPER, 0, 2);
  const struct {
    const char *what;
    int from, to;
  } moves[] = {{"root to child", t.root, a},   {"same node", a, a},
               {"child to grandchild", a, a1}, {"grandchild to parent", a1, a},
               {"siblings", a, b},             {"across the tree through a run", b, a2},
               {"back to the root", a2, t.root}};
  int at = t.root;
  for (const auto &m : moves) {
    ASSERT_EQ(m.from, at) << m.what;
    ASSERT_EQ(node_constructLP(m.from, m.to, t.ctx.get(), nullptr), 0) << m.what;
    EXPECT_EQ(t.Ints(), t.Expected(m.to)) << m.what;
    EXPECT_EQ(t.Model(), t.Expected(m.to)) << m.what;
    EXPECT_EQ(t.ctx->pend_lo_count + t.ctx->pend_up_count, 0) << m.what;
    at = m.to;
  }
  EXPECT_EQ(t.Model(), (std::vector<int>{0, 5, 0, 1}));  // the root's words stay unused
}

TEST(NodeLpTest, FirstInfeasibleNodeOnTheWayDown) {
  TreeLp t;
  int a = t.Child(t.root, MOD_UPPER, 0, 2), b = t.Child(a, MOD_LOWER, 0, 3), c = t.Child(b, MOD_UPPER, 1, 0);
  int out = 7;
  ASSERT_EQ(node_constructLP(t.root, c, t.ctx.get(), &out), 0);
  EXPECT_EQ(out, b);
  ASSERT_EQ(node_constructLP(c, t.root, t.ctx.get(), &out), 0);
  EXPECT_EQ(out, -1);
  EXPECT_EQ(t.Model(), (std::vector<int>{0, 5, 0, 1}));
}

TEST(NodeLpTest, BinaryFixingChains) {
  TreeLp t;
  t.cub[0] = 0;  // column 0 fixed by its own bounds
  int a = t.Child(t.root, MOD_NONE, 0, 0);
  int r0, r1;
  ASSERT_EQ(node_get_freebinNode(&t.pool, &r0), 0);
  ASSERT_EQ(node_get_freebinNode(&t.pool, &r1), 0);
  t.pool.bins[r0] = {0, r1};  // lower bound of column 0 to 1: left alone
  t.pool.bins[r1] = {~1, -1};  // upper bound of column 1 to 0
  t.pool.nodes[a].binfix_head = r0;
  ASSERT_EQ(node_constructLP(t.root, a, t.ctx.get(), nullptr), 0);
  EXPECT_EQ(t.Up(1), 0);
  EXPECT_EQ(t.Lo(0), 0);
  EXPECT_EQ(t.pool.nodes[a].binfix_head, r0);  // neither applied nor dropped
  EXPECT_EQ(t.pool.bins[r0].next, r1);
  // A fixing already in force is dropped from the chain under refresh.
  int b = t.Child(a, MOD_NONE, 0, 0), r2;
  ASSERT_EQ(node_get_freebinNode(&t.pool, &r2), 0);
  t.pool.bins[r2] = {~1, -1};
  t.pool.nodes[b].binfix_head = r2;
  ASSERT_EQ(node_constructLP(a, b, t.ctx.get(), nullptr), 0);
  EXPECT_EQ(t.pool.nodes[b].binfix_head, -1);
  EXPECT_EQ(t.pool.bin_free_count, 1);
  ASSERT_EQ(node_constructLP(b, t.root, t.ctx.get(), nullptr), 0);
  EXPECT_EQ(t.Up(1), 1);
}

TEST(NodeLpTest, PathStackFailureLeavesTheModel) {
  TreeLp t;
  int a = t.Child(t.root, MOD_UPPER, 0, 3);
  vxi_bnb_fail_alloc_after(1);
  EXPECT_EQ(node_constructLP(t.root, a, t.ctx.get(), nullptr), 2001);
  vxi_bnb_fail_alloc_after(0);
  EXPECT_EQ(t.Model(), (std::vector<int>{0, 5, 0, 1}));
  EXPECT_EQ(t.Ints(), (std::vector<int>{0, 5, 0, 1}));
  ASSERT_EQ(node_constructLP(t.root, a, t.ctx.get(), nullptr), 0);
  EXPECT_EQ(t.Up(0), 3);
}

// Random trees with random bound changes; random moves between any two
// nodes leave exactly the target's bounds, and the root's at the end.
TEST(NodeLpTest, RandomTreesRandomMoves) {
  for (unsigned seed = 1; seed <= 40; seed++) {
    TreeLp t;
    std::mt19937 rng(seed);
    std::vector<int> nodes{t.root};
    for (int k = 0; k < 30; k++) {
      int parent = nodes[rng() % nodes.size()];
      int col = (int)(rng() % 2);
      bool up = rng() % 2;
      int hi = col == 0 ? 5 : 1;
      int v = (int)(rng() % (hi + 1));
      nodes.push_back(t.Child(parent, up ? MOD_UPPER : MOD_LOWER, col, v, rng() % 4 == 0 ? 0 : 1));
    }
    int at = t.root;
    for (int step = 0; step < 60; step++) {
      int to = nodes[rng() % nodes.size()];
      ASSERT_EQ(node_constructLP(at, to, t.ctx.get(), nullptr), 0);
      ASSERT_EQ(t.Ints(), t.Expected(to)) << "seed " << seed << " step " << step;
      ASSERT_EQ(t.Model(), t.Expected(to)) << "seed " << seed << " step " << step;
      at = to;
    }
    ASSERT_EQ(node_constructLP(at, t.root, t.ctx.get(), nullptr), 0);
    EXPECT_EQ(t.Model(), (std::vector<int>{0, 5, 0, 1})) << seed;
    EXPECT_EQ(t.Up(2), 10);
  }
}

TEST(NodeLpTest, InsertNodeAbsorbsOrAttaches) {
  TreeLp t;
  int p = t.Child(t.root, MOD_UPPER, 0, 4);
  ASSERT_EQ(node_constructLP(t.root, p, t.ctx.get(), nullptr), 0);
  t.pool.nodes[p].basis_slot = 6;
  // The same bound of the same column: absorbed into the parent.
  int q;
  ASSERT_EQ(node_get_freeNode(&t.pool, &q), 0);
  bnb_node_t &c = t.pool.nodes[q];
  node_initialize(&c, nullptr, 0, &t.pool);
  c.kind = MOD_UPPER;
  c.mod_index = 0;
  c.mod_new.i = 2;
  int k = q;
  ASSERT_EQ(insert_node(p, t.ctx.get(), &k, 1, 0), 0);
  EXPECT_EQ(k, p);
  EXPECT_EQ(t.pool.nodes[p].mod_new.i, 2);
  EXPECT_EQ(t.pool.nodes[p].mod_old.i, 5);  // restored after the apply
  EXPECT_EQ(t.pool.free_count, 1);
  ASSERT_EQ(bnb_update_bounds_stack(t.ctx.get(), t.work.data()), 0);
  EXPECT_EQ(t.Up(0), 2);
  // Another change becomes the first child and takes the parent's basis.
  ASSERT_EQ(node_get_freeNode(&t.pool, &q), 0);
  bnb_node_t &d = t.pool.nodes[q];
  node_initialize(&d, nullptr, 0, &t.pool);
  d.kind = MOD_LOWER;
  d.mod_index = 1;
  d.mod_new.i = 1;
  d.marks = 2;
  k = q;
  ASSERT_EQ(insert_node(p, t.ctx.get(), &k, 0, 0), 0);
  EXPECT_EQ(k, q);
  EXPECT_EQ(d.parent, p);
  EXPECT_EQ(d.depth, t.pool.nodes[p].depth);
  EXPECT_EQ(d.basis_slot, 6);
  EXPECT_EQ(t.pool.nodes[p].basis_slot, -1);
  EXPECT_EQ(d.marks & 2, 0u);
  EXPECT_EQ(t.pool.nodes[p].child0, q);
  EXPECT_EQ(t.ctx->cur_node, q);
  EXPECT_EQ(t.ctx->prev_node, p);
  ASSERT_EQ(bnb_update_bounds_stack(t.ctx.get(), t.work.data()), 0);
  EXPECT_EQ(t.Lo(1), 1);
  EXPECT_EQ(t.Model(), t.Expected(q));
}

TEST(NodeLpTest, RemovingNodes) {
  TreeLp t;
  int a = t.Child(t.root, MOD_UPPER, 0, 3), b = t.Child(a, MOD_LOWER, 1, 1);
  int h = t.Child(a, MOD_UPPER, 1, 0), l = t.Child(a, MOD_LOWER, 0, 2);
  ASSERT_EQ(heap_initialize(&t.ctx->node_heap, node_smallestBound, nullptr, 0), 0);
  ASSERT_EQ(heap_insert(&t.ctx->node_heap, &t.pool.nodes[h], &t.pool), 0);
  t.pool.nodes[l].state |= NODE_ACTIVE;
  t.ctx->local_nodes[0] = l;
  t.ctx->local_count = 1;
  t.ctx->active_nodes = 2;
  ASSERT_EQ(node_constructLP(t.root, b, t.ctx.get(), nullptr), 0);
  t.ctx->cur_node = b;
  node_remove(&t.pool.nodes[b], t.ctx.get());
  EXPECT_EQ(t.ctx->cur_node, a);
  EXPECT_EQ(t.ctx->basis_state, 3);
  ASSERT_EQ(bnb_update_bounds_stack(t.ctx.get(), t.work.data()), 0);
  EXPECT_EQ(t.Model(), t.Expected(a));  // exactly b's own change undone
  node_remove(&t.pool.nodes[h], t.ctx.get());
  EXPECT_EQ(t.ctx->node_heap.count, 0);
  node_remove(&t.pool.nodes[l], t.ctx.get());
  EXPECT_EQ(t.ctx->local_count, 0);
  EXPECT_EQ(t.ctx->active_nodes, 0);
  EXPECT_EQ(t.pool.free_count, 3);
  heap_unload(&t.ctx->node_heap);
}

TEST(NodeLpTest, RowModifications) {
  TreeLp t;
  t.ctx->row_rhs = t.rhs.data();
  bnb_node_t m;
  std::memset(&m, 0, sizeof(m));
  m.kind = MOD_RHS;
  m.mod_index = 0;  // the less-or-equal row, rhs 8
  m.mod_new.i = 9;
  rhs_apply(&m, t.ctx.get());
  EXPECT_EQ(t.model->rhs[0], 8);  // looser: left alone
  m.mod_new.i = 6;
  rhs_apply(&m, t.ctx.get());
  EXPECT_EQ(t.model->rhs[0], 6);
  m.heap_pos = -1;
  m.mod_old.i = 10;
  rhs_undo(&m, t.ctx.get());
  EXPECT_EQ(t.model->rhs[0], 8);  // never looser than the row's own
  // A cut-sense change on a row index changes nothing.
  std::vector<char> types(t.model->con_type, t.model->con_type + 2);
  m.kind = MOD_CUT_LE;
  m.mod_index = 1;
  EXPECT_EQ(apply_modification(&m, t.ctx.get(), 0, 0, 0), 0);
  EXPECT_EQ(std::vector<char>(t.model->con_type, t.model->con_type + 2), types);
  // A slack-probed row gets 'E' back when its type change is undone.
  std::vector<int> flags{0x20, 0};
  int *saved = t.ctx->lpdata.row_flags;
  t.ctx->lpdata.row_flags = flags.data();
  m.kind = MOD_ROW_TYPE;
  m.mod_index = 0;
  m.mod_new.i = 1;
  apply_modification(&m, t.ctx.get(), 0, 0, 0);
  EXPECT_EQ(t.model->con_type[0], 'L');
  undo_modification(&m, t.ctx.get(), 0, 0, 0);
  EXPECT_EQ(t.model->con_type[0], 'E');
  EXPECT_EQ(bnb_restore_sc_constrains(t.ctx.get()), 1);
  EXPECT_EQ(t.model->con_type[0], 'L');
  bnb_setup_sc_constrains(t.ctx.get());
  EXPECT_EQ(t.model->con_type[0], 'E');
  EXPECT_EQ(t.model->con_type[1], 'G');
  bnb_restore_sc_constrains(t.ctx.get());
  t.ctx->lpdata.row_flags = saved;
}

TEST(NodeLpTest, SetRowFixesTheOtherColumns) {
  TreeLp t;
  bnb_node_t m;
  std::memset(&m, 0, sizeof(m));
  m.kind = MOD_GUB;
  m.mod_index = 0;  // kept column
  m.heap_pos = 0;   // the set row
  m.parent = 0;
  EXPECT_EQ(apply_modification(&m, t.ctx.get(), 1, 1, 0), 0);
  ASSERT_EQ(bnb_update_bounds_stack(t.ctx.get(), t.work.data()), 0);
  EXPECT_EQ(t.Up(1), 0);
  EXPECT_EQ(t.Up(0), 5);
  EXPECT_EQ(t.Up(2), 10);  // a continuous column is not fixed
  undo_modification(&m, t.ctx.get(), 1, 1, 0);
  ASSERT_EQ(bnb_update_bounds_stack(t.ctx.get(), t.work.data()), 0);
  EXPECT_EQ(t.Up(1), 1);
}

}  // namespace
