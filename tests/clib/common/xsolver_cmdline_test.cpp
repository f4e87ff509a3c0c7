// The outside command-line solver against a gurobi_cl stand-in script put
// first on PATH: LP and node-table output, the options it is started with
// (one argument each, never through a shell), a short solution file, a
// program that cannot start, and no temporary file left behind.
#include "clib/common/xsolver_cmdline.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "clib/base/env.h"
#include "clib/base/model.h"
#include "clib/base/sol_records.h"

namespace {

const char *kScript = R"(#!/bin/sh
for a in "$@"; do
  printf '%s\n' "$a" >> "$GRB_ARGS"
  case "$a" in ResultFile=*) res="${a#ResultFile=}";; esac
done
case "$GRB_MODE" in
lp|short)
  echo "Iteration    Objective       Primal Inf.    Dual Inf.      Time"
  echo "       0    0.0000000e+00   1.000000e+00   0.000000e+00      0s"
  echo "       2    1.0000000e+00   0.000000e+00   0.000000e+00      0s"
  echo ""
  echo "Solved in 2 iterations and 0.01 seconds"
  echo "Optimal objective  1.000000000e+00"
  if [ "$GRB_MODE" = lp ]; then printf '# Objective value = 1\nx0 1\nx1 0\n' > "$res";
  else printf '# Objective value = 1\nx0 1\n' > "$res"; fi;;
mip)
  echo "    Nodes    |    Current Node    |     Objective Bounds      |     Work"
  echo " Expl Unexpl |  Obj  Depth IntInf | Incumbent    BestBd   Gap | It/Node Time"
  echo ""
  echo "     0     0    0.50000    0    2          -    0.50000      -     -    0s"
  echo "H    0     0                       3.0000000    0.50000  83.3%     -    0s"
  echo "*    4     2               2       2.0000000    1.00000  50.0%   1.5    1s"
  echo "     6     1  infeasible    3         2.00000    1.50000  25.0%   2.0    2s"
  printf 'x0 1\nx1 1\n' > "$res";;
esac
exit 0
)";

std::string slurp(const std::string &path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

int temp_files_left() {
  int n = 0;
  DIR *d = opendir(".");
  while (dirent *e = readdir(d)) {
    const std::string name = e->d_name;
    if (name.rfind("grb", 0) == 0 &&
        (name.size() > 4 && (name.substr(name.size() - 4) == ".mps" || name.substr(name.size() - 4) == ".sol")))
      ++n;
  }
  closedir(d);
  return n;
}

class CmdLine : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/grbcl_XXXXXX";
    dir_ = mkdtemp(tmpl);
    // The temporary files are made in the current folder: each test works
    // in its own, so runs in parallel never see each other's files.
    char cwd[4096];
    old_cwd_ = getcwd(cwd, sizeof cwd) ? cwd : ".";
    ASSERT_EQ(chdir(dir_.c_str()), 0);
    {
      std::ofstream s(dir_ + "/gurobi_cl");
      s << kScript;
    }
    chmod((dir_ + "/gurobi_cl").c_str(), 0755);
    old_path_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir_ + ":" + old_path_).c_str(), 1);
    args_ = dir_ + "/args.txt";
    setenv("GRB_ARGS", args_.c_str(), 1);
    unsetenv("VXGRB_PARAM_FILE");
    int err = 0;
    env_ = VXcreateEnv(&err);
    md_ = VXcreateModel(env_, &err);
    const double c[] = {1, 2}, b[] = {1}, a[] = {1, 1}, l[] = {0, 0}, u[] = {1e30, 1e30};
    const int beg[] = {0, 1, 2}, len[] = {1, 1}, row[] = {0, 0};
    ASSERT_EQ(VXloadLPData(md_, 1, 2, 1, 0, c, b, "G", 2, beg, len, a, row, l, u), 0);
  }
  void TearDown() override {
    VXdeleteModel(&md_);
    VXdeleteEnv(&env_);
    setenv("PATH", old_path_.c_str(), 1);
    unsetenv("VXGRB_PARAM_FILE");
    EXPECT_EQ(chdir(old_cwd_.c_str()), 0);
    std::system(("rm -rf '" + dir_ + "'").c_str());
  }
  std::string dir_, old_path_, old_cwd_, args_;
  pVXenv env_ = nullptr;
  pVXmodel md_ = nullptr;
};

TEST_F(CmdLine, OtherProgramTypes) {
  EXPECT_EQ(VXsolveExternally(md_, 1, 0, 0), 0);
  EXPECT_EQ(VXsolveExternally(md_, 6, 0, 0), VXERR_NOT_SUPPORTED);
  EXPECT_EQ(VXsolveExternally(md_, 3, 3, 0), VXERR_NOT_SUPPORTED);
  EXPECT_EQ(temp_files_left(), 0);
  EXPECT_EQ(access(args_.c_str(), F_OK), -1) << "the program was not started";
}

TEST_F(CmdLine, LinearProgramOutputAndSolution) {
  setenv("GRB_MODE", "lp", 1);
  ASSERT_EQ(VXsolveExternally(md_, 3, 1, 0), 0);
  ASSERT_NE(md_->sol, nullptr);
  EXPECT_EQ(md_->sol->model_status, 2);
  EXPECT_EQ(md_->sol->primal_status, 2);
  EXPECT_DOUBLE_EQ(md_->sol->x[0], 1);
  EXPECT_DOUBLE_EQ(md_->sol->x[1], 0);
  EXPECT_DOUBLE_EQ(md_->sol->pobj, 1);
  EXPECT_EQ(temp_files_left(), 0);
}

TEST_F(CmdLine, ParameterFileWithBlanksAndShellCharactersIsOneArgument) {
  setenv("GRB_MODE", "lp", 1);
  const std::string pf = dir_ + "/my params;touch " + dir_ + "/pwned.prm";
  setenv("VXGRB_PARAM_FILE", pf.c_str(), 1);
  ASSERT_EQ(VXsolveExternally(md_, 3, 2, 0), 0);
  const std::string args = slurp(args_);
  EXPECT_EQ(args.rfind("InputFile=" + pf + "\nResultFile=./grb", 0), 0u) << args;
  EXPECT_NE(args.find("Threads=1\n"), std::string::npos) << args;
  EXPECT_EQ(access((dir_ + "/pwned.prm").c_str(), F_OK), -1);
}

TEST_F(CmdLine, NodeLinesGiveFeasibleStatusNodesAndBound) {
  ASSERT_EQ(VXloadVarType(md_, "II"), 0);
  setenv("GRB_MODE", "mip", 1);
  ASSERT_EQ(VXsolveExternally(md_, 3, 0, 0), 0);
  ASSERT_NE(md_->mipsol, nullptr);
  EXPECT_EQ(md_->mipsol->MIPstatus, 5);
  EXPECT_EQ(md_->mipsol->branch_count, 7);       // explored + unexplored, last line
  EXPECT_DOUBLE_EQ(md_->mipsol->mip_bestbound, 1.5);
  EXPECT_DOUBLE_EQ(md_->mipsol->sim_iter, 12);   // 2.0 per node x 6 explored
  EXPECT_DOUBLE_EQ(md_->mipsol->x[1], 1);
  EXPECT_EQ(temp_files_left(), 0);
}

TEST_F(CmdLine, ShortSolutionFileKeepsTheSolution) {
  setenv("GRB_MODE", "lp", 1);
  ASSERT_EQ(VXsolveExternally(md_, 3, 1, 0), 0);
  setenv("GRB_MODE", "short", 1);
  md_->sol->x[0] = 42;
  EXPECT_EQ(VXsolveExternally(md_, 3, 1, 0), VXERR_INTERNAL_ERROR);
  EXPECT_DOUBLE_EQ(md_->sol->x[0], 42);
  EXPECT_EQ(temp_files_left(), 0);
}

TEST_F(CmdLine, ProgramThatCannotStart) {
  setenv("PATH", "/nonexistent", 1);
  EXPECT_EQ(VXsolveExternally(md_, 3, 1, 0), VXERR_INTERNAL_ERROR);
  EXPECT_EQ(temp_files_left(), 0);
}

TEST_F(CmdLine, TemporaryNamesAreUnique) {
  char a[1024], b[1024];
  vxi_save_temp_file(md_, dir_.c_str(), "grb", ".mps", a);
  vxi_save_temp_file(md_, dir_.c_str(), "grb", ".mps", b);
  EXPECT_STRNE(a, b);
  EXPECT_EQ(std::string(a).rfind(dir_ + "/grb", 0), 0u);
}

}  // namespace
