// LP data record: building from a model, objective groups, release, the
// row class codes and the kept row activity bounds with their updaters.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "bnb/c/lpdata/lpdata.h"
#include "bnb/c/lpdata/rowbounds.h"
#include "bnb/c/lpdata/rowclass.h"
#include "clib/base/model.h"
#include "varno.h"

namespace {

class LpdataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = VXcreateEnv(&err);
    ASSERT_NE(env_, nullptr);
    m_ = VXcreateModel(env_, &err);
    ASSERT_NE(m_, nullptr);
    std::memset(&lp_, 0, sizeof(lp_));
  }
  void TearDown() override {
    lpdata_delete(&lp_);
    VXdeleteModel(&m_);
    VXdeleteEnv(&env_);
  }
  // Column-wise load of an m-row model.
  void Load(int m, int n, const std::vector<double> &c, const std::vector<double> &b,
            const std::string &types, const std::vector<int> &beg, const std::vector<int> &row,
            const std::vector<double> &val, const std::vector<double> &l,
            const std::vector<double> &u) {
    ASSERT_EQ(VXloadLPData(m_, m, n, 1, 0, c.data(), b.data(), types.data(),
                           static_cast<int>(val.size()), beg.data(), nullptr, val.data(),
                           row.data(), l.data(), u.data()),
              0);
  }
  void Build(int groups = 0) {
    ASSERT_EQ(lpdata_allocate(m_, 1, 1, &lp_, 2, 3, 1e-9, 10, 0, groups), 0);
  }
  pVXenv env_ = nullptr;
  pVXmodel m_ = nullptr;
  lpdata_t lp_;
};

TEST_F(LpdataTest, BuildsMatricesSenseCodesAndCopies) {
  Load(3, 2, {0, 1}, {4, 0, -1}, "LNG", {0, 3, 5}, {2, 0, 1, 2, 0}, {1, 1, 1, -1, 1}, {0, 0},
       {1, 1});
  Build();
  EXPECT_EQ(lp_.ncols, 2);
  EXPECT_EQ(lp_.nrows, 3);
  EXPECT_EQ(lp_.maxrows, 5);
  EXPECT_EQ(lp_.maxextracols, 3);
  EXPECT_EQ(lp_.nnz, 5);
  EXPECT_EQ(lp_.has_acol + lp_.has_arow + lp_.has_nnz, 3);
  EXPECT_EQ(lp_.row_sense_code[0], LPD_SENSE_LE);
  EXPECT_EQ(lp_.row_sense_code[1], LPD_SENSE_FREE);
  EXPECT_EQ(lp_.row_sense_code[2], LPD_SENSE_GE);
  EXPECT_EQ(lp_.row_class[1], 'N');
  EXPECT_EQ(lp_.row_type[1], 'N');
  // Columns sorted by row index after the double transpose.
  EXPECT_EQ(lp_.acol->subs[0], 0);
  EXPECT_EQ(lp_.acol->subs[1], 1);
  EXPECT_EQ(lp_.acol->subs[2], 2);
  EXPECT_EQ(lp_.arow->adjlist[1] - lp_.arow->adjlist[0], 2);
  EXPECT_EQ(lp_.arow->vals[lp_.arow->adjlist[2] + 1], -1.0);
  EXPECT_EQ(lp_.obj_nnz, 1);
  EXPECT_EQ(lp_.obj_ind[0], 1);
  EXPECT_EQ(lp_.ub_copy[1], 1.0);
  EXPECT_EQ(lp_.rhs_copy[2], -1.0);
  EXPECT_EQ(lp_.coef_range, 1.0);
}

TEST_F(LpdataTest, NoObjectiveGivesOneGroup) {
  Load(1, 3, {0, 1e-12, 0}, {1}, "L", {0, 1, 2, 3}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1});
  Build(1);
  EXPECT_EQ(lp_.obj_nnz, 0);
  EXPECT_EQ(lp_.obj_val, nullptr);
  EXPECT_EQ(lp_.obj_absmax, 0.0);
  EXPECT_EQ(lp_.obj_abslast, 0.0);
  EXPECT_EQ(lp_.nobjgroups, 1);
  for (int j = 0; j < 3; j++) EXPECT_EQ(lp_.col_objgroup[j], 0);
}

TEST_F(LpdataTest, ObjectiveMagnitudeGroups) {
  // Columns 0, 2 without objective; 1 and 3 about 3; 4 is 7.
  Load(1, 5, {0, 3, 0, -3.0000000001, 7}, {1}, "L", {0, 1, 2, 3, 4, 5}, {0, 0, 0, 0, 0},
       {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {1, 1, 1, 1, 1});
  Build(1);
  EXPECT_EQ(lp_.nobjgroups, 3);
  const int want[] = {0, 1, 0, 1, 2};
  for (int j = 0; j < 5; j++) EXPECT_EQ(lp_.col_objgroup[j], want[j]) << j;
  const int order[] = {0, 2, 1, 3, 4};
  for (int k = 0; k < 5; k++) EXPECT_EQ(lp_.objgroup_cols[k], order[k]) << k;
  EXPECT_EQ(lp_.obj_absmax, 7.0);
  EXPECT_EQ(lp_.obj_abslast, 7.0);
}

TEST_F(LpdataTest, DeleteIsSafeOnZeroedAndBuiltRecords) {
  lpdata_t z;
  std::memset(&z, 0, sizeof(z));
  EXPECT_EQ(lpdata_delete(&z), 0);
  EXPECT_EQ(lpdata_delete(&z), 0);
  // A failed build (no model loaded) leaves a zeroed record.
  EXPECT_NE(lpdata_allocate(m_, 1, 1, &lp_, 0, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(lp_.iwork, nullptr);
  EXPECT_EQ(lp_.acol, nullptr);
  EXPECT_EQ(lpdata_delete(&lp_), 0);
}

TEST_F(LpdataTest, ArowRebuildAndSetDim) {
  Load(1, 2, {1, 1}, {4}, "L", {0, 1, 2}, {0, 0}, {1, 1}, {0, 0}, {1, 1});
  Build();
  lpdata_delete_arow(&lp_);
  EXPECT_EQ(lp_.arow, nullptr);
  EXPECT_EQ(lpdata_create_arow(&lp_), 1);
  EXPECT_EQ(lp_.arow->adjlist[1], 2);
  lpdata_delete_acol(&lp_.acol);
  EXPECT_EQ(lpdata_create_acol(&lp_), 1);
  EXPECT_EQ(lp_.acol->adjlist[2], 2);
  lpdata_t d;
  ASSERT_EQ(lpdata_set_dim(m_, &d, 1e-7), 0);
  EXPECT_EQ(d.ncols, 2);
  EXPECT_EQ(d.nnz, 2);
  EXPECT_EQ(d.iwork, nullptr);
  EXPECT_EQ(d.obj_sign, 1.0);
  lpdata_delete(&d);
}

TEST_F(LpdataTest, ConeMemberMarks) {
  // Nine columns in one row; one cone over columns 5..8, rotated or not.
  const std::vector<double> z(9, 0.0), o(9, 1.0);
  std::vector<int> beg(10), row(9, 0);
  for (int j = 0; j <= 9; j++) beg[j] = j;
  Load(1, 9, z, {1}, "L", beg, row, o, z, o);
  const int cbeg[] = {0, 4, 8};
  const int ccols[] = {5, 6, 7, 8, 5, 6, 7, 8};
  const double alpha[] = {0, 0};
  for (const char *types : {"RQ", "QQ"}) {
    ASSERT_EQ(VXloadConeData(m_, 1, types, alpha, cbeg, ccols), 0);
    ASSERT_EQ(lpdata_allocate(m_, 0, 1, &lp_, 0, 0, 1e-9, 0, 0, 0), 0);
    const bool rotated = types[0] == 'R';
    EXPECT_EQ(lp_.col_flags[5], 0x210);
    EXPECT_EQ(lp_.col_flags[6], rotated ? 0x210 : 0x410);
    EXPECT_EQ(lp_.col_flags[7], 0x410);
    EXPECT_EQ(lp_.col_flags[4], 0);
    EXPECT_EQ(lp_.ncone_members, 4);
    EXPECT_EQ(lp_.is_nonlinear, 1);
    lpdata_delete(&lp_);
    VXloadConeData(m_, 0, nullptr, nullptr, nullptr, nullptr);
  }
}

TEST(RowClassTest, CategoriesAndSets) {
  struct {
    int code;
    rowcla_cat_t cat;
    bool integer, gub;
  } cases[] = {
      {1, ROWCAT_IKNAP, true, false},   {2, ROWCAT_KNAP, true, false},
      {3, ROWCAT_GUB, true, true},      {15, ROWCAT_GUB, true, true},
      {4, ROWCAT_GLB, true, false},     {22, ROWCAT_GLB, true, false},
      {6, ROWCAT_PLANTLOC, true, false}, {26, ROWCAT_PLANTLOC, true, false},
      {23, ROWCAT_KNAP, true, false},   {28, ROWCAT_GINVAR, true, false},
      {7, ROWCAT_DISAGG, false, false}, {21, ROWCAT_MIXED, false, false},
      {25, ROWCAT_GKNAP, false, false}, {36, ROWCAT_GKNAP, false, false},
      {10, ROWCAT_NONE, false, false},  {11, ROWCAT_NONE, false, false},
      {14, ROWCAT_NONE, false, false},  {24, ROWCAT_CONT, false, false},
      {18, ROWCAT_NLP, false, false},   {40, ROWCAT_NONE, false, false},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(rowcla_category(c.code), c.cat) << c.code;
    EXPECT_EQ(rowcla_is_integer(c.code), c.integer) << c.code;
    EXPECT_EQ(rowcla_is_gub(c.code), c.gub) << c.code;
  }
}

// ---- activity bounds ----

class RowBoundsTest : public LpdataTest {
 protected:
  // Row 0: x1 + x2 <= 4; row 1 free: x1; row 2: x1 - x2 >= -1; x in [0, 1].
  void SetUp() override {
    LpdataTest::SetUp();
    Load(3, 2, {1, 2}, {4, 0, -1}, "LNG", {0, 3, 5}, {0, 1, 2, 0, 2}, {1, 1, 1, 1, -1},
         {0, 0}, {1, 1});
    Build();
    work_.assign(7, 0.0);
    ASSERT_EQ(lpdata_setup_rowbounds(&lp_, m_, work_.data(), 0, nullptr, nullptr, nullptr), 1);
  }
  std::vector<double> work_;
};

TEST_F(RowBoundsTest, RecomputationOfAllRows) {
  EXPECT_EQ(lp_.row_nterm[0], 3);
  EXPECT_EQ(lp_.slack_up_nfin[0], 3);
  EXPECT_EQ(lp_.slack_lo_nfin[0], 2);
  EXPECT_EQ(lp_.slack_up[0], 4.0);
  EXPECT_EQ(lp_.slack_lo[0], 2.0);
  // Free row: no contributions.
  EXPECT_EQ(lp_.row_nterm[1], 0);
  EXPECT_EQ(lp_.slack_up[1], 0.0);
  EXPECT_EQ(lp_.slack_lo[1], 0.0);
  // x1 - x2 >= -1: min side gets -x2's upper bound, max side x1's.
  EXPECT_EQ(lp_.row_nterm[2], 3);
  EXPECT_EQ(lp_.slack_up[2], 0.0);
  EXPECT_EQ(lp_.slack_lo[2], -2.0);
  EXPECT_EQ(lp_.slack_lo_nfin[2], 3);
  EXPECT_EQ(lp_.row_absmax[2], 1.0);
  // Objective x1 + 2 x2 in [0, 3].
  EXPECT_EQ(lp_.obj_nterm, 2);
  EXPECT_EQ(lp_.obj_slack_up, 0.0);
  EXPECT_EQ(lp_.obj_slack_lo, -3.0);
}

TEST_F(RowBoundsTest, UpperBoundToInfinityAndBack) {
  // x2's upper bound removed, then restored through the updater.
  lpdata_update_row_lp_ubound(&lp_, 1, 1.0, 1e30);
  EXPECT_EQ(lp_.slack_lo_nfin[0], 1);
  EXPECT_EQ(lp_.slack_lo[0], 3.0);
  EXPECT_EQ(lp_.slack_up_nfin[2], 1);
  lpdata_update_row_lp_ubound(&lp_, 1, 1e30, 1.0);
  EXPECT_EQ(lp_.slack_lo_nfin[0], 2);
  EXPECT_EQ(lp_.slack_lo[0], 2.0);
  EXPECT_EQ(lp_.slack_up[2], 0.0);
  EXPECT_EQ(lp_.slack_up_nfin[2], 2);
  EXPECT_EQ(lp_.row_nupd[0], 2);
  EXPECT_EQ(lp_.obj_slack_lo, -3.0);
  EXPECT_EQ(lp_.nrows_stale, 0);
  // The same from a recomputation with the bound infinite.
  const double lb[] = {0, 0}, ub[] = {1, 1e30}, rhs[] = {4, 0, -1};
  lpdata_setup_rowbounds_irow(&lp_, rhs, lb, ub, nullptr, nullptr, nullptr, 0, nullptr);
  EXPECT_EQ(lp_.slack_lo_nfin[0], 1);
  EXPECT_EQ(lp_.slack_lo[0], 3.0);
}

TEST_F(RowBoundsTest, LowerBoundUpdateMatchesRecomputation) {
  lpdata_update_row_lp_lbound(&lp_, 0, 0.0, 0.5);
  const double lb[] = {0.5, 0}, ub[] = {1, 1}, rhs[] = {4, 0, -1};
  int nt, lo, up;
  double sl, su;
  for (int r : {0, 2}) {
    lpdata_setup_rowbounds_irow2(&lp_, rhs, lb, ub, nullptr, nullptr, nullptr, r, nullptr, -1,
                                 &nt, &lo, &up, &sl, &su, nullptr);
    EXPECT_EQ(lp_.slack_lo[r], sl) << r;
    EXPECT_EQ(lp_.slack_up[r], su) << r;
    EXPECT_EQ(lp_.slack_up_nfin[r], up) << r;
  }
  lpdata_setup_rowbounds_obj2(&lp_, lb, ub, nullptr, nullptr, nullptr, nullptr, -1, &nt, &lo,
                              &up, &sl, &su);
  EXPECT_EQ(lp_.obj_slack_up, su);
  EXPECT_EQ(lp_.obj_slack_up, -0.5);
}

TEST_F(RowBoundsTest, SkipColumnReportsItsCoefficient) {
  const double lb[] = {0, 0}, ub[] = {1, 1}, rhs[] = {4, 0, -1};
  int nt, lo, up;
  double sl, su, coef;
  lpdata_setup_rowbounds_irow2(&lp_, rhs, lb, ub, nullptr, nullptr, nullptr, 2, nullptr, 1, &nt,
                               &lo, &up, &sl, &su, &coef);
  EXPECT_EQ(coef, -1.0);
  EXPECT_EQ(nt, 2);
  EXPECT_EQ(sl, -2.0);
  EXPECT_EQ(su, -1.0);
  const double dense[] = {1, 2};
  lpdata_setup_rowbounds_obj3(&lp_, lb, ub, dense, nullptr, nullptr, nullptr, nullptr, 0, &nt,
                              &lo, &up, &sl, &su);
  EXPECT_EQ(nt, 1);
  EXPECT_EQ(sl, -2.0);
}

TEST_F(RowBoundsTest, IntegerBoundFiniteness) {
  // Column 0 integer with index 0, column 1 continuous.
  const int idx[] = {0, -1};
  const double lb[] = {0, 0}, ub[] = {1, 1}, rhs[] = {4, 0, -1};
  struct {
    int l, u, lo_nfin, up_nfin;
  } cases[] = {
      {0, 2147483644, 2, 3},
      {0, 2147483645, 1, 3},
      {-2147483645, 1, 2, 3},
      {-2147483646, 1, 2, 2},
  };
  for (const auto &c : cases) {
    const int il[] = {c.l}, iu[] = {c.u};
    lpdata_setup_rowbounds_irow(&lp_, rhs, lb, ub, idx, il, iu, 0, nullptr);
    EXPECT_EQ(lp_.slack_lo_nfin[0], c.lo_nfin) << c.l << " " << c.u;
    EXPECT_EQ(lp_.slack_up_nfin[0], c.up_nfin) << c.l << " " << c.u;
  }
}

TEST_F(RowBoundsTest, IntegerUpdaters) {
  const int nupd = lp_.obj_nupd;
  lpdata_update_row_ubound(&lp_, 0, 2147483645, 2147483647);
  EXPECT_EQ(lp_.obj_nupd, nupd);
  EXPECT_EQ(lp_.row_nupd[0], 0);
  lpdata_update_row_ubound(&lp_, 0, 1, 2147483645);
  EXPECT_EQ(lp_.slack_lo_nfin[0], 1);
  EXPECT_EQ(lp_.slack_lo[0], 3.0);
  lpdata_update_row_ubound(&lp_, 0, 2147483645, 3);
  EXPECT_EQ(lp_.slack_lo_nfin[0], 2);
  EXPECT_EQ(lp_.slack_lo[0], 0.0);
  lpdata_update_row_lbound(&lp_, 0, 0, 2);
  EXPECT_EQ(lp_.slack_up[0], 2.0);
  EXPECT_EQ(lp_.obj_nupd, nupd + 3);
}

TEST_F(RowBoundsTest, HugeRelativeChangeMarksRowsStale) {
  lpdata_update_row_lp_ubound(&lp_, 1, 1.0, 1e14);
  const double before = lp_.slack_lo[0];
  EXPECT_EQ(lp_.nrows_stale, 2);
  lpdata_update_row_lp_ubound(&lp_, 1, 1e14, 1.0);
  EXPECT_EQ(lp_.slack_lo[0], before);
  EXPECT_TRUE(lp_.row_flags[0] & LPD_ROW_STALE);
  EXPECT_TRUE(lp_.obj_flags & LPD_ROW_STALE);
  EXPECT_EQ(lp_.nrows_stale, 2);
  // The integer updaters never apply that test.
  ASSERT_EQ(lpdata_setup_rowbounds(&lp_, m_, work_.data(), 0, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(lp_.nrows_stale, 0);
  lpdata_update_row_ubound(&lp_, 1, 1, 100000);
  EXPECT_EQ(lp_.nrows_stale, 0);
}

TEST_F(RowBoundsTest, LargeStepSetsBigStepFlag) {
  // h = 2^31 + 0.5 > 1000: |t| >= 2^31 counts as fractional.
  lpdata_update_row_lp_lbound(&lp_, 0, 0.0, -2147483648.0);
  EXPECT_TRUE(lp_.row_flags[0] & LPD_ROW_BIGSTEP);
  // h > 1000 with an integral step: no flag.
  ASSERT_EQ(lpdata_setup_rowbounds(&lp_, m_, work_.data(), 0, nullptr, nullptr, nullptr), 1);
  lpdata_update_row_lp_ubound(&lp_, 0, 2001.0, 1.0);
  EXPECT_FALSE(lp_.row_flags[0] & LPD_ROW_BIGSTEP);
  lpdata_update_row_lp_ubound(&lp_, 0, 2001.5, 1.0);
  EXPECT_TRUE(lp_.row_flags[0] & LPD_ROW_BIGSTEP);
}

TEST_F(RowBoundsTest, ObjectiveUpdateLimit) {
  struct {
    int obj_nnz;
    bool int_upper;
    int stale_after;  // 0: never
  } cases[] = {
      {100000, false, 25001}, {100, false, 10001}, {10, true, 0}, {10, false, 10001}};
  const int real_nnz = lp_.obj_nnz;
  for (const auto &c : cases) {
    lp_.obj_nnz = real_nnz;
    ASSERT_EQ(lpdata_setup_rowbounds(&lp_, m_, work_.data(), 0, nullptr, nullptr, nullptr), 1);
    lp_.obj_nnz = c.obj_nnz;  // the limit reads only the count
    int stale_at = 0;
    for (int k = 1; k <= 26000 && stale_at == 0; k++) {
      if (c.int_upper)
        lpdata_update_row_ubound(&lp_, 0, k & 1 ? 1 : 0, k & 1 ? 0 : 1);
      else if (c.obj_nnz == 10)
        lpdata_update_row_lbound(&lp_, 0, k & 1 ? 0 : 1, k & 1 ? 1 : 0);
      else
        lpdata_update_row_lp_ubound(&lp_, 0, k & 1 ? 1 : 0, k & 1 ? 0 : 1);
      if (lp_.obj_flags & LPD_ROW_STALE) stale_at = k;
    }
    EXPECT_EQ(stale_at, c.stale_after) << c.obj_nnz;
  }
  lp_.obj_nnz = real_nnz;
}

TEST_F(RowBoundsTest, OutwardRoundingOnlyInRows) {
  const double lb[] = {0, 0}, ub[] = {1e16, 1}, rhs[] = {4, 0, -1};
  lpdata_setup_rowbounds_irow(&lp_, rhs, lb, ub, nullptr, nullptr, nullptr, 0, nullptr);
  EXPECT_EQ(lp_.slack_lo[0], 4.0 - 1e16 * 1.0000000000000002 - 1.0);
  lpdata_setup_rowbounds_obj(&lp_, lb, ub, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(lp_.obj_slack_lo, -1e16 - 2.0);
}

// Candidates for x1 from row 0 (x1 + x2 <= 0.5 by the passed right-hand
// side): the exact recomputation gives the upper bound 0.5 and no lower one.
TEST_F(RowBoundsTest, RecalNewBoundsRecomputesDoubtfulCandidates) {
  const double lb[] = {0, 0}, ub[] = {1, 1}, rhs[] = {0.5, 0, -1};
  struct {
    int row_class;
    double cand_lb, cand_ub;
    int lb_found, ub_found;
    double new_lb, new_ub;
    bool stale;
  } cases[] = {
      {'L', 0.6, 0.3, 0, 1, 0.6, 0.5, true},   // crossing: recomputed
      {3, 0.6, 0.3, 1, 1, 0.6, 0.3, false},    // GUB rows are never recomputed
      {'L', 0.2, 0.7, 1, 1, 0.2, 0.7, false},  // apart, short, no mark: kept
      {'L', 0.5, 0.5, 0, 1, 0.5, 0.5, false},  // equal candidates: confirmed
  };
  for (const auto &c : cases) {
    ASSERT_EQ(lpdata_setup_rowbounds(&lp_, m_, work_.data(), 0, nullptr, nullptr, nullptr), 1);
    lp_.row_class[0] = static_cast<unsigned char>(c.row_class);
    int lf = 1, uf = 1;
    double nl = c.cand_lb, nu = c.cand_ub;
    recal_new_bounds(&lp_, lb, ub, rhs, nullptr, nullptr, 0.0, 1.0, -1e30, 1e30, nullptr, nullptr,
                     &lf, &uf, &nl, &nu, 0, 0, 0, 1, 1);
    EXPECT_EQ(lf, c.lb_found) << c.cand_lb;
    EXPECT_EQ(uf, c.ub_found) << c.cand_lb;
    EXPECT_DOUBLE_EQ(nl, c.new_lb) << c.cand_lb;
    EXPECT_DOUBLE_EQ(nu, c.new_ub) << c.cand_lb;
    EXPECT_EQ((lp_.row_flags[0] & LPD_ROW_STALE) != 0, c.stale) << c.cand_lb;
  }
}

TEST_F(RowBoundsTest, CoefficientRange) {
  std::vector<double> rmax(3);
  lpdata_set_rmax(&lp_, rmax.data(), nullptr);
  EXPECT_EQ(lp_.coef_range, 1.0);
  EXPECT_EQ(lp_.coef_range_row, -1);
  EXPECT_EQ(rmax[0], 1.0);
  lp_.arow->vals[lp_.arow->adjlist[2]] = 8.0;  // row 2: 8 x1 - x2
  const int mask[] = {-1, 0};
  lpdata_set_rmax(&lp_, rmax.data(), mask);
  EXPECT_EQ(lp_.coef_range, 8.0);
  EXPECT_EQ(lp_.coef_range_row, 2);
  EXPECT_EQ(rmax[2], 1.0);
  // A stored zero skips its row's ratio.
  lp_.arow->vals[lp_.arow->adjlist[2] + 1] = 0.0;
  lpdata_set_rmax(&lp_, rmax.data(), nullptr);
  EXPECT_EQ(lp_.coef_range_row, -1);
}

TEST_F(RowBoundsTest, InfeasibleRowTest) {
  // x1 + x2 <= -1 over [0, 1] cannot hold.
  lp_.slack_up[0] = -1.0;
  std::vector<int> marks(3);
  EXPECT_EQ(lpdata_test_infeas_rows(&lp_, marks.data(), 1e-9), ~0);
  EXPECT_EQ(marks[1], 1);  // free row
  ASSERT_EQ(lpdata_setup_rowbounds(&lp_, m_, work_.data(), 0, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(lpdata_test_infeas_rows(&lp_, nullptr, 1e-9), 0);
}

}  // namespace
