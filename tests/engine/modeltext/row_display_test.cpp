// Display of generated rows: linear rows read back from a library model,
// nonlinear rows from scalar instruction lists, the token reader and the
// wrapping of both line fillers.
#include "engine/modeltext/row_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/modeltext/text_stack.h"
#include "library_model_fixture.h"

namespace {

class RowDisplay : public LibraryModel {
 protected:
  std::vector<std::string> show(int32_t row, int32_t *code) {
    displaygeneratedrow_(h, l, &row, code);
    return printed();
  }
};

TEST_F(RowDisplay, LinearRowsFromTheLibraryModel) {
  // min X + 2Y + 5; X - Y >= 0; (empty) = 5; -2.5X + Y <= -3
  load(1, 5.0, {1, 2}, {{1, -1}, {0, 0}, {-2.5, 1}}, "GEL", {0, 5, -3});
  struct Case {
    int32_t row;
    std::string line;
  };
  const Case cases[] = {
      {1, " [_R01] MIN= _C01 + 2 * _C02 + 5;"},
      {2, " [_R02] _C01 - _C02 >= 0;"},
      {3, " [_R03] 0 = 5;"},
      {4, " [_R04] - 2.5 * _C01 + _C02 <= - 3;"},
  };
  for (const Case &c : cases) {
    int32_t code = -1;
    std::vector<std::string> out = show(c.row, &code);
    EXPECT_EQ(code, 0);
    ASSERT_EQ(out.size(), 1u) << c.line;
    EXPECT_EQ(out[0], c.line);
  }
  for (int32_t row : {0, 5}) {
    int32_t code = 77;
    EXPECT_TRUE(show(row, &code).empty());
    EXPECT_EQ(code, 77);
  }
}

TEST_F(RowDisplay, MaximizedObjectiveWithNegativeConstantAndNoName) {
  load(-1, -4.0, {3, 0}, {{1, 1}}, "L", {1});
  l->numcon = 5;  // rows with a number for a name: no name is shown
  int32_t code = -1;
  std::vector<std::string> out = show(1, &code);
  ASSERT_EQ(out.size(), 1u);
  // Without a name the line blank and the token's own blank stand first.
  EXPECT_EQ(out[0], "  MAX= 3 * _C01 - 4;");
}

TEST_F(RowDisplay, LongLinearRowWrapsBetweenTokensAtLinlen64) {
  const int nv = 40;
  std::vector<double> row(size_t(nv), 1.5), c(size_t(nv), 0.0);
  load(1, 0.0, c, {row}, "L", {10});
  l->nfc = 5;
  l->iplinlen = 64;
  int32_t code = -1;
  std::vector<std::string> out = show(2, &code);
  ASSERT_GT(out.size(), 3u);
  std::string joined;
  for (size_t i = 0; i < out.size(); ++i) {
    EXPECT_LE(out[i].size(), 63u);
    if (i > 0) {
      EXPECT_EQ(out[i].substr(0, 2), "  ");
      EXPECT_NE(out[i][2], ' ');
    }
    joined += out[i];
  }
  std::string expect = " [_R02]";
  for (int j = 1; j <= nv; ++j) {
    char name[16];
    std::snprintf(name, sizeof name, "_C%03d", j);
    expect += std::string(j > 1 ? " +" : "") + " 1.5 * " + name;
  }
  expect += " <= 10;";
  // Joined without the line breaks, the lines hold every token once.
  std::string squeezed;
  for (char ch : joined)
    if (ch != ' ' || (squeezed.size() > 0 && squeezed.back() != ' ')) squeezed += ch;
  std::string want;
  for (char ch : expect)
    if (ch != ' ' || (want.size() > 0 && want.back() != ' ')) want += ch;
  EXPECT_EQ(squeezed, want);
}

TEST(PullToken, TokensEndAtTheBlankBehindARun) {
  std::string text = "  AB  C D";
  int64_t hand = reinterpret_cast<int64_t>(text.data());
  int32_t len = int32_t(text.size()), ifr = 0, n = 0;
  char tok[801];
  std::vector<std::string> got;
  for (;;) {
    pulltoken_(&hand, &len, &ifr, tok, &n);
    if (n == 0) break;
    got.emplace_back(tok, size_t(n));
  }
  EXPECT_EQ(got, (std::vector<std::string>{"  AB ", " C ", "D"}));
}

class DisplayRow : public PrintingState {
 protected:
  std::vector<std::string> show(const std::string &name, const std::string &text) {
    int64_t hand = reinterpret_cast<int64_t>(text.data());
    int32_t len = int32_t(text.size()), nlen = int32_t(name.size());
    displayrow_(l, name.data(), &nlen, &hand, &len);
    return printed();
  }
};

TEST_F(DisplayRow, NameTextAndWrapping) {
  l->iplinlen = 64;
  EXPECT_EQ(show("R1", " ( X + Y) * 3 <= 5;"),
            (std::vector<std::string>{" [R1] ( X + Y) * 3 <= 5;"}));
  EXPECT_EQ(show("", " X  +   Y;"), (std::vector<std::string>{"  X + Y;"}));

  std::string text;
  for (int i = 0; i < 30; ++i) text += " + ABC" + std::to_string(i);
  text += ";";
  std::vector<std::string> out = show("LONG", text);
  ASSERT_GT(out.size(), 2u);
  EXPECT_EQ(out[0].substr(0, 8), " [LONG] ");
  for (size_t i = 0; i < out.size(); ++i) {
    EXPECT_LE(out[i].size(), 63u);
    if (i > 0) {
      EXPECT_EQ(out[i].substr(0, 2), "  ");
      EXPECT_NE(out[i][2], ' ');
    }
  }
  EXPECT_EQ(out.back().back(), ';');

  // A single token wider than the line is cut at the margin.
  out = show("", " " + std::string(100, 'Z') + ";");
  ASSERT_GE(out.size(), 1u);
  for (const auto &line : out) EXPECT_LE(line.size(), 63u);
}

class NonlinearRowDisplay : public LibraryModel {
 protected:
  std::vector<int32_t> tka2api, beg, len, codes, order;
  std::string types;
  std::vector<double> consts;

  void lists() {
    l->ihsclrtka2api = reinterpret_cast<int64_t>(tka2api.data());
    l->ihsclrtyper = reinterpret_cast<int64_t>(types.data());
    l->ihsclrbeg = reinterpret_cast<int64_t>(beg.data());
    l->ihsclrlen = reinterpret_cast<int64_t>(len.data());
    l->ihsclrins = reinterpret_cast<int64_t>(codes.data());
    l->ihsclrconst = reinterpret_cast<int64_t>(consts.data());
    int32_t type = 2, size = int32_t(order.size()), err = 0;
    setblk_(&type, &size, h, l, &l->nrord, &err);
    ASSERT_EQ(err, 0);
    for (size_t i = 0; i < order.size(); ++i)
      tka_tab::iput(h, l, l->nrord, int32_t(i + 1), order[i]);
  }
};

TEST_F(NonlinearRowDisplay, RowsOfAStochasticModelComeFromTheirLists) {
  load(1, 0.0, {1, 1}, {{1, 1}}, "L", {4});
  l->nstages = 0;
  // Objective: native X * Y; constraint 1: native X + Y - 4 as X + Y <= 4.
  codes = {EP_USRCOD,   -101,      EP_PUSH_VAR, 0,           EP_PUSH_VAR, 1,
           EP_MULTIPLY, EP_USRCOD, -101,        EP_PUSH_VAR, 0,           EP_PUSH_VAR,
           1,           EP_PLUS,   EP_PUSH_NUM, 0,           EP_MINUS};
  consts = {4.0};
  tka2api = {0, 1};
  types = "L";
  beg = {7};
  len = {10};
  l->isclrobjbeg = 0;
  l->isclrobjlen = 7;
  l->nsclrobjdir = -1;
  order = {1, 2};
  lists();
  int32_t type = 2, size = 2, err = 0;
  setblk_(&type, &size, h, l, &l->nvord, &err);
  ASSERT_EQ(err, 0);
  tka_tab::iput(h, l, l->nvord, 1, 1);
  tka_tab::iput(h, l, l->nvord, 2, 2);
  int32_t code = -1;
  int32_t row = 1;
  displaygeneratedrow_(h, l, &row, &code);
  EXPECT_EQ(code, 0);
  row = 2;
  displaygeneratedrow_(h, l, &row, &code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(printed(),
            (std::vector<std::string>{" [_R01] MAX= _C01 * _C02;", " [_R02] _C01 + _C02 <= 4;"}));

  // A row name made of digits gets a leading "_" on this way.
  l->numcon = 5;
  displaygeneratedrow_(h, l, &row, &code);
  EXPECT_EQ(printed(), (std::vector<std::string>{" [_2] _C01 + _C02 <= 4;"}));

  // An instruction that cannot be written: code 4 and nothing printed.
  codes[16] = EP_PERCENT;
  displaygeneratedrow_(h, l, &row, &code);
  EXPECT_EQ(code, 4);
  EXPECT_EQ(l->ierr[1], EP_PERCENT);
  EXPECT_TRUE(printed().empty());
  // The lists belong to the test's vectors, not to C memory of the state.
  l->ihsclrtka2api = l->ihsclrtyper = l->ihsclrbeg = l->ihsclrlen = l->ihsclrins = l->ihsclrconst =
      0;
}

}  // namespace
