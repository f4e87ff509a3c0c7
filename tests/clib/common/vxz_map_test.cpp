// Text-keyed pointer map and integer-to-text conversions.
#include "clib/common/vxz_map.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

char *heap_text(const char *s) {
  char *p = static_cast<char *>(std::malloc(std::strlen(s) + 1));
  std::strcpy(p, s);
  return p;
}

class MapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    map_ = vxz_map_new(static_cast<unsigned long>(-1));
    ASSERT_NE(map_, nullptr);
  }
  void TearDown() override {
    vxz_map_free(&map_);
    EXPECT_EQ(map_, nullptr);
    vxz_map_set_loglev(0);
  }
  vxz_map_t *map_ = nullptr;
};

TEST_F(MapTest, SetGetReplaceRemove) {
  char *first = heap_text("first");
  char *second = heap_text("second");
  EXPECT_EQ(vxz_map_set(map_, "k", first), 0);
  EXPECT_EQ(vxz_map_get(map_, "k"), first);
  // Replacing keeps one entry with the new value; the old value is still
  // the caller's (freed here, so a double free would show).
  EXPECT_EQ(vxz_map_set(map_, "k", second), 0);
  EXPECT_EQ(vxz_map_get(map_, "k"), second);
  EXPECT_EQ(vxz_map_count(map_), 1u);
  std::free(first);
  // Removing hands the value back to the caller as well.
  EXPECT_EQ(vxz_map_set(map_, "k", nullptr), 0);
  EXPECT_EQ(vxz_map_get(map_, "k"), nullptr);
  EXPECT_EQ(vxz_map_count(map_), 0u);
  std::free(second);
}

TEST_F(MapTest, KeysAreCopiedAndOrderedIndependently) {
  char key[8] = "abc";
  ASSERT_EQ(vxz_map_set(map_, key, heap_text("v1")), 0);
  std::strcpy(key, "zzz");  // the map keeps its own copy of the key
  EXPECT_STREQ(static_cast<char *>(vxz_map_get(map_, "abc")), "v1");
  EXPECT_EQ(vxz_map_get(map_, "zzz"), nullptr);
  for (int i = 0; i < 200; ++i) {
    std::string k = "key" + std::to_string(i);
    ASSERT_EQ(vxz_map_set(map_, k.c_str(), heap_text(k.c_str())), 0);
  }
  EXPECT_EQ(vxz_map_count(map_), 201u);
  for (int i = 0; i < 200; i += 37) {
    std::string k = "key" + std::to_string(i);
    EXPECT_STREQ(static_cast<char *>(vxz_map_get(map_, k.c_str())), k.c_str());
  }
  // vxz_map_free in TearDown releases all remaining values and keys.
}

TEST_F(MapTest, NullArgumentsAndAbsentKeys) {
  EXPECT_EQ(vxz_map_set(nullptr, "k", nullptr), -1);
  EXPECT_EQ(vxz_map_set(map_, nullptr, nullptr), -1);
  EXPECT_EQ(vxz_map_get(nullptr, "k"), nullptr);
  EXPECT_EQ(vxz_map_get(map_, nullptr), nullptr);
  vxz_map_free(nullptr);
  vxz_map_t *none = nullptr;
  vxz_map_free(&none);

  vxz_map_set_loglev(1);
  testing::internal::CaptureStdout();
  EXPECT_EQ(vxz_map_set(map_, "missing", nullptr), 0);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "Warning: cannot delete node, key='missing' not found\n");
}

TEST_F(MapTest, TextValuesAreOwnedCopies) {
  char text[8] = "hello";
  ASSERT_EQ(vxz_map_set_x(map_, "t", text), 0);
  text[0] = 'j';
  EXPECT_STREQ(static_cast<char *>(vxz_map_get(map_, "t")), "hello");
  ASSERT_EQ(vxz_map_set_x(map_, "t", "again"), 0);  // old copy released by the map
  EXPECT_STREQ(static_cast<char *>(vxz_map_get(map_, "t")), "again");
  ASSERT_EQ(vxz_map_set_x(map_, "t", nullptr), 0);
  EXPECT_EQ(vxz_map_get(map_, "t"), nullptr);
  EXPECT_EQ(vxz_map_set_x(map_, "absent", nullptr), 0);
}

TEST_F(MapTest, PointerKeysFindObjects) {
  int a = 0, b = 0;
  char ka[32], kb[32];
  int na = vxz_map_ptr2str(&a, ka, sizeof ka);
  vxz_map_ptr2str(&b, kb, sizeof kb);
  EXPECT_EQ(na, static_cast<int>(std::strlen(ka)));
  EXPECT_STRNE(ka, kb);
  ASSERT_EQ(vxz_map_set_x(map_, ka, "A"), 0);
  ASSERT_EQ(vxz_map_set_x(map_, kb, "B"), 0);
  EXPECT_STREQ(static_cast<char *>(vxz_map_get(map_, ka)), "A");
  EXPECT_STREQ(static_cast<char *>(vxz_map_get(map_, kb)), "B");
  char tiny[4];
  EXPECT_LE(vxz_map_ptr2str(&a, tiny, sizeof tiny), 3);
  EXPECT_EQ(std::strlen(tiny), 3u);
}

TEST(MapLimitTest, RefusesEntriesBeyondItsLimit) {
  vxz_map_t *m = vxz_map_new(2);
  ASSERT_EQ(vxz_map_set_x(m, "a", "1"), 0);
  ASSERT_EQ(vxz_map_set_x(m, "b", "2"), 0);
  EXPECT_EQ(vxz_map_set_x(m, "c", "3"), 2015);
  EXPECT_EQ(vxz_map_get(m, "c"), nullptr);
  EXPECT_EQ(vxz_map_set_x(m, "a", "9"), 0);  // replacing stays within the limit
  EXPECT_STREQ(static_cast<char *>(vxz_map_get(m, "a")), "9");
  vxz_map_free(&m);
}

TEST(NumberTextTest, IntegersInAnyRadix) {
  struct Case {
    long value;
    int radix;
    const char *want;
  };
  const Case cases[] = {
      {255, 16, "ff"},   {-10, 2, "-1010"}, {0, 10, "0"},           {31, 32, "v"},
      {32, 32, "10"},    {-1, 10, "-1"},    {INT_MAX, 10, "2147483647"}, {7, 8, "7"},
      {1000, 36, "1000"},  // radix outside 2..32 falls back to 10
  };
  char buf[80];
  for (const Case &c : cases)
    EXPECT_STREQ(VXI_itoa(static_cast<int>(c.value), buf, c.radix), c.want) << c.value << " r" << c.radix;
  EXPECT_STREQ(VXI_ltoa(2147483648L, buf, 10), "2147483648");
  EXPECT_STREQ(VXI_ltoa(-4294967296L, buf, 16), "-100000000");
  EXPECT_STREQ(VXI_ltoa(LONG_MIN, buf, 2),
               "-1000000000000000000000000000000000000000000000000000000000000000");
  EXPECT_STREQ(VXI_itoa(INT_MIN, buf, 10), "-2147483648");
}

TEST(NumberTextTest, StrrevReversesInPlace) {
  const char *cases[][2] = {{"", ""}, {"a", "a"}, {"ab", "ba"}, {"abc", "cba"}, {"abcd", "dcba"}};
  for (auto &c : cases) {
    char buf[8];
    std::strcpy(buf, c[0]);
    EXPECT_STREQ(VXI_strrev(buf), c[1]);
  }
}

}  // namespace
