// Parameter blocks: constructors, copies and frees, the barrier defaults and
// the environment's base print level.
#include <gtest/gtest.h>

#include <cstring>

#include "bnb/bnb_pam.h"
#include "clib/base/iis_pam.h"
#include "clib/base/param_blocks.h"
#include "clib/nlp/gop_pam.h"
#include "clib/nlp/nlp_pam.h"
#include "clib/simplex/splex_pam.h"
#include "param_test_fixture.h"
#include "spex/sp_pam.h"
#include "varno/errors.h"

namespace {

TEST(ParamBlocks, ConstructorsWriteTheirInitialValues) {
  splex_pam_t *s = nullptr;
  ASSERT_EQ(VXloadSplexPam(nullptr, &s), 0);
  EXPECT_EQ(s->prelevel, 254);
  EXPECT_EQ(s->itrlmt, -1.0);
  EXPECT_EQ(s->prepctl1, 10);
  EXPECT_EQ(s->xmode, 192);
  EXPECT_EQ(s->lupivrel, 0.3);
  EXPECT_EQ(s->aijzerotol, 2.220446049250313e-16);
  EXPECT_EQ(s->allowbreak, 1);
  EXPECT_EQ(s->cuts_in_solution, 0);
  EXPECT_EQ(s->ctxword1, nullptr);
  EXPECT_EQ(VXloadIPMPam(nullptr, s), 0);
  EXPECT_EQ(s->ipmcotolinfeas, 1e-10);
  EXPECT_EQ(s->ipmmaxiter, 1000);
  EXPECT_EQ(s->ipmchkconvex, 1);
  VXfreeSplexPam(&s);
  EXPECT_EQ(s, nullptr);

  bnb_pam_t *b = nullptr;
  ASSERT_EQ(VXinitBandBPam(&b), 0);
  EXPECT_EQ(b->mip_timlim, -1.0);
  EXPECT_EQ(b->mip_aopttimlim, -1.0);
  EXPECT_EQ(b->node_pool_size, 32000);
  EXPECT_EQ(b->mip_fp_heu_mode, 1);
  EXPECT_EQ(b->bnp_sub_state, -1);
  EXPECT_EQ(b->mip_sollim, -1);
  EXPECT_EQ(b->root_flag, 0);
  VXfreeBandBPam(&b);

  nlp_pam_t *n = nullptr;
  ASSERT_EQ(VXloadNLPPam(nullptr, &n), 0);
  EXPECT_EQ(n->nlp_itrlmt, 2147483647.0);
  EXPECT_EQ(n->max_retry, 6.0);
  EXPECT_EQ(n->nlp_maxsup, -1);
  EXPECT_EQ(n->nlp_msw_prepmode, vxi_msw_get_default_prepmode());
  EXPECT_EQ(n->nlp_enlambda, 10.0);
  EXPECT_EQ(n->option_count, 27);
  VXfreeNLPPam(&n);

  GOPPam *g = nullptr;
  ASSERT_EQ(VXinitGOPPam(&g), 0);
  EXPECT_EQ(g->gop_relopttol, 1e-5);
  EXPECT_EQ(g->opt_model_mode, 1);
  EXPECT_EQ(g->gop_lim_mode, 1);
  EXPECT_EQ(g->gop_branch_limit, -1.0);
  EXPECT_EQ(g->box_repeat_ratio, 0.6);
  VXfreeGOPPam(&g);

  IISPam *i = nullptr;
  ASSERT_EQ(VXinitIISPam(&i), 0);
  EXPECT_EQ(i->print_level, 1);
  EXPECT_EQ(i->iter_limit, -1.0);
  EXPECT_EQ(i->ius_analyze_level, 2);
  VXfreeIISPam(&i);

  SPPam *p = nullptr;
  ASSERT_EQ(VXinitSPPam(&p), 0);
  EXPECT_STREQ(p->node_name_format, "_ND%06d");
  EXPECT_STREQ(p->scenario_name_format, "_SC%06d");
  EXPECT_EQ(p->benchmark_scen, -2);
  EXPECT_EQ(p->infbnd, 1e9);
  VXfreeSPPam(&p);

  solver_pam_t *sv = nullptr;
  ASSERT_EQ(VXloadSolverPam(&sv), 0);
  EXPECT_EQ(sv->timlmt, -1.0);
  EXPECT_EQ(sv->dualsol, 1);
  VXfreeSolverPam(&sv);

  common_pam_t *c = nullptr;
  ASSERT_EQ(VXinitCommonPam(&c), 0);
  EXPECT_EQ(c->default_seed, 1031);
  EXPECT_EQ(c->libname[VX_LIBSLOT_NLOPT][0], '\0');
  VXfreeCommonPam(&c);
  VXfreeCommonPam(nullptr);
}

TEST(ParamBlocks, CopiesAreIndependent) {
  GOPPam *src = nullptr, *dst = nullptr;
  ASSERT_EQ(VXinitGOPPam(&src), 0);
  src->gop_printlevel = 9;
  ASSERT_EQ(VXcopyGOPPam(src, &dst), 0);
  ASSERT_NE(dst, nullptr);
  EXPECT_EQ(dst->gop_printlevel, 9);
  src->gop_printlevel = 2;
  EXPECT_EQ(dst->gop_printlevel, 9);
  ASSERT_EQ(VXcopyGOPPam(src, &dst), 0);  // into the existing block
  EXPECT_EQ(dst->gop_printlevel, 2);
  EXPECT_EQ(VXcopyGOPPam(nullptr, &dst), VXERR_ILLEGAL_NULL_POINTER);
  VXfreeGOPPam(&src);
  VXfreeGOPPam(&dst);
}

TEST(ParamBlocks, BasePrintLevel) {
  pVXenv env = param_test_env();
  ASSERT_NE(env, nullptr);
  int level = 0;
  VXI_getenv_base_printlevel(env, &level);
  EXPECT_EQ(level, 2);  // LP and MIP print levels
  env->nlp_pam->nlp_printlevel = 7;
  VXI_getenv_base_printlevel(env, &level);
  EXPECT_EQ(level, 7);
  level = 11;
  VXI_getenv_base_printlevel(env, &level);
  EXPECT_EQ(level, 11);
  VXI_getenv_base_printlevel(nullptr, &level);
  VXI_getenv_base_printlevel(env, nullptr);
  param_test_free_env(env);
}

TEST(ParamBlocks, ModelCopiesAllButTheCommonBlock) {
  pVXenv env = param_test_env();
  ASSERT_NE(env, nullptr);
  pVXmodel m = param_test_model(env);
  ASSERT_NE(m, nullptr);
  EXPECT_NE(m->splex_pam, env->splex_pam);
  EXPECT_EQ(std::memcmp(m->splex_pam, env->splex_pam, sizeof(splex_pam_t)), 0);
  EXPECT_NE(m->sp_pam, nullptr);
  EXPECT_EQ(m->obj_sense, 1);
  EXPECT_EQ(m->string_lenlmt, 20);
  VXI_freeModelParams(m);
  EXPECT_EQ(m->splex_pam, nullptr);
  EXPECT_EQ(m->AllPamItems, nullptr);
  VXI_freeModelParams(m);  // twice is harmless
  std::free(m);
  param_test_free_env(env);
}

}  // namespace
