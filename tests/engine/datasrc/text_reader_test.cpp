// Text data reader: grammar (comments, quotes, separators, numbers),
// reading modes (to the end, lines, end-of-record markers with resumption),
// counts, long lines and the refusals.
#include <gtest/gtest.h>

#include "engine/datasrc/read_load.h"
#include "engine/datasrc/text_reader.h"
#include "text_file_fixture.h"

namespace {

using namespace tka_tab;

class TextReader : public TextFiles {
 protected:
  int32_t vals = 0, names = 0, typ = 0, nv = 0, nn = 0, ns = 0;
  void TearDown() override {
    for (int32_t *b : {&vals, &names, &typ}) rlsblk_(l, b);
    TextFiles::TearDown();
  }
  // One read with the given field types; buffers are replaced.
  int32_t read(const std::string &path, const std::vector<int32_t> &fields,
               int32_t needed = gnmaxint, int32_t mode = 0, const char *marker = "",
               int32_t lines = 0) {
    for (int32_t *b : {&vals, &names, &typ}) rlsblk_(l, b);
    typ = int_block(fields);
    int32_t code = 143, nf = int32_t(fields.size()), e = -1;
    char name[TKA_TEXT800 + 1];
    std::snprintf(name, sizeof name, "%s", path.c_str());
    getextd3_(h, l, &code, name, &nf, &needed, &typ, &typ, &mode, marker, &lines, &vals, &names,
              &nv, &nn, &ns, &e);
    return e;
  }
  std::vector<double> values() {
    std::vector<double> v;
    for (int i = 1; i <= nv; ++i) v.push_back(dget(h, l, vals, i));
    return v;
  }
  std::vector<std::string> read_names() {
    std::vector<std::string> v;
    for (int i = 1; i <= nn; ++i) v.push_back(name_at(names, i));
    return v;
  }
};

using V = std::vector<double>;
using N = std::vector<std::string>;

TEST_F(TextReader, NamesAndValuesWithCommentsAndSeparators) {
  struct Case {
    const char *what, *text;
    N names;
    V vals;
  } cases[] = {
      {"comment closed by ;", "A 1, B 2 ! note; C 3", {"A", "B", "C"}, {1, 2, 3}},
      {"comment across lines", "A 1 ! gone\nstill gone ; B 2\r\nC\t3\n", {"A", "B", "C"}, {1, 2, 3}},
      {"quoted and dashed names", "'NEW YORK' 1 new-york 2 \"it's\" 3", {"NEW_YORK", "NEW_YORK", "IT_S"}, {1, 2, 3}},
      {"quotes keep separators", "'a,b c' -1.5e2,x2 + 4", {"A_B_C", "X2"}, {-150, 4}},
      {"separator at the line start begins a name", "a 1\n,b 2", {"A", "_B"}, {1, 2}},
      {"empty lines and NUL-led lines hold nothing", "\n\n a 7\n\n", {"A"}, {7}},
  };
  for (const Case &c : cases) {
    std::string p = file("d.txt", c.text);
    ASSERT_EQ(read(p, {ntsetp, ntopt}), 0) << c.what;
    EXPECT_EQ(read_names(), c.names) << c.what;
    EXPECT_EQ(values(), c.vals) << c.what;
    EXPECT_EQ(l->nlasttextfile, 0) << "the end of the file closes it";
  }
}

TEST_F(TextReader, SkipFieldsAreCountedEvenWhenEmpty) {
  std::string p = file("s.txt", "x 1 y 2");
  ASSERT_EQ(read(p, {ntskip, ntopt}), 0);
  EXPECT_EQ(values(), (V{1, 2}));
  EXPECT_EQ(ns, 2);
}

TEST_F(TextReader, InvalidItems) {
  struct Case {
    const char *what, *text;
    std::vector<int32_t> fields;
  } cases[] = {
      {"word in a value field", "abc", {ntopt}},
      {"two commas before a value", "1,,2", {ntopt}},
      {"empty quoted name", "'' 1", {ntsetp, ntopt}},
      {"number beyond 1e307", "1e308", {ntopt}},
      {"sign without a number", "- x", {ntopt}},
  };
  for (const Case &c : cases) {
    std::string p = file("bad.txt", c.text);
    for (int32_t *b : {&vals, &names, &typ}) rlsblk_(l, b);
    int64_t used = used_words();
    EXPECT_EQ(read(p, c.fields), 3) << c.what;
    for (int32_t *b : {&vals, &names, &typ}) rlsblk_(l, b);
    EXPECT_EQ(used_words(), used) << c.what;
    int32_t none = 0;
    shutfi_(l, &none);
  }
}

TEST_F(TextReader, CountsAgainstNeeded) {
  std::string p = file("n.txt", "1 2 3 4 5\n");
  EXPECT_EQ(read(p, {ntopt}, 4), 5);
  EXPECT_EQ(l->ierr[1], 4);
  int32_t none = 0;
  shutfi_(l, &none);
  p = file("n2.txt", "1 2\n3 4\n5\n");
  ASSERT_EQ(read(p, {ntopt}, 4), 0) << "the surplus is on the next line";
  EXPECT_EQ(values(), (V{1, 2, 3, 4}));
  ASSERT_EQ(read(p, {ntopt}, 1), 0) << "the next read goes on at the next line";
  EXPECT_EQ(values(), (V{5}));
  p = file("n3.txt", "1 2\n");
  EXPECT_EQ(read(p, {ntopt}, 3), 4);
  EXPECT_EQ(l->ierr[2], 2);
  EXPECT_EQ(l->ierr[3], 3);
  p = file("n4.txt", "a 1 b");
  EXPECT_EQ(read(p, {ntsetp, ntopt}), 4) << "an incomplete last record";
}

TEST_F(TextReader, MarkerModeStopsAndResumes) {
  std::string p = file("m.txt", "1 2 end 3 End\n4 E N D 5\n6 7\n");
  ASSERT_EQ(read(p, {ntopt}, gnmaxint, 2, "end"), 0);
  EXPECT_EQ(values(), (V{1, 2}));
  ASSERT_EQ(read(p, {ntopt}, gnmaxint, 2, "end"), 0);
  EXPECT_EQ(values(), (V{3}));
  ASSERT_EQ(read(p, {ntopt}, gnmaxint, 2, "e n d"), 0);
  EXPECT_EQ(values(), (V{4}));
  ASSERT_EQ(read(p, {ntopt}, gnmaxint, 2, "end"), 0);
  EXPECT_EQ(values(), (V{5, 6, 7})) << "the last segment has no marker";
  ASSERT_EQ(read(p, {ntopt}, gnmaxint, 2, "end"), 0);
  EXPECT_EQ(values(), (V{1, 2})) << "after the end the file starts over";
}

TEST_F(TextReader, MarkerBetweenItemsWithoutBlanks) {
  std::string p = file("t.txt", "5~6~~ 7\n");
  ASSERT_EQ(read(p, {ntopt}, gnmaxint, 2, "~"), 0);
  EXPECT_EQ(values(), (V{5}));
  ASSERT_EQ(read(p, {ntopt}, gnmaxint, 2, "~"), 0);
  EXPECT_EQ(values(), (V{6})) << "two markers in a row are one stop";
  ASSERT_EQ(read(p, {ntopt}, gnmaxint, 2, "~"), 0);
  EXPECT_EQ(values(), (V{7}));
  std::string q = file("u.txt", "ab~cd\n");
  ASSERT_EQ(read(q, {ntsetp}, gnmaxint, 2, "~"), 0);
  EXPECT_EQ(read_names(), (N{"AB"})) << "a marker ends an unquoted literal";
}

TEST_F(TextReader, LineCountMode) {
  std::string p = file("l.txt", "1 2\n\n3\n4 5\n");
  ASSERT_EQ(read(p, {ntopt}, gnmaxint, 1, "", 1), 0);
  EXPECT_EQ(values(), (V{1, 2}));
  ASSERT_EQ(read(p, {ntopt}, gnmaxint, 1, "", 1), 0);
  EXPECT_EQ(nv, 0) << "an empty line counts";
  ASSERT_EQ(read(p, {ntopt}, gnmaxint, 1, "", 2), 0);
  EXPECT_EQ(values(), (V{3, 4, 5}));
}

TEST_F(TextReader, ItemsCrossingTheLinePieceStayWhole) {
  std::string line;
  for (int i = 0; i < 398; ++i) line += "1 ";
  line += "12345 ";  // columns 797..801
  while (line.size() < 1500) line += "2 ";
  line += "99";  // no line feed at the end
  std::string p = file("long.txt", line);
  ASSERT_EQ(read(p, {ntopt}), 0);
  std::vector<double> v = values();
  size_t items = 0;
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i] != ' ' && (i == 0 || line[i - 1] == ' ')) ++items;
  ASSERT_EQ(v.size(), items);
  EXPECT_EQ(v[398], 12345);
  EXPECT_EQ(v.back(), 99);
  for (double x : v) EXPECT_TRUE(x == 1 || x == 2 || x == 12345 || x == 99) << x;
}

TEST_F(TextReader, MissingFileAndFullFileTable) {
  EXPECT_EQ(read((dir / "none.txt").string(), {ntopt}), 1);
  std::string p = file("x.txt", "1\n");
  for (int i = 0; i < TKA_MXATFILE; ++i) {
    int64_t fp = _FOPEN(p.c_str(), "r");
    ASSERT_NE(fp, 0);
    std::string nm = "slot" + std::to_string(i);
    ASSERT_EQ(addfiletolist_(l, nm.c_str(), &fp), 0);
  }
  for (int32_t *b : {&vals, &names, &typ}) rlsblk_(l, b);
  int64_t used = used_words();
  EXPECT_EQ(read(p, {ntopt}), 6);
  for (int32_t *b : {&vals, &names, &typ}) rlsblk_(l, b);
  EXPECT_EQ(used_words(), used);
}

TEST_F(TextReader, HelperRoutines) {
  char m[] = " e n d ~x";
  cleaneorstr_(m);
  EXPECT_STREQ(m, "END~X");
  for (char c : std::string(" ,\t\r\n")) EXPECT_TRUE(tka_true(iswhitespace_(&c)));
  for (char c : std::string("a;!'")) EXPECT_FALSE(tka_true(iswhitespace_(&c)));
  std::strcpy(l->inline_, "a!b\tc;d\te!f");
  l->llgth = int32_t(std::strlen(l->inline_));
  int32_t com = 0;
  stripcommentsandtabs_(l, &com);
  EXPECT_EQ(std::string(l->inline_, size_t(l->llgth)), "a     d e  ");
  EXPECT_EQ(com, 1);
}

}  // namespace
