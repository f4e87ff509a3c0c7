// Small hand-made LPs through VXoptimize: unbounded, infeasible, empty,
// fixed and free columns, ranged rows and maximization.
#include <unistd.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "lp_check.h"
#include "varno.h"

namespace {

class HandLp : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = VXcreateEnv(&err);
    ASSERT_EQ(err, 0);
    md_ = VXcreateModel(env_, &err);
    ASSERT_EQ(err, 0);
  }
  void TearDown() override {
    VXdeleteModel(&md_);
    VXdeleteEnv(&env_);
  }

  // Dense row-major matrix of m rows and n columns.
  int load(int sense, const std::vector<double> &c, const std::vector<double> &b,
           const std::string &types, const std::vector<double> &a, const std::vector<double> &l,
           const std::vector<double> &u, double objconst = 0.0) {
    const int m = static_cast<int>(b.size()), n = static_cast<int>(c.size());
    std::vector<int> beg(n + 1, 0), row;
    std::vector<double> val;
    for (int j = 0; j < n; j++) {
      beg[j] = static_cast<int>(row.size());
      for (int i = 0; i < m; i++)
        if (a[i * n + j] != 0.0) row.push_back(i), val.push_back(a[i * n + j]);
    }
    beg[n] = static_cast<int>(row.size());
    return VXloadLPData(md_, m, n, sense, objconst, c.data(), b.data(), types.c_str(),
                        static_cast<int>(val.size()), beg.data(), nullptr, val.data(), row.data(),
                        l.data(), u.data());
  }

  int solve(int method = VX_METHOD_FREE) {
    int status = -1;
    EXPECT_EQ(VXoptimize(md_, method, &status), 0);
    return status;
  }

  double objective() {
    double v = 0;
    EXPECT_EQ(VXgetObjective(md_, &v), 0);
    return v;
  }

  pVXenv env_ = nullptr;
  pVXmodel md_ = nullptr;
};

const double INF = 1e30;

struct HandCase {
  const char *name;
  int sense;
  std::vector<double> c, b;
  std::string types;
  std::vector<double> a, l, u;
  int status;
  double obj;
};

TEST_F(HandLp, TableOfSmallModels) {
  const HandCase cases[] = {
      // min -x - y, x - y <= 1, x,y >= 0: y grows without limit.
      {"unbounded min", 1, {-1, -1}, {1}, "L", {1, -1}, {0, 0}, {INF, INF}, VX_STATUS_UNBOUNDED, -1e30},
      // The same as a maximization reports +infinity.
      {"unbounded max", -1, {1, 1}, {1}, "L", {1, -1}, {0, 0}, {INF, INF}, VX_STATUS_UNBOUNDED, 1e30},
      // Free column with a cost and a row that does not bound it.
      {"unbounded free", 1, {1, 0}, {0}, "E", {0, 1}, {-INF, 0}, {INF, 5}, VX_STATUS_UNBOUNDED, -1e30},
      // x + y >= 5 and x + y <= 3.
      {"infeasible", 1, {1, 1}, {5, 3}, "GL", {1, 1, 1, 1}, {0, 0}, {INF, INF}, VX_STATUS_INFEASIBLE, 0},
      // Infeasible through bounds: x + y = 10 with x, y <= 4.
      {"infeasible bounds", -1, {1, 2}, {10}, "E", {1, 1}, {0, 0}, {4, 4}, VX_STATUS_INFEASIBLE, 0},
      // max 3x + 2y, x + y <= 4, x + 3y <= 6, x <= 3: x = 3, y = 1.
      {"maximize", -1, {3, 2}, {4, 6}, "LL", {1, 1, 1, 3}, {0, 0}, {3, INF}, VX_STATUS_BASIC_OPTIMAL, 11},
      // Fixed columns: x = 2 fixed, min x + y, x + y >= 5.
      {"fixed", 1, {1, 1}, {5}, "G", {1, 1}, {2, 0}, {2, INF}, VX_STATUS_BASIC_OPTIMAL, 5},
      // Free columns: min x - y, x >= -3 (row), y <= 2 (row), x, y free.
      {"free", 1, {1, -1}, {-3, 2}, "GL", {1, 0, 0, 1}, {-INF, -INF}, {INF, INF},
       VX_STATUS_BASIC_OPTIMAL, -5},
      // Upper-bounded column: min -x + y, x + y >= 0, x <= -2: x = -2, y = 2.
      {"upper only", 1, {-1, 1}, {0}, "G", {1, 1}, {-INF, 0}, {-2, INF}, VX_STATUS_BASIC_OPTIMAL, 4},
      // Degenerate box: max x + y + z, x + y + z <= 2, all in [0, 1].
      {"boxed", -1, {1, 1, 1}, {2}, "L", {1, 1, 1}, {0, 0, 0}, {1, 1, 1}, VX_STATUS_BASIC_OPTIMAL, 2},
      // A free row 'N' is not a constraint.
      {"free row", 1, {1, 1}, {1, 100}, "GN", {1, 2, 1, 1}, {0, 0}, {INF, INF},
       VX_STATUS_BASIC_OPTIMAL, 0.5},
  };
  for (const HandCase &c : cases) {
    SCOPED_TRACE(c.name);
    int err = 0;
    VXdeleteModel(&md_);
    md_ = VXcreateModel(env_, &err);
    ASSERT_EQ(load(c.sense, c.c, c.b, c.types, c.a, c.l, c.u), 0);
    for (int method : {VX_METHOD_FREE, VX_METHOD_DSIMPLEX, VX_METHOD_PSIMPLEX}) {
      SCOPED_TRACE(method);
      VXfreeSolverMemory(md_);
      ASSERT_EQ(solve(method), c.status);
      if (c.status == VX_STATUS_BASIC_OPTIMAL) {
        EXPECT_NEAR(objective(), c.obj, 1e-9);
        EXPECT_EQ(lpcheck::check_optimal(md_), "");
      } else if (c.status == VX_STATUS_UNBOUNDED) {
        EXPECT_EQ(objective(), c.obj);
      }
    }
  }
}

TEST_F(HandLp, ObjectiveConstantIsIncluded) {
  ASSERT_EQ(load(1, {1, 1}, {2}, "G", {1, 1}, {0, 0}, {INF, INF}, 7.5), 0);
  ASSERT_EQ(solve(), VX_STATUS_BASIC_OPTIMAL);
  EXPECT_NEAR(objective(), 9.5, 1e-12);
  EXPECT_EQ(lpcheck::check_optimal(md_), "");
}

TEST_F(HandLp, ModelsWithoutRowsOrColumns) {
  // No rows: each column goes to its best bound.
  ASSERT_EQ(load(1, {1, -2, 0}, {}, "", {}, {1, -5, -3}, {4, 6, 2}), 0);
  ASSERT_EQ(solve(), VX_STATUS_BASIC_OPTIMAL);
  EXPECT_NEAR(objective(), 1 - 12, 1e-12);
  std::vector<double> x(3);
  ASSERT_EQ(VXgetPrimalSolution(md_, x.data()), 0);
  EXPECT_EQ(x[0], 1);
  EXPECT_EQ(x[1], 6);
  EXPECT_EQ(x[2], 2);  // zero cost: the bound of smaller magnitude
  // No rows and a maximization with an unbounded column.
  int err = 0;
  VXdeleteModel(&md_);
  md_ = VXcreateModel(env_, &err);
  ASSERT_EQ(load(-1, {1}, {}, "", {}, {0}, {INF}), 0);
  ASSERT_EQ(solve(), VX_STATUS_UNBOUNDED);
  EXPECT_EQ(objective(), 1e30);
  // No columns: the rows alone decide feasibility.
  VXdeleteModel(&md_);
  md_ = VXcreateModel(env_, &err);
  ASSERT_EQ(load(1, {}, {0, -1}, "EL", {}, {}, {}), 0);
  ASSERT_EQ(solve(), VX_STATUS_INFEASIBLE);
}

TEST_F(HandLp, UnloadedModelAndBadArguments) {
  int status = -1;
  EXPECT_EQ(VXoptimize(nullptr, VX_METHOD_FREE, &status), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXoptimize(md_, VX_METHOD_FREE, &status), VXERR_MODEL_NOT_LOADED);
  ASSERT_EQ(load(1, {1}, {1}, "G", {1}, {0}, {INF}), 0);
  EXPECT_EQ(VXoptimize(md_, VX_METHOD_FREE, nullptr), 0);
  EXPECT_EQ(VXoptimize(md_, 99, &status), VXERR_BAD_SOLVER_TYPE);
}

// Ranged rows come from the RANGES section of an MPS file.
TEST_F(HandLp, RangedRows) {
  const char *text =
      "NAME          RANGED\n"
      "ROWS\n"
      " N  COST\n"
      " L  R1\n"
      " G  R2\n"
      " E  R3\n"
      " E  R4\n"
      "COLUMNS\n"
      "    X         COST      -1.0         R1        1.0\n"
      "    X         R2         1.0         R3        1.0\n"
      "    Y         COST      -2.0         R1        1.0\n"
      "    Y         R2         1.0         R4        1.0\n"
      "    Z         COST       1.0         R3        1.0\n"
      "    Z         R4         1.0\n"
      "RHS\n"
      "    RHS       R1         8.0         R2        2.0\n"
      "    RHS       R3         4.0         R4        3.0\n"
      "RANGES\n"
      "    RNG       R1         3.0         R2        4.0\n"
      "    RNG       R3         2.0         R4       -1.5\n"
      "BOUNDS\n"
      " UP BND       X          10.0\n"
      " UP BND       Y          10.0\n"
      " UP BND       Z          10.0\n"
      "ENDATA\n";
  // R1: 5 <= x + y <= 8; R2: 2 <= x + y <= 6; R3: 4 <= x + z <= 6;
  // R4: 1.5 <= y + z <= 3. min -x - 2y + z = -(x + y) - y + z with
  // x + y <= 6, y <= 3 - z and y <= 2 + z (from x >= 4 - z): -8.
  std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "_ranged_rows.mps";
  FILE *f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs(text, f);
  std::fclose(f);
  ASSERT_EQ(VXreadMPSFile(md_, path.c_str(), VX_MPS_FREE), 0);
  std::remove(path.c_str());
  ASSERT_EQ(solve(), VX_STATUS_BASIC_OPTIMAL);
  EXPECT_NEAR(objective(), -8.0, 1e-9);
  EXPECT_EQ(lpcheck::check_optimal(md_), "");
  std::vector<double> x(7);
  ASSERT_EQ(VXgetPrimalSolution(md_, x.data()), 0);
  EXPECT_GE(x[0] + x[1], 5.0 - 1e-9);
  EXPECT_LE(x[0] + x[1], 6.0 + 1e-9);
  EXPECT_GE(x[0] + x[2], 4.0 - 1e-9);
  EXPECT_LE(x[0] + x[2], 6.0 + 1e-9);
  EXPECT_GE(x[1] + x[2], 1.5 - 1e-9);
  EXPECT_LE(x[1] + x[2], 3.0 + 1e-9);
}

}  // namespace
