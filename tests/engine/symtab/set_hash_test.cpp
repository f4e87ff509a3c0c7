// Set-member hash: initialisation, hashed and unhashed additions, growth,
// duplicates (error 315 prepared), refusals and release.
#include <gtest/gtest.h>

#include "engine/symtab/set_hash.h"
#include "model_fixture.h"

namespace {

using namespace tka_tab;

class SetHash : public SmallModel {
 protected:
  int32_t AB = 3;
  int32_t add(int32_t a, int32_t b) {
    int32_t t[2] = {a, b}, e = -1;
    set_hash_add_member_(h, l, &AB, t, &e);
    return e;
  }
  bool lookup(int32_t a, int32_t b, int32_t *idx) {
    int32_t t[2] = {a, b};
    return tka_true(set_hash_lookup_member_(h, l, &AB, t, idx));
  }
  int32_t entry(int32_t col) { return iget(h, l, col, AB); }
};

TEST_F(SetHash, InitialiseGivesPrimeSizes) {
  int32_t e = -1;
  set_hash_init_(h, l, &AB, &e);
  ASSERT_EQ(e, 0);
  EXPECT_EQ(entry(l->ihsmlistmx), 101);
  EXPECT_EQ(entry(l->ihsmhashmx), 409);
  EXPECT_EQ(entry(l->ihsmaddedvarxmx), 101);
  EXPECT_EQ(entry(l->ihsmnmems), 0);
  EXPECT_EQ(getsetdim_(h, l, &AB), 2);
  int32_t A = 1;
  EXPECT_EQ(getsetdim_(h, l, &A), 1);
}

TEST_F(SetHash, FirstAdditionInitialisesAndMembersAreFound) {
  int32_t idx = 0;
  EXPECT_FALSE(lookup(1, 1, &idx));
  EXPECT_EQ(idx, -1) << "no members and no hash array";
  ASSERT_EQ(add(2, 3), 0);
  EXPECT_EQ(entry(l->ihsmlistmx), 101);
  ASSERT_EQ(add(1, 4), 0);
  EXPECT_TRUE(lookup(2, 3, &idx));
  EXPECT_EQ(idx, 1);
  EXPECT_TRUE(lookup(1, 4, &idx));
  EXPECT_EQ(idx, 2);
  EXPECT_FALSE(lookup(3, 3, &idx));
  EXPECT_GT(idx, 0) << "the empty slot that ended the search";
  EXPECT_EQ(tka_block(h, l, entry(l->ihsmhash))[idx - 1], 0);
}

TEST_F(SetHash, FiftyFirstAdditionRehashesAndEverythingStaysFindable) {
  // Widen the parents so that 600 distinct pairs exist.
  iput(h, l, l->ihsmnmems, 1, 30);
  iput(h, l, l->ihsmnmems, 2, 20);
  int n = 0;
  std::vector<int32_t> holes;
  for (int a = 1; a <= 30; ++a)
    for (int b = 1; b <= 20; ++b) {
      if (n % 40 == 0) holes.push_back(scratch(500));
      if (n % 90 == 0)
        for (int32_t &hd : holes) rlsblk_(l, &hd);
      ASSERT_EQ(add(a, b), 0);
      ++n;
      if (n == 50) {
        EXPECT_EQ(entry(l->ihsmlistmx), 101);
        EXPECT_EQ(l->nrehashes, 0);
      }
      if (n == 51) {
        EXPECT_EQ(entry(l->ihsmlistmx), 211);
        EXPECT_EQ(entry(l->ihsmhashmx), 853);
        EXPECT_EQ(l->nrehashes, 1);
      }
    }
  EXPECT_GT(l->nmcmpc + l->nblmov, 0) << "the heap was expected to move blocks";
  int32_t idx = 0;
  for (int a = 1, k = 1; a <= 30; ++a)
    for (int b = 1; b <= 20; ++b, ++k) {
      ASSERT_TRUE(lookup(a, b, &idx));
      ASSERT_EQ(idx, k);
    }
  EXPECT_GT(l->nlookups, 600);
}

TEST_F(SetHash, DuplicateIsRefusedWithTheMembersPrintedName) {
  ASSERT_EQ(add(2, 3), 0);
  EXPECT_EQ(add(2, 3), 2);
  EXPECT_EQ(entry(l->ihsmnmems), 1);
  EXPECT_EQ(std::string(l->kerrtxt, 7), "(A2,B3)");
  EXPECT_EQ(l->ierr[1], 7);
  EXPECT_EQ(l->ierr[3], 7);
  EXPECT_EQ(l->ierr[2], AB);
}

TEST_F(SetHash, RefusalsForPrimitiveSetsAndInvalidTuples) {
  int32_t A = 1, t[2] = {1, 1}, e = 0;
  set_hash_add_member_(h, l, &A, t, &e);
  EXPECT_EQ(e, 5);
  derived_set_add_member_(h, l, &A, t, &e);
  EXPECT_EQ(e, 5);
  EXPECT_EQ(add(4, 1), 4) << "A has three members";
  EXPECT_EQ(add(0, 1), 4);
  iput(h, l, l->ndxstb, 2, 9);
  EXPECT_EQ(add(1, 1), 3) << "a parent that is no set";
}

TEST_F(SetHash, AppendedMembersAreNotHashedUntilARebuild) {
  ASSERT_EQ(add(1, 1), 0);
  int32_t t[2] = {1, 1}, e = -1;
  derived_set_add_member_(h, l, &AB, t, &e);
  EXPECT_EQ(e, 0) << "duplicates are not looked for";
  int32_t t2[2] = {3, 4};
  derived_set_add_member_(h, l, &AB, t2, &e);
  EXPECT_EQ(entry(l->ihsmnmems), 3);
  int32_t idx = 0;
  EXPECT_FALSE(lookup(3, 4, &idx));
}

TEST_F(SetHash, FreeReturnsEveryBlock) {
  int64_t before = used_words();
  ASSERT_EQ(add(1, 2), 0);
  EXPECT_GT(used_words(), before);
  set_hash_free_(h, l);
  EXPECT_EQ(l->ihsmlist, 0);
  EXPECT_EQ(l->ihsmhash, 0);
  EXPECT_EQ(l->ihsmnmems, 0);
  // Before the per-set arrays were released they held 8 of the 16 set columns.
  EXPECT_LT(used_words(), before);
}

}  // namespace
