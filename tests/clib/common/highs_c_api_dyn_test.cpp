// The HiGHS binding's loader, entry points and task records against a
// stand-in library that records each HiGHS call, and against a library
// without HiGHS's functions.
#include "clib/common/highs_c_api_dyn.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "clib/base/env.h"
#include "clib/base/model.h"
#include "clib/base/sol_records.h"

namespace {

// The stand-in's script functions (same library the binding opens).
struct Standin {
  void *lib = dlopen(HIGHS_STANDIN_LIB, RTLD_NOW | RTLD_LOCAL);
  template <typename F>
  F fn(const char *name) {
    return reinterpret_cast<F>(dlsym(lib, name));
  }
  void reset() { fn<void (*)()>("standin_reset")(); }
  std::string calls() { return fn<const char *(*)()>("standin_calls")(); }
  void version(int a, int b, int c, const char *hash, const char *date) {
    fn<void (*)(int, int, int, const char *, const char *)>("standin_set_version")(a, b, c, hash,
                                                                                  date);
  }
  void fail_option(const char *name) { fn<void (*)(const char *)>("standin_fail_option")(name); }
  int instances() { return fn<int (*)()>("standin_instances")(); }
  void status(int s) { fn<void (*)(int)>("standin_set_status")(s); }
  void numcols(int n) { fn<void (*)(int)>("standin_set_numcols")(n); }
  void info(const char *name, double v) {
    fn<void (*)(const char *, double)>("standin_set_info")(name, v);
  }
  void model_status(int s) { fn<void (*)(int)>("standin_set_model_status")(s); }
  void numrows(int m) { fn<void (*)(int)>("standin_set_numrows")(m); }
  void objective(double v) { fn<void (*)(double)>("standin_set_objective")(v); }
  void solve_result(int nnz, const int *idx, const double *val) {
    fn<void (*)(int, const int *, const double *)>("standin_set_solve_result")(nnz, idx, val);
  }
  void basis(int status, const int *cols, const int *rows) {
    fn<void (*)(int, const int *, const int *)>("standin_set_basis")(status, cols, rows);
  }
  void run(int status, const char *presolve) {
    fn<void (*)(int, const char *)>("standin_set_run")(status, presolve);
  }
  void threads(int n) { fn<void (*)(int)>("standin_set_threads")(n); }
  void objective_bound(double v) { fn<void (*)(double)>("standin_set_objective_bound")(v); }
  ~Standin() {
    if (lib) dlclose(lib);
  }
};

void envlog(pVXenv, char *line, void *user) { *static_cast<std::string *>(user) += line; }
void modlog(pVXmodel, char *line, void *user) { *static_cast<std::string *>(user) += line; }

bool has(const std::string &text, const std::string &part) {
  return text.find(part) != std::string::npos;
}

class Highs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(si_.lib, nullptr) << dlerror();
    si_.reset();
    unsetenv("XSOLVER_HIGHS");
    int err = 0;
    env_ = VXcreateEnv(&err);
    ASSERT_NE(env_, nullptr);
    VXsetEnvLogfunc(env_, envlog, &log_);
    VXsetEnvIntParameter(env_, VX_IPARAM_LP_PRINTLEVEL, 1);
  }
  void TearDown() override {
    if (model_ != nullptr) VXdeleteModel(&model_);
    VXdeleteEnv(&env_);
    unsetenv("XSOLVER_HIGHS");
  }
  // A task made through the installed relay table.
  void *create_task(int *err) {
    if (model_ == nullptr) {
      int e = 0;
      model_ = VXcreateModel(env_, &e);
      VXsetModelLogfunc(model_, modlog, &mlog_);
    }
    return env_->relay->create(model_, env_->relay->connection, err);
  }
  Standin si_;
  pVXenv env_ = nullptr;
  pVXmodel model_ = nullptr;
  std::string log_, mlog_;
};

TEST_F(Highs, LoadsTheConfiguredLibraryWithItsBanner) {
  EXPECT_EQ(VXgetHighsDllName(env_), nullptr);
  ASSERT_EQ(VXsetXSolverLibrary(env_, 14, HIGHS_STANDIN_LIB), 0);
  EXPECT_STREQ(VXgetHighsDllName(env_), HIGHS_STANDIN_LIB);
  EXPECT_TRUE(has(log_, "\nLoaded _HiGHS-varno 1.10.0 (abc123-2025-01-01)")) << log_;
  char name[256] = "";
  ASSERT_EQ(VXgetXSolverLibrary(env_, 14, name), 0);
  EXPECT_STREQ(name, HIGHS_STANDIN_LIB);
  ASSERT_NE(env_->relay, nullptr);
  EXPECT_EQ(env_->relay->vendor, 14);
  EXPECT_EQ(env_->relay->connection, env_->conn_highs);
  EXPECT_NE(env_->relay->create, nullptr);
  EXPECT_NE(env_->relay->del, nullptr);
}

TEST_F(Highs, BannerWithoutGitHashAndWithLongTexts) {
  struct Case {
    const char *hash, *date, *banner;
  } cases[] = {
      {nullptr, "2025-02-02", "\nLoaded _HiGHS-varno 1.10.0 (GITHASH: unknown-2025-02-02)"},
      {"0123456789abcdef0123456789abcdef0123", nullptr,
       "\nLoaded _HiGHS-varno 1.10.0 (0123456789abcdef0123456789abcdef-unknown)"},
      {"h", "2025-03-03 12:00:00 UTC", "\nLoaded _HiGHS-varno 1.10.0 (h-2025-03-03 12:00)"},
  };
  for (const Case &c : cases) {
    si_.version(1, 10, 0, c.hash, c.date);
    log_.clear();
    ASSERT_EQ(VXsetXSolverLibrary(env_, 14, HIGHS_STANDIN_LIB), 0);
    EXPECT_TRUE(has(log_, c.banner)) << log_;
  }
}

TEST_F(Highs, EnvironmentVariableIsTheSecondCandidate) {
  setenv("XSOLVER_HIGHS", HIGHS_STANDIN_LIB, 1);
  ASSERT_EQ(VXsetXSolverLibrary(env_, 14, "/nonexistent/libnohighs.so"), 0);
  EXPECT_STREQ(VXgetHighsDllName(env_), HIGHS_STANDIN_LIB);
}

TEST_F(Highs, NoCandidateOpens) {
  setenv("DEBUG_VARNO_DYNLOADER", "1", 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(VXsetXSolverLibrary(env_, 14, "/nonexistent/libnohighs.so"), VXERR_XSOLVER_LOAD);
  const std::string err = testing::internal::GetCapturedStderr();
  unsetenv("DEBUG_VARNO_DYNLOADER");
  const std::size_t dll = err.find("Trying to load libvarnohighs.dll...");
  const std::size_t so = err.find("Trying to load libvarnohighs.so...");
  const std::size_t dylib = err.find("Trying to load libvarnohighs.dylib...");
  ASSERT_NE(dll, std::string::npos) << err;
  EXPECT_LT(err.find("Trying to load /nonexistent/libnohighs.so..."), dll);
  EXPECT_LT(dll, so);
  EXPECT_LT(so, dylib);
  EXPECT_TRUE(has(err, "Library lookup failed! Check the manual to customize the lookup."));
  EXPECT_EQ(env_->conn_highs, nullptr);
  EXPECT_EQ(env_->relay, nullptr);
  EXPECT_TRUE(has(log_, "\nWarning: Solver library /nonexistent/libnohighs.so failed to load or "
                        "does not exist (error:2080)."))
      << log_;
}

TEST_F(Highs, ALibraryWithoutHighsIsRefused) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(VXsetXSolverLibrary(env_, 14, STANDIN_LIB), VXERR_XSOLVER_FUNC_NOT_INSTALLED);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(has(err, "the symbol Highs_versionMajor could not be found!")) << err;
  EXPECT_TRUE(has(log_, "\nError: incompatible Highs library, expecting 1100..")) << log_;
  EXPECT_TRUE(has(log_, "(error:2083)."));
  EXPECT_EQ(env_->conn_highs, nullptr);
  EXPECT_EQ(VXgetHighsDllName(env_), nullptr);
  EXPECT_EQ(env_->relay, nullptr);
}

TEST_F(Highs, ReloadAsLpOnlyKeepsTheLibrary) {
  ASSERT_EQ(VXsetXSolverLibrary(env_, 14, HIGHS_STANDIN_LIB), 0);
  EXPECT_NE(env_->relay->load_vartype, nullptr);
  conn_highs_t *first = env_->conn_highs;
  void *lib = first->lib;
  ASSERT_EQ(VXsetXSolverLibrary(env_, 16, HIGHS_STANDIN_LIB), 0);
  EXPECT_EQ(env_->conn_highs, first);
  EXPECT_EQ(env_->conn_highs->lib, lib);
  EXPECT_STREQ(VXgetHighsDllName(env_), HIGHS_STANDIN_LIB);
  ASSERT_NE(env_->relay, nullptr);
  EXPECT_EQ(env_->relay->vendor, 16);
  EXPECT_EQ(env_->relay->solve_mip, nullptr);
  EXPECT_EQ(env_->relay->load_vartype, nullptr);
}

TEST_F(Highs, TaskCreationSetsCallbackAndOptions) {
  struct Case {
    int type;
    bool parallel_off;
  } cases[] = {{14, false}, {16, true}};
  for (const Case &c : cases) {
    ASSERT_EQ(VXsetXSolverLibrary(env_, c.type, HIGHS_STANDIN_LIB), 0);
    si_.reset();
    int err = -1;
    void *task = create_task(&err);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(err, 0);
    auto *t = static_cast<highs_task_t *>(task);
    EXPECT_EQ(t->vendor, c.type);
    EXPECT_EQ(t->basis_unusable, 1);
    EXPECT_EQ(t->cutoff, 1e30);
    EXPECT_EQ(t->major * 10000 + t->minor * 100 + t->patch, 11000);
    EXPECT_STREQ(t->githash, "abc123");
    std::string expect =
        "Highs_create()\nHighs_setCallback(task)\nHighs_startCallback(0)\n"
        "Highs_startCallback(1)\nHighs_startCallback(2)\nHighs_startCallback(3)\n"
        "Highs_startCallback(4)\nHighs_startCallback(5)\nHighs_startCallback(6)\n";
    if (c.parallel_off) expect += "Highs_setStringOptionValue(parallel,off)\n";
    expect +=
        "Highs_setDoubleOptionValue(infinite_bound,1e+30)\n"
        "Highs_setIntOptionValue(log_dev_level,1)\n"
        "Highs_setBoolOptionValue(output_flag,1)\n"
        "Highs_setBoolOptionValue(log_to_console,1)\n";
    EXPECT_EQ(si_.calls(), expect);
    EXPECT_EQ(vxz_map_count(env_->conn_highs->registry), 1u);
    EXPECT_EQ(si_.instances(), 1);
    EXPECT_EQ(env_->relay->del(&task), 0);
    EXPECT_EQ(task, nullptr);
    EXPECT_EQ(si_.instances(), 0);
    EXPECT_EQ(vxz_map_count(env_->conn_highs->registry), 0u);
  }
}

TEST_F(Highs, TaskSenseAndVersionLine) {
  ASSERT_EQ(VXsetXSolverLibrary(env_, 14, HIGHS_STANDIN_LIB), 0);
  int err = 0;
  model_ = VXcreateModel(env_, &err);
  VXsetModelLogfunc(model_, modlog, &mlog_);
  ASSERT_EQ(VXsetModelIntParameter(model_, VX_IPARAM_OBJSENSE, -1), 0);
  ASSERT_EQ(VXsetModelIntParameter(model_, VX_IPARAM_LP_PRINTLEVEL, 3), 0);
  void *task = create_task(&err);
  ASSERT_NE(task, nullptr);
  auto *t = static_cast<highs_task_t *>(task);
  EXPECT_EQ(t->cutoff, -1e30);
  EXPECT_EQ(t->objbound_default, -1e30);
  EXPECT_TRUE(has(mlog_, "\nCreated a new HIGHS task, library version 1.10.0\n")) << mlog_;
  env_->relay->del(&task);
}

TEST_F(Highs, TaskCreationFailuresLeaveNoInstance) {
  ASSERT_EQ(VXsetXSolverLibrary(env_, 14, HIGHS_STANDIN_LIB), 0);
  const char *options[] = {"infinite_bound", "log_dev_level", "output_flag", "log_to_console"};
  for (const char *option : options) {
    si_.reset();
    si_.fail_option(option);
    int err = 0;
    EXPECT_EQ(create_task(&err), nullptr) << option;
    EXPECT_EQ(err, VXERR_XSOLVER_FUNC_NOT_INSTALLED);
    EXPECT_EQ(si_.instances(), 0);
    EXPECT_EQ(vxz_map_count(env_->conn_highs->registry), 0u);
  }
  si_.reset();
  si_.version(-1, 0, 0, "x", "y");
  mlog_.clear();
  int err = 0;
  EXPECT_EQ(create_task(&err), nullptr);
  EXPECT_EQ(err, VXERR_XSOLVER_FUNC_NOT_INSTALLED);
  EXPECT_TRUE(has(mlog_, "\nError: incompatible Highs library, expecting 1100..")) << mlog_;
  EXPECT_EQ(si_.instances(), 0);
  EXPECT_EQ(env_->relay->create(nullptr, env_->relay->connection, &err), nullptr);
  EXPECT_EQ(err, VXERR_ILLEGAL_NULL_POINTER);
}

// A model of two rows and three columns loaded into the library, then a
// task made for it through the relay table: the calls of the load itself
// are the test's to check.
class HighsModel : public Highs {
 protected:
  void load(int type, const char *var_types = nullptr) {
    ASSERT_EQ(VXsetXSolverLibrary(env_, type, HIGHS_STANDIN_LIB), 0);
    int err = 0;
    model_ = VXcreateModel(env_, &err);
    double c[3] = {1, 2, 3}, b[2] = {4, 5}, a[4] = {1, 2, 3, 4};
    double l[3] = {-1e31, 0, 1}, u[3] = {2e30, 7, 8};
    int beg[4] = {0, 2, 3, 4}, row[4] = {0, 1, 0, 1};
    ASSERT_EQ(VXloadLPData(model_, 2, 3, 1, 0.5, c, b, "GN", 4, beg, nullptr, a, row, l, u), 0);
    if (var_types != nullptr) ASSERT_EQ(VXloadVarType(model_, var_types), 0);
    task_ = create_task(&err);
    ASSERT_NE(task_, nullptr);
    si_.reset();
  }
  int load_lp(const int *len = nullptr) {
    pVXmodel m = model_;
    return env_->relay->load_lp(m, task_, m->n_cons, m->n_vars, 1, 0.5, m->obj_coef, m->rhs,
                                m->con_type, 4, m->a_beg, len, m->a_coef, m->a_row, m->lower,
                                m->upper);
  }
  void TearDown() override {
    if (task_ != nullptr) env_->relay->del(&task_);
    Highs::TearDown();
  }
  highs_task_t *task() { return static_cast<highs_task_t *>(task_); }
  int rows_l_[1] = {0};
  void *task_ = nullptr;
};

TEST_F(HighsModel, LoadPassesLpMipOrRelaxation) {
  struct Case {
    int type;
    const char *var_types;
    int solve_as_lp;
    const char *call;
  } cases[] = {
      {14, nullptr, 0, "Highs_passLp(format=1)"},
      {14, "CCC", 0, "Highs_passLp(format=1)"},
      {14, "CII", 0, "Highs_passMip(format=1)"},
      {14, "CII", 1, "Highs_passLp(format=1)"},
      {16, "CII", 0, "Highs_passLp(format=1)"},
  };
  for (const Case &c : cases) {
    load(c.type, c.var_types);
    VXsetModelIntParameter(model_, VX_IPARAM_NLP_SOLVE_AS_LP, c.solve_as_lp);
    ASSERT_EQ(load_lp(), 0);
    const std::string calls = si_.calls();
    EXPECT_EQ(calls.rfind(c.call, 0), 0u) << calls;
    EXPECT_TRUE(has(calls, " n=3 m=2 nnz=4 sense=1 offset=0.5\n c=[1,2,3]\n"
                           " cl=[-1e+30,0,1]\n cu=[1e+30,7,8]\n"
                           " rl=[4,-1e+30]\n ru=[1e+30,1e+30]\n"
                           " start=[0,2,3,4]\n index=[0,1,0,1]\n value=[1,2,3,4]\n"))
        << calls;
    if (has(c.call, "Mip")) EXPECT_TRUE(has(calls, " integrality=[0,1,1]")) << calls;
    EXPECT_TRUE(has(calls, "Highs_getDoubleOptionValue(objective_bound)"));
    EXPECT_EQ(task()->objbound_default, 1e30);  // the stand-in's 1e300 is limited
    EXPECT_EQ(task()->solve_as_lp, c.solve_as_lp);
    env_->relay->del(&task_);
    VXdeleteModel(&model_);
  }
}

TEST_F(HighsModel, GappedMatrixIsPackedAndFailuresReported) {
  load(14, "CIC");
  int len[3] = {1, 1, 0};  // the second entry of column 0 and column 2 are gaps
  si_.objective_bound(5);
  ASSERT_EQ(load_lp(len), 0);
  const std::string calls = si_.calls();
  EXPECT_TRUE(has(calls, "nnz=2 ")) << calls;
  EXPECT_TRUE(has(calls, " start=[0,1,2,2]\n index=[0,0]\n value=[1,3]\n")) << calls;
  EXPECT_EQ(task()->objbound_default, 5);
  EXPECT_EQ(task()->basis_unusable, 1);
  si_.status(-1);
  EXPECT_EQ(load_lp(), VXERR_INTERNAL_ERROR);
  si_.status(1);  // a warning counts as success
  EXPECT_EQ(load_lp(), 0);
  EXPECT_EQ(env_->relay->load_lp(model_, nullptr, 0, 0, 1, 0, nullptr, nullptr, nullptr, 0,
                                 nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
            VXERR_ILLEGAL_NULL_POINTER);
}

TEST_F(HighsModel, QuadraticRowsAreRefusedAndTheObjectivePassed) {
  load(14);
  int qrow[3] = {-1, -1, -1}, q1[3] = {0, 1, 1}, q2[3] = {0, 0, 1};
  double qv[3] = {2, 1, 4};
  ASSERT_EQ(VXloadQCData(model_, 3, qrow, q1, q2, qv), 0);
  ASSERT_EQ(load_lp(), 0);
  const std::string calls = si_.calls();
  EXPECT_TRUE(has(calls, "Highs_passModel(format=1,hessian=1,qnz=3)")) << calls;
  EXPECT_TRUE(has(calls, " qstart=[0,2,3,3]\n qindex=[0,1,1]\n qvalue=[2,1,4]")) << calls;

  int rows[2] = {0, 1}, c1[2] = {0, 1}, c2[2] = {0, 1};
  double cv[2] = {1, 1};
  for (int blocks = 1; blocks <= 2; blocks++) {
    VXdeleteModel(&model_);
    env_->relay->del(&task_);
    load(14);
    ASSERT_EQ(VXloadQCData(model_, blocks, rows, c1, c2, cv), 0);
    si_.reset();
    EXPECT_EQ(load_lp(), VXERR_NOT_SUPPORTED) << blocks;
    EXPECT_FALSE(has(si_.calls(), "Highs_pass"));
  }
}

TEST_F(HighsModel, BoundsKeepTheOtherSideOfTheModel) {
  load(14);
  ASSERT_EQ(load_lp(), 0);
  model_->lower[1] = -3;  // as the library holds it after an earlier change
  si_.reset();
  int idx[2] = {1, 2};
  double up[2] = {9, 2e30};
  ASSERT_EQ(env_->relay->mod_upper(model_, task_, 2, idx, up), 0);
  EXPECT_EQ(si_.calls(),
            "Highs_changeColsBoundsBySet(2)\n set=[1,2]\n lower=[-3,1]\n upper=[9,2e+30]\n");
  si_.reset();
  double lo[1] = {-5};
  ASSERT_EQ(env_->relay->mod_lower(model_, task_, 1, idx, lo), 0);
  EXPECT_EQ(si_.calls(), "Highs_changeColsBoundsBySet(1)\n set=[1]\n lower=[-5]\n upper=[7]\n");
  si_.status(-1);
  EXPECT_EQ(env_->relay->mod_lower(model_, task_, 1, idx, lo), VXERR_INTERNAL_ERROR);
}

TEST_F(HighsModel, RowChangesInChunksOrOneByOne) {
  load(14);
  int rows[2] = {1, 0};
  double rhs[2] = {6, 7};
  // Before a load the work arrays are empty: row by row, with the model's
  // types ('N' for row 1, 'G' for row 0).
  ASSERT_EQ(env_->relay->mod_rhs(model_, task_, 2, rows, rhs), 0);
  EXPECT_EQ(si_.calls(),
            "Highs_changeRowBounds(1,-1e+30,1e+30)\nHighs_changeRowBounds(0,7,1e+30)\n");
  ASSERT_EQ(load_lp(), 0);
  si_.reset();
  ASSERT_EQ(env_->relay->mod_contype(model_, task_, 2, rows, "LE"), 0);
  EXPECT_EQ(si_.calls(),
            "Highs_changeRowsBoundsBySet(2)\n set=[1,0]\n lower=[-1e+30,4]\n upper=[5,4]\n");
  si_.status(-1);
  EXPECT_EQ(env_->relay->mod_rhs(model_, task_, 2, rows, rhs), VXERR_INTERNAL_ERROR);
}

TEST_F(HighsModel, CoefficientsObjectiveAndConstant) {
  load(14);
  task()->basis_unusable = 0;
  int rows[2] = {0, 1};
  double vals[2] = {5, 6};
  EXPECT_EQ(env_->relay->mod_aj(model_, task_, 2, 0, rows, vals), 0);
  EXPECT_EQ(task()->basis_unusable, 1);  // also with nothing to change
  EXPECT_EQ(si_.calls(), "");
  EXPECT_EQ(env_->relay->mod_aj(model_, task_, 2, 2, rows, vals), 0);
  EXPECT_EQ(env_->relay->del_aj(model_, task_, 1, 1, rows), 0);
  EXPECT_EQ(env_->relay->mod_obj(model_, task_, 1, rows, vals), 0);
  EXPECT_EQ(env_->relay->mod_objconst(model_, task_, -2.5), 0);
  EXPECT_EQ(si_.calls(),
            "Highs_changeCoeff(0,2,5)\nHighs_changeCoeff(1,2,6)\nHighs_changeCoeff(0,1,0)\n"
            "Highs_changeColsCostBySet(1)\n set=[0]\n cost=[5]\n"
            "Highs_changeObjectiveOffset(-2.5)\n");
  si_.reset();
  si_.status(-1);
  EXPECT_EQ(env_->relay->mod_aj(model_, task_, 2, 2, rows, vals), VXERR_INTERNAL_ERROR);
  EXPECT_EQ(si_.calls(), "Highs_changeCoeff(0,2,5)\n");  // stops at the first failure
  EXPECT_EQ(env_->relay->mod_objconst(model_, task_, 1), VXERR_INTERNAL_ERROR);
}

TEST_F(HighsModel, AddingAndDeletingRowsAndColumns) {
  load(14);
  si_.numcols(5);
  int starts[3] = {0, 1, 2}, rows[2] = {0, 1};
  double vals[2] = {1, 1}, cost[2] = {3, 4}, lo[2] = {-1e31, 0}, up[2] = {1, 2e30};
  ASSERT_EQ(env_->relay->add_vars(model_, task_, 2, "IB", nullptr, starts, nullptr, vals, rows,
                                  cost, lo, up),
            0);
  EXPECT_EQ(si_.calls(),
            "Highs_addCols(2,nnz=2)\n cost=[3,4]\n lower=[-1e+30,0]\n upper=[1,1e+30]\n"
            "Highs_changeColIntegrality(5,1)\nHighs_changeColIntegrality(6,1)\n");
  si_.reset();
  double rhs[2] = {3, 4};
  int cols[2] = {0, 2};
  ASSERT_EQ(env_->relay->add_cons(model_, task_, 2, "EL", nullptr, starts, vals, cols, rhs), 0);
  EXPECT_EQ(si_.calls(),
            "Highs_addRows(2,nnz=2)\n lower=[3,-1e+30]\n upper=[3,4]\n start=[0,1]\n"
            " index=[0,2]\n value=[1,1]\n");
  si_.reset();
  si_.status(1);
  EXPECT_EQ(env_->relay->del_cons(model_, task_, 1, cols), 0);
  EXPECT_EQ(task()->stop_reason, 1);
  si_.status(-1);
  EXPECT_EQ(env_->relay->del_vars(model_, task_, 2, cols), VXERR_INTERNAL_ERROR);
  EXPECT_EQ(task()->stop_reason, -1);
  EXPECT_EQ(si_.calls(), "Highs_deleteRowsBySet(1)\n set=[0]\nHighs_deleteColsBySet(2)\n set=[0,2]\n");
  EXPECT_EQ(env_->relay->del_vars(model_, nullptr, 2, cols), VXERR_ILLEGAL_NULL_POINTER);
}

TEST_F(HighsModel, VariableTypesOverTheWholeRange) {
  load(14);
  ASSERT_EQ(env_->relay->load_vartype(model_, task_, "CSI"), 0);
  ASSERT_EQ(env_->relay->load_vartype(model_, task_, nullptr), 0);
  EXPECT_EQ(si_.calls(),
            "Highs_changeColsIntegralityByRange(0,2)\n codes=[0,2,1]\n"
            "Highs_changeColsIntegralityByRange(0,2)\n codes=[0,0,0]\n");
  si_.status(-1);
  EXPECT_EQ(env_->relay->load_vartype(model_, task_, "CCC"), VXERR_INTERNAL_ERROR);
}

TEST_F(HighsModel, IntegerParametersAsOptions) {
  struct Case {
    int id, value;
    const char *calls;
  } cases[] = {
      {VX_IPARAM_OBJSENSE, -1, "Highs_changeObjectiveSense(-1)\n"},
      {VX_IPARAM_ALLOW_CNTRLBREAK, 5,
       "Highs_setBoolOptionValue(allow_user_break,1)\nHighs_setBoolOptionValue(check_ctrl_c,1)\n"},
      {VX_IPARAM_NUM_THREADS, 4,
       "Highs_getIntOptionValue(threads)\nHighs_resetGlobalScheduler(1)\n"
       "Highs_setIntOptionValue(threads,4)\nHighs_setStringOptionValue(parallel,on)\n"},
      {VX_IPARAM_NUM_THREADS, 2,  // already 2: no scheduler reset
       "Highs_getIntOptionValue(threads)\nHighs_setIntOptionValue(threads,2)\n"
       "Highs_setStringOptionValue(parallel,on)\n"},
      {VX_IPARAM_NUM_THREADS, 0,
       "Highs_getIntOptionValue(threads)\nHighs_resetGlobalScheduler(1)\n"
       "Highs_setIntOptionValue(threads,0)\n"},
      {VX_IPARAM_SOLVER_USECUTOFFVAL, 1, ""},  // no cutoff value yet
      {VX_IPARAM_SOLVER_USECUTOFFVAL, 0, "Highs_setDoubleOptionValue(objective_bound,1e+30)\n"},
      {VX_DPARAM_SOLVER_TIMLMT, -1, "Highs_setDoubleOptionValue(time_limit,2.14748e+09)\n"},
      {VX_DPARAM_MIP_TIMLIM, 60, "Highs_setDoubleOptionValue(time_limit,60)\n"},
      {VX_IPARAM_SOLVER_CONCURRENT_OPTMODE, 3, ""},
      {2037, -5, "Highs_setIntOptionValue(mip_max_nodes,2147483647)\n"},
      {VX_IPARAM_LP_SCALE, 1, "Highs_setIntOptionValue(simplex_scale_strategy,2)\n"},
      {VX_IPARAM_LP_SCALE, -1, "Highs_setIntOptionValue(simplex_scale_strategy,1)\n"},
      {VX_IPARAM_LP_SCALE, 3, "Highs_setIntOptionValue(simplex_scale_strategy,3)\n"},
      {VX_IPARAM_LP_ITRLMT, -1, "Highs_setIntOptionValue(simplex_iteration_limit,2147483647)\n"},
      {VX_DPARAM_MIP_ITRLIM, 77, "Highs_setIntOptionValue(simplex_iteration_limit,77)\n"},
      {VX_IPARAM_SPLEX_PPRICING, 1, "Highs_setIntOptionValue(simplex_primal_edge_weight_strategy,1)\n"},
      {VX_IPARAM_SPLEX_REFACFRQ, 50, "Highs_setIntOptionValue(simplex_update_limit,50)\n"},
      {VX_IPARAM_SPLEX_DPRICING, 2, "Highs_setIntOptionValue(simplex_dual_edge_weight_strategy,2)\n"},
      {VX_IPARAM_LP_PRELEVEL, 0, "Highs_setStringOptionValue(presolve,off)\n"},
      {VX_IPARAM_MIP_PRELEVEL, 126, "Highs_setStringOptionValue(presolve,on)\n"},
      {VX_IPARAM_LP_PRINTLEVEL, 3, ""},
  };
  load(14);
  for (const Case &c : cases) {
    si_.reset();
    si_.threads(2);
    EXPECT_EQ(env_->relay->set_ipar(model_, task_, c.id, c.value), 0) << c.id;
    EXPECT_EQ(si_.calls(), c.calls) << c.id << " " << c.value;
  }
  si_.fail_option("presolve");
  EXPECT_EQ(env_->relay->set_ipar(model_, task_, VX_IPARAM_LP_PRELEVEL, 1), VXERR_INTERNAL_ERROR);
  EXPECT_EQ(env_->relay->set_ipar(model_, nullptr, VX_IPARAM_LP_PRELEVEL, 1),
            VXERR_ILLEGAL_NULL_POINTER);
}

TEST_F(HighsModel, ThreadsAreRefusedForTheLpOnlyVendor) {
  load(16);
  EXPECT_EQ(env_->relay->set_ipar(model_, task_, VX_IPARAM_NUM_THREADS, 4), VXERR_NOT_SUPPORTED);
  EXPECT_EQ(si_.calls(), "");
}

TEST_F(HighsModel, DoubleParametersAndTheCutoffValue) {
  struct Case {
    int id;
    double value;
    const char *calls;
  } cases[] = {
      {VX_DPARAM_SOLVER_FEASTOL, 1e-7,
       "Highs_setDoubleOptionValue(primal_feasibility_tolerance,1e-07)\n"
       "Highs_setDoubleOptionValue(mip_feasibility_tolerance,1e-07)\n"},
      {VX_DPARAM_SOLVER_OPTTOL, 1e-6, "Highs_setDoubleOptionValue(dual_feasibility_tolerance,1e-06)\n"},
      {VX_DPARAM_SOLVER_TIMLMT, -1, "Highs_setDoubleOptionValue(time_limit,2.14748e+09)\n"},
      {VX_DPARAM_SOLVER_TIMLMT, 60, "Highs_setDoubleOptionValue(time_limit,60)\n"},
      {VX_DPARAM_IPM_TOL_INFEAS, 1e-8, "Highs_setDoubleOptionValue(ipm_optimality_tolerance,1e-08)\n"},
      {VX_DPARAM_LP_ITRLMT, 12.7, "Highs_setIntOptionValue(simplex_iteration_limit,12)\n"},
      {VX_DPARAM_LP_ITRLMT, -3, "Highs_setIntOptionValue(simplex_iteration_limit,2147483647)\n"},
      {VX_DPARAM_LP_AIJ_ZEROTOL, 1e-9, "Highs_setDoubleOptionValue(small_matrix_value,1e-09)\n"},
      {VX_DPARAM_MIP_RELINTTOL, 1e-5, "Highs_setDoubleOptionValue(mip_feasibility_tolerance,1e-05)\n"},
      {VX_DPARAM_MIP_RELOPTTOL, 1e-4, "Highs_setDoubleOptionValue(mip_rel_gap,0.0001)\n"},
      {VX_DPARAM_MIP_ABSOPTTOL, 1e-3, "Highs_setDoubleOptionValue(mip_abs_gap,0.001)\n"},
      {VX_DPARAM_MIP_OBJ_THRESHOLD, 9, "Highs_setDoubleOptionValue(objective_target,9)\n"},
      {VX_DPARAM_CALLBACKFREQ, 0.5, ""},
  };
  load(14);
  for (const Case &c : cases) {
    si_.reset();
    EXPECT_EQ(env_->relay->set_dpar(model_, task_, c.id, c.value), 0) << c.id;
    EXPECT_EQ(si_.calls(), c.calls) << c.id << " " << c.value;
  }
  // The cutoff value is limited to 1e30 and kept only when HiGHS took it.
  si_.reset();
  ASSERT_EQ(env_->relay->set_dpar(model_, task_, VX_DPARAM_SOLVER_CUTOFFVAL, 5e30), 0);
  EXPECT_EQ(si_.calls(), "Highs_setDoubleOptionValue(objective_bound,1e+30)\n");
  EXPECT_EQ(task()->cutoff, 1e30);
  si_.reset();
  ASSERT_EQ(env_->relay->set_ipar(model_, task_, VX_IPARAM_SOLVER_USECUTOFFVAL, 1), 0);
  EXPECT_EQ(si_.calls(), "");  // a cutoff of 1e30 changes nothing
  ASSERT_EQ(env_->relay->set_dpar(model_, task_, VX_DPARAM_MIP_CUTOFFOBJ, 12), 0);
  si_.status(1);
  ASSERT_EQ(env_->relay->set_dpar(model_, task_, VX_DPARAM_MIP_CUTOFFOBJ, 7), 0);
  EXPECT_EQ(task()->cutoff, 12);  // a warning leaves the stored value
  si_.reset();
  ASSERT_EQ(env_->relay->set_ipar(model_, task_, VX_IPARAM_SOLVER_USECUTOFFVAL, 1), 0);
  EXPECT_EQ(si_.calls(), "Highs_setDoubleOptionValue(objective_bound,12)\n");
  si_.fail_option("mip_rel_gap");
  EXPECT_EQ(env_->relay->set_dpar(model_, task_, VX_DPARAM_MIP_RELOPTTOL, 1e-4),
            VXERR_INTERNAL_ERROR);
}

TEST_F(HighsModel, InformationItems) {
  load(14);
  si_.numcols(3);
  si_.numrows(2);
  si_.objective(42.5);
  si_.info("max_primal_infeasibility", 1e-9);
  si_.info("max_dual_infeasibility", 2e-9);
  si_.info("simplex_iteration_count", 7);
  si_.info("crossover_iteration_count", 2);
  si_.info("ipm_iteration_count", 11);
  si_.info("mip_dual_bound", 40);
  si_.info("mip_node_count", 4294967296.0 + 5);  // beyond 32 bits: the low bits
  si_.info("max_integrality_violation", 1e-7);
  si_.info("primal_solution_status", 2);
  si_.info("dual_solution_status", 1);
  struct IntCase {
    int item, answer;
  } ints[] = {{VX_IINFO_NUM_CONS, 2},       {VX_IINFO_NUM_VARS, 3},
              {VX_IINFO_NUM_CONT, 3},       {VX_IINFO_PRIMAL_STATUS, 5},
              {VX_IINFO_DUAL_STATUS, 3},    {VX_IINFO_BAR_ITER, 11},  // second read fails: 0
              {VX_IINFO_SIM_ITER, 9},       {VX_IINFO_MIP_SIM_ITER, 9},
              {VX_IINFO_MIP_BAR_ITER, 0},   {VX_IINFO_MIP_BRANCHCOUNT, 5},
              {VX_IINFO_MIP_ACTIVENODES, 1}, {VX_IINFO_MIP_NUM_TOTAL_CUTS, 0}};
  for (const IntCase &c : ints) {
    int v = -7;
    EXPECT_EQ(env_->relay->get_info(model_, task_, c.item, &v), 0) << c.item;
    EXPECT_EQ(v, c.answer) << c.item;
  }
  struct DoubleCase {
    int item;
    double answer;
  } doubles[] = {{VX_DINFO_POBJ, 42.5},          {VX_DINFO_DOBJ, 42.5},
                 {VX_DINFO_MIP_OBJ, 42.5},       {VX_DINFO_PINFEAS, 1e-9},
                 {VX_DINFO_DINFEAS, 2e-9},       {VX_DINFO_MIP_PFEAS, 1e-9},
                 {VX_DINFO_BAR_ITER, 11},        {VX_DINFO_SIM_ITER, 9},
                 {VX_DINFO_MIP_SIM_ITER, 9},     {VX_DINFO_MIP_BAR_ITER, 0},
                 {VX_DINFO_MIP_BESTBOUND, 40},   {VX_DINFO_MIP_TOT_TIME, -999.0},
                 {VX_DINFO_MIP_INTPFEAS, 1e-7}};
  for (const DoubleCase &c : doubles) {
    double v = -7;
    EXPECT_EQ(env_->relay->get_info(model_, task_, c.item, &v), 0) << c.item;
    EXPECT_EQ(v, c.answer) << c.item;
  }
  int v = 0;
  EXPECT_EQ(env_->relay->get_info(model_, task_, VX_IINFO_NUM_INT, &v), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(env_->relay->get_info(model_, nullptr, VX_IINFO_NUM_VARS, &v),
            VXERR_ILLEGAL_NULL_POINTER);
}

TEST_F(HighsModel, ModelStatusMap) {
  load(14);
  si_.numcols(3);
  ASSERT_EQ(VXsetModelDouParameter(model_, VX_DPARAM_SOLVER_FEASTOL, 1e-6), 0);
  struct Case {
    int highs;
    double objective, pinf;
    int status;
  } cases[] = {
      {4, 0, 0, VX_STATUS_NUMERICAL_ERROR}, {6, 0, 0, VX_STATUS_UNLOADED},
      {7, 0, 0, VX_STATUS_BASIC_OPTIMAL},   {8, 0, 0, VX_STATUS_INFEASIBLE},
      {9, 0, 0, VX_STATUS_INFORUNB},        {10, 0, 0, VX_STATUS_UNBOUNDED},
      {11, 0, 0, VX_STATUS_CUTOFF},         {17, 3, 1e-9, VX_STATUS_FEASIBLE},
      {17, 3, 1e-3, VX_STATUS_UNKNOWN},     {17, 1e30, 0, VX_STATUS_UNKNOWN},
      {13, 3, 0, VX_STATUS_FEASIBLE},       {14, 1e30, 0, VX_STATUS_UNKNOWN},
  };
  for (const Case &c : cases) {
    si_.model_status(c.highs);
    si_.info("objective_function_value", c.objective);
    si_.info("max_primal_infeasibility", c.pinf);
    int v = -1;
    ASSERT_EQ(env_->relay->get_info(model_, task_, VX_IINFO_MODEL_STATUS, &v), 0);
    EXPECT_EQ(v, c.status) << c.highs;
  }
  ASSERT_EQ(VXloadVarType(model_, "CIC"), 0);  // integer columns: optimal, not basic optimal
  si_.model_status(7);
  int v = -1;
  ASSERT_EQ(env_->relay->get_info(model_, task_, VX_IINFO_MIP_STATUS, &v), 0);
  EXPECT_EQ(v, VX_STATUS_OPTIMAL);
}

TEST_F(HighsModel, BasisLoadInHighsCoding) {
  load(14);
  ASSERT_EQ(load_lp(), 0);
  si_.reset();
  si_.numcols(3);
  si_.numrows(2);
  task()->basis_unusable = 0;
  int cstat[3] = {-1, 0, -2}, rstat[2] = {-1, 1};  // row 0 'G', row 1 'N'
  ASSERT_EQ(env_->relay->load_basis(model_, task_, cstat, rstat), 0);
  EXPECT_EQ(si_.calls(), "Highs_setBasis()\n cols=[0,1,2]\n rows=[0,1]\n");
  EXPECT_EQ(task()->basis_unusable, 1);
  // 'L' rows are at their upper bound; any non-basic status of an 'N' row is Zero.
  ASSERT_EQ(VXmodifyConstraintType(model_, 1, rows_l_, "L"), 0);
  int cstat2[3] = {-3, -4, -7}, rstat2[2] = {-1, -4};
  si_.reset();
  si_.numcols(3);
  si_.numrows(2);
  ASSERT_EQ(env_->relay->load_basis(model_, task_, cstat2, rstat2), 0);
  EXPECT_EQ(si_.calls(), "Highs_setBasis()\n cols=[3,4,0]\n rows=[2,3]\n");
  si_.status(-1);
  EXPECT_EQ(env_->relay->load_basis(model_, task_, cstat2, rstat2), VXERR_INTERNAL_ERROR);
  EXPECT_EQ(env_->relay->load_basis(model_, task_, nullptr, rstat2), VXERR_ILLEGAL_NULL_POINTER);
}

TEST_F(HighsModel, BasisSolves) {
  load(14);
  ASSERT_EQ(load_lp(), 0);
  si_.numrows(2);
  int in_ind[1] = {1}, out_n = -1, out_ind[2] = {0, 0};
  double in_val[1] = {3}, out_val[2] = {0, 0}, dense_in[2] = {1, 2}, dense_out[2] = {9, 9};
  // Unusable after loading.
  EXPECT_EQ(env_->relay->btran(model_, task_, 0, in_ind, in_val, &out_n, out_ind, out_val),
            VXERR_BASIS_INVALID);
  EXPECT_EQ(env_->relay->dense_ftran(model_, task_, dense_in, dense_out), VXERR_BASIS_INVALID);
  task()->basis_unusable = 0;
  si_.reset();
  si_.numrows(2);
  EXPECT_EQ(env_->relay->ftran(model_, task_, 0, in_ind, in_val, &out_n, out_ind, out_val), 0);
  EXPECT_EQ(out_n, 0);
  EXPECT_EQ(si_.calls(), "");
  int idx[1] = {1};
  double val[1] = {-4};
  si_.solve_result(1, idx, val);
  EXPECT_EQ(env_->relay->btran(model_, task_, 1, in_ind, in_val, &out_n, out_ind, out_val), 0);
  EXPECT_EQ(si_.calls(), "Highs_getBasisTransposeSolve()\n rhs=[0,3]\n");
  EXPECT_EQ(out_n, 1);
  EXPECT_EQ(out_ind[0], 1);
  EXPECT_EQ(out_val[0], -4);
  EXPECT_EQ(env_->relay->dense_ftran(model_, task_, dense_in, dense_out), 0);
  EXPECT_EQ(dense_out[0], 0);
  EXPECT_EQ(dense_out[1], -4);
  si_.status(-1);
  dense_out[0] = 9;
  EXPECT_EQ(env_->relay->dense_btran(model_, task_, dense_in, dense_out), VXERR_INTERNAL_ERROR);
  EXPECT_EQ(dense_out[0], 9);  // untouched on failure
}

// The read-back of a solved model: statuses, vectors and basis.
struct ReadBack {
  int st[4] = {-1, -1, -1, -1};
  int cstat[3] = {9, 9, 9}, rstat[2] = {9, 9};
  double x[3] = {}, slack[2] = {}, y[2] = {}, dj[3] = {};
  double pobj = 0, dobj = 0, pinf = 0, dinf = 0;
  int get(xsolver_relay_t *r, pVXmodel m, void *task) {
    return r->get_solution(m, task, 0, &st[0], &st[1], &st[2], &st[3], cstat, rstat, x, slack,
                           y, dj, &pobj, &dobj, &pinf, &dinf);
  }
};

TEST_F(HighsModel, SolutionReadBackOfAnLp) {
  load(14);
  ASSERT_EQ(load_lp(), 0);
  si_.numcols(3);
  si_.numrows(2);
  si_.model_status(7);
  si_.objective(8);
  si_.info("primal_solution_status", 2);
  si_.info("max_primal_infeasibility", 0);
  si_.info("max_dual_infeasibility", 0);
  // Row 0 ('G') basic, column 2 basic: m = 2 basic entries, columns first.
  int cols[3] = {0, 2, 1}, rows[2] = {1, 2};
  si_.basis(0, cols, rows);
  ReadBack rb;
  ASSERT_EQ(rb.get(env_->relay, model_, task_), 0);
  EXPECT_EQ(std::vector<int>(rb.st, rb.st + 4), (std::vector<int>{2, 2, 2, 2}));
  EXPECT_EQ(std::vector<int>(rb.cstat, rb.cstat + 3), (std::vector<int>{-1, -2, 0}));
  EXPECT_EQ(std::vector<int>(rb.rstat, rb.rstat + 2), (std::vector<int>{1, -1}));  // 'N' at upper
  EXPECT_EQ(rb.x[2], 3);
  EXPECT_EQ(rb.dj[0], -1);
  EXPECT_EQ(rb.slack[1], 20);  // HiGHS's row activity
  EXPECT_EQ(rb.y[1], 1);
  EXPECT_EQ(rb.pobj, 8);
  EXPECT_EQ(task()->basis_unusable, 0);  // basis solves are offered again

  // An 'L' row at its upper bound reads back -2.
  ASSERT_EQ(VXmodifyConstraintType(model_, 1, rows_l_, "L"), 0);
  int rows_upper[2] = {2, 1};
  si_.basis(0, cols, rows_upper);
  ASSERT_EQ(rb.get(env_->relay, model_, task_), 0);
  EXPECT_EQ(rb.rstat[0], -2);

  // Too few basic entries: basis status 13; a failing basis read: table B.
  int all_lower[3] = {0, 0, 0};
  si_.basis(0, all_lower, rows_upper);
  task()->basis_unusable = 1;
  ASSERT_EQ(rb.get(env_->relay, model_, task_), 0);
  EXPECT_EQ(rb.st[3], 13);
  EXPECT_EQ(task()->basis_unusable, 1);
  si_.basis(-1, cols, rows);
  ASSERT_EQ(rb.get(env_->relay, model_, task_), 0);
  EXPECT_EQ(std::vector<int>(rb.st, rb.st + 4), (std::vector<int>{2, 2, 13, 13}));

  // Feasible but not optimal, with a basis: 5, 5, 12, 12; the cutoff flag: 10.
  si_.basis(0, cols, rows);
  si_.model_status(13);
  si_.info("primal_solution_status", 2);
  si_.info("objective_function_value", 8);
  ASSERT_EQ(rb.get(env_->relay, model_, task_), 0);
  EXPECT_EQ(std::vector<int>(rb.st, rb.st + 4), (std::vector<int>{5, 5, 12, 12}));
  task()->cutoff_status = 1;
  ASSERT_EQ(rb.get(env_->relay, model_, task_), 0);
  EXPECT_EQ(std::vector<int>(rb.st, rb.st + 4), (std::vector<int>{10, 10, 10, 12}));
  task()->cutoff_status = 0;

  // No primal solution, or HiGHS's sizes differ from the model's: 2015.
  si_.info("primal_solution_status", 0);
  EXPECT_EQ(rb.get(env_->relay, model_, task_), VXERR_INTERNAL_ERROR);
  si_.numrows(3);
  si_.model_status(7);
  EXPECT_EQ(rb.get(env_->relay, model_, task_), VXERR_INTERNAL_ERROR);
}

TEST_F(HighsModel, SolutionReadBackOfAMipGivesStatusesOnly) {
  load(14, "CII");
  ASSERT_EQ(load_lp(), 0);
  si_.reset();
  si_.numcols(3);
  si_.numrows(2);
  si_.model_status(7);
  si_.info("primal_solution_status", 2);
  ReadBack rb;
  ASSERT_EQ(rb.get(env_->relay, model_, task_), 0);
  EXPECT_EQ(std::vector<int>(rb.st, rb.st + 4), (std::vector<int>{1, 1, 13, 13}));
  EXPECT_EQ(si_.calls(), "");  // no vectors, no basis
  EXPECT_EQ(rb.x[0], 0);
}

TEST_F(HighsModel, LpOptimizeSelectsTheSolverAndRelaxesIntegrality) {
  struct Case {
    int method;
    const char *settings;
  } cases[] = {
      {VX_METHOD_PSIMPLEX,
       "Highs_setStringOptionValue(solver,simplex)\nHighs_setIntOptionValue(simplex_strategy,4)\n"},
      {VX_METHOD_DSIMPLEX,
       "Highs_setStringOptionValue(solver,simplex)\nHighs_setIntOptionValue(simplex_strategy,1)\n"},
      {VX_METHOD_BARRIER, "Highs_setStringOptionValue(solver,ipm)\n"},
      {14, "Highs_setStringOptionValue(solver,pdlp)\n"},
  };
  for (const Case &c : cases) {
    load(14, "CIC");
    ASSERT_EQ(load_lp(), 0);
    si_.reset();
    si_.numcols(3);
    si_.numrows(2);
    si_.model_status(7);
    si_.run(0, "off");
    mlog_.clear();
    VXsetModelLogfunc(model_, modlog, &mlog_);
    int st = -1;
    ASSERT_EQ(env_->relay->optimize(model_, task_, c.method, &st), 0) << c.method;
    EXPECT_EQ(st, VX_STATUS_OPTIMAL);  // integer columns in the model
    const std::string calls = si_.calls();
    EXPECT_EQ(calls.rfind(c.settings, 0), 0u) << calls;
    EXPECT_TRUE(has(calls, "Highs_changeColsIntegralityByRange(0,2)\n codes=[0,0,0]\n"
                           "Highs_startCallback(0)\n"))
        << calls;
    EXPECT_TRUE(has(calls, "Highs_startCallback(6)\nHighs_run()\n")) << calls;
    EXPECT_TRUE(has(mlog_, "\nHighs presolve level: off")) << mlog_;
    EXPECT_EQ(task()->basis_unusable, 1);
    env_->relay->del(&task_);
    VXdeleteModel(&model_);
  }
  load(16, "CIC");  // already passed as its relaxation
  ASSERT_EQ(load_lp(), 0);
  si_.reset();
  si_.run(0, "sometimes");
  VXsetModelLogfunc(model_, modlog, &mlog_);
  int st = -1;
  EXPECT_EQ(env_->relay->optimize(model_, task_, VX_METHOD_DSIMPLEX, &st), 0);
  EXPECT_FALSE(has(si_.calls(), "Integrality")) << si_.calls();
  EXPECT_TRUE(has(mlog_, "\nHighs presolve level: choose")) << mlog_;
  EXPECT_EQ(env_->relay->optimize(model_, task_, VX_METHOD_FREE, &st), VXERR_ERROR_IN_INPUT);
}

TEST_F(HighsModel, LpOptimizeResultFromTheModelStatus) {
  struct Case {
    int highs_status, run_status, stop_reason, result, status;
  } cases[] = {
      {13, 0, 0, VXERR_TIME_LIMIT, VX_STATUS_FEASIBLE},
      {14, 0, 0, VXERR_ITER_LIMIT, VX_STATUS_FEASIBLE},
      {17, 0, 13, VXERR_TIME_LIMIT, VX_STATUS_UNKNOWN},
      {17, 0, 17, VXERR_USER_INTERRUPT, VX_STATUS_UNKNOWN},
      {7, 1, 0, VXERR_INTERNAL_ERROR, VX_STATUS_BASIC_OPTIMAL},  // a warning of the run
      {11, 1, 0, 0, VX_STATUS_CUTOFF},
      {8, 0, 0, 0, VX_STATUS_INFEASIBLE},
  };
  load(14);
  ASSERT_EQ(load_lp(), 0);
  for (const Case &c : cases) {
    si_.reset();
    si_.numcols(3);
    si_.numrows(2);
    si_.model_status(c.highs_status);
    si_.info("objective_function_value", 6);
    si_.info("max_primal_infeasibility", 0);
    si_.run(c.run_status, "on");
    task()->stop_reason = c.stop_reason;
    int st = -1;
    EXPECT_EQ(env_->relay->optimize(model_, task_, VX_METHOD_PSIMPLEX, &st), c.result)
        << c.highs_status;
    EXPECT_EQ(st, c.status) << c.highs_status;
    EXPECT_EQ(model_->last_error, c.result);
    EXPECT_EQ(task()->cutoff_status, c.status == VX_STATUS_CUTOFF ? 1 : 0);
    EXPECT_EQ(model_->sol->pobj, 6);
  }
  int qrow[1] = {-1}, q1[1] = {0}, q2[1] = {0};
  double qv[1] = {1};
  ASSERT_EQ(VXloadQCData(model_, 1, qrow, q1, q2, qv), 0);
  int st = -1;
  EXPECT_EQ(env_->relay->optimize(model_, task_, VX_METHOD_PSIMPLEX, &st),
            VXERR_MODEL_NOT_SUPPORTED_XSOLVER);
}

TEST_F(HighsModel, OptimizeThroughTheLibrary) {
  load(14);
  env_->relay->del(&task_);
  si_.reset();
  si_.numcols(3);
  si_.numrows(2);
  si_.model_status(7);
  si_.objective(14);
  si_.info("objective_function_value", 14);
  si_.info("max_primal_infeasibility", 0);
  si_.info("max_dual_infeasibility", 0);
  si_.info("primal_solution_status", 2);
  si_.run(0, "on");
  int cols[3] = {1, 1, 0}, rows[2] = {0, 0};
  si_.basis(0, cols, rows);
  ASSERT_EQ(VXsetModelIntParameter(model_, VX_IPARAM_SPLEX_USE_EXTERNAL, 14), 0);
  int st = -1;
  ASSERT_EQ(VXoptimize(model_, VX_METHOD_DSIMPLEX, &st), 0);
  EXPECT_EQ(st, VX_STATUS_BASIC_OPTIMAL) << si_.calls();
  double x[3] = {};
  ASSERT_EQ(VXgetPrimalSolution(model_, x), 0);
  EXPECT_EQ(x[1], 2);
  double obj = 0;
  ASSERT_EQ(VXgetInfo(model_, VX_DINFO_POBJ, &obj), 0);
  EXPECT_EQ(obj, 14);
  EXPECT_TRUE(has(si_.calls(), "Highs_passLp(format=1)")) << si_.calls();
}

TEST_F(HighsModel, AFailedReloadDropsTheTableAndItsTasksFirst) {
  load(14);
  env_->relay->del(&task_);
  si_.numcols(3);
  si_.numrows(2);
  si_.model_status(7);
  si_.run(0, "on");
  ASSERT_EQ(VXsetModelIntParameter(model_, VX_IPARAM_SPLEX_USE_EXTERNAL, 14), 0);
  int st = -1;
  ASSERT_EQ(VXoptimize(model_, VX_METHOD_DSIMPLEX, &st), 0);
  ASSERT_NE(model_->xsolver_task, nullptr);
  ASSERT_EQ(si_.instances(), 1);
  si_.version(-1, 0, 0, "x", "y");
  EXPECT_EQ(VXsetXSolverLibrary(env_, 14, HIGHS_STANDIN_LIB), VXERR_XSOLVER_FUNC_NOT_INSTALLED);
  EXPECT_EQ(env_->relay, nullptr);
  EXPECT_EQ(env_->conn_highs, nullptr);
  EXPECT_EQ(model_->xsolver_task, nullptr);
  EXPECT_EQ(si_.instances(), 0);
}

TEST(HighsNames, DefaultFileNamesByPlatform) {
  struct Case {
    char code;
    const char *name;
  } cases[] = {{'B', "libvarnohighs.dll"}, {'K', "libvarnohighs.dll"},
               {'W', "libvarnohighs.dll"}, {'D', "libvarnohighs.so"},
               {'G', "libvarnohighs.so"},  {'L', "libvarnohighs.so"},
               {'H', "libvarnohighs.dylib"}, {'J', "libvarnohighs.dylib"},
               {'Z', ""}};
  for (const Case &c : cases) EXPECT_STREQ(vxi_highs_default_name(c.code), c.name) << c.code;
  char buffer[32] = "x";
  VXgetHighsDefaultDllName(buffer);
  EXPECT_STREQ(buffer, "libvarnohighs.so");
  VXgetHighsDefaultDllName(nullptr);
  EXPECT_EQ(VXloadLibraryHIGHS(nullptr, 14), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXunloadHIGHS(nullptr), 0);
}

}  // namespace
