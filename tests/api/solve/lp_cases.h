// The shipped test LPs with their reference results, and a test fixture that
// gives each case a fresh environment and model.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "varno.h"

namespace lpcases {

struct Case {
  const char *file;  // below tests/data
  int status;        // expected model status
  double obj;        // reference objective (optimal cases)
};

inline const Case kCases[] = {
    {"lp/afiro.mps", VX_STATUS_BASIC_OPTIMAL, -464.75314286},
    {"lp/adlittle.mps", VX_STATUS_BASIC_OPTIMAL, 225494.96316},
    {"lp/avgas.mps", VX_STATUS_BASIC_OPTIMAL, -7.75},
    {"lp/blending.mps", VX_STATUS_BASIC_OPTIMAL, -3200},
    {"lp/e226.mps", VX_STATUS_BASIC_OPTIMAL, -11.638929066},
    {"lp/etamacro.mps", VX_STATUS_BASIC_OPTIMAL, -755.7152333},
    {"lp/israel.mps", VX_STATUS_BASIC_OPTIMAL, -896644.82186},
    {"lp/scrs8.mps", VX_STATUS_BASIC_OPTIMAL, 904.2969538},
    {"lp/sctest.mps", VX_STATUS_BASIC_OPTIMAL, 5.75},
    {"lp/smalllp.mps", VX_STATUS_BASIC_OPTIMAL, 54},
    {"lp/standata.mps", VX_STATUS_BASIC_OPTIMAL, 1257.6995},
    {"lp/standgub.mps", VX_STATUS_BASIC_OPTIMAL, 1257.6995},
    {"lp/standmps.mps", VX_STATUS_BASIC_OPTIMAL, 1406.0175},
    {"lp/box1.mps", VX_STATUS_INFEASIBLE, 0},
    {"lp/forest6.mps", VX_STATUS_INFEASIBLE, 0},
    {"lp/refinery.mps", VX_STATUS_INFEASIBLE, 0},
    {"lp/woodinfe.mps", VX_STATUS_INFEASIBLE, 0},
};

inline std::string data(const char *f) { return std::string(VARNO_TEST_DATA) + "/" + f; }

// Fixture of a parameterized test: a fresh environment and model per case.
template <class Param>
class ModelTest : public ::testing::TestWithParam<Param> {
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

}  // namespace lpcases
