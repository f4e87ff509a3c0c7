// Storing computed values into scalars and attributes of a hand-built model.
#include <gtest/gtest.h>

#include <vector>

#include "../datasrc/data_model_fixture.h"
#include "engine/executor/attribute_load.h"

using namespace tka_tab;

namespace {

class AttributeLoad : public DataModel {
 protected:
  int32_t nail(int32_t v) { return iget(h, l, l->nail, v); }
  int32_t stage(int32_t v) { return iget(h, l, l->nvspstageorrv, v); }
  int32_t rv(int32_t v) { return iget(h, l, l->nvrv2livedist, v); }
};

TEST_F(AttributeLoad, ScalarsBecomeCalculatedValues) {
  struct Case {
    int32_t nstages, stage, rv;
  } cases[] = {{-1, -7, -7}, {0, gnmaxint, 0}, {3, gnmaxint, 0}};
  for (const Case &c : cases) {
    l->nstages = c.nstages;
    int32_t v = 5, pass = 4;
    double d = 2.5;
    loadscalar_(h, l, &v, &d, &pass);
    EXPECT_EQ(xv(5), 2.5);
    EXPECT_EQ(type(5), gnipmtyp);
    EXPECT_EQ(nail(5), 4);
    EXPECT_EQ(stage(5), c.stage) << "stochastic model: " << c.nstages;
    EXPECT_EQ(rv(5), c.rv);
    iput(h, l, l->nvspstageorrv, 5, -7);
    iput(h, l, l->nvrv2livedist, 5, -7);
  }
  for (int32_t v : {0, -3}) {
    int32_t pass = 1;
    double d = 9.0;
    loadscalar_(h, l, &v, &d, &pass);
  }
  for (int32_t v = 1; v <= NVARS; ++v)
    if (v != 5) EXPECT_EQ(xv(v), -1.0) << "no slot written for an index below 1: " << v;
}

TEST_F(AttributeLoad, AttributesFillTheirOwnSlotsInMemberOrder) {
  // A's attributes CAP and COST interleave in variables 2..7.
  double vals[] = {10, 20, 30, 40};
  struct Case {
    int32_t attr, nvals;
    std::vector<double> x2to8;
  } cases[] = {
      {COST, 4, {-1, 10, -1, 20, -1, 30, -1}},  // more values than members
      {CAP, 2, {10, -1, 20, -1, -1, -1, -1}},   // fewer values than members
      {CAP, 0, {-1, -1, -1, -1, -1, -1, -1}},
  };
  for (const Case &c : cases) {
    for (int32_t v = 1; v <= NVARS; ++v) dput(h, l, l->x, v, -1.0);
    int32_t a = c.attr, n = c.nvals, pass = 2;
    loadattribute_(h, l, &a, vals, &n, &pass);
    for (int32_t v = 2; v <= 8; ++v) EXPECT_EQ(xv(v), c.x2to8[v - 2]) << "attribute " << c.attr << " var " << v;
    EXPECT_EQ(xv(1), -1.0);
  }
  EXPECT_EQ(type(7), gnipmtyp);
  EXPECT_EQ(type(8), gniudtyp) << "the slot after the set's last member keeps its type";
}

TEST_F(AttributeLoad, HeapValuesOfADerivedSet) {
  // FLOW is AB's only attribute: 12 members from variable 10 on.
  iput(h, l, l->ihsmnmems, AB, 12);
  int32_t blk = 0;
  ASSERT_EQ(resize(h, l, kDouble, &blk, 20), 0);
  for (int32_t i = 1; i <= 20; ++i) dput(h, l, blk, i, 100.0 + i);
  int32_t a = FLOW, n = 15, pass = 0;
  loadattribute_heap_(h, l, &a, dblk(h, l, blk) + 3, &n, &pass);
  for (int32_t k = 1; k <= 12; ++k) EXPECT_EQ(xv(9 + k), 103.0 + k) << k;
  EXPECT_EQ(xv(22), -1.0) << "no value past the last member";
  EXPECT_EQ(xv(9), -1.0);
}

TEST_F(AttributeLoad, SetWithoutMembersTakesNothing) {
  int32_t a = SIZE, n = 3, pass = 1;
  double vals[] = {1, 2, 3};
  loadattribute_(h, l, &a, vals, &n, &pass);
  for (int32_t v = 1; v <= NVARS; ++v) EXPECT_EQ(xv(v), -1.0);
}

}  // namespace
