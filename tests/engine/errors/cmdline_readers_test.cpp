// The readers of the text after the current command word: names with
// subscripts, names without blanks, quoted strings, and the one work field
// of the SOLUTION command.
#include "engine/errors/cmdline_readers.h"

#include "errors_fixture.h"

namespace {

using Readers = PrintingState;

std::string read_with(tka_type *l, void (*reader)(tka_type *, char *, int32_t *, int32_t *), int32_t cap = 800) {
  char buf[801];
  int32_t len = -1;
  reader(l, buf, &len, &cap);
  EXPECT_GE(len, 0);
  EXPECT_LE(len, cap);
  return std::string(buf, size_t(std::max(len, 0)));
}

struct Case {
  const char *line;
  const char *name;  // getcvn2_
  const char *flat;  // getcvn_
};

TEST_F(Readers, NamesKeepOneBlankOutsideParenthesesAndStopAtTheComment) {
  const Case cases[] = {
      {"SOLU X( 1 , 2 )", "X(1,2)", "X(1,2)"},
      {"SOLU A   B", "A B", "AB"},
      {"SOLU X ! a note", "X ", "X"},
      {"SOLU", "", ""},
      {"SOLU A) ( B )", "A) (B)", "A)(B)"},  // an unmatched ")" keeps the depth at 0
      {"SOLU A)   B", "A) B", "A)B"},
      {"SOLU (( A ) B ) C", "((A)B) C", "((A)B)C"},
      {"SOLU X\tY", "X\tY", "X\tY"},  // a tab is an ordinary character
  };
  for (const auto &c : cases) {
    command_line(c.line);
    EXPECT_EQ(read_with(l, getcvn2_), c.name) << c.line;
    EXPECT_EQ(l->locur, 5) << c.line;  // the blank after the word (or llgth + 1)
    command_line(c.line);
    EXPECT_EQ(read_with(l, getcvn_), c.flat) << c.line;
  }
}

TEST_F(Readers, AReaderStopsAtTheCapacityOfItsField) {
  command_line("SOLU ABCDEFGH");
  EXPECT_EQ(read_with(l, getcvn2_, 3), "ABC");
  command_line("SOLU A B C D E");
  EXPECT_EQ(read_with(l, getcvn_, 2), "AB");
  command_line("SOLU 'abcdef'");
  EXPECT_EQ(read_with(l, getcst_, 4), "abcd");
  EXPECT_EQ(l->locur, 13);  // the string was complete
}

TEST_F(Readers, QuotedStringsKeepTheirCaseAndOtherQuotes) {
  struct Q {
    const char *line;
    const char *text;
    int32_t cursor;  // after the call
  };
  const Q cases[] = {
      {"SOLU 'Plant report' X", "Plant report", 19},
      {"SOLU \"it's\"", "it's", 11},
      {"SOLU 'say \"hi\"'", "say \"hi\"", 15},
      {"SOLU ''", "", 7},
  };
  for (const auto &c : cases) {
    command_line(c.line);
    EXPECT_EQ(read_with(l, getcst_), c.text) << c.line;
    EXPECT_EQ(l->locur, c.cursor) << c.line;
  }
}

TEST_F(Readers, AnIncompleteStringRestoresTheCursor) {
  for (const char *line : {"SOLU 'no end", "SOLU  'two blanks'", "SOLU X", "SOLU", "SOLU '"}) {
    command_line(line);
    l->locur = 1;
    EXPECT_EQ(read_with(l, getcst_), "") << line;
    EXPECT_EQ(l->locur, 1) << line;
  }
}

TEST_F(Readers, TheSolutionCommandReadsTitleAndNameIntoOneField) {
  command_line("SOLU 'Plant report' x( a, b ) ! rest");
  char work[800];
  int32_t len = 0, len2 = 0, room = 800;
  getcst_(l, work, &len, &room);
  room = 800 - len;
  getcvn2_(l, work + len, &len2, &room);
  EXPECT_EQ(std::string(work, size_t(len)), "Plant report");
  EXPECT_EQ(std::string(work + len, size_t(len2)), "X(A,B) ");

  command_line("SOLU");
  getcst_(l, work, &len, &room);
  getcvn2_(l, work + len, &len2, &room);
  EXPECT_EQ(len, 0);
  EXPECT_EQ(len2, 0);
}

}  // namespace
