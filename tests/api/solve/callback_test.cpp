// Progress callbacks during LP solves: locations, information queries
// inside the callback, stopping a solve; and the evaluator setters.
#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

#include "../afiro_fixture.h"
#include "hand_lp.h"

namespace {

struct Seen {
  std::vector<int> locations;
  int calls = 0;
  int stop_after = -1;  // stop when this many calls were made
  int query_errors = 0;
  double last_pobj = 0;
  int last_iter = -1;
  int iter_went_back = 0;
};

int progress(pVXmodel model, int loc, void *data) {
  auto *s = static_cast<Seen *>(data);
  s->locations.push_back(loc);
  s->calls++;
  double d = 0;
  int it = 0, status = 0;
  for (int q : {VX_DINFO_POBJ, VX_DINFO_DOBJ, VX_DINFO_PINFEAS, VX_DINFO_DINFEAS})
    if (VXgetCallbackInfo(model, loc, q, &d) != 0) s->query_errors++;
  if (VXgetCallbackInfo(model, loc, VX_IINFO_SIM_ITER, &it) != 0) s->query_errors++;
  if (VXgetCallbackInfo(model, loc, VX_IINFO_MODEL_STATUS, &status) != 0) s->query_errors++;
  // Solver-independent items answer at every location of an LP solve.
  if (VXgetProgressInfo(model, loc, VX_DINFO_CUR_OBJ, &d) != 0) s->query_errors++;
  if (VXgetProgressInfo(model, loc, VX_IINFO_CUR_ITER, &it) != 0) s->query_errors++;
  if (it < s->last_iter) s->iter_went_back++;
  s->last_iter = it;
  VXgetCallbackInfo(model, loc, VX_DINFO_POBJ, &s->last_pobj);
  return s->stop_after >= 0 && s->calls >= s->stop_after ? 1 : 0;
}

class Callbacks : public HandLpFixture {
 protected:
  void load_afiro() {
    ASSERT_EQ(VXloadLPData(md_, afiro::kRows, afiro::kCols, VX_MIN, 0.0, afiro::kCost,
                           afiro::kRhs, afiro::kTypes, afiro::kNonz, afiro::kBeg, nullptr,
                           afiro::kVal, afiro::kRow, nullptr, nullptr),
              0);
  }
};

TEST_F(Callbacks, ProgressCallbackSeesTheSolveAndAnswersQueries) {
  load_afiro();
  Seen seen;
  ASSERT_EQ(VXsetCallback(md_, progress, &seen), 0);
  ASSERT_EQ(VXsetModelDouParameter(md_, VX_DPARAM_CALLBACKFREQ, 0.0), 0);
  int st = 0;
  ASSERT_EQ(VXoptimize(md_, VX_METHOD_FREE, &st), 0);
  EXPECT_EQ(st, VX_STATUS_BASIC_OPTIMAL);
  ASSERT_FALSE(seen.locations.empty());
  const std::set<int> locs(seen.locations.begin(), seen.locations.end());
  for (int l : locs) EXPECT_TRUE(l == VXLOC_PRIMAL || l == VXLOC_DUAL || l == VXLOC_SOLVER_DONE) << l;
  EXPECT_EQ(seen.locations.back(), VXLOC_SOLVER_DONE);
  EXPECT_TRUE(locs.count(VXLOC_DUAL) + locs.count(VXLOC_PRIMAL) > 0);
  EXPECT_EQ(seen.query_errors, 0);
  EXPECT_EQ(seen.iter_went_back, 0);
  EXPECT_NEAR(seen.last_pobj, -464.75314286, 1e-6);
  // Removing the callback: no further calls.
  const int calls = seen.calls;
  ASSERT_EQ(VXsetCallback(md_, nullptr, nullptr), 0);
  VXdeleteModel(&md_);
  int err = 0;
  md_ = VXcreateModel(env_, &err);
  load_afiro();
  ASSERT_EQ(VXoptimize(md_, VX_METHOD_FREE, &st), 0);
  EXPECT_EQ(seen.calls, calls);
}

TEST_F(Callbacks, NonZeroResultStopsTheSolve) {
  load_afiro();
  Seen seen;
  seen.stop_after = 1;
  ASSERT_EQ(VXsetCallback(md_, progress, &seen), 0);
  ASSERT_EQ(VXsetModelDouParameter(md_, VX_DPARAM_CALLBACKFREQ, 0.0), 0);
  int st = 0;
  EXPECT_EQ(VXoptimize(md_, VX_METHOD_FREE, &st), VXERR_USER_INTERRUPT);
  EXPECT_NE(st, VX_STATUS_BASIC_OPTIMAL);
}

TEST_F(Callbacks, QueriesOutsideSolverLocations) {
  load_afiro();
  int st = 0;
  ASSERT_EQ(VXoptimize(md_, VX_METHOD_FREE, &st), 0);
  double d = 0;
  int i = 0;
  // Finished solve: answers as the information getter does.
  EXPECT_EQ(VXgetCallbackInfo(md_, VXLOC_SOLVER_DONE, VX_DINFO_POBJ, &d), 0);
  EXPECT_NEAR(d, -464.75314286, 1e-6);
  EXPECT_EQ(VXgetCallbackInfo(md_, VXLOC_DUAL, VX_IINFO_SIM_ITER, &i), 0);
  EXPECT_GT(i, 0);
  // Loading and generation locations and the integer presolve keep no counters here.
  for (int loc : {VXLOC_LOAD_START, VXLOC_GENERATE, VXLOC_LOAD_END, VXLOC_MIP_PRESOLVE})
    EXPECT_EQ(VXgetCallbackInfo(md_, loc, VX_DINFO_POBJ, &d), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXgetCallbackInfo(nullptr, 0, VX_DINFO_POBJ, &d), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXgetMIPCallbackInfo(md_, VX_IINFO_MIP_HEU_LEVEL, &i), VXERR_INFO_NOT_AVAILABLE);
  // After the solve the progress items are those of the finished solve.
  double cur = 0;
  EXPECT_EQ(VXgetProgressInfo(md_, VXLOC_SOLVER_DONE, VX_DINFO_CUR_OBJ, &cur), 0);
  EXPECT_NEAR(cur, -464.75314286, 1e-6);
  EXPECT_EQ(VXgetQuickbackInfo(md_, VXLOC_DUAL, VX_IINFO_CUR_STATUS, &i), 0);
  EXPECT_EQ(i, VX_STATUS_BASIC_OPTIMAL);
  EXPECT_EQ(VXgetProgressInfo(md_, VXLOC_DUAL, 11699, &cur), VXERR_INFO_NOT_AVAILABLE);
}

// Evaluators: one-dimensional rows f(x) = x0^2 + 3 x1 with user gradient.
int funcalc(pVXmodel, void *data, int, double *x, int, double, double *f, void *) {
  ++*static_cast<int *>(data);
  *f = x[0] * x[0] + 3 * x[1];
  return 0;
}
int gradcalc(pVXmodel, void *, int, double *x, double *, double *, int, int n, int *vars,
             double *g) {
  for (int k = 0; k < n; k++) g[k] = vars[k] == 0 ? 2 * x[0] : 3.0;
  return 0;
}
int interrupting(pVXmodel, void *, int, double *, int, double, double *f, void *) {
  *f = 0;
  return VXERR_USER_INTERRUPT;
}

TEST_F(Callbacks, SetterErrorsAndRemoval) {
  EXPECT_EQ(VXsetCallback(nullptr, progress, nullptr), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXsetFuncalc(nullptr, funcalc, nullptr), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXsetGradcalc(nullptr, gradcalc, nullptr, 0, nullptr), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXsetMIPCallback(nullptr, nullptr, nullptr), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXsetGOPCallback(nullptr, nullptr, nullptr), VXERR_ILLEGAL_NULL_POINTER);
  int rows[] = {-1, 0, 5, -2};
  EXPECT_EQ(VXsetGradcalc(md_, gradcalc, nullptr, 4, rows), 0);
  EXPECT_EQ(VXsetGradcalcFullPartial(md_, gradcalc, nullptr, -1, rows), 0);
  EXPECT_EQ(VXsetGradcalc(md_, nullptr, nullptr, 0, nullptr), 0);
  int count = 0;
  EXPECT_EQ(VXsetFuncalc(md_, funcalc, &count), 0);
  EXPECT_EQ(VXsetFuncalc(md_, nullptr, nullptr), 0);
  EXPECT_EQ(VXsetFuncalc(md_, reinterpret_cast<VX_FUNCALC>(static_cast<intptr_t>(-1)), nullptr),
            0);
  EXPECT_EQ(VXsetUsercalc(md_, reinterpret_cast<VX_USERCALC>(static_cast<intptr_t>(-1)), nullptr),
            0);
  EXPECT_EQ(VXsetHessdccalc(md_, nullptr, &count), 0);
}

}  // namespace
