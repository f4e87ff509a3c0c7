// The column-block method on every shipped LP written as free MPS: optimal
// files reach the reference objective with a feasible point, infeasible
// ones end without a solution file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "lp_cases.h"
#include "varno.h"

namespace {

void collect(pVXmodel, char *line, void *user) { *static_cast<std::string *>(user) += line; }

long file_size(const std::string &p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

class ColBlockSolve : public lpcases::ModelTest<lpcases::Case> {};

TEST_P(ColBlockSolve, ReachesTheReferenceResult) {
  const lpcases::Case &c = GetParam();
  ASSERT_EQ(VXreadMPSFile(md_, lpcases::data(c.file).c_str(), VX_MPS_FREE), 0);
  char base[] = "/tmp/varno_cb_XXXXXX";
  close(mkstemp(base));
  const std::string mps = std::string(base) + ".mps", sol = std::string(base) + ".sol";
  std::remove(base);
  ASSERT_EQ(VXwriteMPSFile(md_, mps.c_str(), VX_MPS_FREE), 0);
  int m = 0, n = 0, sense = 1;
  ASSERT_EQ(VXgetInfo(md_, VX_IINFO_NUM_CONS, &m), 0);
  ASSERT_EQ(VXgetInfo(md_, VX_IINFO_NUM_VARS, &n), 0);
  ASSERT_EQ(VXgetInfo(md_, VX_IINFO_OBJSENSE, &sense), 0);

  int err = 0;
  pVXmodel work = VXcreateModel(env_, &err);
  std::string log;
  ASSERT_EQ(VXsetModelLogfunc(work, collect, &log), 0);
  ASSERT_EQ(VXsetModelIntParameter(work, VX_IPARAM_LP_PRINTLEVEL, 3), 0);
  int status = -1, rows = -1;
  long long cols = -1, errline = 7;
  ASSERT_EQ(VXsolveFileLP(work, mps.c_str(), sol.c_str(), 0, 0, 0, &status, &rows, &cols,
                          &errline),
            0);
  EXPECT_EQ(errline, -1);
  int level = 0;
  VXgetModelIntParameter(work, VX_IPARAM_LP_PRINTLEVEL, &level);
  EXPECT_EQ(level, 3);  // restored
  VXdeleteModel(&work);
  EXPECT_EQ(rows, m);
  EXPECT_EQ(cols, n);
  if (c.status == VX_STATUS_INFEASIBLE) {
    EXPECT_EQ(status, VX_STATUS_INFEASIBLE);
    EXPECT_EQ(file_size(sol), -1);
    EXPECT_NE(log.find("\nModel is infeasible."), std::string::npos);
    std::remove(mps.c_str());
    return;
  }
  EXPECT_TRUE(status == VX_STATUS_OPTIMAL || status == VX_STATUS_BASIC_OPTIMAL);
  EXPECT_EQ(file_size(sol), 44L + 8L * n + 8L * m);
  int fstatus = 0, frows = 0, nworking = 0, passes = 0;
  long long fcols = 0;
  double obj = 0, secs = 0;
  std::vector<double> x(n), y(m);
  ASSERT_EQ(VXreadSolutionFileLP(sol.c_str(), 0, 0, n - 1, &fstatus, &obj, &frows, &fcols,
                                 &nworking, &passes, &secs, x.data(), y.data()),
            0);
  EXPECT_EQ(frows, m);
  EXPECT_EQ(fcols, n);
  EXPECT_GT(passes, 0);
  // The file's problem is the minimization of the written costs: compare
  // with the reference in the original sense.
  const double ref = c.obj;
  EXPECT_NEAR(sense == VX_MAX ? -obj : obj, ref, 1e-6 * std::max(1.0, std::fabs(ref))) << c.file;

  // The point is feasible for the original model and has its objective.
  std::vector<double> cost(n), rhs(m), lo(n), up(n), val;
  std::vector<int> beg(n + 1), len(n), idx;
  std::vector<char> types(m + 1);
  int nnz = 0;
  ASSERT_EQ(VXgetInfo(md_, VX_IINFO_NUM_NONZ, &nnz), 0);
  val.resize(nnz + 1);
  idx.resize(nnz + 1);
  double objconst = 0;
  ASSERT_EQ(VXgetLPData(md_, &sense, &objconst, cost.data(), rhs.data(), types.data(), beg.data(),
                        len.data(), val.data(), idx.data(), lo.data(), up.data()),
            0);
  double px = objconst;
  std::vector<double> act(m, 0.0);
  for (int j = 0; j < n; j++) {
    px += cost[j] * x[j];
    EXPECT_GE(x[j], lo[j] - 1e-6) << j;
    EXPECT_LE(x[j], up[j] + 1e-6) << j;
    for (int k = beg[j]; k < beg[j] + len[j]; k++) act[idx[k]] += val[k] * x[j];
  }
  EXPECT_NEAR(px, ref, 1e-6 * std::max(1.0, std::fabs(ref)));
  for (int i = 0; i < m; i++) {
    const double tol = 1e-6 * std::max(1.0, std::fabs(rhs[i]));
    if (types[i] == 'L') EXPECT_LE(act[i], rhs[i] + tol) << i;
    if (types[i] == 'G') EXPECT_GE(act[i], rhs[i] - tol) << i;
    if (types[i] == 'E') EXPECT_NEAR(act[i], rhs[i], tol) << i;
  }
  std::remove(mps.c_str());
  std::remove(sol.c_str());
}

INSTANTIATE_TEST_SUITE_P(SharedLPs, ColBlockSolve, ::testing::ValuesIn(lpcases::kCases),
                         [](const auto &info) {
                           std::string s = info.param.file;
                           s = s.substr(s.find('/') + 1);
                           return s.substr(0, s.find('.'));
                         });

}  // namespace
