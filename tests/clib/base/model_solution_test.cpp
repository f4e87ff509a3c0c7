// Solution records and their getters, exercised without a solver by
// filling the records the way a solver would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "bnb/c/cutpool.h"
#include "clib/base/getters.h"
#include "clib/base/model.h"
#include "clib/base/sol_records.h"
#include "varno.h"

namespace {

class SolutionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = VXcreateEnv(&err);
    ASSERT_NE(env_, nullptr);
    m_ = VXcreateModel(env_, &err);
    ASSERT_NE(m_, nullptr);
    const double c[] = {1, 2, 3}, b[] = {4, 5};
    const char t[] = {'L', 'E'};
    const int beg[] = {0, 2, 3, 4};
    const int row[] = {0, 1, 1, 0};
    const double val[] = {1, 1, 2, 3};
    ASSERT_EQ(VXloadLPData(m_, 2, 3, 1, 0, c, b, t, 4, beg, nullptr, val, row, nullptr, nullptr),
              0);
  }
  void TearDown() override {
    VXdeleteModel(&m_);
    VXdeleteEnv(&env_);
  }
  // Stores a finished solve: x = (1,2,3), y = (-1,-2), slacks (0.5,0),
  // reduced costs (0.1,0.2,0.3), a basis, objective 14.
  void Solve() {
    ASSERT_EQ(VXallocateSolution(m_), 0);
    sol_t *s = m_->sol;
    for (int j = 0; j < 3; j++) {
      s->x[j] = j + 1;
      s->dj[j] = 0.1 * (j + 1);
      s->cstatus[j] = j == 2 ? VX_BASTYPE_ATLO : j;
    }
    for (int i = 0; i < 2; i++) {
      s->y[i] = -(i + 1);
      s->slacks[i] = i == 0 ? 0.5 : 0.0;
      s->rstatus[i] = VX_BASTYPE_ATUP;
    }
    s->pobj = s->dobj = 14;
    s->model_status = VX_STATUS_OPTIMAL;
    s->primal_status = VX_STATUS_OPTIMAL;
    s->basic_status = VX_STATUS_BASIC_OPTIMAL;
    s->method = VX_METHOD_DSIMPLEX + 1;
    s->sim_iter = 7.9;
  }
  pVXenv env_ = nullptr;
  pVXmodel m_ = nullptr;
};

TEST_F(SolutionTest, GettersCopyWhatTheSolverStored) {
  Solve();
  double x[3], y[2], s[2], d[3], obj = 0;
  ASSERT_EQ(VXgetPrimalSolution(m_, x), 0);
  ASSERT_EQ(VXgetDualSolution(m_, y), 0);
  ASSERT_EQ(VXgetSlacks(m_, s), 0);
  ASSERT_EQ(VXgetReducedCosts(m_, d), 0);
  ASSERT_EQ(VXgetObjective(m_, &obj), 0);
  EXPECT_EQ(x[2], 3.0);
  EXPECT_EQ(y[1], -2.0);
  EXPECT_EQ(s[0], 0.5);
  EXPECT_DOUBLE_EQ(d[1], 0.2);
  EXPECT_EQ(obj, 14.0);
  int cs[3], rs[2];
  ASSERT_EQ(VXgetBasis(m_, cs, rs), 0);
  EXPECT_EQ(cs[2], VX_BASTYPE_ATLO);
  EXPECT_EQ(rs[0], VX_BASTYPE_ATUP);
  double zeros[3] = {9, 9, 9};
  ASSERT_EQ(VXgetReducedCostsCone(m_, zeros), 0);
  EXPECT_EQ(zeros[0], 0.0) << "a model without cones gets zeros";
  double v[3];
  ASSERT_EQ(VXgetSolution(m_, VX_SOLUTION_DUAL, v), 0);
  EXPECT_EQ(v[0], -1.0);
  EXPECT_EQ(VXgetSolution(m_, VX_SOLUTION_IPM_DUAL, v), VXERR_INFO_NOT_AVAILABLE);
  v[0] = 42;
  EXPECT_EQ(VXgetSolution(m_, 19, v), 0);
  EXPECT_EQ(v[0], 42.0) << "an unknown kind copies nothing";

  int i = 0;
  double dv = 0;
  ASSERT_EQ(VXgetInfo(m_, VX_IINFO_METHOD, &i), 0);
  EXPECT_EQ(i, VX_METHOD_DSIMPLEX);
  ASSERT_EQ(VXgetInfo(m_, VX_IINFO_SIM_ITER, &i), 0);
  EXPECT_EQ(i, 7);
  ASSERT_EQ(VXgetInfo(m_, VX_DINFO_POBJ, &dv), 0);
  EXPECT_EQ(dv, 14.0);
  ASSERT_EQ(VXgetInfo(m_, VX_IINFO_MODEL_STATUS, &i), 0);
  EXPECT_EQ(i, VX_STATUS_OPTIMAL);
  char text[256];
  ASSERT_EQ(VXgetInfo(m_, VX_SINFO_SIM_THREAD_LOAD, text), 0);
  EXPECT_STREQ(text, "|100%|");
  m_->sol->thread_share = static_cast<double *>(std::malloc(2 * sizeof(double)));
  m_->sol->thread_share[0] = m_->sol->thread_share[1] = 3;
  m_->sol->sim_threads = 2;
  ASSERT_EQ(VXgetInfo(m_, VX_SINFO_SIM_THREAD_LOAD, text), 0);
  EXPECT_STREQ(text, "|50%|50%|");
}

TEST_F(SolutionTest, StatusRulesOfTheGetters) {
  double x[3];
  int st = -1;
  // Record allocated but nothing stored: primal status 13.
  ASSERT_EQ(VXallocateSolution(m_), 0);
  EXPECT_EQ(VXgetPrimalSolution(m_, x), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXgetSolutionStatus(m_, &st), 0);
  EXPECT_EQ(st, VX_STATUS_UNLOADED);
  EXPECT_EQ(VXgetSolutionStatus(m_, nullptr), 0);
  Solve();
  m_->sol->model_status = VX_STATUS_INFORUNB;
  EXPECT_EQ(VXgetPrimalSolution(m_, x), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXgetSolutionStatus(m_, &st), 0);
  m_->sol->model_status = VX_STATUS_OPTIMAL;
  int row = 0;
  EXPECT_EQ(VXgetErrorRowIndex(m_, &row), VXERR_INFO_NOT_AVAILABLE);
  m_->sol->model_status = VX_STATUS_NUMERICAL_ERROR;
  m_->sol->error_row = 1;
  ASSERT_EQ(VXgetErrorRowIndex(m_, &row), 0);
  EXPECT_EQ(row, 1);
  m_->sol->model_status = VX_STATUS_OPTIMAL;
  // Inside a callback of an internal working copy the getters refuse.
  m_->cb_loc = -1;
  EXPECT_EQ(VXgetPrimalSolution(m_, x), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXgetSolutionStatus(m_, &st), VXERR_INFO_NOT_AVAILABLE);
  m_->cb_loc = 0;
  // Only the row statuses asked: a missing column array does not matter.
  int rs[2];
  std::free(m_->sol->cstatus);
  m_->sol->cstatus = nullptr;
  EXPECT_EQ(VXgetBasis(m_, nullptr, rs), 0);
  int cs[3];
  EXPECT_EQ(VXgetBasis(m_, cs, rs), VXERR_INFO_NOT_AVAILABLE);
}

TEST_F(SolutionTest, LoadingDataKeepsOldValuesAsUnknown) {
  Solve();
  const int r[] = {-1}, c[] = {0};
  const double v[] = {2};
  ASSERT_EQ(VXloadQCData(m_, 1, r, c, c, v), 0);
  int st = 0;
  ASSERT_EQ(VXgetInfo(m_, VX_IINFO_MODEL_STATUS, &st), 0);
  EXPECT_EQ(st, VX_STATUS_LOADED);
  ASSERT_EQ(VXgetSolutionStatus(m_, &st), 0);
  EXPECT_EQ(st, VX_STATUS_UNKNOWN);
  double x[3];
  ASSERT_EQ(VXgetPrimalSolution(m_, x), 0);
  EXPECT_EQ(x[1], 2.0);
}

TEST_F(SolutionTest, ResizeKeepsValuesAndCountsCutRows) {
  Solve();
  // Pretend the model grew by two columns and the pool holds 50 cut rows.
  m_->cutpool->ncuts = 50;
  m_->cutpool->maxcuts = 2000;
  ASSERT_EQ(VXreallocateSolution(m_), 0);
  EXPECT_EQ(m_->sol->n_rows_cap, 2 + 50 + 1000);
  EXPECT_EQ(m_->sol->y[1], -2.0);
  EXPECT_EQ(m_->sol->n_rows, 2);
  EXPECT_EQ(m_->sol->primal_status, VX_STATUS_UNKNOWN);
  m_->cutpool->ncuts = 0;
  EXPECT_EQ(VXgopallocateSolution(m_), 0);
  EXPECT_EQ(m_->gopsol->GOPstatus, VX_STATUS_UNKNOWN);
  EXPECT_EQ(m_->gopsol->first_time, -1.0);
  ASSERT_EQ(VXallocateBlockInfo(&m_->blockinfo, 2, 3), 0);
  ASSERT_EQ(VXallocateBlockInfo(&m_->blockinfo, 2, 3), 0);
  EXPECT_STREQ(m_->blockinfo->title, "NO_TITLE");
  ASSERT_EQ(VXallocateIISInfo(m_), 0);
  ASSERT_EQ(VXallocateIUSInfo(m_), 0);
  EXPECT_EQ(m_->iusinfo->level, 2);
}

TEST_F(SolutionTest, IntegerSolutionStatusRule) {
  double x[3], obj = 0;
  ASSERT_EQ(VXmipallocateSolution(m_), 0);
  mipsol_t *s = m_->mipsol;
  EXPECT_EQ(s->mip_bestbound, -1e30);
  s->MIPstatus = VX_STATUS_INFEASIBLE;
  EXPECT_EQ(VXgetMIPSolution(m_, &obj, x), VXERR_INFO_NOT_AVAILABLE);
  s->MIPstatus = VX_STATUS_OPTIMAL;
  s->mip_obj = 3.5;
  s->x[0] = 1;
  ASSERT_EQ(VXgetMIPSolution(m_, &obj, x), 0);
  EXPECT_EQ(obj, 3.5);
  EXPECT_EQ(x[0], 1.0);
  int st = 0;
  s->feasible_mark = 2;
  ASSERT_EQ(VXgetMIPSolutionStatus(m_, &st), 0);
  EXPECT_EQ(st, VX_STATUS_FEASIBLE);
  s->status_override_set = 1;
  s->status_override = VX_STATUS_OPTIMAL;
  ASSERT_EQ(VXgetMIPSolutionStatus(m_, &st), 0);
  EXPECT_EQ(st, VX_STATUS_OPTIMAL);
  double gap = -1;
  s->mip_bestbound = 3.0;
  ASSERT_EQ(VXgetInfo(m_, VX_DINFO_MIP_REL_GAP, &gap), 0);
  EXPECT_DOUBLE_EQ(gap, 0.5 / 3.5);
  // A change of variable types drops the integer solution.
  ASSERT_EQ(VXloadVarType(m_, "ICC"), 0);
  EXPECT_EQ(m_->mipsol, nullptr);
}

TEST_F(SolutionTest, IntegerDualsComeFromTheirCache) {
  double y[2], dj[3];
  int cs[3], rs[2];
  EXPECT_EQ(VXgetMIPDualSolution(m_, y), VXERR_INFO_NOT_AVAILABLE);
  ASSERT_EQ(VXmipallocateSolution(m_), 0);
  m_->mipsol->MIPstatus = VX_STATUS_INFEASIBLE;
  EXPECT_EQ(VXgetMIPReducedCosts(m_, dj), VXERR_INFO_NOT_AVAILABLE);
  m_->mipsol->MIPstatus = VX_STATUS_FEASIBLE;
  // Nothing computes them yet: the request fails and leaves no cache.
  EXPECT_NE(VXgetMIPDualSolution(m_, y), 0);
  EXPECT_EQ(m_->mipsol->cache_y, nullptr);
  // A filled cache is copied.
  mipsol_t *s = m_->mipsol;
  s->cache_y = static_cast<double *>(std::calloc(2, sizeof(double)));
  s->cache_dj = static_cast<double *>(std::calloc(3, sizeof(double)));
  s->cache_rstatus = static_cast<int *>(std::calloc(2, sizeof(int)));
  s->cache_cstatus = static_cast<int *>(std::calloc(3, sizeof(int)));
  s->cache_y[1] = 7;
  s->cache_cstatus[2] = VX_BASTYPE_ATUP;
  ASSERT_EQ(VXgetMIPDualSolution(m_, y), 0);
  EXPECT_EQ(y[1], 7.0);
  ASSERT_EQ(VXgetMIPBasis(m_, cs, nullptr), 0);
  EXPECT_EQ(cs[2], VX_BASTYPE_ATUP);
  EXPECT_EQ(VXgetMIPBasis(m_, nullptr, nullptr), VXERR_ILLEGAL_NULL_POINTER);
  (void)rs;
}

}  // namespace
