// CLP as the outside LP solver (library type 8, Debian's libClp loaded
// directly): loading, the netlib LPs and a QP against their reference
// optima, model changes relayed to CLP against the library's own simplex,
// warm starts, limits, callbacks and two environments on two threads.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "varno.h"

namespace {

const char *kClp = "libClp.so.1";

std::string data(const std::string &rel) { return std::string(VARNO_TEST_DATA) + "/" + rel; }

void envlog(pVXenv, char *line, void *user) { *static_cast<std::string *>(user) += line; }
void modlog(pVXmodel, char *line, void *user) { *static_cast<std::string *>(user) += line; }

struct Env {
  pVXenv env = nullptr;
  std::string log;
  Env() {
    int err = 0;
    env = VXcreateEnv(&err);
    VXsetEnvLogfunc(env, envlog, &log);
  }
  ~Env() { VXdeleteEnv(&env); }
};

pVXmodel read_model(pVXenv env, const std::string &rel) {
  int err = 0;
  pVXmodel md = VXcreateModel(env, &err);
  if (VXreadMPSFile(md, data(rel).c_str(), VX_MPS_FREE) != 0 &&
      VXreadMPSFile(md, data(rel).c_str(), VX_MPS_FIXED) != 0)
    VXdeleteModel(&md);
  return md;
}

int istat(pVXmodel md, int item) {
  int v = -1;
  VXgetInfo(md, item, &v);
  return v;
}

double dinfo(pVXmodel md, int item) {
  double v = 0;
  VXgetInfo(md, item, &v);
  return v;
}

int clp_on(pVXmodel md) { return VXsetModelIntParameter(md, VX_IPARAM_SPLEX_USE_EXTERNAL, 8); }

TEST(ClpRelay, LoadingLogsAndReinstalls) {
  Env e;
  VXsetEnvIntParameter(e.env, VX_IPARAM_LP_PRINTLEVEL, 1);
  ASSERT_EQ(VXsetXSolverLibrary(e.env, 8, kClp), 0);
  EXPECT_NE(e.log.find("\nLoaded Coin/CLP 1."), std::string::npos) << e.log;
  EXPECT_NE(e.log.find(", 'varnoosi' version "), std::string::npos);
  e.log.clear();
  ASSERT_EQ(VXsetXSolverLibrary(e.env, 8, kClp), 0);
  EXPECT_NE(e.log.find("\nCoin/CLP 1."), std::string::npos) << e.log;
  EXPECT_NE(e.log.find("is already loaded..."), std::string::npos);
  // The reinstalled table serves a solve.
  pVXmodel md = read_model(e.env, "lp/afiro.mps");
  ASSERT_NE(md, nullptr);
  ASSERT_EQ(clp_on(md), 0);
  int st = -1;
  ASSERT_EQ(VXoptimize(md, VX_METHOD_FREE, &st), 0);
  EXPECT_NEAR(dinfo(md, VX_DINFO_POBJ), -464.75314286, 1e-6);
  VXdeleteModel(&md);
}

TEST(ClpRelay, NothingOpenableGives2080NamingTheConfiguredFile) {
  Env e;
  VXsetEnvIntParameter(e.env, VX_IPARAM_LP_PRINTLEVEL, 1);
  EXPECT_EQ(VXsetXSolverLibrary(e.env, 8, "no-such-clp.so"), VXERR_XSOLVER_LOAD);
  EXPECT_NE(e.log.find("\nWarning: Solver library no-such-clp.so failed to load or does not "
                       "exist (error:2080)."),
            std::string::npos)
      << e.log;
  EXPECT_NE(e.log.find("\nError 2080: Failed to set external library #8 'xdll=no-such-clp.so'\n"),
            std::string::npos);
  // The environment relays nothing afterwards.
  pVXmodel md = read_model(e.env, "lp/afiro.mps");
  ASSERT_EQ(clp_on(md), 0);
  int st = -1;
  EXPECT_EQ(VXoptimize(md, VX_METHOD_FREE, &st), VXERR_XSOLVER_LIB_NOT_INSTALLED);
  VXdeleteModel(&md);
}

struct LpCase {
  const char *file;
  bool feasible;
  double obj;
};
const LpCase kLps[] = {
    {"lp/afiro.mps", true, -464.75314286},  {"lp/adlittle.mps", true, 225494.96316},
    {"lp/avgas.mps", true, -7.75},          {"lp/blending.mps", true, -3200},
    {"lp/e226.mps", true, -11.638929066},   {"lp/etamacro.mps", true, -755.7152333},
    {"lp/israel.mps", true, -896644.82186}, {"lp/scrs8.mps", true, 904.2969538},
    {"lp/sctest.mps", true, 5.75},          {"lp/smalllp.mps", true, 54},
    {"lp/standata.mps", true, 1257.6995},   {"lp/standgub.mps", true, 1257.6995},
    {"lp/standmps.mps", true, 1406.0175},   {"lp/box1.mps", false, 0},
    {"lp/forest6.mps", false, 0},           {"lp/refinery.mps", false, 0},
    {"lp/woodinfe.mps", false, 0},
};

// Solves every LP with the given methods in one environment relaying to
// CLP and checks results, statuses and the basis.
void solve_all(pVXenv env, const std::vector<int> &methods, VX_CALLBACK cb = nullptr,
               void *cb_data = nullptr) {
  for (const LpCase &c : kLps) {
    for (int method : methods) {
      if (method == VX_METHOD_BARRIER && !c.feasible) continue;
      SCOPED_TRACE(std::string(c.file) + " method " + std::to_string(method));
      pVXmodel md = read_model(env, c.file);
      ASSERT_NE(md, nullptr);
      ASSERT_EQ(clp_on(md), 0);
      if (cb != nullptr) ASSERT_EQ(VXsetCallback(md, cb, cb_data), 0);
      int st = -1;
      ASSERT_EQ(VXoptimize(md, method, &st), 0);
      if (!c.feasible) {
        EXPECT_EQ(st, VX_STATUS_INFEASIBLE);
        VXdeleteModel(&md);
        continue;
      }
      EXPECT_EQ(st, VX_STATUS_BASIC_OPTIMAL);
      EXPECT_EQ(istat(md, VX_IINFO_PRIMAL_STATUS), VX_STATUS_BASIC_OPTIMAL);
      EXPECT_EQ(istat(md, VX_IINFO_DUAL_STATUS), VX_STATUS_BASIC_OPTIMAL);
      const double obj = dinfo(md, VX_DINFO_POBJ);
      EXPECT_NEAR(obj, c.obj, 1e-6 * (1 + std::fabs(c.obj)));
      const int m = istat(md, VX_IINFO_NUM_CONS), n = istat(md, VX_IINFO_NUM_VARS);
      std::vector<int> cs(n), rs(m);
      ASSERT_EQ(VXgetBasis(md, cs.data(), rs.data()), 0);
      std::vector<int> pos;
      for (int v : cs)
        if (v >= 0) pos.push_back(v);
      for (int v : rs)
        if (v >= 0) pos.push_back(v);
      ASSERT_EQ(static_cast<int>(pos.size()), m);
      std::sort(pos.begin(), pos.end());
      for (int k = 0; k < m; k++) ASSERT_EQ(pos[k], k);
      VXdeleteModel(&md);
    }
  }
}

TEST(ClpRelay, EveryLpReachesItsReferenceResult) {
  Env e;
  ASSERT_EQ(VXsetXSolverLibrary(e.env, 8, kClp), 0);
  solve_all(e.env, {VX_METHOD_FREE, VX_METHOD_PSIMPLEX, VX_METHOD_DSIMPLEX, VX_METHOD_BARRIER});
}

TEST(ClpRelay, QuadraticObjectiveWithTheBarrier) {
  Env e;
  ASSERT_EQ(VXsetXSolverLibrary(e.env, 8, kClp), 0);
  for (const char *f : {"qp/qjh.mps", "qp/qjh_qmatrix.mps", "qp/qjh_quadobj.mps"}) {
    SCOPED_TRACE(f);
    pVXmodel md = read_model(e.env, f);
    ASSERT_NE(md, nullptr);
    ASSERT_EQ(clp_on(md), 0);
    int st = -1;
    ASSERT_EQ(VXoptimize(md, VX_METHOD_BARRIER, &st), 0);
    EXPECT_NEAR(dinfo(md, VX_DINFO_POBJ), -5.25, 1e-5);
    VXdeleteModel(&md);
  }
}

// A change applied alike to a model relayed to CLP and to one the library
// solves itself; both re-solves must agree.
struct Change {
  const char *what;
  std::function<int(pVXmodel)> apply;
};

TEST(ClpRelay, ChangesFollowTheOutsideModel) {
  Env e;
  ASSERT_EQ(VXsetXSolverLibrary(e.env, 8, kClp), 0);
  pVXmodel md = read_model(e.env, "lp/adlittle.mps");
  pVXmodel ref = read_model(e.env, "lp/adlittle.mps");
  ASSERT_NE(md, nullptr);
  ASSERT_EQ(clp_on(md), 0);
  int st = -1;
  ASSERT_EQ(VXoptimize(md, VX_METHOD_FREE, &st), 0);
  const Change changes[] = {
      {"upper bounds",
       [](pVXmodel m) {
         int j[2] = {0, 5};
         double u[2] = {10, 3};
         return VXmodifyUpperBounds(m, 2, j, u);
       }},
      {"lower bound", [](pVXmodel m) {
         int j[1] = {7};
         double l[1] = {1};
         return VXmodifyLowerBounds(m, 1, j, l);
       }},
      {"three right-hand sides",
       [](pVXmodel m) {
         int i[3] = {1, 4, 9};
         double b[3] = {10, -5, 20};
         return VXmodifyRHS(m, 3, i, b);
       }},
      {"row type",
       [](pVXmodel m) {
         int i[1] = {2};
         return VXmodifyConstraintType(m, 1, i, "G");
       }},
      {"objective",
       [](pVXmodel m) {
         int j[2] = {3, 10};
         double c[2] = {25, -1};
         return VXmodifyObjective(m, 2, j, c);
       }},
      {"coefficients",
       [](pVXmodel m) {
         int rows[1] = {0};
         double a[1] = {2.5};
         int col = 1;
         return VXmodifyAj(m, col, 1, rows, a);
       }},
      {"added row",
       [](pVXmodel m) {
         int beg[2] = {0, 3};
         double a[3] = {1, 1, 1};
         int cols[3] = {0, 1, 2};
         double b[1] = {500};
         return VXaddConstraints(m, 1, "L", nullptr, beg, a, cols, b);
       }},
      {"added column",
       [](pVXmodel m) {
         int beg[2] = {0, 2};
         double a[2] = {1, -1};
         int rows[2] = {0, 1};
         double c[1] = {-1}, l[1] = {0}, u[1] = {50};
         return VXaddVariables(m, 1, "C", nullptr, beg, nullptr, a, rows, c, l, u);
       }},
      {"deleted row",
       [](pVXmodel m) {
         int i[1] = {3};
         return VXdeleteConstraints(m, 1, i);
       }},
      {"deleted column", [](pVXmodel m) {
         int j[1] = {4};
         return VXdeleteVariables(m, 1, j);
       }},
  };
  for (const Change &c : changes) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(c.apply(md), 0);
    ASSERT_EQ(c.apply(ref), 0);
    int st1 = -1, st2 = -1;
    ASSERT_EQ(VXoptimize(md, VX_METHOD_FREE, &st1), 0);
    ASSERT_EQ(VXoptimize(ref, VX_METHOD_FREE, &st2), 0);
    ASSERT_EQ(st1, st2);
    if (st2 == VX_STATUS_BASIC_OPTIMAL) {
      const double want = dinfo(ref, VX_DINFO_POBJ);
      EXPECT_NEAR(dinfo(md, VX_DINFO_POBJ), want, 1e-6 * (1 + std::fabs(want)));
    }
  }
  VXdeleteModel(&ref);
  VXdeleteModel(&md);
}

TEST(ClpRelay, ALoadedOptimalBasisWarmStartsClp) {
  Env e;
  ASSERT_EQ(VXsetXSolverLibrary(e.env, 8, kClp), 0);
  pVXmodel ref = read_model(e.env, "lp/scrs8.mps");
  int st = -1;
  ASSERT_EQ(VXoptimize(ref, VX_METHOD_FREE, &st), 0);  // the library's own simplex
  const int m = istat(ref, VX_IINFO_NUM_CONS), n = istat(ref, VX_IINFO_NUM_VARS);
  std::vector<int> cs(n), rs(m);
  ASSERT_EQ(VXgetBasis(ref, cs.data(), rs.data()), 0);
  pVXmodel md = read_model(e.env, "lp/scrs8.mps");
  ASSERT_EQ(clp_on(md), 0);
  ASSERT_EQ(VXoptimize(md, VX_METHOD_PSIMPLEX, &st), 0);
  const int cold = istat(md, VX_IINFO_SIM_ITER);
  EXPECT_GT(cold, 10);
  VXdeleteModel(&md);
  md = read_model(e.env, "lp/scrs8.mps");
  ASSERT_EQ(clp_on(md), 0);
  ASSERT_EQ(VXloadBasis(md, cs.data(), rs.data()), 0);
  ASSERT_EQ(VXoptimize(md, VX_METHOD_PSIMPLEX, &st), 0);
  EXPECT_EQ(st, VX_STATUS_BASIC_OPTIMAL);
  EXPECT_LT(istat(md, VX_IINFO_SIM_ITER), cold / 4);
  EXPECT_NEAR(dinfo(md, VX_DINFO_POBJ), 904.2969538, 1e-5);
  VXdeleteModel(&md);
  VXdeleteModel(&ref);
}

TEST(ClpRelay, DualObjectiveLimitStopsWithCutoff) {
  Env e;
  ASSERT_EQ(VXsetXSolverLibrary(e.env, 8, kClp), 0);
  pVXmodel md = read_model(e.env, "lp/afiro.mps");
  ASSERT_EQ(clp_on(md), 0);
  // The optimum is -464.75: the dual simplex's objective rises past -470
  // on its way there.
  ASSERT_EQ(VXsetModelDouParameter(md, VX_DPARAM_SOLVER_CUTOFFVAL, -470), 0);
  int st = -1;
  EXPECT_EQ(VXoptimize(md, VX_METHOD_DSIMPLEX, &st), VXERR_USER_INTERRUPT);
  EXPECT_EQ(st, VX_STATUS_CUTOFF);
  VXdeleteModel(&md);
}

int stop_now(pVXmodel, int, void *calls) {
  ++*static_cast<int *>(calls);
  return 1;
}

TEST(ClpRelay, AProgressCallbackAnsweringOneStopsClp) {
  Env e;
  ASSERT_EQ(VXsetXSolverLibrary(e.env, 8, kClp), 0);
  pVXmodel md = read_model(e.env, "lp/scrs8.mps");
  ASSERT_EQ(clp_on(md), 0);
  int calls = 0;
  ASSERT_EQ(VXsetCallback(md, stop_now, &calls), 0);
  int st = -1;
  const int rc = VXoptimize(md, VX_METHOD_PSIMPLEX, &st);
  EXPECT_NE(rc, 0);
  EXPECT_GT(calls, 0);
  EXPECT_NE(st, VX_STATUS_BASIC_OPTIMAL);
  EXPECT_LT(istat(md, VX_IINFO_SIM_ITER), 100);  // a full solve takes some 250
  VXdeleteModel(&md);
}

TEST(ClpRelay, ProgressTableWhenClpLogIsNotAsked) {
  Env e;
  ASSERT_EQ(VXsetXSolverLibrary(e.env, 8, kClp), 0);
  pVXmodel md = read_model(e.env, "lp/afiro.mps");
  ASSERT_EQ(clp_on(md), 0);
  std::string log;
  ASSERT_EQ(VXsetModelLogfunc(md, modlog, &log), 0);
  ASSERT_EQ(VXsetModelIntParameter(md, VX_IPARAM_LP_PRINTLEVEL, 1), 0);
  ASSERT_EQ(VXsetModelIntParameter(md, VX_IPARAM_XSOLVER_LOG_LEVEL, 0), 0);
  int st = -1;
  ASSERT_EQ(VXoptimize(md, VX_METHOD_FREE, &st), 0);
  EXPECT_NE(log.find("X8F"), std::string::npos) << log;
  VXdeleteModel(&md);
}

// The wrapper build of the tests: CLP's C interface with a log hook.
TEST(ClpRelay, WrapperLinesReachTheModelLogWhole) {
  Env e;
  VXsetEnvIntParameter(e.env, VX_IPARAM_LP_PRINTLEVEL, 1);
  ASSERT_EQ(VXsetXSolverLibrary(e.env, 8, VARNOOSI_LIB), 0);
  EXPECT_NE(e.log.find("'varnoosi' version 1.0.0-test"), std::string::npos) << e.log;
  for (int level : {8, 0}) {
    SCOPED_TRACE(level);
    pVXmodel md = read_model(e.env, "lp/scrs8.mps");
    ASSERT_EQ(clp_on(md), 0);
    std::string log;
    ASSERT_EQ(VXsetModelLogfunc(md, modlog, &log), 0);
    ASSERT_EQ(VXsetModelIntParameter(md, VX_IPARAM_XSOLVER_LOG_LEVEL, level), 0);
    int st = -1;
    ASSERT_EQ(VXoptimize(md, VX_METHOD_PSIMPLEX, &st), 0);
    EXPECT_NEAR(dinfo(md, VX_DINFO_POBJ), 904.2969538, 1e-5);
    // CLP's own closing line, with its message code intact.
    const bool clp_lines = log.find("\nClp0032I Optimal objective") != std::string::npos;
    EXPECT_EQ(clp_lines, level == 8) << log;
    EXPECT_EQ(log.find("X8F") != std::string::npos, level == 0) << log;
    VXdeleteModel(&md);
  }
}

TEST(ClpRelay, TimeLimitReachesClpInWholeSeconds) {
  Env e;
  ASSERT_EQ(VXsetXSolverLibrary(e.env, 8, VARNOOSI_LIB), 0);
  // The same handle the binding opened: it reports CLP's last time limit.
  void *lib = dlopen(VARNOOSI_LIB, RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(lib, nullptr);
  auto last = reinterpret_cast<double (*)()>(dlsym(lib, "varnoosi_test_last_seconds"));
  ASSERT_NE(last, nullptr);
  for (const auto &c : {std::pair<double, double>{2.9, 2}, {-1, 2147483647.0}}) {
    pVXmodel md = read_model(e.env, "lp/afiro.mps");
    ASSERT_EQ(clp_on(md), 0);
    ASSERT_EQ(VXsetModelDouParameter(md, VX_DPARAM_SOLVER_TIMLMT, c.first), 0);
    int st = -1;
    ASSERT_EQ(VXoptimize(md, VX_METHOD_FREE, &st), 0);
    EXPECT_EQ(last(), c.second);
    VXdeleteModel(&md);
  }
  dlclose(lib);
}

TEST(ClpRelay, ColumnsWithSpareRoomAreCompacted) {
  Env e;
  ASSERT_EQ(VXsetXSolverLibrary(e.env, 8, kClp), 0);
  int err = 0;
  pVXmodel md = VXcreateModel(e.env, &err);
  // max 3x + 2y: x + y <= 4, x + 3y <= 6, x <= 3.
  double c[2] = {3, 2}, b[3] = {4, 6, 3}, l[2] = {0, 0}, u[2] = {1e30, 1e30};
  // Column 0: rows 0, 1, 2 with 1, 1, 1, then a spare slot holding 77 in
  // row 0; column 1: rows 0, 1 with 1, 3.
  int beg[3] = {0, 4, 6}, len[2] = {3, 2}, row2[6] = {0, 1, 2, 0, 0, 1};
  double a2[6] = {1, 1, 1, 77, 1, 3};
  ASSERT_EQ(VXloadLPData(md, 3, 2, -1, 0, c, b, "LLL", 5, beg, len, a2, row2, l, u), 0);
  ASSERT_EQ(clp_on(md), 0);
  int st = -1;
  ASSERT_EQ(VXoptimize(md, VX_METHOD_FREE, &st), 0);
  EXPECT_EQ(st, VX_STATUS_BASIC_OPTIMAL);
  EXPECT_NEAR(dinfo(md, VX_DINFO_POBJ), 11, 1e-9);  // x = 3, y = 1
  VXdeleteModel(&md);
}

int count_calls(pVXmodel, int, void *calls) {
  ++*static_cast<int *>(calls);
  return 0;
}

TEST(ClpRelay, TwoEnvironmentsOnTwoThreads) {
  // With progress callbacks CLP reports its events, which find their relay
  // model through the process-wide map while the other thread changes it.
  Env a, b;
  ASSERT_EQ(VXsetXSolverLibrary(a.env, 8, kClp), 0);
  ASSERT_EQ(VXsetXSolverLibrary(b.env, 8, kClp), 0);
  int calls_a = 0, calls_b = 0;
  std::thread t1([&] {
    solve_all(a.env, {VX_METHOD_PSIMPLEX, VX_METHOD_DSIMPLEX}, count_calls, &calls_a);
  });
  std::thread t2([&] {
    solve_all(b.env, {VX_METHOD_DSIMPLEX, VX_METHOD_FREE}, count_calls, &calls_b);
  });
  t1.join();
  t2.join();
  EXPECT_GT(calls_a, 0);
  EXPECT_GT(calls_b, 0);
}

}  // namespace
