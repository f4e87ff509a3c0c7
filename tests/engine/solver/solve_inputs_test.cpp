// Run limits, start points, priorities and block structure handed to a real
// solver-library model from hand-built engine tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../errors/errors_fixture.h"
#include "engine/solver/solve_inputs.h"
#include "engine/symtab/table_access.h"
#include "engine/tka_routines.h"
#include "varno.h"

namespace {

using namespace tka_tab;

class SolveInputs : public PrintingHeap {
 protected:
  pVXenv env = nullptr;
  pVXmodel model = nullptr;

  void SetUp() override {
    PrintingHeap::SetUp();
    int err = 0;
    env = VXcreateEnv(&err);
    model = VXcreateModel(env, &err);
    // Four columns (the last one a dummy row's), two rows.
    const double c[] = {1, 1, 1, 0}, b[] = {10, 10}, a[] = {1, 1, 1, 1, 1};
    const int beg[] = {0, 1, 2, 4, 5}, rows[] = {0, 1, 0, 1, 1};
    const double lo[] = {-10, -10, -10, 0}, up[] = {10, 10, 10, 0};
    ASSERT_EQ(VXloadLPData(model, 2, 4, VX_MIN, 0.0, c, b, "LL", 5, beg, nullptr, a, rows, lo, up),
              0);
    l->lapienv = reinterpret_cast<int64_t>(env);
    l->lapimod = reinterpret_cast<int64_t>(model);
    l->nstages = -1;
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
  // Engine variables 1..3 in solver order 2, 3, 1 (one fixed in front).
  void engine_tables() {
    l->n = 4;
    l->ndummyrow = 1;
    l->nfix = 1;
    l->nxplct = 3;
    l->nvord = block(kInt, {9, 2, 3, 1});
    l->nvdnvr = block(kInt, {4, 2, 3});
    l->x = block(kDouble, {1.5, -2.7, 4.2});
    l->isinte = block(kInt, {0, 1, 1});
  }
  int32_t model_int(int32_t id) {
    int v = 0;
    EXPECT_EQ(VXgetModelIntParameter(model, id, &v), 0);
    return v;
  }
  double model_dou(int32_t id) {
    double v = 0;
    EXPECT_EQ(VXgetModelDouParameter(model, id, &v), 0);
    return v;
  }
};

TEST_F(SolveInputs, RunLimits) {
  struct Case {
    int32_t itrlim, timlim;
    double runtime;
    bool debug;
    int32_t lp, ipm, mip_time, iis_time;
    double iis_iter;
  } cases[] = {
      {0, 0, 0.0, false, -1, 2147483640, -1, -1, 123},
      {500, 10, 9.7, false, 500, 500, 1, 1, 123},
      {500, 10, 12.0, false, 500, 500, 1, 1, 123},
      {500, 10, 3.2, false, 500, 500, 7, 7, 123},
      {500, 10, 3.2, true, -1, 500, -1, 7, 500},
      {0, 0, 0.0, true, -1, 2147483640, -1, -1, -1},
  };
  for (const auto &c : cases) {
    VXsetModelDouParameter(model, VX_DPARAM_IIS_ITER_LIMIT, 123);
    l->ipitrlim = c.itrlim;
    l->iptimlim = c.timlim;
    l->druntime = c.runtime;
    logical32 debug = c.debug ? TKA_TRUE : TKA_FALSE;
    passrunlimitstoapi_(l, &debug);
    std::string at = std::to_string(c.itrlim) + "/" + std::to_string(c.runtime) +
                     (c.debug ? " debug" : "");
    // The library keeps "no limit" (-1) of its simplex and nonlinear
    // limits as its largest integer.
    auto no_limit = [](int32_t v) { return v == -1 ? 2147483647 : v; };
    EXPECT_EQ(no_limit(model_int(VX_IPARAM_LP_ITRLMT)), no_limit(c.lp)) << at;
    EXPECT_EQ(no_limit(model_int(VX_IPARAM_NLP_ITRLMT)), no_limit(c.lp)) << at;
    EXPECT_EQ(model_dou(VX_DPARAM_MIP_ITRLIM), double(c.lp)) << at;
    EXPECT_EQ(model_int(VX_IPARAM_IPM_MAX_ITERATIONS), c.ipm) << at;
    EXPECT_EQ(model_int(VX_IPARAM_MIP_TIMLIM), c.mip_time) << at;
    EXPECT_EQ(model_int(VX_IPARAM_SOLVER_TIMLMT), c.mip_time) << at;
    EXPECT_EQ(model_int(VX_IPARAM_IIS_TIME_LIMIT), c.iis_time) << at;
    EXPECT_EQ(model_dou(VX_DPARAM_IIS_ITER_LIMIT), c.iis_iter) << at;
  }
  EXPECT_TRUE(printed().empty());
}

TEST_F(SolveInputs, StartPointModes) {
  engine_tables();
  struct Case {
    int32_t ipstrt, nint, nnl, mode;
  } cases[] = {{0, 2, 0, 0}, {3, 0, 0, 0}, {9, 0, 2, 7}, {9, 2, 0, 8},
               {5, 2, 0, 5}, {-1, 2, 2, 0}, {10, 2, 2, 0}};
  for (auto c : cases) {
    l->ipipstrt = c.ipstrt;
    l->nint = c.nint;
    l->nnl = c.nnl;
    EXPECT_EQ(startpointmode_(l), c.mode) << c.ipstrt;
  }
}

TEST_F(SolveInputs, PartialStartPointWithDummyColumn) {
  engine_tables();
  l->nnl = 1;
  l->ipipstrt = 3;
  int32_t nerr = -1;
  ypasspointtoapi_(h, l, &nerr);
  EXPECT_EQ(nerr, 0);
  int count = 0, cols[8] = {};
  double vals[8] = {};
  ASSERT_EQ(VXgetVarStartPointPartial(model, &count, cols, vals), 0);
  ASSERT_EQ(count, 4);
  const int want_cols[] = {0, 1, 2, 3};
  const double want_vals[] = {-2.7, 4.2, 1.5, 0.0};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(cols[k], want_cols[k]);
    EXPECT_DOUBLE_EQ(vals[k], want_vals[k]);
  }
  EXPECT_TRUE(printed().empty());
}

TEST_F(SolveInputs, IntegerStartPointsAreTruncated) {
  engine_tables();
  l->nint = 2;
  l->ipipstrt = 6;
  int32_t nerr = -1;
  ypasspointtoapi_(h, l, &nerr);
  EXPECT_EQ(nerr, 0);
  int count = 0, cols[8] = {}, vals[8] = {};
  ASSERT_EQ(VXgetMIPVarStartPointPartial(model, &count, cols, vals), 0);
  ASSERT_EQ(count, 2);  // integer columns only, no dummy column
  EXPECT_EQ(cols[0], 0);
  EXPECT_EQ(vals[0], -2);  // -2.7 toward zero
  EXPECT_EQ(cols[1], 1);
  EXPECT_EQ(vals[1], 4);
}

TEST_F(SolveInputs, NoStartPointForALinearContinuousModel) {
  engine_tables();
  l->ipipstrt = 1;
  int32_t nerr = -1;
  ypasspointtoapi_(h, l, &nerr);
  EXPECT_EQ(nerr, 0);
  int count = -1, cols[8];
  double vals[8];
  int rc = VXgetVarStartPointPartial(model, &count, cols, vals);
  EXPECT_TRUE(rc != 0 || count == 0) << count;
}

TEST_F(SolveInputs, TracedPoint) {
  engine_tables();
  l->nnl = 1;
  l->ipipstrt = 3;
  l->lgtrac = 1;
  int32_t nerr = 0;
  ypasspointtoapi_(h, l, &nerr);
  auto lines = printed();
  ASSERT_EQ(lines.size(), 3u);
  for (const auto &s : lines) EXPECT_EQ(s.rfind(" PASSING POINT: ", 0), 0u) << s;
}

TEST_F(SolveInputs, PrioritiesSkipFixedVariables) {
  engine_tables();
  // Entries: variable 1 (column 3) priority 5, variable 2 (column 1) 7,
  // a variable at fixed position 1 (ignored), variable 1 again wins with 9.
  l->nvdnvr = block(kInt, {4, 2, 3, 1});
  l->nprior = 4;
  l->nhpriorvdx = block(kInt, {1, 2, 4, 1});
  l->nhpriorval = block(kInt, {5, 7, 11, 9});
  int32_t nerr = -1;
  passprioritiestoapi_(h, l, &nerr);
  EXPECT_EQ(nerr, 0);
}

TEST_F(SolveInputs, BlockStructureWithoutAssignments) {
  l->nblkrow = 0;
  int32_t nerr = -1;
  passblockstructuretoapi_(h, l, &nerr);
  EXPECT_EQ(nerr, 0);
  EXPECT_EQ(l->nblocks, 1);
  int nb = 0, rb[2] = {-1, -1}, cb[4] = {-1, -1, -1, -1}, type = -1;
  ASSERT_EQ(VXgetBlockStructure(model, &nb, rb, cb, &type), 0);
  EXPECT_EQ(nb, 1);
  EXPECT_EQ(rb[0], 0);
  EXPECT_EQ(rb[1], 0);
  for (int j = 0; j < 4; ++j) EXPECT_EQ(cb[j], 0);
}

TEST_F(SolveInputs, BlockStructureOfAssignedRows) {
  // Engine rows 1 (objective), 2 and 3 in order; row 3 in block 2.
  l->nblkrow = 2;
  l->nfix = 0;
  l->numcon = 3;
  l->nobj = 1;
  l->nrord = block(kInt, {1, 2, 3});
  l->ihblkrow = block(kInt, {0, 1, 2});
  int32_t nerr = -1;
  passblockstructuretoapi_(h, l, &nerr);
  EXPECT_EQ(nerr, 0);
  EXPECT_EQ(l->nblocks, 3);
  int nb = 0, rb[2] = {}, cb[4] = {}, type = -1;
  ASSERT_EQ(VXgetBlockStructure(model, &nb, rb, cb, &type), 0);
  EXPECT_EQ(nb, 3);
  EXPECT_EQ(rb[0], 1);
  EXPECT_EQ(rb[1], 2);
}

TEST_F(SolveInputs, LibraryFailuresNameTheRoutine) {
  l->lapimod = 0;
  l->nprior = 1;
  int32_t nerr = 0;
  passprioritiestoapi_(h, l, &nerr);
  EXPECT_EQ(nerr, 2);
  EXPECT_EQ(std::string(l->kfnerr, 15), "VXgetDimensions");
  nerr = 0;
  passblockstructuretoapi_(h, l, &nerr);
  EXPECT_EQ(nerr, 2);
  EXPECT_NE(l->ierr[1], 0);
}

}  // namespace
