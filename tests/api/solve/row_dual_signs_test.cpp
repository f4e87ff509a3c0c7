// Row duals, reduced costs and slacks read through the public getters after
// a solve, on a minimization and a maximization LP with ranged and >= rows,
// a fixed column and a unique, nondegenerate optimum: every method, with
// and without the presolved path, gives the same values at its first try,
// and these satisfy the optimality conditions.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "lp_check.h"
#include "varno.h"

namespace {

const int kPrepPath = 8192;

// min 2 x1 + 3 x2 + x3 + x4 + 0 x5
//   R1: x1 + x2 + x3      in [4, 14]   (>= row, range 10): tight at 4
//   R2: x1 - x2           in [-1, 2]   (<= row, range 3): inactive
//   R3: x2 + x3 + x5      in [2, 3]    (<= row, range 1): tight at 3
//   R4: x4                >= 2                            tight
//   R5: x1 + x3           >= 1                            inactive
// x1..x4 in [0, 10], x5 fixed at 0. Optimum x = (1, 0, 3, 2, 0), value 7.
// The maximization states max -(same costs).
std::string mps_text(bool maximize) {
  const char *s = maximize ? "-" : "";
  std::string t;
  t += "NAME          ROWDUALS\n";
  if (maximize) t += "OBJSENSE\n    MAX\n";
  t += "ROWS\n N  OBJ\n G  R1\n L  R2\n L  R3\n G  R4\n G  R5\n";
  t += "COLUMNS\n";
  t += std::string("    X1  OBJ  ") + s + "2  R1  1\n    X1  R2  1  R5  1\n";
  t += std::string("    X2  OBJ  ") + s + "3  R1  1\n    X2  R2  -1  R3  1\n";
  t += std::string("    X3  OBJ  ") + s + "1  R1  1\n    X3  R3  1  R5  1\n";
  t += std::string("    X4  OBJ  ") + s + "1  R4  1\n";
  t += "    X5  R3  1\n";
  t += "RHS\n    RHS  R1  4  R2  2\n    RHS  R3  3  R4  2\n    RHS  R5  1\n";
  t += "RANGES\n    RNG  R1  10  R2  3\n    RNG  R3  1\n";
  t += "BOUNDS\n UP BND  X1  10\n UP BND  X2  10\n UP BND  X3  10\n UP BND  X4  10\n";
  t += " FX BND  X5  0\n";
  t += "ENDATA\n";
  return t;
}

void collect(pVXmodel, char *line, void *data) {
  static_cast<std::vector<std::string> *>(data)->push_back(line);
}

struct Setting {
  const char *name;
  int method;
  bool prep;
};

const Setting kSettings[] = {
    {"dual", VX_METHOD_DSIMPLEX, false},
    {"primal", VX_METHOD_PSIMPLEX, false},
    {"dual-presolved", VX_METHOD_DSIMPLEX, true},
    {"primal-presolved", VX_METHOD_PSIMPLEX, true},
    {"free", VX_METHOD_FREE, false},
};

class RowDualSigns : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = VXcreateEnv(&err);
    ASSERT_EQ(err, 0);
    path_ = ::testing::TempDir() + (GetParam() ? "row_duals_max.mps" : "row_duals_min.mps");
    std::ofstream(path_) << mps_text(GetParam());
  }
  void TearDown() override {
    std::remove(path_.c_str());
    VXdeleteEnv(&env_);
  }
  pVXenv env_ = nullptr;
  std::string path_;
};

TEST_P(RowDualSigns, EveryMethodGivesTheSameDualsAndSlacks) {
  const bool maximize = GetParam();
  const double sg = maximize ? -1.0 : 1.0;
  // Values in the minimization sign; the getters report them times sg.
  const double x_ref[5] = {1, 0, 3, 2, 0};
  const double y_ref[5] = {2, 0, -1, 1, 0};
  const double dj_ref[5] = {0, 2, 0, 0, 1};
  // A ranged row is held as an equality with a bounded range column, so
  // its slack is 0 even where the row is inactive (R2).
  const double slack_ref[5] = {0, 0, 0, 0, 3};
  for (const Setting &st : kSettings) {
    SCOPED_TRACE(st.name);
    int err = 0;
    pVXmodel md = VXcreateModel(env_, &err);
    ASSERT_NE(md, nullptr);
    ASSERT_EQ(VXreadMPSFile(md, path_.c_str(), VX_MPS_FREE), 0);
    if (st.prep) {
      int lvl = 0;
      ASSERT_EQ(VXgetModelIntParameter(md, VX_IPARAM_LP_PRELEVEL, &lvl), 0);
      ASSERT_EQ(VXsetModelIntParameter(md, VX_IPARAM_LP_PRELEVEL, lvl | kPrepPath), 0);
    }
    // The log shows whether the LP route had to retry the solve: the
    // values must come from the first pass of the method asked for.
    std::vector<std::string> lines;
    ASSERT_EQ(VXsetModelIntParameter(md, VX_IPARAM_LP_PRINTLEVEL, 1), 0);
    ASSERT_EQ(VXsetModelLogfunc(md, collect, &lines), 0);
    int status = -1;
    ASSERT_EQ(VXoptimize(md, st.method, &status), 0);
    for (const std::string &l : lines) EXPECT_EQ(l.find("warm-start"), std::string::npos) << l;
    ASSERT_EQ(status, VX_STATUS_BASIC_OPTIMAL);
    double obj = 0;
    ASSERT_EQ(VXgetObjective(md, &obj), 0);
    EXPECT_NEAR(obj, sg * 7.0, 1e-9);
    // Room for the columns the range loader may add.
    std::vector<double> x(64), y(64), s(64), dj(64);
    ASSERT_EQ(VXgetPrimalSolution(md, x.data()), 0);
    ASSERT_EQ(VXgetDualSolution(md, y.data()), 0);
    ASSERT_EQ(VXgetSlacks(md, s.data()), 0);
    ASSERT_EQ(VXgetReducedCosts(md, dj.data()), 0);
    for (int k = 0; k < 5; k++) {
      EXPECT_NEAR(x[k], x_ref[k], 1e-9) << k;
      EXPECT_NEAR(y[k], sg * y_ref[k], 1e-9) << k;
      EXPECT_NEAR(dj[k], sg * dj_ref[k], 1e-9) << k;
      EXPECT_NEAR(s[k], slack_ref[k], 1e-9) << k;
    }
    EXPECT_EQ(lpcheck::check_optimal(md), "");
    VXdeleteModel(&md);
  }
}

INSTANTIATE_TEST_SUITE_P(Senses, RowDualSigns, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &i) {
                           return std::string(i.param ? "Max" : "Min");
                         });

}  // namespace
