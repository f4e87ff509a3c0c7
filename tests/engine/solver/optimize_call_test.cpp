// The optimize call by model class, the K-best continuation test and the
// FORCEB check of values that never reach the solver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../errors/errors_fixture.h"
#include "engine/solver/optimize_call.h"
#include "engine/symtab/table_access.h"
#include "varno.h"

namespace {

using namespace tka_tab;

class OptimizeCall : public PrintingHeap {
 protected:
  pVXenv env = nullptr;
  void SetUp() override {
    PrintingHeap::SetUp();
    l->ipterseo = 3;  // errors are seen through the last error code
  }
  void TearDown() override {
    if (env != nullptr) VXdeleteEnv(&env);
  }
  int32_t block(int32_t type, const std::vector<double> &v) {
    int32_t handle = 0;
    EXPECT_EQ(resize(h, l, type, &handle, int32_t(v.size())), 0);
    for (size_t i = 0; i < v.size(); ++i) {
      if (type == kDouble)
        dput(h, l, handle, int32_t(i + 1), v[i]);
      else
        iput(h, l, handle, int32_t(i + 1), int32_t(v[i]));
    }
    return handle;
  }
  void reference_lp() {
    int err = 0;
    env = VXcreateEnv(&err);
    pVXmodel m = VXcreateModel(env, &err);
    const double c[] = {3, 5}, b[] = {14, 0, 2}, a[] = {1, 3, 1, 2, -1, -1};
    const int beg[] = {0, 3, 6}, rows[] = {0, 1, 2, 0, 1, 2};
    const double lo[] = {0, 0}, up[] = {1e30, 1e30};
    ASSERT_EQ(VXloadLPData(m, 3, 2, VX_MAX, 0.0, c, b, "LGL", 6, beg, nullptr, a, rows, lo, up), 0);
    l->lapienv = reinterpret_cast<int64_t>(env);
    l->lapimod = reinterpret_cast<int64_t>(m);
  }
};

TEST_F(OptimizeCall, ContinuousRouteSolves) {
  reference_lp();
  l->nmodelclass = 1;
  l->nint = 0;
  int32_t method = 0, status = 0;
  EXPECT_EQ(flsoptimize2_(h, l, &l->lapimod, &method, &status), 0);
  EXPECT_TRUE(status == 1 || status == 2) << status;
  EXPECT_FALSE(tka_true(l->lconvex));
}

TEST_F(OptimizeCall, RoutesTheLibraryDoesNotExportYetReportTheirCode) {
  reference_lp();
  struct Case {
    int32_t modelclass, nint, solverclass;
  } cases[] = {{4, 0, 4}, {10, 0, 4}, {3, 1, 3}, {3, 1, 7}};
  for (auto c : cases) {
    l->nmodelclass = c.modelclass;
    l->nint = c.nint;
    l->nsolverclass = c.solverclass;
    int32_t method = -1, status = 0;
    EXPECT_EQ(flsoptimize2_(h, l, &l->lapimod, &method, &status), VXERR_NOT_SUPPORTED)
        << c.modelclass << "/" << c.solverclass;
    EXPECT_EQ(status, 12);
  }
}

TEST_F(OptimizeCall, KBestContinuation) {
  struct Case {
    int32_t status, nobj;
    bool ok;
  } cases[] = {{1, 1, true}, {2, 1, true}, {8, 1, true}, {5, 1, false},
               {5, 0, true}, {3, 1, false}, {12, 0, false}};
  for (auto c : cases) {
    l->nfeasg = c.status;
    l->nobj = c.nobj;
    EXPECT_EQ(tka_true(kbestsolok_(l)), c.ok) << c.status << "/" << c.nobj;
  }
}

TEST_F(OptimizeCall, ForcedValuesOfUnpassedVariables) {
  // Variables 1 and 2 are passed; 3 (integer) is not.
  l->nfix = 0;
  l->nxplct = 2;
  l->nvar = 3;
  l->dpabsint = 1e-6;
  l->dpflftol = 1e-7;
  l->nvord = block(kInt, {1, 2, 3});
  l->isinte = block(kInt, {0, 0, 1});
  l->gslb = block(kDouble, {0, 0, 0});
  l->gsub = block(kDouble, {10, 10, 10});
  struct Case {
    double value;
    int32_t error;
  } cases[] = {
      {3.0, 0},
      {2.9999999999, 0},  // within ABSINT of 3, though its truncation is 2
      {3.0000000001, 0},
      {3.5, 350},
      {2147483640.0, 350},
      {-1.0, 349},
      {10.0000001, 0},
      {11.0, 349},
  };
  for (auto c : cases) {
    l->x = block(kDouble, {1, 1, c.value});
    l->nlasterrcode = 0;
    bool ok = tka_true(checkvarvalues_(h, l));
    EXPECT_EQ(ok, c.error == 0) << c.value;
    EXPECT_EQ(l->nlasterrcode, c.error) << c.value;
    if (c.error != 0) EXPECT_EQ(l->ierr[1], 3);
  }
  // A variable without bounds (0 and -fpmax) is not bound-checked.
  dput(h, l, l->gsub, 3, -l->fpmax);
  l->x = block(kDouble, {1, 1, -50.0});
  EXPECT_TRUE(tka_true(checkvarvalues_(h, l)));
}

TEST_F(OptimizeCall, ModelClassOnlyForQuadraticModels) {
  l->nqcnnz = 0;
  l->nmodelclass = 1;
  EXPECT_EQ(checkforsocpandqpandnlp_(l), 0);
  EXPECT_EQ(l->nmodelclass, 1);
}

TEST_F(OptimizeCall, StoredObjectives) {
  l->nmultisol = 3;
  l->ihmsdobjval = block(kDouble, {38, 36, 35});
  double v[3] = {};
  getmultimipobjvals_(h, l, v);
  EXPECT_EQ(v[0], 38);
  EXPECT_EQ(v[2], 35);
}

}  // namespace
