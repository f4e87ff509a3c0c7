// Chained string hash table: sizing, lookup, insertion across pool and
// name-array growth, duplicates and case.
#include "clib/io/hash_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "varno/errors.h"

namespace {

// A table with the caller-held names and pool, freed at the end.
struct Names {
  HashTable t{};
  char **names = nullptr;
  char *pool = nullptr;
  explicit Names(unsigned count) { EXPECT_EQ(HashTable_Initialize(&t, &names, &pool, count), 0); }
  ~Names() {
    HashTable_Delete(&t);
    std::free(names);
    std::free(pool);
  }
  int insert(const std::string &name, int value) { return HashTable_Insert(&t, name.c_str(), value, &names, &pool); }
  int lookup(const std::string &name, int *value) { return HashTable_Lookup(&t, name.c_str(), value); }
};

// The ELF string hash written out independently, on signed characters.
unsigned elf_bucket(const std::string &s, unsigned buckets) {
  unsigned long long h = 0;
  for (char ch : s) {
    h = h * 16 + static_cast<unsigned long long>(static_cast<long long>(static_cast<signed char>(ch)));
    unsigned long long g = h & 0xF0000000ull;
    if (g) h = (h ^ (g >> 24)) & ~g;
  }
  return static_cast<unsigned>(h % buckets);
}

}  // namespace

TEST(HashTableSize, BucketCountFromTheFixedTable) {
  struct Case {
    unsigned count, buckets;
  } cases[] = {{0, 29},       {29, 29},           {30, 229},          {229, 229},         {230, 883},
               {5000, 8629},  {1000000, 1000619}, {9999991, 9999991}, {10000000, 9999991}, {4294967295u, 9999991}};
  for (const Case &c : cases) EXPECT_EQ(HashTable_BucketCount(c.count), c.buckets) << c.count;
}

TEST(HashTableSize, InitializeAllocatesNamesAndPool) {
  Names a(0);
  EXPECT_EQ(a.t.bucket_count, 29u);
  EXPECT_EQ(a.t.names_capacity, 29);
  EXPECT_EQ(a.t.pool_capacity, 232);
  EXPECT_EQ(a.t.nodes_capacity, 0);
  EXPECT_EQ(a.t.last_node, -1);
  EXPECT_EQ(a.names, a.t.names);
  EXPECT_EQ(a.pool, a.t.pool);
  Names b(30);
  EXPECT_EQ(b.t.bucket_count, 229u);
  EXPECT_EQ(b.t.nodes_capacity, 30);
  Names c(50000);
  EXPECT_EQ(c.t.nodes_capacity, 50001 / 10 + 1000);
}

TEST(HashTableSize, InitializeRefusesUsedCallerVariables) {
  HashTable t{};
  char **names = nullptr;
  char dummy = 0;
  char *pool = &dummy;
  EXPECT_EQ(HashTable_Initialize(&t, &names, &pool, 10), VXERR_INTERNAL_ERROR);
  EXPECT_EQ(names, nullptr);
  EXPECT_EQ(HashTable_Initialize(&t, nullptr, &pool, 10), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(HashTable_Delete(nullptr), VXERR_INTERNAL_ERROR);
}

TEST(HashTableNames, HashIsTheElfHashOfSignedCharacters) {
  Names n(1000);
  for (std::string s : {"", "x", "ROW1", "a_much_longer_column_name_0123456789", "\xe9t\xe9", "\xff\xfe\x80"}) {
    HashTable_Hash(&n.t, s.c_str());
    EXPECT_EQ(n.t.last_bucket, elf_bucket(s, n.t.bucket_count)) << s;
  }
}

TEST(HashTableNames, InsertLookupDuplicatesAndCase) {
  Names n(10);
  EXPECT_EQ(n.insert("x1", 10), 0);
  EXPECT_EQ(n.insert("X1", 11), 1);
  EXPECT_EQ(n.insert("", 12), 2);
  EXPECT_EQ(n.insert("x1", 99), -1);
  EXPECT_EQ(n.t.name_count, 3);
  int value = -5;
  EXPECT_EQ(n.lookup("x1", &value), 0);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(n.lookup("X1", &value), 1);
  EXPECT_EQ(value, 11);
  EXPECT_EQ(n.lookup("", &value), 2);
  EXPECT_EQ(value, 12);
  EXPECT_EQ(n.lookup("x2", &value), -1);
  EXPECT_EQ(HashTable_Lookup(&n.t, nullptr, &value), -1);
  EXPECT_STREQ(n.names[0], "x1");
  EXPECT_STREQ(n.names[1], "X1");
  EXPECT_STREQ(n.names[2], "");
  EXPECT_EQ(HashTable_Insert(&n.t, nullptr, 1, &n.names, &n.pool), -VXERR_ILLEGAL_NULL_POINTER);
}

TEST(HashTableNames, ChainsInOneBucketKeepEveryName) {
  // 29 buckets and far more names: long chains.
  Names n(0);
  std::vector<std::string> all;
  for (int i = 0; i < 2000; i++) all.push_back("c" + std::to_string(i));
  for (int i = 0; i < 2000; i++) ASSERT_EQ(n.insert(all[i], 3 * i), i);
  for (int i = 0; i < 2000; i++) {
    int value = -1;
    ASSERT_EQ(n.lookup(all[i], &value), i);
    ASSERT_EQ(value, 3 * i);
  }
  EXPECT_GT(n.t.probe_count, 0);
  for (int i = 0; i < 2000; i++) ASSERT_EQ(n.insert(all[i], 0), -1);
  EXPECT_EQ(n.t.name_count, 2000);
}

TEST(HashTableNames, PoolAndNameArrayMovesKeepEarlierNames) {
  Names n(0);  // 232-byte pool, 29 name slots
  std::vector<std::string> all;
  for (int i = 0; i < 300; i++) all.push_back(std::string(static_cast<size_t>(i % 97 + 1), static_cast<char>('A' + i % 26)) + std::to_string(i));
  all.push_back(std::string(5000, 'z'));  // longer than the pool at that point
  for (size_t i = 0; i < all.size(); i++) {
    ASSERT_EQ(n.insert(all[i], static_cast<int>(i)), static_cast<int>(i));
    // The caller's variables follow every move.
    ASSERT_EQ(n.names, n.t.names);
    ASSERT_EQ(n.pool, n.t.pool);
  }
  EXPECT_GE(n.t.names_capacity, static_cast<int>(all.size()));
  EXPECT_EQ((n.t.names_capacity - 29) % 100, 0);
  EXPECT_LE(n.t.pool_used, n.t.pool_capacity);
  for (size_t i = 0; i < all.size(); i++) {
    ASSERT_EQ(std::string(n.names[i]), all[i]) << i;
    ASSERT_GE(n.names[i], n.pool);
    ASSERT_LT(n.names[i], n.pool + n.t.pool_used);
    int value = -1;
    ASSERT_EQ(n.lookup(all[i], &value), static_cast<int>(i));
  }
  EXPECT_EQ(n.names[0], n.pool);
}

TEST(HashTableNames, ManyNamesAcrossBucketSizesAndNodeGrowth) {
  // Announced sizes from tiny to large; 150000 names pass the first node
  // growth step. Far more names than announced make long chains (slow), so
  // the smallest table takes fewer.
  struct Case {
    unsigned announced;
    int count;
  } cases[] = {{0, 20000}, {883, 150000}, {150000, 150000}};
  for (const Case &c : cases) {
    Names n(c.announced);
    const int count = c.count;
    for (int i = 0; i < count; i++) ASSERT_EQ(n.insert("name_" + std::to_string(i), i ^ 0x5555), i);
    EXPECT_GE(n.t.nodes_capacity, count);
    EXPECT_EQ(n.t.node_count, count);
    for (int i = 0; i < count; i += 7) {
      int value = -1;
      ASSERT_EQ(n.lookup("name_" + std::to_string(i), &value), i);
      ASSERT_EQ(value, i ^ 0x5555);
      ASSERT_STREQ(n.names[i], ("name_" + std::to_string(i)).c_str());
    }
    EXPECT_EQ(n.lookup("name_" + std::to_string(count), nullptr), -1);
  }
}

TEST(HashTableNames, ClearAndInitializeAgain) {
  Names n(5);
  n.insert("a", 1);
  HashTable_Delete(&n.t);
  EXPECT_EQ(n.t.heads, nullptr);
  EXPECT_EQ(n.t.nodes, nullptr);
  std::free(n.names);
  std::free(n.pool);
  n.names = nullptr;
  n.pool = nullptr;
  VXclearHashTable(&n.t);
  EXPECT_EQ(n.t.name_count, 0);
  EXPECT_EQ(n.t.bucket_count, 0u);
  EXPECT_EQ(n.t.last_node, -1);
  EXPECT_EQ(HashTable_Lookup(&n.t, "a", nullptr), -1);  // a cleared table finds nothing
  ASSERT_EQ(HashTable_Initialize(&n.t, &n.names, &n.pool, 100), 0);
  EXPECT_EQ(n.insert("a", 2), 0);
  int value = 0;
  EXPECT_EQ(n.lookup("a", &value), 0);
  EXPECT_EQ(value, 2);
}
