// Unit tests of the big-M linearization of indicator constraints: the rows
// it writes for each row type and active value, the split of equality
// rows, the refusal of non-binary indicator variables and the undoing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clib/base/model.h"
#include "clib/base/modify_common.h"
#include "varno.h"

namespace {

void collect(pVXmodel, char *line, void *data) { static_cast<std::string *>(data)->append(line); }

class Indicators : public ::testing::Test {
 protected:
  // Rows: 0: x0 + x1 <= 4, 1: x0 + x1 >= 4, 2: x0 + x1 = 3; binaries z2, z3, z4.
  void SetUp() override {
    int err = -1;
    env_ = VXcreateEnv(&err);
    ASSERT_NE(env_, nullptr);
    m_ = VXcreateModel(env_, &err);
    ASSERT_NE(m_, nullptr);
    const double c[] = {1, 1, 0, 0, 0}, b[] = {4, 4, 3};
    const char t[] = {'L', 'G', 'E'};
    const int beg[] = {0, 3, 6, 6, 6, 6};
    const int row[] = {0, 1, 2, 0, 1, 2};
    const double val[] = {1, 1, 1, 1, 1, 1};
    const double l[] = {0, 0, 0, 0, 0}, u[] = {10, 10, 1, 1, 1};
    ASSERT_EQ(VXloadLPData(m_, 3, 5, VX_MIN, 0.0, c, b, t, 6, beg, nullptr, val, row, l, u), 0);
    ASSERT_EQ(VXloadVarType(m_, "CCBBB"), 0);
    ASSERT_EQ(VXsetModelLogfunc(m_, collect, &log_), 0);
    ASSERT_EQ(VXsetModelIntParameter(m_, VX_IPARAM_MIP_PRINTLEVEL, 9), 0);
  }
  void TearDown() override {
    VXdeleteModel(&m_);
    VXdeleteEnv(&env_);
  }
  void Load(const std::vector<int> &vals) {
    int rows[] = {0, 1, 2}, vars[] = {2, 3, 4};
    ASSERT_EQ(VXloadIndData(m_, 3, rows, vars, vals.data()), 0);
  }
  // Coefficient of variable j in row i, or NaN-free marker -999 when absent.
  double Coef(int i, int j) {
    for (int k = m_->a_beg[j]; k < m_->a_beg[j] + m_->a_len[j]; k++)
      if (m_->a_row[k] == i) return m_->a_coef[k];
    return -999;
  }
  pVXenv env_ = nullptr;
  pVXmodel m_ = nullptr;
  std::string log_;
};

TEST_F(Indicators, RowsRewrittenForEachTypeAndActiveValue) {
  Load({1, 1, 0});
  ASSERT_EQ(VXIapplyIndic(m_), 0);
  ASSERT_EQ(m_->n_cons, 4);
  EXPECT_EQ(Coef(0, 2), 1e5);
  EXPECT_EQ(m_->rhs[0], 100004.0);
  EXPECT_EQ(Coef(1, 3), -1e5);
  EXPECT_EQ(m_->rhs[1], -99996.0);
  EXPECT_EQ(m_->con_type[2], 'L');
  EXPECT_EQ(Coef(2, 4), -1e5);
  EXPECT_EQ(m_->rhs[2], 3.0);
  EXPECT_EQ(m_->con_type[3], 'G');
  EXPECT_EQ(Coef(3, 4), 1e5);
  EXPECT_EQ(Coef(3, 0), 1.0);
  EXPECT_EQ(Coef(3, 1), 1.0);
  EXPECT_EQ(m_->rhs[3], 3.0);
  EXPECT_NE(log_.find("\nIndicator rows linearized:3 (nle:1, neq=1, nge:1)."), std::string::npos);
  // A second apply changes nothing.
  ASSERT_EQ(VXIapplyIndic(m_), 0);
  EXPECT_EQ(m_->n_cons, 4);
  // Undo restores rows, types and right-hand sides; each indicator variable
  // keeps an explicit zero in its row.
  ASSERT_EQ(VXIundoApplyIndic(m_), 0);
  ASSERT_EQ(m_->n_cons, 3);
  EXPECT_EQ(std::string(m_->con_type, 3), "LGE");
  EXPECT_EQ(m_->rhs[0], 4.0);
  EXPECT_EQ(m_->rhs[1], 4.0);
  EXPECT_EQ(m_->rhs[2], 3.0);
  EXPECT_EQ(Coef(0, 2), 0.0);
  EXPECT_EQ(Coef(1, 3), 0.0);
  EXPECT_EQ(Coef(2, 4), 0.0);
  EXPECT_NE(log_.find("\nDeleted indicator linearization."), std::string::npos);
  EXPECT_EQ(VXIundoApplyIndic(m_), 0);
}

TEST_F(Indicators, EqualityActiveAtOneShiftsBothRows) {
  Load({0, 0, 1});
  ASSERT_EQ(VXIapplyIndic(m_), 0);
  EXPECT_EQ(Coef(0, 2), -1e5);
  EXPECT_EQ(m_->rhs[0], 4.0);
  EXPECT_EQ(Coef(1, 3), 1e5);
  EXPECT_EQ(Coef(2, 4), 1e5);
  EXPECT_EQ(m_->rhs[2], 100003.0);
  EXPECT_EQ(Coef(3, 4), -1e5);
  EXPECT_EQ(m_->rhs[3], 3.0 - 1e5);
}

TEST_F(Indicators, NonBinaryIndicatorVariableIsRefusedWithoutChange) {
  Load({1, 1, 0});
  int z[] = {3};
  double two[] = {2.0};
  ASSERT_EQ(VXmodifyUpperBounds(m_, 1, z, two), 0);
  EXPECT_EQ(VXIapplyIndic(m_), VXERR_ERROR_IN_INPUT);
  EXPECT_EQ(m_->n_cons, 3);
  EXPECT_EQ(m_->ind_applied, 0);
  EXPECT_EQ(Coef(0, 2), -999);
}

TEST_F(Indicators, NoIndicatorsStillMarksTheModel) {
  ASSERT_EQ(VXIapplyIndic(m_), 0);
  EXPECT_EQ(m_->ind_applied, 1);
  EXPECT_NE(log_.find("\nIndicator rows linearized:0 (nle:0, neq=0, nge:0)."), std::string::npos);
  ASSERT_EQ(VXIundoApplyIndic(m_), 0);
  EXPECT_EQ(m_->ind_applied, 0);
  EXPECT_EQ(m_->n_cons, 3);
}

}  // namespace
