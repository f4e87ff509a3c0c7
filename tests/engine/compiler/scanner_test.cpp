// The model-text scanner: token classes, literal tokens with blanks, the
// separator rule of END, refills across a long text and the end of text.
#include <cstring>

#include "model_text_fixture.h"

namespace {

constexpr int32_t kNumber = 1, kName = 2, kText = 3, kQuoted = 306, kInteger = 308;
constexpr int32_t kEnd = 20, kSemi = 21, kClose = 30, kFor = 38, kSum = 39, kMax = 18, kTimes = 7;

std::string token(int32_t k) { return std::string(gcksym + gnnsympt[k] - 1, size_t(gnnsympt[k + 1] - gnnsympt[k])); }

TEST(TokenTable, NumbersNameTheirTexts) {
  EXPECT_EQ(token(1), "!1");
  EXPECT_EQ(token(39), "@SUM(");
  EXPECT_EQ(token(294), "DATA ");
  EXPECT_EQ(token(300), "1..");
  EXPECT_EQ(token(365), "@LNX(");
  EXPECT_EQ(gnnsympt[366] - gnnsympt[1], 2894);
}

TEST_F(ModelText, EndMustBeFollowedByASeparator) {
  load({"ENDX END"});
  Sym a = sym({kEnd, kName});
  EXPECT_EQ(a.ndxkod, 2);
  EXPECT_EQ(a.name, "ENDX");
  EXPECT_EQ(sym({kEnd, kName}).ndxkod, 1);
  EXPECT_EQ(sym({kEnd, kName}).ndxkod, -1);
  EXPECT_EQ(sym({kEnd, kName}).ndxkod, -1) << "the end of the text stays the end";
}

TEST_F(ModelText, LiteralTokensSkipInnerBlanks) {
  load({"@ sum (S) @FOR(", "DATA:", "DATA X"});
  EXPECT_EQ(sym({kFor, kSum}).ndxkod, 2);
  EXPECT_EQ(sym({kName}).name, "S");
  EXPECT_EQ(sym({kClose}).ndxkod, 1);
  EXPECT_EQ(sym({kSum, kFor}).ndxkod, 2);
  // "DATA " demands a blank after the word.
  EXPECT_EQ(sym({294}).ndxkod, 0);
  EXPECT_EQ(sym({293}).ndxkod, 1);
  EXPECT_EQ(sym({294}).ndxkod, 1);
  EXPECT_EQ(sym({kName}).name, "X");
}

TEST_F(ModelText, NoMatchLeavesThePositionAlone) {
  load({"MAX = 3;"});
  EXPECT_EQ(sym({kSemi, kNumber}).ndxkod, 0);
  int32_t at = l->nbfptr, mod = modptr;
  EXPECT_EQ(sym({kSemi, kEnd}).ndxkod, 0);
  EXPECT_EQ(l->nbfptr, at);
  EXPECT_EQ(modptr, mod);
  Sym max = sym({kMax});
  EXPECT_EQ(max.ndxkod, 1);
  EXPECT_EQ(l->kbuf[max.nbferr - 1], 'M') << "nbferr points at the symbol's first character";
  Sym three = sym({kName, kNumber});
  EXPECT_EQ(three.ndxkod, 2);
  EXPECT_EQ(three.val, 3.0);
}

TEST_F(ModelText, QuotedAndBareTexts) {
  load({"'a);b,c' rest of it), \"x\" y"});
  Sym q = sym({kQuoted});
  EXPECT_EQ(q.ndxkod, 1);
  EXPECT_EQ(q.text, "a);b,c");
  Sym bare = sym({kQuoted, kText});
  EXPECT_EQ(bare.ndxkod, 2);
  EXPECT_EQ(bare.text, "rest of it");
  EXPECT_EQ(sym({kClose}).ndxkod, 1) << "the terminator is the next symbol";
  EXPECT_EQ(sym({31}).ndxkod, 1);
  EXPECT_EQ(sym({kText}).text, "x");
  EXPECT_EQ(sym({kQuoted}).ndxkod, 0) << "a bare text is no quoted text";
}

TEST_F(ModelText, TextsDoNotSpanLines) {
  load({"'abc", "def'"});
  EXPECT_EQ(sym({kQuoted, kText}).ndxkod, 0);
  load({"abc", "def;"});
  EXPECT_EQ(sym({kText}).ndxkod, 0);
}

TEST_F(ModelText, NumbersAndTheirLimits) {
  load({"1E400 12.5E-1 " + std::string(129, '7') + " 42"});
  Sym big = sym({kNumber});
  EXPECT_EQ(big.ndxkod, 1);
  EXPECT_EQ(big.val, 1e307);
  EXPECT_EQ(l->noverflows, 1);
  EXPECT_EQ(sym({kNumber}, 20, true).ndxkod, 0) << "numbers excluded";
  EXPECT_DOUBLE_EQ(sym({kNumber}).val, 1.25);
  EXPECT_EQ(sym({kNumber}).ndxkod, 0) << "129 significant digits are no number";
  load({"42 x"});
  Sym n = sym({kInteger});
  EXPECT_EQ(n.ndxkod, 1);
  EXPECT_EQ(n.ival, 42);
  EXPECT_EQ(sym({kInteger}).ndxkod, 0);
}

TEST_F(ModelText, NamesLongerThanASlotAreRefused) {
  std::string n64(64, 'A'), n70(70, 'B');
  load({n64 + " " + n70});
  Sym a = sym({kName});
  EXPECT_EQ(a.ndxkod, 1);
  EXPECT_EQ(a.name, n64);
  // Read as 64 characters, its last 6 would come back as a second name.
  EXPECT_EQ(sym({kName}).ndxkod, 0);
}

TEST_F(ModelText, LongTextsAreRefilledWithoutLosingSymbols) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 3000; ++i) lines.push_back("X" + std::to_string(i) + ";");
  load(lines);
  int count = 0;
  for (;;) {
    Sym s = sym({kName, kSemi});
    if (s.ndxkod == -1) break;
    ASSERT_GT(s.ndxkod, 0) << count;
    if (s.ndxkod == 1) {
      ++count;
      ASSERT_EQ(s.name, "X" + std::to_string(count));
      ASSERT_EQ(l->linerr, count) << "the line of the symbol";
    }
  }
  EXPECT_EQ(count, 3000);
}

TEST_F(ModelText, IncludedTextIsScannedInPlace) {
  std::string f = write_file("obj.txt", "3 * X~");
  load({"MAX = @FILE(" + f + ");"});
  EXPECT_EQ(sym({kMax}).ndxkod, 1);
  EXPECT_EQ(sym({kNumber}).val, 3.0);
  EXPECT_EQ(sym({kTimes}).ndxkod, 1);
  EXPECT_EQ(sym({kName}).name, "X");
  EXPECT_EQ(sym({kSemi}).ndxkod, 1);
  EXPECT_EQ(sym({kSemi}).ndxkod, -1);
  load({"MAX = @FILE(" + (dir / "none").string() + ");"});
  Sym e = sym({kMax});
  EXPECT_EQ(e.nerr, 3) << "the filler's error is passed on";
}

TEST_F(ModelText, BlanksAndTextItems) {
  load({"ABC DEF"});
  EXPECT_EQ(sym({kName}).name, "ABC");
  int32_t e = -1, ik = 0;
  getblank_(h, l, text(), &modptr, &modlen, &ik, &e);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(l->kbuf[l->nbfptr - 1], ' ');
  EXPECT_EQ(sym({kName}).name, "DEF");
  int32_t at = l->nbfptr;
  getblank_(h, l, text(), &modptr, &modlen, &ik, &e);
  EXPECT_EQ(e, 1);
  EXPECT_EQ(l->nbfptr, at);

  load({"  'hello, world' rest;"});
  char out[800];
  int32_t len = -1;
  getmst_(h, l, &l->ixmodl, &modptr, &modlen, out, &len);
  EXPECT_EQ(std::string(out, size_t(len)), "hello, world");
  getmst_(h, l, &l->ixmodl, &modptr, &modlen, out, &len);
  EXPECT_EQ(std::string(out, size_t(len)), "rest");
  getmst_(h, l, &l->ixmodl, &modptr, &modlen, out, &len);
  EXPECT_EQ(len, 0);
}

}  // namespace
