// The instruction listing: one line per instruction in fixed columns, the
// layouts that print extra lines, and the stops at bad code.
#include <cstring>
#include <string>
#include <vector>

#include "../errors/errors_fixture.h"
#include "engine/compiler/listing.h"
#include "engine/symtab/table_access.h"

namespace {

class Listing : public EngineHeap {
 protected:
  CapturedUnit unit;
  int32_t block = 0;

  void SetUp() override {
    EngineHeap::SetUp();
    unit.attach(l);
  }
  void TearDown() override { rlsblk_(l, &block); }

  std::vector<std::string> list(const std::vector<int32_t> &words, int32_t first = 1, int32_t last = -1) {
    EXPECT_EQ(tka_tab::resize(h, l, tka_tab::kInt, &block, int32_t(words.size())), 0);
    for (size_t k = 0; k < words.size(); ++k) tka_tab::iput(h, l, block, int32_t(k) + 1, words[k]);
    if (last < 0) last = int32_t(words.size());
    intran_(h, l, &block, &first, &last);
    return unit.take(l);
  }
};

TEST_F(Listing, ColumnsOfPlainIntegerNumberAndRowKindLines) {
  double v = 2.0;
  int32_t d[2];
  std::memcpy(d, &v, sizeof v);
  auto lines = list({-16, 7, 1, d[0], d[1], 31, 0, 0, 0, 7, -15, 44});
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "         1)   LINEMARK           7");
  EXPECT_EQ(lines[1], "         3)   PUSHN             0.20000000D+01");
  EXPECT_EQ(lines[2], "         6)   ADD");
  EXPECT_EQ(lines[3], "         7)   ENDROW               EQ");
  // An unknown row kind is flagged and the walk goes on.
  EXPECT_EQ(lines[4], "         9)   ENDROW         *****>      7");
  // The closing mark prints the position of its data word.
  EXPECT_EQ(lines[5], "        12)   NOP )           44");
}

TEST_F(Listing, TextConstantsAreSkippedByTheirLength) {
  // 9 characters take three text words after the count.
  auto lines = list({13, 0, 31, 13, 9, 0, 0, 0, 32});
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2], "         4)   PUSH STR" + std::string(16, ' ') + "9");
  EXPECT_EQ(lines[3], "         9)   SUB");
}

TEST_F(Listing, EmptyRangeWritesNothing) { EXPECT_TRUE(list({31, 32}, 2, 1).empty()); }

TEST_F(Listing, InvalidOpcodeStopsTheListing) {
  l->nlasterrcode = 0;
  auto lines = list({31, 133, 32});
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "         1)   ADD");
  for (const std::string &s : lines) EXPECT_EQ(s.find("SUB"), std::string::npos);
  EXPECT_EQ(l->nlasterrcode, 9999);
}

TEST_F(Listing, BadVariableOperandHaltsTheListing) {
  auto lines = list({2, 0, 31});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], " *** HALTING TRANSLATION DUE TO ERROR ***");
}

}  // namespace

namespace {

TEST_F(Listing, WholeModelListsEachExpressionUnderItsHeading) {
  int32_t saved_inst = l->ixinst, saved_ptr = l->ixnptr, saved_num = l->numexp;
  int32_t inst = 0, ptr = 0;
  ASSERT_EQ(tka_tab::resize(h, l, tka_tab::kInt, &inst, 3), 0);
  ASSERT_EQ(tka_tab::resize(h, l, tka_tab::kInt, &ptr, 3), 0);
  for (int32_t k = 1; k <= 3; ++k) tka_tab::iput(h, l, inst, k, std::vector<int32_t>{31, 32, 33}[size_t(k - 1)]);
  // The second expression's start is marked negative and listed all the same.
  tka_tab::iput(h, l, ptr, 1, 1);
  tka_tab::iput(h, l, ptr, 2, -3);
  tka_tab::iput(h, l, ptr, 3, 4);
  l->ixinst = inst;
  l->ixnptr = ptr;
  l->numexp = 2;
  int32_t nsubs = l->nsubmods, nsets = l->nsets, natw = l->natwrites, nposd = l->nposd;
  l->nsubmods = l->nsets = l->natwrites = l->nposd = 0;
  shoins_(h, l);
  auto lines = unit.take(l);
  l->ixinst = saved_inst;
  l->ixnptr = saved_ptr;
  l->numexp = saved_num;
  l->nsubmods = nsubs;
  l->nsets = nsets;
  l->natwrites = natw;
  l->nposd = nposd;
  rlsblk_(l, &inst);
  rlsblk_(l, &ptr);
  std::vector<std::string> want = {"",
                                   "    EXPRESSION:      1",
                                   "    " + std::string(18, '-'),
                                   "         1)   ADD",
                                   "         2)   SUB",
                                   "",
                                   "    EXPRESSION:      2",
                                   "    " + std::string(18, '-'),
                                   "         3)   MUL",
                                   ""};
  ASSERT_EQ(lines.size(), want.size());
  for (size_t k = 0; k < want.size(); ++k) {
    std::string got = lines[k];
    while (!got.empty() && got.back() == ' ') got.pop_back();
    EXPECT_EQ(got, want[k]) << k;
  }
}

}  // namespace

namespace {

TEST_F(Listing, NoSetsAndNoProceduresDisplayNothing) {
  int32_t nsets = l->nsets, nprocs = l->nprocs;
  l->nsets = l->nprocs = 0;
  shoset_(h, l);
  shoprocs_(h, l);
  l->nsets = nsets;
  l->nprocs = nprocs;
  EXPECT_TRUE(unit.take(l).empty());
}

}  // namespace
