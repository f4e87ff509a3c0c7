// Changes of cuts in use: type, activity and right-hand side reach the
// next solve in place; a coefficient edit takes effect after re-insertion.
#include <gtest/gtest.h>

#include "../cut_fixture.h"

namespace {

TEST(CutInPlaceTest, TypeActivityAndRhs) {
  CutFixture f;
  ASSERT_EQ(f.Add({{1, 1}}, "L", {1}), 0);
  ASSERT_EQ(VXuseCuts(f.m), 0);
  EXPECT_NEAR(f.Solve(), 1.0, 1e-9);
  int cut[] = {0};
  const double rhs[] = {1.25};
  VXmodifyCutsRHS(f.m, 1, cut, rhs);
  EXPECT_EQ(cut[0], 0);
  EXPECT_EQ(f.m->cut_rows_current, 1);
  EXPECT_NEAR(f.Solve(), 1.25, 1e-9);
  VXmodifyCutsType(f.m, 1, cut, "G");
  EXPECT_EQ(f.m->cut_rows_current, 1);
  EXPECT_NEAR(f.Solve(), 1.5, 1e-9);  // x + y >= 1.25 binds nothing
  VXmodifyCutsType(f.m, 1, cut, "E");
  EXPECT_NEAR(f.Solve(), 1.25, 1e-9);
  VXunsetCutsActive(f.m, 1, cut);
  EXPECT_EQ(f.m->cut_rows_current, 1);
  EXPECT_NEAR(f.Solve(), 1.5, 1e-9);
  // Type change of an inactive cut waits for its activation.
  VXmodifyCutsType(f.m, 1, cut, "L");
  EXPECT_NEAR(f.Solve(), 1.5, 1e-9);
  VXsetCutsActive(f.m, 1, cut);
  EXPECT_NEAR(f.Solve(), 1.25, 1e-9);
  ASSERT_EQ(VXunuseCuts(f.m), 0);
  EXPECT_NEAR(f.Solve(), 1.5, 1e-9);
}

TEST(CutInPlaceTest, CoefficientEditReinserts) {
  CutFixture f;
  ASSERT_EQ(f.Add({{2, 2}}, "L", {2}), 0);
  ASSERT_EQ(VXuseCuts(f.m), 0);
  EXPECT_NEAR(f.Solve(), 1.0, 1e-9);
  ASSERT_EQ(VXmodifyCutsAij(f.m, 0, 1, 1.0), 0);  // 2x + y <= 2
  EXPECT_EQ(f.m->cut_rows_current, 0);
  ASSERT_EQ(VXunuseCuts(f.m), 0);
  ASSERT_EQ(VXuseCuts(f.m), 0);
  EXPECT_EQ(f.m->cut_rows_current, 1);
  EXPECT_NEAR(f.Solve(), 1.5, 1e-9);
  VXunuseCuts(f.m);
}

}  // namespace
