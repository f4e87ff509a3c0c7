// Integer, global and cut-family tables written to the log: lines shown
// only for non-zero families, status sentences and missing values.
#include "clib/base/solve_tables.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include <string>

#include "clib/base/model.h"
#include "clib/base/sol_records.h"
#include "varno.h"

namespace {

class SolveTables : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = VXcreateEnv(&err);
    m_ = VXcreateModel(env_, &err);
    const double c[] = {1}, b[] = {1}, l[] = {0}, u[] = {10};
    const char t[] = {'G'};
    const int beg[] = {0, 1}, row[] = {0};
    const double val[] = {1};
    ASSERT_EQ(VXloadLPData(m_, 1, 1, VX_MIN, 0, c, b, t, 1, beg, nullptr, val, row, l, u), 0);
    VXsetModelLogfunc(m_, [](pVXmodel, char *l, void *u) { *static_cast<std::string *>(u) += l; },
                      &log_);
  }
  void TearDown() override {
    VXdeleteModel(&m_);
    VXdeleteEnv(&env_);
  }
  pVXenv env_ = nullptr;
  pVXmodel m_ = nullptr;
  std::string log_;
};

TEST_F(SolveTables, IntegerTableListsNonZeroFamilies) {
  ASSERT_EQ(VXmipallocateSolution(m_), 0);
  m_->mipsol->MIPstatus = 1;
  m_->mipsol->mip_obj = 7;
  m_->mipsol->cut_count[5] = 3;  // Gomory
  m_->mipsol->cut_perspective = 2;
  EXPECT_EQ(VXI_DispSolStatsMIP(m_), 0);
  EXPECT_NE(log_.find("\nOptimum found\n"), std::string::npos);
  EXPECT_NE(log_.find("Objective Value              :                      7\n"),
            std::string::npos);
  EXPECT_NE(log_.find("Cutting planes applied       :                      3 (5)\n"),
            std::string::npos);
  EXPECT_NE(log_.find("    + Gomory                 :                      3\n"),
            std::string::npos);
  EXPECT_NE(log_.find("    + Perspective            :                      2\n"),
            std::string::npos);
  EXPECT_EQ(log_.find("GUB Covers"), std::string::npos);
  EXPECT_NE(log_.find("Total Time (sec.)            : "), std::string::npos);
}

TEST_F(SolveTables, StatusSentences) {
  ASSERT_EQ(VXmipallocateSolution(m_), 0);
  struct Case {
    int status, last_error;
    const char *text;
  } cases[] = {{3, 0, "\nProblem is infeasible\n"},
               {5, 0, "\nFeasible solution found\n"},
               {6, VXERR_NUMERIC_INSTABILITY, "\nProblem is numerically unstable\n"},
               {6, 0, " Problem is not solved to completion\n"}};
  for (const Case &c : cases) {
    log_.clear();
    m_->mipsol->MIPstatus = c.status;
    m_->last_error = c.last_error;
    VXI_DispSolStatsMIP(m_);
    EXPECT_NE(log_.find(c.text), std::string::npos) << c.status;
  }
  // Infeasible: the objective keeps its default.
  log_.clear();
  m_->mipsol->MIPstatus = 3;
  m_->mipsol->mip_obj = 5;
  VXI_DispSolStatsMIP(m_);
  EXPECT_NE(log_.find("Objective Value              :                  1e+30\n"),
            std::string::npos);
}

TEST_F(SolveTables, GlobalTable) {
  ASSERT_EQ(VXgopallocateSolution(m_), 0);
  m_->gopsol->GOPstatus = 3;
  m_->gopsol->gop_obj = 4;
  VXI_DispSolStatsGOP(m_);
  EXPECT_NE(log_.find(" Problem is infeasible\n"), std::string::npos);
  EXPECT_NE(log_.find(" Objective value              :                  1e+30\n"),
            std::string::npos);
  log_.clear();
  m_->gopsol->GOPstatus = 6;
  m_->last_error = VXERR_NUMERIC_INSTABILITY;
  VXI_DispSolStatsGOP(m_);
  EXPECT_NE(log_.find("\n\nProblem is numerically instable\n"), std::string::npos);
}

TEST_F(SolveTables, CutFamilyTable) {
  ASSERT_EQ(VXsetModelIntParameter(m_, VX_IPARAM_MIP_CUTLEVEL_TOP, 258), 0);
  ASSERT_EQ(VXsetModelIntParameter(m_, VX_IPARAM_MIP_CUTLEVEL_TREE, 2), 0);
  ASSERT_EQ(VXsetModelIntParameter(m_, VX_IPARAM_MIP_PRINTLEVEL, 4), 0);
  VXI_DisplayEnabledCutTypes(m_);
  EXPECT_EQ(log_, "");
  ASSERT_EQ(VXsetModelIntParameter(m_, VX_IPARAM_MIP_PRINTLEVEL, 5), 0);
  VXI_DisplayEnabledCutTypes(m_);
  char want[128];
  std::snprintf(want, sizeof want, "\n%-26s %8s %8s %8d", "VX_MIP_GUB_COVER_CUTS", "Enabled",
                "Enabled", 2);
  EXPECT_NE(log_.find(want), std::string::npos);
  std::snprintf(want, sizeof want, "\n%-26s %8s %8s %8d", "VX_MIP_GOMORY_CUTS", "Enabled",
                "Disabled", 256);
  EXPECT_NE(log_.find(want), std::string::npos);
  std::snprintf(want, sizeof want, "\n%-26s %8s %8s %8d", "VX_MIP_LIFT_CUTS", "Disabled",
                "Disabled", 8);
  EXPECT_NE(log_.find(want), std::string::npos);
  std::snprintf(want, sizeof want, "\n%-26s %8d %8d %8s", "CURRENT SETTING", 258, 2, "");
  EXPECT_NE(log_.find(want), std::string::npos);
}

TEST_F(SolveTables, InternalModelDump) {
  ASSERT_EQ(chdir("/tmp"), 0);
  ASSERT_EQ(VXloadNameData(m_, "dump.case", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr),
            0);
  const double c[] = {1, 2}, b[] = {3}, l[] = {0, 0}, u[] = {4, 5};
  const char t[] = {'L'};
  const int beg[] = {0, 1, 2}, row[] = {0, 0};
  const double val[] = {1, 1};
  ASSERT_EQ(VXI_WriteInternalModel(m_, 1, 2, c, beg, nullptr, row, val, b, l, u, t, 0), 0);
  int err = 0;
  pVXmodel back = VXcreateModel(env_, &err);
  ASSERT_EQ(VXreadMPSFile(back, "/tmp/dump_p.mps", VX_MPS_FIXED), 0);
  int n = 0;
  VXgetInfo(back, VX_IINFO_NUM_VARS, &n);
  EXPECT_EQ(n, 2);
  VXdeleteModel(&back);
  std::remove("/tmp/dump_p.mps");
}

}  // namespace
