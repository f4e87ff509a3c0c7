// Starting bases, factorization of slack and loaded bases, condition checks
// and recovery of a singular basis by slack substitution.
#include <cmath>
#include <vector>

#include "clib/simplex/basis_load.h"
#include "clib/simplex/basis_update.h"
#include "clib/simplex/basis_verify.h"
#include "clib/simplex/lu_interface.h"
#include "clib/simplex/recompute.h"
#include "clib/simplex/splex_pam.h"
#include "spx_fixture.h"

namespace {

class BasisTest : public SpxFixture {
 protected:
  // B x = e: dense solve helper; returns the dense result.
  std::vector<double> Ftran(const std::vector<double> &rhs) {
    const int m = glp_->m;
    std::vector<int> i1(m + 1), i2(m + 1);
    std::vector<double> v1(rhs), v2(m + 1, 0.0);
    v1.resize(m + 1);
    spvec_t in{}, out{};
    in.count = -1;
    in.ind = i1.data();
    in.val = v1.data();
    out.count = -1;
    out.ind = i2.data();
    out.val = v2.data();
    EXPECT_EQ(VXI_lu_ftran(glp_, &in, &out, 0), 0);
    std::vector<double> x(m, 0.0);
    if (out.count < 0)
      for (int i = 0; i < m; i++) x[i] = out.val[i];
    else
      for (int k = 0; k < out.count; k++) x[out.ind[k]] = out.val[k];
    return x;
  }

  // Residual max |B xB - r| of the basic solution of vxi_calc_primal.
  double PrimalResidual() {
    const int m = glp_->m, nt = glp_->n + glp_->m;
    std::vector<double> x(nt);
    int ninf = -1;
    EXPECT_EQ(vxi_calc_primal(glp_, x.data(), 0, &ninf), 0);
    EXPECT_GE(ninf, 0);
    std::vector<double> r(glp_->rhs, glp_->rhs + m);
    for (int j = 0; j < nt; j++)
      for (int k = 0; k < glp_->col[j].len; k++)
        r[glp_->col[j].ind[k]] -= glp_->col[j].val[k] * x[j];
    double mx = 0;
    for (double v : r) mx = std::fmax(mx, std::fabs(v));
    return mx;
  }

  // Three rows, three columns, nonsingular; column 3 duplicates column 0.
  void LoadSquare(double tiny = 1.0) {
    model_->splex_pam->scale = 0;
    Load(3, 4, 1, {1, 1, 1, 1}, {1, 2, 3}, "LLL", {0, 2, 4, 5, 7},
         {2, 1, 1, 3, tiny, 2, 1}, {0, 1, 1, 2, 2, 0, 1}, {0, 0, 0, 0}, {10, 10, 10, 10});
  }
};

TEST_F(BasisTest, SlackBasisFactorsWithUnitCondition) {
  ASSERT_TRUE(ReadMps("afiro.mps"));
  glp_t *g = Build();
  ASSERT_NE(g, nullptr);
  VXI_spx_set_biden(g, g->cbas, g->rbas);
  EXPECT_EQ(countbas(g, "test"), 0);
  ASSERT_EQ(VXI_lu_fact(g), 0);
  EXPECT_EQ(vxi_get_basis_cond1est(g), 0);
  EXPECT_DOUBLE_EQ(g->cond1est, 1.0);
  EXPECT_DOUBLE_EQ(g->bnorm1, 1.0);
  EXPECT_LT(PrimalResidual(), 1e-9);
  int fallback = 0;
  EXPECT_EQ(vxi_check_condest(g, &fallback), 0);
  EXPECT_EQ(fallback, 0);
}

TEST_F(BasisTest, LoadedStructuralBasisFactorsAndSolves) {
  LoadSquare();
  glp_t *g = Build();
  ASSERT_NE(g, nullptr);
  int cst[4] = {0, 0, 0, -1}, rst[3] = {-1, -1, -1};
  int nb = -1;
  ASSERT_EQ(vxi_load_basis(g, rst, 3, cst, 4, &nb), 0);
  EXPECT_EQ(nb, 3);
  EXPECT_EQ(countbas(g, "test"), 0);
  ASSERT_EQ(VXI_lu_fact(g), 0);
  // B^-1 a_j is the unit vector of j's position.
  for (int j = 0; j < 3; j++) {
    std::vector<double> a(3, 0.0);
    for (int k = 0; k < g->col[j].len; k++) a[g->col[j].ind[k]] = g->col[j].val[k];
    std::vector<double> x = Ftran(a);
    for (int p = 0; p < 3; p++) EXPECT_NEAR(x[p], p == g->cbas[j] ? 1.0 : 0.0, 1e-12);
  }
  EXPECT_LT(PrimalResidual(), 1e-12);
}

TEST_F(BasisTest, SingularBasisRecoveredBySlackSubstitution) {
  LoadSquare();
  glp_t *g = Build();
  ASSERT_NE(g, nullptr);
  // Columns 0 and 3 are equal: the basis {0, 1, 3} is singular.
  int cst[4] = {0, 0, -1, 0}, rst[3] = {-1, -1, -1};
  int nb = 0;
  ASSERT_EQ(vxi_load_basis(g, rst, 3, cst, 4, &nb), 0);
  ASSERT_EQ(VXI_lu_fact(g), 1);
  int nfact = 0, npiv = 0;
  ASSERT_EQ(recover_basis2(g, &nfact, &npiv), 0);
  EXPECT_GE(npiv, 1);
  EXPECT_GE(nfact, 1);
  EXPECT_EQ(VXI_lu_stat(g), 0);
  EXPECT_EQ(countbas(g, "test"), 0);
  int slacks = 0;
  for (int p = 0; p < 3; p++) slacks += g->rbas[p] >= g->n;
  EXPECT_GE(slacks, 1);
  EXPECT_LT(PrimalResidual(), 1e-12);
}

TEST_F(BasisTest, RefactorizationRecoversSingularBasis) {
  LoadSquare();
  model_->splex_pam->basrecov = 2;
  glp_t *g = Build();
  ASSERT_NE(g, nullptr);
  int cst[4] = {0, 0, -1, 0}, rst[3] = {-1, -1, -1};
  int nb = 0;
  ASSERT_EQ(vxi_load_basis(g, rst, 3, cst, 4, &nb), 0);
  g->wfact = WFACT_INIT;
  g->pivi = -2;
  g->pivj = -1;
  EXPECT_EQ(VXI_spx_bupdate(g), 0);
  EXPECT_EQ(g->wfact, WFACT_NO);
  EXPECT_EQ(VXI_lu_stat(g), 0);
  EXPECT_GE(g->nfct, 1);
  EXPECT_EQ(countbas(g, "test"), 0);
  ASSERT_NE(g->fallbas.cbas, nullptr);  // the repaired basis is the fallback
}

TEST_F(BasisTest, ConditionCheckFallsBackToIdentity) {
  LoadSquare();
  model_->splex_pam->basrecov = 2;  // no slack substitution inside the check
  glp_t *g = Build();
  ASSERT_NE(g, nullptr);
  int cst[4] = {0, 0, -1, 0}, rst[3] = {-1, -1, -1};
  int nb = 0;
  ASSERT_EQ(vxi_load_basis(g, rst, 3, cst, 4, &nb), 0);
  g->reps = 1e-3;
  EXPECT_EQ(vxi_check_condest(g, nullptr), 1);
  int fallback = 0;
  EXPECT_EQ(vxi_check_condest(g, &fallback), 0);
  EXPECT_EQ(fallback, 1);
  EXPECT_DOUBLE_EQ(g->cond1est, 1.0);
  EXPECT_EQ(g->reps, g->reps0);
  for (int p = 0; p < 3; p++) EXPECT_EQ(g->rbas[p], g->n + p);
  ASSERT_EQ(VXI_lu_fact(g), 0);
}

TEST_F(BasisTest, IllConditionedBasisRaisesPivotThreshold) {
  // B = diag(big, tiny): the 1-norm condition is big / tiny.
  struct {
    double big, tiny, mkweps;
  } cases[] = {{1, 1e-8, 0.1825}, {1e3, 1e-8, 0.375}, {1, 1e-2, 0.01}};
  for (auto &c : cases) {
    TearDown();
    SetUp();
    model_->splex_pam->scale = 0;
    Load(2, 2, 1, {1, 1}, {1, 1}, "LL", {0, 1, 2}, {c.big, c.tiny}, {0, 1}, {0, 0}, {1, 1});
    glp_t *g = Build();
    ASSERT_NE(g, nullptr);
    g->mkweps = 0.01;
    VXI_lu_set_dpar(g, 1103, 0.01);
    int cst[2] = {0, 0}, rst[2] = {-1, -1};
    int nb = 0;
    ASSERT_EQ(vxi_load_basis(g, rst, 2, cst, 2, &nb), 0);
    int fallback = 0;
    EXPECT_EQ(vxi_check_condest(g, &fallback), 0);
    EXPECT_EQ(fallback, 0);
    double want = c.big / c.tiny;
    EXPECT_NEAR(g->cond1est, want, 1e-6 * want);
    EXPECT_DOUBLE_EQ(g->mkweps, c.mkweps);
  }
}

TEST_F(BasisTest, ModelStatusesAreTranslated) {
  model_->splex_pam->scale = 0;
  Load(1, 4, 1, {1, 1, 1, 1}, {1}, "L", {0, 1, 2, 3, 4}, {1, 1, 1, 1}, {0, 0, 0, 0},
       {-5, -1e30, 0, -1e30}, {3, 1e30, 1e30, 4});
  glp_t *g = Build();
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->flipmark[3], 1);
  int cst[4] = {-4, -4, -4, -1}, rst[1] = {0};
  int nb = 0;
  ASSERT_EQ(vxi_load_basis(g, rst, 1, cst, 4, &nb), 0);
  EXPECT_EQ(nb, 1);
  EXPECT_EQ(g->cbas[0], -2);  // |lo| > |up|
  EXPECT_EQ(g->cbas[1], -3);  // free
  EXPECT_EQ(g->cbas[2], -1);  // lower bound only
  EXPECT_EQ(g->cbas[3], -2);  // mirrored column given at its lower bound
  int bad[1] = {-2};
  EXPECT_EQ(vxi_load_basis(g, bad, 1, cst, 4, &nb), 2045);
  // More basic statuses than rows: only m stay basic.
  int many[4] = {0, 0, 0, 0};
  ASSERT_EQ(vxi_load_basis(g, rst, 1, many, 4, &nb), 0);
  EXPECT_EQ(nb, 1);
  EXPECT_EQ(countbas(g, "test"), 0);
}

TEST_F(BasisTest, IdentityBasisCodesFixedColumns) {
  model_->splex_pam->scale = 0;
  Load(1, 3, 1, {1, 1, 1}, {1}, "L", {0, 1, 2, 3}, {1, 1, 1}, {0, 0, 0}, {2, -1e30, 0},
       {2, 1e30, 4});
  glp_t *g = Build();
  ASSERT_NE(g, nullptr);
  std::vector<int> st(4), pos(1);
  VXI_spx_set_biden(g, st.data(), pos.data());
  EXPECT_EQ(st[0], -4);
  EXPECT_EQ(st[1], -3);
  EXPECT_EQ(st[2], -1);
  EXPECT_EQ(st[3], 0);
  EXPECT_EQ(pos[0], 3);
  VXI_spx_set_biden2(g, st.data(), nullptr);
  EXPECT_EQ(st[0], -2);
  EXPECT_EQ(st[3], 0);
}

TEST_F(BasisTest, SavedBasisRestores) {
  ASSERT_TRUE(ReadMps("afiro.mps"));
  glp_t *g = Build();
  ASSERT_NE(g, nullptr);
  VXI_spx_set_biden(g, g->cbas, g->rbas);
  ASSERT_EQ(VXI_spx_save_curbas(g, &g->fallbas), 0);
  std::vector<int> saved(g->cbas, g->cbas + g->n + g->m);
  // Exchange a structural column for the first logical.
  ASSERT_EQ(vxi_spx_baschg(g, 0, g->n, -1, nullptr), 0);
  EXPECT_EQ(g->cbas[0], 0);
  EXPECT_EQ(vxi_restore_oldbas(g), 0);
  EXPECT_EQ(std::vector<int>(g->cbas, g->cbas + g->n + g->m), saved);
  EXPECT_EQ(g->rbas[0], g->n);
  EXPECT_EQ(g->fallbas.nused, 1);
  EXPECT_EQ(g->fallbas.ncalls, 1);
  // Nothing saved: restoring the best basis fails.
  EXPECT_NE(vxi_restore_bestbas(g), 0);
}

TEST_F(BasisTest, UpdateWithoutPivotAndRefactorization) {
  ASSERT_TRUE(ReadMps("afiro.mps"));
  glp_t *g = Build();
  ASSERT_NE(g, nullptr);
  VXI_spx_set_biden(g, g->cbas, g->rbas);
  g->wfact = WFACT_NO;
  g->pivi = -1;  // a bound flip
  EXPECT_EQ(VXI_spx_bupdate(g), 0);
  EXPECT_EQ(g->nfct, 0);
  g->wfact = WFACT_INIT;
  EXPECT_EQ(VXI_spx_bupdate(g), 0);
  EXPECT_EQ(g->nfct, 1);
  EXPECT_EQ(g->fiter, 0);
  EXPECT_EQ(VXI_lu_stat(g), 0);
}

TEST_F(BasisTest, AdjustParamStepsDownToFloor) {
  ASSERT_TRUE(ReadMps("afiro.mps"));
  glp_t *g = Build();
  ASSERT_NE(g, nullptr);
  g->refacfrq = 200;
  for (int k = 0; k < 30; k++) vxi_adjust_param(g);
  EXPECT_EQ(g->refacfrq, 50);
  g->refacfrq = 65;
  vxi_adjust_param(g);
  EXPECT_EQ(g->refacfrq, 55);
  vxi_adjust_param(g);
  EXPECT_EQ(g->refacfrq, 55);
}

}  // namespace
