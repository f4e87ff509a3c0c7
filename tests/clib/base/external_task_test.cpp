// The outside-task route against a recording fake outside solver: vendor
// checks, loading on demand, the order of the parameter pushes, status
// normalisation and basis repair, and the barrier, conic and convexity
// entries without an outside solver.
#include "clib/base/external_task.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "clib/base/env.h"
#include "clib/base/model.h"
#include "clib/base/param_blocks.h"
#include "clib/base/relay.h"
#include "clib/base/sol_records.h"

namespace {

struct Fake {
  std::vector<std::string> ops;
  std::vector<int> pushes;  // parameter identifiers in push order
  int model_status = VX_STATUS_BASIC_OPTIMAL;
  int primal_status = VX_STATUS_BASIC_OPTIMAL;
  std::vector<int> cbas, rbas;
  std::vector<double> x, slacks;
  double iter = 7;
};
Fake g;
int g_task = 0, g_conn = 0;

void f_envdel(void **c) { *c = nullptr; }
void *f_create(pVXmodel, void *, int *err) {
  g.ops.push_back("create");
  *err = 0;
  return &g_task;
}
int f_delete(void **t) {
  g.ops.push_back("delete");
  *t = nullptr;
  return 0;
}
int f_loadlp(pVXmodel, void *, int m, int n, int, double, const double *, const double *,
             const char *, int nnz, const int *, const int *, const double *, const int *,
             const double *, const double *) {
  g.ops.push_back("loadlp " + std::to_string(m) + "x" + std::to_string(n) + " nnz " +
                  std::to_string(nnz));
  return 0;
}
int f_loadbasis(pVXmodel, void *, const int *, const int *) {
  g.ops.push_back("loadbasis");
  return 0;
}
int f_setipar(pVXmodel, void *, int id, int) {
  g.pushes.push_back(id);
  return 0;
}
int f_setdpar(pVXmodel, void *, int id, double) {
  g.pushes.push_back(id);
  return 0;
}
int f_optimize(pVXmodel, void *, int method, int *status) {
  g.ops.push_back("optimize " + std::to_string(method));
  *status = g.model_status;
  return 0;
}
int f_getinfo(pVXmodel, void *, int item, void *out) {
  if (item == 11227) *static_cast<double *>(out) = g.iter;
  if (item == 11226) *static_cast<double *>(out) = 0;
  return 0;
}
int f_getsol(pVXmodel, void *, int, int *ms, int *ps, int *ds, int *bs, int *cst, int *rst,
             double *x, double *slk, double *, double *, double *pobj, double *dobj, double *,
             double *) {
  g.ops.push_back("getsolution");
  *ms = g.model_status;
  *ps = g.primal_status;
  *ds = VX_STATUS_BASIC_OPTIMAL;
  *bs = VX_STATUS_BASIC_OPTIMAL;
  std::copy(g.cbas.begin(), g.cbas.end(), cst);
  std::copy(g.rbas.begin(), g.rbas.end(), rst);
  std::copy(g.x.begin(), g.x.end(), x);
  std::copy(g.slacks.begin(), g.slacks.end(), slk);
  *pobj = *dobj = -4.0;
  return 0;
}

int install(pVXenv env, int vendor) {
  return VXinstalExternalSolver(env, vendor, &g_conn, f_envdel, f_create, f_delete, f_loadlp,
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, f_loadbasis,
                                f_setipar, f_setdpar, f_optimize, f_getinfo, f_getsol, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr);
}

std::string g_log;
void logf(pVXmodel, char *line, void *) { g_log += line; }

class ExternalTask : public ::testing::Test {
 protected:
  void SetUp() override {
    g = Fake();
    g_log.clear();
    int err = 0;
    env_ = VXcreateEnv(&err);
    md_ = VXcreateModel(env_, &err);
    // max x0 + x1: x0 + x1 <= 4 (row 0), x0 - x1 >= -2 (row 1), x0 free, x1 in [0, 3]
    double c[2] = {1, 1}, b[2] = {4, -2}, a[4] = {1, 1, 1, -1}, l[2] = {-1e30, 0},
           u[2] = {1e30, 3};
    int beg[3] = {0, 2, 4}, row[4] = {0, 1, 0, 1};
    ASSERT_EQ(VXloadLPData(md_, 2, 2, -1, 0, c, b, "LG", 4, beg, nullptr, a, row, l, u), 0);
    VXsetModelLogfunc(md_, logf, nullptr);
    g.cbas = {0, -1};
    g.rbas = {1, -1};
    g.x = {1, 3};
    g.slacks = {0, 4};
  }
  void TearDown() override {
    VXdeleteModel(&md_);
    VXdeleteEnv(&env_);
  }
  int use(int vendor) { return VXsetModelIntParameter(md_, VX_IPARAM_SPLEX_USE_EXTERNAL, vendor); }
  pVXenv env_ = nullptr;
  pVXmodel md_ = nullptr;
};

TEST_F(ExternalTask, VendorMismatchIsRefusedWithItsWarning) {
  ASSERT_EQ(install(env_, 12), 0);
  ASSERT_EQ(use(14), 0);
  EXPECT_EQ(optimizeExternalTask(md_, 2), VXERR_XSOLVER_LIB_NOT_INSTALLED);
  EXPECT_NE(g_log.find("\nWarning: installed library's vendor_id (12) does not match associated "
                       "parameter (14)"),
            std::string::npos);
  EXPECT_TRUE(g.ops.empty());
  EXPECT_EQ(md_->last_error, VXERR_XSOLVER_LIB_NOT_INSTALLED);
}

TEST_F(ExternalTask, WithoutATableTheDefaultLibraryIsLoadedFirst) {
  // Type 8's default file does not exist here: the load's own code comes
  // back, which shows that a load was tried before the 2084 check.
  ASSERT_EQ(use(8), 0);
  EXPECT_EQ(optimizeExternalTask(md_, 2), VXERR_XSOLVER_LOAD);
  EXPECT_STREQ(env_->common_pam->libname[VX_LIBSLOT_CLP], "libvarnoosi.so");
  // A named library is not replaced by the default: no table, 2084.
  std::snprintf(env_->common_pam->libname[VX_LIBSLOT_CLP], VX_LIBNAME_SIZE, "%s", "mine.so");
  EXPECT_EQ(optimizeExternalTask(md_, 2), VXERR_XSOLVER_LIB_NOT_INSTALLED);
  // A vendor without an on-demand library.
  ASSERT_EQ(use(13), 0);
  EXPECT_EQ(optimizeExternalTask(md_, 2), VXERR_XSOLVER_LIB_NOT_INSTALLED);
}

TEST_F(ExternalTask, ParametersArePushedInTheirOrderAndTheSolutionComesBack) {
  ASSERT_EQ(install(env_, 8), 0);
  ASSERT_EQ(use(8), 0);
  ASSERT_EQ(optimizeExternalTask(md_, 1), 0);
  const std::vector<int> want = {
      VX_IPARAM_SOLVER_CONCURRENT_OPTMODE, VX_IPARAM_LP_PRINTLEVEL, VX_IPARAM_SPLEX_DPRICING,
      VX_IPARAM_SPLEX_PPRICING, VX_IPARAM_SPLEX_REFACFRQ, VX_IPARAM_LP_SCALE,
      VX_IPARAM_LP_ITRLMT, VX_IPARAM_PROB_TO_SOLVE, VX_IPARAM_LP_PRELEVEL,
      VX_IPARAM_SPLEX_DUAL_PHASE, VX_IPARAM_SOLVER_PRE_ELIM_FILL, VX_IPARAM_SOLVER_IUSOL,
      VX_DPARAM_SOLVER_FEASTOL, VX_DPARAM_SOLVER_OPTTOL, VX_DPARAM_SOLVER_TIMLMT,
      VX_IPARAM_NUM_THREADS, VX_DPARAM_CALLBACKFREQ, VX_DPARAM_MIP_TIMLIM,
      VX_IPARAM_SOLVER_USECUTOFFVAL, VX_IPARAM_MIP_PRINTLEVEL, VX_DPARAM_MIP_RELOPTTOL,
      VX_DPARAM_MIP_ABSOPTTOL, VX_DPARAM_MIP_INTTOL, VX_DPARAM_MIP_RELINTTOL,
      VX_DPARAM_MIP_TIMLIM, VX_IPARAM_MIP_TIMLIM, VX_DPARAM_MIP_OBJ_THRESHOLD,
      // the callback interval before the solve
      VX_DPARAM_CALLBACKFREQ};
  EXPECT_EQ(g.pushes, want);
  EXPECT_EQ(g.ops, (std::vector<std::string>{"create", "loadlp 2x2 nnz 4", "optimize 1",
                                              "getsolution"}));
  const sol_t *s = md_->sol;
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->model_status, VX_STATUS_BASIC_OPTIMAL);
  EXPECT_EQ(s->basic_status, VX_STATUS_BASIC_OPTIMAL);
  EXPECT_EQ(s->x[1], 3.0);
  EXPECT_EQ(s->sim_iter, 7.0);
  // A cutoff in use is pushed as its value instead.
  g = Fake();
  g.cbas = {0, -1}, g.rbas = {1, -1}, g.x = {1, 3}, g.slacks = {0, 4};
  vxi_relay_drop_task(md_);
  ASSERT_EQ(VXsetModelDouParameter(md_, VX_DPARAM_SOLVER_CUTOFFVAL, 5.0), 0);  // switches it on
  ASSERT_EQ(optimizeExternalTask(md_, 1), 0);
  EXPECT_NE(std::find(g.pushes.begin(), g.pushes.end(), VX_DPARAM_SOLVER_CUTOFFVAL),
            g.pushes.end());
  EXPECT_EQ(std::find(g.pushes.begin(), g.pushes.end(), VX_IPARAM_SOLVER_USECUTOFFVAL),
            g.pushes.end());
}

TEST_F(ExternalTask, StatusesAndBasesAreNormalised) {
  ASSERT_EQ(install(env_, 8), 0);
  ASSERT_EQ(use(8), 0);
  struct Case {
    const char *what;
    int model_status, primal_status;
    std::vector<int> cbas, rbas;
    int rc, want_model, want_primal, want_basis;
    std::vector<int> want_rbas;
  } cases[] = {
      {"model status 0", 0, 2, {0, -1}, {1, -1}, VXERR_INTERNAL_ERROR, 12, 13, 5, {1, -1}},
      {"one basic too many", 5, 5, {0, 1}, {2, -1}, 0, 5, 5, 13, {2, -1}},
      {"row at upper bound", 5, 5, {0, -1}, {1, -2}, 0, 5, 5, 5, {1, -1}},
      {"column below -4", 5, 5, {0, -7}, {1, -1}, 0, 5, 5, 13, {1, -1}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    g.model_status = c.model_status;
    g.primal_status = c.primal_status;
    g.cbas = c.cbas;
    g.rbas = c.rbas;
    EXPECT_EQ(optimizeExternalTask(md_, 2), c.rc);
    const sol_t *s = md_->sol;
    EXPECT_EQ(s->model_status, c.want_model);
    EXPECT_EQ(s->primal_status, c.want_primal);
    if (c.want_basis != 5) EXPECT_EQ(s->basic_status, c.want_basis);
    EXPECT_EQ(std::vector<int>(s->rstatus, s->rstatus + 2), c.want_rbas);
  }
}

TEST_F(ExternalTask, NonbasicFreeColumnAtZeroIsFree) {
  ASSERT_EQ(install(env_, 8), 0);
  ASSERT_EQ(use(8), 0);
  g.cbas = {-4, 0};
  g.rbas = {1, -3};
  g.x = {0, 3};
  g.slacks = {0, 4};
  ASSERT_EQ(optimizeExternalTask(md_, 2), 0);
  EXPECT_EQ(md_->sol->cstatus[0], -3);  // free and at zero
  EXPECT_EQ(md_->sol->rstatus[1], -4);  // slack 4 is not zero
}

TEST_F(ExternalTask, BarrierConicAndConvexityWithoutAnOutsideSolver) {
  int st = -1;
  // A pure LP needs no convexity check and no solve.
  EXPECT_EQ(VXcheckConvexity(md_), 0);
  EXPECT_EQ(md_->sol, nullptr);
  // No cones: not a conic model.
  EXPECT_EQ(VXoptimizeConic(md_, &st), VXERR_BAD_SOLVER_TYPE);
  EXPECT_EQ(VXoptimizeConic(nullptr, &st), VXERR_ILLEGAL_NULL_POINTER);
  // The barrier with neither MOSEK nor an outside solver.
  EXPECT_EQ(VXoptimize(md_, VX_METHOD_BARRIER, &st), 2028);
  // Method 14 belongs to outside solvers only.
  EXPECT_EQ(VXoptimize(md_, 14, &st), VXERR_NOT_SUPPORTED);
}

TEST_F(ExternalTask, BarrierOfAnOutsideSolverGoesThroughItsTask) {
  ASSERT_EQ(install(env_, 8), 0);
  ASSERT_EQ(use(8), 0);
  int st = -1;
  ASSERT_EQ(VXoptimize(md_, VX_METHOD_BARRIER, &st), 0);
  EXPECT_NE(std::find(g.ops.begin(), g.ops.end(), "optimize 3"), g.ops.end());
  g.ops.clear();
  ASSERT_EQ(VXoptimize(md_, 14, &st), 0);
  EXPECT_EQ(g.ops, (std::vector<std::string>{"optimize 14", "getsolution"}));
}

TEST_F(ExternalTask, ALoadedBasisStartsTheOutsideTask) {
  ASSERT_EQ(install(env_, 8), 0);
  ASSERT_EQ(use(8), 0);
  int cst[2] = {0, -1}, rst[2] = {1, -1};
  ASSERT_EQ(VXloadBasis(md_, cst, rst), 0);
  int st = -1;
  ASSERT_EQ(VXoptimize(md_, VX_METHOD_DSIMPLEX, &st), 0);
  ASSERT_GE(g.ops.size(), 3u);
  EXPECT_EQ(g.ops[0], "create");
  EXPECT_EQ(g.ops[2], "loadbasis");
}

}  // namespace
