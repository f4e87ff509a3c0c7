// The command catalogue (COM, CAT and its dialogue) and SAVE / TAKE of a
// plain model and of one in the older hidden form.
#include "engine_fixture.h"

namespace {

class Catalogue : public EngineHost {};

TEST_F(Catalogue, ComListsEveryCategoryWithItsCommands) {
  ASSERT_EQ(run("COM\nQUIT"), 0);
  auto lines = body();
  int at = index_of(lines, " TESKA commands by category.  For information on a specific command, type:");
  ASSERT_GE(at, 0);
  EXPECT_EQ(lines[size_t(at) + 1], " 'HELP command-name'.");
  EXPECT_EQ(lines[size_t(at) + 3], "   1) Information");
  EXPECT_EQ(lines[size_t(at) + 4], "      COM     CAT     HELP    MEM     VERSION");
  // Width 85 leaves 79 columns: nine words of eight, then the rest.
  int display = index_of(lines, "   3) Display");
  ASSERT_GE(display, 0);
  EXPECT_EQ(lines[size_t(display) + 1],
            "      LOOK    GEN     PAUS    HIDE    STATS   PICTURE DUAL    XDETEQ  SCENE");
  EXPECT_EQ(lines[size_t(display) + 2], "      SHOWNL  LISTFIX");
  EXPECT_TRUE(contains(lines, "   8) System Parameters"));
  EXPECT_TRUE(contains(lines, "   9) Miscellaneous"));
  EXPECT_EQ(count(lines, " Which category is of interest (1 to  9)?"), 0);
}

TEST_F(Catalogue, DivertedOutputGetsItsOwnCopy) {
  ASSERT_EQ(run("DIV listing.txt\nCOM\nRVRT\nQUIT"), 0);
  EXPECT_TRUE(errors.empty());
  auto file = split_lines(read_file(dir + "/listing.txt"));
  EXPECT_EQ(count(file, "   1) Information"), 1);
  EXPECT_EQ(count(file, "      DEL     EXT     ALT"), 1);
  EXPECT_EQ(count(body(), "   1) Information"), 1);
}

TEST_F(Catalogue, CatAsksForCategoriesUntilTheAnswerIsOutOfRange) {
  struct Case {
    std::string answers;
    int listings;
  } cases[] = {{"6\n0", 1}, {"6\n6.7\n10", 2}, {"DEL", 0}, {"", 0}, {"9\n-2", 1}};
  for (const auto &c : cases) {
    ASSERT_EQ(run("CAT\n" + c.answers + "\nQUIT"), 0);
    auto lines = body();
    EXPECT_TRUE(contains(lines, "   6) Problem Editing")) << c.answers;
    EXPECT_FALSE(contains(lines, "      DEL     EXT     ALT") && c.answers.empty());
    EXPECT_EQ(count(lines, " The commands in this category are:"), c.listings) << c.answers;
    EXPECT_EQ(count(lines, " Which category is of interest (1 to  9)?"), c.listings + 1) << c.answers;
    if (c.answers.rfind("6\n", 0) == 0) {
      int at = index_of(lines, " The commands in this category are:");
      ASSERT_GE(at, 0);
      EXPECT_EQ(lines[size_t(at) + 1], "      DEL     EXT     ALT");
    }
  }
}

class PlainSave : public EngineHost {};

TEST_F(PlainSave, SavedListingReadsBackAsTheSameModel) {
  ASSERT_EQ(run("MODEL:\nMAX = 2*X + Y;\nX + Y <= 4;\nX <= 3;\nEND\nSAVE plain.mdl\nQUIT"), 0);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(split_lines(read_file(dir + "/plain.mdl")),
            (std::vector<std::string>{" MODEL:", "1]MAX = 2*X + Y;", "2]X + Y <= 4;", "3]X <= 3;", " END"}));
  VXdeleteEnvTka(env);
  env = make_env();
  ASSERT_EQ(run("TAKE plain.mdl\nLOOK ALL\nQUIT"), 0);
  EXPECT_TRUE(errors.empty());
  auto lines = body();
  for (const char *s : {"1]MAX = 2*X + Y;", "2]X + Y <= 4;", "3]X <= 3;"}) EXPECT_EQ(count(lines, s), 1) << s;
}

TEST_F(PlainSave, OlderHiddenFormIsReadAndSavedAgainInTheCurrentForm) {
  // Three enciphered lines; lines 2 and 3 carry the password characters O, L.
  const std::string file = std::string(VARNO_TEST_DATA) + "/modeltext/old_form_hidden.mdl";
  const std::vector<std::string> listing = {"1]MAX = 20*CHAIRS + 30*TABLES;", "2]CHAIRS + 2*TABLES <= 40;",
                                            "3]3*CHAIRS + TABLES <= 60;"};
  ASSERT_EQ(run("TAKE " + file + "\nLOOK ALL\nSAVE again.mdl\nHIDE OX\nHIDE OL\nLOOK ALL\nQUIT"), 0);
  EXPECT_EQ(codes(), (std::vector<int>{111, 112}));
  auto lines = body();
  EXPECT_EQ(count(lines, " Model is no longer hidden."), 1);
  for (const auto &s : listing) EXPECT_EQ(count(lines, s), 1) << s;
  EXPECT_EQ(split_lines(read_file(dir + "/again.mdl")).front(), " HMODEL2:");
  VXdeleteEnvTka(env);
  env = make_env();
  errors.clear();
  ASSERT_EQ(run("TAKE again.mdl\nLOOK ALL\nHIDE OL\nLOOK ALL\nQUIT"), 0);
  EXPECT_EQ(codes(), (std::vector<int>{111}));
  lines = body();
  for (const auto &s : listing) EXPECT_EQ(count(lines, s), 1) << s;
}

}  // namespace
