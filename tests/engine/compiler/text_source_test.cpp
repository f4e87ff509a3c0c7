// The compiler's character source: line marks, comments, FILE includes and
// the file-name helpers.
#include <cstring>

#include "model_text_fixture.h"

namespace {

TEST_F(ModelText, EveryLineIsAnnouncedByItsMark) {
  load({"AB", "", "C"});
  int32_t e = 0;
  std::string got = deliver_all(&e);
  EXPECT_EQ(e, 0);
  // The empty line 2 holds no character: the text moves from line 1 to 3.
  EXPECT_EQ(got, mark(1) + "AB" + mark(3) + "C");
  EXPECT_EQ(l->linenw, 4);
}

TEST_F(ModelText, CommentsAndSkippedRunsBecomeOneBlank) {
  load({"X!a comment;Y", "Z ! runs on ; W"});
  int32_t e = 0;
  EXPECT_EQ(deliver_all(&e), mark(1) + "X Y" + mark(2) + "Z   W");
  // A quoted "!" opens no comment.
  load({"'A!B' C"});
  EXPECT_EQ(deliver_all(&e), mark(1) + "'A!B' C");
}

TEST_F(ModelText, ClassicSyntaxCommentsEndWithTheLine) {
  l->nvarnomod = 1;
  load({"MAX 2X ! profit; still comment", "ST"});
  int32_t e = 0;
  EXPECT_EQ(deliver_all(&e), mark(1) + "MAX 2X " + mark(2) + "ST");
}

TEST_F(ModelText, IncludesReadOneSectionPerReference) {
  std::string f = write_file("data.txt", "1 2~3\n4~\n5");
  load({"A=@FILE(" + f + ");", "B=@ file ( " + f + " );", "C=@FILE('" + f + "');", "D=@FILE(" + f + ");"});
  int32_t e = 0;
  std::string got = deliver_all(&e);
  ASSERT_EQ(e, 0) << l->kfnerr;
  // Section 1, then "3" and the next record up to "~", then the rest of the
  // file, which closes it; the fourth reference starts it again.
  EXPECT_EQ(got, mark(1) + "A= 1 2 ;" + mark(2) + "B=3  4 ;" + mark(3) + "C=  5 ;" + mark(4) + "D= 1 2 ;");
  EXPECT_EQ(l->numexternal, 4);
}

TEST_F(ModelText, IncludeNamesKeepInnerBlanksAndLongNames) {
  std::string spaced = write_file("my data.txt", "7~");
  std::string deep = (dir / std::string(100, 'd') / std::string(100, 'e') / std::string(100, 'f')).string();
  std::filesystem::create_directories(deep);
  std::ofstream(deep + "/v.txt") << "8~9";
  load({"@FILE(" + spaced + ")", "@FILE(" + deep + "/v.txt)", "@FILE(" + deep + "/v.txt)"});
  int32_t e = 0;
  std::string got = deliver_all(&e);
  ASSERT_EQ(e, 0) << l->kfnerr;
  // A name over 256 characters is found again by the second reference.
  EXPECT_EQ(got, mark(1) + " 7" + mark(2) + " 8" + mark(3) + "9");
}

TEST_F(ModelText, SavingAnIncludedRecordMayMoveTheModelText) {
  make(6000);
  int32_t hole1 = scratch(60);
  scratch(10);
  int32_t hole2 = scratch(60);
  scratch(10);
  std::string f = write_file("long.txt", "A~" + std::string(420, 'B') + "\n");
  load({"X=@FILE(" + f + ");Y"});
  // Only scattered room is left: keeping the rest of the record compacts
  // the heap, which moves the model text block down.
  scratch(int32_t(l->mfree) - 20);
  rlsblk_(l, &hole1);
  rlsblk_(l, &hole2);
  int64_t before = l->p[l->ixmodl];
  int32_t e = 0;
  std::string got = deliver_all(&e);
  ASSERT_EQ(e, 0);
  EXPECT_LT(l->p[l->ixmodl], before) << "the heap was compacted";
  EXPECT_EQ(got, mark(1) + "X= A ;Y");
}

TEST_F(ModelText, BadIncludeReferences) {
  struct Case {
    std::string line;
    int32_t nerr;
    std::string kfnerr;
  } cases[] = {
      {"@FILE(" + (dir / "missing.txt").string() + ")", 3, (dir / "missing.txt").string()},
      {"@FILE(no_close", 1, ""},
      {"@FILE('a.txt' x)", 1, "a.txt"},
      {"@FILE(" + std::string(512, 'n') + ")", 1, std::string(512, 'n')},
  };
  for (const auto &c : cases) {
    load({c.line});
    int32_t e = 0;
    deliver_all(&e);
    EXPECT_EQ(e, c.nerr) << c.line.substr(0, 40);
    if (!c.kfnerr.empty()) EXPECT_EQ(std::string(l->kfnerr), c.kfnerr) << c.line.substr(0, 40);
  }
}

TEST_F(ModelText, AnAtSignAloneIsAnOrdinaryCharacter) {
  load({"@SUM(S)"});
  int32_t e = 0;
  EXPECT_EQ(deliver_all(&e), mark(1) + "@SUM(S)");
  l->natfilesok = -1;  // includes switched off
  std::string f = write_file("x.txt", "1");
  load({"@FILE(x)"});
  l->natfilesok = -1;
  EXPECT_EQ(deliver_all(&e), mark(1) + "@FILE(x)");
  EXPECT_EQ(l->numexternal, 0);
}

TEST_F(ModelText, FileNameHelpers) {
  char name[64] = "model.tka";
  removeext_(name);
  EXPECT_STREQ(name, "model");
  removeext_(name);
  EXPECT_STREQ(name, "model");
  appext_(name, ".lng");
  EXPECT_STREQ(name, "model.lng");
  std::string w = (dir / "out.txt").string();
  int32_t write = 1, read = 0;
  EXPECT_TRUE(tka_true(canopenfile_(w.c_str(), &write)));
  EXPECT_TRUE(std::filesystem::exists(w));
  EXPECT_TRUE(tka_true(canopenfile_(w.c_str(), &read)));
  std::string none = (dir / "none.txt").string();
  EXPECT_FALSE(tka_true(canopenfile_(none.c_str(), &read)));
}

}  // namespace
