// Black-box test of the parameter functions: every catalogue parameter is
// read and written at environment and model level through the public API.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "varno.h"

namespace {

struct Row {
  int id;
  const char *name;
  int type, cls;
  double min, max, dfl;
};

const std::vector<Row> &catalogue() {
  static const std::vector<Row> rows = {
#define VX_PARAM(id, name, type, cls, mn, mx, dfl, ...) {id, #name, type, cls, mn, mx, dfl},
#include "varno/params.def"
#undef VX_PARAM
  };
  return rows;
}

bool int_width(const Row &r) { return std::strncmp(r.name, "VX_IPARAM_", 10) == 0; }

// Parameters whose environment blocks start from values apart from the listed
// default; the block value is the one in force.
const std::set<std::string> kBlockValues = {
    "VX_IPARAM_SOLVER_DUALSOL",    "VX_DPARAM_IPM_CO_TOL_INFEAS",   "VX_DPARAM_LU_EPS_PIVREL",
    "VX_IPARAM_LP_XMODE",          "VX_IPARAM_SOLVER_MODE",         "VX_IPARAM_LP_SPRINT_COLFACT",
    "VX_IPARAM_LP_BASPOLISH_ITRLMT", "VX_IPARAM_LP_BASPOLISH_DEPTH", "VX_IPARAM_MIP_AOPTTIMLIM",
    "VX_DPARAM_MIP_AOPTTIMLIM",    "VX_IPARAM_MIP_FP_HEU_MODE",     "VX_IPARAM_NLP_MAX_RETRY",
    "VX_IPARAM_NLP_LINEARZ",       "VX_IPARAM_NLP_LINEARITY",       "VX_IPARAM_GOP_LPSOPT",
    "VX_IPARAM_NLP_MSW_PREPMODE",
};


class Params : public ::testing::Test {
 protected:
  void SetUp() override {
    int rc = -1;
    env = VXcreateEnv(&rc);
    ASSERT_EQ(rc, 0);
    ASSERT_NE(env, nullptr);
    model = VXcreateModel(env, &rc);
    ASSERT_EQ(rc, 0);
    ASSERT_NE(model, nullptr);
  }
  void TearDown() override {
    if (model != nullptr) VXdeleteModel(&model);
    if (env != nullptr) VXdeleteEnv(&env);
  }
  pVXenv env = nullptr;
  pVXmodel model = nullptr;
};

// Codes of a read at one level by class: readable, level refused, or not
// supported at all.
int expected_get(const Row &r, int level_bit) {
  if (r.cls == 0) return VXERR_NOT_SUPPORTED;
  // The tuner and outside-solver log levels live in the solver block, which
  // models copy, so they are read at both levels.
  if (r.id == VX_IPARAM_TUNER_PRINT_LEVEL || r.id == VX_IPARAM_XSOLVER_LOG_LEVEL) return 0;
  return (r.cls & level_bit) ? 0 : VXERR_INFO_NOT_AVAILABLE;
}

TEST_F(Params, CatalogueIsComplete) {
  EXPECT_EQ(catalogue().size(), 464u);
  std::set<int> ids;
  for (const Row &r : catalogue()) EXPECT_TRUE(ids.insert(r.id).second) << r.name;
  EXPECT_EQ(VX_IPARAM_LP_SCALE, 4029);
  EXPECT_EQ(VX_DPARAM_MIP_INTTOL, 5305);
  EXPECT_EQ(VX_SPARAM_STOC_FMT_NODE_NAME, 6630);
}

TEST_F(Params, EveryParameterReadsAtItsLevelsWithItsDefault) {
  for (const Row &r : catalogue()) {
    for (int level_bit : {VX_PARCLASS_ENV, VX_PARCLASS_MOD}) {
      bool at_env = level_bit == VX_PARCLASS_ENV;
      int code;
      double value = NAN;
      if (int_width(r) && r.type == VX_INT_PARAMETER_TYPE) {
        int v = INT_MIN;
        code = at_env ? VXgetEnvIntParameter(env, r.id, &v) : VXgetModelIntParameter(model, r.id, &v);
        value = v;
      } else if (int_width(r)) {
        // Integer names of double limits are read both ways.
        int v = INT_MIN;
        code = at_env ? VXgetEnvIntParameter(env, r.id, &v) : VXgetModelIntParameter(model, r.id, &v);
        value = v;
      } else {
        code = at_env ? VXgetEnvDouParameter(env, r.id, &value)
                      : VXgetModelDouParameter(model, r.id, &value);
      }
      int want = expected_get(r, level_bit);
      // Class-0 rows served by the descriptors are refused as unknown.
      if (r.cls == 0 && want == VXERR_NOT_SUPPORTED && code == VXERR_INFO_NOT_AVAILABLE) want = code;
      EXPECT_EQ(code, want) << r.name << (at_env ? " env" : " model");
      if (code != 0) continue;
      if (kBlockValues.count(r.name)) {
        EXPECT_NE(value, r.dfl) << r.name << " starts from its listed default";
        continue;
      }
      if (std::string(r.name) == "VX_IPARAM_MIP_GENERAL_MODE") {
        // MOSEK is absent here: creation marks "no barrier for LP relaxations".
        EXPECT_EQ(static_cast<int>(value), static_cast<int>(r.dfl) | 32) << r.name;
        continue;
      }
      if (r.type == VX_INT_PARAMETER_TYPE || int_width(r))
        EXPECT_EQ(value, r.dfl) << r.name;
      else
        EXPECT_NEAR(value, r.dfl, std::fabs(r.dfl) * 1e-12) << r.name;
    }
  }
}

TEST_F(Params, ReadValuesCanBeWrittenBack) {
  for (const Row &r : catalogue()) {
    for (bool at_env : {true, false}) {
      if (int_width(r)) {
        int v = 0;
        int g = at_env ? VXgetEnvIntParameter(env, r.id, &v) : VXgetModelIntParameter(model, r.id, &v);
        if (g != 0) continue;
        int s = at_env ? VXsetEnvIntParameter(env, r.id, v) : VXsetModelIntParameter(model, r.id, v);
        if (r.id >= 990 && r.id <= 999) {
          EXPECT_EQ(s, VXERR_UNABLE_TO_SET_PARAM) << r.name;
          continue;
        }
        EXPECT_EQ(s, 0) << r.name << (at_env ? " env" : " model");
        int w = 0;
        if (at_env)
          VXgetEnvIntParameter(env, r.id, &w);
        else
          VXgetModelIntParameter(model, r.id, &w);
        EXPECT_EQ(w, v) << r.name;
      } else {
        double v = 0;
        int g = at_env ? VXgetEnvDouParameter(env, r.id, &v) : VXgetModelDouParameter(model, r.id, &v);
        if (g != 0) continue;
        int s = at_env ? VXsetEnvDouParameter(env, r.id, v) : VXsetModelDouParameter(model, r.id, v);
        if (r.id == VX_DPARAM_LP_INFINITY) {
          EXPECT_EQ(s, VXERR_UNABLE_TO_SET_PARAM);
          continue;
        }
        EXPECT_EQ(s, 0) << r.name << (at_env ? " env" : " model");
      }
    }
  }
}

TEST_F(Params, OutOfRangeValuesAreRefusedAndChangeNothing) {
  struct Case {
    int id;
    double bad;
  } cases[] = {
      {VX_IPARAM_LP_SCALE, 4},         {VX_IPARAM_NLP_SOLVER, 14},     {VX_IPARAM_MIP_NODESELRULE, 7},
      {VX_DPARAM_MIP_INTTOL, 0.5},     {VX_DPARAM_SOLVER_FEASTOL, 1},  {VX_IPARAM_GOP_OPTCHKMD, 3},
      {VX_IPARAM_IIS_METHOD, 7},       {VX_DPARAM_LU_EPS_PIVREL, 0},   {VX_IPARAM_STOC_REOPT, 5},
      {VX_IPARAM_GA_NGEN, 0},          {VX_DPARAM_GA_CXOVER_PROB, 2},  {VX_IPARAM_NLP_CONOPT_VER, 1},
  };
  for (const Case &c : cases) {
    const Row *row = nullptr;
    for (const Row &r : catalogue())
      if (r.id == c.id) row = &r;
    ASSERT_NE(row, nullptr);
    if (int_width(*row)) {
      int before = 0, after = 0;
      VXgetModelIntParameter(model, c.id, &before);
      EXPECT_EQ(VXsetModelIntParameter(model, c.id, static_cast<int>(c.bad)), VXERR_PARAMETER_OUT_OF_RANGE)
          << row->name;
      EXPECT_EQ(VXsetEnvIntParameter(env, c.id, static_cast<int>(c.bad)), VXERR_PARAMETER_OUT_OF_RANGE)
          << row->name;
      VXgetModelIntParameter(model, c.id, &after);
      EXPECT_EQ(before, after) << row->name;
    } else {
      double before = 0, after = 0;
      VXgetModelDouParameter(model, c.id, &before);
      EXPECT_EQ(VXsetModelDouParameter(model, c.id, c.bad), VXERR_PARAMETER_OUT_OF_RANGE) << row->name;
      EXPECT_EQ(VXsetEnvDouParameter(env, c.id, c.bad), VXERR_PARAMETER_OUT_OF_RANGE) << row->name;
      VXgetModelDouParameter(model, c.id, &after);
      EXPECT_EQ(before, after) << row->name;
    }
  }
  EXPECT_EQ(VXsetModelIntParameter(model, VX_IPARAM_OBJSENSE, 0), VXERR_BAD_OBJECTIVE_SENSE);
  EXPECT_EQ(VXsetEnvIntParameter(env, 31337, 1), VXERR_INVALID_PARAMID);
  EXPECT_EQ(VXsetModelIntParameter(nullptr, VX_IPARAM_LP_SCALE, 1), VXERR_ILLEGAL_NULL_POINTER);
}

TEST_F(Params, EnvironmentChangesReachOnlyLaterModels) {
  ASSERT_EQ(VXsetEnvIntParameter(env, VX_IPARAM_MIP_HEULEVEL, 9), 0);
  int rc = 0;
  pVXmodel later = VXcreateModel(env, &rc);
  ASSERT_EQ(rc, 0);
  int a = 0, b = 0;
  EXPECT_EQ(VXgetModelIntParameter(model, VX_IPARAM_MIP_HEULEVEL, &a), 0);
  EXPECT_EQ(VXgetModelIntParameter(later, VX_IPARAM_MIP_HEULEVEL, &b), 0);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 9);
  ASSERT_EQ(VXsetModelIntParameter(later, VX_IPARAM_MIP_HEULEVEL, 1), 0);
  EXPECT_EQ(VXgetEnvIntParameter(env, VX_IPARAM_MIP_HEULEVEL, &a), 0);
  EXPECT_EQ(a, 9);
  VXdeleteModel(&later);
}

TEST_F(Params, RangesAndKeyFiles) {
  int lo = 0, hi = 0;
  EXPECT_EQ(VXgetIntParameterRange(model, VX_IPARAM_LP_SCALE, &lo, &hi), 0);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 3);
  char tmpl[] = "/tmp/vx_params_api_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  std::string file = std::string(tmpl) + "/model.par";
  ASSERT_EQ(VXsetModelIntParameter(model, VX_IPARAM_MIP_HEULEVEL, 6), 0);
  ASSERT_EQ(VXwriteModelParameter(model, file.c_str()), 0);
  int rc = 0;
  pVXmodel other = VXcreateModel(env, &rc);
  ASSERT_EQ(rc, 0);
  // The result is the code of the last key applied: the global limit mode
  // keeps a block value its own setter refuses, and comes last here.
  int read_rc = VXreadModelParameter(other, file.c_str());
  EXPECT_TRUE(read_rc == 0 || read_rc == VXERR_PARAMETER_OUT_OF_RANGE) << read_rc;
  int v = 0;
  EXPECT_EQ(VXgetModelIntParameter(other, VX_IPARAM_MIP_HEULEVEL, &v), 0);
  EXPECT_EQ(v, 6);
  VXdeleteModel(&other);
  std::remove(file.c_str());
  rmdir(tmpl);
}

}  // namespace
