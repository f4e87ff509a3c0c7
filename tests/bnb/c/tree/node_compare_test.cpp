// Node-selection comparators: the tie-break rules and their order, and the
// node key of the delay pool.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bnb/c/context/bnb_context.h"
#include "bnb/c/tighten/node_key.h"
#include "bnb/c/tree/node_compare.h"
#include "clib/base/model.h"
#include "clib/base/sol_records.h"

namespace {

struct CompareFixture {
  std::unique_ptr<bnb_context_t> ctx{new bnb_context_t};
  bnb_node_pool_t pool;
  std::vector<double> x{2.0, 0.5};
  std::vector<int> col_int{0, -1};
  CompareFixture() {
    std::memset(ctx.get(), 0, sizeof(bnb_context_t));
    std::memset(&pool, 0, sizeof(pool));
    ctx->rel_opt_tol = 1e-6;
    ctx->cutoff_obj = 1e30;
    ctx->sol.x = x.data();
    pool.ctx = ctx.get();
    pool.col_int_map = col_int.data();
  }
  void Dir(int d) { pool.branch_dir = ctx->branch_dir = d; }
};

bnb_node_t Node(double bound, int depth, uint8_t kind = MOD_UPPER, int col = 5, int nfrac = 1,
                float frac = 0.5f, uint8_t state = 0, int parent = 0) {
  bnb_node_t n;
  std::memset(&n, 0, sizeof(n));
  n.bound = bound;
  n.depth = depth;
  n.kind = kind;
  n.mod_index = col;
  n.nfrac = (int16_t)nfrac;
  n.frac = frac;
  n.state = state;
  n.parent = parent;
  return n;
}

struct Case {
  const char *what;
  bnb_node_compare_t cmp;
  int dir;
  double pool_bound;
  bnb_node_t a, b;
  bool a_first, b_first;
};

TEST(NodeCompareTest, Table) {
  const double close = 1.0 + 1e-7;
  const Case cases[] = {
      // The larger bound does not win at equal depth: the direction rule
      // decides, and the swapped call falls through to the bound test.
      {"largest: equal depth, bounds 5/4, direction 2 refuses the up child", node_largestBound,
       2, 0, Node(5, 2, MOD_LOWER), Node(4, 2, MOD_UPPER), false, false},
      {"largest: equal depth, bounds 5/4, direction 1 prefers the up child", node_largestBound, 1,
       0, Node(5, 2, MOD_LOWER), Node(4, 2, MOD_UPPER), true, false},
      {"largest: close bounds, deeper first", node_largestBound, 0, 0, Node(1.0, 7),
       Node(close, 3), true, false},
      {"largest: far bounds, larger first", node_largestBound, 0, 0, Node(5, 3), Node(1, 7), true,
       false},
      {"largest: benign last", node_largestBound, 0, 0, Node(9, 3, 1, 5, 1, 0.5f, NODE_BENIGN),
       Node(1, 3), false, true},
      {"smallest: 1e-12 apart are equal, near: shallow first", node_smallestBound, 0, 10,
       Node(10, 3), Node(10 + 1e-12, 20), true, false},
      {"smallest: far above the global bound: deep first", node_smallestBound, 0, 0, Node(10, 20),
       Node(10, 3), true, false},
      {"smallest: nfrac 4 beats 12", node_smallestBound, 0, 0, Node(10, 3, 1, 5, 4),
       Node(10, 3, 1, 5, 12), true, false},
      {"smallest: nfrac 30 and 40 decide nothing", node_smallestBound, 0, 0,
       Node(10, 3, 1, 5, 30), Node(10, 3, 1, 5, 40), false, false},
      {"smallest: smaller bound first", node_smallestBound, 0, 0, Node(1, 3), Node(2, 3), true,
       false},
      {"smallest: ignores benign", node_smallestBound, 0, 0,
       Node(1, 3, 1, 5, 1, 0.5f, NODE_BENIGN), Node(2, 3), true, false},
      {"smallest: direction 1 tie goes to the up child", node_smallestBound, 1, 0,
       Node(3, 3, MOD_LOWER, 7), Node(3, 3, MOD_UPPER, 7), true, false},
      {"smallest: direction 2 tie goes to the down child", node_smallestBound, 2, 0,
       Node(3, 3, MOD_LOWER, 7), Node(3, 3, MOD_UPPER, 7), false, true},
      {"depth first: deeper wins whatever the bounds", node_depthfirst_smallestBound, 0, 0,
       Node(100, 9), Node(-100, 8), true, false},
      {"depth first: equal depth, smaller bound", node_depthfirst_smallestBound, 0, 0, Node(1, 8),
       Node(2, 8), true, false},
      {"smallest2: benign last", node_smallestBound2, 0, 0,
       Node(1, 3, 1, 5, 1, 0.5f, NODE_BENIGN), Node(2, 3), false, true},
      {"smallest2: shallower bound node first", node_smallestBound2, 0, 0, Node(2, 3),
       Node(2, 4), true, false},
      {"smallest2: not a bound node", node_smallestBound2, 0, 0, Node(2, 3, MOD_RHS),
       Node(2, 4), false, false},
      {"best estimate: bound plus estimate", node_bestEstimate, 0, 0, Node(1, 3), Node(0.5, 3),
       false, true},
      {"best estimate: benign last", node_bestEstimate, 0, 0,
       Node(0, 3, 1, 5, 1, 0.5f, NODE_BENIGN), Node(5, 3), false, true},
      {"best estimate: equal, deeper first", node_bestEstimate, 0, 0, Node(1, 5), Node(1, 3), true,
       false},
      {"worst estimate: larger first", node_worstEstimate, 0, 0, Node(1, 3), Node(0.5, 3), true,
       false},
      {"worst estimate: benign last", node_worstEstimate, 0, 0,
       Node(9, 3, 1, 5, 1, 0.5f, NODE_BENIGN), Node(0, 3), false, true},
  };
  for (const Case &c : cases) {
    CompareFixture f;
    f.Dir(c.dir);
    f.pool.global_bound = c.pool_bound;
    EXPECT_EQ(c.cmp(&c.a, &c.b, &f.pool), c.a_first) << c.what;
    EXPECT_EQ(c.cmp(&c.b, &c.a, &f.pool), c.b_first) << c.what << " (swapped)";
  }
}

TEST(NodeCompareTest, EstimatesAddToTheBound) {
  CompareFixture f;
  bnb_node_t a = Node(1, 3), b = Node(2, 3);
  a.estimate = 3.0f;
  EXPECT_TRUE(node_bestEstimate(&b, &a, &f.pool));
  EXPECT_TRUE(node_worstEstimate(&a, &b, &f.pool));
}

// Siblings on an integer column with equal bounds and an incumbent: the
// child whose side holds the LP value (x = 2) goes first.
TEST(NodeCompareTest, SiblingRuleFollowsTheLpValue) {
  CompareFixture f;
  f.Dir(3);
  f.ctx->search_status = 3;
  bnb_node_t down = Node(4, 3, MOD_UPPER, 0), up = Node(4, 3, MOD_LOWER, 0);
  down.mod_new.i = 2;
  up.mod_new.i = 3;
  for (auto cmp : {node_largestBound, node_smallestBound, node_depthfirst_smallestBound,
                   node_smallestBound2, node_bestEstimate}) {
    EXPECT_TRUE(cmp(&down, &up, &f.pool));
    EXPECT_FALSE(cmp(&up, &down, &f.pool));
  }
  f.x[0] = 3.0;
  EXPECT_TRUE(node_smallestBound(&up, &down, &f.pool));
  // Without an incumbent the rule is off (smallestBound2 needs none under
  // direction 3).
  f.ctx->search_status = 0;
  EXPECT_FALSE(node_bestEstimate(&up, &down, &f.pool));
  EXPECT_TRUE(node_smallestBound2(&up, &down, &f.pool));
  // A continuous column never triggers it.
  f.ctx->search_status = 3;
  down.mod_index = up.mod_index = 1;
  f.x[1] = 3.0;
  EXPECT_FALSE(node_bestEstimate(&up, &down, &f.pool));
}

TEST(NodeCompareTest, SetRowHintDecidesEqualDepthTies) {
  CompareFixture f;
  std::vector<int> hint{0, 0, 0, 0, 0, -1};
  f.ctx->setrow_hint = hint.data();
  bnb_node_t up = Node(3, 3, MOD_LOWER, 5), down = Node(3, 3, MOD_UPPER, 5);
  EXPECT_TRUE(node_smallestBound(&down, &up, &f.pool));
  EXPECT_FALSE(node_smallestBound(&up, &down, &f.pool));
  hint[5] = 1;
  EXPECT_TRUE(node_smallestBound(&up, &down, &f.pool));
}

TEST(NodeCompareTest, RuleTable) {
  const struct {
    int rule;
    bnb_node_compare_t cmp;
  } rows[] = {{0, node_smallestBound}, {1, node_depthfirst_smallestBound},
              {2, node_largestBound},  {3, node_smallestBound},
              {4, node_smallestBound}, {5, node_bestEstimate},
              {6, node_bestEstimate},  {7, node_worstEstimate},
              {8, node_smallestBound}};
  for (const auto &r : rows) EXPECT_EQ(node_compare_for_rule(r.rule), r.cmp) << r.rule;
}

TEST(NodeKeyTest, DistanceOfTheNodeBoxFromTheIncumbent) {
  CompareFixture f;
  bnb_context_t &c = *f.ctx;
  VXmodel model;
  std::memset(&model, 0, sizeof(model));
  mipsol_t ms;
  std::memset(&ms, 0, sizeof(ms));
  std::vector<double> inc{1, 4}, lb{0, 0}, ub{10, 10};
  std::vector<int> list{0, 1}, ilb{3, 0}, iub{5, 1}, part{1, 2};
  ms.x = inc.data();
  model.mipsol = &ms;
  c.lp_model = &model;
  c.cur_lb = lb.data();
  c.cur_ub = ub.data();
  c.int_tol = 1e-6;
  c.ipdata.nint = 2;
  c.ipdata.intlist = list.data();
  c.ipdata.int_lb = ilb.data();
  c.ipdata.int_ub = iub.data();
  bnb_node_t n = Node(0, 0);
  EXPECT_EQ(bnb_cal_LB_val(&c, &n, 5), 0);  // no incumbent yet
  c.search_status = 3;
  EXPECT_EQ(bnb_cal_LB_val(&c, &n, 5), 2 + 3);
  ub[1] = 2;  // incumbent clipped to the column bound
  EXPECT_EQ(bnb_cal_LB_val(&c, &n, 5), 2 + 1);
  c.indep_col_part = part.data();
  c.indep_current = 1;
  EXPECT_EQ(bnb_cal_LB_val_indep(&c, &n, 5), 1);
  c.indep_current = 0;
  EXPECT_EQ(bnb_cal_LB_val_indep(&c, &n, 5), 2);
  c.search_status = 4;
  EXPECT_EQ(bnb_cal_LB_val(&c, &n, 5), 0);

  // The heap delays a node whose key exceeds its window.
  c.search_status = 3;
  bnb_node_pool_t pool;
  ASSERT_EQ(node_create_NodePool(&pool, 4, 0, 0, 0, nullptr), 0);
  pool.ctx = &c;
  bnb_heap_t heap{};
  ASSERT_EQ(heap_initialize(&heap, node_smallestBound, bnb_cal_LB_val, 2), 0);
  int k;
  ASSERT_EQ(node_get_freeNode(&pool, &k), 0);
  ASSERT_EQ(heap_insert(&heap, &pool.nodes[k], &pool), 0);
  EXPECT_EQ(heap.delay_count, 1);
  heap_unload(&heap);
  node_destroy_NodePool(&pool);
}

}  // namespace
