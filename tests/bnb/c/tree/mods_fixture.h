// A loaded LP (two integer columns and a continuous one, two rows) wired
// into a branch-and-bound context, for the node modification tests.
#pragma once

#include <cstring>
#include <memory>
#include <vector>

#include "bnb/c/context/bnb_context.h"
#include "clib/base/model.h"
#include "../lpdata/lpdata_fixture.h"
#include "bnb/c/tree/node.h"
#include <algorithm>

// x0 integer 0..5, x1 binary, x2 continuous 0..10; two rows.
struct Mods : LpFixture {
  std::unique_ptr<bnb_context_t> ctx{new bnb_context_t};
  std::vector<int> colmap{0, 1, -1}, ilb{0, 0}, iub{5, 1}, status{0, 0};
  std::vector<double> clb{0, 0, 0}, cub{5, 1, 10}, work{0, 0, 0};
  std::vector<int> lo_list{0, 0, 0}, up_list{0, 0, 0};
  std::vector<char> lo_mark{0, 0}, up_mark{0, 0};
  Mods() {
    Load({{1, 2, 1}, {3, 0, -1}}, "LG", {8, -2}, {0, 0, 0}, {5, 1, 10}, "IBC");
    bnb_context_t &c = *ctx;
    std::memset(&c, 0, sizeof(c));
    std::memcpy(&c.lpdata, &lp, sizeof(lp));
    c.lp_model = model;
    c.ipdata.colmap = colmap.data();
    c.ipdata.int_lb = ilb.data();
    c.ipdata.int_ub = iub.data();
    c.ipdata.int_status = status.data();
    c.cur_lb = clb.data();
    c.cur_ub = cub.data();
    c.pend_lo_list = lo_list.data();
    c.pend_up_list = up_list.data();
    c.pend_lo_mark = lo_mark.data();
    c.pend_up_mark = up_mark.data();
  }
  ~Mods() { std::memcpy(&lp, &ctx->lpdata, sizeof(lp)); }
  static bnb_node_t Mod(uint8_t kind, int col, int old_v, int new_v) {
    bnb_node_t m;
    std::memset(&m, 0, sizeof(m));
    m.kind = kind;
    m.mod_index = col;
    m.mod_old.i = old_v;
    m.mod_new.i = new_v;
    return m;
  }
  double Lo(int j) const { return model->lower[j]; }
  double Up(int j) const { return model->upper[j]; }
};

// The same LP with a node pool whose root carries words never applied;
// children change integer bounds.
struct TreeLp : Mods {
  bnb_node_pool_t &pool;
  int root = -1;
  TreeLp() : pool(ctx->node_pool) {
    EXPECT_EQ(node_create_NodePool(&pool, 4, 0, 0, 2, nullptr), 0);
    pool.ctx = ctx.get();
    node_get_freeNode(&pool, &root);
    node_initialize(&pool.nodes[root], nullptr, 0, &pool);
    // Root words that must never be applied.
    pool.nodes[root].kind = MOD_UPPER;
    pool.nodes[root].mod_index = 0;
    pool.nodes[root].mod_new.i = 1;
  }
  ~TreeLp() {
    std::free(ctx->iwork);
    node_destroy_NodePool(&pool);
  }
  int Child(int parent, uint8_t kind, int col, int value, int depth_step = 1) {
    int k;
    EXPECT_EQ(node_get_freeNode(&pool, &k), 0);
    bnb_node_t &n = pool.nodes[k];
    node_initialize(&n, &pool.nodes[parent], pool.nodes[parent].depth + depth_step, &pool);
    n.kind = kind;
    n.mod_index = col;
    n.mod_old.i = kind == MOD_UPPER ? 2147483647 : -2147483647 - 1;
    n.mod_new.i = value;
    return k;
  }
  // Integer bounds of a node computed along its path from the root.
  std::vector<int> Expected(int k) const {
    std::vector<int> path;
    for (int p = k; p >= 0 && pool.nodes[p].parent != -1; p = pool.nodes[p].parent) path.push_back(p);
    std::vector<int> b{0, 5, 0, 1};  // lb0, ub0, lb1, ub1
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
      const bnb_node_t &n = pool.nodes[*it];
      int g = n.mod_index;
      if (n.kind == MOD_UPPER) b[2 * g + 1] = std::min(b[2 * g + 1], n.mod_new.i);
      if (n.kind == MOD_LOWER) b[2 * g] = std::max(b[2 * g], n.mod_new.i);
    }
    return b;
  }
  std::vector<int> Model() const {
    return {(int)Lo(0), (int)Up(0), (int)Lo(1), (int)Up(1)};
  }
  std::vector<int> Ints() const { return {ilb[0], iub[0], ilb[1], iub[1]}; }
};
