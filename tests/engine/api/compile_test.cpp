// GO compiles the model text: compile errors by catalogue code with the
// pointer into the model text, warnings, the status line, skipping an
// unchanged model, and @FILE includes.
#include "engine_fixture.h"

namespace {

class Compile : public EngineHost {
 protected:
  // A script that enters the model text and runs GO `gos` times.
  static std::string model(const std::string &text, int gos = 1, const std::string &before = "") {
    std::string s = before + "MODEL:\n" + text + "\nEND\n";
    for (int k = 0; k < gos; ++k) s += "GO\n";
    return s + "QUIT\n";
  }
};

TEST_F(Compile, SyntaxErrorShowsTheLineAndACaretUnderTheToken) {
  EXPECT_EQ(run(model("MAX = X + ;")), 0);
  auto lines = body();
  int at = index_of(lines, " [Error Code:   11]");
  ASSERT_GE(at, 0);
  ASSERT_GE(int(lines.size()), at + 7);
  EXPECT_EQ(lines[size_t(at) + 1], " ");
  EXPECT_EQ(lines[size_t(at) + 2], "  Invalid input.  A syntax error has occurred.");
  EXPECT_EQ(lines[size_t(at) + 3], " ");
  EXPECT_EQ(lines[size_t(at) + 4], "      1] MAX = X + ;");
  EXPECT_EQ(lines[size_t(at) + 5], std::string(19, ' ') + "^");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].code, 11);
  EXPECT_NE(errors[0].text.find("  Invalid input.  A syntax error has occurred."), std::string::npos);
  EXPECT_NE(errors[0].text.find("      1] MAX = X + ;"), std::string::npos);
}

TEST_F(Compile, PointerShowsTheLineOfTheError) {
  EXPECT_EQ(run(model("MAX = X;\nX <= 2;\nY <= X <= 3;")), 0);
  auto lines = body();
  EXPECT_TRUE(contains(lines, "      3] Y <= X <= 3;")) << read_file(log_path());
  EXPECT_TRUE(contains(lines, std::string(16, ' ') + "^"));
  EXPECT_EQ(codes(), std::vector<int>{22});
}

TEST_F(Compile, BadStatementsGiveTheirCodeAndTextAndTheRunGoesOn) {
  struct Case {
    const char *text;
    int code;
    const char *line;
  } cases[] = {
      {"X + Y;", 15, "  No relational operator found."},
      {"X <= Y <= 3;", 22, "  Too many inequality or equality relations."},
      {"MAX = @ABS(X;", 12, "  Missing right parenthesis."},
      {"MAX = X + @DUAL(X);", 83, "  Attempt to use a function that is not valid in a model section."},
      {"MAX = @POW(X);", 23, "  Improper number of arguments."},
      {"MAX = X);", 207, "  Missing left parenthesis."},
      {"[R] X <= 1; Y <= R;", 28, "  Invalid use of a row name."},
      {"X <= 1; [X] Y <= 1;", 37, "  Name already in use: X"},
      {"SETS: S /A B/; ENDSETS [S] X <= 1;", 37, "  Name already in use: S"},
      {"SETS: S /A B/; ENDSETS MAX = @SUM(S(I,J): X);", 26, "  Improper number of index variables."},
      {"SETS: S /A B/: C; ENDSETS MAX = C;", 21, "  Improper use of attribute name."},
      {"SETS: S /A B/; ENDSETS MAX = Y + @SUM(S(Y): Y);", 161,
       " Index variables may not share names with other variables."},
      {"SETS: S(S); ENDSETS", 20, "  Improper use of set name."},
      {"SETS: S /A B/; T(S,S) | &3 #GT# 1; ENDSETS", 11, "  Invalid input.  A syntax error has occurred."},
      {"X = 1;\nCALC:\nMAX = 1;\nENDCALC", 225, "  must be simple assignments, e.g., x = f(...);"},
      {"X = 1;\nCALC:\nMAX = 1;\nENDCALC", 225, "  Invalid format for a CALC expression.  CALC expressions"},
      {"CALC:\n@SOLVE(A, B);\nENDCALC", 250, "  Submodel not defined yet."},
      {"X = 1;\nCALC:\nX = 2;\nCALC:", 352, "  Nested CALC and/or PROCEDURE sections not allowed."},
      {"SUBMODEL A:\nX <= 1;", 251, "  Model contains an unterminated SUBMODEL statement."},
      {"X = 1;\nCALC:\nX = 2;\nSUBMODEL A:", 249, "  Submodel not valid here."},
      {"SETS: S /A/; ENDSETS\nPROCEDURE S:\nENDPROCEDURE", 248, "  Submodel names must be unique."},
      {"SETS: S /A B/: C; ENDSETS\nDATA: C = @OLE('x.xlsx'); ENDDATA", 148,
       "  @OLE() function not supported on this platform."},
      {"SETS: S /A B/: C; ENDSETS\nDATA: C = @ODBC('x'); ENDDATA", 150,
       "  ODBC interface not supported on this platform."},
      {"SETS: S /A B/: C; ENDSETS\nDATA: C = @WKX('x'); ENDDATA", 192,
       "  @WKX() no longer supported. Use @OLE() instead."},
      {"SETS: S /A B/: C; ENDSETS\nDATA: C = @TEXT(); ENDDATA", 60,
       "  File name required in an text input operation."},
      {"SETS: S /A B/: C; ENDSETS\nDATA: C = @TEXT('a', 'b'); ENDDATA", 60,
       "  File name required in an text input operation."},
      {"SETS: S / @OLE('x.xlsx') /; ENDSETS", 148, "  @OLE() function not supported on this platform."},
      {"Y = 1;\nCALC:\nX = @R('a');\nENDCALC", 152, "  Command not supported on this platform."},
  };
  for (const Case &c : cases) {
    errors.clear();
    // The same model twice: a failed compile is not remembered.
    EXPECT_EQ(run(model(c.text, 2)), 0) << c.text;
    EXPECT_EQ(codes(), (std::vector<int>{c.code, c.code})) << c.text;
    EXPECT_TRUE(contains(body(), c.line)) << c.text << "\n" << read_file(log_path());
  }
}

TEST_F(Compile, GoodModelCompilesAndSaysSo) {
  EXPECT_EQ(run(model("MAX = 3 * X + 2 * Y;\n[CAP] X + Y <= 4;\nX <= 3;")), 0);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(count(body(), "  Compiling model ..."), 1);
}

TEST_F(Compile, SubmodelsAndProceduresCompileBesideTheRows) {
  EXPECT_EQ(run(model("PROCEDURE P(A, B):\nZ = 1;\nENDPROCEDURE\nPROCEDURE Q:\nZ = 2;\nENDPROCEDURE\n"
                      "SUBMODEL M:\nMAX = 3 * X;\nX <= 4;\nENDSUBMODEL")),
            0);
  EXPECT_TRUE(errors.empty()) << read_file(log_path());
  EXPECT_EQ(count(body(), "  Compiling model ..."), 1);
}

TEST_F(Compile, MissingTextFileNamesTheFile) {
  std::string name = dir + "/none.txt";
  EXPECT_EQ(run(model("SETS: S /A B/: C; ENDSETS\nDATA: C = @TEXT('" + name + "'); ENDDATA")), 0);
  EXPECT_EQ(codes(), std::vector<int>{55});
  auto lines = body();
  int at = index_of(lines, "  Unable to open text data file:");
  ASSERT_GE(at, 0) << read_file(log_path());
  EXPECT_EQ(lines[size_t(at) + 1], " ");
  EXPECT_EQ(lines[size_t(at) + 2], "    " + name);
}

TEST_F(Compile, PointerDataCompiles) {
  double values[2] = {30, 45};
  int n = 0;
  ASSERT_EQ(VXsetPointerTka(env, values, &n), 0);
  EXPECT_EQ(run(model("SETS: S /A B/: C; ENDSETS\nDATA: C = @POINTER(1); ENDDATA\nMAX = @SUM(S: C);")), 0);
  EXPECT_TRUE(errors.empty()) << read_file(log_path());
}

TEST_F(Compile, TraceListsTheCodeOfACalcSection) {
  run(model("SETS: S /A B/: W; ENDSETS\nY = 1;\nCALC:\nZ = Y + 2;\nENDCALC", 1, "TRACE 1\n"));
  auto lines = body();
  // The set display comes first.
  EXPECT_TRUE(contains(lines, "    SETS=     1 ATTRIBUTES=     1 VARS =       4")) << read_file(log_path());
  EXPECT_TRUE(contains(lines, "       1)   S              1           1         2         1       255        -1"))
      << read_file(log_path());
  EXPECT_TRUE(contains(lines, std::string(15, ' ') + "B"));
  int at = index_of(lines, " CALC/PROC SECTION I-LIST:");
  ASSERT_GE(at, 0) << read_file(log_path());
  EXPECT_TRUE(contains(lines, "        15)   PUSHV          Z")) << read_file(log_path());
  EXPECT_TRUE(contains(lines, "        19)   PUSHN             0.20000000D+01")) << read_file(log_path());
  EXPECT_TRUE(contains(lines, "        24)   ENDROW               EQ")) << read_file(log_path());
}

TEST_F(Compile, CalcOutputStatementsWriteWhenTheSectionRuns) {
  EXPECT_EQ(run(model("CALC:\n@WRITE('A', 1/4, @NEWLINE(1));\nENDCALC")), 0);
  EXPECT_TRUE(errors.empty()) << read_file(log_path());
  EXPECT_TRUE(contains(body(), "A0.25")) << read_file(log_path());
}

TEST_F(Compile, CalcDivertSendsWritesToTheFileUntilItIsClosed) {
  EXPECT_EQ(run(model("CALC:\n@DIVERT('out.txt');\n@WRITE('B', 2 * 3, @NEWLINE(1));\n@DIVERT();\n"
                      "@WRITE('C', @NEWLINE(1));\nENDCALC")),
            0);
  EXPECT_TRUE(errors.empty()) << read_file(log_path());
  EXPECT_EQ(read_file(dir + "/out.txt"), "B6\n");
  auto lines = body();
  EXPECT_TRUE(contains(lines, "C")) << read_file(log_path());
  EXPECT_FALSE(contains(lines, "B6")) << read_file(log_path());
}

TEST_F(Compile, DuplicateMemberNamesTheMemberAndTheSet) {
  EXPECT_EQ(run(model("SETS: S /A B A/; ENDSETS MAX = X;")), 0);
  EXPECT_EQ(codes(), std::vector<int>{315});
  auto lines = body();
  int at = index_of(lines, "  The following set member:");
  ASSERT_GE(at, 0) << read_file(log_path());
  EXPECT_EQ(lines[size_t(at) + 1], "    A");
  EXPECT_EQ(lines[size_t(at) + 2], "  appears more than once in set:");
  EXPECT_EQ(lines[size_t(at) + 3], "    S");
}

int count_variables(pVXenvTESKA env, int, void *user) {
  int n = -1;
  if (VXgetCallbackInfoTka(env, VX_IINFO_VARIABLES_TKA, &n) == 0) static_cast<std::vector<int> *>(user)->push_back(n);
  return 0;
}

TEST_F(Compile, ProgressCallbackSeesTheVariableCount) {
  std::vector<int> seen;
  ASSERT_EQ(VXsetCallbackSolverTka(env, count_variables, &seen), 0);
  EXPECT_EQ(run(model("SETS: S /1..5/: C; ENDSETS MAX = @SUM(S: C) + Y;")), 0);
  EXPECT_TRUE(errors.empty()) << read_file(log_path());
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), 6);
}

TEST_F(Compile, ModelWithSetsDataAndLoopsCompiles) {
  const char *text =
      "SETS:\n"
      "  PLANT /P1..P3/: CAP;\n"
      "  MARKET /M1 M2/: DEM;\n"
      "  LINKS(PLANT, MARKET): COST, VOL;\n"
      "ENDSETS\n"
      "DATA:\n"
      "  CAP = 30 25 21;\n"
      "  DEM = 40 30;\n"
      "  COST = 6 2 6 7 4 9;\n"
      "ENDDATA\n"
      "MIN = @SUM(LINKS(I, J): COST(I, J) * VOL(I, J));\n"
      "@FOR(MARKET(J): [DEMAND] @SUM(PLANT(I): VOL(I, J)) = DEM(J));\n"
      "@FOR(PLANT(I): [SUPPLY] @SUM(LINKS(I, J): VOL(I, J)) <= CAP(I));";
  std::vector<int> seen;
  ASSERT_EQ(VXsetCallbackSolverTka(env, count_variables, &seen), 0);
  EXPECT_EQ(run(model(text)), 0);
  EXPECT_TRUE(errors.empty()) << read_file(log_path());
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), 3 + 2 + 12);
}

TEST_F(Compile, HugeNumberIsTruncatedWithAWarning) {
  EXPECT_EQ(run(model("MAX = 1E400 * X;")), 0);
  EXPECT_EQ(codes(), std::vector<int>{234});
  EXPECT_TRUE(contains(body(), "1 large number(s) were truncated to a value of: 1e+307"));
}

TEST_F(Compile, UnchangedModelIsNotCompiledAgainUnderMregen1) {
  EXPECT_EQ(run(model("MAX = X; X <= 2;", 2, "SET MREGEN 1\nTRACE 2\n")), 0);
  auto lines = body();
  EXPECT_EQ(count(lines, "  Compiling model ..."), 1);
  EXPECT_EQ(count(lines, " MODELS COMPARE ... SKIPPING MODEL GENERATION..."), 1);
  EXPECT_TRUE(errors.empty());
}

TEST_F(Compile, CriticalSettingOrMregen2CompilesAgain) {
  EXPECT_EQ(run("SET MREGEN 1\nMODEL:\nMAX = X; X <= 2;\nEND\nGO\nSET NONNEG 0\nGO\nGO\nQUIT\n"), 0);
  EXPECT_EQ(count(body(), "  Compiling model ..."), 2);
  EXPECT_EQ(run("SET MREGEN 2\nMODEL:\nMAX = X; X <= 2;\nEND\nGO\nGO\nQUIT\n"), 0);
  EXPECT_EQ(count(body(), "  Compiling model ..."), 2);
}

TEST_F(Compile, FileIncludesReadSuccessiveSections) {
  write_file(dir + "/part.txt", "X + Y ~ <= 4 ~");
  // The second reference must read the second section: the first again
  // would leave two operands side by side.
  EXPECT_EQ(run(model("MAX = @FILE(part.txt);\nX @ file ( part.txt );", 1, "SET MREGEN 1\n")), 0);
  EXPECT_TRUE(errors.empty()) << read_file(log_path());
}

TEST_F(Compile, IncludedModelIsCompiledAgainUnderMregen1) {
  write_file(dir + "/part.txt", "X <= 4;");
  EXPECT_EQ(run(model("MAX = X; @FILE(part.txt)", 2, "SET MREGEN 1\n")), 0);
  EXPECT_EQ(count(body(), "  Compiling model ..."), 2);
}

TEST_F(Compile, MissingIncludeFileIsError48) {
  EXPECT_EQ(run(model("MAX = X; X <= @FILE(nothere.txt);")), 0);
  EXPECT_EQ(codes(), std::vector<int>{48});
  auto lines = body();
  EXPECT_TRUE(contains(lines, "  Unable to open file:"));
  EXPECT_TRUE(contains(lines, "    nothere.txt")) << read_file(log_path());
}

}  // namespace
