// The solver log (console and file), its print levels by solve route, and
// the solver parameter file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/solver/solver_log.h"
#include "solver_fixture.h"

namespace {

namespace fs = std::filesystem;

class SolverLog : public SolverState {
 protected:
  fs::path dir;
  fs::path cwd;
  void SetUp() override {
    SolverState::SetUp();
    dir = fs::temp_directory_path() / ("solverlog_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    cwd = fs::current_path();
    fs::current_path(dir);
  }
  void TearDown() override {
    l->lpersistsolverlog = TKA_FALSE;
    closesolverlog_(l);
    SolverState::TearDown();
    fs::current_path(cwd);
    fs::remove_all(dir);
  }
  static std::string slurp(const fs::path &p) {
    std::ifstream f(p);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  int32_t open(const std::string &name, bool append = false, bool persist = false) {
    logical32 a = append ? TKA_TRUE : TKA_FALSE, p = persist ? TKA_TRUE : TKA_FALSE;
    return opensolverlog_(l, name.c_str(), &a, &p);
  }
  int32_t model_int(int32_t id) {
    int v = -99;
    EXPECT_EQ(VXgetModelIntParameter(model(), id, &v), 0);
    return v;
  }
};

TEST_F(SolverLog, ConsoleLogByNameInAnyCase) {
  load_reference_lp();
  EXPECT_EQ(open(" con "), 0);
  EXPECT_TRUE(tka_true(l->lsolverlog));
  EXPECT_TRUE(tka_true(l->lsolverlogconsole));
  EXPECT_EQ(l->ifpsolverlog, 0);
  char text[] = "Iteration 3 objective 38\n";
  teskcallbacksolverlog_(model(), text, l);
  auto lines = printed();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Iteration 3 objective 38");
  EXPECT_EQ(l->iplinlen, 85);  // restored
}

TEST_F(SolverLog, FileLogGetsLinesWhole) {
  load_reference_lp();
  EXPECT_EQ(open(" log.txt "), 0);
  EXPECT_FALSE(tka_true(l->lsolverlogconsole));
  std::string longline(900, 'x');
  longline += "\n";
  teskcallbacksolverlog_(model(), longline.data(), l);
  char more[] = "second\n";
  teskcallbacksolverlog_(model(), more, l);
  closesolverlog_(l);
  EXPECT_FALSE(tka_true(l->lsolverlog));
  EXPECT_EQ(slurp(dir / "log.txt"), longline + "second\n");
  EXPECT_TRUE(printed().empty());
  // Appending keeps what is there; a new log starts empty.
  EXPECT_EQ(open("log.txt", true), 0);
  teskcallbacksolverlog_(model(), more, l);
  closesolverlog_(l);
  EXPECT_EQ(slurp(dir / "log.txt"), longline + "second\nsecond\n");
  EXPECT_EQ(open("log.txt", false), 0);
  closesolverlog_(l);
  EXPECT_EQ(slurp(dir / "log.txt"), "");
}

TEST_F(SolverLog, ConsoleLineIsCutTo799Characters) {
  EXPECT_EQ(open("CON"), 0);
  std::string longline(900, 'y');
  teskcallbacksolverlog_(nullptr, longline.data(), l);
  auto lines = printed();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].size(), 799u);
}

TEST_F(SolverLog, BadNames) {
  EXPECT_EQ(open("   "), 1);
  EXPECT_FALSE(tka_true(l->lsolverlog));
  EXPECT_EQ(open("no_such_dir/log.txt"), 1);
  EXPECT_EQ(std::string(l->kfnerr, 19), "no_such_dir/log.txt");
  EXPECT_FALSE(tka_true(l->lsolverlog));
}

TEST_F(SolverLog, PersistentLogSurvivesClose) {
  EXPECT_EQ(open("p.log", false, true), 0);
  closesolverlog_(l);
  EXPECT_TRUE(tka_true(l->lsolverlog));
  l->lpersistsolverlog = TKA_FALSE;
  closesolverlog_(l);
  EXPECT_FALSE(tka_true(l->lsolverlog));
}

TEST_F(SolverLog, LibraryLinesReachTheLog) {
  load_reference_lp();
  l->ipsolvlg = 1;
  l->nsolverclass = 4;
  l->nmodelclass = 1;
  EXPECT_EQ(open("run.log"), 0);
  setsolverlogprintlevel_(l);
  ASSERT_EQ(solve(), 0);
  closesolverlog_(l);
  // Whatever the library writes at level 1 went to the file, not the console.
  EXPECT_TRUE(printed().empty());
  EXPECT_TRUE(fs::exists(dir / "run.log"));
}

TEST_F(SolverLog, PrintLevels) {
  load_reference_lp();
  struct Case {
    bool open;
    int32_t solvlg, solverclass, modelclass, nstages, id, level;
  } cases[] = {
      {true, 3, 4, 1, -1, VX_IPARAM_LP_PRINTLEVEL, 3},
      {true, 3, 4, 10, -1, VX_IPARAM_LP_PRINTLEVEL, 3},
      {true, 3, 4, 7, -1, VX_IPARAM_NLP_PRINTLEVEL, 3},
      {true, 3, 2, 7, -1, VX_IPARAM_NLP_PRINTLEVEL, 3},
      {true, 3, 3, 3, -1, VX_IPARAM_MIP_PRINTLEVEL, 3},
      {true, 3, 1, 9, -1, VX_IPARAM_GOP_PRINTLEVEL, 3},
      {true, 500, 5, 1, -1, VX_IPARAM_IIS_PRINT_LEVEL, 100},
      {true, 3, 7, 3, -1, VX_IPARAM_BNP_PRINT_LEVEL, 3},
      {true, -4, 4, 1, -1, VX_IPARAM_LP_PRINTLEVEL, 0},
      {false, 3, 4, 1, -1, VX_IPARAM_LP_PRINTLEVEL, 0},
      {true, 3, 3, 3, 2, VX_IPARAM_STOC_PRINT_LEVEL, 3},
  };
  for (const auto &c : cases) {
    l->lsolverlog = c.open ? TKA_TRUE : TKA_FALSE;
    l->lsolverlogconsole = l->lsolverlog;
    l->ipsolvlg = c.solvlg;
    l->nsolverclass = c.solverclass;
    l->nmodelclass = c.modelclass;
    l->nstages = c.nstages;
    VXsetModelIntParameter(model(), c.id, 9);
    setsolverlogprintlevel_(l);
    EXPECT_EQ(model_int(c.id), c.level) << c.id << " class " << c.solverclass;
    if (c.id != VX_IPARAM_MIP_PRINTLEVEL && c.nstages < 0)
      EXPECT_EQ(model_int(VX_IPARAM_MIP_PRINTLEVEL), 0);
  }
  l->lsolverlog = TKA_FALSE;
  EXPECT_TRUE(printed().empty());
}

TEST_F(SolverLog, ParameterFile) {
  EXPECT_TRUE(tka_true(savesolverparfile_(l, "params.txt")));
  EXPECT_TRUE(tka_true(l->lsolverpar));
  EXPECT_STREQ(l->kfsolverpar, "params.txt");
  EXPECT_TRUE(fs::exists(dir / "params.txt"));
  // An impossible path changes nothing.
  EXPECT_FALSE(tka_true(savesolverparfile_(l, "no_such_dir/p.txt")));
  EXPECT_STREQ(l->kfsolverpar, "params.txt");
  // An empty name switches the file off without an error.
  EXPECT_TRUE(tka_true(savesolverparfile_(l, "")));
  EXPECT_FALSE(tka_true(l->lsolverpar));
  EXPECT_EQ(l->kfsolverpar[0], '\0');
}

TEST_F(SolverLog, SolverparCommandReportsAnImpossiblePath) {
  command_line("SOLVERPAR no_such_dir/p.txt");
  dosolverpar_(nullptr, l);
  auto lines = printed();
  bool seen_code = false, seen_text = false, seen_name = false;
  for (const auto &s : lines) {
    seen_code |= s.find("[Error Code:    7]") != std::string::npos;
    seen_text |= s.find("Unable to open file:") != std::string::npos;
    seen_name |= s.find("no_such_dir/p.txt") != std::string::npos;
  }
  EXPECT_TRUE(seen_code && seen_text && seen_name) << ::testing::PrintToString(lines);
  EXPECT_FALSE(tka_true(l->lsolverpar));
}

}  // namespace
