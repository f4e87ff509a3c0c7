// An external copy of the solver library as outside solver (type 99),
// played by a stand-in over CLP: versions read from the file name, refused
// versions, the library search and its trace, the single-getter solution,
// and one external environment per installing environment.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "clib/base/env.h"
#include "clib/base/model.h"
#include "clib/base/relay.h"
#include "clib/common/xsolver_conn.h"

namespace {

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

// Solves afiro through the environment's external copy.
void solve_afiro(pVXenv env) {
  int err = 0;
  pVXmodel md = VXcreateModel(env, &err);
  ASSERT_EQ(VXreadMPSFile(md, data("lp/afiro.mps").c_str(), VX_MPS_FREE), 0);
  ASSERT_EQ(VXsetModelIntParameter(md, VX_IPARAM_SPLEX_USE_EXTERNAL, 99), 0);
  std::string log;
  VXsetModelLogfunc(md, modlog, &log);
  int st = -1;
  ASSERT_EQ(VXoptimize(md, VX_METHOD_PSIMPLEX, &st), 0);
  EXPECT_EQ(st, VX_STATUS_BASIC_OPTIMAL);
  double obj = 0;
  VXgetInfo(md, VX_DINFO_POBJ, &obj);
  EXPECT_NEAR(obj, -464.75314286, 1e-6);
  int bs = 0;
  VXgetInfo(md, VX_IINFO_BASIC_STATUS, &bs);
  EXPECT_EQ(bs, VX_STATUS_BASIC_OPTIMAL);
  // The external model's log reaches the library model's log function.
  EXPECT_NE(log.find("\nstand-in solve done"), std::string::npos) << log;
  VXdeleteModel(&md);
}

TEST(XVarno, SearchOrderIsTracedAndVersionThirteenLoads) {
  setenv("VARNO_DYN_LOADER_DEBUG", "1", 1);
  Env e;
  testing::internal::CaptureStderr();
  const int rc = VXsetXSolverLibrary(e.env, 99, XVARNO13_LIB);
  const std::string trace = testing::internal::GetCapturedStderr();
  unsetenv("VARNO_DYN_LOADER_DEBUG");
  ASSERT_EQ(rc, 0) << e.log;
  const size_t look = trace.find("\nlzy_varno_load_library: Looking for a compatible library.");
  const size_t first = trace.find("Trying to load /usr/lib/libvarno.so ...");
  const size_t named = trace.find(std::string("Trying to load ") + XVARNO13_LIB + " ...");
  const size_t found = trace.find("Success! Handle:");
  EXPECT_NE(look, std::string::npos) << trace;
  EXPECT_LT(look, first);
  EXPECT_LT(first, named);
  EXPECT_LT(named, found);
  EXPECT_NE(e.log.find("\nLoading external VARNO library "), std::string::npos);
  EXPECT_NE(e.log.find("\nVARNO API 13.0.4 is loaded"), std::string::npos) << e.log;
  EXPECT_NE(e.log.find("\nstand-in environment ready"), std::string::npos);
  ASSERT_NE(e.env->relay, nullptr);
  EXPECT_EQ(e.env->relay->vendor, 99);
  solve_afiro(e.env);
}

TEST(XVarno, VersionTwelveFromTheNameAndRefusedVersions) {
  Env e;
  ASSERT_EQ(VXsetXSolverLibrary(e.env, 99, XVARNO12_LIB), 0) << e.log;
  solve_afiro(e.env);
  Env f;
  EXPECT_EQ(VXsetXSolverLibrary(f.env, 99, "libvarno64.so.15.0"), VXERR_XSOLVER_NOT_SUPPORTED);
  EXPECT_EQ(VXloadLibraryVarnoAPI(f.env, 16), VXERR_XSOLVER_INVALID_VERSION);
  EXPECT_NE(f.log.find("\nWarning: external VARNO library should be older than current version "
                       "(16)"),
            std::string::npos)
      << f.log;
  EXPECT_EQ(VXloadLibraryVarnoAPI(nullptr, 13), VXERR_ILLEGAL_NULL_POINTER);
  // The refusals leave the first environment's binding working.
  solve_afiro(e.env);
}

TEST(XVarno, EachEnvironmentHasItsOwnExternalEnvironment) {
  Env a, b;
  ASSERT_EQ(VXsetXSolverLibrary(a.env, 99, XVARNO13_LIB), 0);
  ASSERT_EQ(VXsetXSolverLibrary(b.env, 99, XVARNO13_LIB), 0);
  EXPECT_NE(a.env->relay->connection, b.env->relay->connection);
  // Removing one table leaves the other usable.
  ASSERT_EQ(VXdeleteExternalSolver(a.env), 0);
  solve_afiro(b.env);
  ASSERT_EQ(VXsetXSolverLibrary(a.env, 99, XVARNO13_LIB), 0);
  solve_afiro(a.env);
}

}  // namespace
