// The pointer under a compile error and the line number of a position in
// the compiler's text buffer, on buffers laid out with line marks.
#include "engine/runtime/text_readers.h"
#include "errors_fixture.h"

namespace {

class TextPointer : public PrintingState {
 protected:
  void SetUp() override {
    PrintingState::SetUp();
    std::memset(l->kbuf, ' ', TKA_KBUF);
    l->ndbuf = 0;
    l->ncanpoint2errs = 1;
    l->isprot = 0;
    l->linerr = -7;
  }
  // Appends a line mark for model line `line`.
  void mark(int32_t line) {
    l->kbuf[l->ndbuf] = '\0';
    i2put_(&line, l->kbuf + l->ndbuf + 1);
    l->kbuf[l->ndbuf + 5] = '\0';
    l->ndbuf += 6;
  }
  // Appends text; returns the buffer position of its first character.
  int32_t text(const std::string &t) {
    std::memcpy(l->kbuf + l->ndbuf, t.data(), t.size());
    int32_t first = l->ndbuf + 1;
    l->ndbuf += int32_t(t.size());
    return first;
  }
  std::vector<std::string> point(int32_t pos) {
    int32_t p = pos;
    pt2err_(l, &l->lout, &p);
    return printed();
  }
};

TEST_F(TextPointer, TheCaretStandsUnderTheOffendingCharacter) {
  // Model line 12 starts at buffer position 200; the error is at the Y.
  mark(11);
  text(std::string(187, 'A'));
  mark(12);
  int32_t first = text("MAX = X + Y Z;");
  ASSERT_EQ(first, 200);
  mark(13);
  text("END");
  auto lines = point(210);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "     12] MAX = X + Y Z;");
  EXPECT_EQ(lines[1], std::string(19, ' ') + "^");
  EXPECT_EQ(l->linerr, 12);
  // Line numbers whose bytes hold NUL are found from inside the line.
  int32_t zero = 256;
  l->ndbuf = 0;
  mark(zero);
  text("X;");
  lines = point(7);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "    256] X;");
  EXPECT_EQ(lines[1], std::string(9, ' ') + "^");
}

TEST_F(TextPointer, ALongLineIsWindowedAroundThePosition) {
  mark(3);
  std::string line;
  for (int i = 0; i < 140; ++i) line += char('a' + i % 26);
  int32_t first = text(line);
  mark(4);
  int32_t pos = first + 99;  // column 100 of the line
  auto lines = point(pos);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "      3] " + line.substr(74, 51));
  EXPECT_EQ(lines[1], std::string(34, ' ') + "^");
  // Near the start of a long line only the end of the window is cut.
  lines = point(first + 2);
  EXPECT_EQ(lines[0], "      3] " + line.substr(0, 28));
  EXPECT_EQ(lines[1], std::string(11, ' ') + "^");
}

TEST_F(TextPointer, WithoutAMarkTheLineStartsTheBufferAndKeepsItsNumber) {
  text("MAX = 1 +;");
  auto lines = point(10);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "     -7] MAX = 1 +;");
  EXPECT_EQ(lines[1], std::string(18, ' ') + "^");
  EXPECT_EQ(l->linerr, -7);
}

TEST_F(TextPointer, NothingIsShownForAHiddenModelOutsideCompilationOrWithoutAPosition) {
  mark(5);
  text("X + Y;");
  l->isprot = 1;
  EXPECT_TRUE(point(8).empty());
  l->isprot = 0;
  l->ncanpoint2errs = 0;
  EXPECT_TRUE(point(8).empty());
  l->ncanpoint2errs = 1;
  EXPECT_TRUE(point(0).empty());
  EXPECT_TRUE(point(-3).empty());
  EXPECT_EQ(l->linerr, -7);
  EXPECT_EQ(point(8).size(), 2u);
  EXPECT_EQ(l->linerr, 5);
}

TEST_F(TextPointer, LineNumbersOfBufferPositions) {
  mark(6);
  text("A;");
  mark(7);
  int32_t first = text("B + C;");
  for (int32_t p : {first, first + 3, first + 5}) EXPECT_EQ(nbuff2linenumber_(l, &p), 7) << p;
  int32_t p = 8;  // inside the text of line 6
  EXPECT_EQ(nbuff2linenumber_(l, &p), 6);
  p = 1;
  EXPECT_EQ(nbuff2linenumber_(l, &p), 1);
  p = 0;
  EXPECT_EQ(nbuff2linenumber_(l, &p), 1);
}

TEST_F(TextPointer, ACatalogueMessageThatPointsShowsTheLine) {
  l->ipterseo = 0;
  mark(2);
  int32_t first = text("MAX = X +;");
  l->ierr[1] = first + 9;
  tka_error(l, 0);
  std::vector<std::string> expected = {" ", " [Error Code:    0]", " ", "  The model generator ran out of memory.",
                                       " ", "      2] MAX = X +;", std::string(18, ' ') + "^", " "};
  EXPECT_EQ(printed(), expected);
  l->ncanpoint2errs = 0;
  tka_error(l, 0);
  expected = {" ", " [Error Code:    0]", " ", "  The model generator ran out of memory.", " "};
  EXPECT_EQ(printed(), expected);
}

}  // namespace
