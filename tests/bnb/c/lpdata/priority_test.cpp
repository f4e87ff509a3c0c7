// Branching priorities from equality rows and from integer inequality rows.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "bnb/c/ipdata.h"
#include "bnb/c/lpdata/priority.h"
#include "lpdata_fixture.h"

namespace {

struct PrioFixture : LpFixture {
  ipdata_t ip;
  PrioFixture() { std::memset(&ip, 0, sizeof(ip)); }
  ~PrioFixture() { ipdata_delete(&ip); }
  std::vector<int> Run(std::vector<int> prio, const double *x = nullptr) {
    Classes();
    EXPECT_EQ(ipdata_allocate(model, &lp, 0, 0, 0, &ip, 1e-9, 1e-6, 0, nullptr), 0);
    lpdata_set_varpriority_eq(&lp, &ip, lb.data(), ub.data(), model, lp.row_class, prio.data(),
                              x);
    return prio;
  }
};

TEST(PriorityTest, EqualitySetRowPicksShortestColumn) {
  PrioFixture f;  // x0 + x1 + x2 = 1, x0 + x2 <= 1
  f.Load({{1, 1, 1}, {1, 0, 1}}, "EL", {1, 1}, {0, 0, 0}, {1, 1, 1}, "BBB");
  EXPECT_EQ(f.Run({0, 0, 0}), (std::vector<int>{0, -1, 0}));
  // With the LP point: the first column takes the integer range; a later
  // one replaces it only when closer to a bound and shorter.
  PrioFixture g;
  g.Load({{1, 1, 1}, {1, 0, 0}}, "EL", {1, 1}, {0, 0, 0}, {1, 1, 1}, "BBB");
  const double x[] = {0.5, 0.3, 0.2};
  EXPECT_EQ(g.Run({0, 0, 0}, x), (std::vector<int>{0, -1, 0}));
}

TEST(PriorityTest, NegativePriorityBlocksTheRow) {
  PrioFixture f;  // x3 outside the row holds the smallest priority
  f.Load({{1, 1, 1, 0}, {0, 0, 0, 1}}, "EL", {1, 1}, {0, 0, 0, 0}, {1, 1, 1, 1}, "BBBB");
  EXPECT_EQ(f.Run({-3, 0, 0, -5}), (std::vector<int>{-3, 0, 0, -5}));
  PrioFixture g;
  g.Load({{1, 1, 1}}, "E", {1}, {0, 0, 0}, {1, 1, 1}, "BBB");
  lpdata_set_varpriority_eq(&g.lp, &g.ip, g.lb.data(), g.ub.data(), g.model, g.lp.row_class,
                            nullptr, nullptr);  // no array: nothing happens
}

TEST(PriorityTest, IntegerInequalityRows) {
  PrioFixture f;  // x + y <= 5 over integers in [0, 10]
  f.Load({{1, 1}}, "L", {5}, {0, 0}, {10, 10}, "II");
  EXPECT_EQ(f.Run({0, 0}), (std::vector<int>{-1, 0}));
  PrioFixture g;  // the chosen column has three nonzeros: nothing
  g.Load({{1, 1}, {1, 1}, {1, 1}}, "LLL", {5, 6, 7}, {0, 0}, {10, 10}, "II");
  EXPECT_EQ(g.Run({0, 0}), (std::vector<int>{0, 0}));
}

}  // namespace
