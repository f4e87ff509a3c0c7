// Objective pool: its operations, the ranked objective sequence of the LP
// route, and the alternative optimal solutions of an LP.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "hand_lp.h"
#include "varno.h"

namespace {

struct Log {
  std::string text;
  static void fn(pVXmodel, char *line, void *data) { static_cast<Log *>(data)->text += line; }
  int count(const std::string &what) const {
    int k = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) k++;
    return k;
  }
};

class ObjPool : public HandLpFixture {
 protected:
  // x, y, z in [0, 3]; x + y >= 2; z - y >= -1; own objective x + y + 0.5.
  void load_ranked(int sense) {
    ASSERT_EQ(load(sense, {sense * 1.0, sense * 1.0, 0.0}, {2, -1}, "GG", {1, 1, 0, 0, -1, 1},
                   {0, 0, 0}, {3, 3, 3}),
              0);
    ASSERT_EQ(VXmodifyObjConstant(md_, 0.5), 0);
  }
  std::vector<double> x() {
    std::vector<double> v(3);
    EXPECT_EQ(VXgetPrimalSolution(md_, v.data()), 0);
    return v;
  }
  // Three ranked objectives: x + y, then x, then maximize -z.
  void run_ranked(int sense) {
    Log log;
    VXsetModelLogfunc(md_, Log::fn, &log);
    VXsetModelIntParameter(md_, VX_IPARAM_LP_PRINTLEVEL, 1);
    double c1[3] = {1, 0, 0}, c2[3] = {0, 0, -1};
    ASSERT_EQ(VXaddObjPool(md_, c1, 1, 1, 1e-6), 0);
    ASSERT_EQ(VXaddObjPool(md_, c2, -1, 2, 1e-6), 0);
    int st = 0;
    ASSERT_EQ(VXoptimize(md_, VX_METHOD_FREE, &st), 0);
    EXPECT_EQ(log.count("\nObjRank:"), 3);
    // The last level's solution keeps the earlier objectives within their
    // tolerances: x + y = 2, x = 0, then z as small as z >= y - 1 allows.
    int n2 = 0;
    ASSERT_EQ(VXgetObjPoolNumSol(md_, 2, &n2), 0);
    ASSERT_GE(n2, 1);
    ASSERT_EQ(VXloadSolutionAt(md_, 2, 0), 0);
    std::vector<double> v = x();
    EXPECT_NEAR(v[0] + v[1], 2.0, 1e-5);
    EXPECT_NEAR(v[0], 0.0, 1e-5);
    EXPECT_NEAR(v[2], 1.0, 1e-5);
    double lvl = 0;
    ASSERT_EQ(VXgetObjPoolParam(md_, 1, VX_DINFO_POBJ, &lvl), 0);
    EXPECT_NEAR(lvl, sense * 0.0, 1e-6);
    // Objective, constant and sense are the model's own again.
    int osense = 0;
    double oconst = 0, c[3];
    ASSERT_EQ(VXgetLPData(md_, &osense, &oconst, c, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr, nullptr),
              0);
    EXPECT_EQ(osense, sense);
    EXPECT_EQ(oconst, 0.5);
    EXPECT_EQ(c[0], sense * 1.0);
    EXPECT_EQ(c[2], 0.0);
    int rows = 0;
    VXgetInfo(md_, VX_IINFO_NUM_CONS, &rows);
    EXPECT_EQ(rows, 2);  // the bound rows are gone from the model
  }
};

TEST_F(ObjPool, EntryOperations) {
  load_ranked(1);
  double c1[3] = {1, 0, 0}, c2[3] = {0, 0, -1};
  EXPECT_EQ(VXaddObjPool(md_, c1, 1, 0, 0.0), VXERR_PARAMETER_OUT_OF_RANGE);
  EXPECT_EQ(VXaddObjPool(md_, c1, 2, 1, 0.0), VXERR_PARAMETER_OUT_OF_RANGE);
  EXPECT_EQ(VXaddObjPool(md_, c1, 1, 1, 1.0), VXERR_PARAMETER_OUT_OF_RANGE);
  EXPECT_EQ(VXaddObjPool(md_, c1, 1, 1, 1.5), VXERR_PARAMETER_OUT_OF_RANGE);
  EXPECT_EQ(VXaddObjPool(md_, nullptr, 1, 1, 0.0), VXERR_ILLEGAL_NULL_POINTER);
  double v = 0;
  EXPECT_EQ(VXgetObjPoolParam(md_, 0, VX_OBJPOOL_RANK, &v), VXERR_INFO_NOT_AVAILABLE);
  ASSERT_EQ(VXaddObjPool(md_, c1, 1, 1, 0.0), 0);
  int count = 0;
  ASSERT_EQ(VXgetInfo(md_, VX_IINFO_NUM_OBJ_POOL, &count), 0);
  EXPECT_EQ(count, 2);
  ASSERT_EQ(VXgetObjPoolParam(md_, 0, VX_OBJPOOL_RANK, &v), 0);
  EXPECT_EQ(v, -1);
  ASSERT_EQ(VXgetObjPoolParam(md_, 1, VX_OBJPOOL_RELTOL, &v), 0);
  EXPECT_EQ(v, 2.220446049250313e-16);  // 0 becomes the machine epsilon
  ASSERT_EQ(VXaddObjPool(md_, c2, -1, 2, -1.0), 0);
  double mip_rel = 0;
  VXgetModelDouParameter(md_, VX_DPARAM_MIP_RELOPTTOL, &mip_rel);
  ASSERT_EQ(VXgetObjPoolParam(md_, 2, VX_OBJPOOL_RELTOL, &v), 0);
  EXPECT_EQ(v, mip_rel);
  ASSERT_EQ(VXgetObjPoolParam(md_, 2, VX_OBJPOOL_SENSE, &v), 0);
  EXPECT_EQ(v, -1);
  // Parameters and names.
  EXPECT_EQ(VXsetObjPoolParam(md_, 2, VX_OBJPOOL_WEIGHT, 2.5), 0);
  EXPECT_EQ(VXsetObjPoolParam(md_, 2, VX_OBJPOOL_ABSTOL, 0.01), 0);
  EXPECT_EQ(VXsetObjPoolParam(md_, 2, VX_OBJPOOL_ABSTOL, -1), VXERR_PARAMETER_OUT_OF_RANGE);
  EXPECT_EQ(VXsetObjPoolParam(md_, 2, VX_OBJPOOL_SENSE, 0), VXERR_PARAMETER_OUT_OF_RANGE);
  EXPECT_EQ(VXsetObjPoolParam(md_, 2, VX_OBJPOOL_BOUND, 4), 0);
  EXPECT_EQ(VXgetObjPoolParam(md_, 2, VX_OBJPOOL_BOUND, &v), VXERR_PARAMETER_OUT_OF_RANGE);
  EXPECT_EQ(VXsetObjPoolParam(md_, 5, VX_OBJPOOL_WEIGHT, 1), VXERR_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(VXsetObjPoolName(md_, 2, std::string(33, 'n').c_str()), VXERR_STRING_LENGTH_LIMIT);
  EXPECT_EQ(VXsetObjPoolName(md_, 2, std::string(32, 'n').c_str()), 0);
  // Removing entry 1 of three moves entry 2 into its place.
  ASSERT_EQ(VXremObjPool(md_, 1), 0);
  ASSERT_EQ(VXgetInfo(md_, VX_IINFO_NUM_OBJ_POOL, &count), 0);
  EXPECT_EQ(count, 2);
  ASSERT_EQ(VXgetObjPoolParam(md_, 1, VX_OBJPOOL_WEIGHT, &v), 0);
  EXPECT_EQ(v, 2.5);
  ASSERT_EQ(VXgetObjPoolParam(md_, 1, VX_OBJPOOL_ABSTOL, &v), 0);
  EXPECT_EQ(v, 0.01);
  int nsol = -1;
  ASSERT_EQ(VXgetObjPoolNumSol(md_, -1, &nsol), 0);
  EXPECT_EQ(nsol, 0);
  EXPECT_EQ(VXgetObjPoolNumSol(md_, 2, &nsol), VXERR_INDEX_OUT_OF_RANGE);
  ASSERT_EQ(VXfreeObjPool(md_), 0);
  EXPECT_EQ(VXgetObjPoolNumSol(md_, 0, &nsol), VXERR_INFO_NOT_AVAILABLE);
}

TEST_F(ObjPool, QuadraticModelsHaveNoObjectivePool) {
  load_ranked(1);
  const int r[1] = {-1}, c[1] = {0};
  const double q[1] = {1.0};
  ASSERT_EQ(VXloadQCData(md_, 1, r, c, c, q), 0);
  double c1[3] = {1, 0, 0};
  EXPECT_EQ(VXaddObjPool(md_, c1, 1, 1, 0.0), VXERR_NOT_SUPPORTED);
}

TEST_F(ObjPool, RankedObjectivesMinimizing) {
  load_ranked(1);
  run_ranked(1);
}

TEST_F(ObjPool, RankedObjectivesMaximizing) {
  load_ranked(-1);
  run_ranked(-1);
}

TEST_F(ObjPool, FirstSolveNotBasicOptimal) {
  // x + y >= 2 with both at most 0.5: infeasible.
  ASSERT_EQ(load(1, {1, 1}, {2}, "G", {1, 1}, {0, 0}, {0.5, 0.5}), 0);
  double c1[2] = {1, 0};
  ASSERT_EQ(VXaddObjPool(md_, c1, 1, 1, 1e-6), 0);
  int st = 0;
  EXPECT_EQ(VXoptimize(md_, VX_METHOD_FREE, &st), VXERR_INFO_NOT_AVAILABLE);
}

class NextBest : public HandLpFixture {
 protected:
  void check_optimal(const std::vector<double> &x, double z) {
    double s = 0;
    for (double v : x) {
      EXPECT_GE(v, -1e-9);
      s += v;
    }
    EXPECT_LE(s, 1 + 1e-9);
    EXPECT_NEAR(-s, z, 1e-9);
  }
};

TEST_F(NextBest, UniqueOptimum) {
  Log log;
  ASSERT_EQ(load(1, {1, 2}, {2}, "G", {1, 1}, {0, 0}, {10, 10}), 0);
  VXsetModelLogfunc(md_, Log::fn, &log);
  VXsetModelIntParameter(md_, VX_IPARAM_LP_PRINTLEVEL, 1);
  ASSERT_EQ(solve(), VX_STATUS_BASIC_OPTIMAL);
  int st = -1;
  EXPECT_EQ(VXgetNextBestSol(md_, &st), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_NE(log.text.find("No alternative optimal solutions were found"), std::string::npos);
  int nsol = 0;
  ASSERT_EQ(VXgetObjPoolNumSol(md_, -1, &nsol), 0);
  EXPECT_EQ(nsol, 1);
  double x[2];
  ASSERT_EQ(VXgetPrimalSolution(md_, x), 0);
  EXPECT_NEAR(x[0], 2.0, 1e-9);
}

TEST_F(NextBest, ThreeOptimalVertices) {
  // min -(x + y + z) with x + y + z <= 1: the optimal face is a triangle.
  ASSERT_EQ(load(1, {-1, -1, -1}, {1}, "L", {1, 1, 1}, {0, 0, 0}, {5, 5, 5}), 0);
  ASSERT_EQ(solve(), VX_STATUS_BASIC_OPTIMAL);
  std::vector<double> resident(3);
  VXgetPrimalSolution(md_, resident.data());
  std::vector<std::vector<double>> seen = {resident};
  for (int call = 0; call < 2; call++) {
    int st = -1;
    ASSERT_EQ(VXgetNextBestSol(md_, &st), 0) << call;
    std::vector<double> x(3);
    ASSERT_EQ(VXgetPrimalSolution(md_, x.data()), 0);
    double z = 0;
    VXgetInfo(md_, VX_DINFO_POBJ, &z);
    check_optimal(x, z);
    for (const auto &s : seen) {
      double d = 0;
      for (int j = 0; j < 3; j++) d = std::max(d, std::fabs(s[j] - x[j]));
      EXPECT_GT(d, 0.5);
    }
    seen.push_back(x);
  }
  int st = -1;
  EXPECT_EQ(VXgetNextBestSol(md_, &st), VXERR_INFO_NOT_AVAILABLE);
  ASSERT_EQ(VXgetNextBestSol(md_, &st), 0);
  std::vector<double> again(3);
  ASSERT_EQ(VXgetPrimalSolution(md_, again.data()), 0);
  EXPECT_EQ(again, seen[1]);  // entry 1 again
}

TEST_F(NextBest, InfeasibleModelReportsItsStatus) {
  ASSERT_EQ(load(1, {1, 1}, {2}, "G", {1, 1}, {0, 0}, {0.5, 0.5}), 0);
  ASSERT_EQ(solve(), VX_STATUS_INFEASIBLE);
  int st = -1;
  EXPECT_EQ(VXgetNextBestSol(md_, &st), 0);
  EXPECT_EQ(st, VX_STATUS_INFEASIBLE);
  EXPECT_EQ(VXgetNextBestSol(nullptr, &st), VXERR_ILLEGAL_NULL_POINTER);
}

TEST_F(NextBest, EdgeSearchFindsNewVerticesAndRestoresTheObjective) {
  for (int sense : {1, -1}) {
    SCOPED_TRACE(sense);
    if (md_ != nullptr) VXdeleteModel(&md_);
    int err = 0;
    md_ = VXcreateModel(env_, &err);
    ASSERT_EQ(load(sense, {-1.0 * sense, -1.0 * sense, -1.0 * sense}, {1}, "L", {1, 1, 1},
                   {0, 0, 0}, {5, 5, 5}),
              0);
    ASSERT_EQ(VXmodifyObjConstant(md_, 3.0), 0);
    ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_SOLVER_MODE, 3), 0);
    ASSERT_EQ(solve(), VX_STATUS_BASIC_OPTIMAL);
    std::vector<double> resident(3);
    VXgetPrimalSolution(md_, resident.data());
    std::vector<std::vector<double>> seen = {resident};
    int st = -1;
    int rc = VXgetNextBestSol(md_, &st);
    ASSERT_EQ(rc, 0);
    std::vector<double> x(3);
    ASSERT_EQ(VXgetPrimalSolution(md_, x.data()), 0);
    double s = x[0] + x[1] + x[2];
    EXPECT_NEAR(s, 1.0, 1e-6);
    double d = 0;
    for (int j = 0; j < 3; j++) d = std::max(d, std::fabs(resident[j] - x[j]));
    EXPECT_GT(d, 0.5);
    int osense = 0;
    double oconst = 0, c[3];
    ASSERT_EQ(VXgetLPData(md_, &osense, &oconst, c, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr, nullptr),
              0);
    EXPECT_EQ(osense, sense);
    EXPECT_EQ(oconst, 3.0);
    for (int j = 0; j < 3; j++) EXPECT_EQ(c[j], -1.0 * sense);
    // Solving again gives the model's own optimum.
    ASSERT_EQ(solve(), VX_STATUS_BASIC_OPTIMAL);
    double z = 0;
    VXgetInfo(md_, VX_DINFO_POBJ, &z);
    EXPECT_NEAR(z, 3.0 - sense * 1.0, 1e-9);
  }
}

}  // namespace
