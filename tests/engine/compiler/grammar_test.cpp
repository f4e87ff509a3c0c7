// The static tables of the language compiler: grammar lists, their order,
// the pass-through states, and the per-token tables.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/compiler/grammar.h"
#include "engine/compiler/scanner.h"

namespace {

std::vector<std::pair<int32_t, int32_t>> list(int32_t s) {
  std::vector<std::pair<int32_t, int32_t>> out;
  for (int32_t i = NSINPT[s]; i < NSINPT[s + 1]; ++i) out.emplace_back(NSINTX[i], KOD2ST[i]);
  return out;
}

int32_t position(int32_t s, int32_t token) {
  auto l = list(s);
  for (size_t i = 0; i < l.size(); ++i)
    if (l[i].first == token) return int32_t(i);
  return -1;
}

TEST(Grammar, EveryStateHasAListOfValidTokensAndStates) {
  EXPECT_EQ(NSINPT[1], 1);
  EXPECT_EQ(NSINPT[167], 4867);
  for (int32_t s = 1; s <= TKA_NSTATES; ++s) {
    auto l = list(s);
    ASSERT_FALSE(l.empty()) << s;
    for (auto [token, next] : l) {
      EXPECT_TRUE(token >= 0 && token <= gnnsym) << s;
      EXPECT_TRUE(next >= 0 && next <= TKA_NSTATES) << s;
    }
  }
}

TEST(Grammar, PassThroughStates) {
  std::set<int32_t> zero_lists;
  for (int32_t s = 1; s <= TKA_NSTATES; ++s) {
    auto l = list(s);
    if (l.size() == 1 && l[0].second == 0) zero_lists.insert(s);
  }
  std::set<int32_t> want = {15,  93,  107, 114, 115, 117, 119, 120, 121, 124, 125, 134, 135, 139,
                            140, 141, 142, 144, 151, 152, 155, 160, 163, 29,  109, 111, 112, 113};
  EXPECT_EQ(zero_lists, want);
  EXPECT_EQ(list(29)[0].first, 21);
  EXPECT_EQ(list(109)[0].first, 1);
  EXPECT_EQ(list(15)[0].first, 0);
}

TEST(Grammar, MatchingOrderIsPartOfTheGrammar) {
  // After an operand: "<=" before "<", and the relations lead to state 6.
  EXPECT_LT(position(3, 22), position(3, 24));
  EXPECT_EQ(list(3)[size_t(position(3, 22))].second, 6);
  // The model head: "MODEL" first, "END" ends the model, "DATA:" before "DATA ".
  EXPECT_EQ(list(126)[0], std::make_pair(325, 127));
  EXPECT_EQ(list(126)[size_t(position(126, 20))].second, 15);
  EXPECT_LT(position(126, 293), position(126, 294));
  // Keywords before the name class at a statement start.
  EXPECT_LT(position(1, 20), position(1, 2));
  EXPECT_LT(position(1, 304), position(1, 2));
  // Row names: "[" name "]".
  EXPECT_EQ(list(21), (std::vector<std::pair<int32_t, int32_t>>{{2, 22}}));
  EXPECT_EQ(list(22), (std::vector<std::pair<int32_t, int32_t>>{{36, 23}}));
  // State 126 reaches @PSMSTINV( as an ordinary call.
  EXPECT_EQ(list(126)[size_t(position(126, 181))].second, 7);
}

TEST(TokenCodes, OpcodesArgumentsAndSections) {
  EXPECT_EQ(NSYM2KODE[1], -1000);
  EXPECT_EQ(NSYM2KODE[4], 22);
  EXPECT_EQ(NSYM2KODE[5], 31);
  EXPECT_EQ(NSYM2KODE[17], 43);
  EXPECT_EQ(NSYM2KODE[228], -23);
  EXPECT_EQ(NSYM2KODE[262], -57);
  EXPECT_EQ(NSYM2KODE[226], -22);
  EXPECT_EQ(NSYM2KODE[365], 338);
  EXPECT_EQ(NSYM2KODE[293], -1000);
  struct Allowance {
    int32_t token, nargs;
  } allowances[] = {{44, 1}, {45, 1}, {76, 2}, {74, 3}, {67, 4}, {361, 5}, {125, 6}, {107, 0},
                    {83, 0}, {210, 0}, {69, -1}, {72, -1}, {92, -1}, {98, -1}, {273, -1}, {275, -1}};
  for (auto a : allowances) EXPECT_EQ(NARGS[a.token - 43], a.nargs) << a.token;
  EXPECT_EQ(NMODELOK[82 - 43], 0) << "@DUAL( is not for the model section";
  EXPECT_EQ(NMODELOK[45 - 43], 1);
  EXPECT_EQ(NMODELOK[365 - 43], 1);
  EXPECT_EQ(NMODELOK[364 - 43], 0);
  EXPECT_EQ(NPAROK[3], 0);
  EXPECT_EQ(NPAROK[5], 1);
  EXPECT_EQ(NPAROK[236], 1);
  EXPECT_EQ(NPAROK[300], 0);
  EXPECT_EQ(NPAROK[365], 1);
  EXPECT_EQ(NUNARYM[0], 7);
  EXPECT_EQ(NUNARYM[1], 12);
}

}  // namespace
