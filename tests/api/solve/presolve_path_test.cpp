// The presolved simplex path (bit 8192 of VX_IPARAM_LP_PRELEVEL): the test
// LPs and generated LPs with much to remove reach the same optimum as the
// plain solve, with a correct basis of the full LP afterwards; proofs of
// the presolve settle infeasible and unbounded models. The dual reductions
// are on by default, so an infeasible LP is reported only as infeasible or
// unbounded (status 6).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "lp_cases.h"
#include "lp_check.h"
#include "varno.h"

namespace {

const int kPrepPath = 8192;
const double kInf = 1e30;

using lpcases::Case;
using lpcases::kCases;

// With dual reductions in force (their default), the presolved path proves
// an infeasible LP only infeasible-or-unbounded.
int presolved_status(const Case &c) {
  return c.status == VX_STATUS_INFEASIBLE ? VX_STATUS_INFORUNB : c.status;
}

class Env : public ::testing::Test {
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
  // A new empty model in place of the current one.
  void Fresh() {
    VXdeleteModel(&md_);
    int err = 0;
    md_ = VXcreateModel(env_, &err);
    ASSERT_EQ(err, 0);
  }
  void PrepOn() {
    int lvl = 0;
    ASSERT_EQ(VXgetModelIntParameter(md_, VX_IPARAM_LP_PRELEVEL, &lvl), 0);
    ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_LP_PRELEVEL, lvl | kPrepPath), 0);
  }
  pVXenv env_ = nullptr;
  pVXmodel md_ = nullptr;
};

class PresolvePath : public Env, public ::testing::WithParamInterface<Case> {};

using lpcases::data;

TEST_P(PresolvePath, SameResultAsPlainSolve) {
  const Case &c = GetParam();
  ASSERT_EQ(VXreadMPSFile(md_, data(c.file).c_str(), VX_MPS_FREE), 0);
  for (int method : {VX_METHOD_PSIMPLEX, VX_METHOD_DSIMPLEX}) {
    SCOPED_TRACE(method);
    PrepOn();
    ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_SOLVER_RESTART, 1), 0);
    int status = -1;
    ASSERT_EQ(VXoptimize(md_, method, &status), 0);
    EXPECT_EQ(status, presolved_status(c));
    if (c.status != VX_STATUS_BASIC_OPTIMAL) continue;
    double obj = 0;
    ASSERT_EQ(VXgetObjective(md_, &obj), 0);
    EXPECT_NEAR(obj, c.obj, 1e-6 * (1 + std::fabs(c.obj)));
    // The installed basis is an optimal basis of the full LP.
    EXPECT_EQ(lpcheck::check_optimal(md_), "");
  }
}

INSTANTIATE_TEST_SUITE_P(TestLps, PresolvePath, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case> &i) {
                           std::string s = i.param.file + 3;
                           return s.substr(0, s.find('.'));
                         });

// A generated LP with fixed columns, a free and a redundant row, an empty
// column and a singleton row that the presolve removes.
class PresolveGenerated : public Env {
 protected:
  // min sum c_j x_j over k blocks; each block: x0 + x1 + x2 >= 2 (kept),
  // x3 fixed at 1.5 in that row too, an 'N' row over x0..x2, a redundant
  // row x0 <= 10 with x0 <= 4, and an empty column with positive cost.
  void Load(int k, int sense) {
    const int m = 3 * k, n = 5 * k;
    std::vector<double> c(n), b(m), l(n, 0.0), u(n, kInf);
    std::string types;
    std::vector<int> beg(n + 1, 0), rows;
    std::vector<double> a;
    for (int q = 0; q < k; q++) {
      const int r = 3 * q, j = 5 * q;
      types += "GNL";
      b[r] = 2 + q % 3;
      b[r + 1] = 0;
      b[r + 2] = 10;
      c[j] = sense * (1 + q % 4);
      c[j + 1] = sense * (2 + q % 3);
      c[j + 2] = sense * 3;
      c[j + 3] = sense * 7;
      c[j + 4] = sense * 5;
      u[j] = 4;
      l[j + 3] = u[j + 3] = 1.5;
      // Column j: rows r, r+1, r+2.
      const int cols[4][3] = {{r, r + 1, r + 2}, {r, r + 1, -1}, {r, r + 1, -1}, {r, -1, -1}};
      const double vals[4][3] = {{1, 1, 1}, {1, 2, 0}, {1, -1, 0}, {1, 0, 0}};
      for (int t = 0; t < 4; t++)
        for (int s = 0; s < 3; s++)
          if (cols[t][s] >= 0) {
            rows.push_back(cols[t][s]);
            a.push_back(vals[t][s]);
          }
    }
    // Column starts in column order: count entries per column.
    int pos = 0;
    for (int q = 0; q < k; q++) {
      const int j = 5 * q;
      const int lens[5] = {3, 2, 2, 1, 0};
      for (int t = 0; t < 5; t++) {
        beg[j + t] = pos;
        pos += lens[t];
      }
    }
    beg[n] = pos;
    ASSERT_EQ(VXloadLPData(md_, m, n, sense, 0.0, c.data(), b.data(), types.c_str(),
                           static_cast<int>(a.size()), beg.data(), nullptr, a.data(), rows.data(),
                           l.data(), u.data()),
              0);
  }
};

TEST_F(PresolveGenerated, ReducesAndMatchesPlainOptimum) {
  for (int sense : {1, -1}) {
    SCOPED_TRACE(sense);
    Fresh();
    Load(40, sense);
    if (HasFatalFailure()) return;
    int status = -1;
    ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_SOLVER_RESTART, 1), 0);
    ASSERT_EQ(VXoptimize(md_, VX_METHOD_DSIMPLEX, &status), 0);
    ASSERT_EQ(status, VX_STATUS_BASIC_OPTIMAL);
    double plain = 0;
    ASSERT_EQ(VXgetObjective(md_, &plain), 0);
    for (int method : {VX_METHOD_PSIMPLEX, VX_METHOD_DSIMPLEX}) {
      SCOPED_TRACE(method);
      PrepOn();
      ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_SOLVER_RESTART, 1), 0);
      ASSERT_EQ(VXoptimize(md_, method, &status), 0);
      ASSERT_EQ(status, VX_STATUS_BASIC_OPTIMAL);
      double obj = 0;
      ASSERT_EQ(VXgetObjective(md_, &obj), 0);
      EXPECT_NEAR(obj, plain, 1e-7 * (1 + std::fabs(plain)));
      EXPECT_EQ(lpcheck::check_optimal(md_), "");
      int rows = -1, cols = -1;
      ASSERT_EQ(VXgetInfo(md_, VX_IINFO_NUM_RDCONS, &rows), 0);
      ASSERT_EQ(VXgetInfo(md_, VX_IINFO_NUM_RDVARS, &cols), 0);
      // At most the covering rows and x0, x1, x2 of each block remain (the
      // dual reductions fix some more).
      EXPECT_GT(rows, 0);
      EXPECT_LE(rows, 40);
      EXPECT_LE(cols, 120);
    }
  }
}

// Proofs of the presolve settle the model without a simplex run.
TEST_F(PresolveGenerated, ProofsSettleTheModel) {
  struct Proof {
    const char *name;
    std::vector<double> c, l, u;
    double rhs;
    int status;
  };
  // Two columns in one 'L' row x0 + x1 <= rhs, and a third empty column.
  const Proof proofs[] = {
      // Row cannot hold: both at least 3, rhs 2 (with the dual reductions
      // on, only infeasible-or-unbounded is proven).
      {"row", {1, 1, 0}, {3, 3, 0}, {kInf, kInf, 1}, 2, VX_STATUS_INFORUNB},
      // Crossing bounds.
      {"bounds", {1, 1, 0}, {0, 5, 0}, {1, 4, 1}, 9, VX_STATUS_INFORUNB},
      // Empty column improving without limit: infeasible or unbounded.
      {"empty", {1, 1, -1}, {0, 0, 0}, {kInf, kInf, kInf}, 9, VX_STATUS_INFORUNB},
  };
  for (const Proof &p : proofs) {
    SCOPED_TRACE(p.name);
    Fresh();
    const int beg[4] = {0, 1, 2, 2};
    const int rows[2] = {0, 0};
    const double a[2] = {1, 1};
    ASSERT_EQ(VXloadLPData(md_, 1, 3, 1, 0.0, p.c.data(), &p.rhs, "L", 2, beg, nullptr, a, rows,
                           p.l.data(), p.u.data()),
              0);
    PrepOn();
    ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_SOLVER_RESTART, 1), 0);
    int status = -1;
    ASSERT_EQ(VXoptimize(md_, VX_METHOD_PSIMPLEX, &status), 0);
    EXPECT_EQ(status, p.status);
  }
}

// An unbounded LP: y's reduced cost is negative for every dual value, which
// the dual reductions prove (infeasible or unbounded, status 6), for both
// senses and both methods.
TEST_F(PresolveGenerated, ReducedRunProvesUnbounded) {
  for (int sense : {1, -1}) {
    for (int method : {VX_METHOD_PSIMPLEX, VX_METHOD_DSIMPLEX}) {
      SCOPED_TRACE(sense);
      SCOPED_TRACE(method);
      Fresh();
      // Row 0: x - y <= 1; rows 1..5: f_k = 1 with f_k fixed at 1.
      const int m = 6, n = 7;
      std::vector<double> c(n, 0.0), b(m, 1.0), l(n, 0.0), u(n, kInf), a;
      std::vector<int> beg(n + 1), rows;
      c[0] = c[1] = -sense * 1.0;
      std::string types = "LEEEEE";
      beg[0] = 0;
      rows = {0, 0};
      a = {1, -1};
      beg[1] = 1;
      beg[2] = 2;
      for (int k = 0; k < 5; k++) {
        rows.push_back(1 + k);
        a.push_back(1.0);
        l[2 + k] = u[2 + k] = 1.0;
        beg[3 + k] = static_cast<int>(rows.size());
      }
      ASSERT_EQ(VXloadLPData(md_, m, n, sense, 0.0, c.data(), b.data(), types.c_str(),
                             static_cast<int>(a.size()), beg.data(), nullptr, a.data(),
                             rows.data(), l.data(), u.data()),
                0);
      PrepOn();
      int status = -1;
      ASSERT_EQ(VXoptimize(md_, method, &status), 0);
      EXPECT_EQ(status, VX_STATUS_INFORUNB);
    }
  }
}

}  // namespace
