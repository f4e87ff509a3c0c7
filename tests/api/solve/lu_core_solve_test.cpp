// Every LU engine behind the simplex (VX_IPARAM_LU_CORE 3, 4 and 7) solves
// the test LPs to their reference results with both simplex methods.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "lp_cases.h"
#include "lp_check.h"
#include "varno.h"

namespace {

using lpcases::Case;

// A cross-section of the shipped LPs: small and larger, and one infeasible.
std::vector<Case> engine_cases() {
  std::vector<Case> out;
  for (const Case &c : lpcases::kCases)
    for (const char *f : {"afiro", "adlittle", "e226", "etamacro", "israel", "scrs8", "standmps",
                          "woodinfe"})
      if (std::string(c.file) == std::string("lp/") + f + ".mps") out.push_back(c);
  return out;
}

using Param = std::tuple<int, int, Case>;  // LU core, method, model

class LuCoreSolve : public ::testing::TestWithParam<Param> {};

TEST_P(LuCoreSolve, ReachesTheReference) {
  const int core = std::get<0>(GetParam());
  const int method = std::get<1>(GetParam());
  const Case &lp = std::get<2>(GetParam());
  int err = 0;
  pVXenv env = VXcreateEnv(&err);
  ASSERT_EQ(err, 0);
  pVXmodel md = VXcreateModel(env, &err);
  ASSERT_EQ(err, 0);
  const std::string path = lpcases::data(lp.file);
  ASSERT_EQ(VXreadMPSFile(md, path.c_str(), VX_MPS_FREE), 0);
  ASSERT_EQ(VXsetModelIntParameter(md, VX_IPARAM_LU_CORE, core), 0);
  int status = -1;
  EXPECT_EQ(VXoptimize(md, method, &status), 0);
  EXPECT_EQ(status, lp.status);
  if (lp.status == VX_STATUS_BASIC_OPTIMAL) {
    double obj = 0;
    ASSERT_EQ(VXgetObjective(md, &obj), 0);
    EXPECT_NEAR(obj, lp.obj, 1e-6 * (1 + std::fabs(lp.obj)));
    EXPECT_EQ(lpcheck::check_optimal(md), "");
  }
  VXdeleteModel(&md);
  VXdeleteEnv(&env);
}

std::string name(const ::testing::TestParamInfo<Param> &info) {
  std::string f = std::get<2>(info.param).file;
  f = f.substr(f.find('/') + 1);
  f = f.substr(0, f.find('.'));
  return "core" + std::to_string(std::get<0>(info.param)) +
         (std::get<1>(info.param) == VX_METHOD_PSIMPLEX ? "_primal_" : "_dual_") + f;
}

INSTANTIATE_TEST_SUITE_P(AllEngines, LuCoreSolve,
                         ::testing::Combine(::testing::Values(3, 4, 7),
                                            ::testing::Values(VX_METHOD_PSIMPLEX,
                                                              VX_METHOD_DSIMPLEX),
                                            ::testing::ValuesIn(engine_cases())),
                         name);

}  // namespace
