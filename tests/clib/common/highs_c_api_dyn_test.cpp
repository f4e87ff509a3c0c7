// The HiGHS binding's loader, entry points and task records against a
// stand-in library that records each HiGHS call, and against a library
// without HiGHS's functions.
#include "clib/common/highs_c_api_dyn.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "clib/base/env.h"
#include "clib/base/model.h"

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
