// Every pricing mode of the primal pass (devex weight rules 1 to 3, the
// automatic choice, and partial pricing methods 1, 2, 3 and -1) solves
// shipped LPs to their reference optimum.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "varno.h"

namespace {

struct Model {
  const char *file;
  double obj;
};

const Model kModels[] = {{"afiro.mps", -464.75314286},
                         {"adlittle.mps", 225494.96316},
                         {"israel.mps", -896644.82186},
                         {"standata.mps", 1257.6995}};

struct Mode {
  const char *name;
  int pprice;    // VX_IPARAM_SPLEX_PPRICING
  int ppartial;  // VX_IPARAM_LP_PPARTIAL
};

class PriceModes : public ::testing::TestWithParam<Mode> {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = VXcreateEnv(&err);
    ASSERT_NE(env_, nullptr) << err;
  }
  void TearDown() override {
    if (env_) VXdeleteEnv(&env_);
  }
  pVXenv env_ = nullptr;
};

TEST_P(PriceModes, SolvesToReference) {
  const Mode &mode = GetParam();
  for (const Model &m : kModels) {
    SCOPED_TRACE(m.file);
    int err = 0;
    pVXmodel md = VXcreateModel(env_, &err);
    ASSERT_NE(md, nullptr);
    const std::string path = std::string(VARNO_TEST_DATA) + "/lp/" + m.file;
    ASSERT_EQ(VXreadMPSFile(md, path.c_str(), VX_MPS_FREE), 0);
    ASSERT_EQ(VXsetModelIntParameter(md, VX_IPARAM_SPLEX_PPRICING, mode.pprice), 0);
    ASSERT_EQ(VXsetModelIntParameter(md, VX_IPARAM_LP_PPARTIAL, mode.ppartial), 0);
    int status = -1;
    EXPECT_EQ(VXoptimize(md, VX_METHOD_PSIMPLEX, &status), 0);
    EXPECT_EQ(status, VX_STATUS_BASIC_OPTIMAL);
    double obj = 0.0;
    EXPECT_EQ(VXgetObjective(md, &obj), 0);
    EXPECT_NEAR(obj, m.obj, 1e-6 * (1 + std::fabs(m.obj)));
    VXdeleteModel(&md);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, PriceModes,
                         ::testing::Values(Mode{"automatic", -1, 0}, Mode{"devex_rule1", 1, 0},
                                           Mode{"devex_rule2", 2, 0}, Mode{"devex_rule3", 3, 0},
                                           Mode{"partial1", 0, 1}, Mode{"partial2", 0, 2},
                                           Mode{"partial3", 0, 3}, Mode{"partial_full", 0, -1}),
                         [](const ::testing::TestParamInfo<Mode> &i) {
                           return std::string(i.param.name);
                         });

}  // namespace
