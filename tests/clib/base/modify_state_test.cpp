// Unit tests of what the in-place modifications do to a model's derived
// data: solution statuses, the integer solution, the working-copy marks,
// the per-set state array and the all-or-nothing checks of list operations.
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "clib/base/model.h"
#include "clib/base/modify_common.h"
#include "clib/base/sol_records.h"
#include "clib/simplex/splex_pam.h"
#include "varno.h"

namespace {

class ModifyState : public ::testing::Test {
 protected:
  // 3 rows, 4 variables: x0 [0, 5], x1 [0.5, 1], x2 [-3, 7], x3 [2, 2].
  void SetUp() override {
    int err = -1;
    env_ = VXcreateEnv(&err);
    ASSERT_NE(env_, nullptr);
    m_ = VXcreateModel(env_, &err);
    ASSERT_NE(m_, nullptr);
    const double c[] = {1, 2, 3, 4}, b[] = {1, 2, 3};
    const char t[] = {'E', 'L', 'G'};
    const int beg[] = {0, 2, 3, 4, 5};
    const int row[] = {0, 2, 1, 2, 0};
    const double val[] = {1, 2, 3, 4, 5};
    const double l[] = {0, 0.5, -3, 2}, u[] = {5, 1, 7, 2};
    ASSERT_EQ(VXloadLPData(m_, 3, 4, VX_MIN, 0.0, c, b, t, 5, beg, nullptr, val, row, l, u), 0);
  }
  void TearDown() override {
    VXdeleteModel(&m_);
    VXdeleteEnv(&env_);
  }
  // Gives the model an optimal solution with a loaded basis and an optimal
  // integer solution.
  void Solved() {
    ASSERT_EQ(VXallocateSolution(m_), 0);
    m_->sol->model_status = VX_STATUS_OPTIMAL;
    m_->sol->primal_status = VX_STATUS_OPTIMAL;
    m_->sol->basic_status = VX_STATUS_BASIC_OPTIMAL;
    m_->sol->method = 3;
    m_->sol->pobj = 10.0;
    for (int j = 0; j < 4; j++) m_->sol->cstatus[j] = VX_BASTYPE_ATLO;
    for (int i = 0; i < 3; i++) m_->sol->rstatus[i] = i;
    ASSERT_EQ(VXmipallocateSolution(m_), 0);
    m_->mipsol->MIPstatus = VX_STATUS_OPTIMAL;
    m_->mipsol->mip_obj = 10.0;
  }
  pVXenv env_ = nullptr;
  pVXmodel m_ = nullptr;
};

TEST_F(ModifyState, VariableTypeChecksEveryEntryBeforeChangingAny) {
  Solved();
  int idx[] = {0, 1};
  const char bb[] = {'B', 'B'};
  EXPECT_EQ(VXmodifyVariableType(m_, 2, idx, bb), VXERR_BOUND_OUT_OF_RANGE);
  EXPECT_TRUE(m_->var_type == nullptr || m_->var_type[0] == 'C');
  EXPECT_EQ(m_->upper[0], 5.0);
  ASSERT_NE(m_->mipsol, nullptr);
  const char bad[] = {'I', 'Z'};
  EXPECT_EQ(VXmodifyVariableType(m_, 2, idx, bad), VXERR_PARAMETER_OUT_OF_RANGE);
  EXPECT_TRUE(m_->var_type == nullptr || m_->var_type[0] == 'C');
  int out[] = {0, 4};
  EXPECT_EQ(VXmodifyVariableType(m_, 2, out, bad), VXERR_INDEX_OUT_OF_RANGE);
  ASSERT_NE(m_->mipsol, nullptr);
  // [-3, 7] made binary becomes [0, 1] and the integer solution goes.
  int two[] = {2};
  const char b1[] = {'B'};
  ASSERT_EQ(VXmodifyVariableType(m_, 1, two, b1), 0);
  EXPECT_EQ(m_->lower[2], 0.0);
  EXPECT_EQ(m_->upper[2], 1.0);
  EXPECT_EQ(m_->var_type[2], 'B');
  EXPECT_EQ(m_->mipsol, nullptr);
  // The same letter again changes nothing and keeps a new integer solution.
  ASSERT_EQ(VXmipallocateSolution(m_), 0);
  ASSERT_EQ(VXmodifyVariableType(m_, 1, two, b1), 0);
  EXPECT_NE(m_->mipsol, nullptr);
}

TEST_F(ModifyState, PrioritiesAreAllOrNothing) {
  int idx[] = {0, 1, 9};
  int prio[] = {5, 6, 7};
  EXPECT_EQ(VXmodifyPriorities(m_, 3, idx, prio), VXERR_INDEX_OUT_OF_RANGE);
  EXPECT_TRUE(m_->var_pri == nullptr || (m_->var_pri[0] == 0 && m_->var_pri[1] == 0));
  ASSERT_EQ(VXmodifyPriorities(m_, 2, idx, prio), 0);
  EXPECT_EQ(m_->var_pri[0], 5);
  EXPECT_EQ(m_->var_pri[1], 6);
  EXPECT_EQ(VXmodifyPriorities(nullptr, 0, idx, prio), 0);
  EXPECT_EQ(VXmodifyPriorities(m_, 1, idx, nullptr), VXERR_ILLEGAL_NULL_POINTER);
}

TEST_F(ModifyState, RejectedListsLeaveSolutionsCurrent) {
  Solved();
  int idx[] = {0, 3};
  double v[] = {1.0, 2.0};
  EXPECT_EQ(VXmodifyRHS(m_, 2, idx, v), VXERR_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(m_->rhs[0], 1.0);
  EXPECT_EQ(m_->sol->primal_status, VX_STATUS_OPTIMAL);
  EXPECT_EQ(m_->mipsol->MIPstatus, VX_STATUS_OPTIMAL);
  int vidx[] = {0, 4};
  EXPECT_EQ(VXmodifyObjective(m_, 2, vidx, v), VXERR_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(m_->obj_coef[0], 1.0);
  EXPECT_NE(m_->mipsol, nullptr);
  const char t[] = {'L', 'Q'};
  int cidx[] = {0, 1};
  EXPECT_EQ(VXmodifyConstraintType(m_, 2, cidx, t), VXERR_PARAMETER_OUT_OF_RANGE);
  EXPECT_EQ(m_->con_type[0], 'E');
  EXPECT_EQ(m_->sol->model_status, VX_STATUS_OPTIMAL);
}

TEST_F(ModifyState, ValueChangesMarkSolutionsStale) {
  Solved();
  int i0[] = {0};
  double v[] = {4.0};
  ASSERT_EQ(VXmodifyRHS(m_, 1, i0, v), 0);
  EXPECT_EQ(m_->sol->primal_status, VX_STATUS_UNKNOWN);
  EXPECT_EQ(m_->sol->model_status, VX_STATUS_LOADED);
  EXPECT_EQ(m_->sol->basic_status, VX_STATUS_LOADED);
  EXPECT_EQ(m_->sol->method, 0);
  ASSERT_NE(m_->mipsol, nullptr);
  EXPECT_EQ(m_->mipsol->MIPstatus, VX_STATUS_UNKNOWN);
  const char g[] = {'G'};
  ASSERT_EQ(VXmodifyConstraintType(m_, 1, i0, g), 0);
  EXPECT_EQ(m_->sol->primal_status, VX_STATUS_LOADED);
  ASSERT_EQ(VXmodifyObjective(m_, 1, i0, v), 0);
  EXPECT_EQ(m_->mipsol, nullptr);
  EXPECT_EQ(m_->sol->model_status, VX_STATUS_UNKNOWN);
  // A count of 0 still runs the objective's post-processing.
  ASSERT_EQ(VXmipallocateSolution(m_), 0);
  ASSERT_EQ(VXmodifyObjective(m_, 0, nullptr, nullptr), 0);
  EXPECT_EQ(m_->mipsol, nullptr);
}

TEST_F(ModifyState, BranchAndBoundWorkingModelKeepsItsIntegerSolution) {
  Solved();
  m_->splex_pam->cuts_in_solution = 1;
  int i0[] = {0};
  double v[] = {4.0};
  ASSERT_EQ(VXmodifyObjective(m_, 1, i0, v), 0);
  ASSERT_NE(m_->mipsol, nullptr);
  ASSERT_EQ(VXmodifyUpperBounds(m_, 1, i0, v), 0);
  EXPECT_EQ(m_->mipsol->MIPstatus, VX_STATUS_OPTIMAL);
  int r0[] = {2};
  ASSERT_EQ(VXdeleteConstraints(m_, 1, r0), 0);
  EXPECT_EQ(m_->mipsol->MIPstatus, VX_STATUS_OPTIMAL);
  m_->splex_pam->cuts_in_solution = 0;
  int r1[] = {1};
  ASSERT_EQ(VXdeleteConstraints(m_, 1, r1), 0);
  EXPECT_EQ(m_->mipsol->MIPstatus, VX_STATUS_FEASIBLE);
}

TEST_F(ModifyState, BoundChangesFollowTheBasisStatuses) {
  Solved();
  // Same value: nothing at all is touched.
  int i0[] = {0};
  double same[] = {0.0};
  ASSERT_EQ(VXmodifyLowerBounds(m_, 1, i0, same), 0);
  EXPECT_EQ(m_->sol->model_status, VX_STATUS_OPTIMAL);
  EXPECT_EQ(m_->mipsol->MIPstatus, VX_STATUS_OPTIMAL);
  // Fixed variable x3 nonbasic: raising its lower bound puts it at upper.
  int i3[] = {3};
  double up[] = {2.5};
  ASSERT_EQ(VXmodifyLowerBounds(m_, 1, i3, up), 0);
  EXPECT_EQ(m_->sol->cstatus[3], VX_BASTYPE_ATUP);
  // x0 at lower: removing the lower bound with a finite upper gives at-upper;
  // removing the upper too leaves it free; a new upper bound puts it at upper.
  double none[] = {-1e35};
  ASSERT_EQ(VXmodifyLowerBounds(m_, 1, i0, none), 0);
  EXPECT_EQ(m_->lower[0], -1e30);
  EXPECT_EQ(m_->sol->cstatus[0], VX_BASTYPE_ATUP);
  m_->sol->cstatus[0] = VX_BASTYPE_ATUP;
  double inf[] = {1e40};
  ASSERT_EQ(VXmodifyUpperBounds(m_, 1, i0, inf), 0);
  EXPECT_EQ(m_->upper[0], 1e30);
  EXPECT_EQ(m_->sol->cstatus[0], VX_BASTYPE_FNUL);
  double five[] = {5.0};
  ASSERT_EQ(VXmodifyUpperBounds(m_, 1, i0, five), 0);
  EXPECT_EQ(m_->sol->cstatus[0], VX_BASTYPE_ATUP);
  EXPECT_EQ(m_->mipsol->MIPstatus, VX_STATUS_UNKNOWN);
}

TEST_F(ModifyState, ObjectiveConstantShiftsStoredObjectives) {
  Solved();
  ASSERT_EQ(VXmodifyObjConstant(m_, 5.0), 0);
  ASSERT_EQ(VXmodifyObjConstant(m_, 7.0), 0);
  EXPECT_EQ(m_->sol->pobj, 17.0);
  EXPECT_EQ(m_->mipsol->mip_obj, 17.0);
  EXPECT_EQ(m_->obj_const, 7.0);
}

TEST_F(ModifyState, RowAndColumnAdditionsCarryTheBasis) {
  Solved();
  m_->sol->basic_status = VX_STATUS_LOADED;
  const char t[] = {'L', 'L'};
  ASSERT_EQ(VXaddConstraints(m_, 2, t, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(m_->sol->rstatus[3], 3);
  EXPECT_EQ(m_->sol->rstatus[4], 4);
  EXPECT_EQ(m_->sol->primal_status, VX_STATUS_UNKNOWN);
  EXPECT_EQ(m_->mipsol, nullptr);
  // A basic variable deleted drops the basis.
  m_->sol->cstatus[1] = 2;
  int d[] = {1};
  ASSERT_EQ(VXdeleteVariables(m_, 1, d), 0);
  EXPECT_EQ(m_->sol->basic_status, VX_STATUS_UNLOADED);
  EXPECT_EQ(m_->sol->dual_status, VX_STATUS_UNLOADED);
}

TEST_F(ModifyState, RowDeletionWithNonbasicSlackDropsTheBasis) {
  Solved();
  m_->sol->rstatus[1] = VX_BASTYPE_ATLO;
  int r[] = {1};
  ASSERT_EQ(VXdeleteConstraints(m_, 1, r), 0);
  EXPECT_EQ(m_->sol->basic_status, VX_STATUS_UNLOADED);
  EXPECT_EQ(m_->n_cons, 2);
}

TEST_F(ModifyState, SetStateArrayFollowsTheSets) {
  const char types[] = {1, 1};
  int beg[] = {0, 1, 2}, cols[] = {0, 1};
  ASSERT_EQ(VXloadSETSData(m_, 2, types, nullptr, beg, cols), 0);
  ASSERT_EQ(VXsetSETSStatei(m_, 1, 0), 0);
  const char more[] = {4, 1};
  int card[] = {2, 0}, mb[] = {0, 2, 3}, mc[] = {2, 3, 0};
  ASSERT_EQ(VXaddSETS(m_, 2, more, card, mb, mc), 0);
  ASSERT_NE(m_->set_card, nullptr);
  EXPECT_EQ(m_->set_card[2], 2);
  ASSERT_EQ(VXsetSETSStatei(m_, 3, 0), 0);
  EXPECT_EQ(m_->set_aux[3], 1);
  EXPECT_EQ(m_->set_aux[2], 0);
  int del[] = {0, 2};
  ASSERT_EQ(VXdeleteSETS(m_, 2, del), 0);
  ASSERT_EQ(m_->n_sets, 2);
  EXPECT_EQ(m_->set_aux[0], 1);
  EXPECT_EQ(m_->set_aux[1], 1);
  int rest[] = {0, 1};
  ASSERT_EQ(VXdeleteSETS(m_, 2, rest), 0);
  EXPECT_EQ(m_->set_aux, nullptr);
  EXPECT_EQ(m_->set_card, nullptr);
}

TEST_F(ModifyState, WorkBlockIsClearAfterEveryAddition) {
  const char t[] = {'L', 'L'};
  int beg[] = {0, 2, 4}, cols[] = {0, 1, 1, 2};
  double val[] = {1, 2, 3, 4};
  ASSERT_EQ(VXaddConstraints(m_, 2, t, nullptr, beg, val, cols, nullptr), 0);
  ASSERT_NE(m_->set_work, nullptr);
  for (int k = 0; k < 3 * m_->n_vars; k++) EXPECT_EQ(m_->set_work[k], 0) << k;
  int dup[] = {0, 0, 0, 0};
  EXPECT_EQ(VXaddConstraints(m_, 2, t, nullptr, beg, val, dup, nullptr), VXERR_INDEX_DUPLICATE);
  EXPECT_EQ(m_->set_work, nullptr);
  EXPECT_EQ(m_->n_cons, 5);
}

TEST_F(ModifyState, CachedBinaryCopyIsDroppedByTheCommonTail) {
  int err = 0;
  m_->g2b_model = VXcreateModel(env_, &err);
  ASSERT_NE(m_->g2b_model, nullptr);
  int i0[] = {0};
  double v[] = {3.0};
  ASSERT_EQ(VXmodifyUpperBounds(m_, 1, i0, v), 0);
  EXPECT_EQ(m_->g2b_model, nullptr);
}

TEST_F(ModifyState, PriorityFileStoresPositiveValuesUntilAnUnknownName) {
  char a[] = "x0", b[] = "x1", c[] = "x2", d[] = "x3";
  char *names[] = {a, b, c, d};
  ASSERT_EQ(VXloadNameData(m_, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, names,
                           nullptr),
            0);
  std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "_modify_state.pri";
  FILE *f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("  x1    3\n  x2    0\n  junk\n  x9   4\n  x3   5\n", f);
  std::fclose(f);
  EXPECT_EQ(VXreadVarPriorities(m_, path.c_str()), VXERR_COL_TOKEN_NOT_FOUND);
  ASSERT_NE(m_->var_pri, nullptr);
  EXPECT_EQ(m_->var_pri[1], 3);
  EXPECT_EQ(m_->var_pri[2], 0);
  EXPECT_EQ(m_->var_pri[3], 0);
  std::remove(path.c_str());
}

}  // namespace
