// Cut attributes and activity, slack tracking and scans, slack bounds,
// and the edits and deletion of cuts.
#include <gtest/gtest.h>

#include <vector>

#include "cut_fixture.h"

namespace {

TEST(CutAttrTest, FlagsClassesAndBadIndices) {
  CutFixture f;
  ASSERT_EQ(f.Add({{1, 0}, {0, 1}}, "LG", {1, 2}), 0);
  const int cuts[] = {0, 1, 2, -1};
  const char bits[] = {8, 16, 32, 64};
  VXsetCutsFlag(f.m, 4, cuts, bits);
  char out[4] = {'a', 'b', 'c', 'd'};
  VXgetCutsFlag(f.m, 4, cuts, out);
  EXPECT_EQ(out[0], 8);
  EXPECT_EQ(out[1], 16);
  EXPECT_EQ(out[2], 'c');  // index ncuts: untouched
  EXPECT_EQ(out[3], 'd');
  VXunsetCutsFlag(f.m, 1, cuts, bits);
  VXgetCutsFlag(f.m, 1, cuts, out);
  EXPECT_EQ(out[0], 0);
  const char codes[] = {16, 23};
  VXsetCutsClass(f.m, 2, cuts, codes);
  VXgetCutsClass(f.m, 2, cuts, out);
  EXPECT_EQ(out[1], 23);
  VXgetCutsConsType(f.m, 2, cuts, out);
  EXPECT_EQ(out[1], 'G');
  double rhs[2];
  VXgetCutsRHS(f.m, 2, cuts, rhs);
  EXPECT_EQ(rhs[1], 2);
  cp_mark_cut_as_notouch(f.m, 1);
  cp_mark_cut_as_notouch(f.m, 1);
  cp_mark_cut_as_notouch(f.m, 7);
  EXPECT_EQ(f.pool()->notouch_count, 1);
}

TEST(CutAttrTest, ActivityRules) {
  CutFixture f;
  const char active[] = {1, 0, 0};
  ASSERT_EQ(f.Add({{1, 0}, {0, 1}, {1, 1}}, "LLL", {1, 1, 1}, active), 0);
  const int c2[] = {2};
  VXsetCutsPermActive(f.m, 1, c2);
  EXPECT_EQ(f.pool()->active[2], 2);
  EXPECT_TRUE(f.pool()->flag[2] & CUTF_NOTOUCH);
  VXunsetCutsActive(f.m, 1, c2);  // 2 stays active
  EXPECT_EQ(f.pool()->active[2], 2);
  VXsetCutsActive(f.m, 1, c2);  // 2 becomes 1
  EXPECT_EQ(f.pool()->active[2], 1);
  const int c0[] = {0};
  f.pool()->slack_count[0] = 5;
  VXunsetCutsActive(f.m, 1, c0);
  EXPECT_EQ(f.pool()->active[0], 0);
  EXPECT_EQ(f.pool()->slack_count[0], 0);
}

TEST(CutAttrTest, TypeListRefusesBadEntries) {
  CutFixture f;
  ASSERT_EQ(f.Add({{1, 1}}, "L", {1}), 0);
  ASSERT_EQ(VXuseCuts(f.m), 0);
  const int nc = 1;
  const int rows[] = {1, 1};
  EXPECT_EQ(VXmodifyCutsType_prob(f.m, &nc, 2, rows, "GQ"), VXERR_PARAMETER_OUT_OF_RANGE);
  char type = 0, nlp = 0;
  double rhs = 0;
  VXgetConstraintDatai(f.m, 1, &type, &nlp, &rhs);
  EXPECT_EQ(type, 'G');  // entries before the bad one stay applied
  const int bad[] = {2};
  EXPECT_EQ(VXmodifyCutsType_prob(f.m, &nc, 1, bad, "L"), VXERR_INDEX_OUT_OF_RANGE);
  VXunuseCuts(f.m);
}

TEST(CutSlackTest, SlackCounterAndBasisReconciliation) {
  CutFixture f;
  const char active[] = {1, 0, 1};
  ASSERT_EQ(f.Add({{1, 0}, {0, 1}, {1, 1}}, "LLL", {1, 1, 1}, active), 0);
  f.pool()->flag[2] = CUTF_BRANCH;
  const int status[] = {0, 0, 0, -1};  // model row basic, cut rows basic, basic, nonbasic
  VXupdateSlackCounter(f.m, status);
  VXupdateSlackCounter(f.m, status);
  EXPECT_EQ(f.pool()->slack_count[0], 2);
  EXPECT_EQ(f.pool()->slack_count[1], 0);  // inactive: not counted
  const int flip[] = {0, 0, -1, 0};
  EXPECT_EQ(VXcheckBasisSlackCounter(f.m, flip, 2, 0, 1), 1);
  EXPECT_EQ(f.pool()->active[0], 0);  // basic and slack long enough
  EXPECT_EQ(f.pool()->active[1], 1);  // nonbasic: activated
  EXPECT_EQ(f.pool()->active[2], 1);  // branching cuts are left alone
  VXresetSlackCounter(f.m);
  EXPECT_EQ(f.pool()->slack_count[0], 0);
}

TEST(CutSlackTest, ViolatedInactiveCutsAndLengthLimit) {
  struct {
    double x0;
    int listed;
  } cases[] = {{0.003, 0}, {0.006, 1}};
  for (const auto &c : cases) {
    CutFixture f;
    std::vector<int> ind(150, 0);
    std::vector<double> val(150, 1.0 / 150);
    ASSERT_EQ(f.AddSparse(ind, val, 'L', 0), 0);
    f.pool()->active[0] = 0;
    const double x[] = {c.x0, 0}, lb[] = {0, 0}, ub[] = {1, 1};
    int out[1], count = -1;
    EXPECT_EQ(cp_check_for_vio_cuts(f.m, x, lb, ub, out, &count, 0.001, 1, 100), c.listed);
    EXPECT_EQ(count, c.listed);
  }
}

TEST(CutSlackTest, FoldingFixedColumns) {
  for (bool notouch : {true, false}) {
    CutFixture f;
    ASSERT_EQ(f.Add({{2, 1}}, "L", {3}), 0);
    f.pool()->active[0] = 0;
    if (notouch) cp_mark_cut_as_notouch(f.m, 0);
    f.m->cut_rows_current = 1;
    const double x[] = {1, 0.5}, lb[] = {1, 0}, ub[] = {1, 1};  // x fixed at 1
    int out[1], count = 0;
    cp_check_for_vio_cuts(f.m, x, lb, ub, out, &count, 0.001, 1, -1);
    EXPECT_EQ(f.Vals(0)[0], notouch ? 2.0 : 0.0);
    EXPECT_EQ(f.pool()->rhs[0], notouch ? 3.0 : 1.0);
    EXPECT_EQ(f.m->cut_rows_current, notouch ? 1 : 0);
  }
}

TEST(CutSlackTest, SlackBounds) {
  CutFixture f;
  ASSERT_EQ(f.AddSparse({0}, {2}, 'G', 1), 0);
  ASSERT_EQ(f.AddSparse({0}, {2}, 'E', 1), 0);
  ASSERT_EQ(f.AddSparse({0}, {1}, 'L', 2e8), 0);
  const double lb[] = {0, 0}, ub[] = {3, 1}, ubinf[] = {1e30, 1};
  EXPECT_EQ(cp_cal_slack_bound(f.m, 0, lb, ub), 5.0);
  EXPECT_EQ(cp_cal_slack_bound(f.m, 0, lb, ubinf), 1e30);
  cp_cal_slack_bounds(f.m, 0, lb, ub);
  EXPECT_EQ(cp_get_slack_bound(f.m, 0), 5.0);
  EXPECT_EQ(cp_get_slack_bound(f.m, 1), 0.0);
  EXPECT_EQ(cp_get_slack_bound(f.m, 2), 1e30);  // 2e8 is not kept
  EXPECT_EQ(cp_set_slack_bound(f.m, 0, 7.0), 5.0);
  EXPECT_EQ(cp_set_slack_bound(f.m, 0, 4.0), 4.0);
  EXPECT_EQ(cp_get_slack_bound(f.m, 9), 1e30);
  EXPECT_EQ(cp_get_cut_coef_max(f.m, 0), 2.0);
  EXPECT_EQ(cp_get_cut_coef_max(f.m, 9), 1.0);
}

TEST(CutSlackTest, SlackActiveCutsSkipBranchingCuts) {
  CutFixture f;
  ASSERT_EQ(f.Add({{1, 0}, {0, 1}}, "LL", {1, 1}), 0);
  f.pool()->flag[1] = CUTF_BRANCH;
  const double x[] = {0.1, 0.1};
  cp_vio_pair_t out[2];
  int count = 0;
  EXPECT_EQ(cp_check_for_inactive_cuts(f.m, x, nullptr, nullptr, out, &count, 1e-3, 2, 0), 1);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(out[0].cut, 0);
  EXPECT_NEAR(out[0].viol, 0.9, 1e-12);
  double v[2];
  const int cuts[] = {0, 5};
  const double y[] = {2, 0};
  VXgetCutsViolation(f.m, 2, cuts, y, v, 0);
  EXPECT_EQ(v[0], 1.0);
  EXPECT_EQ(v[1], 0.0);
}

TEST(CutEditTest, CoefficientEdits) {
  CutFixture f(10);
  ASSERT_EQ(f.AddSparse({2, 5, 9}, {1, 1, 1}, 'L', 1), 0);
  ASSERT_EQ(f.AddSparse({1, 3}, {1, 1}, 'L', 1), 0);
  ASSERT_EQ(VXinsertCutsAij(f.m, 0, 7, 4.0), 0);
  EXPECT_EQ(f.Cols(0), (std::vector<int>{2, 5, 7, 9}));
  EXPECT_EQ(f.Vals(0), (std::vector<double>{1, 1, 4, 1}));
  EXPECT_EQ(f.Cols(1), (std::vector<int>{1, 3}));
  EXPECT_EQ(f.pool()->coef_max[0], 4.0);
  EXPECT_EQ(VXmodifyCutsAij(f.m, 0, 4, 1.0), VXERR_PARAMETER_OUT_OF_RANGE);
  EXPECT_EQ(VXmodifyCutsAij(f.m, 0, 5, 0.0), 0);  // not the last cut: zero stays
  EXPECT_EQ(f.Cols(0).size(), 4u);
  ASSERT_EQ(VXinsertCutsAij(f.m, 1, 6, 0.0), 0);  // zero for an absent column
  ASSERT_EQ(VXinsertCutsAij(f.m, 1, 6, 2.0), 0);
  EXPECT_EQ(VXmodifyCutsAij(f.m, 1, 1, 0.0), 0);  // last cut: zeros removed
  EXPECT_EQ(f.Cols(1), (std::vector<int>{3, 6}));
  EXPECT_EQ(f.pool()->coef_max[1], 2.0);
  EXPECT_EQ(VXmodifyCutsAij(f.m, 7, 1, 0.0), 0);  // bad index: nothing
}

TEST(CutEditTest, ReplaceAndRewrite) {
  CutFixture f(4);
  ASSERT_EQ(f.AddSparse({0, 1, 2}, {1, 1, 1}, 'L', 1), 0);
  const int ind[] = {3, 2, 1, 0};
  const double val[] = {5, 5, 5, 5};
  EXPECT_EQ(VXreplaceCut(f.m, 0, 4, ind, val, 'G', 2, 3), 0);
  EXPECT_EQ(f.pool()->type[0], 'L');
  EXPECT_EQ(VXreplaceCut(f.m, 0, 2, ind, val, 'G', 2, 3), 1);
  EXPECT_EQ(f.Cols(0), (std::vector<int>{3, 2, 2}));
  EXPECT_EQ(f.Vals(0), (std::vector<double>{5, 5, 0}));
  EXPECT_EQ(f.pool()->class_code[0], 3);
  std::vector<int> work(4, 0);
  const int out_ind[] = {0};
  const double one[] = {1};
  EXPECT_EQ(cp_modifyCut(f.m, 0, 'E', 1, out_ind, one, 9, work.data()),
            VXERR_PARAMETER_OUT_OF_RANGE);
  EXPECT_EQ(f.pool()->type[0], 'G');
  EXPECT_EQ(f.pool()->rhs[0], 2);
  const int in_ind[] = {2};
  const double seven[] = {7};
  EXPECT_EQ(cp_modifyCut(f.m, 0, 'E', 1, in_ind, seven, 9, work.data()), 0);
  EXPECT_EQ(f.Vals(0), (std::vector<double>{0, 7, 7}));
  EXPECT_EQ(f.pool()->type[0], 'E');
  EXPECT_EQ(f.pool()->rhs[0], 9);
}

TEST(CutEditTest, DeleteAndFold) {
  CutFixture f(3);
  ASSERT_EQ(f.AddSparse({0, 1}, {1, 0}, 'L', 1), 0);
  ASSERT_EQ(f.AddSparse({1}, {1}, 'G', 2), 0);
  ASSERT_EQ(f.AddSparse({2}, {3}, 'E', 3), 0);
  f.m->cut_rows_current = 1;
  const int none[] = {-1, 3};
  EXPECT_EQ(VXdeleteCuts(f.m, 2, none), 0);
  EXPECT_EQ(f.pool()->ncuts, 3);
  EXPECT_EQ(f.m->cut_rows_current, 1);
  const int twice[] = {1, 1};
  EXPECT_EQ(VXdeleteCuts(f.m, 2, twice), 0);
  ASSERT_EQ(f.pool()->ncuts, 2);
  EXPECT_EQ(f.Cols(0), (std::vector<int>{0}));  // stored zero dropped
  EXPECT_EQ(f.pool()->type[1], 'E');
  EXPECT_EQ(f.pool()->rhs[1], 3);
  // Folding: column 2 fixed at 1; cut 1 is kept whole.
  ASSERT_EQ(f.AddSparse({2, 0}, {2, 0}, 'L', 5), 0);
  const double lb[] = {0, 0, 1}, ub[] = {1, 1, 1};
  EXPECT_EQ(cp_reduce_nnz_last_ncuts(f.m, 2, lb, ub, nullptr, 1), 1);
  EXPECT_EQ(f.Cols(1), (std::vector<int>{2}));
  EXPECT_TRUE(f.Cols(2).empty());
  EXPECT_EQ(f.pool()->rhs[2], 3);
  EXPECT_EQ(f.m->cut_rows_current, 0);
  VXdeleteFixed(f.m, lb, ub);
  EXPECT_TRUE(f.Cols(1).empty());
  EXPECT_EQ(f.pool()->rhs[1], 0);
}

}  // namespace
