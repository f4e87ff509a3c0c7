// Diagonal shifts of a row's quadratic matrix, read back through the
// quadratic-term getter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "varno.h"

namespace {

struct Captured {
  std::string text;
};
void capture(pVXmodel, char *line, void *data) { static_cast<Captured *>(data)->text += line; }

class QCShift : public ::testing::Test {
 protected:
  pVXenv env = nullptr;
  pVXmodel model = nullptr;
  void SetUp() override {
    int err = 0;
    env = VXcreateEnv(&err);
    model = VXcreateModel(env, &err);
    ASSERT_NE(model, nullptr);
    const double c[2] = {1, 1}, b[2] = {10, 10}, a[4] = {1, 1, 1, 1};
    const double lo[2] = {0, 0}, up[2] = {5, 5};
    const int beg[3] = {0, 2, 4}, len[2] = {2, 2}, idx[4] = {0, 1, 0, 1};
    ASSERT_EQ(VXloadLPData(model, 2, 2, 1, 0.0, c, b, "LL", 4, beg, len, a, idx, lo, up), 0);
  }
  void TearDown() override {
    VXdeleteModel(&model);
    VXdeleteEnv(&env);
  }
  void load(const std::vector<int> &rows, const std::vector<int> &c1, const std::vector<int> &c2,
            const std::vector<double> &v) {
    ASSERT_EQ(VXloadQCData(model, (int)rows.size(), rows.data(), c1.data(), c2.data(), v.data()),
              0);
  }
  // Diagonal values of the row, by variable.
  std::vector<double> diagonal(int row) {
    int nnz = 0;
    int c1[8], c2[8];
    double v[8];
    EXPECT_EQ(VXgetQCDatai(model, row, &nnz, c1, c2, v), 0);
    std::vector<double> d(2, 0.0);
    for (int k = 0; k < nnz; k++)
      if (c1[k] == c2[k]) d[c1[k]] = v[k];
    return d;
  }
};

TEST_F(QCShift, AddAccumulatesAndResetRestores) {
  load({-1, -1, -1, 0, 0}, {0, 0, 1, 0, 1}, {0, 1, 1, 0, 1}, {2, 1, 3, 7, 8});
  double s = -1;
  ASSERT_EQ(VXgetQCShift(model, -1, &s), 0);
  EXPECT_EQ(s, 0.0);
  ASSERT_EQ(VXaddQCShift(model, -1, 0.5), 0);
  EXPECT_EQ(diagonal(-1), (std::vector<double>{2.5, 3.5}));
  ASSERT_EQ(VXgetQCShift(model, -1, &s), 0);
  EXPECT_EQ(s, 0.5);
  ASSERT_EQ(VXaddQCShift(model, -1, 0.25), 0);
  EXPECT_EQ(diagonal(-1), (std::vector<double>{2.75, 3.75}));
  ASSERT_EQ(VXgetQCShift(model, -1, &s), 0);
  EXPECT_EQ(s, 0.75);
  EXPECT_EQ(diagonal(0), (std::vector<double>{7, 8}));  // other row untouched
  ASSERT_EQ(VXresetQCShift(model, -1), 0);
  EXPECT_EQ(diagonal(-1), (std::vector<double>{2, 3}));
  ASSERT_EQ(VXgetQCShift(model, -1, &s), 0);
  EXPECT_EQ(s, 0.0);
  // Row 1 has no terms: lookups fail once a shift array exists.
  EXPECT_EQ(VXgetQCShift(model, 1, &s), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXaddQCShift(model, 1, 1.0), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXresetQCShift(model, 1), VXERR_INFO_NOT_AVAILABLE);
  // Reloading the terms drops the record.
  load({-1, -1}, {0, 1}, {0, 1}, {1, 1});
  ASSERT_EQ(VXgetQCShift(model, -1, &s), 0);
  EXPECT_EQ(s, 0.0);
}

TEST_F(QCShift, ImplicitZeroDiagonalIsRefused) {
  load({-1, -1}, {0, 0}, {0, 1}, {2, 1});
  Captured log;
  VXsetModelLogfunc(model, capture, &log);
  EXPECT_EQ(VXaddQCShift(model, -1, 1.0), VXERR_NOT_SUPPORTED);
  EXPECT_NE(log.text.find("WARNING: Qmatrix has implict zeros at 1 diagonals. Terminating."),
            std::string::npos)
      << log.text;
  EXPECT_EQ(diagonal(-1)[0], 2.0);
  double s = -1;
  ASSERT_EQ(VXgetQCShift(model, -1, &s), 0);
  EXPECT_EQ(s, 0.0);
}

TEST_F(QCShift, ErrorsWithoutData) {
  double s = 0;
  EXPECT_EQ(VXaddQCShift(nullptr, -1, 1), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXgetQCShift(model, -1, nullptr), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXaddQCShift(model, -1, 1), VXERR_QCDATA_NOT_LOADED);
  EXPECT_EQ(VXgetQCShift(model, -1, &s), VXERR_QCDATA_NOT_LOADED);
  EXPECT_EQ(VXresetQCShift(model, -1), VXERR_QCDATA_NOT_LOADED);
  load({0}, {1}, {1}, {1});
  // Never shifted: reset succeeds even for a row without terms.
  EXPECT_EQ(VXresetQCShift(model, -1), 0);
  EXPECT_EQ(VXgetQCShift(model, -1, &s), VXERR_INFO_NOT_AVAILABLE);
}

}  // namespace
