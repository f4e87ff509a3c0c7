// Common simplex services on a built work record: basis verification and
// repair, column marks, bound shifts, moving tolerances, pricing-weight
// reset, pivot history, objective cut, integer marks and small utilities.
#include <string>
#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "clib/simplex/basis_load.h"
#include "clib/simplex/basis_update.h"
#include "clib/simplex/basis_verify.h"
#include "clib/simplex/bounds_shift.h"
#include "clib/simplex/col_marks.h"
#include "clib/simplex/int_marks.h"
#include "clib/simplex/lu_interface.h"
#include "clib/simplex/norm_reset.h"
#include "clib/simplex/objrow.h"
#include "clib/simplex/pass_services.h"
#include "clib/simplex/pivot_history.h"
#include "clib/simplex/recompute.h"
#include "clib/simplex/splex_pam.h"
#include "clib/simplex/spx_utils.h"
#include "clib/simplex/tolerances.h"
#include "clib/simplex/vec_norms.h"
#include "spx_fixture.h"

namespace {

class ServicesTest : public SpxFixture {
 protected:
  // m = 3 rows, n = 4 columns, unscaled.
  glp_t *Small() {
    model_->splex_pam->scale = 0;
    Load(3, 4, 1, {1, 2, 3, 4}, {1, 2, 3}, "LLL", {0, 1, 2, 3, 4}, {1, 1, 1, 1}, {0, 1, 2, 0},
         {0, -1e30, 0, 0}, {1, 1e30, 1e30, 1});
    return Build();
  }
};

TEST_F(ServicesTest, CountAndRepairBasis) {
  glp_t *g = Small();
  ASSERT_NE(g, nullptr);
  const int n = g->n;
  // m + 2 basic: logicals n, n+1, n+2 and columns 0, 1 -> two lowest logicals go.
  for (int j = 0; j < n + 3; j++) g->cbas[j] = -1;
  int basic[5] = {0, 1, n, n + 1, n + 2};
  for (int k = 0; k < 5; k++) g->cbas[basic[k]] = k;
  EXPECT_EQ(countbas(g, "t"), 1);
  EXPECT_EQ(vxi_minifix_bas(g, "t"), 3);
  EXPECT_EQ(g->cbas[n], -1);
  EXPECT_EQ(g->cbas[n + 1], -1);
  EXPECT_GE(g->cbas[n + 2], 0);
  EXPECT_EQ(countbas(g, "t"), 0);
  // All basic variables structural: the lowest structural columns go; the
  // free column 1 becomes -3.
  for (int j = 0; j < n + 3; j++) g->cbas[j] = -1;
  for (int j = 0; j < 4; j++) g->cbas[j] = j < 3 ? j : 3;
  EXPECT_EQ(vxi_minifix_bas(g, "t"), 3);
  EXPECT_EQ(g->cbas[0], -1);
  // Too few: logicals that are nonbasic are added, basic ones skipped.
  for (int j = 0; j < n + 3; j++) g->cbas[j] = -1;
  g->cbas[n + 1] = 0;
  g->rbas[0] = n + 1;
  EXPECT_EQ(countbas(g, "t"), 2);
  EXPECT_EQ(vxi_minifix_bas(g, "t"), 3);
  EXPECT_EQ(countbas(g, "t"), 0);
  std::vector<int> seen(3, 0);
  for (int p = 0; p < 3; p++) {
    int j = g->rbas[p];
    ASSERT_GE(j, 0);
    EXPECT_EQ(g->cbas[j], p);
    seen[p]++;
  }
}

TEST_F(ServicesTest, CopyInitialBasisAndExchange) {
  glp_t *g = Small();
  ASSERT_NE(g, nullptr);
  const int n = g->n;
  std::vector<int> st = {0, 0, -1, -1, 0, 0, -1};  // 4 basic for m = 3
  EXPECT_EQ(vxi_copy_inibas(g, st.data(), 1), 3);
  EXPECT_EQ(g->cbas[1], 1);
  EXPECT_EQ(g->cbas[5], -1);  // surplus logical made nonbasic at lower bound
  EXPECT_EQ(g->cbas[3], -1);
  // Exchange: errors change nothing.
  std::vector<int> before(g->cbas, g->cbas + n + 3);
  EXPECT_EQ(vxi_spx_baschg(g, -1, 0, -1, nullptr), 2049);
  EXPECT_EQ(vxi_spx_baschg(g, 2, 3, -1, nullptr), 2043);   // 3 nonbasic
  EXPECT_EQ(vxi_spx_baschg(g, 2, 0, -5, nullptr), 2025);
  EXPECT_EQ(std::vector<int>(g->cbas, g->cbas + n + 3), before);
  int pos = -1;
  EXPECT_EQ(vxi_spx_baschg(g, 2, 4, -2, &pos), 0);  // a logical leaves: always -1
  EXPECT_EQ(g->cbas[4], -1);
  EXPECT_EQ(g->leavestat, -1);
  EXPECT_EQ(g->cbas[2], pos);
  EXPECT_EQ(g->rbas[pos], 2);
  EXPECT_EQ(vxi_spx_baschg(g, 3, 1, -2, &pos), 0);  // free column leaves as -3
  EXPECT_EQ(g->cbas[1], -3);
}

TEST_F(ServicesTest, ColumnMarks) {
  glp_t *g = Small();
  ASSERT_NE(g, nullptr);
  vxi_reject_col(g, 2, nullptr, 0);
  vxi_reject_col(g, 2, nullptr, 0);
  EXPECT_EQ(g->nreject, 1);
  vxi_exclude_col(g, 2, "x", 5);
  EXPECT_EQ(g->nexclude, 1);
  EXPECT_EQ(vxi_unreject_allcol(g), 1);
  EXPECT_EQ(g->nreject, 0);
  EXPECT_TRUE(g->colflags[2] & 4);
  EXPECT_EQ(vxi_unreject_allcol(g), 0);
  vxi_unexclude_col(g, 2, nullptr, 0);
  EXPECT_EQ(g->nexclude, 0);
  EXPECT_EQ(vxi_unexclude_allcol(g), 0);
}

TEST_F(ServicesTest, BoundBackupClipAndShiftRemoval) {
  glp_t *g = Small();
  ASSERT_NE(g, nullptr);
  g->bndlim = 1e10;
  vxi_backup_bnds(g);
  g->cub[0] = std::nan("");
  vxi_truncate_bnds(g);
  EXPECT_EQ(g->clb[1], -1e10);
  EXPECT_EQ(g->cub[0], 1e10);
  EXPECT_EQ(g->cub[2], 1e10);
  g->shift[2] = 0.5;
  g->shiftmask[2] = 1;
  g->nshift = 0;
  vxi_remove_pshifts(g);  // nothing in force: no count, bounds still restored
  EXPECT_EQ(g->shiftcnt, 0);
  EXPECT_LE(g->clb[1], -1e30);
  EXPECT_EQ(g->shift[2], 0.0);
  EXPECT_EQ(g->shiftmask[2], 0);
  g->nshift = 2;
  vxi_remove_pshifts(g);
  EXPECT_EQ(g->shiftcnt, 1);
  EXPECT_EQ(g->nshift, 0);
}

TEST_F(ServicesTest, MovingTolerances) {
  glp_t *g = Small();
  ASSERT_NE(g, nullptr);
  g->expand = 1;
  g->pord = 0;
  g->reps0 = 1e-7;
  g->expcyc = 10000;
  vxi_init_expcyc(g);
  EXPECT_DOUBLE_EQ(g->reps, 1e-9);
  EXPECT_NEAR(g->repsinc, 9.8e-12, 1e-20);
  vxi_set_dynreps(g);
  EXPECT_NEAR(g->reps, 1e-9 + 9.8e-12, 1e-20);
  // Pivot tolerance by updates since the factorization.
  g->pvteps0 = 1e-7;
  struct {
    int fiter;
    double iter, factor;
  } pv[] = {{11, 5, 1000}, {11, 500, 1000}, {7, 500, 100}, {3, 500, 1}, {0, 50, 0.1}, {0, 500, 1}};
  for (auto &c : pv) {
    g->fiter = c.fiter;
    g->iter = c.iter;
    vxi_set_dynpvteps(g);
    EXPECT_DOUBLE_EQ(g->pvteps, c.factor * 1e-7) << c.fiter << " " << c.iter;
  }
  // ceps scaled by the dual norm, not applied when clamped to the minimum.
  g->expand = 0;
  g->scale_ceps_ynorm = 1;
  g->ceps0 = 1e-7;
  g->cepsmin = 1e-9;
  g->cepsmax = 1e-5;
  g->ynorm = 1e5;
  vxi_set_dynceps(g);
  EXPECT_DOUBLE_EQ(g->ceps, 1e-5);
  g->ynorm = 1;
  vxi_set_dynceps(g);
  EXPECT_DOUBLE_EQ(g->ceps, 1e-7);
  // Returning to the given tolerances asks for a feasibility check.
  g->state |= GLP_EPS2COND;
  g->wfact = WFACT_NO;
  g->xstat = XSTAT_CONT;
  g->reps = 3;
  vxi_undo_eps2cond(g);
  EXPECT_EQ(g->reps, g->reps0);
  EXPECT_EQ(g->wfact, WFACT_CHKFSB);
  EXPECT_EQ(g->evcount[WFACT_CHKFSB], 1);
  EXPECT_FALSE(g->state & GLP_EPS2COND);
}

TEST_F(ServicesTest, PricingWeightReset) {
  glp_t *g = Small();
  ASSERT_NE(g, nullptr);
  const int nt = g->n + g->m;
  std::vector<double> dn(g->m, 7.0), dn0(g->m, 3.0), pw(nt, 9.0), pw0(nt, 2.0);
  g->dnorm = dn.data();
  g->dnorm0 = dn0.data();
  g->stpedg = 1;
  g->iter = 0;
  vxi_reset_norms(g, 0);
  for (double v : dn) EXPECT_EQ(v, 1.0);  // before the first iteration
  g->iter = 5;
  vxi_reset_norms(g, 0);
  for (double v : dn) EXPECT_EQ(v, 3.0);
  g->stpedg = 2;
  g->pweight = pw.data();
  g->pweight0 = pw0.data();
  g->pprice = 3;
  VXI_spx_set_biden(g, g->cbas, g->rbas);
  vxi_reset_norms(g, 0);
  EXPECT_EQ(pw[0], 1.0);  // one entry
  EXPECT_EQ(pw[g->n], 0.0);  // basic
  EXPECT_EQ(g->pwreset, 5000);
  g->pord = 0;
  vxi_reset_norms(g, 1);  // primal restore overwrites with the saved copy
  EXPECT_EQ(pw[0], 2.0);
  g->stpedg = 0;
  int before = g->nnormreset;
  vxi_reset_norms(g, 0);
  EXPECT_EQ(g->nnormreset, before + 1);
  g->dnorm = g->dnorm0 = g->pweight = g->pweight0 = nullptr;
}

TEST_F(ServicesTest, PivotHistoryRing) {
  glp_t *g = Small();
  ASSERT_NE(g, nullptr);
  simhist_t *r = simhist_create(4, 2);
  ASSERT_NE(r, nullptr);
  for (int k = 0; k < 6; k++) {
    g->pivj = k;
    g->pivi = 0;
    simhist_update(g, r);
  }
  EXPECT_EQ(r->top, 1);
  EXPECT_EQ(r->wraps, 1);
  EXPECT_EQ(r->tail, 2);
  simhist_free(&r);
  EXPECT_EQ(r, nullptr);
}

TEST_F(ServicesTest, CyclingDetectionAndSearch) {
  glp_t *g = Small();
  ASSERT_NE(g, nullptr);
  simhist_t *r = g->pivhist[0];
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->size, 2 * g->refacfrq);
  // Variable 3 leaves in 5 of the pivots before the newest, which also has
  // it leaving.
  for (int k = 0; k < 30; k++) {
    g->pivj = 1;
    g->pivi = 0;
    g->vleave = (k % 3 == 2) ? 3 : 2;
    g->iter = k;
    simhist_update(g, r);
  }
  g->iter = 10;
  EXPECT_EQ(simhist_chkcyc(g, r, -1, 15, 5, 2), -1);  // ring not filled once
  g->iter = r->size;
  EXPECT_EQ(simhist_chkcyc(g, r, -1, 15, 5, 2), 3);
  EXPECT_EQ(simhist_chkcyc(g, r, -1, 15, 6, 2), -1);
  EXPECT_EQ(simhist_search_pivj(g, 20, 1), 21);
  EXPECT_EQ(simhist_search_pivj(g, 20, 2), 0);
  // Rollback of the newest pivot.
  int n = g->n;
  VXI_spx_set_biden(g, g->cbas, g->rbas);
  g->pivj = 0;
  g->pivi = 1;
  g->vleave = n + 1;
  g->jstat_old = -1;
  ASSERT_EQ(vxi_spx_baschg(g, 0, n + 1, -1, nullptr), 0);
  simhist_update(g, r);
  int top = r->top;
  EXPECT_EQ(vxi_restore_prevbas(g, 1), top - 1);
  EXPECT_EQ(g->cbas[n + 1], 1);
  EXPECT_EQ(g->rbas[1], n + 1);
  EXPECT_EQ(g->cbas[0], -1);
  EXPECT_EQ(g->nreject, 1);
}

TEST_F(ServicesTest, ObjectiveCutOnAndOff) {
  model_->splex_pam->xmode |= GLP_LPX_ENABLE_OBJROW;
  glp_t *g = Small();
  ASSERT_NE(g, nullptr);
  const int m = g->m, n = g->n;
  VXI_spx_set_biden(g, g->cbas, g->rbas);
  EXPECT_EQ(g->rbas[m - 1], n - 1);  // 'z' holds the objective row
  g->tobj = 12.5;
  g->objconst0 = 0.5;
  ASSERT_EQ(vxi_objcut_actv(g, 1), 0);
  EXPECT_TRUE(g->state & GLP_OBJVAR_FIXED);
  EXPECT_EQ(g->cbas[n - 1], -4);
  EXPECT_EQ(g->rbas[m - 1], n + m - 1);
  EXPECT_DOUBLE_EQ(g->rhs[m - 1], 12.0);
  EXPECT_EQ(g->wfact, WFACT_INIT);
  vxi_verify_objrow_bas(g);
  EXPECT_EQ(g->rbas[m - 1], n + m - 1);
  ASSERT_EQ(vxi_objcut_actv(g, 0), 0);
  EXPECT_FALSE(g->state & GLP_OBJVAR_FIXED);
  EXPECT_EQ(g->cbas[n - 1], -3);
  EXPECT_EQ(g->rhs[m - 1], 0.0);
  EXPECT_EQ(vxi_objcut_actv(g, 0), 0);
}

// Removing the objective cut puts 'z' back into the objective row's
// position, whichever variable held the row while the cut was on.
TEST_F(ServicesTest, ObjectiveCutRemoval) {
  model_->splex_pam->xmode |= GLP_LPX_ENABLE_OBJROW;
  glp_t *g = Small();
  ASSERT_NE(g, nullptr);
  const int m = g->m, n = g->n, z = n - 1, slk = n + m - 1;
  VXI_spx_set_biden(g, g->cbas, g->rbas);
  g->objconst0 = 0.0;
  g->tobj = 0.5;

  // Without the saved objective the cut cannot be removed.
  g->state &= ~GLP_ORIGOBJ_BACKEDUP;
  EXPECT_EQ(vxi_objcut_remove(g, 0, 1e-7), VXERR_INTERNAL_ERROR);
  g->state |= GLP_ORIGOBJ_BACKEDUP;

  // 'z' still basic in the row: nothing to pivot.
  ASSERT_EQ(vxi_objcut_remove(g, 0, 1e-7), 0);
  EXPECT_EQ(g->rbas[m - 1], z);

  // The row's logical holds the row: it is exchanged for 'z'.
  ASSERT_EQ(vxi_objcut_actv(g, 1), 0);
  ASSERT_EQ(g->rbas[m - 1], slk);
  ASSERT_EQ(vxi_objcut_remove(g, 0, 1e-7), 0);
  EXPECT_EQ(g->rbas[m - 1], z);
  EXPECT_EQ(g->cbas[z], m - 1);
  EXPECT_EQ(g->cbas[slk], -1);
  EXPECT_FALSE(g->state & GLP_OBJVAR_FIXED);

  // A structural column holds the row (x0 = 0.5 inside [0, 1]): 'z' is
  // pivoted in by a ratio test that keeps every basic value in bounds.
  ASSERT_EQ(vxi_objcut_actv(g, 1), 0);
  ASSERT_EQ(vxi_spx_baschg(g, 0, slk, -1, nullptr), 0);
  ASSERT_EQ(g->rbas[m - 1], 0);
  ASSERT_EQ(vxi_objcut_remove(g, 0, 1e-7), 0);
  EXPECT_EQ(g->rbas[m - 1], z);
  EXPECT_EQ(countbas(g, "test"), 0);
  EXPECT_NEAR(g->minrat, 0.5, 1e-12);
  ASSERT_EQ(VXI_lu_fact(g), 0);
  std::vector<double> x(n + m);
  int ninf = -1;
  ASSERT_EQ(vxi_calc_primal(g, x.data(), 0, &ninf), 0);
  EXPECT_EQ(ninf, 0);
  for (int j = 0; j < n + m; j++) {
    if (j == z || g->cbas[j] < 0) continue;
    EXPECT_GE(x[j], g->clb[j] - 1e-9) << j;
    EXPECT_LE(x[j], g->cub[j] + 1e-9) << j;
  }

  // Removing with remmode 1 also takes the row away.
  ASSERT_EQ(vxi_objcut_remove(g, 1, 1e-7), 0);
  EXPECT_EQ(g->m, m - 1);
  EXPECT_FALSE(g->state & GLP_HAS_OBJROW);
}

TEST_F(ServicesTest, PivotInRefusesBadColumns) {
  glp_t *g = Small();
  ASSERT_NE(g, nullptr);
  VXI_spx_set_biden(g, g->cbas, g->rbas);
  const int nt = g->n + g->m;
  struct {
    int j;
    int want;
  } cases[] = {{-1, VXERR_COL_INDEX_OUT_OF_RANGE},
               {nt, VXERR_COL_INDEX_OUT_OF_RANGE},
               {g->n, VXERR_BASIS_COL_STATUS}};
  for (auto c : cases) EXPECT_EQ(vxi_spx_ppivotin(g, c.j), c.want) << c.j;
  // Column 3 (bounds [0, 1], single entry in row 0, slack basis): x3 rises
  // until row 0's slack (rhs 1) reaches 0 together with x3's own upper
  // bound; the pivot wins over the bound flip.
  ASSERT_EQ(vxi_spx_ppivotin(g, 3), 0);
  EXPECT_EQ(g->cbas[3], 0);
  EXPECT_EQ(g->cbas[g->n], -1);
  EXPECT_NEAR(g->minrat, 1.0, 1e-12);
  EXPECT_EQ(g->xstat, XSTAT_CONT);
}

TEST_F(ServicesTest, ObjectiveRowNeedsEnabledRow) {
  glp_t *g = Small();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(vxi_objcut_actv(g, 1), 2009);
  EXPECT_EQ(vxi_pivout_objvar(g), -1);
  EXPECT_EQ(vxi_add_objrow(g), static_cast<unsigned>(-1));
  EXPECT_EQ(vxi_remove_objrow(g, 0), 0);
}

// The number of rows that may turn infeasible between two merges of the
// dual's candidate list grows as a power of the row count, never below 20.
TEST_F(ServicesTest, CandidateRowLimit) {
  glp_t *g = Small();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->rhscndmax, 20);
  const int saved_m = g->m;
  const double saved_f = g->mergefact;
  struct Case {
    int m;
    double f;
    int want;
  } cases[] = {{1000, 0.7, 125}, {50, 0.7, 20}, {0, 0.7, 20}, {10000, 1.0, 10000},
               {100000, 3.0, 2147483647}, {400, 0.5, 20}, {441, 0.5, 21}};
  for (const Case &c : cases) {
    g->m = c.m;
    g->mergefact = c.f;
    EXPECT_EQ(vxi_init_rhscndmax(g), c.want) << c.m << " " << c.f;
  }
  g->m = saved_m;
  g->mergefact = saved_f;
}

TEST_F(ServicesTest, IntegerMarksAndFractions) {
  model_->splex_pam->scale = 0;
  Load(2, 3, 1, {1, 1, 1}, {1, 1}, "LL", {0, 1, 2, 3}, {1, 1, 1}, {0, 1, 0}, {0, 0, 0},
       {1, 5, 1});
  ASSERT_EQ(VXloadVarType(model_, "ICB"), 0);
  glp_t *g = Build();
  ASSERT_NE(g, nullptr);
  ASSERT_NE(g->intmark[0], nullptr);
  EXPECT_TRUE(g->state & GLP_IS_INT_MARKED);
  EXPECT_EQ(g->nintcol, 2);
  EXPECT_TRUE(g->colflags[0] & 0x20);  // 'I' with bounds 0 and 1 is binary
  EXPECT_TRUE(g->colflags[2] & 0x20);
  // Column 0 basic at 2.0000004 is integral, at 2.3 fractional.
  VXI_spx_set_biden(g, g->cbas, g->rbas);
  ASSERT_EQ(vxi_spx_baschg(g, 0, g->n, -1, nullptr), 0);
  g->rhs1[0] = 2.0000004;
  g->cub[0] = 10;
  EXPECT_EQ(vxi_is_frac(g, 0), 0);
  g->rhs1[0] = 2.3;
  EXPECT_EQ(vxi_is_frac(g, 0), 1);
  EXPECT_EQ(vxi_count_frac(g), 1);
  g->rhs1[0] = 500;  // far outside its bounds: fraction 0.5
  EXPECT_EQ(vxi_is_frac(g, 0), 1);
  EXPECT_EQ(vxi_count_frac_b(g), 0);
}

TEST_F(ServicesTest, CostsInRecordSpace) {
  glp_t *g = Small();
  ASSERT_NE(g, nullptr);
  double c[4] = {1, 2, 3, 4}, out[7];
  vxi_calc_objv(g, c, out);
  for (int j = 0; j < 4; j++) EXPECT_EQ(out[j], c[j]);
  for (int j = 4; j < 7; j++) EXPECT_EQ(out[j], 0.0);
}

TEST(VecNorms, NormsAndExtrema) {
  double d[2] = {3, 4};
  int i[2] = {3, 4};
  EXPECT_DOUBLE_EQ(vec_normp(d, 2, "double", 2), 5);
  EXPECT_DOUBLE_EQ(vec_normp(i, 2, "int", 2), 5);
  EXPECT_EQ(vec_normp(d, 2, "float", 2), 0);
  EXPECT_EQ(vecmax(d, 0, "double"), -1e50);
  EXPECT_EQ(vecmin(d, 0, "double"), 1e50);
  double z[3] = {0, -7, 2};
  EXPECT_EQ(vec_absmax(z, 3, "double", 0), 7);
  EXPECT_EQ(vec_absmin(z, 3, "double", 1), 2);
  EXPECT_EQ(vec_absmin(z, 3, "double", 0), 0);
  double zeros[2] = {0, 0};
  EXPECT_EQ(vec_absmin(zeros, 2, "double", 1), 1e50);
  int ind[2] = {5, 9};
  double val[3] = {3, 4, 100};
  spvec_t v{};
  v.count = 2;
  v.ind = ind;
  v.val = val;
  EXPECT_DOUBLE_EQ(vxi_spvec_norm2(&v, 1), 5);
  v.count = -1;
  EXPECT_DOUBLE_EQ(vxi_spvec_norm2(&v, 2), 5);
  EXPECT_DOUBLE_EQ(vxi_spvec_norminf(&v, 3), 100);
}

TEST(VecNorms, SparseAddWithScatterArray) {
  glp_t g{};
  std::vector<double> w(8, 0.0);
  g.dtmp = w.data();
  int yi[4] = {1};
  double yv[4] = {1.0};
  spvec_t y{};
  y.count = 1;
  y.ind = yi;
  y.val = yv;
  int ai[2] = {1, 4};
  double av[2] = {2.0, 3.0};
  spx_col_t a{2, ai, nullptr, av};
  dbg_addsp(&g, &y, &a, 2.0);
  ASSERT_EQ(y.count, 2);
  EXPECT_EQ(yi[0], 1);
  EXPECT_DOUBLE_EQ(yv[0], 5.0);
  EXPECT_EQ(yi[1], 4);
  EXPECT_DOUBLE_EQ(yv[1], 6.0);
  for (double v : w) EXPECT_EQ(v, 0.0);
}

TEST(VecNorms, NormFile) {
  std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "_spx_norm.txt";
  double val[2] = {3, 4};
  int ind[2] = {0, 1};
  spvec_t v{};
  v.count = 2;
  v.ind = ind;
  v.val = val;
  EXPECT_DOUBLE_EQ(dbg_svec_norm(&v, 2, path.c_str(), nullptr), 5);
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line.rfind("norm=", 0), 0u);
  std::remove(path.c_str());
}

TEST(PathNames, Splitting) {
  struct {
    const char *path, *file, *folder, *name;
  } cases[] = {{"/data/Models/a.mps", "a.mps", "/data/Models", "models"},
               {"C:\\work\\lp/x.mps", "x.mps", "C:\\work\\lp", "lp"},
               {"model.mps", "model.mps", ".", "."}};
  for (auto &c : cases) {
    char file[VX_MAX_PATH_OUTPUT] = "stale", folder[VX_MAX_PATH_OUTPUT], name[VX_MAX_PATH_OUTPUT];
    ASSERT_EQ(VXbreakPathName(c.path, name, file, folder), 0);
    EXPECT_STREQ(file, c.file);  // written, not appended to "stale"
    EXPECT_STREQ(folder, c.folder);
    EXPECT_STREQ(name, c.name);
  }
  char file[VX_MAX_PATH_OUTPUT];
  EXPECT_EQ(VXbreakPathName("a/b", nullptr, file, nullptr), 0);
  EXPECT_STREQ(file, "b");
  EXPECT_EQ(VXbreakPathName(nullptr, nullptr, file, nullptr), 2010);
  // An overlong path is truncated, never overrun.
  std::string longp(1000, 'x');
  longp += "/tail.mps";
  char folder[VX_MAX_PATH_OUTPUT];
  EXPECT_EQ(VXbreakPathName(longp.c_str(), nullptr, file, folder), 0);
  EXPECT_LT(std::strlen(folder), static_cast<size_t>(VX_MAX_PATH_OUTPUT));
  char f2[VX_MAX_PATH_OUTPUT], d2[VX_MAX_PATH_OUTPUT];
  VXbreakFullPathName("/A/B/c.MPS", d2, f2);
  EXPECT_STREQ(d2, "/a/b");
  EXPECT_STREQ(f2, "c.MPS");
}

TEST(PathNames, MacroExpansion) {
  char out[VX_MAX_PATH_OUTPUT];
  setenv("VARNO_SPX_TEST_DIR", "/opt/data", 1);
  VXparseMacroName("$VARNO_SPX_TEST_DIR/a.mps", out);
  EXPECT_STREQ(out, "/opt/data/a.mps");
  VXparseMacroName("$VARNO_NO_SUCH_VAR_X/x.mps", out);
  EXPECT_STREQ(out, "$VARNO_NO_SUCH_VAR_X/x.mps");
  char low[] = "AbC-9";
  lowercase(low);
  EXPECT_STREQ(low, "abc-9");
  lowercase(nullptr);
}

}  // namespace
