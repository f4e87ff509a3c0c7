// Integer and continuous bound modifications on a loaded LP: crossing
// bounds, continuous columns, deferred changes and their flush, infinite
// bounds, fixed-column counting and exact undo.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "bnb/c/context/bnb_context.h"
#include "bnb/c/tree/bound_mods.h"
#include "clib/base/model.h"
#include "mods_fixture.h"

namespace {

TEST(BoundModsTest, CrossingBoundsAreReportedAndStillSet) {
  Mods f;
  int inf = -1;
  bnb_node_t u = Mods::Mod(MOD_UPPER, 0, 5, 2), l = Mods::Mod(MOD_LOWER, 0, 0, 3);
  ASSERT_EQ(upperbound_apply(&u, f.ctx.get(), 0, 1, &inf), 0);
  EXPECT_EQ(inf, 0);
  ASSERT_EQ(lowerbound_apply(&l, f.ctx.get(), 0, 1, &inf), 0);
  EXPECT_EQ(inf, 1);
  EXPECT_EQ(f.ilb[0], 3);
  EXPECT_EQ(f.Lo(0), 3);
  EXPECT_EQ(f.Up(0), 2);
}

TEST(BoundModsTest, ContinuousColumnsAreLeftToTheLp) {
  Mods f;
  int inf = -1;
  bnb_node_t u = Mods::Mod(MOD_UPPER, 2, 10, 4);
  ASSERT_EQ(upperbound_apply(&u, f.ctx.get(), 0, 0, &inf), 0);
  EXPECT_EQ(inf, 0);
  EXPECT_EQ(f.Up(2), 10);
  u.mod_new.i = -1;  // more than 0.1 below the lower bound 0
  ASSERT_EQ(upperbound_apply(&u, f.ctx.get(), 0, 0, &inf), 0);
  EXPECT_EQ(inf, 1);
  EXPECT_EQ(f.Up(2), 10);
  // Kind 8: a continuous upper bound, never above the column's own.
  bnb_node_t c;
  std::memset(&c, 0, sizeof(c));
  c.kind = MOD_CONT_UPPER;
  c.mod_index = 2;
  c.mod_old.f = 10;
  c.mod_new.f = 12.5f;
  ASSERT_EQ(upperbound_cont_apply(&c, f.ctx.get()), 0);
  EXPECT_EQ(f.Up(2), 10);
  c.mod_new.f = 2.5f;
  ASSERT_EQ(upperbound_cont_apply(&c, f.ctx.get()), 0);
  EXPECT_EQ(f.Up(2), 2.5);
  ASSERT_EQ(upperbound_cont_undo(&c, f.ctx.get()), 0);
  EXPECT_EQ(f.Up(2), 10);
}

TEST(BoundModsTest, DeferredChangesAreFlushedOnce) {
  Mods f;
  int inf;
  bnb_node_t a = Mods::Mod(MOD_UPPER, 0, 5, 4), b = Mods::Mod(MOD_UPPER, 0, 4, 3);
  ASSERT_EQ(upperbound_apply(&a, f.ctx.get(), 1, 1, &inf), 0);
  ASSERT_EQ(upperbound_apply(&b, f.ctx.get(), 1, 1, &inf), 0);
  EXPECT_EQ(f.ctx->pend_up_count, 1);
  EXPECT_EQ(f.Up(0), 5);  // not sent yet
  EXPECT_EQ(f.iub[0], 3);
  ASSERT_EQ(bnb_update_bounds_stack(f.ctx.get(), f.work.data()), 0);
  EXPECT_EQ(f.Up(0), 3);
  EXPECT_EQ(f.ctx->pend_up_count, 0);
  EXPECT_EQ(f.up_mark[0], 0);
  // A direct change after a deferred one takes the column off the list.
  bnb_node_t l = Mods::Mod(MOD_LOWER, 1, 0, 1);
  ASSERT_EQ(lowerbound_apply(&l, f.ctx.get(), 1, 1, &inf), 0);
  EXPECT_EQ(f.ctx->pend_lo_count, 1);
  ASSERT_EQ(lowerbound_undo(&l, f.ctx.get(), 0, 1), 0);
  EXPECT_EQ(f.ctx->pend_lo_count, 0);
  EXPECT_EQ(f.lo_mark[1], 0);
  EXPECT_EQ(f.Lo(1), 0);
}

TEST(BoundModsTest, InfiniteIntegerBoundReachesTheModelAsInfinity) {
  Mods f;
  f.cub[0] = 1e30;
  int inf;
  bnb_node_t u = Mods::Mod(MOD_UPPER, 0, 5, 2147483647);
  ASSERT_EQ(upperbound_apply(&u, f.ctx.get(), 0, 0, &inf), 0);
  EXPECT_GE(f.Up(0), 1e30);
}

TEST(BoundModsTest, FixedCountAndComplementedUndo) {
  Mods f;
  int inf;
  bnb_node_t u = Mods::Mod(MOD_UPPER, 1, 1, 0);
  ASSERT_EQ(upperbound_apply(&u, f.ctx.get(), 0, 1, &inf), 0);
  EXPECT_EQ(f.ctx->fixed_int_count, 1);
  ASSERT_EQ(upperbound_undo(&u, f.ctx.get(), 0, 1), 0);
  EXPECT_EQ(f.ctx->fixed_int_count, 0);
  EXPECT_EQ(f.Up(1), 1);
  bnb_node_t l = Mods::Mod(MOD_LOWER, 1, 0, 1);
  ASSERT_EQ(lowerbound_apply(&l, f.ctx.get(), 0, 1, &inf), 0);
  EXPECT_EQ(f.Lo(1), 1);
  l.mod_index = ~1;
  ASSERT_EQ(lowerbound_undo(&l, f.ctx.get(), 1, 0), 0);  // at once, not deferred
  EXPECT_EQ(f.ilb[1], 0);
  EXPECT_EQ(f.Lo(1), 0);
  EXPECT_EQ(f.ctx->pend_lo_count, 0);
}

// Random deferred applies undone in reverse order, then one flush: the
// model and the integer bounds are back where they started.
TEST(BoundModsTest, ApplyThenUndoRestoresTheBounds) {
  for (unsigned seed = 1; seed <= 30; seed++) {
    Mods f;
    std::mt19937 rng(seed);
    std::vector<bnb_node_t> stack;
    int inf;
    for (int k = 0; k < 8; k++) {
      int j = (int)(rng() % 2);
      bool up = rng() % 2;
      int lo = f.ilb[j], hi = f.iub[j];
      int v = lo + (int)(rng() % (hi - lo + 1));
      bnb_node_t m = Mods::Mod(up ? MOD_UPPER : MOD_LOWER, j, up ? hi : lo, v);
      ASSERT_EQ(up ? upperbound_apply(&m, f.ctx.get(), 1, 1, &inf)
                   : lowerbound_apply(&m, f.ctx.get(), 1, 1, &inf),
                0);
      stack.push_back(m);
    }
    ASSERT_EQ(bnb_update_bounds_stack(f.ctx.get(), f.work.data()), 0);
    for (int j = 0; j < 2; j++) {
      EXPECT_EQ(f.Lo(j), f.ilb[j]);
      EXPECT_EQ(f.Up(j), f.iub[j]);
    }
    while (!stack.empty()) {
      bnb_node_t m = stack.back();
      stack.pop_back();
      ASSERT_EQ(m.kind == MOD_UPPER ? upperbound_undo(&m, f.ctx.get(), 1, 1)
                                    : lowerbound_undo(&m, f.ctx.get(), 1, 1),
                0);
    }
    ASSERT_EQ(bnb_update_bounds_stack(f.ctx.get(), f.work.data()), 0);
    EXPECT_EQ(f.ilb, (std::vector<int>{0, 0})) << seed;
    EXPECT_EQ(f.iub, (std::vector<int>{5, 1})) << seed;
    for (int j = 0; j < 3; j++) {
      EXPECT_EQ(f.Lo(j), f.lb[j]) << seed;
      EXPECT_EQ(f.Up(j), f.ub[j]) << seed;
    }
    EXPECT_EQ(f.ctx->fixed_int_count, 0);
  }
}

}  // namespace
