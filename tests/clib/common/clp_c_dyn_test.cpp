// The CLP binding with a library that lacks CLP's functions: it loads with
// a warning and records no file name, and a solve fails where CLP's model
// cannot be created, reporting the missing symbol.
#include "clib/common/clp_c_dyn.h"

#include <gtest/gtest.h>

#include <string>

#include "clib/base/env.h"
#include "clib/base/model.h"

namespace {

void envlog(pVXenv, char *line, void *user) { *static_cast<std::string *>(user) += line; }

TEST(ClpBinding, ALibraryWithoutClpLoadsButCannotSolve) {
  int err = 0;
  pVXenv env = VXcreateEnv(&err);
  std::string log;
  VXsetEnvLogfunc(env, envlog, &log);
  testing::internal::CaptureStderr();
  ASSERT_EQ(VXsetXSolverLibrary(env, 8, STANDIN_LIB), 0);
  std::string err_text = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find(std::string("\nWarning: cannot access solver library's '") + STANDIN_LIB +
                     "' version"),
            std::string::npos)
      << log;
  EXPECT_NE(err_text.find("\ndefault_failure_callback: the symbol Clp_Version could not be found!"),
            std::string::npos);
  EXPECT_EQ(VXgetClpDllName(env), std::string(""));  // no version, no name recorded
  ASSERT_NE(env->relay, nullptr);
  EXPECT_EQ(env->relay->vendor, 8);
  EXPECT_EQ(env->relay->solve_mip, nullptr);
  EXPECT_EQ(env->relay->load_vartype, nullptr);

  pVXmodel md = VXcreateModel(env, &err);
  double c[1] = {1}, b[1] = {1}, a[1] = {1}, l[1] = {0}, u[1] = {2};
  int beg[2] = {0, 1}, row[1] = {0};
  ASSERT_EQ(VXloadLPData(md, 1, 1, 1, 0, c, b, "G", 1, beg, nullptr, a, row, l, u), 0);
  ASSERT_EQ(VXsetModelIntParameter(md, VX_IPARAM_SPLEX_USE_EXTERNAL, 8), 0);
  int st = -1;
  testing::internal::CaptureStderr();
  EXPECT_EQ(VXoptimize(md, VX_METHOD_FREE, &st), VXERR_ILLEGAL_NULL_POINTER);
  err_text = testing::internal::GetCapturedStderr();
  EXPECT_NE(err_text.find("the symbol Clp_newModel could not be found!"), std::string::npos);
  EXPECT_EQ(md->xsolver_task, nullptr);
  VXdeleteModel(&md);
  VXdeleteEnv(&env);
}

TEST(ClpBinding, DefaultNameAndMapRelease) {
  char name[256] = "";
  VXgetClpDefaultDllName(name, -1);
  EXPECT_STREQ(name, "libvarnoosi.so");
  EXPECT_EQ(VXloadLibraryCLP(nullptr, 8), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXunloadCLP(nullptr), 0);
}

}  // namespace
