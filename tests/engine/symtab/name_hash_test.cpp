// Name hash tables: insert, lookup, growth (also while the heap compacts
// and moves blocks), range-restricted lookup, duplicates and failure.
#include <gtest/gtest.h>

#include <string>

#include "engine/symtab/name_hash.h"
#include "engine_heap_fixture.h"

namespace {

class NameHash : public EngineHeap {
 protected:
  int32_t names = 0, count = 0, cap = 0, hash = 0, hsize = 0;

  int32_t add(const std::string &n, int32_t *dup = nullptr) {
    int32_t len = int32_t(n.size()), e = -1;
    if (dup != nullptr)
      add_name_hashd_(h, l, &names, &count, &cap, n.c_str(), &len, &hash, &hsize, dup, &e);
    else
      add_name_hash_(h, l, &names, &count, &cap, n.c_str(), &len, &hash, &hsize, &e);
    return e;
  }
  int32_t find(const std::string &n, int32_t len = -1) {
    int32_t ln = len < 0 ? int32_t(n.size()) : len, idx = 99;
    std::string field = n + std::string(70, ' ');
    find_name_hash_(h, l, &names, field.c_str(), &ln, &hash, &hsize, &idx);
    return idx;
  }
  static std::string name_of(int i) { return "N" + std::to_string(i); }
};

TEST_F(NameHash, FirstAdditionSizesBothBlocksAndNumbersFromOne) {
  ASSERT_EQ(add("PLANTS"), 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(cap, 64);
  EXPECT_EQ(hsize, 67);
  EXPECT_EQ(find("PLANTS"), 1);
  char out[64];
  int32_t idx = 1, width = 64, len = 0;
  getnam2_(reinterpret_cast<char *>(tka_block(h, l, names)), &idx, &width, out, &len);
  EXPECT_EQ(len, 6);
  EXPECT_EQ(std::string(out, 64), "PLANTS" + std::string(58, ' '));
}

TEST_F(NameHash, RebuildHappensAtTheThirtyFourthAdditionAndFollowsThePrimeSequence) {
  for (int i = 1; i <= 33; ++i) ASSERT_EQ(add(name_of(i)), 0);
  EXPECT_EQ(hsize, 67);
  ASSERT_EQ(add(name_of(34)), 0);
  EXPECT_EQ(hsize, 137);
  std::vector<int32_t> sizes;
  for (int i = 35; i <= 600; ++i) {
    ASSERT_EQ(add(name_of(i)), 0);
    if (sizes.empty() || sizes.back() != hsize) sizes.push_back(hsize);
  }
  EXPECT_EQ(sizes, (std::vector<int32_t>{137, 277, 557, 1117, 2237}));
  EXPECT_EQ(cap, 1024);
  for (int i = 1; i <= 600; ++i) ASSERT_EQ(find(name_of(i)), i) << i;
}

TEST_F(NameHash, GrowthSurvivesBlockMovesAndCompaction) {
  // Other blocks are taken and released between additions so that the
  // names block and the hash array are moved and the heap is compacted.
  make(40000);
  std::vector<int32_t> holes;
  for (int i = 1; i <= 1500; ++i) {
    if (i % 50 == 0) holes.push_back(scratch(300));
    if (i % 120 == 0)
      for (int32_t &hd : holes) rlsblk_(l, &hd);
    ASSERT_EQ(add(name_of(i)), 0) << i;
  }
  EXPECT_GT(l->nmcmpc + l->nblmov, 0) << "the heap was expected to move blocks";
  for (int i = 1; i <= 1500; ++i) ASSERT_EQ(find(name_of(i)), i) << i;
  EXPECT_LT(find("ABSENT"), 0);
}

TEST_F(NameHash, AbsentNamesReturnTheEmptySlotAndLengthsMustMatch) {
  EXPECT_EQ(find("X"), 0) << "no hash array yet";
  add("ABC");
  int32_t miss = find("XYZ");
  ASSERT_LT(miss, 0);
  EXPECT_EQ(tka_block(h, l, hash)[-miss - 1], 0);
  EXPECT_EQ(find("ABC", 3), 1);
  EXPECT_LE(find("ABC", 4), 0) << "a counted trailing blank is another key";
}

TEST_F(NameHash, RangeLookupPassesOverNamesOutsideTheRange) {
  for (const char *n : {"A", "B", "C", "D"}) add(n);
  std::string c = "C" + std::string(63, ' ');
  int32_t len = 1, first = 1, last = 2, idx = 0;
  find_name_rng_hash_(h, l, &names, c.c_str(), &len, &hash, &hsize, &first, &last, &idx);
  EXPECT_LT(idx, 0);
  first = 3;
  last = 4;
  find_name_rng_hash_(h, l, &names, c.c_str(), &len, &hash, &hsize, &first, &last, &idx);
  EXPECT_EQ(idx, 3);
}

TEST_F(NameHash, SixtyFourCharacterNamesAndDuplicates) {
  std::string full(64, 'Q');
  ASSERT_EQ(add(full), 0);
  EXPECT_EQ(find(full), 1);
  int32_t dup = -1;
  ASSERT_EQ(add("X", &dup), 0);
  EXPECT_EQ(dup, 0);
  ASSERT_EQ(add("X", &dup), 0);
  EXPECT_EQ(dup, 2);
  EXPECT_EQ(count, 3);
}

TEST_F(NameHash, OutOfHeapKeepsTheTableUsable) {
  make(3000);
  int ok = 0;
  int32_t e = 0;
  while ((e = add(name_of(ok + 1))) == 0) ++ok;
  EXPECT_EQ(e, 1);
  EXPECT_EQ(count, ok);
  EXPECT_LE(ok, cap);
  for (int i = 1; i <= ok; ++i) EXPECT_EQ(find(name_of(i)), i);
}

TEST_F(NameHash, RebuildFailureLeavesNoHashArray) {
  for (int i = 1; i <= 20; ++i) add(name_of(i));
  int32_t huge = 50000000, e = 0;
  grow_hash_table_(h, l, &hash, &hsize, &huge, &names, &count, &e);
  EXPECT_EQ(e, 1);
  EXPECT_EQ(hash, 0);
  EXPECT_EQ(hsize, 0);
  EXPECT_EQ(find(name_of(3)), 0);
  ASSERT_EQ(add(name_of(21)), 0) << "the next addition rebuilds";
  for (int i = 1; i <= 21; ++i) EXPECT_EQ(find(name_of(i)), i);
}

}  // namespace
