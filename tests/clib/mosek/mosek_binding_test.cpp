// MOSEK binding against a stand-in library that records every call and
// answers scripted responses: loading, version checks, the simplex relay's
// mappings, the response check, basis solves and the exit handlers.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "clib/base/env.h"
#include "clib/base/model.h"
#include "clib/base/relay.h"
#include "clib/base/sol_records.h"
#include "clib/mosek/mosek_conn.h"
#include "clib/mosek/mosek_relay.h"
#include "clib/simplex/splex_pam.h"

namespace {

// The stand-in's control functions (same library the binding opens).
struct Standin {
  void *lib = dlopen(MSK_STANDIN_LIB, RTLD_NOW | RTLD_LOCAL);
  template <typename F>
  F fn(const char *name) {
    return reinterpret_cast<F>(dlsym(lib, name));
  }
  void reset() { fn<void (*)()>("standin_msk_reset")(); }
  void version(int a, int b, int c) { fn<void (*)(int, int, int)>("standin_msk_version")(a, b, c); }
  void respond(const char *f, int r) { fn<void (*)(const char *, int)>("standin_msk_respond")(f, r); }
  std::string log() { return fn<const char *(*)()>("standin_msk_log")(); }
  void clear_log() { fn<void (*)()>("standin_msk_clear_log")(); }
  void solution(int defined, int prosta, int solsta, int m, int n, const int *skc,
                const int *skx, const double *xc, const double *xx, const double *y,
                const double *slx, const double *sux, const int *head, double pobj,
                double dobj) {
    fn<void (*)(int, int, int, int, int, const int *, const int *, const double *,
                const double *, const double *, const double *, const double *, const int *,
                double, double)>("standin_msk_solution")(defined, prosta, solsta, m, n, skc,
                                                           skx, xc, xx, y, slx, sux, head, pobj,
                                                           dobj);
  }
  ~Standin() {
    if (lib) dlclose(lib);
  }
};

void envlog(pVXenv, char *line, void *user) { *static_cast<std::string *>(user) += line; }

bool has(const std::string &log, const std::string &s) { return log.find(s) != std::string::npos; }

class Mosek : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(si_.lib, nullptr) << dlerror();
    si_.reset();
    int err = 0;
    env_ = VXcreateEnv(&err);
    ASSERT_NE(env_, nullptr);
    VXsetEnvLogfunc(env_, envlog, &log_);
    VXsetEnvIntParameter(env_, VX_IPARAM_LP_PRINTLEVEL, 1);
  }
  void TearDown() override {
    VXdeleteModel(&md_);
    VXdeleteEnv(&env_);
  }
  int load(const char *name = MSK_STANDIN_LIB) { return VXsetXSolverLibrary(env_, 1, name); }
  // min x0 + 2 x1 s.t. x0 + x1 >= 1 (G), x0 - x1 <= 3 (L); 0 <= x <= 1e30.
  void make_lp() {
    int err = 0;
    md_ = VXcreateModel(env_, &err);
    const double c[] = {1, 2}, b[] = {1, 3}, a[] = {1, 1, 1, -1}, l[] = {0, 0},
                 u[] = {1e30, 1e30};
    const int beg[] = {0, 2, 4}, len[] = {2, 2}, row[] = {0, 1, 0, 1};
    ASSERT_EQ(VXloadLPData(md_, 2, 2, 1, 0, c, b, "GL", 4, beg, len, a, row, l, u), 0);
  }
  xsolver_relay_t *relay() { return env_->relay; }
  msk_simplex_task_t *task() {
    int err = 0;
    auto *t = static_cast<msk_simplex_task_t *>(relay()->create(md_, relay()->connection, &err));
    EXPECT_EQ(err, 0);
    md_->xsolver_task = t;
    relay()->set_callback(md_, t, nullptr, nullptr);
    const double c[] = {1, 2}, b[] = {1, 3}, a[] = {1, 1, 1, -1}, l[] = {0, 0},
                 u[] = {1e30, 1e30};
    const int beg[] = {0, 2}, len[] = {2, 2}, row[] = {0, 1, 0, 1};
    EXPECT_EQ(relay()->load_lp(md_, t, 2, 2, 1, 0, c, b, "GL", 4, beg, len, a, row, l, u), 0);
    return t;
  }
  Standin si_;
  pVXenv env_ = nullptr;
  pVXmodel md_ = nullptr;
  std::string log_;
};

int general_mode(pVXenv env) {
  int v = 0;
  VXgetEnvIntParameter(env, VX_IPARAM_MIP_GENERAL_MODE, &v);
  return v;
}

TEST_F(Mosek, AbsentLibraryMarksTheEnvironmentAndKeepsItUsable) {
  EXPECT_NE(general_mode(env_) & 32, 0);
  EXPECT_EQ(VXsetXSolverLibrary(env_, 1, nullptr), VXERR_XSOLVER_LOAD);
  EXPECT_TRUE(has(log_, "\nWarning: Mosek library libmosek64.so.11.0 not loaded, setting "
                        "env.MIP_GENERAL_MODE to " + std::to_string(general_mode(env_))))
      << log_;
  ASSERT_NE(env_->conn_mosek, nullptr);
  EXPECT_EQ(env_->conn_mosek->lib, nullptr);
  EXPECT_EQ(env_->relay, nullptr);
  make_lp();
  EXPECT_EQ(MOSEKoptimize(md_, 0, 0), 2028);
  char name[256];
  VXgetMosekDefaultDllName(name, 11, 0);
  EXPECT_STREQ(name, "libmosek64.so.11.0");
}

TEST_F(Mosek, LoadsCreatesTheEnvironmentAndInstallsTheRelay) {
  ASSERT_EQ(load(), 0) << log_;
  EXPECT_TRUE(has(log_, "\nLoaded Mosek version 11.0.2")) << log_;
  const std::string calls = si_.log();
  EXPECT_TRUE(has(calls, "MSK_makeenv\nMSK_putexitfunc env\nMSK_linkfunctoenvstream 1\n"
                         "MSK_linkfunctoenvstream 2\n"))
      << calls;
  EXPECT_TRUE(has(calls, "MSK_checkversion 11 -1 0")) << calls;
  ASSERT_NE(env_->relay, nullptr);
  EXPECT_EQ(env_->relay->vendor, 1);
  EXPECT_NE(env_->conn_mosek->msk_env, nullptr);
  EXPECT_EQ(env_->conn_mosek->fn[MSKFN_solvewithbasis9], nullptr);  // major 11

  log_.clear();
  ASSERT_EQ(load(), 0);
  EXPECT_TRUE(has(log_, "\nMosek version 11.0.2 is already loaded...")) << log_;
}

TEST_F(Mosek, AnotherOutsideSolverKeepsItsRelayTable) {
  ASSERT_EQ(load(), 0);
  xsolver_relay_t *first = env_->relay;
  env_->relay->vendor = 8;  // as if another binding had installed its table
  VXsetXSolverLibrary(env_, 1, "");  // clears the slot: unloads
  EXPECT_EQ(env_->conn_mosek->lib, nullptr);
  ASSERT_EQ(load(), 0);
  EXPECT_EQ(env_->relay, first);
  EXPECT_EQ(env_->relay->vendor, 8);
}

TEST_F(Mosek, UnsupportedMajorVersionIsRefused) {
  si_.version(12, 0, 0);
  EXPECT_EQ(load(), VXERR_XSOLVER_ENV_NOT_CREATED);
  EXPECT_TRUE(has(log_, "\nLoaded Mosek version 12.0.0")) << log_;
  EXPECT_TRUE(has(log_, "not loaded, setting env.MIP_GENERAL_MODE to")) << log_;
  EXPECT_NE(general_mode(env_) & 32, 0);
  EXPECT_EQ(env_->conn_mosek->lib, nullptr);
  EXPECT_EQ(env_->relay, nullptr);
}

TEST_F(Mosek, VersionResponseIsTranslated) {
  si_.respond("MSK_getversion", 1051);
  EXPECT_EQ(load(), VXERR_OUT_OF_MEMORY);
  EXPECT_EQ(env_->conn_mosek->lib, nullptr);
}

TEST_F(Mosek, OlderVersionBindsTheOlderBasisSolve) {
  Standin old;
  old.lib = dlopen(MSK7_STANDIN_LIB, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(old.lib, nullptr);
  old.reset();
  old.version(7, 1, 5);
  ASSERT_EQ(load(MSK7_STANDIN_LIB), 0) << log_;
  EXPECT_TRUE(has(log_, "\nLoaded Mosek version 7.1.5")) << log_;
  EXPECT_NE(env_->conn_mosek->fn[MSKFN_solvewithbasis9], nullptr);
  EXPECT_NE(env_->conn_mosek->fn[MSKFN_getversion4], nullptr);
  VXsetXSolverLibrary(env_, 1, "");
}

TEST_F(Mosek, InteriorPointDefaultsComeFromMosek) {
  ASSERT_EQ(load(), 0);
  splex_pam_t block{};
  block.ipmmaxiter = 77;
  ASSERT_EQ(VXI_mosek_defpar(env_, &block), 1);
  // The stand-in answers 1e-3 per letter of the parameter's name.
  EXPECT_DOUBLE_EQ(block.ipmtolinfeas, 1e-3 * 26);  // MSK_DPAR_INTPNT_TOL_INFEAS
  EXPECT_EQ(block.ipmoffcol, 27);                   // MSK_IPAR_INTPNT_OFF_COL_TRH
  EXPECT_EQ(block.ipmmaxiter, 77);
  VXsetXSolverLibrary(env_, 1, "");
  EXPECT_EQ(VXI_mosek_defpar(env_, &block), 0);
}

TEST_F(Mosek, LoadMapsBoundKeysAndSense) {
  ASSERT_EQ(load(), 0);
  make_lp();
  msk_simplex_task_t *t = task();
  si_.clear_log();
  const double c[] = {1, 2, 0}, b[] = {5, 1, 2, 0}, l[] = {-1e30, 2, 0}, u[] = {1e30, 2, 4};
  const int beg[] = {0, 1, 1}, len[] = {1, 0, 1}, row[] = {0, 1};
  const double a[] = {1, 1};
  ASSERT_EQ(relay()->load_lp(md_, t, 4, 3, -1, 0.5, c, b, "EGLN", 2, beg, len, a, row, l, u), 0);
  EXPECT_TRUE(has(si_.log(), "MSK_inputdata 4 3 cfix=0.5 bkc=2[5,5]0[1,1e+30]1[-1e+30,2]"
                             "3[-1e+30,1e+30] bkx=3:0-1 2:1-1 4:1-2 "))
      << si_.log();
  EXPECT_TRUE(has(si_.log(), "MSK_putobjsense 1")) << si_.log();
}

TEST_F(Mosek, RowAndBoundChangesUseListsOrSingleCalls) {
  ASSERT_EQ(load(), 0);
  make_lp();
  msk_simplex_task_t *t = task();
  si_.clear_log();
  // Three right-hand sides on a model of two rows: two list calls.
  const int rows[] = {1, 0, 1};
  const double rhs[] = {4, 6, 7};
  ASSERT_EQ(relay()->mod_rhs(md_, t, 3, rows, rhs), 0);
  EXPECT_TRUE(has(si_.log(), "MSK_putconboundlist 0/2 1 1 -1e+30 4\n"
                             "MSK_putconboundlist 1/2 0 0 6 1e+30\n"
                             "MSK_putconboundlist 0/1 1 1 -1e+30 7\n"))
      << si_.log();
  si_.clear_log();
  const int one[] = {1};
  const double lo[] = {-2e30};
  ASSERT_EQ(relay()->mod_lower(md_, t, 1, one, lo), 0);
  EXPECT_TRUE(has(si_.log(), "MSK_chgvarbound 1 1 0 -1e+30")) << si_.log();
}

TEST_F(Mosek, ParametersAndOptimizerCodes) {
  ASSERT_EQ(load(), 0);
  make_lp();
  msk_simplex_task_t *t = task();
  si_.clear_log();
  struct {
    int method, code;
  } methods[] = {{1, 8}, {2, 1}, {3, 2}, {0, 3}, {7, 3}};
  for (auto m : methods) {
    si_.clear_log();
    int status = 0;
    EXPECT_EQ(relay()->optimize(md_, t, m.method, &status), 0);
    EXPECT_TRUE(has(si_.log(), "MSK_IPAR_OPTIMIZER " + std::to_string(m.code))) << m.method;
  }
  si_.clear_log();
  EXPECT_EQ(relay()->set_ipar(md_, t, VX_IPARAM_LP_ITRLMT, -1), 0);
  EXPECT_TRUE(has(si_.log(), "MSK_IPAR_SIM_MAX_ITERATIONS 2147483645")) << si_.log();
  si_.clear_log();
  EXPECT_EQ(relay()->set_ipar(md_, t, VX_IPARAM_SPLEX_PPRICING, -1), 0);
  EXPECT_EQ(si_.log(), "MSK_putnaintparam MSK_IPAR_SIM_PRIMAL_SELECTION 0\n");
  si_.clear_log();
  EXPECT_EQ(relay()->set_dpar(md_, t, VX_DPARAM_SOLVER_FEASTOL, 1e-12), 0);
  EXPECT_TRUE(has(si_.log(), "MSK_DPAR_BASIS_TOL_X 1e-09\n")) << si_.log();
  EXPECT_TRUE(has(si_.log(), "MSK_DPAR_PRESOLVE_TOL_X 1e-13\n")) << si_.log();
}

// The response check: translated codes, the numerical-trouble code that
// lets later steps run, the user interrupt and unlisted failures.
TEST_F(Mosek, ResponsesAreTranslated) {
  ASSERT_EQ(load(), 0);
  make_lp();
  msk_simplex_task_t *t = task();
  const double c[] = {1, 2}, b[] = {1, 3}, a[] = {1, 1, 1, -1}, l[] = {0, 0}, u[] = {1e30, 1e30};
  const int beg[] = {0, 2}, len[] = {2, 2}, row[] = {0, 1, 0, 1};
  auto load_lp = [&] {
    return relay()->load_lp(md_, t, 2, 2, 1, 0, c, b, "GL", 4, beg, len, a, row, l, u);
  };
  struct {
    const char *fn;
    int response, result, last_error;
  } cases[] = {
      {"MSK_inputdata", 1051, VXERR_OUT_OF_MEMORY, VXERR_OUT_OF_MEMORY},
      {"MSK_inputdata", 1266, 2044, 0},
      {"MSK_inputdata", 100000, 2016, 0},
      {"MSK_inputdata", 1200, VXERR_INTERNAL_ERROR, 0},  // not in the map: still a failure
      {"MSK_inputdata", 100040, 0, 0},                   // termination codes above 100032
      {"MSK_inputdata", 100007, 0, VXERR_USER_INTERRUPT},
  };
  for (const auto &k : cases) {
    md_->last_error = 0;
    si_.clear_log();
    si_.respond(k.fn, k.response);
    EXPECT_EQ(load_lp(), k.result) << k.response;
    EXPECT_EQ(md_->last_error, k.last_error) << k.response;
    // Steps after an ending response are not run.
    EXPECT_EQ(has(si_.log(), "MSK_putobjsense"), k.result == 0 && k.last_error == 0) << k.response;
  }
  si_.clear_log();
  si_.respond("MSK_inputdata", 100006);
  EXPECT_EQ(load_lp(), 2019);
  EXPECT_TRUE(has(si_.log(), "MSK_putobjsense")) << "later steps still run";
}

TEST_F(Mosek, SolutionStatusesBasisAndBasisSolves) {
  ASSERT_EQ(load(), 0);
  make_lp();
  msk_simplex_task_t *t = task();
  int on = 0, oidx[2] = {};
  double oval[2] = {};
  const int in_idx[] = {0};
  const double in_val[] = {3};
  EXPECT_EQ(relay()->btran(md_, t, 1, in_idx, in_val, &on, oidx, oval), 2044);

  // Optimal: x0 basic, row 1 basic, x1 at lower, row 0 at its bound.
  const int skc[] = {3, 1}, skx[] = {1, 3}, head[] = {2, 1};
  const double xc[] = {1, 1}, xx[] = {1, 0}, y[] = {1, 0}, slx[] = {0, 1.5}, sux[] = {0, 0.5};
  si_.solution(1, 1, 1, 2, 2, skc, skx, xc, xx, y, slx, sux, head, 1, 1);
  int ms = 0, ps = 0, ds = 0, bs = 0, cst[2] = {}, rst[2] = {};
  double x[2], sl[2], yy[2], dj[2], pobj = 0, dobj = 0, pinf = 0, dinf = 0;
  ASSERT_EQ(relay()->get_solution(md_, t, 0, &ms, &ps, &ds, &bs, cst, rst, x, sl, yy, dj, &pobj,
                                  &dobj, &pinf, &dinf),
            0);
  EXPECT_EQ(ms, 2);
  EXPECT_EQ(ps, 2);
  EXPECT_EQ(ds, 1);
  EXPECT_EQ(bs, 2);
  EXPECT_DOUBLE_EQ(dj[1], 1.0);  // lower dual minus upper dual
  EXPECT_DOUBLE_EQ(sl[0], 0.0);  // rhs minus activity
  EXPECT_DOUBLE_EQ(pinf, 2e-7);
  // Basic positions in MOSEK's basis order: head {x0, row 1}.
  EXPECT_EQ(cst[0], 0);
  EXPECT_EQ(rst[1], 1);
  EXPECT_EQ(cst[1], VX_BASTYPE_ATLO);

  // Row 0's slack is not basic: the BTRAN vector is passed unchanged and
  // doubled by the stand-in.
  ASSERT_EQ(relay()->btran(md_, t, 1, in_idx, in_val, &on, oidx, oval), 0);
  EXPECT_EQ(on, 1);
  EXPECT_DOUBLE_EQ(oval[0], 6);
  double din[2] = {0, 1}, dout[2] = {9, 9};
  ASSERT_EQ(relay()->dense_ftran(md_, t, din, dout), 0);
  EXPECT_DOUBLE_EQ(dout[0], 0);
  EXPECT_DOUBLE_EQ(dout[1], 2);

  // Primal feasible only: 2019, model status unknown.
  si_.solution(1, 0, 2, 2, 2, skc, skx, xc, xx, y, slx, sux, head, 1, 1);
  EXPECT_EQ(relay()->get_solution(md_, t, 0, &ms, &ps, &ds, &bs, cst, rst, x, sl, yy, dj, nullptr,
                                  nullptr, nullptr, nullptr),
            2019);
  EXPECT_EQ(ms, 12);
  EXPECT_EQ(ps, 5);
}

TEST_F(Mosek, SparseBtranNegatesRowsAtTheirLowerKey) {
  ASSERT_EQ(load(), 0);
  make_lp();
  msk_simplex_task_t *t = task();
  // Head position 0 holds row 0 (bound key 0 in the stand-in).
  const int skc[] = {1, 3}, skx[] = {1, 3}, head[] = {0, 2};
  si_.solution(1, 1, 1, 2, 2, skc, skx, nullptr, nullptr, nullptr, nullptr, nullptr, head, 0, 0);
  int ms, ps, ds, bs, cst[2], rst[2];
  double x[2], sl[2], yy[2], dj[2];
  ASSERT_EQ(relay()->get_solution(md_, t, 0, &ms, &ps, &ds, &bs, cst, rst, x, sl, yy, dj, nullptr,
                                  nullptr, nullptr, nullptr),
            0);
  const int in_idx[] = {0, 1};
  const double in_val[] = {3, 4};
  int on = 0, oidx[2];
  double oval[2];
  ASSERT_EQ(relay()->btran(md_, t, 2, in_idx, in_val, &on, oidx, oval), 0);
  EXPECT_DOUBLE_EQ(oval[0], -6);
  EXPECT_DOUBLE_EQ(oval[1], 8);
  // A coefficient change in a basic column makes basis solves wait.
  const int r0[] = {0};
  const double v0[] = {2};
  ASSERT_EQ(relay()->mod_aj(md_, t, 0, 1, r0, v0), 0);
  EXPECT_EQ(relay()->btran(md_, t, 2, in_idx, in_val, &on, oidx, oval), 2044);
}

TEST_F(Mosek, CallbackLocations) {
  ASSERT_EQ(load(), 0);
  make_lp();
  msk_simplex_task_t *t = task();
  static int seen = -1;
  auto cb = [](pVXmodel, int loc, void *) {
    seen = loc;
    return 0;
  };
  relay()->set_callback(md_, t, cb, nullptr);
  auto fire = si_.fn<int (*)(int)>("standin_msk_callback");
  struct {
    int code, loc;
  } cases[] = {{5, 1}, {100, 1}, {20, 12}, {102, 12}, {3, 0}};
  for (auto k : cases) {
    fire(k.code);
    EXPECT_EQ(seen, k.loc) << k.code;
  }
}

TEST_F(Mosek, OptimizeThroughTheDispatcher) {
  ASSERT_EQ(load(), 0);
  make_lp();
  ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_SPLEX_USE_EXTERNAL, 1), 0);
  const int skc[] = {3, 1}, skx[] = {1, 3}, head[] = {2, 1};
  const double xc[] = {1, 1}, xx[] = {1, 0}, y[] = {1, 0};
  si_.solution(1, 1, 1, 2, 2, skc, skx, xc, xx, y, nullptr, nullptr, head, 1, 1);
  int status = 0;
  EXPECT_EQ(VXoptimize(md_, 2, &status), 0);
  EXPECT_EQ(status, 2);
  ASSERT_NE(md_->sol, nullptr);
  EXPECT_DOUBLE_EQ(md_->sol->x[0], 1);
  EXPECT_TRUE(has(si_.log(), "MSK_IPAR_OPTIMIZER 1")) << si_.log();
}

using MosekDeath = Mosek;

// MOSEK's fatal errors end the process with a failure status, never 0.
TEST_F(MosekDeath, ExitHandlersEndWithFailure) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ASSERT_EQ(load(), 0);
  auto fatal = si_.fn<void (*)()>("standin_msk_fatal");
  EXPECT_EXIT(fatal(), ::testing::ExitedWithCode(EXIT_FAILURE), "Fatal error in BARRIER method");
  VXsetEnvExitFunc(env_, [](pVXmodel, int, void *) { std::fputs("user exit", stderr); }, nullptr);
  // The relay now routes MOSEK's exit to the user's function.
  EXPECT_EXIT(fatal(), ::testing::ExitedWithCode(EXIT_FAILURE), "user exit");
  EXPECT_EXIT(MOSEK_exit_user(nullptr, nullptr, 3, nullptr), ::testing::ExitedWithCode(EXIT_FAILURE),
              "Fatal error in simplex method");
}

}  // namespace
