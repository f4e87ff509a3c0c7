// The compiled instruction list: word layouts, text and number constants,
// expression pointers and walking a list.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../symtab/engine_heap_fixture.h"
#include "engine/compiler/compiler_services.h"
#include "engine/compiler/ilist.h"

namespace {

class IList : public EngineHeap {
 protected:
  const int32_t *words() { return tka_block(h, l, l->ixinst); }
};

TEST_F(IList, ConstantsOccupyTheirWords) {
  int32_t e = 0;
  tka_ilist_append_number(h, l, 3.25, &e);
  EXPECT_EQ(l->numins, 3) << "PUSHN takes three words";
  double back = 0;
  std::memcpy(&back, words() + 1, sizeof back);
  EXPECT_EQ(back, 3.25);
  tka_ilist_append(h, l, 13, &e);
  tka_ilist_append_text(h, l, "", 0, &e);
  EXPECT_EQ(l->numins, 5) << "an empty text is its count word";
  tka_ilist_append(h, l, 13, &e);
  tka_ilist_append_text(h, l, "HELLO", 5, &e);
  EXPECT_EQ(l->numins, 9) << "five characters take the count and two words";
  char text[16];
  int32_t len = 0;
  EXPECT_EQ(tka_ilist_read_text(words(), 7, text, 16, &len), 10);
  EXPECT_EQ(std::string(text, size_t(len)), "HELLO");
  EXPECT_GE(l->maxins, 1000);
}

TEST_F(IList, WalkingFollowsEveryLayoutFamily) {
  std::vector<int32_t> code = {-1,  -16, 12,             // BEGROW, LINEMARK 12
                               1,   0,   0,              // PUSHN
                               3,   2,   5,              // PUSHS k=2 s=5
                               17,  2,   1,  2,          // SOLVE over two submodels
                               154, 1,   7,  -4,         // RANK with one key pair
                               143, 1,   0,  2, 5, 1, -16, 40, 7, 4,  // output TEXT, right count 2
                               323, 4,   2,  0x41414141, 1, 0x42424242,  // ITERATESET
                               21,  0,   1};             // NEGATE, ENDROW kind 1
  std::vector<int32_t> starts;
  int32_t end = int32_t(code.size()) + 1;
  for (int32_t p = 1; p < end;) {
    starts.push_back(p);
    p = tka_ilist_next(code.data(), p, end);
    ASSERT_GT(p, 0) << "walk stopped at " << starts.back();
  }
  EXPECT_EQ(starts, (std::vector<int32_t>{1, 2, 4, 7, 10, 14, 18, 28, 34, 35}));
  std::vector<int32_t> bad = {133, 0};
  EXPECT_EQ(tka_ilist_next(bad.data(), 1, 3), -1);
  std::vector<int32_t> out_of_range = {339};
  EXPECT_EQ(tka_ilist_next(out_of_range.data(), 1, 2), -1);
  std::vector<int32_t> cut = {17, 5, 1};
  EXPECT_EQ(tka_ilist_next(cut.data(), 1, 4), -1) << "operands past the end";
}

TEST_F(IList, MnemonicsAndFamilies) {
  EXPECT_STREQ(tka_opcode_text(-1), "BEGROW");
  EXPECT_STREQ(tka_opcode_text(-15), "NOP )");
  EXPECT_STREQ(tka_opcode_text(171), "PBETAPDF");
  EXPECT_STREQ(tka_opcode_text(236), "PPOISCDF");
  EXPECT_STREQ(tka_opcode_text(243), "SPDSTBTBN");
  EXPECT_STREQ(tka_opcode_text(25), "X");
  EXPECT_STREQ(tka_opcode_text(300), "?");
  EXPECT_EQ(tka_opcode_layout(243), TKA_OPL_INVALID);
  EXPECT_EQ(tka_opcode_layout(25), TKA_OPL_PLAIN);
  EXPECT_EQ(tka_opcode_layout(260), TKA_OPL_INT);
  EXPECT_EQ(tka_opcode_layout(95), TKA_OPL_SET_OR_NONE);
}

TEST_F(IList, ExpressionPointersGrowAndReadAbsoluteValues) {
  int32_t e = 0;
  for (int k = 1; k <= 100; ++k) {
    int32_t start = l->numins + 1;
    tka_ilist_append(h, l, -1, &e);
    tka_ilist_append(h, l, 0, &e);
    tka_ilist_append(h, l, 1, &e);
    tka_ilist_close_expression(h, l, start, k % 2, &e);
    ASSERT_EQ(e, 0);
  }
  EXPECT_EQ(l->numexp, 100);
  EXPECT_GE(l->maxexp, 100);
  int32_t first = 0, end = 0;
  tka_ilist_expression_range(h, l, 100, &first, &end);
  EXPECT_EQ(first, 298);
  EXPECT_EQ(end, 301) << "one past the last word";
  tka_block(h, l, l->ixnptr)[99] = -298;
  tka_ilist_expression_range(h, l, 100, &first, &end);
  EXPECT_EQ(first, 298);
}

TEST(CompilerHelpers, WholeNumbersAndPackedWords) {
  struct Case {
    double v;
    bool ok;
    int32_t out;
  } cases[] = {{7.000000001, true, 7}, {-3.5, false, -3}, {2147483640.0, true, 2147483640}, {-12.0, true, -12}};
  for (auto c : cases) {
    double v = c.v;
    int32_t out = 0;
    EXPECT_EQ(tka_true(doubletoint_(&v, &out)), c.ok) << c.v;
    EXPECT_EQ(out, c.out) << c.v;
  }
  double big = 3e9;
  int32_t out = 5;
  EXPECT_FALSE(tka_true(doubletoint_(&big, &out)));
  EXPECT_EQ(out, 5);
  int32_t word = 0, four = 4;
  cpack_(&four, "ABCD", &word);
  EXPECT_EQ(word & 0xFF, 'A') << "the first character in the lowest-addressed byte";
}

}  // namespace
