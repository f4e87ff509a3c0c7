// Pseudo-cost learning from nodes and trials, and node estimates.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bnb/c/branch/pseudocost.h"
#include "bnb/c/context/bnb_context.h"
#include "clib/base/model.h"

namespace {

// Two integer columns (0 and 1) and one continuous column (2).
struct Pc {
  std::unique_ptr<bnb_context_t> ctx{new bnb_context_t};
  std::vector<int> colmap{0, 1, -1}, lb{0, 0}, ub{1, 50}, status{0, 0};
  std::vector<float> up{7, 7}, down{7, 7}, uph{-1, -1, -1, -1}, downh{-1, -1, -1, -1};
  std::vector<float> pest_up{9, 9}, pest_down{9, 9};
  std::vector<int> upc{0, 0}, downc{0, 0};
  int parent = -1, child = -1;
  Pc() {
    bnb_context_t &c = *ctx;
    std::memset(&c, 0, sizeof(c));
    ipdata_t &ip = c.ipdata;
    ip.nint = 2;
    ip.colmap = colmap.data();
    ip.int_lb = lb.data();
    ip.int_ub = ub.data();
    ip.int_status = status.data();
    ip.pcost_up = up.data();
    ip.pcost_down = down.data();
    ip.pcost_up_hist = uph.data();
    ip.pcost_down_hist = downh.data();
    ip.pcost_up_cnt = upc.data();
    ip.pcost_down_cnt = downc.data();
    ip.pest_up = pest_up.data();
    ip.pest_down = pest_down.data();
    c.lpdata.obj_sense = 1;
    c.lpdata.ncols = 3;
    c.bnb_dbl_param_half = 0.5;
    c.global_bound = 10;
    c.cutoff_obj = 1e30;
    EXPECT_EQ(node_create_NodePool(&c.node_pool, 4, 0, 0, 2, nullptr), 0);
    node_get_freeNode(&c.node_pool, &parent);
    node_get_freeNode(&c.node_pool, &child);
    bnb_node_t &P = c.node_pool.nodes[parent], &N = c.node_pool.nodes[child];
    node_initialize(&P, nullptr, 0, &c.node_pool);
    P.bound = 10;
    node_initialize(&N, &P, 5, &c.node_pool);
    N.kind = MOD_LOWER;  // up branch on column 1
    N.mod_index = 1;
    N.frac = 0.5f;
  }
  ~Pc() { node_destroy_NodePool(&ctx->node_pool); }
  bnb_node_t &N() { return ctx->node_pool.nodes[child]; }
};

TEST(PseudocostTest, NodeObservationsWithoutIncumbent) {
  Pc f;
  f.N().bound = 11;  // delta 1 over distance 0.5
  node_update_pseudocosts(f.child, f.ctx.get(), 0);
  EXPECT_FLOAT_EQ(f.up[1], 2);  // first observation replaces the root value
  EXPECT_EQ(f.status[1], 1);
  EXPECT_FLOAT_EQ(f.uph[3], 2);
  f.N().bound = 12;  // V = 4
  node_update_pseudocosts(f.child, f.ctx.get(), 1);
  EXPECT_FLOAT_EQ(f.up[1], 0.5f * 2 + 0.5f * 4);
  EXPECT_FLOAT_EQ(f.uph[2], 2);
  EXPECT_FLOAT_EQ(f.uph[3], 4);
  EXPECT_FLOAT_EQ(f.down[1], 7);  // the other direction untouched
  // Infeasible child of a never-observed direction, no reference: nothing.
  f.N().kind = MOD_UPPER;
  node_update_pseudocosts(f.child, f.ctx.get(), -1);
  EXPECT_FLOAT_EQ(f.down[1], 7);
  EXPECT_EQ(f.status[1], 1);
  // Other kinds leave everything alone.
  f.N().kind = MOD_RHS;
  node_update_pseudocosts(f.child, f.ctx.get(), 0);
  EXPECT_FLOAT_EQ(f.up[1], 3);
}

TEST(PseudocostTest, InfeasibleChildrenWithIncumbent) {
  Pc f;
  f.ctx->search_status = 3;
  f.ctx->cutoff_obj = 10.5;  // gap 0.5, C = 500
  f.N().bound = 1e30;
  node_update_pseudocosts(f.child, f.ctx.get(), -1);
  EXPECT_FLOAT_EQ(f.up[1], 1000);  // capped at 2C at depth 5
  EXPECT_EQ(f.status[1], 1);
  // A known direction: 0.5·(Q + gap), doubled for a range of at most 20.
  f.up[0] = 4;
  f.status[0] = 1;
  f.N().mod_index = 0;
  node_update_pseudocosts(f.child, f.ctx.get(), -1);
  EXPECT_FLOAT_EQ(f.up[0], 0.5f * (4 + 0.5f) * 2);
  EXPECT_FLOAT_EQ(f.uph[1], 0);
  f.up[1] = 4;
  f.N().mod_index = 1;
  f.ub[1] = 50;
  node_update_pseudocosts(f.child, f.ctx.get(), -1);
  EXPECT_FLOAT_EQ(f.up[1], 0.5f * (4 + 0.5f));
}

TEST(PseudocostTest, TrialObservations) {
  Pc f;
  node_update_pseudocosts2(f.ctx.get(), 1, 0, 1, 3, 10, 12, 0.25, 0.3);
  EXPECT_FLOAT_EQ(f.down[1], 8);  // first: weight 1
  EXPECT_EQ(f.downc[1], 1);
  EXPECT_EQ(f.status[1], 2);
  node_update_pseudocosts2(f.ctx.get(), 1, 0, 1, 3, 10, 11, 0.25, 0.3);
  EXPECT_FLOAT_EQ(f.down[1], 0.7f * 8 + 0.3f * 4);
  EXPECT_EQ(f.downc[1], 2);
  // A trial that barely moves nearly replaces the value.
  node_update_pseudocosts2(f.ctx.get(), 1, 0, 1, 3, 10, 10, 0.25, 0.3);
  EXPECT_NEAR(f.down[1], 0.001 * (0.7f * 8 + 0.3f * 4), 1e-5);
  node_update_pseudocosts2(f.ctx.get(), -1, 0, 0, 3, 10, 11, 0.25, 0.3);
  EXPECT_EQ(f.upc[0] + f.upc[1], 0);
}

TEST(PseudocostTest, NodeEstimates) {
  Pc f;
  VXmodel model;
  std::memset(&model, 0, sizeof(model));
  std::vector<double> cost{2, -4, 3}, upper{1, 50, 8}, x{0.25, 0.5, 2};
  std::vector<char> marks(3, 0);
  std::vector<int> links{0, 0, 1};  // column 2 bounded by column 0
  model.obj_coef = cost.data();
  model.upper = upper.data();
  f.ctx->lp_model = &model;
  f.ctx->col_marks = marks.data();
  f.ctx->vub_link = links.data();
  f.ctx->zero_tol = 1e-10;
  int cols[] = {0, 1};
  f.ctx->mip_class = 5;  // another class: estimates 0
  node_calculate_psoudo_estimates(f.ctx.get(), 2, cols, x.data());
  EXPECT_EQ(f.pest_up[0], 0);
  EXPECT_EQ(f.pest_down[1], 0);
  EXPECT_EQ(f.ctx->estimates_computed, 0);
  f.ctx->mip_class = 11;
  node_calculate_psoudo_estimates(f.ctx.get(), 2, cols, x.data());
  EXPECT_EQ(f.ctx->estimates_computed, 1);
  EXPECT_FLOAT_EQ(f.pest_up[0], 0.75f * 2);
  EXPECT_FLOAT_EQ(f.pest_down[0], -0.25f * 2 - 2 * 3);  // linked column 2 adds -x·g
  EXPECT_FLOAT_EQ(f.pest_up[1], 0.5f * -4);
  EXPECT_FLOAT_EQ(f.pest_down[1], -0.5f * -4);
  EXPECT_EQ(f.status[0] & 0x300, 0x300);
  EXPECT_EQ(marks, std::vector<char>(3, 0));
}

}  // namespace
