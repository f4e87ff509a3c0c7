// Descending key orders of the infeasibility-analysis trees: signs, ties,
// signed ranks, NaN and signed-zero merits, and the walk order they give.
#include "clib/io/iis_tree_keys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace {

using cmp_fn = int (*)(const void *, const void *);

iis_rnode_t row(int index, double merit, int rank) { return iis_rnode_t{index, 0, merit, rank}; }

TEST(IisTreeKeys, SignsAndTies) {
  const iis_rnode_t a = row(4, 2.5, 1), b = row(9, 1.0, 3), c = row(4, 2.5, 1);
  const cmp_fn fns[] = {fn_comp_rnode_index, fn_comp_rnode_rank, fn_comp_rnode_merit};
  for (cmp_fn f : fns) {
    EXPECT_EQ(f(&a, &a), 0);
    EXPECT_EQ(f(&a, &c), 0);
    EXPECT_EQ(f(&a, &b), -f(&b, &a));
    EXPECT_NE(f(&a, &b), 0);
  }
  EXPECT_EQ(fn_comp_rnode_index(&a, &b), 1);   // smaller index goes right
  EXPECT_EQ(fn_comp_rnode_merit(&a, &b), -1);  // larger merit goes left
  const iis_cnode_t x{7}, y{3};
  EXPECT_EQ(fn_comp_cnode_index(&x, &y), -1);
  EXPECT_EQ(fn_comp_cnode_index(&y, &x), 1);
  EXPECT_EQ(fn_get_cnode_idx(&x), &x);
}

TEST(IisTreeKeys, RanksAreSignedAndMeritsSpecial) {
  const iis_rnode_t zero = row(0, 0.0, 0), neg = row(1, -0.0, -1);
  EXPECT_EQ(fn_comp_rnode_rank(&zero, &neg), -1);  // rank 0 before rank -1
  EXPECT_EQ(fn_comp_rnode_merit(&zero, &neg), 0);  // +0 and -0
  const iis_rnode_t nan = row(2, std::nan(""), 0),
                    inf = row(3, std::numeric_limits<double>::infinity(), 0),
                    big = row(4, 1e300, 0);
  EXPECT_EQ(fn_comp_rnode_merit(&nan, &big), 0);
  EXPECT_EQ(fn_comp_rnode_merit(&big, &nan), 0);
  EXPECT_EQ(fn_comp_rnode_merit(&inf, &big), -1);
}

TEST(IisTreeKeys, WalkVisitsTheLargestFirst) {
  const iis_cnode_t nodes[] = {{3}, {7}, {5}, {7}};
  auto less = [](const iis_cnode_t *a, const iis_cnode_t *b) {
    return fn_comp_cnode_index(fn_get_cnode_idx(a), fn_get_cnode_idx(b)) < 0;
  };
  std::set<const iis_cnode_t *, decltype(less)> tree(less);
  for (const iis_cnode_t &n : nodes) tree.insert(&n);
  std::vector<int> walk;
  for (const iis_cnode_t *n : tree) walk.push_back(n->index);
  EXPECT_EQ(walk, (std::vector<int>{7, 5, 3}));  // the second 7 is the same key
}

}  // namespace
