// Script runs through the host interface: the banner, command matching and
// its errors, the batch-mode stop, SET, TAKE and DIVERT nesting, MEM, the
// auto-run file, model text, secrets in echoed input and the end of input.
#include <sys/stat.h>

#include "engine_fixture.h"

namespace {

const char kInvalidXYZ[] = "  Invalid command: XYZ\r\n  Type 'COM' to see valid commands.\r\n \r\n";

std::string bip_line(const std::string &value) {
  return " Bound on integer solution:" + std::string(16 - value.size(), ' ') + value;
}

TEST_F(EngineHost, BannerOpensEveryRun) {
  EXPECT_EQ(run("QUIT"), 0);
  auto lines = log_lines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0].rfind(" TESKA Engine Release 22.0.0.1 (", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1], " ");
  EXPECT_EQ(lines[2].rfind(" VARNO API Version 16.0.7099.122 (", 0), 0u) << lines[2];
  EXPECT_EQ(lines[2].back(), ')');
  EXPECT_EQ(lines[3], " ");
  EXPECT_TRUE(errors.empty());
}

TEST_F(EngineHost, UnknownCommandPrintsTheErrorBlockAndCallsBack) {
  EXPECT_EQ(run("XYZ\nQUIT"), 0);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].code, 117);
  EXPECT_EQ(errors[0].text, kInvalidXYZ);
  std::vector<std::string> expected = {" ", " [Error Code:  117]", " ", "  Invalid command: XYZ",
                                       "  Type 'COM' to see valid commands.", " "};
  EXPECT_EQ(body(), expected);
}

struct MatchCase {
  const char *word;
  int code;  // error code raised, 0 for none
};

TEST_F(EngineHost, CommandWordsMatchByPrefixInTableOrder) {
  const MatchCase cases[] = {
      {"G", 118},       // abbreviates GO and GENL
      {"GE", 118},      // GENL, then GEN
      {"FRE", 118},     // FREEZE, then FREE
      {"GENL", 61},     // always refused
      {"EDIT", 117},    // always invalid
      {"versionxyz", 0},  // VERSION is a prefix of the word; case ignored
      {"FREE", 5},      // FREE, not FREEZE: needs a model
      {"RANGE", 5},
      {"BIP 5", 0},
      {"HELP GO", 0},   // help only, GO does not run
      {"HELP XYZ", 117},
      {"! a comment", 0},
      {"RVRT", 0},      // nothing diverted: nothing happens
  };
  for (const auto &c : cases) {
    errors.clear();
    EXPECT_EQ(run(std::string(c.word) + "\nQUIT"), 0) << c.word;
    if (c.code == 0)
      EXPECT_TRUE(errors.empty()) << c.word << " gave " << (errors.empty() ? 0 : errors[0].code);
    else
      EXPECT_EQ(codes(), std::vector<int>{c.code}) << c.word;
  }
}

TEST_F(EngineHost, AmbiguousCommandNamesTheWord) {
  EXPECT_EQ(run("G\nQUIT"), 0);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].text, "  Ambiguous command: G\r\n  Type 'COM' to see valid commands.\r\n \r\n");
}

TEST_F(EngineHost, BatchModeStopsAfterTheSixthConsecutiveError) {
  EXPECT_EQ(run("BAT\nA1\nA2\nA3\nA4\nA5\nA6\nBIP 5\nQUIT"), 0);
  EXPECT_EQ(codes(), (std::vector<int>{117, 117, 117, 117, 117, 117, 119}));
  EXPECT_EQ(errors.back().text, "  Too many consecutive errors in batch mode.  TESKA will stop.\r\n \r\n");
  EXPECT_FALSE(contains(log_lines(), bip_line("5.0000000")));
}

TEST_F(EngineHost, FiveConsecutiveErrorsInBatchModeGoOn) {
  EXPECT_EQ(run("BAT\nA1\nA2\nA3\nA4\nA5\nBIP 5\nQUIT"), 0);
  EXPECT_EQ(codes(), (std::vector<int>(5, 117)));
  EXPECT_TRUE(contains(log_lines(), bip_line("5.0000000")));
}

TEST_F(EngineHost, OnlyAFullySpelledCommandResetsTheErrorCount) {
  EXPECT_EQ(run("BAT\nA1\nA2\nA3\nA4\nA5\nBIP 1\nA6\nA7\nQUIT"), 0);
  EXPECT_EQ(codes(), (std::vector<int>(7, 117)));
  errors.clear();
  // Batch mode is a setting of the environment: it stays on for the next run.
  EXPECT_EQ(run("A1\nA2\nA3\nA4\nA5\nBI 1\nA6\nBIP 2\nQUIT"), 0);
  EXPECT_EQ(codes(), (std::vector<int>{117, 117, 117, 117, 117, 117, 119}));
  EXPECT_FALSE(contains(log_lines(), bip_line("2.0000000")));
}

TEST_F(EngineHost, TooManyErrorsInATakeFileReturnToTheScript) {
  write_file(dir + "/bad.txt", "A1\nA2\nA3\nA4\nA5\nA6\nBIP 9\n");
  EXPECT_EQ(run("TAKE bad.txt\nBIP 3\nQUIT"), 0);
  EXPECT_EQ(codes(), (std::vector<int>{117, 117, 117, 117, 117, 117, 8}));
  auto lines = log_lines();
  EXPECT_FALSE(contains(lines, bip_line("9.0000000")));
  EXPECT_TRUE(contains(lines, bip_line("3.0000000")));
}

TEST_F(EngineHost, SetPrintsTheOldAndNewValueTable) {
  EXPECT_EQ(run("SET TERSEO 1\nQUIT"), 0);
  std::vector<std::string> expected = {" ", "   Parameter        Old Value     New Value",
                                       "    TERSEO             0             1", " "};
  EXPECT_EQ(body(), expected);
  // By number, and a real parameter in the general format.
  EXPECT_EQ(run("SET 23 2\nSET RCTLIM 0.5\nQUIT"), 0);
  auto lines = body();
  EXPECT_TRUE(contains(lines, "    TERSEO             1             2"));
  EXPECT_TRUE(contains(lines, "    RCTLIM         0.750000      0.500000"));
  EXPECT_TRUE(errors.empty());
}

TEST_F(EngineHost, SetRejectsBadNamesNumbersAndValuesAndGoesOn) {
  // Each failure prompts again and takes the next script line as the answer.
  EXPECT_EQ(run("SET 23.5 1\n141\nTERSE 1\nITRSLW 1\n3\nSET TIMLIM -5\n7\nBIP 4\nQUIT"), 0);
  ASSERT_EQ(codes(), (std::vector<int>{128, 128, 130, 129, 129}));
  EXPECT_EQ(errors[0].text, "  The parameter index must be between 1 and 140.\r\n \r\n");
  EXPECT_EQ(errors[2].text, "  The following parameter name was not recognized: TERSE\r\n \r\n");
  EXPECT_EQ(errors[3].text,
            "  The parameter value is not valid.\r\n"
            "  An integer value was expected in the range of:\r\n"
            "            2  to +inf.\r\n \r\n");
  auto lines = body();
  EXPECT_TRUE(contains(lines, "    ITRSLW             5             3"));
  EXPECT_TRUE(contains(lines, "    TIMLIM             0             7"));
  EXPECT_TRUE(contains(lines, bip_line("4.0000000")));
}

TEST_F(EngineHost, SetShowsCurrentValuesAndRestoresDefaults) {
  EXPECT_EQ(run("SET HURDLE 100\nSET TERSEO 2\nSET DEFAULT\nSET HURDLE\n"), 0);
  auto lines = body();
  EXPECT_TRUE(contains(lines, "    HURDLE              NONE       100.000")) ;
  EXPECT_TRUE(contains(lines, " Default parameter values restored."));
  EXPECT_TRUE(contains(lines, " Current value for parameter HURDLE is: NONE"));
  EXPECT_TRUE(contains(lines, "        Default value for parameter is: NONE"));
  EXPECT_TRUE(errors.empty());
}

TEST_F(EngineHost, TakeNestsTenDeepAndRefusesTheEleventh) {
  for (int k = 1; k <= 11; ++k)
    write_file(dir + "/t" + std::to_string(k) + ".txt",
               "TAKE t" + std::to_string(k + 1) + ".txt\nBIP " + std::to_string(k) + "\n");
  EXPECT_EQ(run("TAKE t1.txt\nBIP 100\nQUIT"), 0);
  EXPECT_EQ(codes(), std::vector<int>{6});
  EXPECT_EQ(errors[0].text, "  Too many nested TAKE commands.\r\n \r\n");
  auto lines = body();
  // The tenth file's TAKE is refused; then each file finishes, innermost first.
  int prev = -1;
  for (int k = 10; k >= 1; --k) {
    int at = index_of(lines, bip_line(k == 10 ? "10.000000" : std::to_string(k) + ".0000000"));
    ASSERT_GE(at, 0) << k;
    EXPECT_GT(at, prev) << k;
    prev = at;
  }
  EXPECT_GT(index_of(lines, bip_line("100.00000")), prev);
  EXPECT_LT(index_of(lines, bip_line("11.000000")), 0);
}

TEST_F(EngineHost, MissingTakeFileIsReportedAndTheRunGoesOn) {
  EXPECT_EQ(run("TAKE nofile.txt\nBIP 2\nQUIT"), 0);
  ASSERT_EQ(codes(), std::vector<int>{7});
  EXPECT_EQ(errors[0].text, " Unable to open file:\r\n    nofile.txt\r\n \r\n");
  EXPECT_TRUE(contains(log_lines(), bip_line("2.0000000")));
}

TEST_F(EngineHost, TakeFileReadErrorEndsTheRunNotTheProcess) {
  // A folder opens as a stream but cannot be read.
  ASSERT_EQ(mkdir((dir + "/folder").c_str(), 0700), 0);
  EXPECT_EQ(run("TAKE folder\nBIP 1\nQUIT"), 0);
  ASSERT_EQ(codes(), std::vector<int>{49});
  EXPECT_EQ(errors[0].text, "  Error reading file:\r\n    folder\r\n \r\n");
  EXPECT_FALSE(contains(log_lines(), bip_line("1.0000000")));
  // The environment stays usable.
  EXPECT_EQ(run("BIP 2\nQUIT"), 0);
  EXPECT_TRUE(contains(log_lines(), bip_line("2.0000000")));
}

TEST_F(EngineHost, TakeOpensTheUpperCaseNameWhenTheTypedOneIsMissing) {
  write_file(dir + "/CMDS.TXT", "BIP 6\n");
  EXPECT_EQ(run("take cmds.txt\nQUIT"), 0);
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(contains(log_lines(), bip_line("6.0000000")));
}

TEST_F(EngineHost, DivertNestsAndRevertsToTheOuterFile) {
  EXPECT_EQ(run("DIV a.txt\nVERSION\nDIV b.txt\nVERSION\nRVRT\nVERSION\nREV\nVERSION\nQUIT"), 0);
  EXPECT_TRUE(errors.empty());
  auto banner_count = [&](const std::string &path) {
    int n = 0;
    for (const auto &line : split_lines(read_file(path)))
      if (line.rfind(" TESKA Engine Release", 0) == 0) ++n;
    return n;
  };
  EXPECT_EQ(banner_count(dir + "/a.txt"), 2);
  EXPECT_EQ(banner_count(dir + "/b.txt"), 1);
  EXPECT_EQ(banner_count(log_path()), 2);  // the run's banner and the last VERSION
}

TEST_F(EngineHost, ElevenDivertsAreRefused) {
  std::string script;
  for (int k = 1; k <= 11; ++k) script += "DIV d" + std::to_string(k) + ".txt\n";
  EXPECT_EQ(run(script + "QUIT"), 0);
  ASSERT_EQ(codes(), std::vector<int>{138});
  EXPECT_EQ(errors[0].text, "  Too many nested divert files.\r\n \r\n");
}

TEST_F(EngineHost, DivertToAFileThatCannotBeCreated) {
  EXPECT_EQ(run("DIV no/such/dir/out.txt\nQUIT"), 0);
  EXPECT_EQ(codes(), (std::vector<int>{7, 139}));
  EXPECT_EQ(errors[1].text,
            "  Divert command failed. Unable to open file:\r\n    no/such/dir/out.txt\r\n \r\n");
}

TEST_F(EngineHost, ErrorWhileDivertedPrintsTwiceAndCallsBackOnce) {
  EXPECT_EQ(run("DIV d.txt\nXYZ\nRVRT\nQUIT"), 0);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].text, kInvalidXYZ);
  EXPECT_TRUE(contains(log_lines(), "  Invalid command: XYZ"));
  EXPECT_TRUE(contains(split_lines(read_file(dir + "/d.txt")), "  Invalid command: XYZ"));
  EXPECT_TRUE(contains(split_lines(read_file(dir + "/d.txt")), " [Error Code:  117]"));
}

TEST_F(EngineHost, DivertInForceAtTheEndIsClosed) {
  EXPECT_EQ(run("DIV d.txt\nVERSION\n"), 0);
  EXPECT_EQ(run("VERSION\nQUIT"), 0);
  // The second run's output went to the log, not to the old divert file.
  int n = 0;
  for (const auto &line : split_lines(read_file(dir + "/d.txt")))
    if (line.rfind(" TESKA Engine Release", 0) == 0) ++n;
  EXPECT_EQ(n, 1);
}

TEST_F(EngineHost, MemPrintsTheHeapFigures) {
  EXPECT_EQ(run("MEM\nQUIT"), 0);
  std::vector<std::string> expected = {
      " ",
      "  Total generator memory              33554432",
      "  Peak generator memory usage                0",
      "  Current generator memory usage             0",
      " ",
      "  Total handles                         100000",
      "  Peak handle usage                          2",
      "  Current handle usage                       2",
      " ",
      "  Total bytes moved                          0",
      "  Total blocks moved                         0",
      "  Total heap compacts                        0",
      " ",
      "  Fragmentation ratio                    0.000",
      " "};
  EXPECT_EQ(body(), expected);
  // MXMEMB sizes the heap of the next run.
  EXPECT_EQ(run("SET MXMEMB 1\nQUIT"), 0);
  EXPECT_EQ(run("MEM\nQUIT"), 0);
  EXPECT_TRUE(contains(body(), "  Total generator memory               1048576"));
}

TEST_F(EngineHost, AutoRunFileRunsFirst) {
  write_file(dir + "/AUTOTK.DAT", "BIP 7\n");
  EXPECT_EQ(run("BIP 8\nQUIT"), 0);
  auto lines = body();
  int a = index_of(lines, bip_line("7.0000000")), b = index_of(lines, bip_line("8.0000000"));
  ASSERT_GE(a, 0);
  EXPECT_LT(a, b);
}

TEST_F(EngineHost, ScriptWithoutQuitEnds) {
  EXPECT_EQ(run("BIP 1"), 0);
  EXPECT_TRUE(contains(body(), bip_line("1.0000000")));
  EXPECT_EQ(run(""), 0);
  EXPECT_EQ(run("\r\n\r\n"), 0);
}

TEST_F(EngineHost, ModelTextIsStoredAndListed) {
  EXPECT_EQ(run("MODEL:\nMAX = 3*X;\n  12] X <= 4;\n  5]   \nend\nLOOK ALL\nLOOK 2\nQUIT"), 0);
  EXPECT_TRUE(errors.empty());
  auto lines = body();
  EXPECT_EQ(count(lines, "1]MAX = 3*X;"), 1);
  EXPECT_EQ(count(lines, "2] X <= 4;"), 2);
  EXPECT_EQ(count(lines, "3]"), 1);
}

TEST_F(EngineHost, ModelWithoutEndEndsTheRunWithTheMissingEndCode) {
  EXPECT_EQ(run("MODEL:\nMAX = X;\n"), VXERR_MISSING_MODEL_OR_END_TKA);
  // The next run is a fresh one.
  EXPECT_EQ(run("BIP 1\nQUIT"), 0);
}

TEST_F(EngineHost, OverlongLineIsReportedAndUsed) {
  std::string line = "BIP 5     " + std::string(890, 'x');
  EXPECT_EQ(run(line + "\nQUIT"), 0);
  ASSERT_GE(errors.size(), 1u);
  EXPECT_EQ(errors[0].code, 3);
  EXPECT_EQ(errors[0].text,
            "  Overlength line, characters may have been lost off end.\r\n"
            "  Use carriage returns to break up over several input lines\r\n"
            "  so that line length does not exceed: 800\r\n"
            " \r\n"
            " BIP 5     xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\r\n"
            " \r\n");
  EXPECT_TRUE(contains(log_lines(), bip_line("5.0000000")));
}

TEST_F(EngineHost, EchoNeverShowsPasswords) {
  EXPECT_EQ(run("BAT\nDBPWD secret123\nDBUID alice\nMODEL:\nMAX = X;\nEND\nHIDE\nhush77\nhush77\nLOOK ALL\nQUIT"),
            0);
  std::string log = read_file(log_path());
  EXPECT_EQ(log.find("secret123"), std::string::npos);
  EXPECT_EQ(log.find("hush77"), std::string::npos);
  EXPECT_EQ(log.find("alice"), std::string::npos);
  EXPECT_NE(log.find("DBPWD ********"), std::string::npos);
  EXPECT_NE(log.find("MAX = X;"), std::string::npos);  // other lines are echoed
  EXPECT_TRUE(contains(log_lines(), " Model is now hidden."));
  EXPECT_EQ(codes(), std::vector<int>{111});  // LOOK refused while hidden
}

TEST_F(EngineHost, HideAndUnhide) {
  EXPECT_EQ(run("MODEL:\nMAX = X;\nEND\nHIDE pw\npx\nHIDE pw\npw\nHIDE wrong\nHIDE pw\nLOOK 1\nQUIT"), 0);
  EXPECT_EQ(codes(), (std::vector<int>{114, 112}));
  auto lines = body();
  EXPECT_TRUE(contains(lines, " Model is now hidden."));
  EXPECT_TRUE(contains(lines, " Model is no longer hidden."));
  EXPECT_TRUE(contains(lines, "1]MAX = X;"));
}

TEST_F(EngineHost, TerseThreeSilencesErrors) {
  EXPECT_EQ(run("SET TERSEO 3\nXYZ\nQUIT"), 0);
  EXPECT_TRUE(errors.empty());
  EXPECT_FALSE(contains(log_lines(), "  Invalid command: XYZ"));
}

TEST_F(EngineHost, WidthAndOldNewLines) {
  EXPECT_EQ(run("WIDTH 63\nWIDTH 801\nWIDTH 100\nTRACE 9\nIPTOL 0.5\nQUIT"), 0);
  ASSERT_EQ(codes(), (std::vector<int>{106, 106}));
  EXPECT_EQ(errors[0].text, "  Minimum and maximum values for width are:   64  800\r\n \r\n");
  auto lines = body();
  EXPECT_TRUE(contains(lines, " Old value:      85"));
  EXPECT_TRUE(contains(lines, " New value:     100"));
  EXPECT_TRUE(contains(lines, " New value:       5"));
  EXPECT_TRUE(contains(lines, " Old value:      0.10000000E-04"));
  EXPECT_TRUE(contains(lines, " New value:      0.50000000"));
}

TEST_F(EngineHost, BipSetsAndClearsTheBound) {
  EXPECT_EQ(run("BIP -5\nBIP none\nBIP NONEX\nQUIT"), 0);
  auto lines = body();
  EXPECT_TRUE(contains(lines, bip_line("-5.0000000")));
  EXPECT_TRUE(contains(lines, " Bound on integer solution: NONE"));
  EXPECT_EQ(codes(), std::vector<int>{61});
}

int g_progress_calls = 0;
int progress(pVXenvTESKA, int location, void *) {
  EXPECT_EQ(location, 0);
  ++g_progress_calls;
  return 0;
}

TEST_F(EngineHost, ErrorMessagesReportProgressFirst) {
  g_progress_calls = 0;
  ASSERT_EQ(VXsetCallbackSolverTka(env, progress, nullptr), 0);
  EXPECT_EQ(run("XYZ\nQUIT"), 0);
  EXPECT_EQ(g_progress_calls, 1);
  ASSERT_EQ(VXsetCallbackSolverTka(env, nullptr, nullptr), 0);
  EXPECT_EQ(run("XYZ\nQUIT"), 0);
  EXPECT_EQ(g_progress_calls, 1);
}

}  // namespace
