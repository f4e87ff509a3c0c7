// Typed allocation helpers and the tokenizer.
#include "clib/base/alloc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(AllocTest, CountZeroStoresNullAndSucceeds) {
  int *ip = reinterpret_cast<int *>(0x1);
  double *dp = reinterpret_cast<double *>(0x1);
  char *cp = reinterpret_cast<char *>(0x1);
  char **cpp = reinterpret_cast<char **>(0x1);
  EXPECT_EQ(IntCalloc(&ip, 0, __FILE__, __LINE__), 0);
  EXPECT_EQ(ip, nullptr);
  EXPECT_EQ(DoubleMalloc(&dp, 0, __FILE__, __LINE__), 0);
  EXPECT_EQ(dp, nullptr);
  EXPECT_EQ(CharCalloc(&cp, 0, __FILE__, __LINE__), 0);
  EXPECT_EQ(cp, nullptr);
  EXPECT_EQ(CharPtrMalloc(&cpp, 0, __FILE__, __LINE__), 0);
  EXPECT_EQ(cpp, nullptr);
}

TEST(AllocTest, CallocMembersReturnZeroedBlocks) {
  int *ip = nullptr;
  ASSERT_EQ(IntCalloc(&ip, 5, __FILE__, __LINE__), 0);
  ASSERT_NE(ip, nullptr);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ip[i], 0);
  std::free(ip);

  double *dp = nullptr;
  ASSERT_EQ(DoubleCalloc(&dp, 7, __FILE__, __LINE__), 0);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(dp[i], 0.0);
  std::free(dp);

  char **cpp = nullptr;
  ASSERT_EQ(CharPtrCalloc(&cpp, 3, __FILE__, __LINE__), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(cpp[i], nullptr);
  std::free(cpp);

  int **ipp = nullptr;
  ASSERT_EQ(VXIIntPtrCalloc(&ipp, 4), 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ipp[i], nullptr);
  std::free(ipp);
}

TEST(AllocTest, ReallocOnNullAllocatesKeepsContentsAndFreesOnZero) {
  int *ip = nullptr;
  ASSERT_EQ(IntRealloc(&ip, 3, __FILE__, __LINE__), 0);
  ASSERT_NE(ip, nullptr);
  ip[0] = 10;
  ip[1] = 11;
  ip[2] = 12;
  ASSERT_EQ(IntRealloc(&ip, 1000, __FILE__, __LINE__), 0);
  EXPECT_EQ(ip[0], 10);
  EXPECT_EQ(ip[2], 12);
  ASSERT_EQ(IntRealloc(&ip, 2, __FILE__, __LINE__), 0);
  EXPECT_EQ(ip[1], 11);
  ASSERT_EQ(IntRealloc(&ip, 0, __FILE__, __LINE__), 0);
  EXPECT_EQ(ip, nullptr);  // freed (a leak would show under the sanitizer)

  double *dp = nullptr;
  ASSERT_EQ(DoubleRealloc(&dp, 2, __FILE__, __LINE__), 0);
  dp[1] = 2.5;
  ASSERT_EQ(DoubleRealloc(&dp, 50, __FILE__, __LINE__), 0);
  EXPECT_EQ(dp[1], 2.5);
  ASSERT_EQ(DoubleRealloc(&dp, 0, __FILE__, __LINE__), 0);
  EXPECT_EQ(dp, nullptr);

  int **ipp = nullptr;
  ASSERT_EQ(VXIIntPtrRealloc(&ipp, 2), 0);
  ASSERT_EQ(VXIIntPtrRealloc(&ipp, 0), 0);
  EXPECT_EQ(ipp, nullptr);
}

TEST(AllocTest, HugeCountsFailWith2001AndLeaveNoBlock) {
  // More bytes than can exist: the allocation fails cleanly.
  const vx_count_t huge = (static_cast<vx_count_t>(1) << 62);
  double *dp = nullptr;
  EXPECT_EQ(DoubleMalloc(&dp, huge, __FILE__, __LINE__), 2001);
  EXPECT_EQ(dp, nullptr);
  int *ip = nullptr;
  EXPECT_EQ(IntCalloc(&ip, huge, __FILE__, __LINE__), 2001);
  EXPECT_EQ(ip, nullptr);

  // A failed resize keeps the old block in the slot.
  ASSERT_EQ(IntMalloc(&ip, 4, __FILE__, __LINE__), 0);
  int *old = ip;
  EXPECT_EQ(IntRealloc(&ip, huge, __FILE__, __LINE__), 2001);
  EXPECT_EQ(ip, old);
  std::free(ip);

  // A negative count converted to unsigned is refused, slot untouched.
  char *cp = reinterpret_cast<char *>(0x2);
  EXPECT_EQ(CharMalloc(&cp, static_cast<vx_count_t>(-1), __FILE__, __LINE__), 2001);
  EXPECT_EQ(cp, reinterpret_cast<char *>(0x2));
}

TEST(AllocTest, RebasedPointerArrayKeepsOffsetsIntoMovedBlock) {
  char *old_block = static_cast<char *>(std::malloc(16));
  std::memcpy(old_block, "abc\0defgh\0ijklm", 16);
  char **ptrs = nullptr;
  ASSERT_EQ(CharPtrMalloc(&ptrs, 3, __FILE__, __LINE__), 0);
  ptrs[0] = old_block;
  ptrs[1] = old_block + 4;
  ptrs[2] = old_block + 9;

  char *new_block = static_cast<char *>(std::malloc(64));
  std::memcpy(new_block, old_block, 16);
  ASSERT_EQ(PACharPtrRealloc(&ptrs, new_block, 3, 3, __FILE__, __LINE__), 0);
  EXPECT_EQ(ptrs[0], new_block);
  EXPECT_EQ(ptrs[1], new_block + 4);
  EXPECT_EQ(ptrs[2], new_block + 9);

  // Growing keeps the first entries; shrinking to 0 frees.
  ASSERT_EQ(PACharPtrRealloc(&ptrs, new_block, 3, 10, __FILE__, __LINE__), 0);
  EXPECT_EQ(ptrs[2], new_block + 9);
  ASSERT_EQ(PACharPtrRealloc(&ptrs, new_block, 10, 0, __FILE__, __LINE__), 0);
  EXPECT_EQ(ptrs, nullptr);

  // Above 2^61 - 1 entries: refused, slot unchanged.
  ASSERT_EQ(CharPtrMalloc(&ptrs, 1, __FILE__, __LINE__), 0);
  char **keep = ptrs;
  EXPECT_EQ(PACharPtrRealloc(&ptrs, new_block, 1, static_cast<vx_count_t>(1) << 61, __FILE__, __LINE__), 2001);
  EXPECT_EQ(ptrs, keep);
  std::free(ptrs);
  std::free(old_block);
  std::free(new_block);
}

std::vector<std::string> tokens(const char *text, const char *delims) {
  std::string buf(text);
  std::vector<std::string> out;
  char *save = nullptr;
  for (char *t = VX_strtok_r(buf.data(), delims, &save); t; t = VX_strtok_r(nullptr, delims, &save))
    out.emplace_back(t);
  return out;
}

TEST(TokenizerTest, SplitsOnAnyDelimiterAndSkipsRuns) {
  struct Case {
    const char *text, *delims;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {",,a,b", ",", {"a", "b"}},
      {",,,", ",", {}},
      {"", ",", {}},
      {"one", ",", {"one"}},
      {" x \t y\t", " \t", {"x", "y"}},
      {"a;b,,c;", ";,", {"a", "b", "c"}},
  };
  for (const Case &c : cases) EXPECT_EQ(tokens(c.text, c.delims), c.want) << "text '" << c.text << "'";
}

TEST(TokenizerTest, EndOfTextLeavesSaveSlotAndKeepsReturningNull) {
  char buf[] = "a";
  char *save = nullptr;
  EXPECT_STREQ(VX_strtok_r(buf, ",", &save), "a");
  char *pos = save;
  EXPECT_EQ(VX_strtok_r(nullptr, ",", &save), nullptr);
  EXPECT_EQ(save, pos);
  EXPECT_EQ(VX_strtok_r(nullptr, ",", &save), nullptr);
}

}  // namespace
