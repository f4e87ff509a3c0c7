// HELP through the host interface: the frame and the general text, the
// text of each command word and the words that share one, the no-help
// text, the MODEL summary, the parameter listing of SET with its marks and
// value forms, and the two units while output is diverted.
#include <algorithm>

#include "engine_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// The lines of `lines` that begin with `prefix`.
Lines starting_with(const Lines &lines, const std::string &prefix) {
  Lines out;
  for (const auto &s : lines)
    if (s.compare(0, prefix.size(), prefix) == 0) out.push_back(s);
  return out;
}

// A row of the SET listing: mark, index, name, value right-aligned in 16
// columns, description.
std::string set_row(bool marked, int k, const std::string &name, const std::string &value,
                    const std::string &description) {
  char idx[8];
  std::snprintf(idx, sizeof idx, "%3d", k);
  return std::string("  ") + (marked ? "*" : " ") + idx + "   " + name +
         std::string(16 - value.size(), ' ') + value + "   " + description;
}

// The listing rows of parameter `name` (columns 10 to 15).
Lines rows_of(const Lines &lines, const std::string &name) {
  Lines out;
  for (const auto &s : lines)
    if (s.size() > 15 && s.compare(9, 6, name) == 0 && s[6] == ' ') out.push_back(s);
  return out;
}

const char kFootnote[] = "  (*) Tolerance not at default setting.";

class Help : public EngineHost {
 protected:
  // The log body of a script that ends with QUIT.
  Lines help_of(const std::string &script) {
    errors.clear();
    EXPECT_EQ(run(script + "\nQUIT"), 0);
    return body();
  }
};

TEST_F(Help, AloneItPrintsBothParagraphsInsideTheFrame) {
  Lines expected = {" ",
                    "  TESKA solves  mathematical  models entered in  natural form.",
                    "  TESKA's solvers can handle both linear and nonlinear models,",
                    "  as well as integer variables.",
                    " ",
                    "  To  learn  the  available  commands type \"COMMANDS\".  To get",
                    "  help for a particular command, type \"HELP name\" where \"name\"",
                    "  is  the  command   name.   For  more  help  on   entering  a",
                    "  formulation, type \"HELP MODEL\".",
                    " ",
                    " "};
  EXPECT_EQ(help_of("HELP"), expected);
  EXPECT_TRUE(errors.empty());
}

TEST_F(Help, GoPrintsItsTextAndDoesNotRun) {
  Lines expected = {" ", "  GO command:", " ", "  Solves the current model.", " "};
  EXPECT_EQ(help_of("HELP GO"), expected);
  EXPECT_TRUE(errors.empty());
  // Whatever follows the word is ignored.
  EXPECT_EQ(help_of("help go quickly"), expected);
}

TEST_F(Help, WordsSelectTheirTextsAndSharedTextsStayShared) {
  struct Case {
    const char *word;
    const char *heading;  // first line after the opening blank
  };
  const Case cases[] = {
      {"COMMANDS", "  COMMAND command:"},  // the whole word COM comes first in the table
      {"COM", "  COMMAND command:"},
      {"REV", "  RVRT command:"},
      {"RVRT", "  RVRT command:"},
      {"MIN", "  MIN/MAX commands:"},
      {"MAX", "  MIN/MAX commands:"},
      {"GEN", "  GEN command:"},
      {"GENL", "  GENL command:"},
      {"DEL", "  DELETE command:"},
      {"ALT", "  ALTER command:"},
      {"SOLU", "  SOLUTION command:"},
      {"NONZ", "  NONZEROES command:"},
      {"WIDTH", "  WIDTH command"},
      {"IPTOL", "  Form is:  IPTOL  F;   where  F  is a  nonnegative  fraction."},
      {"EDIT", "  Switches  TESKA  to full  screen  edit  mode.   Cursor keys,"},
      {"FREEZE", "  FREEZE command:"},
      {"LISTFIX", "  LISTFIX command:"},
      {"DEBUG", "  DEBUG command:"},
      {"SMPI", "  SMPI command:"},
      {"RMPI", "  RMPI command:"},
  };
  for (const auto &c : cases) {
    Lines lines = help_of(std::string("HELP ") + c.word);
    ASSERT_GE(lines.size(), 3u) << c.word;
    EXPECT_EQ(lines[0], " ") << c.word;
    EXPECT_EQ(lines[1], c.heading) << c.word;
    EXPECT_EQ(lines.back(), " ") << c.word;
    EXPECT_TRUE(errors.empty()) << c.word;
  }
  EXPECT_EQ(help_of("HELP REV"), help_of("HELP RVRT"));
  EXPECT_EQ(help_of("HELP MIN"), help_of("HELP MAX"));
  EXPECT_EQ(help_of("HELP COMMANDS"), help_of("HELP COM"));
  EXPECT_NE(help_of("HELP GEN"), help_of("HELP GENL"));

  // DEL and ALT end with the same line-range block, SOLU and NONZ with the
  // same report-selection block, SMPI and RMPI with the same MPI paragraph.
  auto tail = [](const Lines &a, size_t n) { return Lines(a.end() - long(n), a.end()); };
  Lines del = help_of("HELP DEL"), alt = help_of("HELP ALT");
  EXPECT_EQ(tail(del, 9), tail(alt, 9));
  EXPECT_EQ(tail(del, 9)[1], "  The form of LINERANGE is either:");
  Lines solu = help_of("HELP SOLU"), nonz = help_of("HELP NONZ");
  EXPECT_EQ(tail(solu, 12), tail(nonz, 12));
  EXPECT_TRUE(contains(nonz, "     SOLU \"TEXT\" NAME"));
  EXPECT_TRUE(contains(nonz, "           -or-"));
  Lines smpi = help_of("HELP SMPI"), rmpi = help_of("HELP RMPI");
  EXPECT_EQ(tail(smpi, 8), tail(rmpi, 8));
  EXPECT_NE(smpi[3], rmpi[3]);
}

TEST_F(Help, StatsPrintsItsTwoLines) {
  Lines expected = {" ", "  STATS command:", " ",
                    "  The STATS  command displays summary statistics regarding the",
                    "  properties of the generated model.", " "};
  EXPECT_EQ(help_of("HELP STATS"), expected);
}

TEST_F(Help, WordsWithoutTextPrintTheNoHelpText) {
  Lines expected = {" ", " ", "  No help available on this command", " "};
  for (const char *w : {"TRACE", "CLRMEM", "HMODEL", "INT", "GIN", "FREE", "SLB", "SUB", "VECTOR", "SCENE",
                        "HEXT", "SLPF", "SOLVERPAR", "VERSION"}) {
    EXPECT_EQ(help_of(std::string("HELP ") + w), expected) << w;
    EXPECT_TRUE(errors.empty()) << w;
  }
}

TEST_F(Help, AnAmbiguousOrUnknownWordGetsTheCommandErrorAndNoHelp) {
  Lines g = help_of("HELP G");
  EXPECT_EQ(codes(), std::vector<int>{118});
  Lines block = {" ", " [Error Code:  118]", " ", "  Ambiguous command: G", "  Type 'COM' to see valid commands.",
                 " "};
  EXPECT_EQ(g, block);
  help_of("HELP XYZ");
  EXPECT_EQ(codes(), std::vector<int>{117});
}

TEST_F(Help, ModelPrintsItsSummaryWholeAtAnyLineWidth) {
  const std::string tornado =
      "      @CHARTTORNADO( 'TITLE', 'X-AXIS', 'Y-AXIS', BASE, 'LEGENDH', HIGH, 'LEGENDL', LOW)";
  ASSERT_EQ(tornado.size(), 88u);
  Lines lines = help_of("SET LINLEN 64\nHELP MODEL\nHELP SET");
  EXPECT_TRUE(errors.empty());
  int from = index_of(lines, "  MODEL command:");
  ASSERT_GE(from, 1);
  // The opening blank line, 328 lines of text and the closing blank line.
  Lines model(lines.begin() + from - 1, lines.begin() + from - 1 + 330);
  EXPECT_EQ(model.front(), " ");
  EXPECT_EQ(model[329], " ");
  EXPECT_EQ(model[328], "      END");
  EXPECT_EQ(std::count(model.begin(), model.end(), " "), 24 + 2);
  // 259 function lines; eight of them name a result before the @.
  EXPECT_EQ(starting_with(model, "      @").size(), 259u - 8u);
  EXPECT_TRUE(contains(model, tornado));
  EXPECT_TRUE(contains(model, "      @PBETACDF( A, B, X)"));
  EXPECT_TRUE(contains(model, "      @PGMBLCDF( LOC, SCALE, X)"));
  EXPECT_TRUE(contains(model, "      @PGMBLINV( LOC, SHAPE, X)"));
  EXPECT_TRUE(contains(model, "     Probabilty:"));
  EXPECT_EQ(count(model, "           ---"), 6);
  int q = index_of(model, "      Q, R = @QRFACTOR( A);");
  ASSERT_GE(q, 0);
  EXPECT_EQ(model[size_t(q) + 1], "      B, B0, RES, RSQ, F, P, VAR = @REGRESS( Y, X);");
  EXPECT_EQ(model[size_t(q) + 2], "      T = @TRANSPOSE( A);");
  // LINLEN is 64 again after HELP, as the listing of HELP SET shows.
  EXPECT_EQ(rows_of(lines, "LINLEN").at(0),
            set_row(true, 22, "LINLEN", "64", "Terminal page width (0:none)"));
}

TEST_F(Help, TextsOfTheCommandWordsFitTheirWidth) {
  // No line of the texts of LOOK to HIDE prints longer than 63 characters.
  for (const char *w : {"LOOK", "QUIT", "COM", "CAT", "TAKE", "GO", "DEL", "EXT", "ALT", "DIV", "RVRT", "EDIT",
                        "SOLU", "NONZ", "SAVE", "GENL", "GEN", "HELP", "PAGE", "IPTOL", "RANGE", "TERS", "VERB",
                        "BAT", "MEM", "SMPS", "PAUS", "TIME", "MIN", "BIP", "WIDTH", "HIDE"}) {
    for (const auto &s : help_of(std::string("HELP ") + w)) EXPECT_LE(s.size(), 63u) << w << ": " << s;
  }
}

TEST_F(Help, SetListsEveryParameterWithItsValueAndMark) {
  Lines lines = help_of("HELP SET");
  EXPECT_TRUE(contains(lines, "  Tolerance:"));
  EXPECT_TRUE(contains(lines, "   Index   Name           Value   Description"));
  EXPECT_TRUE(contains(lines, "  " + std::string(76, '-')));
  EXPECT_TRUE(contains(lines, set_row(false, 1, "ILFTOL", "0.30000D-05", "Initial linear feasibility tolerance")));
  EXPECT_TRUE(contains(lines, "     1   ILFTOL     0.30000D-05   Initial linear feasibility tolerance"));
  EXPECT_TRUE(contains(lines, set_row(false, 16, "HURDLE", "NONE", "IP hurdle value")));
  EXPECT_TRUE(contains(lines, set_row(false, 22, "LINLEN", "85", "Terminal page width (0:none)")));
  EXPECT_TRUE(contains(lines, set_row(false, 101, "BIGMVL", "0.1D+09", "Big M coef magnitude for integer programs")));
  EXPECT_TRUE(contains(lines, set_row(false, 136, "XSOLVR", "NONE", "Alternate external solver code.")));
  // The longest row, whole at any LINLEN.
  Lines subout = rows_of(lines, "SUBOUT");
  ASSERT_EQ(subout.size(), 1u);
  EXPECT_EQ(subout[0].size(), 126u);
  // One row per parameter 1 to 136, none marked, and no footnote.
  int first = index_of(lines, "  " + std::string(76, '-'));
  ASSERT_GE(first, 0);
  for (int k = 1; k <= 136; ++k) {
    const std::string &row = lines.at(size_t(first + k));
    EXPECT_EQ(std::stoi(row.substr(3, 3)), k) << row;
    EXPECT_EQ(row[2], ' ') << row;
  }
  EXPECT_EQ(lines.at(size_t(first) + 137), " ");
  EXPECT_EQ(lines.at(size_t(first) + 138), "  All parameters may be returned to their default values by");
  EXPECT_FALSE(contains(lines, kFootnote));
  EXPECT_EQ(lines.at(lines.size() - 2), "  FREEZE command.");
  EXPECT_EQ(lines.back(), " ");
}

TEST_F(Help, ChangedParametersAreMarkedAndNoted) {
  Lines lines = help_of("SET TIMLIM 3600\nSET HURDLE 100\nSET STARTP -5\nSET XSOLVR 3 'mod'\nSET LINLEN 100\n"
                        "HELP SET");
  EXPECT_TRUE(contains(lines, "  * 10   TIMLIM            3600   Solver time limit in seconds (0:no limit)"));
  EXPECT_TRUE(contains(lines, set_row(true, 16, "HURDLE", "0.10000D+03", "IP hurdle value (use 'NONE' to disable)")));
  EXPECT_TRUE(contains(lines, set_row(true, 130, "STARTP", "-0.50000D+01", "Default starting point value")));
  EXPECT_TRUE(contains(lines, set_row(true, 136, "XSOLVR", "3", "Alternate external solver code.")));
  EXPECT_TRUE(contains(lines, set_row(true, 22, "LINLEN", "100", "Terminal page width (0:none)")));
  int note = index_of(lines, kFootnote);
  ASSERT_GE(note, 1);
  EXPECT_EQ(lines[size_t(note) - 1], " ");
}

TEST_F(Help, AParameterWithoutARowStillGetsTheFootnote) {
  // CLRAPI (137) has no row of its own.
  Lines lines = help_of("SET CLRAPI 1\nHELP SET");
  EXPECT_TRUE(contains(lines, kFootnote));
  EXPECT_TRUE(starting_with(lines, "  *").empty());
  // An equal value is no change.
  lines = help_of("SET DEFAULT\nSET ILFTOL 3e-6\nHELP SET");
  EXPECT_FALSE(contains(lines, kFootnote));
}

class HelpDiverted : public Help {
 protected:
  std::string divert_path() const { return dir + "/divert.txt"; }
  Lines diverted() const { return split_lines(read_file(divert_path())); }
};

TEST_F(HelpDiverted, TheTextReachesTheTerminalAndTheDivertFile) {
  for (const char *w : {"GO", "SET", "MODEL"}) {
    Lines terminal = help_of(std::string("DIV divert.txt\nHELP ") + w + "\nRVRT");
    Lines file = diverted();
    ASSERT_FALSE(file.empty()) << w;
    EXPECT_EQ(file.front(), " ") << w;
    EXPECT_EQ(file.back(), " ") << w;
    // The terminal shows the same text once.
    auto at = std::search(terminal.begin(), terminal.end(), file.begin(), file.end());
    EXPECT_NE(at, terminal.end()) << w;
  }
}

TEST_F(HelpDiverted, ApiSettingsBlankLinesGoToTheTerminalOnly) {
  Lines terminal = help_of("DIV divert.txt\nHELP APISET\nRVRT");
  Lines file = diverted();
  const std::string last = "  the available parameters.";
  // The file: the paragraph's last line, then only the closing blank line.
  int f = index_of(file, last);
  ASSERT_GE(f, 0);
  EXPECT_EQ(Lines(file.begin() + f + 1, file.end()), Lines{" "});
  // The terminal: its own call with the two blank lines and the closing
  // one, then the two blank lines of the second call's settings block.
  int t = index_of(terminal, last);
  ASSERT_GE(t, 0);
  EXPECT_EQ(Lines(terminal.begin() + t + 1, terminal.begin() + t + 6), (Lines{" ", " ", " ", " ", " "}));
}

}  // namespace
