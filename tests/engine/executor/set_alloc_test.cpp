// Set allocation: generated members of derived sets, density, parents
// first, variable slots of attributes, and the failures that are reported.
#include <gtest/gtest.h>

#include "set_tables_fixture.h"

namespace {

using Tuples = std::vector<std::vector<int32_t>>;

class SetAlloc : public SetTables {
 protected:
  int32_t alloc(int32_t s) {
    int32_t e = -1;
    allocset_(h, l, &s, &e);
    return e;
  }
};

TEST_F(SetAlloc, DenseProductInLexicographicOrderWithoutHash) {
  declare({{"A", {"A1", "A2", "A3"}}, {"B", {"B1", "B2", "B3", "B4"}}, {"AB", {}, {1, 2}}});
  ASSERT_EQ(alloc(3), 0);
  EXPECT_EQ(get(l->ihsmnmems, 3), 12);
  EXPECT_LT(get(l->itsdns, 3), 0);
  EXPECT_EQ(get(l->ihsmhash, 3), 0) << "a dense set keeps no hash";
  EXPECT_EQ(get(l->ihsmlistmx, 3), 12);
  Tuples want;
  for (int a = 1; a <= 3; ++a)
    for (int b = 1; b <= 4; ++b) want.push_back({a, b});
  EXPECT_EQ(members(3), want);
  for (int s = 1; s <= 3; ++s) EXPECT_EQ(get(l->ihalloc, s), 1) << s;
  // Allocating again changes nothing.
  int32_t nvc = l->nvcvar;
  EXPECT_EQ(alloc(3), 0);
  EXPECT_EQ(l->nvcvar, nvc);
}

TEST_F(SetAlloc, ParentsAreAllocatedFirstAndDerivedParentsExpand) {
  declare({{"A", {"A1", "A2", "A3"}},
           {"B", {"B1", "B2", "B3", "B4"}},
           {"AB", {}, {1, 2}},
           {"C", {"C1", "C2"}},
           {"ABC", {}, {3, 4}}});
  ASSERT_EQ(alloc(5), 0);
  EXPECT_EQ(get(l->ihalloc, 3), 1) << "the derived parent first";
  Tuples m = members(5);
  ASSERT_EQ(m.size(), 24u);
  EXPECT_EQ(m.front(), (std::vector<int32_t>{1, 1, 1}));
  EXPECT_EQ(m[1], (std::vector<int32_t>{1, 1, 2}));
  EXPECT_EQ(m.back(), (std::vector<int32_t>{3, 4, 2}));
}

TEST_F(SetAlloc, SparseParentMakesASparseSetWithHash) {
  declare({{"A", {"A1", "A2", "A3"}},
           {"B", {"B1", "B2", "B3", "B4"}},
           {"LINKS", {}, {1, 2}},
           {"C", {"C1", "C2"}},
           {"LC", {}, {3, 4}}});
  // LINKS lists two members explicitly: a sparse set.
  int32_t links = 3, e = 0;
  int32_t t1[2] = {1, 4}, t2[2] = {3, 2};
  set_hash_add_member_(h, l, &links, t1, &e);
  ASSERT_EQ(e, 0);
  set_hash_add_member_(h, l, &links, t2, &e);
  ASSERT_EQ(e, 0);
  ASSERT_EQ(alloc(5), 0);
  EXPECT_EQ(get(l->itsdns, 5), 0);
  EXPECT_GT(get(l->ihsmhash, 5), 0);
  EXPECT_EQ(members(5), (Tuples{{1, 4, 1}, {1, 4, 2}, {3, 2, 1}, {3, 2, 2}}));
  int32_t five = 5, idx = 0, probe[3] = {3, 2, 2}, absent[3] = {1, 1, 1};
  EXPECT_TRUE(tka_true(set_hash_lookup_member_(h, l, &five, probe, &idx)));
  EXPECT_EQ(idx, 4);
  EXPECT_FALSE(tka_true(set_hash_lookup_member_(h, l, &five, absent, &idx)));
}

TEST_F(SetAlloc, EmptyParentsAndEmptyPrimitiveSets) {
  declare({{"A", {"A1", "A2"}}, {"E", {}}, {"AE", {}, {1, 2}, 1}});
  int32_t mxvar = l->mxvar;
  ASSERT_EQ(alloc(2), 0);
  EXPECT_EQ(get(l->ihalloc, 2), 1);
  EXPECT_LT(get(l->inantr, 2), 1) << "no variable block for an empty primitive set";
  EXPECT_EQ(l->mxvar, mxvar);
  ASSERT_EQ(alloc(3), 0);
  EXPECT_EQ(get(l->ihsmnmems, 3), 0);
  EXPECT_EQ(get(l->ihalloc, 3), 1);
  EXPECT_EQ(l->nvcvar, 0);
}

TEST_F(SetAlloc, AttributeSlotsAtTheTopOfTheVariableTable) {
  std::vector<std::string> ten;
  for (int k = 1; k <= 10; ++k) ten.push_back("M" + std::to_string(k));
  declare({{"S", ten, {}, 2}, {"T", {"T1", "T2", "T3"}, {}, 1}});
  ASSERT_EQ(alloc(1), 0);
  EXPECT_EQ(l->nvcvar, 20);
  EXPECT_GE(l->mxvar, 256) << "the tables grew by at least 256";
  EXPECT_EQ(get(l->inantr, 1), l->mxvar - 20 + 1);
  EXPECT_EQ(l->nvar, l->nsclr + 20);
  ASSERT_EQ(alloc(2), 0);
  EXPECT_EQ(l->nvcvar, 23);
  EXPECT_EQ(get(l->inantr, 2), l->mxvar - 23 + 1);
  EXPECT_EQ(get(l->inantr, 1), l->mxvar - 20 + 1);
}

TEST_F(SetAlloc, ManySetsGrowTheVariableTableAndMoveEarlierBlocks) {
  std::vector<std::string> big;
  for (int k = 1; k <= 200; ++k) big.push_back("P" + std::to_string(k));
  declare({{"P", big, {}, 1}, {"Q", big, {}, 2}});
  ASSERT_EQ(alloc(1), 0);
  int32_t p_first = get(l->inantr, 1) - l->mxvar;
  ASSERT_EQ(alloc(2), 0);
  EXPECT_EQ(l->nvcvar, 600);
  EXPECT_GT(l->mxvar, 600);
  EXPECT_EQ(get(l->inantr, 1) - l->mxvar, p_first) << "P's block moved with the top of the table";
  EXPECT_EQ(get(l->inantr, 2), l->mxvar - 600 + 1);
}

TEST_F(SetAlloc, ConditionsAreReportedUntilTheyCanBeComputed) {
  declare({{"A", {"A1", "A2"}}, {"B", {"B1"}}, {"C", {}, {1, 2}, 0, true}});
  EXPECT_EQ(alloc(3), 1);
  EXPECT_EQ(l->nlasterrcode, 43);
  EXPECT_EQ(l->ierr[2], 3);
  EXPECT_EQ(get(l->ihalloc, 3), 0);
  EXPECT_EQ(get(l->ihalloc, 1), 1) << "sets completed before the failure stay allocated";
}

TEST_F(SetAlloc, ASetThatIsItsOwnParentRunsIntoTheStackLimit) {
  declare({{"A", {"A1"}}, {"S", {}, {1}}});
  tka_tab::iput(h, l, l->ihststb, 1, 2);
  EXPECT_EQ(alloc(2), 1);
  EXPECT_EQ(l->nlasterrcode, 43);
  EXPECT_EQ(l->ierr[2], 2);
  EXPECT_EQ(get(l->ihalloc, 2), 0);
}

TEST_F(SetAlloc, DefprntAllocatesEachParent) {
  declare({{"A", {"A1"}}, {"B", {"B1", "B2"}}, {"AB", {}, {1, 2}}});
  int32_t ab = 3, e = -1;
  defprnt_(h, l, &ab, &e);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(get(l->ihalloc, 1), 1);
  EXPECT_EQ(get(l->ihalloc, 2), 1);
  EXPECT_EQ(get(l->ihalloc, 3), 0);
}

}  // namespace
