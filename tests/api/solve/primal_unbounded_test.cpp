// Verdicts of the primal simplex through VXoptimize on small LPs built in
// the test: unbounded (status 4) in both senses, infeasible, and optimal
// ones whose answer is known, including a free column and equality rows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "lp_check.h"
#include "varno.h"

namespace {

const double kInf = 1e30;

struct Case {
  const char *name;
  int sense;
  std::vector<double> c, b;
  std::string types;
  std::vector<int> beg;
  std::vector<double> a;
  std::vector<int> rows;
  std::vector<double> l, u;
  int status;
  double obj;
};

const Case kCases[] = {
    {"unb_min", 1, {-1, -1}, {1}, "L", {0, 1, 2}, {1, -1}, {0, 0}, {0, 0}, {kInf, kInf},
     VX_STATUS_UNBOUNDED, 0},
    {"unb_max", -1, {1, 2}, {2}, "L", {0, 1, 2}, {-1, 1}, {0, 0}, {0, 0}, {kInf, kInf},
     VX_STATUS_UNBOUNDED, 0},
    {"unb_free_down", 1, {1, 0}, {3}, "L", {0, 1, 2}, {1, -1}, {0, 0}, {-kInf, 0}, {kInf, 5},
     VX_STATUS_UNBOUNDED, 0},
    {"infeasible", 1, {1, 1}, {5}, "G", {0, 1, 2}, {1, 1}, {0, 0}, {0, 0}, {2, 2},
     VX_STATUS_INFEASIBLE, 0},
    // max 3x + 2y, x + y <= 4, x + 3y <= 6, x <= 3: optimum (3, 1) = 11.
    {"max_opt", -1, {3, 2}, {4, 6}, "LL", {0, 2, 4}, {1, 1, 1, 3}, {0, 1, 0, 1}, {0, 0}, {3, kInf},
     VX_STATUS_BASIC_OPTIMAL, 11},
    // min x + y with x free, x - y = -2, x + y >= 1: optimum 1 (x=-0.5, y=1.5).
    {"free_eq", 1, {1, 1}, {-2, 1}, "EG", {0, 2, 4}, {1, 1, -1, 1}, {0, 1, 0, 1}, {-kInf, 0},
     {kInf, kInf}, VX_STATUS_BASIC_OPTIMAL, 1},
};

class PrimalVerdict : public ::testing::TestWithParam<Case> {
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
  pVXenv env_ = nullptr;
  pVXmodel md_ = nullptr;
};

TEST_P(PrimalVerdict, Status) {
  const Case &c = GetParam();
  const int m = static_cast<int>(c.b.size()), n = static_cast<int>(c.c.size());
  ASSERT_EQ(VXloadLPData(md_, m, n, c.sense, 0.0, c.c.data(), c.b.data(), c.types.c_str(),
                         static_cast<int>(c.a.size()), c.beg.data(), nullptr, c.a.data(),
                         c.rows.data(), c.l.data(), c.u.data()),
            0);
  for (int pricing : {-1, 0}) {
    SCOPED_TRACE(pricing);
    ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_SPLEX_PPRICING, pricing), 0);
    ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_SOLVER_RESTART, 1), 0);
    int status = -1;
    ASSERT_EQ(VXoptimize(md_, VX_METHOD_PSIMPLEX, &status), 0);
    EXPECT_EQ(status, c.status);
    if (c.status != VX_STATUS_BASIC_OPTIMAL) continue;
    double obj = 0;
    ASSERT_EQ(VXgetObjective(md_, &obj), 0);
    EXPECT_NEAR(obj, c.obj, 1e-9);
    EXPECT_EQ(lpcheck::check_optimal(md_), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Small, PrimalVerdict, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case> &i) {
                           return std::string(i.param.name);
                         });

}  // namespace
