// Text input statements: layouts built from the statement's objects, the
// needed counts, the file operand, and every result code the executor maps.
#include <gtest/gtest.h>

#include "engine/datasrc/exec_support.h"
#include "engine/datasrc/load_store.h"
#include "engine/datasrc/text_input.h"
#include "engine/datasrc/text_reader.h"
#include "text_file_fixture.h"

namespace {

using namespace tka_tab;

constexpr int32_t SET = gnstacktypesetref, ATTR = gnstacktypeattrref, VAR = gnstacktypevarx,
                  SKIP = gnstacktypedefault, TEXT = gnstacktypestring;

class TextInput : public TextFiles {
 protected:
  int32_t ftext = 0;
  void TearDown() override {
    rlsblk_(l, &ftext);
    TextFiles::TearDown();
  }
  // Runs the statement; an empty path passes a placeholder as the file.
  int32_t run(std::vector<int32_t> obj, std::vector<int32_t> type, const std::string &path,
              int32_t op = 143, int32_t eor = 0, const char *marker = "", int32_t lines = 0) {
    rlsblk_(l, &ftext);
    if (path.empty()) {
      obj.push_back(0);
      type.push_back(SKIP);
    } else {
      EXPECT_EQ(resize(h, l, kChar, &ftext, int32_t(path.size()) + 1), 0);
      std::memcpy(cblk(h, l, ftext), path.c_str(), path.size() + 1);
      obj.push_back(ftext);
      type.push_back(TEXT);
    }
    int32_t n = int32_t(obj.size()) - 1, sect = 2, pass = 0, e = -1;
    textread3_(h, l, &op, obj.data(), type.data(), &n, &eor, marker, &lines, &sect, &pass, &e);
    return e;
  }
  double attr(int32_t a, int32_t m) { return xv(attr_var_index(h, l, a, m)); }
};

TEST_F(TextInput, SetAndAttributeFromOneFile) {
  std::string p = file("d.txt", "A 1, B 2 ! note; C 3");
  ASSERT_EQ(run({C, SIZE}, {SET, ATTR}, p), 0);
  ASSERT_EQ(members(C), 3);
  EXPECT_EQ(primname(iget(h, l, l->inxntr, C) + 2), "C");
  for (int m = 1; m <= 3; ++m) EXPECT_EQ(attr(SIZE, m), m);
  EXPECT_EQ(type(attr_var_index(h, l, SIZE, 1)), gnipmtyp);
}

TEST_F(TextInput, TableLayoutReadsOneValuePerMemberOfTheSecondSet) {
  std::string p = file("t.txt", "R1 1 2 3 4\nR2 5 6 7 8\n");
  ASSERT_EQ(run({C, W}, {SET, ATTR}, p), 0);
  ASSERT_EQ(members(C), 2);
  ASSERT_EQ(members(CB), 8);
  for (int m = 1; m <= 8; ++m) EXPECT_EQ(attr(W, m), m);
}

TEST_F(TextInput, PlaceholderSkipsOneItemPerRecordAndScalarsCount) {
  std::string p = file("s.txt", "x 1 y 2 z 3\n");
  ASSERT_EQ(run({0, CAP}, {SKIP, ATTR}, p), 0);
  for (int m = 1; m <= 3; ++m) EXPECT_EQ(attr(CAP, m), m);
  p = file("z.txt", "42\n");
  ASSERT_EQ(run({Z}, {VAR}, p), 0);
  EXPECT_EQ(xv(Z), 42);
}

TEST_F(TextInput, ReadlnAndContinuingTheLastFile) {
  EXPECT_EQ(run({Z}, {VAR}, ""), 2);
  EXPECT_EQ(std::string(l->kfnerr, 12), "<UNDEFINED> ");
  std::string p = file("r.txt", "1\n2 3 4\n5\n");
  ASSERT_EQ(run({Z}, {VAR}, p, 324, 1, "", 1), 0);
  EXPECT_EQ(xv(Z), 1);
  ASSERT_EQ(run({CAP}, {ATTR}, "", 324, 1, "", 1), 0) << "no file: the last one goes on";
  EXPECT_EQ(attr(CAP, 3), 4);
  ASSERT_EQ(run({Z}, {VAR}, p, 324, 0, "", 0), 0) << "line count 0 reads to the end";
  EXPECT_EQ(xv(Z), 5);
}

TEST_F(TextInput, ReadrmStopsAtTheMarker) {
  std::string p = file("m.txt", "x y ## 8 9 #\n");
  ASSERT_EQ(run({C}, {SET}, p, 325, 2, "#", -1), 0);
  ASSERT_EQ(members(C), 2);
  ASSERT_EQ(run({SIZE}, {ATTR}, p, 325, 2, "#", -1), 0);
  EXPECT_EQ(attr(SIZE, 1), 8);
  EXPECT_EQ(attr(SIZE, 2), 9);
}

TEST_F(TextInput, ResultCodes) {
  iput(h, l, l->ihalloc, C, 1);  // C allocated and empty
  struct Case {
    const char *what;
    std::vector<int32_t> obj, type;
    const char *text;  // nullptr: no such file
    int32_t code;
    int32_t ierr1, ierr2, ierr3;
  } cases[] = {
      {"no such file", {Z}, {VAR}, nullptr, 2, 0, 0, 0},
      {"operand of another type", {Z}, {gnstacktypenumeric}, "1", 4, 0, 0, 0},
      {"scalar after an attribute", {CAP, Z}, {ATTR, VAR}, "1 2 3 4", 5, 0, 0, 0},
      {"component not in its parent", {AB}, {SET}, "A1 B9", 6, 0, 0, 0},
      {"values for an empty set", {SIZE}, {ATTR}, "1", 8, 0, 0, 0},
      {"invalid input", {CAP}, {ATTR}, "1 abc 3", 9, 0, 0, 0},
      {"too few values", {CAP}, {ATTR}, "1 2", 10, 0, 3, 0},
      {"incomplete record", {C, SIZE}, {SET, ATTR}, "A 1 B 2 C", 11, 0, 2, 5},
      {"too many values", {CAP}, {ATTR}, "1 2 3 4", 12, 3, 3, 0},
      {"set defined twice", {A}, {SET}, "X Y", 14, 0, 0, 0},
      {"duplicate member", {AB}, {SET}, "A1 B1 A1 B1", 16, 0, 0, 0},
  };
  for (const Case &c : cases) {
    std::string p = c.text ? file("c.txt", c.text) : (dir / "none.txt").string();
    for (int k = 1; k <= 4; ++k) l->ierr[k] = 0;
    rlsblk_(l, &ftext);
    int64_t used = used_words();
    EXPECT_EQ(run(c.obj, c.type, p), c.code) << c.what;
    if (c.ierr1) EXPECT_EQ(l->ierr[1], c.ierr1) << c.what;
    if (c.ierr2) EXPECT_EQ(l->ierr[2], c.ierr2) << c.what;
    if (c.ierr3) EXPECT_EQ(l->ierr[3], c.ierr3) << c.what;
    rlsblk_(l, &ftext);
    if (c.code != 16) EXPECT_EQ(used_words(), used) << c.what << ": work blocks released";
    int32_t none = 0;
    shutfi_(l, &none);
  }
}

TEST_F(TextInput, ReadErrorAndFileName) {
  std::filesystem::create_directory(dir / "sub");
  EXPECT_EQ(run({Z}, {VAR}, (dir / "sub").string()), 3);
  EXPECT_EQ(std::string(l->kfnerr, (dir / "sub").string().size() + 1), (dir / "sub").string() + " ");
}

TEST_F(TextInput, StringFromHeap) {
  int32_t hd = 0;
  ASSERT_EQ(resize(h, l, kChar, &hd, 12), 0);
  std::memcpy(cblk(h, l, hd), "ab\0cdef\0", 8);
  char out[TKA_LINEBUF + 1];
  int32_t idx = 4, len = -1;
  strfrmhp_(h, l, &hd, &idx, out, &len);
  EXPECT_EQ(len, 4);
  EXPECT_STREQ(out, "cdef");
  rlsblk_(l, &hd);
}

}  // namespace

namespace {

// @INPUT reads the line input; here the lines come from a TAKE file.
class LineInput : public TextInput {
 protected:
  int32_t input(const std::string &lines, std::vector<int32_t> obj, std::vector<int32_t> type) {
    std::string p = file("take.txt", lines);
    int64_t fp = _FOPEN(p.c_str(), "r");
    EXPECT_NE(fp, 0);
    l->nmtake = 1;
    l->itunit[1] = fp;
    l->linput = fp;
    int32_t e = run(obj, type, "Value?", TKA_OP_INPUT);
    if (l->linput == fp) {
      _FCLOSE(&fp);
      l->linput = l->instd;
      l->nmtake = 0;
    }
    return e;
  }
};

TEST_F(LineInput, ValuesFromTheNextLines) {
  l->instd = -1;
  ASSERT_EQ(input("42\n", {Z}, {VAR}), 0);
  EXPECT_EQ(xv(Z), 42);
  ASSERT_EQ(input("1 2\n3\n", {CAP}, {ATTR}), 0) << "a second line when the first is short";
  EXPECT_EQ(attr(CAP, 3), 3);
  EXPECT_EQ(input("5 6\n", {Z}, {VAR}), 9) << "text left on the line";
  EXPECT_EQ(input("\n", {Z}, {VAR}), 10) << "an empty reply ends the read";
}

}  // namespace
