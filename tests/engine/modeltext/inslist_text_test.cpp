// Instruction lists written as algebraic text: operator parentheses of
// foreign lists, the marker forms of native lists, functions, relations,
// failures, and the legal form of names.
#include "engine/modeltext/inslist_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../symtab/engine_heap_fixture.h"
#include "engine/symtab/table_access.h"
#include "varno.h"

namespace {

// Variables named by the passed name tables: A B C D X Y Z (0-based 0..6).
enum { A, B, C, D, X, Y, Z };
const char *const kNames[] = {"A", "B", "C", "D", "X", "Y", "Z"};

class InsListText : public EngineHeap {
 protected:
  int32_t names = 0, ends = 0;
  std::vector<double> pool;

  void SetUp() override {
    EngineHeap::SetUp();
    l->nobj = 1;
    l->iplinlen = 85;
    std::string all;
    std::vector<int32_t> e;
    for (const char *n : kNames) {
      all += n;
      e.push_back(int32_t(all.size()));
    }
    int32_t type = 1, size = int32_t(all.size()), err = 0;
    setblk_(&type, &size, h, l, &names, &err);
    ASSERT_EQ(err, 0);
    type = 2;
    size = int32_t(e.size());
    setblk_(&type, &size, h, l, &ends, &err);
    ASSERT_EQ(err, 0);
    std::memcpy(tka_tab::cblk(h, l, names), all.data(), all.size());
    for (size_t i = 0; i < e.size(); ++i) tka_tab::iput(h, l, ends, int32_t(i + 1), e[i]);
  }

  // Code words: helpers for pushes.
  std::vector<int32_t> num(double v) {
    pool.push_back(v);
    return {EP_PUSH_NUM, int32_t(pool.size() - 1)};
  }
  static std::vector<int32_t> var(int32_t v) { return {EP_PUSH_VAR, v}; }

  struct Result {
    int32_t nerr;
    std::string text;
  };
  Result convert(const std::vector<std::vector<int32_t>> &pieces, int32_t type, int32_t row = 2) {
    std::vector<int32_t> codes{77};  // a word before the row: the start is honoured
    for (const auto &p : pieces) codes.insert(codes.end(), p.begin(), p.end());
    codes.push_back(88);
    std::vector<double> constants = pool.empty() ? std::vector<double>{0.0} : pool;
    int64_t ilist = reinterpret_cast<int64_t>(codes.data());
    int64_t vlist = reinterpret_cast<int64_t>(constants.data());
    int32_t start = 2, len = int32_t(codes.size()) - 2, nrowlen = -1, nerr = -1;
    int64_t text = -1;
    logical32 passed = TKA_TRUE;
    int32_t zero = 0;
    inslisttotextnl3_(h, l, &row, &ilist, &vlist, &start, &len, &text, &nrowlen, &type, &passed,
                      &zero, &zero, &names, &ends, &nerr);
    Result r{nerr, ""};
    if (nerr == 0) {
      r.text.assign(reinterpret_cast<const char *>(text), size_t(nrowlen));
      rlsblkcm_(&text);
    } else {
      EXPECT_EQ(text, 0);
      EXPECT_EQ(nrowlen, 0);
    }
    return r;
  }
};

const std::vector<int32_t> PLUS{EP_PLUS}, MINUS{EP_MINUS}, MUL{EP_MULTIPLY}, DIV{EP_DIVIDE},
    NEG{EP_NEGATE}, NATIVE{EP_USRCOD, -101}, PARENS{EP_USRCOD, -200};

TEST_F(InsListText, ForeignListsGetTheParenthesesOfTheirStructure) {
  struct Case {
    std::vector<std::vector<int32_t>> codes;
    int32_t type;
    std::string text;
  };
  const Case cases[] = {
      {{var(X), var(Y), PLUS}, 1, " X + Y <= 0"},
      {{num(0), var(X), PLUS}, 2, " X = 0"},
      {{num(1), var(X), MUL}, 3, " X >= 0"},
      {{var(X), var(Y), PLUS, var(Z), MUL}, 3, " ( X + Y) * Z >= 0"},
      {{var(X), var(Y), var(Z), MUL, MINUS}, 4, " X - ( Y * Z)"},
      {{var(X), var(Y), MINUS, var(Z), PLUS}, 5, " X - Y + Z"},
      {{var(X), var(Y), var(Z), MINUS, DIV}, 4, " X / ( Y - Z)"},
      {{var(X), NEG}, 4, " - ( X)"},
      {{var(X), var(Y), PLUS, NEG}, 4, " - ( X + Y)"},
      {{num(-2.5), var(X), MUL, num(1e-7), PLUS}, 1, " -2.5 * X + 1e-07 <= 0"},
      {{var(X), {EP_POSATE}, {0}}, 4, " X"},
      {{var(X), var(Y), {EP_LTOREQ}}, 4, " X #LE# Y"},
      {{var(X), {EP_NOT}}, 4, " #NOT# ( X)"},
  };
  for (const Case &c : cases) {
    Result r = convert(c.codes, c.type);
    EXPECT_EQ(r.nerr, 0) << c.text;
    EXPECT_EQ(r.text, c.text);
  }
}

TEST_F(InsListText, Functions) {
  struct Case {
    std::vector<std::vector<int32_t>> codes;
    std::string text;
  };
  const Case cases[] = {
      {{var(X), num(3), {EP_MOD}}, " @MOD( X,  3)"},
      {{{EP_PI}}, " @PI()"},
      {{{EP_USER, 0}}, " @USER()"},
      {{var(X), {EP_LN}}, " @LOG( X)"},
      {{var(A), var(B), {EP_SUM, 2}}, " ( ( A) + ( B))"},
      {{var(A), var(B), var(C), {EP_MAX, 3}}, " @SMAX( A,  B,  C)"},
      {{var(A), var(B), {EP_AVG, 2}}, " ( ( A) + ( B)) / 2"},
      {{var(A), var(B), var(C), {EP_IF}}, " @IF( A,  B,  C)"},
      {{var(X), var(Y), PLUS, {EP_EXP}, num(2), MUL}, " @EXP( X + Y) * 2"},
      // t = 2 elements of v = 2 vectors: A B (first vector), C D (second).
      {{var(A), var(B), var(C), var(D), {EP_SUMPROD, 2, 2}}, " A * C + B * D"},
      {{var(A), var(B), var(C), var(D), {EP_SUMPROD, 2, 2}, var(X), MUL}, " ( A * C + B * D) * X"},
  };
  for (const Case &c : cases) {
    Result r = convert(c.codes, 4);
    EXPECT_EQ(r.nerr, 0) << c.text;
    EXPECT_EQ(r.text, c.text);
  }
}

TEST_F(InsListText, NativeListsKeepTheirMarkedForm) {
  struct Case {
    std::vector<std::vector<int32_t>> codes;
    int32_t type;
    std::string text;
  };
  const std::vector<int32_t> POW{EP_POWER, EP_USRCOD, -201};
  const Case cases[] = {
      {{NATIVE, var(X), var(Y), PLUS, PARENS, num(3), MUL, num(5), MINUS}, 1, " ( X + Y) * 3 <= 5"},
      {{NATIVE, var(X), var(Y), var(Z), MUL, MINUS, num(5), MINUS}, 2, " X - Y * Z = 5"},
      {{NATIVE, var(X), num(2), POW}, 4, " @POW( X,  2)"},
      {{NATIVE, var(X), num(2), {EP_POWER}}, 4, " X ^ 2"},
      {{NATIVE, var(X), NEG, num(1), MINUS}, 3, " - X >= 1"},
      // a subtraction that is not the last code is an operator
      {{NATIVE, var(X), var(Y), MINUS}, 5, " X - Y"},
  };
  for (const Case &c : cases) {
    Result r = convert(c.codes, c.type);
    EXPECT_EQ(r.nerr, 0) << c.text;
    EXPECT_EQ(r.text, c.text);
  }
}

TEST_F(InsListText, ObjectiveRowsAndTypesWithoutRelation) {
  // Row 1 with an objective is the objective: no property is asked; a type
  // from 1 to 3 still gets its relation.
  EXPECT_EQ(convert({var(X)}, 1, 1).text, " X <= 0");
  EXPECT_EQ(convert({var(X)}, 4, 1).text, " X");
  EXPECT_EQ(convert({var(X)}, 5, 3).text, " X");
}

TEST_F(InsListText, InstructionsThatCannotBeWritten) {
  struct Case {
    std::vector<std::vector<int32_t>> codes;
    int32_t code;
  };
  const Case cases[] = {
      {{{1090, 0}}, 1090},  // string push
      {{var(X), {EP_PERCENT}}, EP_PERCENT},
      {{var(X), {1189}}, 1189},              // no language text
      {{var(X), {EP_RADIANS}}, EP_RADIANS},  // no function text
      {{{999}}, 999},
      {{{1193}}, 1193},
      {{var(X), PLUS}, EP_PLUS},  // too few operands
      {{var(X), {EP_MOD}}, EP_MOD},
      {{var(A), {EP_SUMPROD, 2, 2}}, EP_SUMPROD},
      {{{EP_PUSH_VAR, 99}}, EP_PUSH_VAR},  // no such passed name
      {{}, 0},                             // nothing left to write
  };
  for (const Case &c : cases) {
    l->ierr[1] = -1;
    Result r = convert(c.codes, 1);
    EXPECT_EQ(r.nerr, 3) << c.code;
    EXPECT_EQ(l->ierr[1], c.code);
  }
}

TEST_F(InsListText, MoreThan2048ObjectsFailWith5) {
  std::vector<std::vector<int32_t>> codes;
  for (int i = 0; i < 2049; ++i) codes.push_back(var(X));
  EXPECT_EQ(convert(codes, 1).nerr, 5);
  codes.pop_back();
  for (int i = 0; i < 2047; ++i) codes.push_back(PLUS);
  Result r = convert(codes, 4);
  EXPECT_EQ(r.nerr, 0);
  EXPECT_EQ(r.text.size(), 2048u * 2 + 2047u * 2);
}

TEST_F(InsListText, FunctionTableAgreesWithTheInstructionCatalogue) {
  struct Op {
    int32_t code, fixed, count;
  };
  enum {
    EPS_FIX = 1,
    EPS_N,
    EPS_2N,
    EPS_2N1,
    EPS_N2,
    EPS_NM,
    EPS_MM1,
    EPS_PUSH,
    EPS_VPUSH,
    EPS_NONE,
    EPS_BLOCK,
    EPS_BLOCK0
  };
  const Op ops[] = {
#define EP_OP(code, name, operands, stack, count) {code, stack, count},
#define EP_OP_ALIAS(code, name, alias, operands, stack, count) {code, stack, count},
#define EP_OP_UNNAMED(code, ident, operands, stack, count) {code, stack, count},
#include "varno/instruct.def"
#undef EP_OP
#undef EP_OP_ALIAS
#undef EP_OP_UNNAMED
  };
  int listed = 0;
  for (const Op &op : ops) {
    int32_t args = tka_api_function_args(op.code);
    if (args == -2) continue;
    ++listed;
    std::string text = tka_api_function_text(op.code);
    EXPECT_EQ(text.back(), '(') << op.code;
    if (args >= 0) {
      EXPECT_EQ(op.fixed, EPS_FIX) << op.code;
      EXPECT_EQ(op.count, args) << op.code;
    } else {
      EXPECT_EQ(op.fixed, EPS_N) << op.code;
    }
  }
  EXPECT_EQ(listed, 126);
}

TEST(LegalName, Forms) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"FLOW(A,B)", "FLOW_A_B"}, {"X(1, 2)", "X_1_2"}, {"2ND", "_2ND"}, {"x.1", "__1"},
      {"COST", "COST"},          {"A-B )", "A_B"},
  };
  for (const Case &c : cases) {
    std::string out(c.in.size() + 1, '?');
    int32_t n = int32_t(c.in.size());
    legalname_(c.in.data(), out.data(), &n);
    EXPECT_EQ(out.substr(0, size_t(n)), c.out);
  }
  char out[4] = "abc";
  int32_t n = 0;
  legalname_("", out, &n);
  EXPECT_EQ(n, 0);
  EXPECT_STREQ(out, "abc");
}

}  // namespace
