// Solution summaries and the counters of the integer search, read from
// records filled the way a solver fills them.
#include <gtest/gtest.h>

#include "clib/base/model.h"
#include "clib/base/sol_records.h"
#include "varno.h"

namespace {

class SolutionInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = VXcreateEnv(&err);
    ASSERT_NE(env_, nullptr);
    m_ = VXcreateModel(env_, &err);
    ASSERT_NE(m_, nullptr);
    const double c[] = {1, 2}, b[] = {4};
    const char t[] = {'L'};
    const int beg[] = {0, 1, 2};
    const int row[] = {0, 0};
    const double val[] = {1, 1};
    ASSERT_EQ(VXloadLPData(m_, 1, 2, 1, 0, c, b, t, 2, beg, nullptr, val, row, nullptr, nullptr),
              0);
  }
  void TearDown() override {
    VXdeleteModel(&m_);
    VXdeleteEnv(&env_);
  }
  // An integer search that found cuts of every family: the twelve listed
  // families count 1..12, the five others 101..105.
  mipsol_t *Search() {
    EXPECT_EQ(VXmipallocateSolution(m_), 0);
    mipsol_t *s = m_->mipsol;
    for (int k = 0; k < 12; k++) s->cut_count[k] = k + 1;
    s->cut_knapsur_cover = 101;
    s->cut_cardgub = 102;
    s->cut_soft_knap = 103;
    s->cut_lp_round = 104;
    s->cut_perspective = 105;
    for (int k = 0; k < 9; k++) s->cons_class[k] = 200 + k;
    s->sim_iter = 12.7;
    s->bar_iter = 3;
    s->nlp_iter = 0.5;
    s->lp_count = 9;
    s->branch_count = 4;
    s->MIPstatus = VX_STATUS_OPTIMAL;
    s->mip_obj = 17;
    return s;
  }
  pVXenv env_ = nullptr;
  pVXmodel m_ = nullptr;
};

TEST_F(SolutionInfoTest, CutCountOfEachFamily) {
  Search();
  const struct {
    int id, count;
  } kCases[] = {
      {VX_IINFO_MIP_CONTRA_CUTS, 1},       {VX_IINFO_MIP_OBJ_CUT, 2},
      {VX_IINFO_MIP_GUB_COVER_CUTS, 3},    {VX_IINFO_MIP_LIFT_CUTS, 4},
      {VX_IINFO_MIP_FLOW_COVER_CUTS, 5},   {VX_IINFO_MIP_GOMORY_CUTS, 6},
      {VX_IINFO_MIP_GCD_CUTS, 7},          {VX_IINFO_MIP_CLIQUE_CUTS, 8},
      {VX_IINFO_MIP_DISAGG_CUTS, 9},       {VX_IINFO_MIP_PLAN_LOC_CUTS, 10},
      {VX_IINFO_MIP_LATTICE_CUTS, 11},     {VX_IINFO_MIP_COEF_REDC_CUTS, 12},
      {VX_IINFO_MIP_KNAPSUR_COVER_CUTS, 101}, {VX_IINFO_MIP_CARDGUB_CUTS, 102},
      {VX_IINFO_MIP_SOFT_KNAP_CUTS, 103},  {VX_IINFO_MIP_LP_ROUND_CUTS, 104},
      {VX_IINFO_MIP_PERSPECTIVE_CUTS, 105}, {VX_IINFO_MIP_BASIS_CUTS, 0},
  };
  const int total = 78 + 515;
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.id);
    int n = -1;
    ASSERT_EQ(VXgetCutCount(m_, c.id, &n), 0);
    EXPECT_EQ(n, c.count);
    int info = -1;
    ASSERT_EQ(VXgetInfo(m_, c.id, &info), 0);
    EXPECT_EQ(info, c.count);
  }
  // Any other type, and the total item, give the sum of all families.
  const int kOther[] = {-1, 0, VX_IINFO_MIP_NUM_TOTAL_CUTS, VX_IINFO_MIP_GUB_CONS, 99999};
  for (int type : kOther) {
    int n = -1;
    ASSERT_EQ(VXgetCutCount(m_, type, &n), 0);
    EXPECT_EQ(n, total) << type;
  }
  int info = -1;
  ASSERT_EQ(VXgetInfo(m_, VX_IINFO_MIP_NUM_TOTAL_CUTS, &info), 0);
  EXPECT_EQ(info, total);
  EXPECT_EQ(VXgetCutCount(m_, -1, nullptr), VXERR_ILLEGAL_NULL_POINTER);
}

TEST_F(SolutionInfoTest, CutAndClassItemsFollowTheLinkedRecord) {
  mipsol_t *own = Search();
  mipsol_t linked = *own;  // a second record with other counts
  for (int k = 0; k < 12; k++) linked.cut_count[k] = 1000;
  linked.cut_knapsur_cover = linked.cut_cardgub = linked.cut_soft_knap = 0;
  linked.cut_lp_round = linked.cut_perspective = 0;
  for (int k = 0; k < 9; k++) linked.cons_class[k] = 7;
  own->cut_source = &linked;
  int n = -1;
  ASSERT_EQ(VXgetInfo(m_, VX_IINFO_MIP_GOMORY_CUTS, &n), 0);
  EXPECT_EQ(n, 1000);
  ASSERT_EQ(VXgetInfo(m_, VX_IINFO_MIP_NUM_TOTAL_CUTS, &n), 0);
  EXPECT_EQ(n, 12000);
  ASSERT_EQ(VXgetInfo(m_, VX_IINFO_MIP_KNAP_CONS, &n), 0);
  EXPECT_EQ(n, 7);
  EXPECT_EQ(m_->mipsol, own);  // the model's own record is back in place
  // The direct query reads the model's own record.
  ASSERT_EQ(VXgetCutCount(m_, VX_IINFO_MIP_GOMORY_CUTS, &n), 0);
  EXPECT_EQ(n, 6);
  own->cut_source = nullptr;
  ASSERT_EQ(VXgetInfo(m_, VX_IINFO_MIP_GUB_CONS, &n), 0);
  EXPECT_EQ(n, 200);
  ASSERT_EQ(VXgetInfo(m_, VX_IINFO_MIP_CONT_CONS, &n), 0);
  EXPECT_EQ(n, 208);
}

TEST_F(SolutionInfoTest, IterationBranchAndLpCounts) {
  Search();
  double spx = 0, bar = 0, nlp = 0;
  ASSERT_EQ(VXgetMIPIterCount(m_, &spx, &bar, &nlp), 0);
  EXPECT_EQ(spx, 12.7);
  EXPECT_EQ(bar, 3.0);
  EXPECT_EQ(nlp, 0.5);
  int n = 0;
  ASSERT_EQ(VXgetBranchCount(m_, &n), 0);
  EXPECT_EQ(n, 4);
  ASSERT_EQ(VXgetLPCount(m_, &n), 0);
  EXPECT_EQ(n, 9);
  EXPECT_EQ(VXgetMIPIterCount(m_, nullptr, nullptr, nullptr), 0);
}

TEST_F(SolutionInfoTest, IntegerStatusRule) {
  mipsol_t *s = Search();
  const struct {
    int status, mark, override_set, override_status, expected;
  } kCases[] = {
      {VX_STATUS_OPTIMAL, 0, 0, 0, VX_STATUS_OPTIMAL},
      {VX_STATUS_UNKNOWN, 1, 0, 0, VX_STATUS_UNKNOWN},
      {VX_STATUS_UNKNOWN, 2, 0, 0, VX_STATUS_FEASIBLE},
      {VX_STATUS_OPTIMAL, 3, 0, 0, VX_STATUS_FEASIBLE},
      {VX_STATUS_UNKNOWN, 2, 1, VX_STATUS_INFEASIBLE, VX_STATUS_INFEASIBLE},
  };
  for (const auto &c : kCases) {
    s->MIPstatus = c.status;
    s->feasible_mark = c.mark;
    s->status_override_set = c.override_set;
    s->status_override = c.override_status;
    int st = -1, info = -1;
    double obj = 0;
    ASSERT_EQ(VXgetCurrentMIPSolutionInfo(m_, &st, &obj, nullptr, nullptr, nullptr, nullptr,
                                          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                          nullptr),
              0);
    EXPECT_EQ(st, c.expected);
    EXPECT_EQ(obj, 17.0);
    ASSERT_EQ(VXgetInfo(m_, VX_IINFO_MIP_STATUS, &info), 0);
    EXPECT_EQ(info, st);
  }
}

TEST_F(SolutionInfoTest, UnloadedModelAnswersNothing) {
  Search();
  m_->status = VXI_MODEL_UNLOADED;
  int n = 0;
  double d = 0;
  EXPECT_EQ(VXgetCutCount(m_, -1, &n), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXgetBranchCount(m_, &n), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXgetMIPIterCount(m_, &d, &d, &d), VXERR_INFO_NOT_AVAILABLE);
  m_->status = 0;
}

TEST_F(SolutionInfoTest, ContinuousSummaryRules) {
  ASSERT_EQ(VXallocateSolution(m_), 0);
  sol_t *s = m_->sol;
  // A fresh record: no method, statuses UNLOADED, zero counts.
  {
    int meth = 0, spx = -1, ps = 0, ds = 0, bs = 0;
    double pobj = -1, pinf = -1;
    ASSERT_EQ(VXgetSolutionInfo(m_, &meth, nullptr, &spx, nullptr, nullptr, &ps, &ds, &bs, &pobj,
                                nullptr, &pinf, nullptr),
              0);
    EXPECT_EQ(meth, -1);
    EXPECT_EQ(spx, 0);
    EXPECT_EQ(ps, VX_STATUS_UNLOADED);
    EXPECT_EQ(ds, VX_STATUS_UNLOADED);
    EXPECT_EQ(bs, VX_STATUS_UNLOADED);
    EXPECT_EQ(pobj, 0.0);
    EXPECT_EQ(pinf, 0.0);
  }
  // Unknown status without a recorded method: nothing to report.
  s->primal_status = VX_STATUS_UNKNOWN;
  s->method = 0;
  int meth = 0;
  EXPECT_EQ(VXgetSolutionInfo(m_, &meth, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr, nullptr, nullptr),
            VXERR_INFO_NOT_AVAILABLE);
  // Loaded status with a method recorded is inconsistent: nothing either.
  s->primal_status = VX_STATUS_LOADED;
  s->method = 2;
  EXPECT_EQ(VXgetSolutionInfo(m_, &meth, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr, nullptr, nullptr),
            VXERR_INFO_NOT_AVAILABLE);
  // A finished solve: counts truncated, the method shifted back by one.
  s->primal_status = s->dual_status = VX_STATUS_OPTIMAL;
  s->basic_status = VX_STATUS_BASIC_OPTIMAL;
  s->method = VX_METHOD_PSIMPLEX + 1;
  s->sim_iter = 7.9;
  s->bar_iter = 3e10;  // saturates
  s->elapsed.sec = 3;
  s->pobj = 5;
  int spx = 0, bar = 0, nlp = -1, el = 0, bs = 0;
  double pobj = 0;
  ASSERT_EQ(VXgetSolutionInfo(m_, &meth, &el, &spx, &bar, &nlp, nullptr, nullptr, &bs, &pobj,
                              nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(meth, VX_METHOD_PSIMPLEX);
  EXPECT_EQ(el, 3);
  EXPECT_EQ(spx, 7);
  EXPECT_EQ(bar, 2147483647);
  EXPECT_EQ(nlp, 0);
  EXPECT_EQ(bs, VX_STATUS_BASIC_OPTIMAL);
  EXPECT_EQ(pobj, 5.0);
  // Without a record.
  VXdeleteSolution(&m_->sol);
  EXPECT_EQ(VXgetIterCount(m_, &spx, &bar, &nlp), VXERR_INFO_NOT_AVAILABLE);
}

}  // namespace
