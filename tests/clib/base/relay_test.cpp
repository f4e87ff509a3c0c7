// The relay table: installation rules, a fake outside solver that takes
// over the LP route and sees every operation in order, basis solves read
// through it, and removal handing models back to the library's simplex.
#include "clib/base/relay.h"
#include "clib/base/external_task.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "clib/base/env.h"
#include "clib/base/model.h"
#include "clib/base/sol_records.h"

namespace {

std::vector<std::string> g_ops;
int g_task_token = 0;
int g_conn_token = 0;

void f_envdel(void **conn) {
  g_ops.push_back("envdelete");
  *conn = nullptr;
}
void *f_create(pVXmodel, void *conn, int *err) {
  g_ops.push_back(conn == &g_conn_token ? "create" : "create-badconn");
  *err = 0;
  return &g_task_token;
}
int f_delete(void **task) {
  g_ops.push_back("delete");
  *task = nullptr;
  return 0;
}
int f_loadlp(pVXmodel, void *task, int m, int n, int sense, double, const double *c,
             const double *, const char *types, int nnz, const int *, const int *,
             const double *, const int *, const double *, const double *) {
  g_ops.push_back("loadlp " + std::to_string(m) + "x" + std::to_string(n) + " nnz " +
                  std::to_string(nnz) + " sense " + std::to_string(sense) + " " +
                  std::string(types, m) + " c0 " + std::to_string(static_cast<int>(c[0])));
  return task == &g_task_token ? 0 : 1;
}
int f_loadbasis(pVXmodel, void *, const int *, const int *) {
  g_ops.push_back("loadbasis");
  return 0;
}
int f_setipar(pVXmodel, void *, int, int) { return 0; }
int f_setdpar(pVXmodel, void *, int, double) { return 0; }
int f_optimize(pVXmodel, void *, int method, int *status) {
  g_ops.push_back("optimize " + std::to_string(method));
  *status = VX_STATUS_BASIC_OPTIMAL;
  return 0;
}
int f_getinfo(pVXmodel, void *, int query, void *res) {
  g_ops.push_back("getinfo " + std::to_string(query));
  if (query == 11227) *static_cast<double *>(res) = 42;
  return 0;
}
// The "solution" of the fake: x = (1, 2), everything else recognisable.
int f_getsol(pVXmodel, void *, int, int *ms, int *ps, int *ds, int *bs, int *cst, int *rst,
             double *x, double *slk, double *y, double *dj, double *pobj, double *dobj,
             double *pinf, double *dinf) {
  g_ops.push_back("getsolution");
  *ms = *ps = *bs = VX_STATUS_BASIC_OPTIMAL;
  *ds = VX_STATUS_OPTIMAL;
  cst[0] = 0, cst[1] = -1, rst[0] = -1;
  x[0] = 1, x[1] = 2, slk[0] = 0, y[0] = -1, dj[0] = 0, dj[1] = 5;
  *pobj = *dobj = -77.0;
  *pinf = *dinf = 0.0;
  return 0;
}
int f_btran(pVXmodel model, void *, int nin, const int *, const double *, int *nout, int *,
            double *) {
  g_ops.push_back("btran m=" + std::to_string(model->n_cons) + " in " + std::to_string(nin));
  *nout = 0;
  return 0;
}
int f_setcb(pVXmodel, void *, VX_CALLBACK, void *) {
  g_ops.push_back("setcallback");
  return 0;
}
int cb(pVXmodel, int, void *) { return 0; }

int install(pVXenv env, int vendor, VX_RELAY_GETSOL getsol = f_getsol) {
  return VXinstalExternalSolver(env, vendor, &g_conn_token, f_envdel, f_create, f_delete,
                                f_loadlp, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                f_loadbasis, f_setipar, f_setdpar, f_optimize, f_getinfo, getsol,
                                f_btran, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                f_setcb, nullptr, nullptr, nullptr);
}

class Relay : public ::testing::Test {
 protected:
  void SetUp() override {
    g_ops.clear();
    int err = 0;
    env_ = VXcreateEnv(&err);
    md_ = VXcreateModel(env_, &err);
    // min -x0 - 3 x1 + 0, x0 + x1 <= 3, x in [0, 2]
    double c[2] = {-1, -3}, b[1] = {3}, a[2] = {1, 1}, l[2] = {0, 0}, u[2] = {2, 2};
    int beg[3] = {0, 1, 2}, row[2] = {0, 0};
    ASSERT_EQ(VXloadLPData(md_, 1, 2, 1, 0, c, b, "L", 2, beg, nullptr, a, row, l, u), 0);
  }
  void TearDown() override {
    VXdeleteExternalSolver(env_);
    VXdeleteModel(&md_);
    VXdeleteEnv(&env_);
  }
  pVXenv env_ = nullptr;
  pVXmodel md_ = nullptr;
};

TEST_F(Relay, InstallationNeedsEveryRequiredOperation) {
  EXPECT_EQ(install(nullptr, 8), VXERR_ILLEGAL_NULL_POINTER);
  ASSERT_EQ(install(env_, 8), 0);
  xsolver_relay_t *first = env_->relay;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->vendor, 8);
  // A table without the solution getter is refused; the installed one stays.
  EXPECT_EQ(install(env_, 9, nullptr), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(env_->relay, first);
  EXPECT_EQ(env_->relay->vendor, 8);
  EXPECT_TRUE(g_ops.empty());
  EXPECT_EQ(VXdeleteExternalSolver(env_), 0);
  EXPECT_EQ(env_->relay, nullptr);
  EXPECT_EQ(g_ops, std::vector<std::string>{"envdelete"});
  EXPECT_EQ(VXdeleteExternalSolver(env_), 0);  // nothing installed
  EXPECT_EQ(VXdeleteExternalSolver(nullptr), VXERR_ILLEGAL_NULL_POINTER);
}

TEST_F(Relay, FakeSolverTakesOverTheLpRouteInOrder) {
  ASSERT_EQ(install(env_, 8), 0);
  // Not selected by the model: the library keeps the solve.
  EXPECT_EQ(optimizeExternalTask(md_, VX_METHOD_FREE), VXERR_XSOLVER_LIB_NOT_INSTALLED);
  ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_SPLEX_USE_EXTERNAL, 8), 0);
  ASSERT_EQ(VXsetCallback(md_, cb, nullptr), 0);
  ASSERT_EQ(optimizeExternalTask(md_, VX_METHOD_DSIMPLEX), 0);
  const std::vector<std::string> want = {
      "create", "loadlp 1x2 nnz 2 sense 1 L c0 -1", "setcallback", "optimize 2", "getsolution",
      "getinfo 11227", "getinfo 11226"};
  EXPECT_EQ(g_ops, want);
  EXPECT_EQ(md_->xsolver_task, &g_task_token);
  double x[2] = {0, 0}, obj = 0;
  int st = 0, it = 0;
  ASSERT_EQ(VXgetPrimalSolution(md_, x), 0);
  EXPECT_EQ(x[0], 1.0);
  EXPECT_EQ(x[1], 2.0);
  ASSERT_EQ(VXgetInfo(md_, VX_DINFO_POBJ, &obj), 0);
  EXPECT_EQ(obj, -77.0);
  ASSERT_EQ(VXgetInfo(md_, VX_IINFO_MODEL_STATUS, &st), 0);
  EXPECT_EQ(st, VX_STATUS_BASIC_OPTIMAL);
  ASSERT_EQ(VXgetInfo(md_, VX_IINFO_SIM_ITER, &it), 0);
  EXPECT_EQ(it, 42);
  // A second solve reuses the task; basis solves read through the relay.
  g_ops.clear();
  ASSERT_EQ(optimizeExternalTask(md_, VX_METHOD_PSIMPLEX), 0);
  EXPECT_EQ(g_ops.front(), "optimize 1");  // the task is kept
  g_ops.clear();
  int nout = -1;
  EXPECT_EQ(VXdoBTRAN(md_, 0, nullptr, nullptr, &nout, nullptr, nullptr), 0);
  EXPECT_EQ(nout, 0);
  double in[1] = {1}, out[1] = {0};
  EXPECT_EQ(VXdoDenseFTRAN(md_, in, out), VXERR_INFO_NOT_AVAILABLE);  // no such relay
  EXPECT_EQ(VXdoFTRAN(md_, 0, nullptr, nullptr, &nout, nullptr, nullptr),
            VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(g_ops, std::vector<std::string>{"btran m=1 in 0"});
  // Removal deletes the task, resets the model's choice and hands the
  // model back to the library's own simplex.
  g_ops.clear();
  ASSERT_EQ(VXdeleteExternalSolver(env_), 0);
  EXPECT_EQ(g_ops, (std::vector<std::string>{"delete", "envdelete"}));
  EXPECT_EQ(md_->xsolver_task, nullptr);
  int use = -1;
  ASSERT_EQ(VXgetModelIntParameter(md_, VX_IPARAM_SPLEX_USE_EXTERNAL, &use), 0);
  EXPECT_EQ(use, 0);
  EXPECT_EQ(optimizeExternalTask(md_, VX_METHOD_FREE), VXERR_XSOLVER_LIB_NOT_INSTALLED);
  g_ops.clear();
  ASSERT_EQ(VXoptimize(md_, VX_METHOD_FREE, &st), 0);
  EXPECT_EQ(st, VX_STATUS_BASIC_OPTIMAL);
  ASSERT_EQ(VXgetPrimalSolution(md_, x), 0);
  EXPECT_NEAR(x[0], 1.0, 1e-9);  // x1 = 2 first (cost -3), then x0 = 1
  EXPECT_NEAR(x[1], 2.0, 1e-9);
  ASSERT_EQ(VXgetInfo(md_, VX_DINFO_POBJ, &obj), 0);
  EXPECT_NEAR(obj, -7.0, 1e-9);
  EXPECT_TRUE(g_ops.empty());
}

TEST_F(Relay, OptimizeGoesThroughTheSelectedOutsideSolver) {
  ASSERT_EQ(install(env_, 8), 0);
  ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_SPLEX_USE_EXTERNAL, 8), 0);
  int st = -1;
  ASSERT_EQ(VXoptimize(md_, VX_METHOD_DSIMPLEX, &st), 0);
  EXPECT_EQ(st, VX_STATUS_BASIC_OPTIMAL);
  ASSERT_GE(g_ops.size(), 3u);
  EXPECT_EQ(g_ops[0], "create");
  EXPECT_NE(std::find(g_ops.begin(), g_ops.end(), "optimize 2"), g_ops.end());
  double obj = 0;
  ASSERT_EQ(VXgetInfo(md_, VX_DINFO_POBJ, &obj), 0);
  EXPECT_EQ(obj, -77.0);  // the outside solver's answer, not the library's -7
}

TEST_F(Relay, InstallingASecondTableDropsEveryTask) {
  ASSERT_EQ(install(env_, 8), 0);
  ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_SPLEX_USE_EXTERNAL, 8), 0);
  ASSERT_EQ(optimizeExternalTask(md_, VX_METHOD_FREE), 0);
  g_ops.clear();
  ASSERT_EQ(install(env_, 14), 0);
  EXPECT_EQ(g_ops, (std::vector<std::string>{"delete", "envdelete"}));
  EXPECT_EQ(md_->xsolver_task, nullptr);
  int use = -1;
  ASSERT_EQ(VXgetModelIntParameter(md_, VX_IPARAM_SPLEX_USE_EXTERNAL, &use), 0);
  EXPECT_EQ(use, 0);
  EXPECT_EQ(env_->relay->vendor, 14);
}

// The progress log of an outside MIP solve: relative gap, header period.
TEST_F(Relay, ProgressLogLinesAndHeaders) {
  std::string text;
  ASSERT_EQ(VXsetModelLogfunc(
                md_, [](pVXmodel, char *line, void *d) { *static_cast<std::string *>(d) += line; },
                &text),
            0);
  ASSERT_EQ(VXallocateSolution(md_), 0);
  ASSERT_EQ(VXmipallocateSolution(md_), 0);
  md_->sol->t_start = lt_get_cputime();
  md_->mipsol->mip_obj = 0.4;
  md_->mipsol->mip_bestbound = 0.5;
  md_->mipsol->MIPstatus = VX_STATUS_FEASIBLE;
  vxi_progress_t t{};
  t.mip_mode = 1;
  t.mip_print = 1;
  t.lp_print = 1;
  t.header_period = 10;
  t.print_interval = 1e9;  // lines only when a tag is given
  t.line_count = 0;
  relay_print_banner_as_varno(md_, &t, "tag", 0);
  EXPECT_EQ(text.find("#BRANCHs"), std::string::npos) << text;  // counter 0: no header
  EXPECT_NE(text.find(" tag"), std::string::npos);
  EXPECT_NE(text.find(" 10 "), std::string::npos) << text;  // gap 0.1 / 1 -> 10 %
  EXPECT_EQ(t.line_count, 1);
  EXPECT_DOUBLE_EQ(t.cur_obj, 0.4);
  EXPECT_DOUBLE_EQ(t.best_bound, 0.5);
  EXPECT_GE(t.active_count, 1);
  text.clear();
  t.line_count = 10;
  relay_print_banner_as_varno(md_, &t, "tag", 0);
  EXPECT_NE(text.find("#BRANCHs"), std::string::npos) << text;
  EXPECT_EQ(t.line_count, 12);
  // No tag and the interval not passed: nothing but headers; a negative
  // header period silences the log.
  text.clear();
  t.line_count = 3;
  relay_print_banner_as_varno(md_, &t, nullptr, 2);
  EXPECT_EQ(text, "");
  t.header_period = -1;
  relay_print_banner_as_varno(md_, &t, "tag", 0);
  EXPECT_EQ(text, "");
}

}  // namespace
