// Parameter access by identifier: routing, accepted values per level,
// normalised storage, side effects, level isolation and range queries.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <sstream>
#include <string>

#include "bnb/bnb_pam.h"
#include "clib/base/iis_pam.h"
#include "clib/base/param_access.h"
#include "clib/base/param_registry.h"
#include "clib/nlp/gop_pam.h"
#include "clib/nlp/nlp_pam.h"
#include "clib/simplex/splex_pam.h"
#include "param_test_fixture.h"
#include "spex/sp_pam.h"
#include "varno/errors.h"

namespace {

std::set<int> ranges(const std::string &text) {
  std::set<int> out;
  std::stringstream ss(text);
  std::string item;
  while (std::getline(ss, item, ',')) {
    int a = 0, b = 0;
    if (std::sscanf(item.c_str(), "%d-%d", &a, &b) == 2)
      for (int i = a; i <= b; i++) out.insert(i);
    else if (std::sscanf(item.c_str(), "%d", &a) == 1)
      out.insert(a);
  }
  return out;
}

class ParamAccess : public ::testing::Test {
 protected:
  void SetUp() override {
    env = param_test_env();
    ASSERT_NE(env, nullptr);
    model = param_test_model(env);
    ASSERT_NE(model, nullptr);
  }
  void TearDown() override {
    param_test_free_model(model);
    param_test_free_env(env);
  }
  int mi(int id) {
    int v = INT_MIN;
    EXPECT_EQ(VXgetModelIntParameter(model, id, &v), 0) << id;
    return v;
  }
  double md(int id) {
    double v = NAN;
    EXPECT_EQ(VXgetModelDouParameter(model, id, &v), 0) << id;
    return v;
  }
  pVXenv env = nullptr;
  pVXmodel model = nullptr;
};

TEST(ParamPredicates, BuiltInSetsMatchTheCatalogue) {
  std::set<int> ints = ranges(
      "990-993,999,1022,1025-1027,1033,1036,1038-1039,1042-1043,1046-1059,1251-1252,1255-1256,"
      "1258-1259,1261,1263-1266,1550-1557,1559-1564,1590,2500-2503,2505,2508-2527,2529-2537,"
      "2542-2547,2550-2552,2554-2557,2559,3166-3169,4029-4032,4034-4035,4037,4040-4041,4044,"
      "4072-4084,4087,4089-4095,4800-4804,4806,4908,5300-5304,5309-5310,5313-5321,5323-5331,"
      "5334-5336,5340-5341,5343-5344,5346,5349-5351,5353-5354,5366-5369,5375,5377,5379-5380,"
      "5382,5387-5400,5402,5404-5405,5408-5411,5413-5423,6406-6425,6428-6429,6437-6439,"
      "6441-6444,7701,7703,7705-7706,7738-7739,8011-8012,8014,8016-8017,8022");
  std::set<int> dous = ranges(
      "1023-1024,1253-1254,1257,1260,1262,1558,2504,2506-2507,2528,2538-2541,2548-2549,2553,"
      "2558,3150-3165,4045,4060-4071,4085-4086,4088,4900-4907,5305-5308,5311-5312,5322,"
      "5332-5333,5337-5339,5342,5345,5347-5348,5352,5355,5370-5374,5376,5378,5381,5383-5386,"
      "5401,5403,5406-5407,5412,6400-6405,6426-6427,6430-6436,6440,7702,7704,7707-7708,8010,"
      "8013,8015,8018-8021,8023");
  std::set<int> ext = ranges("1022-1023,1251-1254,1256-1262,4029-4032,4034-4035,4037,4040-4041");
  for (int id = 900; id < 9000; id++) {
    EXPECT_EQ(int_par_ok(id), ints.count(id) ? 1 : 0) << id;
    EXPECT_EQ(dou_par_ok(id), dous.count(id) ? 1 : 0) << id;
    EXPECT_EQ(is_external_solve_par(id), ext.count(id) ? 1 : 0) << id;
    EXPECT_EQ(string_par_ok(id), 0);
  }
  EXPECT_EQ(int_sp_par_ok(6610), 0);
  EXPECT_EQ(int_sp_par_ok(6600), 1);
  EXPECT_EQ(dou_sp_par_ok(6616), 1);
  EXPECT_EQ(string_sp_par_ok(6630), 1);
}

TEST_F(ParamAccess, ModelStartsWithBlockValuesAndStaysIsolated) {
  EXPECT_EQ(mi(VX_IPARAM_OBJSENSE), 1);
  EXPECT_EQ(mi(VX_IPARAM_STRING_LENLMT), 20);
  EXPECT_EQ(mi(VX_IPARAM_SOLVER_DUALSOL), 1);  // block value, not the listed 0
  EXPECT_EQ(mi(VX_IPARAM_LP_XMODE), 192);
  EXPECT_EQ(md(VX_DPARAM_LU_EPS_PIVREL), 0.3);
  EXPECT_EQ(mi(VX_IPARAM_GOP_LIM_MODE), 1);
  EXPECT_EQ(mi(VX_IPARAM_NLP_MSW_PREPMODE), 273);

  // A model created after an environment change starts with it; an older
  // model keeps its value; model changes never reach the environment.
  ASSERT_EQ(VXsetEnvDouParameter(env, VX_DPARAM_GOP_RELOPTTOL, 0.25), 0);
  pVXmodel later = param_test_model(env);
  ASSERT_NE(later, nullptr);
  double v = 0;
  EXPECT_EQ(VXgetModelDouParameter(later, VX_DPARAM_GOP_RELOPTTOL, &v), 0);
  EXPECT_EQ(v, 0.25);
  EXPECT_EQ(md(VX_DPARAM_GOP_RELOPTTOL), 1e-5);
  ASSERT_EQ(VXsetModelDouParameter(model, VX_DPARAM_GOP_RELOPTTOL, 0.5), 0);
  EXPECT_EQ(VXgetEnvDouParameter(env, VX_DPARAM_GOP_RELOPTTOL, &v), 0);
  EXPECT_EQ(v, 0.25);
  param_test_free_model(later);
}

TEST_F(ParamAccess, LevelRefusals) {
  int iv = 0;
  double dv = 0;
  struct Case {
    int id;
    bool is_int;
    int env_get, env_set, model_get, model_set;
  } cases[] = {
      {VX_IPARAM_OBJSENSE, true, 2009, 2011, 0, 0},
      {VX_DPARAM_OBJPRINTMUL, false, 2009, 2011, 0, 0},
      {VX_IPARAM_USE_NAMEDATA, true, 2009, 2011, 0, 0},
      {VX_IPARAM_DEFAULT_SEED, true, 0, 0, 2009, 2011},
      {VX_DPARAM_SAMP_NCM_CUTOBJ, false, 0, 0, 2009, 2011},
      {VX_IPARAM_SAMP_RG_BUFFER_SIZE, true, 0, 0, 2009, 2011},
      {VX_IPARAM_LP_DPARTIAL, true, 2029, 2029, 2029, 2029},
      {VX_DPARAM_GOP_AOPTTIMLIM, false, 2029, 2029, 2029, 2029},
      {VX_DPARAM_LP_INFINITY, false, 0, 2011, 0, 2011},
      {VX_IPARAM_VER_BUILD, true, 0, 2011, 0, 2011},
      {VX_IPARAM_TUNER_PRINT_LEVEL, true, 0, 0, 0, 0},
  };
  for (const Case &c : cases) {
    if (c.is_int) {
      EXPECT_EQ(VXgetEnvIntParameter(env, c.id, &iv), c.env_get) << c.id;
      EXPECT_EQ(VXgetModelIntParameter(model, c.id, &iv), c.model_get) << c.id;
      EXPECT_EQ(VXsetEnvIntParameter(env, c.id, iv), c.env_set) << c.id;
      EXPECT_EQ(VXsetModelIntParameter(model, c.id, iv), c.model_set) << c.id;
    } else {
      EXPECT_EQ(VXgetEnvDouParameter(env, c.id, &dv), c.env_get) << c.id;
      EXPECT_EQ(VXgetModelDouParameter(model, c.id, &dv), c.model_get) << c.id;
      EXPECT_EQ(VXsetEnvDouParameter(env, c.id, dv), c.env_set) << c.id;
      EXPECT_EQ(VXsetModelDouParameter(model, c.id, dv), c.model_set) << c.id;
    }
  }
  EXPECT_EQ(VXgetModelIntParameter(model, VX_IPARAM_VER_NUMBER, &iv), 0);
  EXPECT_EQ(iv, 1600);
  EXPECT_EQ(VXsetModelIntParameter(nullptr, 12345, 1), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXsetModelDouParameter(nullptr, VX_DPARAM_MIP_INTTOL, 1), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXgetEnvIntParameter(env, VX_IPARAM_LP_SCALE, nullptr), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXsetModelParameter(model, VX_IPARAM_LP_SCALE, nullptr), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXsetEnvParameter(env, 8517, &iv), VXERR_UNABLE_TO_SET_PARAM);
  EXPECT_EQ(VXgetEnvParameter(env, 8517, &iv), VXERR_INFO_NOT_AVAILABLE);
  // Unknown identifiers through the registry route.
  EXPECT_EQ(VXsetEnvIntParameter(env, 4242, 1), VXERR_INVALID_PARAMID);
  EXPECT_EQ(VXgetEnvIntParameter(env, 4242, &iv), VXERR_INFO_NOT_AVAILABLE);
}

TEST_F(ParamAccess, AcceptedValuesPerLevel) {
  struct Case {
    int id;
    double value;
    int model_code, env_code;
  } cases[] = {
      {VX_IPARAM_NLP_SOLVER, 13, 0, 0},
      {VX_IPARAM_NLP_SOLVER, 14, 2024, 2024},
      {VX_DPARAM_MIP_INTTOL, 1e-10, 2024, 2024},
      {VX_DPARAM_MIP_INTTOL, 0.5, 2024, 2024},
      {VX_DPARAM_MIP_INTTOL, 0.25, 0, 0},
      {VX_IPARAM_LU_NUM_CANDITS, 0, 2024, 2024},
      {VX_IPARAM_LU_NUM_CANDITS, -1, 0, 0},
      {VX_IPARAM_LU_NUM_CANDITS, 1, 0, 0},
      {VX_DPARAM_LU_EPS_DIAG, 0, 2024, 2024},
      {VX_DPARAM_LU_EPS_DIAG, -0.5, 0, 0},
      {VX_DPARAM_LU_EPS_DIAG, 1, 2024, 2024},
      {VX_DPARAM_NLP_ENLAMBDA, 1e-7, 2024, 2024},
      {VX_DPARAM_NLP_ENLAMBDA, 1e-6, 0, 0},
      {VX_IPARAM_SOLVER_RESTART, 2, 0, 2024},
      {VX_IPARAM_IIS_PRINT_LEVEL, 50, 0, 2024},
      {VX_IPARAM_SPLEX_DPRICING, 5, 0, 2024},
      {VX_IPARAM_NLP_FEASCHK, -7, 0, 2024},
      {VX_DPARAM_LP_ITRLMT, -1.5, 2024, 0},
      {VX_DPARAM_SOLVER_PERT_FEASTOL, 0, 2024, 0},
      {VX_DPARAM_MIP_LBIGM, 0, 0, 2024},
      {VX_DPARAM_MIP_DELTA, 1e30, 0, 2024},
      {VX_IPARAM_GOP_TIMLIM, -5, 2024, 2024},
      {VX_DPARAM_GOP_TIMLIM, -5, 0, 0},
      {VX_IPARAM_GOP_LIM_MODE, 4, 2024, 2024},
      {VX_IPARAM_MIP_SYMMETRY_MODE, -1, 0, 0},
      {VX_IPARAM_MIP_PREHEU_VAR_SEQ, 0, 2024, 2024},
      {VX_IPARAM_MIP_PREHEU_VAR_SEQ, -1, 0, 0},
      {VX_IPARAM_OBJSENSE, 0, 2007, 2011},
      {VX_IPARAM_INSTRUCT_READMODE, 7, 0, 2024},
      {VX_IPARAM_NLP_MAX_RETRY, 0, 2024, 2024},
      {VX_DPARAM_MIP_CUTOFFOBJ, NAN, 2024, 2024},
  };
  for (const Case &c : cases) {
    const vxi_param_meta_t *m = vxi_param_meta(c.id);
    ASSERT_NE(m, nullptr);
    bool is_int = m->width == 4;
    // A refused value leaves the stored value alone.
    int ib = 0, ia = 0;
    double db = 0, da = 0;
    if (is_int) {
      VXgetModelIntParameter(model, c.id, &ib);
      EXPECT_EQ(VXsetModelIntParameter(model, c.id, static_cast<int>(c.value)), c.model_code) << c.id;
      VXgetModelIntParameter(model, c.id, &ia);
      if (c.model_code != 0) EXPECT_EQ(ia, ib) << c.id;
      EXPECT_EQ(VXsetEnvIntParameter(env, c.id, static_cast<int>(c.value)), c.env_code) << c.id;
    } else {
      VXgetModelDouParameter(model, c.id, &db);
      EXPECT_EQ(VXsetModelDouParameter(model, c.id, c.value), c.model_code) << c.id;
      VXgetModelDouParameter(model, c.id, &da);
      if (c.model_code != 0) EXPECT_EQ(da, db) << c.id;
      EXPECT_EQ(VXsetEnvDouParameter(env, c.id, c.value), c.env_code) << c.id;
    }
  }
  // The ignored read mode left the model's value as it was.
  EXPECT_EQ(mi(VX_IPARAM_INSTRUCT_READMODE), 1);
}

TEST_F(ParamAccess, NormalisedStorage) {
  ASSERT_EQ(VXsetModelIntParameter(model, VX_IPARAM_SOLVER_TIMLMT, -5), 0);
  EXPECT_EQ(model->solver_pam->timlmt, -1.0);
  EXPECT_EQ(mi(VX_IPARAM_SOLVER_TIMLMT), -1);
  EXPECT_EQ(md(VX_DPARAM_SOLVER_TIMLMT), -1.0);
  ASSERT_EQ(VXsetModelDouParameter(model, VX_DPARAM_SOLVER_TIMLMT, 12.7), 0);
  EXPECT_EQ(mi(VX_IPARAM_SOLVER_TIMLMT), 12);

  ASSERT_EQ(VXsetModelIntParameter(model, VX_IPARAM_LP_ITRLMT, -1), 0);
  EXPECT_EQ(mi(VX_IPARAM_LP_ITRLMT), INT_MAX);
  EXPECT_EQ(md(VX_DPARAM_LP_ITRLMT), -1.0);
  ASSERT_EQ(VXsetModelDouParameter(model, VX_DPARAM_LP_ITRLMT, 1e12), 0);
  EXPECT_EQ(mi(VX_IPARAM_LP_ITRLMT), INT_MAX);

  ASSERT_EQ(VXsetModelIntParameter(model, VX_IPARAM_NLP_MAXSUP, INT_MAX), 0);
  EXPECT_EQ(model->nlp_pam->nlp_maxsup, -1);
  EXPECT_EQ(mi(VX_IPARAM_NLP_MAXSUP), INT_MAX);

  ASSERT_EQ(VXsetModelIntParameter(model, VX_IPARAM_SOLVER_PRE_ELIM_FILL, -3), 0);
  EXPECT_EQ(mi(VX_IPARAM_SOLVER_PRE_ELIM_FILL), 0);

  ASSERT_EQ(VXsetModelDouParameter(model, VX_DPARAM_MIP_ITRLIM, -0.5), 0);
  EXPECT_EQ(md(VX_DPARAM_MIP_ITRLIM), -1.0);
  EXPECT_EQ(VXsetModelDouParameter(model, VX_DPARAM_MIP_ITRLIM, -1.5), VXERR_PARAMETER_OUT_OF_RANGE);

  ASSERT_EQ(VXsetModelIntParameter(model, VX_IPARAM_MIP_AOPTTIMLIM, -9), 0);
  EXPECT_EQ(md(VX_DPARAM_MIP_AOPTTIMLIM), -1.0);

  EXPECT_EQ(mi(VX_IPARAM_GOP_BRANCH_LIMIT), INT_MAX);
  EXPECT_EQ(mi(VX_IPARAM_GOP_TIMLIM), -1);

  // The retry count has its own field: setting it leaves the superbasics
  // limit alone.
  EXPECT_EQ(mi(VX_IPARAM_NLP_MAX_RETRY), 6);
  ASSERT_EQ(VXsetModelIntParameter(model, VX_IPARAM_NLP_MAXSUP, 300), 0);
  ASSERT_EQ(VXsetModelIntParameter(model, VX_IPARAM_NLP_MAX_RETRY, 9), 0);
  EXPECT_EQ(mi(VX_IPARAM_NLP_MAX_RETRY), 9);
  EXPECT_EQ(model->nlp_pam->max_retry, 9.0);
  EXPECT_EQ(mi(VX_IPARAM_NLP_MAXSUP), 300);

  // The environment reports the stored preparation mode.
  ASSERT_EQ(VXsetEnvIntParameter(env, VX_IPARAM_NLP_MSW_PREPMODE, -1), 0);
  int iv = 0;
  EXPECT_EQ(VXgetEnvIntParameter(env, VX_IPARAM_NLP_MSW_PREPMODE, &iv), 0);
  EXPECT_EQ(iv, -1);
  ASSERT_EQ(VXsetModelIntParameter(model, VX_IPARAM_NLP_MSW_PREPMODE, -1), 0);
  EXPECT_EQ(mi(VX_IPARAM_NLP_MSW_PREPMODE), 273);

  // Only the branching rule changes.
  int before = 0, after = 0;
  VXgetEnvIntParameter(env, VX_IPARAM_MIP_PRINTLEVEL, &before);
  ASSERT_EQ(VXsetEnvIntParameter(env, VX_IPARAM_MIP_BRANCHRULE, 3), 0);
  EXPECT_EQ(env->bnb_pam->mip_branchrule, 3);
  VXgetEnvIntParameter(env, VX_IPARAM_MIP_PRINTLEVEL, &after);
  EXPECT_EQ(before, after);
}

TEST_F(ParamAccess, CutoffFlags) {
  EXPECT_EQ(mi(VX_IPARAM_SOLVER_USECUTOFFVAL), 0);
  ASSERT_EQ(VXsetModelDouParameter(model, VX_DPARAM_SOLVER_CUTOFFVAL, 42.0), 0);
  EXPECT_EQ(mi(VX_IPARAM_SOLVER_USECUTOFFVAL), 1);
  EXPECT_EQ(VXsetModelIntParameter(model, VX_IPARAM_SOLVER_USECUTOFFVAL, 1), 0);
  EXPECT_EQ(mi(VX_IPARAM_SOLVER_USECUTOFFVAL), 1);
  EXPECT_EQ(VXsetModelIntParameter(model, VX_IPARAM_SOLVER_USECUTOFFVAL, 0), 0);
  EXPECT_EQ(mi(VX_IPARAM_SOLVER_USECUTOFFVAL), 0);
  EXPECT_EQ(md(VX_DPARAM_SOLVER_CUTOFFVAL), 42.0);

  ASSERT_EQ(VXsetEnvDouParameter(env, VX_DPARAM_MIP_CUTOFFOBJ, 7.0), 0);
  EXPECT_EQ(env->bnb_pam->mip_usecutoffobj, 1);
  EXPECT_EQ(VXsetEnvIntParameter(env, VX_IPARAM_MIP_USECUTOFFOBJ, 5), 0);
  EXPECT_EQ(env->bnb_pam->mip_usecutoffobj, 1);
  EXPECT_EQ(VXsetEnvIntParameter(env, VX_IPARAM_MIP_USECUTOFFOBJ, 0), 0);
  EXPECT_EQ(env->bnb_pam->mip_usecutoffobj, 0);
  EXPECT_EQ(model->bnb_pam->mip_usecutoffobj, 0);
}

TEST_F(ParamAccess, PresolvedModelFollowsAcceptedChanges) {
  pVXmodel prep = param_test_model(env);
  ASSERT_NE(prep, nullptr);
  model->prep_model = prep;
  ASSERT_EQ(VXsetModelIntParameter(model, VX_IPARAM_MIP_HEULEVEL, 7), 0);
  int v = 0;
  VXgetModelIntParameter(prep, VX_IPARAM_MIP_HEULEVEL, &v);
  EXPECT_EQ(v, 7);
  EXPECT_EQ(VXsetModelIntParameter(model, VX_IPARAM_MIP_HEULEVEL, -2), VXERR_PARAMETER_OUT_OF_RANGE);
  VXgetModelIntParameter(prep, VX_IPARAM_MIP_HEULEVEL, &v);
  EXPECT_EQ(v, 7);
  EXPECT_EQ(mi(VX_IPARAM_MIP_HEULEVEL), 7);
  // Same sense: nothing is discarded and both models keep it.
  ASSERT_EQ(VXsetModelIntParameter(model, VX_IPARAM_OBJSENSE, 1), 0);
  EXPECT_EQ(model->prep_model, prep);
  model->prep_model = nullptr;
  param_test_free_model(prep);
}

TEST_F(ParamAccess, StochasticAndRegistryRoutes) {
  EXPECT_EQ(VXsetModelIntParameter(model, VX_IPARAM_STOC_METHOD, 3), VXERR_PARAMETER_OUT_OF_RANGE);
  EXPECT_EQ(VXsetModelIntParameter(model, VX_IPARAM_STOC_METHOD, 4), 0);
  EXPECT_EQ(model->sp_pam->method, 4);
  EXPECT_EQ(env->sp_pam->method, -1);
  EXPECT_EQ(VXsetEnvDouParameter(env, VX_DPARAM_STOC_TIME_LIM, -1.0), 0);
  EXPECT_EQ(VXsetEnvDouParameter(env, VX_DPARAM_STOC_TIME_LIM, -2.0), VXERR_PARAMETER_OUT_OF_RANGE);
  double dv = 0;
  EXPECT_EQ(VXgetModelDouParameter(model, VX_DPARAM_STOC_RELOPTTOL, &dv), 0);
  EXPECT_EQ(dv, 1e-7);
  char text[255];
  EXPECT_EQ(VXI_getStocParameter(model->sp_pam, VX_SPARAM_STOC_FMT_NODE_NAME, text), 0);
  EXPECT_STREQ(text, "_ND%06d");
  std::string longname(400, 'x');
  EXPECT_EQ(VXI_setStocParameter(model->sp_pam, VX_SPARAM_STOC_FMT_NODE_NAME, longname.c_str()), 0);
  EXPECT_EQ(std::string(model->sp_pam->node_name_format).size(), 254u);
  // Genetic-algorithm parameters live in the descriptors.
  EXPECT_EQ(VXsetModelIntParameter(model, VX_IPARAM_GA_SEED, 5), 0);
  EXPECT_EQ(mi(VX_IPARAM_GA_SEED), 5);
  EXPECT_EQ(VXsetModelIntParameter(model, VX_IPARAM_GA_POPSIZE, 0), VXERR_PARAMETER_OUT_OF_RANGE);
  // An integer getter on a double identifier asks the registry.
  int iv = 0;
  EXPECT_EQ(VXgetModelIntParameter(model, VX_DPARAM_MIP_LBIGM, &iv), 0);
  EXPECT_EQ(iv, 100000);
}

TEST_F(ParamAccess, RangeQueries) {
  struct IntCase {
    int id, lo, hi, code;
  } ic[] = {
      {VX_IPARAM_LP_SCALE, 0, 3, 0},
      {VX_IPARAM_NLP_SOLVER, 4, 13, 0},
      {VX_IPARAM_LP_UMODE, 0, 255, 0},
      {VX_IPARAM_SOLVER_TIMLMT, -1, INT_MAX, 0},
      {VX_IPARAM_STOC_METHOD, 0, 0, 0},
      {VX_IPARAM_GA_NGEN, 1, INT_MAX, 0},
      {VX_IPARAM_VER_MAJOR, 0, INT_MAX, 0},
      {VX_IPARAM_LP_DPARTIAL, 0, -1, 0},
      {4242, 0, 0, VXERR_INFO_NOT_AVAILABLE},
  };
  for (const IntCase &c : ic) {
    int lo = 77, hi = 77;
    EXPECT_EQ(VXgetIntParameterRange(model, c.id, &lo, &hi), c.code) << c.id;
    EXPECT_EQ(lo, c.lo) << c.id;
    EXPECT_EQ(hi, c.hi) << c.id;
  }
  double lo = 0, hi = 0;
  EXPECT_EQ(VXgetDouParameterRange(model, VX_DPARAM_MIP_INTTOL, &lo, &hi), 0);
  EXPECT_EQ(lo, 1e-10);
  EXPECT_EQ(hi, 0.49999999999999);
  EXPECT_EQ(VXgetDouParameterRange(model, VX_DPARAM_LU_EPS_DIAG, &lo, &hi), 0);
  EXPECT_EQ(lo, 2.220446049250313e-16);
  EXPECT_LT(hi, 1.0);
  EXPECT_EQ(VXgetDouParameterRange(model, VX_DPARAM_NLP_ENLAMBDA, &lo, &hi), 0);
  EXPECT_EQ(lo, 1e-6);
  EXPECT_EQ(VXgetDouParameterRange(model, VX_DPARAM_GA_INF, &lo, &hi), 0);
  EXPECT_EQ(lo, 1e10);
  EXPECT_EQ(VXgetDouParameterRange(nullptr, VX_DPARAM_GA_INF, &lo, &hi), VXERR_ILLEGAL_NULL_POINTER);
  int a = 5, b = 5;
  EXPECT_EQ(VXgetIntParameterRange(nullptr, VX_IPARAM_LP_SCALE, &a, &b), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
}

}  // namespace
