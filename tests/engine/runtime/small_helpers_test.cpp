// Block triangular partition, heap-sort steps, double-cell packing, the
// coefficient slot list and name compression.
#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/small_helpers.h"
#include "engine/tka_routines.h"

namespace {

struct Graph {
  std::vector<std::vector<int32_t>> succ;  // 1-based node numbers
};

struct Blocks {
  std::vector<int32_t> order, numb, lstb;
  int32_t nblk = 0;
};

Blocks partition(const Graph &g) {
  int32_t n = int32_t(g.succ.size());
  std::vector<int32_t> ip, ipl, irn;
  for (const auto &s : g.succ) {
    ip.push_back(int32_t(irn.size()) + 1);
    for (int32_t w : s) irn.push_back(w);
    ipl.push_back(int32_t(irn.size()));
  }
  int32_t nz = int32_t(irn.size());
  Blocks b;
  b.order.assign(size_t(n), 0);
  b.numb.assign(size_t(n), 0);
  b.lstb.assign(size_t(n), 0);
  std::vector<int32_t> lowl(static_cast<size_t>(n)), prev(static_cast<size_t>(n));
  bumps_(&n, &nz, ip.data(), ipl.data(), irn.data(), b.order.data(), b.numb.data(), b.lstb.data(),
         lowl.data(), prev.data(), &b.nblk);
  b.lstb.resize(size_t(b.nblk));
  return b;
}

TEST(BlockTriangular, CasesOfTheStructuralAnalysis) {
  Blocks b = partition({{{1}, {2}, {3}, {4}}});
  EXPECT_EQ(b.nblk, 4);
  EXPECT_EQ(b.order, (std::vector<int32_t>{1, 2, 3, 4}));
  b = partition({{{2}, {3}, {4}, {1}}});
  EXPECT_EQ(b.nblk, 1);
  b = partition({{{1, 2}, {2, 3}, {3}}});
  EXPECT_EQ(b.nblk, 3);
  EXPECT_EQ(b.order, (std::vector<int32_t>{3, 2, 1})) << "a node comes after the nodes it points to";
  b = partition({{{1, 2}, {2, 3}, {3, 1}}});
  EXPECT_EQ(b.nblk, 1);
  // Two cycles {1,2} and {3,4} with an edge from the first into the second.
  b = partition({{{2}, {1, 3}, {4}, {3}}});
  EXPECT_EQ(b.nblk, 2);
  EXPECT_EQ(b.lstb, (std::vector<int32_t>{1, 3}));
  std::vector<int32_t> first(b.order.begin(), b.order.begin() + 2);
  std::sort(first.begin(), first.end());
  EXPECT_EQ(first, (std::vector<int32_t>{3, 4}));
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(b.order[size_t(b.numb[size_t(i - 1)] - 1)], i);
}

TEST(HeapSteps, SortAscendingByKey) {
  std::vector<int32_t> key = {50, 10, 40, 10, 30, 20, 60};
  std::vector<int32_t> idx = {1, 2, 3, 4, 5, 6, 7};
  int32_t n = 7, m = 0;
  heapit_(&n, &m, idx.data(), key.data());
  EXPECT_EQ(key[size_t(idx[0] - 1)], 60);
  for (int32_t k = n; k >= 2; --k) heapfr_(&k, &m, idx.data(), key.data());
  for (size_t i = 1; i < idx.size(); ++i) EXPECT_LE(key[size_t(idx[i - 1] - 1)], key[size_t(idx[i] - 1)]);
  int32_t one = 1;
  std::vector<int32_t> single = {1};
  heapfr_(&one, &m, single.data(), key.data());
  EXPECT_EQ(single[0], 1);
}

struct Free {
  void operator()(tka_type *l) const { std::free(l); }
};

TEST(SmallHelpers, DoubleCellsSlotsAndNames) {
  std::unique_ptr<tka_type, Free> st(static_cast<tka_type *>(std::calloc(1, sizeof(tka_type))));
  tka_type *l = st.get();
  init_(l);
  int32_t in[2] = {-7, 2147483647}, out[2] = {0, 0};
  double cell = 0;
  int2dp_(l, in, &cell);
  dp2int_(l, &cell, out);
  EXPECT_EQ(out[0], -7);
  EXPECT_EQ(out[1], 2147483647);

  std::vector<double> cf(3);
  std::vector<int32_t> id(3), nx(3), at(3);
  int32_t space = 3, slot = 0;
  lfinit_(l, &space, cf.data(), id.data(), nx.data(), at.data());
  EXPECT_EQ(l->nxfree, 1);
  for (int k = 1; k <= 3; ++k) {
    lfgtsp_(l, &slot, nx.data());
    EXPECT_EQ(slot, k);
  }
  std::vector<int32_t> before = nx;
  lfgtsp_(l, &slot, nx.data());
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(nx, before);
  slot = 2;
  lfrtsp_(l, &slot, nx.data());
  lfgtsp_(l, &slot, nx.data());
  EXPECT_EQ(slot, 2);

  struct Case {
    std::string in, out;
    int32_t len, multi;
  } cases[] = {{"X( A, B)", "X(A,B", 5, 0}, {"FLOW(WAREHOUSE1,CITY3)", "FLOWWARE", 8, 1}, {"  Z ", "Z", 1, 0}};
  for (auto c : cases) {
    std::string field = c.in;
    int32_t lnm = int32_t(field.size()), multi = -1;
    lcmptx_(field.data(), &lnm, &multi);
    EXPECT_EQ(lnm, c.len) << c.in;
    EXPECT_EQ(multi, c.multi) << c.in;
    EXPECT_EQ(field.substr(0, size_t(lnm)), c.out);
    EXPECT_EQ(field.find_first_not_of(' ', size_t(lnm)), std::string::npos);
  }
}

}  // namespace
