// Cuts as rows of the model's LP: use and unuse, the two row variants and
// the release of the pool.
#include <gtest/gtest.h>

#include <vector>

#include "../cut_fixture.h"

namespace {

TEST(CutPoolLpTest, CutActsOnlyWhileInUse) {
  CutFixture f;
  EXPECT_NEAR(f.Solve(), 1.5, 1e-9);
  ASSERT_EQ(f.Add({{1, 1}}, "L", {1}), 0);
  ASSERT_EQ(VXuseCuts(f.m), 0);
  EXPECT_EQ(f.m->n_cons, 2);
  EXPECT_EQ(VXuseCuts(f.m), 0);  // twice: counted once
  EXPECT_EQ(f.m->n_cons, 2);
  EXPECT_NEAR(f.Solve(), 1.0, 1e-9);
  ASSERT_EQ(VXunuseCuts(f.m), 0);
  EXPECT_EQ(f.m->n_cons, 1);
  EXPECT_EQ(VXunuseCuts(f.m), 0);  // not in use: nothing
  EXPECT_EQ(f.m->n_cons, 1);
  EXPECT_NEAR(f.Solve(), 1.5, 1e-9);
}

TEST(CutPoolLpTest, InactiveCutRowsByVariant) {
  for (int variant : {0, 1}) {
    CutFixture f;
    f.m->solver_opts = variant ? VXI_OPT_CUTROWS_ACTIVE_ONLY : 0;
    const char active[] = {0, 1};
    ASSERT_EQ(f.Add({{1, 1}, {2, 0}}, "LG", {1, 0.5}, active), 0);
    ASSERT_EQ(VXuseCuts(f.m), 0);
    ASSERT_EQ(f.m->n_cons, 3);
    char type = 0, nlp = 0;
    double rhs = 0;
    ASSERT_EQ(VXgetConstraintDatai(f.m, 1, &type, &nlp, &rhs), 0);
    int nnz = -1;
    ASSERT_EQ(VXgetLPConstraintDatai(f.m, 1, nullptr, nullptr, &nnz, nullptr, nullptr), 0);
    if (variant == 0) {
      EXPECT_EQ(type, 'N');
      EXPECT_EQ(rhs, 1);
      EXPECT_EQ(nnz, 2);
    } else {
      EXPECT_EQ(type, 'E');
      EXPECT_EQ(rhs, 0);
      EXPECT_EQ(nnz, 0);
    }
    ASSERT_EQ(VXgetConstraintDatai(f.m, 2, &type, &nlp, &rhs), 0);
    EXPECT_EQ(type, 'G');
    EXPECT_NEAR(f.Solve(), 1.5, 1e-9);
    VXunuseCuts(f.m);
  }
}

TEST(CutPoolLpTest, StoredZeroGetsNoMatrixEntry) {
  CutFixture f;
  ASSERT_EQ(f.Add({{0, 1}}, "L", {0.75}, nullptr, 100, 0, 1), 0);
  ASSERT_EQ(VXuseCuts(f.m), 0);
  int nnz = -1;
  ASSERT_EQ(VXgetLPConstraintDatai(f.m, 1, nullptr, nullptr, &nnz, nullptr, nullptr), 0);
  EXPECT_EQ(nnz, 1);
  EXPECT_NEAR(f.Solve(), 1.5, 1e-9);
  VXunuseCuts(f.m);
  // The column view lists the cut entries by LP row.
  int count = 0;
  const int *rows = nullptr;
  const double *vals = nullptr;
  ASSERT_EQ(VXgetCutColPrt(f.m, 1, &count, &rows, &vals), 0);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(rows[0], 1);
  EXPECT_EQ(vals[0], 1.0);
  ASSERT_EQ(VXgetCutColPrt(f.m, 0, &count, &rows, &vals), 0);
  EXPECT_EQ(count, 0);
}

TEST(CutPoolLpTest, FreeingThePoolRestoresTheModel) {
  CutFixture f;
  ASSERT_EQ(f.Add({{1, 1}, {1, 0}}, "LL", {1, 0.25}), 0);
  ASSERT_EQ(VXuseCuts(f.m), 0);
  EXPECT_NEAR(f.Solve(), 1.0, 1e-9);
  VXfreeCutpool(f.m);
  EXPECT_EQ(f.m->cutpool, nullptr);
  EXPECT_EQ(f.m->n_cons, 1);
  EXPECT_NEAR(f.Solve(), 1.5, 1e-9);
  VXfreeCutpool(f.m);  // no pool: nothing
  // Cuts can be added again afterwards.
  ASSERT_EQ(f.Add({{1, 1}}, "L", {1.25}), 0);
  ASSERT_EQ(VXuseCuts(f.m), 0);
  EXPECT_NEAR(f.Solve(), 1.25, 1e-9);
}

}  // namespace
