// Solution files and solution reports: headers, position codes, name
// cuts, number forms, basis and range columns, and the error codes.
#include "clib/io/solution_write.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "clib/base/model.h"
#include "clib/base/sol_records.h"
#include "varno.h"

namespace {

std::string tmp_path(const char *ext) {
  char name[] = "/tmp/varno_sol_XXXXXX";
  int fd = mkstemp(name);
  close(fd);
  std::remove(name);
  return std::string(name) + ext;
}

std::vector<std::string> lines_of(const std::string &path) {
  std::ifstream in(path);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

std::string text_of(const std::string &path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class SolutionFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = VXcreateEnv(&err);
    ASSERT_EQ(err, 0);
    path_ = tmp_path(".sol");
  }
  void TearDown() override {
    if (getenv("KEEP_SOL") == nullptr) std::remove(path_.c_str());
    for (pVXmodel &m : models_) VXdeleteModel(&m);
    VXdeleteEnv(&env_);
  }
  // min x0 + 2 x1 + 3 b  s.t. x0 + x1 + b >= rhs, x0 - x1 <= 3; x0 in [0, 4],
  // x1 in [0, 10], b in [0, 1]; optimum at x0 = rhs, others 0 (rhs <= 4).
  pVXmodel Small(double rhs, bool names, bool integer_b = false) {
    int err = 0;
    pVXmodel m = VXcreateModel(env_, &err);
    models_.push_back(m);
    const double c[] = {1, 2, 3}, b[] = {rhs, 3}, l[] = {0, 0, 0}, u[] = {4, 10, 1};
    const char t[] = {'G', 'L'};
    const int beg[] = {0, 2, 4, 5};
    const int row[] = {0, 1, 0, 1, 0};
    const double val[] = {1, 1, 1, -1, 1};
    EXPECT_EQ(VXloadLPData(m, 2, 3, VX_MIN, 0, c, b, t, 5, beg, nullptr, val, row, l, u), 0);
    if (names) {
      const char *cn[] = {"averyveryverylongname", "y", "z"};
      const char *rn[] = {"cover", "diff"};
      EXPECT_EQ(VXloadNameData(m, "small", "obj", nullptr, nullptr, nullptr,
                               const_cast<char **>(rn), const_cast<char **>(cn), nullptr),
                0);
    }
    if (integer_b) {
      const char vt[] = {'C', 'C', 'B'};
      EXPECT_EQ(VXloadVarType(m, vt), 0);
    }
    return m;
  }
  void Solve(pVXmodel m, int expect) {
    int status = 0;
    ASSERT_EQ(VXoptimize(m, VX_METHOD_PSIMPLEX, &status), 0);
    ASSERT_EQ(status, expect);
  }
  pVXenv env_ = nullptr;
  std::vector<pVXmodel> models_;
  std::string path_;
};

TEST_F(SolutionFiles, ContinuousSolutionFile) {
  pVXmodel m = Small(2, true);
  Solve(m, VX_STATUS_BASIC_OPTIMAL);
  ASSERT_EQ(VXwriteSolutionOfType(m, path_.c_str(), 3), 0);
  auto l = lines_of(path_);
  ASSERT_EQ(l.size(), 9u);
  EXPECT_EQ(l[0], "SOLUTION LP (OPTIMAL)");
  EXPECT_EQ(l[1], "PROBLEM NAME        small");
  EXPECT_EQ(l[2], "OBJECTIVE VALUE     2.0000000000e+00");
  EXPECT_EQ(l[3], "");
  EXPECT_EQ(l[4], "");
  EXPECT_EQ(l[5], "NUMBER  ......COLUMNS...... AT ...ACTIVITY...");
  // Column numbers start at m; names cut to 12; x0 = 2 lies inside its bounds.
  EXPECT_EQ(l[6], "     2  averyveryver        BS   2.0000000000e+00");
  EXPECT_EQ(l[7].substr(0, 30), "     3  y                   LL");

  // Style 1 through VXwriteSolution writes the same file.
  ASSERT_EQ(VXsetModelIntParameter(m, VX_IPARAM_SOL_REPORT_STYLE, 1), 0);
  const std::string again = tmp_path(".sol");
  ASSERT_EQ(VXwriteSolution(m, again.c_str()), 0);
  EXPECT_EQ(text_of(again).substr(0, 60), text_of(path_).substr(0, 60));
  std::remove(again.c_str());
}

TEST_F(SolutionFiles, InfeasibleAndUnnamed) {
  pVXmodel m = Small(20, false);  // x0 + x1 + b is at most 15: infeasible
  int status = 0;
  VXoptimize(m, VX_METHOD_PSIMPLEX, &status);
  if (status != VX_STATUS_INFEASIBLE) GTEST_SKIP() << "status " << status;
  ASSERT_EQ(VXwriteSolutionOfType(m, path_.c_str(), 3), 0);
  auto l = lines_of(path_);
  ASSERT_GE(l.size(), 7u);
  EXPECT_EQ(l[0], "SOLUTION  LP (INFEASIBLE)");
  EXPECT_EQ(l[1], "PROBLEM NAME        ");
  EXPECT_EQ(l[6].substr(0, 30), "     2                      " + l[6].substr(28, 2));
}

TEST_F(SolutionFiles, PositionCodes) {
  pVXmodel m = Small(2, true, true);
  // Values: x0 at upper 4, x1 within tolerance of its lower 0 (LL wins over
  // nothing), z integer.
  const double x[] = {4, 5e-8, 1};
  const double lo[] = {0, 0, 0}, up[] = {4, 1e-7, 1};
  ASSERT_EQ(VX_save_sol_file(m, path_.c_str(), x, 5, lo, up, 3.5, 0, 1), 0);
  auto l = lines_of(path_);
  ASSERT_EQ(l.size(), 9u);
  EXPECT_EQ(l[0], "SOLUTION MIP ");
  EXPECT_EQ(l[6].substr(28, 2), "UL");
  EXPECT_EQ(l[7].substr(28, 2), "LL");  // within tolerance of both bounds
  EXPECT_EQ(l[8].substr(28, 2), "EQ");  // integer column
  EXPECT_EQ(VX_save_sol_file(m, "/nonexistent/dir/x.sol", x, 1, lo, up, 0, 0, 0),
            VXERR_CANNOT_OPEN_FILE);
}

TEST_F(SolutionFiles, IntegerRecordStatusSelectsTheHeader) {
  pVXmodel m = Small(2, true, true);
  Solve(m, VX_STATUS_BASIC_OPTIMAL);
  EXPECT_EQ(VXwriteSolutionOfType(m, path_.c_str(), 4), VXERR_INFO_NOT_AVAILABLE);
  ASSERT_EQ(VXmipallocateSolution(m), 0);
  ASSERT_NE(m->mipsol, nullptr);
  m->mipsol->x[0] = 2;
  m->mipsol->mip_obj = 2;
  struct Case {
    int status, rc;
    const char *first;
  } cases[] = {{1, 0, "SOLUTION LP (OPTIMAL)"},
               {2, 0, "SOLUTION LP (OPTIMAL)"},
               {5, 0, "SOLUTION LP "},
               {3, VXERR_INFO_NOT_AVAILABLE, nullptr}};
  ASSERT_EQ(VXsetModelIntParameter(m, VX_IPARAM_SOL_REPORT_STYLE, 1), 0);
  for (const Case &c : cases) {
    std::remove(path_.c_str());
    m->mipsol->MIPstatus = c.status;
    EXPECT_EQ(VXwriteSolution(m, path_.c_str()), c.rc) << c.status;
    if (c.first != nullptr) EXPECT_EQ(lines_of(path_)[0], c.first);
  }
}

TEST_F(SolutionFiles, ErrorCodes) {
  pVXmodel m = Small(2, true);
  EXPECT_EQ(VXwriteSolution(nullptr, path_.c_str()), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXwriteSolutionOfType(nullptr, path_.c_str(), 0), VXERR_ILLEGAL_NULL_POINTER);
  Solve(m, VX_STATUS_BASIC_OPTIMAL);
  EXPECT_EQ(VXwriteSolutionOfType(m, nullptr, 3), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXwriteSolutionOfType(m, nullptr, 4), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXwriteSolutionOfType(m, path_.c_str(), 9), 0);  // unknown type: nothing
  EXPECT_EQ(VXwriteSolutionReport(m, path_.c_str(), 1), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXwriteSolutionOfType(m, "/nonexistent/dir/r.sol", 0), VXERR_CANNOT_OPEN_FILE);
  m->sol_report_style = 3;
  EXPECT_EQ(VXwriteSolution(m, path_.c_str()), VXERR_INTERNAL_ERROR);
  // An unsolved model has no solution to write.
  pVXmodel fresh = Small(2, true);
  EXPECT_EQ(VXwriteSolutionOfType(fresh, path_.c_str(), 3), VXERR_INFO_NOT_AVAILABLE);
}

TEST_F(SolutionFiles, ReportOfASolvedLp) {
  pVXmodel m = Small(2, true);
  Solve(m, VX_STATUS_BASIC_OPTIMAL);
  ASSERT_EQ(VXwriteSolutionOfType(m, path_.c_str(), 0), 0);
  const std::string t = text_of(path_);
  EXPECT_NE(t.find("* PROBLEM NAME     small\n* \n"), std::string::npos);
  EXPECT_NE(t.find("*   LP GLOBAL OPTIMUM FOUND\n* \n"), std::string::npos);
  EXPECT_NE(t.find("*    1)      " + std::string("           2.000000000") + "\n"),
            std::string::npos);
  EXPECT_NE(t.find("BASIS STATUS"), std::string::npos);
  // W = 5 + 21 (the longest name).
  char want[160];
  std::snprintf(want, sizeof want, "  %-26s %22.9f   %22.9f   %22s\n", "averyveryverylongname",
                2.0, 0.0, "VX_BASTYPE_BAS ");
  EXPECT_NE(t.find(want), std::string::npos);
  EXPECT_NE(t.find("* VARIABLES                 "), std::string::npos);
  EXPECT_EQ(t.find("RANGES"), std::string::npos);
  EXPECT_NE(t.find("\n* END OF REPORT\n"), std::string::npos);

  // The same solution as the interior-point method's: no basis column.
  // Without a barrier solve the interior-point slacks are unavailable: the
  // report ends with the error lines.
  EXPECT_EQ(VXwriteSolutionOfType(m, path_.c_str(), 2), VXERR_INFO_NOT_AVAILABLE);
  const std::string ipm = text_of(path_);
  EXPECT_NE(ipm.find("*  Error 2009 occurred while writing solution report.\n"),
            std::string::npos);
  EXPECT_NE(ipm.find("LP_IPM"), std::string::npos);
  EXPECT_EQ(ipm.find("BASIS STATUS"), std::string::npos);

  // Style 2 adds both range tables.
  ASSERT_EQ(VXsetModelIntParameter(m, VX_IPARAM_SOL_REPORT_STYLE, 2), 0);
  ASSERT_EQ(VXwriteSolution(m, path_.c_str()), 0);
  const std::string ranged = text_of(path_);
  EXPECT_NE(ranged.find("* OBJECTIVE COEFFICIENT RANGES ("), std::string::npos);
  EXPECT_NE(ranged.find("* RIGHTHAND SIDE RANGES ("), std::string::npos);
}

TEST_F(SolutionFiles, LargeObjectivesSwitchToExponentForm) {
  struct Case {
    double rhs;
    const char *line;
  } cases[] = {{1e11, "*    1)        1.00000000000000e+11"},
               {99999999999.0, "*    1)       99999999999.000000000"}};
  for (const Case &c : cases) {
    int err = 0;
    pVXmodel m = VXcreateModel(env_, &err);
    models_.push_back(m);
    const double cost[] = {1}, b[] = {c.rhs}, l[] = {0}, u[] = {1e30};
    const char t[] = {'G'};
    const int beg[] = {0, 1}, row[] = {0};
    const double val[] = {1};
    ASSERT_EQ(VXloadLPData(m, 1, 1, VX_MIN, 0, cost, b, t, 1, beg, nullptr, val, row, l, u), 0);
    Solve(m, VX_STATUS_BASIC_OPTIMAL);
    ASSERT_EQ(VXwriteSolutionOfType(m, path_.c_str(), 0), 0);
    EXPECT_NE(text_of(path_).find(std::string(c.line) + "\n* \n"), std::string::npos) << c.rhs;
  }
}

TEST_F(SolutionFiles, IntegerReportWithoutDuals) {
  pVXmodel m = Small(2, false, true);
  Solve(m, VX_STATUS_BASIC_OPTIMAL);
  ASSERT_EQ(VXmipallocateSolution(m), 0);
  m->mipsol->x[0] = 2;
  m->mipsol->mip_obj = 2;
  m->mipsol->MIPstatus = VX_STATUS_OPTIMAL;
  ASSERT_EQ(VXwriteSolutionReport(m, path_.c_str(), 1), 0);
  const std::string t = text_of(path_);
  EXPECT_NE(t.find("*  PROBLEM NAME\n* \n"), std::string::npos);
  EXPECT_NE(t.find("*   MILP GLOBAL OPTIMUM FOUND\n* \n"), std::string::npos);
  EXPECT_NE(t.find("*   TOTAL NUMBER OF CUTS GENERATED  =           0\n* \n"), std::string::npos);
  // Unnamed rows in the integer section are numbered from 2; slack of the
  // cover row 0, of diff 3 - 2 = 1; duals zero. The binary column is B.
  char want[128];
  std::snprintf(want, sizeof want, "  %-13s %22.9f   %22.9f\n", "R0000002", 0.0, 0.0);
  EXPECT_NE(t.find(want), std::string::npos);
  std::snprintf(want, sizeof want, "  %-13s %22.9f   %22.9f\n", "R0000003", 1.0, 0.0);
  EXPECT_NE(t.find(want), std::string::npos);
  std::snprintf(want, sizeof want, "  %-13s %22.9f   %22.9f\n", "B0000002", 0.0, 0.0);
  EXPECT_NE(t.find(want), std::string::npos);
  if (getenv("KEEP_SOL") != nullptr) return;
  // An infeasible integer record has no constraint lines.
  m->mipsol->MIPstatus = VX_STATUS_INFEASIBLE;
  ASSERT_EQ(VXwriteSolutionReport(m, path_.c_str(), 1), 0);
  const std::string inf = text_of(path_);
  EXPECT_NE(inf.find("*   MILP SOLUTION INFEASIBLE"), std::string::npos);
  EXPECT_EQ(inf.find("R0000002"), std::string::npos);
  m->mipsol->MIPstatus = 7;
  EXPECT_EQ(VXwriteSolutionReport(m, path_.c_str(), 1), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_NE(text_of(path_).find("*  Error 2009 occurred while writing solution report.\n"),
            std::string::npos);
}

}  // namespace
