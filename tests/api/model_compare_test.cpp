// Model comparison: identical copies are silent, the first difference is
// the only one reported, a column-count mismatch goes to standard output.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "varno.h"

namespace {

void log(pVXmodel, char *line, void *data) { *static_cast<std::string *>(data) += line; }

class Compare : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = VXcreateEnv(&err);
    a_ = VXcreateModel(env_, &err);
    b_ = VXcreateModel(env_, &err);
  }
  void TearDown() override {
    VXdeleteModel(&a_);
    VXdeleteModel(&b_);
    VXdeleteEnv(&env_);
  }
  // 2 rows, 4 columns, two entries per column.
  static int load(pVXmodel md, double coef_col3_second, double rhs0, int ncols = 4) {
    std::vector<double> c = {1, 2, 3, 4}, b = {rhs0, 5}, val, l(4, 0.0), u(4, 10.0);
    std::vector<int> beg, row;
    for (int j = 0; j < ncols; j++) {
      beg.push_back(2 * j);
      row.push_back(0), row.push_back(1);
      val.push_back(1.0 + j), val.push_back(j == 3 ? coef_col3_second : -1.0);
    }
    beg.push_back(2 * ncols);
    return VXloadLPData(md, 2, ncols, 1, 0.0, c.data(), b.data(), "LG", 2 * ncols, beg.data(),
                        nullptr, val.data(), row.data(), l.data(), u.data());
  }
  pVXenv env_ = nullptr;
  pVXmodel a_ = nullptr, b_ = nullptr;
  std::string text_;
};

TEST_F(Compare, IdenticalModelsAreSilent) {
  ASSERT_EQ(load(a_, 2.0, 3.0), 0);
  ASSERT_EQ(load(b_, 2.0, 3.0), 0);
  VXsetModelLogfunc(a_, log, &text_);  // after loading: only comparison lines
  EXPECT_EQ(VXcompareModels(a_, b_), 0);
  EXPECT_EQ(text_, "");
}

TEST_F(Compare, OnlyTheFirstDifferenceIsReported) {
  ASSERT_EQ(load(a_, 2.0, 3.0), 0);
  ASSERT_EQ(load(b_, 2.5, 4.0), 0);
  VXsetModelLogfunc(a_, log, &text_);  // after loading: only comparison lines
  EXPECT_EQ(VXcompareModels(a_, b_), 0);
  EXPECT_EQ(text_, "\nError: Coefficients in column 3 do not match\n");
}

TEST_F(Compare, ColumnCountMismatchGoesToStandardOutput) {
  ASSERT_EQ(load(a_, 2.0, 3.0), 0);
  ASSERT_EQ(load(b_, 2.0, 3.0, 3), 0);
  testing::internal::CaptureStdout();
  VXsetModelLogfunc(a_, log, &text_);  // after loading: only comparison lines
  EXPECT_EQ(VXcompareModels(a_, b_), 0);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Error: Number of variables do not match"), std::string::npos);
  EXPECT_EQ(text_, "");
  EXPECT_EQ(VXcompareModels(nullptr, b_), 0);
}

}  // namespace
