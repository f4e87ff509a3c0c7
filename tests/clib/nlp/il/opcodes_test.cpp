// Opcode catalogue: names, operand classes, lengths and stack effects.
#include <gtest/gtest.h>

#include <vector>

#include "clib/nlp/il/opcodes.h"

TEST(Opcodes, CatalogueCoversNamedCodes) {
  int named = 0, unnamed = 0;
  for (int c = 990; c <= 1200; ++c) {
    if (!vxi_ep_is_opcode(c)) continue;
    (code2str(c)[0] ? named : unnamed)++;
    if (code2str(c)[0]) EXPECT_EQ(str2code(code2str(c)), c) << c;
  }
  EXPECT_EQ(named, 189);
  EXPECT_EQ(unnamed, 2);
  EXPECT_FALSE(vxi_ep_is_opcode(1000));
  EXPECT_FALSE(vxi_ep_is_opcode(1099));
  EXPECT_FALSE(vxi_ep_is_opcode(1193));
  EXPECT_FALSE(vxi_ep_is_opcode(0));
  EXPECT_TRUE(vxi_ep_is_opcode(EP_LNPSNX));
  EXPECT_EQ(EP_PLUS, 1001);
  EXPECT_EQ(EP_CENSOR, 1192);
}

TEST(Opcodes, NameConversion) {
  EXPECT_EQ(str2code("EP_PUSH_SPAR"), 1092);
  EXPECT_EQ(str2code("EP_PUSH_SVAR"), 1092);
  EXPECT_STREQ(code2str(1092), "EP_PUSH_SPAR");
  EXPECT_EQ(EP_PUSH_SPAR, EP_PUSH_SVAR);
  EXPECT_STREQ(code2str(1096), "");
  EXPECT_STREQ(code2str(1099), "");
  EXPECT_STREQ(code2str(EP_MINUS), "EP_MINUS");
  EXPECT_EQ(str2code("EP_NOSUCH"), -1);
  EXPECT_EQ(str2code("ep_plus"), -1);
  EXPECT_EQ(str2code(""), -1);
  EXPECT_EQ(str2code(nullptr), -1);
}

TEST(Opcodes, OperandClasses) {
  const int one[] = {EP_USER, EP_SUM, EP_AVG, EP_MIN, EP_MAX, EP_NPV, EP_VAND, EP_VOR,
                     EP_PUSH_NUM, EP_PUSH_VAR, EP_MULTINV, EP_USRCOD, EP_SUMIF, EP_VMULT,
                     EP_PUSH_STR, EP_PUSH_SVAR, EP_MLTNMINV, EP_STDEV, EP_QUADPROD,
                     EP_LOGSUMEXP, EP_LOGSUMAEXP, EP_POLYNOMIAL};
  const int many[] = {EP_VPUSH_NUM, EP_VPUSH_VAR, EP_VPUSH_STR, EP_LSQ,
                      EP_POSD, EP_SETS, EP_CARD, EP_ALLDIFF};
  int n1 = 0, n2 = 0, nm = 0;
  for (int c = 1001; c <= 1192; ++c) {
    n1 += comp1_arg_ok(c);
    n2 += comp2_arg_ok(c);
    nm += many_arg_ok(c);
  }
  EXPECT_EQ(n1, (int)std::size(one));
  EXPECT_EQ(n2, 2);
  EXPECT_EQ(nm, (int)std::size(many));
  for (int c : one) EXPECT_TRUE(comp1_arg_ok(c)) << c;
  for (int c : many) EXPECT_TRUE(many_arg_ok(c)) << c;
  EXPECT_TRUE(comp2_arg_ok(EP_SUMPROD));
  EXPECT_TRUE(comp2_arg_ok(EP_VLOOKUP));
  EXPECT_FALSE(comp1_arg_ok(0));
  EXPECT_FALSE(many_arg_ok(1099));
}

struct LenCase {
  std::vector<int> code;
  int len;
  long taken, pushed;
};

TEST(Opcodes, LengthsAndStackEffects) {
  const LenCase cases[] = {
      {{EP_PLUS}, 1, 2, 1},
      {{EP_PI}, 1, 0, 1},
      {{0}, 1, 0, 0},
      {{EP_PUSH_NUM, -6}, 2, 0, 1},
      {{EP_USRCOD, 49152}, 2, 0, 0},
      {{EP_SUM, 4}, 2, 4, 1},
      {{EP_SUMIF, 3}, 2, 7, 1},
      {{EP_LOGSUMAEXP, 3}, 2, 6, 1},
      {{EP_POLYNOMIAL, 2}, 2, 4, 1},
      {{EP_QUADPROD, 2}, 2, 6, 1},
      {{EP_SUMPROD, 3, 2}, 3, 6, 1},
      {{EP_VLOOKUP, 3, 1}, 3, 7, 1},
      {{EP_VPUSH_VAR, 3, 0, 1, 2}, 5, 0, 3},
      {{EP_POSD, 7, 1, 0, 0, 0}, 6, 0, 1},
      {{EP_SETS, 1, 2, 5, 6}, 5, 0, 1},
      {{EP_ALLDIFF, 1, 0, 0, 9}, 5, 0, 1},
      {{EP_LSQ, 2, 1, 0, 0, 0, 0, 0}, 8, 0, 0},
  };
  for (const LenCase &c : cases) {
    int end = (int)c.code.size();
    EXPECT_EQ(vxi_ep_length(c.code.data(), 0, end), c.len) << c.code[0];
    long t = -9, p = -9;
    ASSERT_EQ(vxi_ep_stack_effect(c.code.data(), 0, end, &t, &p), 0) << c.code[0];
    EXPECT_EQ(t, c.taken) << c.code[0];
    EXPECT_EQ(p, c.pushed) << c.code[0];
    // One word short: the instruction runs past the end.
    if (c.len > 1) EXPECT_EQ(vxi_ep_length(c.code.data(), 0, end - 1), -1) << c.code[0];
  }
}

TEST(Opcodes, MalformedInstructions) {
  const int bad[][3] = {{1099, 0, 0}, {1000, 0, 0}, {EP_VPUSH_NUM, -1, 0}, {-5, 0, 0}};
  for (const auto &b : bad) EXPECT_EQ(vxi_ep_length(b, 0, 3), -1) << b[0];
  const int huge[] = {EP_VPUSH_VAR, 2147483647};
  EXPECT_EQ(vxi_ep_length(huge, 0, 2), -1);
  const int neg[] = {EP_SUM, -2};
  long t, p;
  EXPECT_EQ(vxi_ep_stack_effect(neg, 0, 2, &t, &p), -1);
}
