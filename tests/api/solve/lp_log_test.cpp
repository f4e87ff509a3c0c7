// Log lines of a dual simplex solve at each print level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "varno.h"

namespace {

void collect(pVXmodel, char *line, void *data) {
  static_cast<std::vector<std::string> *>(data)->push_back(line);
}

std::vector<std::string> solve_with_log(int printlevel, int *status) {
  std::vector<std::string> lines;
  int err = 0;
  pVXenv env = VXcreateEnv(&err);
  pVXmodel md = VXcreateModel(env, &err);
  std::string path = std::string(VARNO_TEST_DATA) + "/lp/scrs8.mps";
  EXPECT_EQ(VXreadMPSFile(md, path.c_str(), VX_MPS_FREE), 0);
  EXPECT_EQ(VXsetModelIntParameter(md, VX_IPARAM_LP_PRINTLEVEL, printlevel), 0);
  EXPECT_EQ(VXsetModelLogfunc(md, collect, &lines), 0);
  EXPECT_EQ(VXoptimize(md, VX_METHOD_DSIMPLEX, status), 0);
  VXdeleteModel(&md);
  VXdeleteEnv(&env);
  return lines;
}

const char kHeader[] =
    "\n        Iter Deg(%)           Dual obj          Prim inf          Dual inf    Ninf"
    "         Time     ";

TEST(LpLog, UserLinesAtPrintLevelTwo) {
  int status = -1;
  auto lines = solve_with_log(2, &status);
  ASSERT_EQ(status, VX_STATUS_BASIC_OPTIMAL);
  size_t header = lines.size();
  for (size_t k = 0; k < lines.size(); k++)
    if (lines[k] == kHeader) header = k;
  ASSERT_LT(header, lines.size());
  // Progress lines: "\n%12g %6.2f ..." ending with "(D)"; the last one is
  // marked '*' for the optimal exit.
  std::vector<std::string> progress;
  for (size_t k = header + 1; k < lines.size(); k++)
    if (lines[k].size() > 4 && lines[k].compare(lines[k].size() - 4, 4, " (D)") == 0)
      progress.push_back(lines[k]);
  ASSERT_GE(progress.size(), 2u);
  for (size_t k = 0; k + 1 < progress.size(); k++) {
    EXPECT_EQ(progress[k].substr(0, 2), "\n ") << progress[k];
    EXPECT_EQ(progress[k].size(), progress.back().size());
  }
  EXPECT_EQ(progress.back().substr(0, 2), "\n*");
  EXPECT_NE(progress.back().find(" 904.2969538 "), std::string::npos) << progress.back();
}

TEST(LpLog, NoProgressLinesBelowPrintLevelTwo) {
  for (int level : {0, 1}) {
    int status = -1;
    auto lines = solve_with_log(level, &status);
    EXPECT_EQ(status, VX_STATUS_BASIC_OPTIMAL);
    for (const std::string &l : lines) {
      EXPECT_NE(l, kHeader);
      EXPECT_FALSE(l.size() > 4 && l.compare(l.size() - 4, 4, " (D)") == 0) << l;
    }
  }
}

}  // namespace
