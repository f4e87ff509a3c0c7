// Objective bounds raised to the objective lattice, and the bound of the
// other independent parts.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "bnb/c/branch/obj_bound.h"
#include "bnb/c/context/bnb_context.h"

namespace {

struct Ctx {
  std::unique_ptr<bnb_context_t> c{new bnb_context_t};
  Ctx(double granularity, double step, double K0 = 0, int sense = 1) {
    std::memset(c.get(), 0, sizeof(bnb_context_t));
    c->obj_granularity = granularity;
    c->obj_step = step;
    c->int_tol = 1e-6;
    c->lpdata.obj_const = K0;
    c->lpdata.obj_sense = sense;
  }
};

TEST(ObjBoundTest, LocalBoundTable) {
  const struct {
    double gran, step, K0;
    int sense;
    double x, want;
  } rows[] = {
      {1, 1, 0, 1, 3.2, 4},
      {1, 1, 0, 1, 3.0000001, 3.0000001},
      {1, 1, 0, 1, -2.5, -2},
      {1, 1, 0, 1, 4, 4},
      {0.5, 1, 0, 1, 3.2, 3.5},
      {1, 1, 0.25, 1, 3.2, 3.25},   // lattice shifted by the constant
      {1, 1, 0.25, -1, 3.2, 3.75},  // K = K0 · sense
      {0.0015, 1, 0, 1, 3.2, 3.2},  // 1000 · 0.0015 is not an integer
      {1, 0, 0, 1, 3.2, 3.2},       // no objective step
      {1, 1, 0, 1, 2e8 + 0.5, 2e8 + 0.5},
      {1, 1, 0, 1, -2e8 - 0.5, -2e8 - 0.5},
  };
  for (const auto &r : rows) {
    Ctx f(r.gran, r.step, r.K0, r.sense);
    EXPECT_DOUBLE_EQ(bnb_local_bound_obj(f.c.get(), r.x), r.want) << r.gran << " " << r.x;
  }
}

TEST(ObjBoundTest, GivenStepAndGlobalBound) {
  Ctx f(1, 1);
  EXPECT_DOUBLE_EQ(bnb_local_bound_obj_objstep(f.c.get(), 3.2, 0.5), 3.5);
  EXPECT_DOUBLE_EQ(bnb_local_bound_obj_objstep(f.c.get(), 3.0000001, 1), 3.0000001);
  EXPECT_DOUBLE_EQ(bnb_local_bound_obj_objstep(f.c.get(), 3.2, 0.0015), 3.2);
  EXPECT_DOUBLE_EQ(bnb_local_bound_obj_objstep(f.c.get(), 2e8 + 0.5, 1), 2e8 + 0.5);
  EXPECT_DOUBLE_EQ(bnb_local_bound_obj_objstep(f.c.get(), -2.5, 1), -2);
  // The global bound moves only when a lattice point lies within the tolerance.
  EXPECT_DOUBLE_EQ(bnb_global_bound_obj(f.c.get(), 3.2), 3.2);
  EXPECT_DOUBLE_EQ(bnb_global_bound_obj(f.c.get(), -2.00001), -2);
  EXPECT_DOUBLE_EQ(bnb_global_bound_obj(f.c.get(), -2.5), -2.5);
  Ctx off(1, 0);
  EXPECT_DOUBLE_EQ(bnb_global_bound_obj(off.c.get(), -2.00001), -2.00001);
}

TEST(ObjBoundTest, OtherPartsBound) {
  Ctx f(1, 1, 2.0, -1);
  EXPECT_EQ(bnb_cal_non_tree_objbound(f.c.get(), 0), 0);
  double bounds[] = {1.5, -4, 10};
  f.c->indep_count = 3;
  f.c->indep_bound = bounds;
  f.c->indep_obj_offset = 1.0;
  EXPECT_DOUBLE_EQ(bnb_cal_non_tree_objbound(f.c.get(), 1), -3 + 1.5 + 10);
  EXPECT_DOUBLE_EQ(bnb_cal_non_tree_objbound(f.c.get(), 0), -3 - 4 + 10);
}

}  // namespace
