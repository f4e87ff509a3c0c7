// Descriptor registry: the catalogue table, list copies, lookups, the class
// rule, range admission and the binding of lists to parameter blocks.
#include <gtest/gtest.h>
#include <strings.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>

#include "bnb/bnb_pam.h"
#include "clib/base/param_registry.h"
#include "clib/nlp/nlp_pam.h"
#include "clib/simplex/splex_pam.h"
#include "param_test_fixture.h"
#include "sampling/xsp_sort.h"
#include "varno/errors.h"

namespace {

class ParamRegistry : public ::testing::Test {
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
  pVXenv env = nullptr;
  pVXmodel model = nullptr;
};

TEST_F(ParamRegistry, CatalogueIsSortedUniqueAndMarked) {
  int n = VXI_parlist_count();
  EXPECT_EQ(n, 464);
  EXPECT_EQ(parlist[n].xxx_szid, nullptr);
  EXPECT_EQ(parlist[n].xxx_id, 0);
  EXPECT_EQ(parlist[0].xxx_pos, VX_PARCLASS_ENV);
  std::set<std::string> names;
  for (int i = 0; i < n; i++) {
    if (i > 0) EXPECT_LT(parlist[i - 1].xxx_id, parlist[i].xxx_id);
    EXPECT_TRUE(names.insert(parlist[i].xxx_szid).second) << parlist[i].xxx_szid;
    EXPECT_EQ(parlist[i].xxx_local, nullptr);
    EXPECT_EQ(std::strncmp(parlist[i].xxx_name, "Option ", 7) == 0 ||
                  std::strcmp(parlist[i].xxx_name, "Not Implemented") == 0,
              true)
        << parlist[i].xxx_szid;
    // Integer names are type 4 except the three limits kept as doubles.
    bool int_name = std::strncmp(parlist[i].xxx_szid, "VX_IPARAM_", 10) == 0;
    int id = parlist[i].xxx_id;
    bool double_limit = id == VX_IPARAM_SOLVER_TIMLMT || id == VX_IPARAM_IIS_ITER_LIMIT ||
                        id == VX_IPARAM_NLP_ITRLMT;
    EXPECT_EQ(parlist[i].xxx_type, int_name && !double_limit ? 4 : 8) << parlist[i].xxx_szid;
    if (parlist[i].xxx_class == 0) {
      EXPECT_EQ(parlist[i].xxx_min, 0);
      EXPECT_EQ(parlist[i].xxx_max, -1);
    }
  }
}

TEST_F(ParamRegistry, EnvironmentListSetUp) {
  EXPECT_EQ(env->pam_count, 464);
  EXPECT_EQ(env->pam_count_check, 464);
  EXPECT_EQ(env->num_pam_items, 464);
  int width = 0;
  for (int i = 0; i < 464; i++) {
    int len = static_cast<int>(std::strlen(parlist[i].xxx_szid));
    width += len > 12 ? len : 12;
  }
  EXPECT_EQ(env->pam_name_width, width);
  EXPECT_EQ(env->AllPamItems[0].xxx_pos, VX_PARCLASS_ENV);
  EXPECT_EQ(model->AllPamItems[0].xxx_pos, VX_PARCLASS_MOD);
  EXPECT_EQ(model->n_pam_items, 464);
  // The macro-name index orders the list by name without regard to case.
  for (int i = 1; i < env->num_pam_items; i++)
    EXPECT_LT(strcasecmp(env->AllPamItems[env->pam_szid_index[i - 1]].xxx_szid,
                         env->AllPamItems[env->pam_szid_index[i]].xxx_szid),
              0);
}

TEST_F(ParamRegistry, BindingMirrorsFieldsAndLevels) {
  par_list_t *e = gss_getitem_by_id(env->AllPamItems, env->num_pam_items, VX_IPARAM_LP_SCALE, nullptr);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->xxx_local, &env->splex_pam->scale);
  par_list_t *m = gss_getitem_by_id(model->AllPamItems, model->n_pam_items, VX_IPARAM_LP_SCALE, nullptr);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->xxx_local, &model->splex_pam->scale);

  // Every bound descriptor mirrors its field after binding.
  for (par_list_t *p = env->AllPamItems; p->xxx_szid != nullptr; p++) {
    if (p->xxx_local == nullptr) continue;
    double f = p->xxx_ltype == 4 ? *static_cast<int *>(p->xxx_local) : *static_cast<double *>(p->xxx_local);
    if (p->xxx_type == 4) f = static_cast<int>(f);
    EXPECT_EQ(p->xxx_val, f) << p->xxx_szid;
  }

  struct Case {
    int id;
    bool env_bound, model_bound;
  } cases[] = {
      {VX_IPARAM_VER_MAJOR, false, false},       {VX_IPARAM_FIND_SYMMETRY_PRINT_LEVEL, false, false},
      {VX_DPARAM_LP_INFINITY, false, false},     {VX_IPARAM_NLP_NLOPT_ALGO, false, false},
      {VX_IPARAM_STOC_METHOD, false, false},     {VX_IPARAM_GA_SEED, false, false},
      {VX_IPARAM_DEFAULT_SEED, true, false},     {VX_DPARAM_SAMP_CDSMAX, true, false},
      {VX_IPARAM_OBJSENSE, false, true},         {VX_IPARAM_USE_NAMEDATA, false, true},
      {VX_IPARAM_TUNER_PRINT_LEVEL, true, true}, {VX_IPARAM_MIP_TIMLIM, true, true},
  };
  for (const Case &c : cases) {
    par_list_t *pe = gss_getitem_by_id(env->AllPamItems, env->num_pam_items, c.id, nullptr);
    par_list_t *pm = gss_getitem_by_id(model->AllPamItems, model->n_pam_items, c.id, nullptr);
    ASSERT_NE(pe, nullptr);
    ASSERT_NE(pm, nullptr);
    EXPECT_EQ(pe->xxx_local != nullptr, c.env_bound) << c.id;
    EXPECT_EQ(pm->xxx_local != nullptr, c.model_bound) << c.id;
  }
  // Shared fields: the integer and double forms of one limit, and the cutoff
  // value (not its flag).
  par_list_t *a = gss_getitem_by_id(env->AllPamItems, 464, VX_IPARAM_MIP_TIMLIM, nullptr);
  par_list_t *b = gss_getitem_by_id(env->AllPamItems, 464, VX_DPARAM_MIP_TIMLIM, nullptr);
  EXPECT_EQ(a->xxx_local, b->xxx_local);
  par_list_t *c = gss_getitem_by_id(env->AllPamItems, 464, VX_DPARAM_MIP_CUTOFFOBJ, nullptr);
  EXPECT_EQ(c->xxx_local, &env->bnb_pam->mip_cutoffobj);
  par_list_t *r = gss_getitem_by_id(env->AllPamItems, 464, VX_IPARAM_NLP_MAX_RETRY, nullptr);
  EXPECT_EQ(r->xxx_local, &env->nlp_pam->max_retry);
}

TEST_F(ParamRegistry, LookupsByIdNameAndPosition) {
  par_list_t *l = env->AllPamItems;
  int n = env->num_pam_items;
  int code = -1;
  for (const int *idx : {static_cast<const int *>(env->pam_szid_index), static_cast<const int *>(nullptr)}) {
    par_list_t *p = gss_getitem_by_szid(l, n, idx, "vx_iparam_lp_scale", &code);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(p->xxx_id, VX_IPARAM_LP_SCALE);
    EXPECT_EQ(gss_getitem_by_szid(l, n, idx, "VX_IPARAM_LP_SCALEX", &code), nullptr);
    EXPECT_EQ(code, VXERR_INVALID_PARAMID);
  }
  EXPECT_EQ(gss_getitem_by_szid(nullptr, n, nullptr, "x", &code), nullptr);
  EXPECT_EQ(code, VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(gss_getitem_by_szid(l, n, nullptr, nullptr, &code), nullptr);
  EXPECT_EQ(code, VXERR_ILLEGAL_NULL_POINTER);

  // By identifier: binary search with n, scan with n = 0.
  EXPECT_EQ(gss_getitem_by_id(l, n, 8517, &code)->xxx_id, 8517);
  EXPECT_EQ(gss_getitem_by_id(l, 0, 8517, &code)->xxx_id, 8517);
  EXPECT_EQ(gss_getitem_by_id(l, n, 6610, &code), nullptr);
  EXPECT_EQ(code, VXERR_INVALID_PARAMID);
  EXPECT_EQ(gss_getitem_by_id(l, 0, 12345, &code), nullptr);

  EXPECT_EQ(gss_getitem_by_pos(l, n, n, &code), nullptr);
  EXPECT_EQ(code, VXERR_INVALID_PARAMID);
  EXPECT_EQ(gss_getitem_by_pos(l, n, -1, &code), nullptr);
  EXPECT_EQ(gss_getitem_by_pos(l, n, n - 1, &code), &l[n - 1]);

  EXPECT_EQ(gss_getitem_by_name(l, 0, "option lp scale level", &code)->xxx_id, VX_IPARAM_LP_SCALE);
  EXPECT_EQ(VXI_GetIdPar(l, n, env->pam_szid_index, "VX_DPARAM_MIP_INTTOL"), VX_DPARAM_MIP_INTTOL);
  EXPECT_EQ(VXI_GetIdPar(l, n, nullptr, "nothing"), -99);
  EXPECT_EQ(VXI_GetIdPar(nullptr, n, nullptr, "VX_DPARAM_MIP_INTTOL"), -99);
  EXPECT_STREQ(VXI_GetSzIdPar(l, n, VX_IPARAM_LP_SCALE), "VX_IPARAM_LP_SCALE");
  EXPECT_EQ(VXI_GetSzIdPar(l, n, 1), nullptr);
  EXPECT_NE(std::strstr(VXI_GetHelpPar(l, n, VX_IPARAM_LP_SCALE), "# -1 Solver decides"), nullptr);
}

TEST_F(ParamRegistry, ClassRuleRefusesOtherLevel) {
  int iv = 0;
  double dv = 0;
  // Model-only through the environment's list, environment-only through the
  // model's list, class 0 everywhere.
  EXPECT_EQ(VXI_GetIntPar(env->AllPamItems, 464, VX_IPARAM_OBJSENSE, &iv), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXI_SetIntPar(env->AllPamItems, 464, VX_IPARAM_OBJSENSE, -1), VXERR_UNABLE_TO_SET_PARAM);
  EXPECT_EQ(VXI_GetIntPar(model->AllPamItems, 464, VX_IPARAM_DEFAULT_SEED, &iv), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXI_SetIntPar(model->AllPamItems, 464, VX_IPARAM_DEFAULT_SEED, 7), VXERR_UNABLE_TO_SET_PARAM);
  for (par_list_t *l : {env->AllPamItems, model->AllPamItems}) {
    EXPECT_EQ(VXI_GetIntPar(l, 464, VX_IPARAM_LP_DPARTIAL, &iv), VXERR_INFO_NOT_AVAILABLE);
    EXPECT_EQ(VXI_SetIntPar(l, 464, VX_IPARAM_LP_DPARTIAL, 0), VXERR_UNABLE_TO_SET_PARAM);
    EXPECT_EQ(VXI_GetDouParRange(l, 464, VX_DPARAM_GOP_PEROPTTOL, &dv, &dv), VXERR_INFO_NOT_AVAILABLE);
  }
  // A list without a class mark admits everything.
  par_list_t *copy = nullptr;
  ASSERT_EQ(gss_copy_items(env->AllPamItems, &copy), 0);
  copy[0].xxx_pos = 0;
  EXPECT_EQ(VXI_GetIntPar(copy, 464, VX_IPARAM_OBJSENSE, &iv), 0);
  EXPECT_EQ(iv, 1);
  gss_free_items(&copy);
  EXPECT_EQ(copy, nullptr);
}

TEST_F(ParamRegistry, SetAdmissionAndStorage) {
  par_list_t *l = env->AllPamItems;
  // Default outside the range is accepted; other values outside are refused.
  EXPECT_EQ(VXI_SetIntPar(l, 464, VX_IPARAM_LP_SCALE, 2), 0);
  EXPECT_EQ(env->splex_pam->scale, 2);
  EXPECT_EQ(VXI_SetIntPar(l, 464, VX_IPARAM_LP_SCALE, -1), 0);
  EXPECT_EQ(env->splex_pam->scale, -1);
  EXPECT_EQ(VXI_SetIntPar(l, 464, VX_IPARAM_LP_SCALE, 4), VXERR_PARAMETER_OUT_OF_RANGE);
  EXPECT_EQ(VXI_SetIntPar(l, 464, VX_IPARAM_LP_SCALE, -2), VXERR_PARAMETER_OUT_OF_RANGE);
  EXPECT_EQ(env->splex_pam->scale, -1);
  // Type is checked before the range.
  EXPECT_EQ(VXI_SetIntPar(l, 464, VX_DPARAM_MIP_INTTOL, 1000), VXERR_UNABLE_TO_SET_PARAM);
  EXPECT_EQ(VXI_SetDouPar(l, 464, VX_IPARAM_LP_SCALE, 1.0), VXERR_UNABLE_TO_SET_PARAM);
  EXPECT_EQ(VXI_SetDouPar(l, 464, VX_DPARAM_MIP_INTTOL, NAN), VXERR_PARAMETER_OUT_OF_RANGE);
  EXPECT_EQ(VXI_SetDouPar(l, 464, 4242, 1.0), VXERR_INVALID_PARAMID);
  EXPECT_EQ(VXI_SetDouPar(nullptr, 464, VX_DPARAM_MIP_INTTOL, 1.0), VXERR_ILLEGAL_NULL_POINTER);
  // An integer descriptor of a double field writes the double.
  EXPECT_EQ(VXI_SetIntPar(l, 464, VX_IPARAM_MIP_TIMLIM, 30), 0);
  EXPECT_EQ(env->bnb_pam->mip_timlim, 30.0);
  // The cutoff descriptor writes the value, not the use flag.
  EXPECT_EQ(VXI_SetDouPar(l, 464, VX_DPARAM_MIP_CUTOFFOBJ, 5.5), 0);
  EXPECT_EQ(env->bnb_pam->mip_cutoffobj, 5.5);
  EXPECT_EQ(env->bnb_pam->mip_usecutoffobj, 0);
  // Unbound descriptors keep their value in the descriptor.
  int iv = 0;
  EXPECT_EQ(VXI_SetIntPar(l, 464, VX_IPARAM_GA_SEED, 77), 0);
  EXPECT_EQ(VXI_GetIntPar(l, 0, VX_IPARAM_GA_SEED, &iv), 0);
  EXPECT_EQ(iv, 77);
  EXPECT_EQ(VXI_GetIntParDlf(l, 464, VX_IPARAM_GA_SEED, &iv), 0);
  EXPECT_EQ(iv, 1031);
  // The model's list is bound to the model's own blocks.
  EXPECT_EQ(VXI_SetIntPar(model->AllPamItems, 464, VX_IPARAM_LP_SCALE, 3), 0);
  EXPECT_EQ(model->splex_pam->scale, 3);
  EXPECT_EQ(env->splex_pam->scale, -1);
}

TEST_F(ParamRegistry, RangeQueries) {
  int lo = 9, hi = 9;
  EXPECT_EQ(VXI_GetIntParRange(env->AllPamItems, 464, VX_IPARAM_LP_SCALE, &lo, &hi), 0);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 3);
  EXPECT_EQ(VXI_GetIntParRange(env->AllPamItems, 464, VX_IPARAM_LP_SCALE, nullptr, &hi), 0);
  EXPECT_EQ(VXI_GetIntParRange(nullptr, 464, VX_IPARAM_LP_SCALE, &lo, &hi), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXI_GetIntParRange(env->AllPamItems, 464, 1, &lo, &hi), VXERR_INFO_NOT_AVAILABLE);
}

TEST_F(ParamRegistry, CopiesAndMasks) {
  par_list_t *dst = nullptr;
  ASSERT_EQ(gss_copy_items(nullptr, &dst), 0);
  EXPECT_EQ(gss_count_items(dst), 0);
  // Masked copy with no match leaves the target alone.
  int count = -1;
  EXPECT_EQ(gss_copy_items_mask(env->AllPamItems, &dst, VX_PARCLASS_TUNPAR, &count), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(gss_count_items(dst), 0);
  // Multiplicative-step descriptors only, in list order, unbound.
  ASSERT_EQ(gss_copy_items_mask(env->AllPamItems, &dst, VX_PARCLASS_MULTSTEP, &count), 0);
  EXPECT_GT(count, 10);
  EXPECT_EQ(gss_count_items(dst), count);
  for (int i = 0; i < count; i++) {
    EXPECT_TRUE(dst[i].xxx_class & VX_PARCLASS_MULTSTEP);
    EXPECT_EQ(dst[i].xxx_local, nullptr);
    if (i > 0) EXPECT_LT(dst[i - 1].xxx_id, dst[i].xxx_id);
  }
  gss_sort_items_by_szid(dst, count);
  for (int i = 0; i < count; i++) {
    EXPECT_EQ(dst[i].xxx_pos, i);
    if (i > 0) EXPECT_LT(strcasecmp(dst[i - 1].xxx_szid, dst[i].xxx_szid), 0);
  }
  gss_free_items(&dst);
  gss_free_items(&dst);  // a NULL list only stays NULL
  EXPECT_EQ(gss_count_items(nullptr), 0);
}

TEST_F(ParamRegistry, CopyAllPamKeepsTargetBindings) {
  pVXmodel other = param_test_model(env);
  ASSERT_NE(other, nullptr);
  ASSERT_EQ(VXI_SetIntPar(model->AllPamItems, 464, VX_IPARAM_GA_SEED, 99), 0);
  ASSERT_EQ(VXcopyAllPam(model, other), 0);
  EXPECT_EQ(other->n_pam_items, 464);
  par_list_t *p = gss_getitem_by_id(other->AllPamItems, 464, VX_IPARAM_LP_SCALE, nullptr);
  EXPECT_EQ(p->xxx_local, &other->splex_pam->scale);
  p = gss_getitem_by_id(other->AllPamItems, 464, VX_IPARAM_OBJSENSE, nullptr);
  EXPECT_EQ(p->xxx_local, &other->obj_sense);
  int iv = 0;
  EXPECT_EQ(VXI_GetIntPar(other->AllPamItems, 464, VX_IPARAM_GA_SEED, &iv), 0);
  EXPECT_EQ(iv, 99);
  EXPECT_EQ(VXcopyAllPam(nullptr, other), VXERR_ILLEGAL_NULL_POINTER);
  param_test_free_model(other);
}

TEST_F(ParamRegistry, BindingDiagnostic) {
  EXPECT_EQ(VXI_TestParFormat3(model, VX_PARCLASS_ENV), 0);
  EXPECT_EQ(VXI_TestParFormat3(model, 0), 0);
  EXPECT_EQ(model->splex_pam->concurrentopt, 2);
  EXPECT_EQ(VXI_TestParFormat3(nullptr, 0), VXERR_ILLEGAL_NULL_POINTER);
}

TEST(ParamIndexSort, OrdersPositionsByComparator) {
  int keys[] = {5, 1, 4, 1, 3};
  int idx[5];
  XSP_nqindex(
      idx, 5, [](int a, int b, void *ctx) {
        const int *k = static_cast<const int *>(ctx);
        return (k[a] > k[b]) - (k[a] < k[b]);
      },
      keys);
  int expect[] = {1, 3, 4, 2, 0};
  for (int i = 0; i < 5; i++) EXPECT_EQ(idx[i], expect[i]);
  XSP_nqindex(idx, 0, nullptr, nullptr);  // nothing to do
}

}  // namespace
