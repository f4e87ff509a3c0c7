// Repair of indefinite quadratic rows by diagonal shifts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "varno.h"

namespace {

struct Captured {
  std::string text;
};
void capture(pVXmodel, char *line, void *data) { static_cast<Captured *>(data)->text += line; }

class Repair : public ::testing::Test {
 protected:
  pVXenv env = nullptr;
  pVXmodel model = nullptr;
  Captured log;
  void SetUp() override {
    int err = 0;
    env = VXcreateEnv(&err);
    model = VXcreateModel(env, &err);
    ASSERT_NE(model, nullptr);
    const double c[2] = {1, 1}, b[2] = {10, 10}, a[4] = {1, 1, 1, 1};
    const double lo[2] = {-5, -5}, up[2] = {5, 5};
    const int beg[3] = {0, 2, 4}, len[2] = {2, 2}, idx[4] = {0, 1, 0, 1};
    ASSERT_EQ(VXloadLPData(model, 2, 2, 1, 0.0, c, b, "LL", 4, beg, len, a, idx, lo, up), 0);
    VXsetModelLogfunc(model, capture, &log);
    VXsetModelIntParameter(model, VX_IPARAM_LP_PRINTLEVEL, 1);
  }
  void TearDown() override {
    VXdeleteModel(&model);
    VXdeleteEnv(&env);
  }
};

TEST_F(Repair, ZeroRowsIsAnInputError) {
  int rows[1] = {-1};
  EXPECT_EQ(VXrepairQterms(model, 0, rows), VXERR_ERROR_IN_INPUT);
  EXPECT_EQ(VXrepairQterms(model, 0, nullptr), VXERR_ERROR_IN_INPUT);
  EXPECT_EQ(VXrepairQterms(nullptr, 1, rows), VXERR_ILLEGAL_NULL_POINTER);
}

TEST_F(Repair, IndefiniteObjectiveIsShiftedToDefinite) {
  const int r[2] = {-1, -1}, c1[2] = {0, 1}, c2[2] = {0, 1};
  const double v[2] = {1, -2};
  ASSERT_EQ(VXloadQCData(model, 2, r, c1, c2, v), 0);
  int rc = VXrepairQterms(model, 1, nullptr);
  int rows[1] = {-1}, type = -1;
  ASSERT_EQ(VXcheckQterms(model, 1, rows, &type), 0);
  EXPECT_EQ(type, 2);
  double s = 0;
  ASSERT_EQ(VXgetQCShift(model, -1, &s), 0);
  EXPECT_NEAR(s, 2.000002, 1e-9);
  EXPECT_EQ(rc, VXcheckConvexity(model));
  for (const char *line :
       {"Detected the Qmatrix in the objective function to be indefinite..",
        "Shifting the diagonal in the objective function by 2 (x)",
        "Diagonal shift succeeded in repairing the Qmatrix.",
        "Repaired the objective function, it is positive definite..",
        "There are no Qmatrix in other constraints (total rows scanned: 2).",
        "Checking convexity of model.."})
    EXPECT_NE(log.text.find(line), std::string::npos) << line << "\n" << log.text;
}

}  // namespace
