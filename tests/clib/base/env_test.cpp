// Environment internals: creation state, reporters, model list helpers,
// the process-wide list and exit handler, outside-library slots and the
// interpreter.
#include "clib/base/env.h"
#include "clib/mosek/mosek_conn.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "clib/base/log.h"
#include "clib/base/param_blocks.h"
#include "clib/base/xsolver_lib.h"
#include "bnb/bnb_pam.h"
#include "clib/common/lua_engine.h"
#include "clib/nlp/nlp_pam.h"
#include "clib/simplex/splex_pam.h"

namespace {

struct Log {
  std::vector<std::string> lines;
  std::vector<int> codes;
  std::vector<std::string> texts;
};

void log_fn(pVXenv, char *line, void *data) { static_cast<Log *>(data)->lines.emplace_back(line); }

void err_cb(pVXenv, void *data, int code, char *text) {
  static_cast<Log *>(data)->codes.push_back(code);
  static_cast<Log *>(data)->texts.emplace_back(text);
}

class EnvTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = -1;
    env_ = VXcreateEnvProdCodeMask(&err, 0);
    ASSERT_EQ(err, 0);
    ASSERT_NE(env_, nullptr);
  }
  void TearDown() override {
    if (env_) EXPECT_EQ(VXdeleteEnv(&env_), 0);
  }
  const char *slot(int i) const { return env_->common_pam->libname[i]; }
  void quiet_print_levels() {
    env_->splex_pam->printlevel = 0;
    env_->bnb_pam->mip_printlevel = 0;
    env_->nlp_pam->nlp_printlevel = 0;
  }
  pVXenv env_ = nullptr;
};

TEST_F(EnvTest, FreshEnvironmentState) {
  EXPECT_EQ(env_->infinity, 1e30);
  EXPECT_EQ(env_->clopt_optarg, nullptr);
  EXPECT_EQ(env_->clopt_optind, 1);
  EXPECT_EQ(env_->clopt_opterr, 1);
  EXPECT_EQ(env_->clopt_optopt, 0);
  EXPECT_EQ(env_->clopt_reset, 0);
  EXPECT_EQ(env_->mutex_ready, 1);
  EXPECT_NE(env_->mutex, nullptr);
  EXPECT_EQ(env_->model_list, nullptr);
  EXPECT_EQ(env_->quiet_load, 0);
  ASSERT_NE(env_->solver_pam, nullptr);
  ASSERT_NE(env_->splex_pam, nullptr);
  ASSERT_NE(env_->bnb_pam, nullptr);
  ASSERT_NE(env_->nlp_pam, nullptr);
  ASSERT_NE(env_->gop_pam, nullptr);
  ASSERT_NE(env_->iis_pam, nullptr);
  ASSERT_NE(env_->common_pam, nullptr);
  ASSERT_NE(env_->sp_pam, nullptr);
  ASSERT_NE(env_->errmsg_offsets, nullptr);

  // Default file names, and MOSEK's default name stored by the attempt to
  // load it (the library is absent, creation succeeded without it).
  EXPECT_STREQ(slot(VX_LIBSLOT_EXPR), "libvarnoexpr.so");
  EXPECT_STREQ(slot(VX_LIBSLOT_MYUSER), "myuser.so");
  EXPECT_STREQ(slot(VX_LIBSLOT_TOOLBOX), "libkelpa64.so");
  EXPECT_STREQ(slot(VX_LIBSLOT_LUA), "liblua.so");
  EXPECT_STREQ(slot(VX_LIBSLOT_MOSEK), "libmosek64.so.11.0");
  ASSERT_NE(env_->conn_mosek, nullptr);  // idle: the record without a library
  EXPECT_EQ(env_->conn_mosek->lib, nullptr);
  EXPECT_EQ(env_->kelpa_env, nullptr);

  EXPECT_STREQ(env_->build_info, "GCC 7.5.0 on Linux (x86_64)");
  EXPECT_EQ(std::string(env_->build_info_verbose).rfind("Compiler          : GCC\n", 0), 0u);
}

TEST_F(EnvTest, InterpreterHasBitLibraryAndOptionDictionary) {
  lua_State *L = env_->lua_state;
  ASSERT_NE(L, nullptr);
  ASSERT_EQ(dostring(L, "result = bit.band(0xff, 0x0f) + bit.lshift(1, 4)", "t"), 0);
  lua_getglobal(L, "result");
  EXPECT_EQ(lua_tointeger(L, -1), 31);
  lua_pop(L, 1);
  lua_getglobal(L, "clOptDict");
  EXPECT_TRUE(lua_istable(L, -1));
  lua_pop(L, 1);
  EXPECT_EQ(vxclopt_new_dict(L), VXERR_INTERNAL_ERROR);
  EXPECT_EQ(vxclopt_new_dict(nullptr), VXERR_ILLEGAL_NULL_POINTER);
  // A chunk with an error reports non-zero and leaves the stack balanced.
  int top = lua_gettop(L);
  EXPECT_NE(dostring(L, "error('boom')", "t"), 0);
  EXPECT_NE(dostring(L, "this is not lua", "t"), 0);
  EXPECT_EQ(lua_gettop(L), top);
}

TEST_F(EnvTest, DbginitAppendsSearchPathsWithoutRunningTheFolderText) {
  lua_State *L = env_->lua_state;
  // Text that would end a string literal and inject code if spliced in.
  const char *home = "/opt/a\"]] os.exit(3) --[[\\b\n";
  ASSERT_EQ(vxi_lua_dbginit(L, home), 0);
  lua_getglobal(L, "package");
  lua_getfield(L, -1, "path");
  std::string path = lua_tostring(L, -1);
  lua_getfield(L, -2, "cpath");
  std::string cpath = lua_tostring(L, -1);
  lua_pop(L, 3);
  std::string h(home);
  EXPECT_NE(path.find(";;./?.lua;;../../appl/lua/?.lua;;../../../appl/lua/?.lua;;" + h + "/lua/?.lua;;" + h +
                      "/lua/?/?.lua;;" + h + "/lua/?/init.lua"),
            std::string::npos)
      << path;
  EXPECT_EQ(cpath.substr(cpath.size() - (h.size() + 12)), ";;" + h + "/lua/?.dll");
}

TEST_F(EnvTest, WarningReportsBaseNameOfRecordedFile) {
  Log log;
  VXsetEnvLogfunc(env_, log_fn, &log);
  vxi_set_error_callback(env_, err_cb, &log);
  struct Case {
    const char *file, *shown;
  };
  const Case cases[] = {{"src/clib/base/model.cpp", "model.cpp"},
                        {"C:\\dev\\x\\y.c", "y.c"},
                        {"mixed/dir\\z.cpp", "z.cpp"},
                        {"plain.cpp", "plain.cpp"}};
  for (const Case &c : cases) {
    log.lines.clear();
    EXPECT_EQ(vxi_env_warnfun(env_, c.file, 12)(env_, "value %d", 7), 0);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0], "\nvalue 7");
    EXPECT_EQ(log.lines[1], std::string("\nWarning: unexpected value detected in file ") + c.shown + " at line 12\n");
  }
  EXPECT_EQ(log.texts.back(), "value 7");
}

TEST_F(EnvTest, FatalErrorsAndAssertionsReturnInsteadOfEndingTheProcess) {
  Log log;
  VXsetEnvLogfunc(env_, log_fn, &log);
  vxi_set_error_callback(env_, err_cb, &log);
  EXPECT_EQ(vxi_xassert(env_, "n > 0", "lib/a.cpp", 33), VXERR_INTERNAL_ERROR);
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(log.lines[0], "\n\nAssertion failed: n > 0");
  EXPECT_EQ(log.lines[1], "\nError detected in file a.cpp at line 33\n");
  ASSERT_EQ(log.codes.size(), 1u);
  EXPECT_EQ(log.codes[0], VXERR_INTERNAL_ERROR);

  EXPECT_EQ(vxi_wassert(env_, "ok", "b.cpp", 4), 0);
  EXPECT_EQ(vxi_env_exitfun(env_, "c.cpp", 5)(env_, "fatal %s", "x"), VXERR_INTERNAL_ERROR);
  EXPECT_EQ(log.texts.back(), "fatal x");
  // The environment is intact and still usable.
  EXPECT_EQ(VXlogenv(env_, 1, "alive"), 5);
  EXPECT_EQ(vxi_exit_onerror(nullptr, "no env"), VXERR_INTERNAL_ERROR);
  EXPECT_EQ(vxi_xassert(nullptr, "x", "f.c", 1), VXERR_INTERNAL_ERROR);

  // Removing the callback also clears its data.
  vxi_set_error_callback(env_, nullptr, &log);
  EXPECT_EQ(env_->error_callback, nullptr);
  EXPECT_EQ(env_->error_callback_data, nullptr);
}

TEST_F(EnvTest, ModelListHelpers) {
  int a = 0, b = 0, c = 0;
  auto *ma = reinterpret_cast<pVXmodel>(&a);
  auto *mb = reinterpret_cast<pVXmodel>(&b);
  auto *mc = reinterpret_cast<pVXmodel>(&c);
  EXPECT_EQ(vxi_env_add_model(nullptr, ma), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(vxi_env_add_model(env_, nullptr), VXERR_ILLEGAL_NULL_POINTER);
  ASSERT_EQ(vxi_env_add_model(env_, ma), 0);
  ASSERT_EQ(vxi_env_add_model(env_, mb), 0);
  ASSERT_EQ(vxi_env_add_model(env_, mc), 0);
  EXPECT_EQ(vxi_env_model_count(env_), 3);
  EXPECT_EQ(env_->model_list->item, ma);  // oldest first
  EXPECT_EQ(vxi_env_remove_model(env_, mb), 0);
  EXPECT_EQ(vxi_env_remove_model(env_, mb), VXERR_INTERNAL_ERROR);
  EXPECT_EQ(env_->model_list->next->item, mc);
  EXPECT_EQ(vxi_env_remove_model(env_, ma), 0);
  EXPECT_EQ(vxi_env_remove_model(env_, mc), 0);
  EXPECT_EQ(env_->model_list, nullptr);
}

TEST_F(EnvTest, SelectionStoresNamesInSlots) {
  quiet_print_levels();
  Log log;
  VXsetEnvLogfunc(env_, log_fn, &log);

  // Blank name: the default goes into the user-library slot before loading.
  std::strcpy(env_->common_pam->libname[VX_LIBSLOT_MYUSER], "other.so");
  EXPECT_EQ(VXsetXSolverLibrary(env_, 94, " "), VXERR_XSOLVER_LOAD);
  EXPECT_STREQ(slot(VX_LIBSLOT_MYUSER), "myuser.so");

  EXPECT_EQ(VXsetXSolverLibrary(env_, 98, "libscript.so"), 0);
  EXPECT_STREQ(slot(VX_LIBSLOT_LUA), "libscript.so");
  EXPECT_EQ(vxi_load_luadyn(env_), VXERR_XSOLVER_LOAD);
  EXPECT_EQ(VXsetXSolverLibrary(env_, 98, nullptr), 0);
  EXPECT_STREQ(slot(VX_LIBSLOT_LUA), "");
  EXPECT_EQ(vxi_load_luadyn(env_), VXERR_XSOLVER_NO_FILENAME);
  EXPECT_EQ(vxi_load_luadyn(nullptr), VXERR_ILLEGAL_NULL_POINTER);

  EXPECT_EQ(VXsetXSolverLibrary(env_, 20, nullptr), VXERR_XSOLVER_NOT_SUPPORTED);
  EXPECT_STREQ(slot(VX_LIBSLOT_NLOPT), "libnlopt.so");

  // A given name is kept even though loading fails.
  EXPECT_EQ(VXsetXSolverLibrary(env_, 10, "/nowhere/libconopt.so"), VXERR_XSOLVER_LOAD);
  EXPECT_STREQ(slot(VX_LIBSLOT_CONOPT4), "/nowhere/libconopt.so");
  EXPECT_EQ(VXsetXSolverLibrary(env_, 7, nullptr), VXERR_XSOLVER_LOAD);
  EXPECT_STREQ(slot(VX_LIBSLOT_OSI), "cbc");
  // The OSI wrapper's loader warns whatever the print level.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0], "\nWarning: Solver library cbc failed to load or does not exist (error:2080).");
  log.lines.clear();

  // Overlong names are cut to the slot.
  std::string longname(400, 'n');
  VXsetXSolverLibrary(env_, 2, longname.c_str());
  EXPECT_EQ(std::strlen(slot(VX_LIBSLOT_GUROBI)), static_cast<size_t>(VX_LIBNAME_SIZE - 1));

  // With every print level 0 nothing is logged.
  EXPECT_TRUE(log.lines.empty());

  // The external copy's loader reports its attempt whatever the level.
  EXPECT_EQ(VXsetXSolverLibrary(env_, 99, "libvarno13.so"), VXERR_XSOLVER_LOAD);
  EXPECT_STREQ(slot(VX_LIBSLOT_XVARNO), "libvarno13.so");
  ASSERT_FALSE(log.lines.empty());
  EXPECT_EQ(log.lines.front(), "\nLoading external VARNO library libvarno13.so");
}

TEST(XVarnoVersionTest, VersionFromFileName) {
  struct Case {
    const char *name;
    int version;
  };
  const Case cases[] = {{"libvarno13.so", 13}, {"libvarno14_13.so", 14}, {"lib13x14.so", 14},
                        {"libvarno.so", 15},   {"libvarno12.so", 12},    {"libvarno11.so", 11},
                        {"v10.so", 10},        {"v9.so", 9},             {"v19.so", 9},
                        {nullptr, 15}};
  for (const Case &c : cases) EXPECT_EQ(vxi_xvarno_version_of(c.name), c.version) << (c.name ? c.name : "NULL");
}

TEST(LogTest, StandardOutputOnlyAtLevel8OrNegativeOutsideLogLevel) {
  int err = 0;
  pVXenv env = VXcreateEnvProdCodeMask(&err, 0x80000);
  ASSERT_NE(env, nullptr);
  void *data = nullptr;
  VX_DBGLOG_FUNCTION saved = vxi_get_dbg_logfunc(&data);
  if (saved != nullptr) {
    VXdeleteEnv(&env);
    GTEST_SKIP() << "a debug log function is registered in this process";
  }
  testing::internal::CaptureStdout();
  EXPECT_EQ(VXlogenv(env, 1, "hidden"), 6);
  EXPECT_EQ(VXlogenv(env, 8, "shown8"), 6);
  env->solver_pam->xsolver_log_level = -1;
  EXPECT_EQ(VXlogenv(env, 1, "shownneg"), 8);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "shown8shownneg");
  VXdeleteEnv(&env);
}

TEST(EnvUniverseTest, ListCountsLiveEnvironmentsAndExitHandlerCleansUp) {
  int base = vxi_getenv_activeCount();
  int err = 0;
  std::vector<pVXenv> envs;
  for (int i = 0; i < 3; ++i) {
    envs.push_back(VXcreateEnvProdCodeMask(&err, 0x80000));
    ASSERT_EQ(err, 0);
    ASSERT_NE(VXcreateModel(envs.back(), &err), nullptr);
  }
  EXPECT_EQ(vxi_getenv_activeCount(), base + 3);
  for (pVXenv e : envs) EXPECT_TRUE(vxi_env_is_listed(e));
  EXPECT_EQ(VXdeleteEnv(&envs[1]), 0);
  EXPECT_EQ(vxi_getenv_activeCount(), base + 2);

  // The exit handler deletes what is left (with the models; the sanitizer
  // build reports anything it misses) and empties the list.
  vxi_exit();
  EXPECT_EQ(vxi_getenv_activeCount(), 0);
  EXPECT_FALSE(vxi_env_is_listed(envs[0]));

  // Creation works again after the handler ran.
  pVXenv again = VXcreateEnv(&err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(vxi_getenv_activeCount(), 1);
  EXPECT_EQ(VXdeleteEnv(&again), 0);
  EXPECT_EQ(vxi_getenv_activeCount(), 0);
}

TEST(EnvUniverseTest, UnlistedEnvironmentLeavesCountAndWarnsDebugLog) {
  static Log dbg;
  ASSERT_EQ(VXsetDbgLogfunc(log_fn, &dbg), 0);
  int before = vxi_getenv_activeCount();
  VXenv fake{};
  EXPECT_EQ(vxi_delenv_universe(&fake), VXERR_INTERNAL_ERROR);
  EXPECT_EQ(vxi_getenv_activeCount(), before);
  ASSERT_FALSE(dbg.lines.empty());
  EXPECT_NE(dbg.lines.back().find("not in the list"), std::string::npos);

  // A half-built environment (what a failed creation deletes) is released
  // without touching the list of live environments.
  auto *half = static_cast<VXenv *>(std::calloc(1, sizeof(VXenv)));
  half->mutex = static_cast<pthread_mutex_t *>(std::malloc(sizeof(pthread_mutex_t)));
  pthread_mutex_init(half->mutex, nullptr);
  half->mutex_ready = 1;
  size_t warnings = dbg.lines.size();
  EXPECT_EQ(VXdeleteEnv(&half), 0);
  EXPECT_EQ(half, nullptr);
  EXPECT_EQ(vxi_getenv_activeCount(), before);
  EXPECT_EQ(dbg.lines.size(), warnings + 1);
}

TEST(EnvUniverseTest, ExitHandlerRunsAtProcessExit) {
  // A child process leaves environments and models behind and exits; the
  // registered handler must clean up without crashing.
  EXPECT_EXIT(
      {
        int err = 0;
        for (int i = 0; i < 4; ++i) {
          pVXenv e = VXcreateEnv(&err);
          VXcreateModel(e, &err);
        }
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
