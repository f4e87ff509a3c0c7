// Environments through the public interface: life cycle, threads, message
// file lookup, build texts, log functions and outside-library selection.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "varno.h"

namespace fs = std::filesystem;

namespace {

struct EnvHolder {
  pVXenv env = nullptr;
  explicit EnvHolder(int mask = 0) {
    int err = -1;
    env = VXcreateEnvProdCodeMask(&err, mask);
    EXPECT_EQ(err, 0);
  }
  ~EnvHolder() {
    if (env) VXdeleteEnv(&env);
  }
};

TEST(EnvLifeCycleTest, CreateAndDeleteClearsHandle) {
  int err = -1;
  pVXenv env = VXcreateEnv(&err);
  ASSERT_EQ(err, 0);
  ASSERT_NE(env, nullptr);
  EXPECT_EQ(VXdeleteEnv(&env), 0);
  EXPECT_EQ(env, nullptr);
  EXPECT_EQ(VXdeleteEnv(&env), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXdeleteEnv(nullptr), VXERR_ILLEGAL_NULL_POINTER);

  float version = 16.0f;
  env = VXcreateEnvProdCode(&err, "VX", &version);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(VXdeleteEnv(&env), 0);
}

TEST(EnvLifeCycleTest, DeletingEnvironmentDeletesItsModelsOnly) {
  EnvHolder a, b;
  int err = 0;
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(VXcreateModel(a.env, &err), nullptr);
    ASSERT_EQ(err, 0);
  }
  pVXmodel kept = VXcreateModel(b.env, &err);
  ASSERT_NE(kept, nullptr);
  int count = -1;
  ASSERT_EQ(VXgetEnvModelCount(a.env, &count), 0);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(VXdeleteEnv(&a.env), 0);  // frees the three models (sanitizer checks leaks)
  ASSERT_EQ(VXgetEnvModelCount(b.env, &count), 0);
  EXPECT_EQ(count, 1);
}

TEST(EnvLifeCycleTest, ManyEnvironmentsFromSeveralThreads) {
  constexpr int kThreads = 8;
  constexpr int kRounds = 20;
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&failures, t] {
      std::vector<pVXenv> live;
      for (int r = 0; r < kRounds; ++r) {
        int err = -1;
        pVXenv env = VXcreateEnvProdCodeMask(&err, (r + t) % 2 ? 0x80000 : 0);
        if (env == nullptr || err != 0) {
          failures++;
          continue;
        }
        pVXmodel m = VXcreateModel(env, &err);
        if (m == nullptr) failures++;
        live.push_back(env);
        // Delete some at once and keep others for a while, so that
        // creations and deletions of several threads interleave.
        if (r % 3 == 0) {
          pVXenv e = live.back();
          live.pop_back();
          if (VXdeleteEnv(&e) != 0) failures++;
        }
      }
      for (pVXenv e : live)
        if (VXdeleteEnv(&e) != 0) failures++;
    });
  }
  for (auto &th : threads) th.join();
  EXPECT_EQ(failures.load(), 0);
}

TEST(EnvLifeCycleTest, ToolboxMaskLeavesToolboxUnloaded) {
  EnvHolder masked(0x80000);
  EXPECT_EQ(VXgetKelpaEnv(masked.env), nullptr);
  // The toolbox library is absent here, so it is not loaded either way.
  EnvHolder plain;
  EXPECT_EQ(VXgetKelpaEnv(plain.env), nullptr);
  EXPECT_EQ(VXgetKelpaEnv(nullptr), nullptr);
}

TEST(EnvLifeCycleTest, CopyEnvAndExitFunctionCheckHandles) {
  EnvHolder a, b;
  EXPECT_EQ(VXcopyEnv(a.env, b.env), 0);
  EXPECT_EQ(VXcopyEnv(nullptr, b.env), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXcopyEnv(a.env, nullptr), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXsetEnvExitFunc(nullptr, nullptr, nullptr), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXsetEnvExitFunc(a.env, [](pVXmodel, int, void *) {}, &a), 0);
  EXPECT_EQ(VXsetEnvExitFunc(a.env, nullptr, nullptr), 0);
}

// --- message file lookup ---------------------------------------------------

class MessageFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vxenv_msg_" + std::to_string(getpid()));
    fs::create_directories(dir_);
    const char *old = std::getenv("CVARNO");
    had_old_ = old != nullptr;
    if (old) old_ = old;
  }
  void TearDown() override {
    if (had_old_)
      setenv("CVARNO", old_.c_str(), 1);
    else
      unsetenv("CVARNO");
    fs::remove_all(dir_);
  }
  std::string text_of(int code) {
    EnvHolder h;
    char buf[1024] = "";
    EXPECT_EQ(VXgetErrorMessage(h.env, code, buf), 0);
    return buf;
  }
  fs::path dir_;
  bool had_old_ = false;
  std::string old_;
};

TEST_F(MessageFileTest, FolderFromCVARNOIsSearchedForVxerrTxt) {
  std::string builtin;
  {
    unsetenv("CVARNO");
    builtin = text_of(2010);
  }
  EXPECT_EQ(builtin, "Illegal NULL pointer as argument.");

  std::ofstream(dir_ / "vxerr.txt") << "{2010,\"Custom text from the folder.\"}\n";
  setenv("CVARNO", dir_.c_str(), 1);
  EXPECT_EQ(text_of(2010), "Custom text from the folder.");
  EXPECT_EQ(text_of(2001), "Could not allocate enough memory.");

  // A folder without the file leaves the built-in texts in force.
  fs::path empty = dir_ / "empty";
  fs::create_directories(empty);
  setenv("CVARNO", empty.c_str(), 1);
  EXPECT_EQ(text_of(2010), builtin);
}

// --- build information -------------------------------------------------------

TEST(BuildInfoTest, ShortAndVerboseTexts) {
  EnvHolder h;
  char buf[2048];
  EXPECT_EQ(VXgetCComInfo(h.env, buf, 0), buf);
  EXPECT_STREQ(buf, "GCC 7.5.0 on Linux (x86_64)");
  VXgetCComInfo(h.env, buf, 1);
  std::string verbose(buf);
  EXPECT_EQ(verbose.rfind("Compiler          : GCC\n"
                          "Version           : 7.5.0\n"
                          "OS                : Linux\n"
                          "Arch              : x86_64\n"
                          "Supports AVX2     : ",
                          0),
            0u)
      << verbose;
  EXPECT_TRUE(verbose.find("Supports AVX2     : Yes\n") != std::string::npos ||
              verbose.find("Supports AVX2     : No\n") != std::string::npos);
  EXPECT_EQ(verbose.substr(verbose.size() - 23), "Built with AVX2   : No\n");

  std::strcpy(buf, "untouched");
  EXPECT_EQ(VXgetCComInfo(nullptr, buf, 0), buf);
  EXPECT_STREQ(buf, "untouched");
  EXPECT_EQ(VXgetCComInfo(h.env, nullptr, 1), nullptr);
}

// --- log functions -------------------------------------------------------------

struct Captured {
  std::vector<std::string> lines;
  pVXenv last_env = reinterpret_cast<pVXenv>(0x1);
};

void capture(pVXenv env, char *line, void *data) {
  auto *c = static_cast<Captured *>(data);
  c->lines.emplace_back(line);
  c->last_env = env;
}

TEST(EnvLogTest, EnvironmentLogFunctionReceivesFormattedLines) {
  EnvHolder h;
  Captured got;
  EXPECT_EQ(VXsetEnvLogfunc(nullptr, capture, &got), VXERR_ILLEGAL_NULL_POINTER);
  ASSERT_EQ(VXsetEnvLogfunc(h.env, capture, &got), 0);
  EXPECT_EQ(VXlogenv(h.env, 0, "dropped %d", 1), 0);
  EXPECT_TRUE(got.lines.empty());
  EXPECT_EQ(VXlogenv(h.env, 1, "value %d", 42), 8);
  ASSERT_EQ(got.lines.size(), 1u);
  EXPECT_EQ(got.lines[0], "value 42");
  EXPECT_EQ(got.last_env, h.env);

  // Lines are cut to 511 characters, the length reported is the full one.
  std::string longtext(700, 'x');
  EXPECT_EQ(VXlogenv(h.env, 1, "%s", longtext.c_str()), 700);
  EXPECT_EQ(got.lines.back().size(), 511u);

  ASSERT_EQ(VXsetEnvLogfunc(h.env, nullptr, nullptr), 0);
  testing::internal::CaptureStdout();
  EXPECT_EQ(VXlogenv(h.env, 1, "quiet"), 5);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(EnvLogTest, DebugLogFunctionIsTheFallback) {
  static Captured dbg;  // process-wide function: keep its data alive
  EXPECT_EQ(VXsetDbgLogfunc(nullptr, nullptr), VXERR_ILLEGAL_NULL_POINTER);
  ASSERT_EQ(VXsetDbgLogfunc(capture, &dbg), 0);
  EXPECT_EQ(VXlogenv(nullptr, 2, "no env"), 6);
  ASSERT_FALSE(dbg.lines.empty());
  EXPECT_EQ(dbg.lines.back(), "no env");
  EXPECT_EQ(dbg.last_env, nullptr);
  // A NULL function does not remove the one set before.
  EXPECT_EQ(VXsetDbgLogfunc(nullptr, nullptr), VXERR_ILLEGAL_NULL_POINTER);
  VXlogenv(nullptr, 1, "still");
  EXPECT_EQ(dbg.lines.back(), "still");
  // An environment log function takes precedence.
  EnvHolder h;
  Captured mine;
  VXsetEnvLogfunc(h.env, capture, &mine);
  size_t before = dbg.lines.size();
  VXlogenv(h.env, 1, "env line");
  EXPECT_EQ(dbg.lines.size(), before);
  ASSERT_EQ(mine.lines.size(), 1u);
}

TEST(EnvLogTest, LogModelIsOldestModelWithLogFunction) {
  EXPECT_EQ(VXgetEnvLogModel(nullptr), nullptr);
  EnvHolder h;
  int err = 0;
  pVXmodel m1 = VXcreateModel(h.env, &err);
  pVXmodel m2 = VXcreateModel(h.env, &err);
  pVXmodel m3 = VXcreateModel(h.env, &err);
  ASSERT_TRUE(m1 && m2 && m3);
  EXPECT_EQ(VXgetEnvLogModel(h.env), nullptr);
  auto fn = [](pVXmodel, char *, void *) {};
  ASSERT_EQ(VXsetModelLogfunc(m3, fn, nullptr), 0);
  EXPECT_EQ(VXgetEnvLogModel(h.env), m3);
  ASSERT_EQ(VXsetModelLogfunc(m2, fn, nullptr), 0);
  EXPECT_EQ(VXgetEnvLogModel(h.env), m2);
}

// --- outside libraries -------------------------------------------------------

TEST(XSolverLibraryTest, DefaultNamesByType) {
  struct Case {
    int type;
    int rc;
    const char *name;
  };
  const Case cases[] = {
      {9, 0, "libmosek64.so.11.0"},  {1, 0, "libmosek64.so.11.0"}, {2, 0, "libgurobi.so"},
      {4, 0, "libgurobi.so"},        {5, 0, "libcplex2211.so"},    {8, 0, "libvarnoosi.so"},
      {10, 0, "libconopt464.so"},    {13, 0, "libxprs.so"},        {14, 0, "libvarnohighs.so"},
      {15, 0, "libipopt64.so"},      {17, 0, "libcopt.so"},        {20, 0, "libnlopt.so"},
      {94, 0, "myuser.so"},          {95, 0, "libkelpa64.so"},     {96, 0, "libdmumps.so"},
      {97, 0, "libvarnoexpr.so"},    {99, 0, "libvarno64.so.15.0"}, {7, 2009, nullptr},
      {12, 2009, nullptr},           {98, 2009, nullptr},          {3, 2009, nullptr},
      {0, 2009, nullptr},            {-1, 2009, nullptr},          {1000, 2009, nullptr},
  };
  for (const Case &c : cases) {
    char buf[256] = "unchanged";
    EXPECT_EQ(VXgetPlatformSpecificDllName(c.type, buf), c.rc) << "type " << c.type;
    if (c.name) EXPECT_STREQ(buf, c.name) << "type " << c.type;
  }
}

TEST(XSolverLibraryTest, AbsentLibrariesGiveTheirCodes) {
  EnvHolder h;
  struct Case {
    int type;
    const char *name;
    int rc;
  };
  const Case cases[] = {
      {3, "anything", 2091},          // not a known type
      {21, nullptr, 2091},
      {20, nullptr, 2091},            // NLopt is loaded by its driver
      {98, nullptr, 0},               // script-engine slot emptied
      {98, "libmylua.so", 0},
      {96, nullptr, 2029},            // MUMPS is not supported
      {2, "/nonexistent/libgurobi.so", 2080},
      {10, nullptr, 2080},
      {14, "no-such-highs.so", 2080},
      {94, " ", 2080},                // blank name: default myuser.so, absent
      {97, "", 2080},
      {9, "/nonexistent/libmosek.so", 2080},
  };
  for (const Case &c : cases)
    EXPECT_EQ(VXsetXSolverLibrary(h.env, c.type, c.name), c.rc) << "type " << c.type;
  EXPECT_EQ(VXsetXSolverLibrary(nullptr, 2, "x"), VXERR_ILLEGAL_NULL_POINTER);

  char buf[256];
  EXPECT_EQ(VXgetXSolverLibrary(h.env, 10, buf), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXgetXSolverLibrary(h.env, 2, buf), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXgetXSolverLibrary(h.env, 16, buf), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXgetXSolverLibrary(h.env, 9, buf), VXERR_NOT_SUPPORTED);
  EXPECT_EQ(VXgetXSolverLibrary(nullptr, 10, buf), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXgetXSolverLibrary(h.env, 10, nullptr), VXERR_ILLEGAL_NULL_POINTER);

  int major = -1;
  EXPECT_EQ(VXgetXSolverVersion(h.env, 2, &major, nullptr, nullptr), VXERR_XSOLVER_LIB_NOT_INSTALLED);
  EXPECT_EQ(VXgetXSolverVersion(nullptr, 4, &major, nullptr, nullptr), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXgetXSolverVersion(h.env, 10, &major, nullptr, nullptr), 0);
  EXPECT_EQ(major, -1);
}

TEST(XSolverLibraryTest, FailureMessageGoesToEnvironmentLog) {
  EnvHolder h;
  Captured got;
  VXsetEnvLogfunc(h.env, capture, &got);
  // Make the message level non-zero.
  ASSERT_EQ(VXsetEnvIntParameter(h.env, VX_IPARAM_LP_PRINTLEVEL, 2), 0);
  EXPECT_EQ(VXsetXSolverLibrary(h.env, 10, "missing-conopt.so"), 2080);
  ASSERT_FALSE(got.lines.empty());
  EXPECT_EQ(got.lines.back(), "\nError 2080: Failed to set external library #10 'xdll=missing-conopt.so'\n");
}

// The stand-in library is built by the test suite next to the test programs.
std::string standin_path() {
  const char *env = std::getenv("VARNO_STANDIN_LIB");
  if (env && fs::exists(env)) return env;
  fs::path p = fs::current_path() / "libvxstandin.so";
  if (fs::exists(p)) return p.string();
  p = fs::current_path().parent_path() / "libvxstandin.so";
  return fs::exists(p) ? p.string() : std::string();
}

TEST(XSolverLibraryTest, LoadedLibraryNamesAndVersionFromStandIn) {
  std::string lib = standin_path();
  if (lib.empty()) GTEST_SKIP() << "stand-in library libvxstandin.so not built";
  EnvHolder h;
  Captured got;
  VXsetEnvLogfunc(h.env, capture, &got);
  VXsetEnvIntParameter(h.env, VX_IPARAM_LP_PRINTLEVEL, 1);
  char buf[256];
  for (int type : {2, 10}) {
    ASSERT_EQ(VXsetXSolverLibrary(h.env, type, lib.c_str()), 0) << type;
    ASSERT_EQ(VXgetXSolverLibrary(h.env, type, buf), 0) << type;
    EXPECT_EQ(buf, lib);
  }
  EXPECT_EQ(got.lines.back(), "\nSet external library #10 'xdll=" + lib + "'\n");
  // The stand-in does not answer as HiGHS: refused, no connection kept.
  EXPECT_EQ(VXsetXSolverLibrary(h.env, 14, lib.c_str()), VXERR_XSOLVER_FUNC_NOT_INSTALLED);
  EXPECT_EQ(VXgetXSolverLibrary(h.env, 16, buf), VXERR_INFO_NOT_AVAILABLE);
  int major = 0, minor = -1, tech = 0;
  EXPECT_EQ(VXgetXSolverVersion(h.env, 4, &major, &minor, &tech), 0);
  EXPECT_EQ(major, 11);
  EXPECT_EQ(minor, 0);
  EXPECT_EQ(tech, 3);
  // Loading again replaces the connection; deletion closes everything.
  EXPECT_EQ(VXsetXSolverLibrary(h.env, 10, lib.c_str()), 0);
  // A failed reload leaves no stale connection behind.
  EXPECT_EQ(VXsetXSolverLibrary(h.env, 10, "/nonexistent/x.so"), 2080);
  EXPECT_EQ(VXgetXSolverLibrary(h.env, 10, buf), VXERR_INFO_NOT_AVAILABLE);
}

}  // namespace
