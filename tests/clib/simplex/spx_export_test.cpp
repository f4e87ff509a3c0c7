// Unscaling, cost vectors and dynamic objectives, export and fingerprint of
// the internal LP, consistency traces and small utilities.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "clib/base/sol_records.h"
#include "clib/simplex/basis_load.h"
#include "clib/simplex/dynobj.h"
#include "clib/simplex/lp_export.h"
#include "clib/simplex/lu_interface.h"
#include "sampling/rng.h"
#include "clib/simplex/number_format.h"
#include "clib/simplex/splex_pam.h"
#include "clib/simplex/spx_utils.h"
#include "clib/simplex/traces.h"
#include "clib/simplex/unscale.h"
#include "spx_fixture.h"

namespace {

void collect(pVXmodel, char *line, void *data) { static_cast<std::string *>(data)->append(line); }

class ExportTest : public SpxFixture {
 protected:
  void Capture() {
    ASSERT_EQ(VXsetModelLogfunc(model_, collect, &log_), 0);
  }
  std::string log_;
};

TEST_F(ExportTest, UnscalingRestoresModelUnits) {
  ASSERT_TRUE(ReadMps("israel.mps"));
  model_->splex_pam->scale = 1;
  glp_t *g = Build();
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(g->state & GLP_IS_SCALED);
  model_->splex_pam->scale = 0;
  // A second, unscaled record of the same model is the reference.
  std::vector<int> len(model_->n_vars);
  for (int j = 0; j < model_->n_vars; j++)
    len[j] = model_->a_len ? model_->a_len[j] : model_->a_beg[j + 1] - model_->a_beg[j];
  int err = 0;
  glp_t *ref = lpini(model_, model_->obj_sense, model_->n_cons, model_->n_vars, model_->obj_coef,
                     model_->a_beg, model_->obj_const, len.data(), model_->a_row,
                     model_->a_coef, model_->rhs, model_->lower, model_->upper,
                     model_->con_type, &err);
  ASSERT_NE(ref, nullptr);
  ASSERT_EQ(vxi_build_rows(g), 0);
  int st = -1;
  ASSERT_EQ(vxi_unscale_opt(g, 0, 0, &st), 0);
  EXPECT_FALSE(g->state & GLP_IS_SCALED);
  EXPECT_EQ(g->nScale, 0);
  EXPECT_EQ(g->oscal, 1.0);
  for (int j = 0; j < g->n; j++) {
    ASSERT_EQ(g->col[j].len, ref->col[j].len);
    for (int k = 0; k < g->col[j].len; k++)
      EXPECT_NEAR(g->col[j].val[k], ref->col[j].val[k], 1e-12 * (1 + std::fabs(ref->col[j].val[k])));
    EXPECT_NEAR(g->objv[j], ref->objv[j], 1e-9 * (1 + std::fabs(ref->objv[j])));
    if (ref->cub[j] < 1e30) EXPECT_NEAR(g->cub[j], ref->cub[j], 1e-9 * (1 + std::fabs(ref->cub[j])));
    else EXPECT_GE(g->cub[j], 1e30);
  }
  for (int i = 0; i < g->m; i++) EXPECT_NEAR(g->rhs[i], ref->rhs[i], 1e-9 * (1 + std::fabs(ref->rhs[i])));
  // The row copy follows the columns.
  for (int j = 0; j < g->n; j++)
    for (int k = 0; k < g->col[j].len; k++) {
      const spx_col_t &r = g->col2[g->col[j].ind[k]];
      int p = g->col[j].ind2[k];
      EXPECT_EQ(r.ind[p], j);
      EXPECT_EQ(r.ind2[p], k);
      EXPECT_NEAR(r.val[p], g->col[j].val[k], 1e-12 * (1 + std::fabs(r.val[p])));
    }
  EXPECT_EQ(vxi_lpdata_hash(g, 2), vxi_lpdata_hash(g, 2));
  freeglp(ref);
  // A second call only clears the scaled mark; asking for re-optimization
  // of an unscaled record runs no pass.
  EXPECT_EQ(vxi_unscale_opt(g, 1, 1, &st), 0);
}

TEST_F(ExportTest, UnscaledReoptimizationReachesTheOptimum) {
  ASSERT_TRUE(ReadMps("afiro.mps"));
  model_->splex_pam->scale = 1;
  glp_t *g = Build();
  ASSERT_NE(g, nullptr);
  VXI_spx_set_biden(g, g->cbas, g->rbas);
  int st = -1;
  ASSERT_EQ(vxi_unscale_opt(g, 1, 1, &st), 0);
  EXPECT_EQ(st, XSTAT_OPT);
  EXPECT_EQ(g->nScale, 0);
  double obj = g->objconst;
  for (int j = 0; j < g->n; j++) obj += g->objv[j] * g->xval[j];
  EXPECT_NEAR(obj, -464.75314286, 1e-6);
}

TEST_F(ExportTest, FingerprintChangesWithData) {
  ASSERT_TRUE(ReadMps("afiro.mps"));
  uint64_t a = vxi_lpdata_hash(model_, 1);
  EXPECT_EQ(a, vxi_lpdata_hash(model_, 1));
  model_->obj_coef[0] += 1;
  EXPECT_NE(a, vxi_lpdata_hash(model_, 1));
  EXPECT_EQ(vxi_lpdata_hash(nullptr, 1), 0u);
  glp_t *g = Build();
  ASSERT_NE(g, nullptr);
  uint64_t h = vxi_lpdata_hash(g, 0);
  g->col[3].val[0] *= 2;
  EXPECT_NE(h, vxi_lpdata_hash(g, 0));
}

TEST_F(ExportTest, BaseNames) {
  ASSERT_TRUE(ReadMps("afiro.mps"));
  glp_t *g = Build();
  ASSERT_NE(g, nullptr);
  char out[255];
  g->xstat = 2;
  g->iter = 250;
  std::free(model_->title);
  model_->title = strdup("C:\\models\\plant.mps");
  g->state |= GLP_IS_SCALED;
  vxi_glp_basename(g, nullptr, 3, out);
  EXPECT_STREQ(out, "glp000003_plant_i250_stat02_sc1");
  EXPECT_STREQ(model_->title, "C:\\models\\plant.mps");
  g->state &= ~GLP_IS_SCALED;
  vxi_glp_basename(g, "sprint", -7, out);
  EXPECT_STREQ(out, "sprint000007_ow_stat02_sc0");
}

TEST_F(ExportTest, RowWiseTextModel) {
  model_->splex_pam->scale = 0;
  Load(2, 2, 1, {1, 0}, {1, 2}, "LG", {0, 2, 3}, {1, 1, 2}, {0, 1, 1}, {0, 0}, {1, 5});
  ASSERT_EQ(VXloadVarType(model_, "BI"), 0);
  glp_t *g = Build();
  ASSERT_NE(g, nullptr);
  Capture();
  EXPECT_EQ(fwrite_glprow(g, "spxrow", -1), 2010);
  ASSERT_EQ(vxi_build_rows(g), 0);
  std::string dir = ::testing::TempDir();
  std::string name = dir + "spxrow";
  ASSERT_EQ(fwrite_glprow(g, name.c_str(), -1), 0);
  std::string path = name + "000001_ow_stat01_sc0_row.vtx";
  std::ifstream in(path);
  ASSERT_TRUE(in.good());
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  EXPECT_EQ(text.rfind("MINIMIZE\n", 0), 0u);
  EXPECT_NE(text.find("SUBJECT TO"), std::string::npos);
  EXPECT_NE(text.find("   < +1.0000000000000000 \n"), std::string::npos);
  EXPECT_NE(text.find("   > +2.0000000000000000 \n"), std::string::npos);
  EXPECT_NE(text.find("INT  C0000000"), std::string::npos);
  EXPECT_NE(text.find("GIN  C0000001"), std::string::npos);
  std::remove(path.c_str());
}

TEST_F(ExportTest, InternalLpAsModel) {
  ASSERT_TRUE(ReadMps("afiro.mps"));
  model_->splex_pam->scale = 0;
  glp_t *g = Build();
  ASSERT_NE(g, nullptr);
  int err = -1;
  pVXmodel copy = glp2model(g, &err);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(copy->n_cons, model_->n_cons);
  EXPECT_EQ(copy->n_vars, model_->n_vars);
  VXdeleteModel(&copy);
}

// The model built from an optimal record carries its basis: basic
// variables by position, nonbasic ones at the bound of their status, and a
// fixed nonbasic column at the bound its reduced cost points at.
TEST_F(ExportTest, InternalLpCarriesBasis) {
  ASSERT_TRUE(ReadMps("afiro.mps"));
  model_->splex_pam->scale = 1;
  glp_t *g = Build();
  ASSERT_NE(g, nullptr);
  VXI_spx_set_biden(g, g->cbas, g->rbas);
  int st = -1;
  ASSERT_EQ(vxi_unscale_opt(g, 1, 1, &st), 0);
  ASSERT_EQ(st, XSTAT_OPT);
  const int n = g->n, m = g->m;
  // Make one nonbasic structural column look fixed with a negative
  // reduced cost; it must come out at its upper bound.
  int fixed_col = -1;
  for (int j = 0; j < n && fixed_col < 0; j++)
    if (g->cbas[j] == -1) fixed_col = j;
  ASSERT_GE(fixed_col, 0);
  g->cbas[fixed_col] = -4;
  double saved_ub = g->cub[fixed_col], saved_rdc = g->rdc[fixed_col];
  g->cub[fixed_col] = g->clb[fixed_col];
  g->rdc[fixed_col] = -1.0;
  int err = -1;
  pVXmodel copy = glp2model(g, &err);
  g->cub[fixed_col] = saved_ub;
  g->rdc[fixed_col] = saved_rdc;
  g->cbas[fixed_col] = -1;
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(err, 0);
  ASSERT_NE(copy->sol, nullptr);
  EXPECT_EQ(copy->sol->basic_status, VX_STATUS_LOADED);
  int basic = 0;
  for (int j = 0; j < n; j++) {
    int s = g->cbas[j], want = s >= 0 ? s : (j == fixed_col ? -2 : s);
    EXPECT_EQ(copy->sol->cstatus[j], want) << j;
    basic += s >= 0;
  }
  for (int i = 0; i < m; i++) {
    int s = g->cbas[n + i];
    EXPECT_EQ(copy->sol->rstatus[i], s >= 0 ? s : -1) << i;
    basic += s >= 0;
  }
  EXPECT_EQ(basic, m);
  VXdeleteModel(&copy);

  // A logical at its upper bound on an inequality row of a finished
  // record cannot be expressed in the model's statuses.
  int row = -1;
  for (int i = 0; i < m && row < 0; i++)
    if (g->cbas[n + i] < 0 && g->clb[n + i] == 0 && g->cub[n + i] >= g->bndinf) row = i;
  ASSERT_GE(row, 0);
  g->cbas[n + row] = -2;
  err = 0;
  copy = glp2model(g, &err);
  g->cbas[n + row] = -1;
  EXPECT_EQ(err, VXERR_INTERNAL_ERROR);
  if (copy) VXdeleteModel(&copy);
}

TEST_F(ExportTest, CostVectorsAndDynamicObjectives) {
  model_->splex_pam->scale = 0;
  model_->splex_pam->xmode |= GLP_LPX_ALLOC_OBJROW;
  model_->splex_pam->dynobjmode = 1;  // also enables the objective row
  Load(1, 4, 1, {1, 2, 3, 4}, {1}, "L", {0, 1, 2, 3, 4}, {1, 1, 1, 1}, {0, 0, 0, 0},
       {0, 0, 0, 0}, {1, 1, 1, 1});
  glp_t *g = Build();
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->n, 5);
  // A twin generator gives the expected draws.
  rand_gen_t *twin = VXcreateRG(env_, -1);
  vxi_set_rg_seed(twin, 10007);
  ASSERT_EQ(vxi_objv_driver(g), 0);
  for (int j = 0; j < 4; j++) EXPECT_DOUBLE_EQ(g->objv[j], VXgetDoubleRV(twin) + j / 4.0);
  VXdisposeRG(&twin);
  EXPECT_FALSE(g->state & GLP_ORIGOBJ_INSTALLED);
  EXPECT_EQ(g->dynobjfn, vxi_fxobj_rand);
  ASSERT_EQ(vxi_objv_restore_orig(g), 0);
  for (int j = 0; j < 4; j++) EXPECT_EQ(g->objv[j], j + 1.0);  // the model's costs
  EXPECT_EQ(g->dynobjfn, nullptr);
  EXPECT_EQ(vxi_objv_restore_orig(g), 0);
  EXPECT_DOUBLE_EQ(vxi_calc_dfdx(g, 0.75, 0.5), -2 * 0.25 / 0.5625);
  EXPECT_DOUBLE_EQ(vxi_calc_dfdx(g, 0.75, 0.9), 4.8);
  g->dynobjmode = 9;
  EXPECT_EQ(vxi_objv_driver(g), -2);
  // Polishing an unfinished solve does nothing.
  g->xstat = XSTAT_INF;
  EXPECT_EQ(vxi_polish_basis_objrow(g, model_), 2009);
  EXPECT_TRUE(g->state & GLP_ORIGOBJ_INSTALLED);
}

// Polishing an optimal basis under a dynamic objective ends at an optimum of
// the model's own objective, with the cut removed and the objective, the
// limits and the flags of the run put back.
TEST_F(ExportTest, PolishingKeepsTheOptimum) {
  ASSERT_TRUE(ReadMps("afiro.mps"));
  for (int mode : {1, 3}) {
    SCOPED_TRACE(mode);
    model_->splex_pam->scale = 1;
    model_->splex_pam->xmode |= GLP_LPX_ALLOC_OBJROW;
    model_->splex_pam->dynobjmode = mode;
    glp_t *g = Build();
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->alloc_objrow);
    VXI_spx_set_biden(g, g->cbas, g->rbas);
    int st = -1;
    ASSERT_EQ(vxi_unscale_opt(g, 1, 1, &st), 0);
    ASSERT_EQ(st, XSTAT_OPT);
    const double ilim = g->ilim;
    const int stpedg = g->stpedg;
    Capture();
    g->prtfg = 1;
    ASSERT_EQ(vxi_polish_basis_objrow(g, model_), 0) << log_;
    EXPECT_EQ(g->xstat, XSTAT_OPT);
    EXPECT_TRUE(g->state & GLP_ORIGOBJ_INSTALLED);
    EXPECT_FALSE(g->state & (GLP_OBJVAR_FIXED | GLP_IN_POLISH | GLP_POLISH_RECOVER));
    EXPECT_EQ(g->ilim, ilim);
    EXPECT_EQ(g->stpedg, stpedg);
    double obj = g->objconst;
    for (int j = 0; j < g->n - 1; j++) obj += g->objcoef[j] * g->xval[j];
    EXPECT_NEAR(obj, -464.75314286, 1e-6);
    EXPECT_NE(log_.find("Activated objective cut, rhs[27]=-464.753"), std::string::npos) << log_;
    EXPECT_NE(log_.find("Reoptimizing w.r.t original model function"), std::string::npos);
    EXPECT_EQ(log_.find("Critical"), std::string::npos) << log_;
    log_.clear();
  }
}

TEST_F(ExportTest, TracesOnIdentityBasis) {
  ASSERT_TRUE(ReadMps("afiro.mps"));
  glp_t *g = Build();
  ASSERT_NE(g, nullptr);
  VXI_spx_set_biden(g, g->cbas, g->rbas);
  ASSERT_EQ(VXI_lu_fact(g), 0);
  g->prtfg = 1;
  Capture();
  EXPECT_EQ(beqlu(g), 0);
  EXPECT_EQ(log_.find("i="), std::string::npos);
  // Changing a basic column after the factorization is detected.
  g->col[g->n].val[0] *= 3;
  EXPECT_EQ(beqlu(g), 1);
  EXPECT_NE(log_.find("i=0, j="), std::string::npos);
  g->col[g->n].val[0] /= 3;
  g->xstat = XSTAT_CONT;
  log_.clear();
  EXPECT_EQ(dbg_ftran(g), 1);
  EXPECT_TRUE(log_.empty());
  g->xstat = XSTAT_OPT;
  EXPECT_EQ(dbg_ftran(g), 0);
  EXPECT_EQ(dbg_btran(g), 0);
  EXPECT_NE(log_.find("||xB|| ="), std::string::npos);
  log_.clear();
  int list[4] = {3, -1, 0, -6};
  dbg_dinflist(g, 4, list, "in", "out");
  EXPECT_EQ(log_, "\nin= 3 0 \nout= 0 5 \n");
  log_.clear();
  dbg_simplex_iters(g);  // probe outside this record: nothing read or printed
  EXPECT_TRUE(log_.empty());
}

TEST_F(ExportTest, ShiftDisplay) {
  ASSERT_TRUE(ReadMps("afiro.mps"));
  glp_t *g = Build();
  ASSERT_NE(g, nullptr);
  g->prtfg = 1;
  Capture();
  for (int j = 0; j < g->n + g->m; j++) g->clb0[j] = g->clb[j], g->cub0[j] = g->cub[j];
  g->shiftmask[0] = -1;
  g->shift[0] = 2;
  g->clb0[0] = 1;
  g->clb[0] = 3;
  dbg_disp_shifts(g);
  EXPECT_NE(log_.find("SHIFT:  0, j:00000"), std::string::npos);
  EXPECT_NE(log_.find("d1=             0"), std::string::npos);
}

TEST_F(ExportTest, SmallUtilities) {
  int v = 0;
  ASSERT_EQ(VXgetModelIntParameter(model_, VX_IPARAM_LP_XMODE, &v), 0);
  ASSERT_EQ(VXupdate_bitmask_on(model_, VX_IPARAM_LP_XMODE, 16), 0);
  int w = 0;
  VXgetModelIntParameter(model_, VX_IPARAM_LP_XMODE, &w);
  EXPECT_EQ(w, v | 16);
  ASSERT_EQ(VXupdate_bitmask_off(model_, VX_IPARAM_LP_XMODE, 16), 0);
  VXgetModelIntParameter(model_, VX_IPARAM_LP_XMODE, &w);
  EXPECT_EQ(w, v & ~16);
  EXPECT_NE(VXupdate_bitmask_on(model_, -12345, 1), 0);
  // Number formats of the statistics tables.
  struct {
    double value;
    const char *want;
  } cases[] = {{123.456, "   123.45600"}, {1.5e9, "  1.5000e+09"}, {0.0001234, "     0.00012"},
               {1.2e-7, "  1.2000e-07"}};
  for (auto &c : cases) EXPECT_STREQ(VXS_FormatDou(model_, 0, 12, 5, c.value), c.want) << c.value;
  EXPECT_EQ(std::string(VXS_FormatDou(model_, 1, 500, 2, 1.0)).size(), 31u);
  EXPECT_STREQ(VXS_BadScaleMessage(model_, 3, 1e10, 1e-9), "(badly scaled)");
  EXPECT_STREQ(VXS_BadScaleMessage(model_, 3, 1e9, 1e-9), "");
  glp_t g{};
  g.i_LP_UMODE = GLP_LPU_DPREPERT;
  g.pord = 1;
  EXPECT_EQ(vxi_spx_is_prepert(&g), 1);
  g.pord = 0;
  EXPECT_EQ(vxi_spx_is_prepert(&g), 0);
  g.pord = 1;
  g.iter = 3;
  EXPECT_EQ(vxi_spx_is_prepert(&g), 0);
  EXPECT_EQ(vxi_spx_set_hiuflag(&g, 1), 0);
  EXPECT_EQ(g.hiuflag, 1);
  void *node = vxi_custom_alloc();
  EXPECT_NE(node, nullptr);
  vxi_custom_free(node);
  vxi_custom_free(nullptr);
  int a = 0;
  EXPECT_EQ(vxi_fncomp_ptr(&a, &a), 0);
  EXPECT_EQ(vxi_fncomp_ptr(&a, nullptr), 1);
}

}  // namespace
