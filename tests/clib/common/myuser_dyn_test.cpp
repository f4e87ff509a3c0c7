// The user function library (type 94): loading, reloading, the relay that
// hands EP_USER evaluations to MYUSER, and a library without MYUSER.
#include "clib/common/myuser_dyn.h"

#include <gtest/gtest.h>

#include <string>

#include "clib/base/env.h"
#include "clib/base/model.h"
#include "clib/nlp/nlp_funcalc.h"

namespace {

void envlog(pVXenv, char *line, void *user) { *static_cast<std::string *>(user) += line; }

class MyUser : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = VXcreateEnv(&err);
    VXsetEnvLogfunc(env_, envlog, &log_);
    VXsetEnvIntParameter(env_, VX_IPARAM_NLP_PRINTLEVEL, 1);
    md_ = VXcreateModel(env_, &err);
  }
  void TearDown() override {
    VXdeleteModel(&md_);
    VXdeleteEnv(&env_);
  }
  pVXenv env_ = nullptr;
  pVXmodel md_ = nullptr;
  std::string log_;
};

TEST_F(MyUser, MyuserReceivesTheCountAndTheValues) {
  ASSERT_EQ(VXsetXSolverLibrary(env_, 94, MYUSER_LIB), 0) << log_;
  EXPECT_NE(log_.find(std::string("\nLoaded ") + MYUSER_LIB), std::string::npos) << log_;
  EXPECT_STREQ(VXgetMYUSERDllName(env_), MYUSER_LIB);
  double args[3] = {1.5, 2, 3}, result = 0;
  EXPECT_EQ(fnInternalUserFuncRelay(md_, 3, args, nullptr, &result), 0);
  EXPECT_EQ(result, 3006.5);
  EXPECT_EQ(fnInternalUserFuncRelay(md_, 1, args, nullptr, &result), 0);
  EXPECT_EQ(result, 1001.5);
  // -1 installs the relay as the model's user-instruction callback.
  ASSERT_EQ(VXsetUsercalc(md_, reinterpret_cast<VX_USERCALC>(-1), nullptr), 0);
  EXPECT_EQ(md_->cb_user_instruct, reinterpret_cast<void *>(&fnInternalUserFuncRelay));
  // A second load only reports the library again.
  log_.clear();
  EXPECT_EQ(VXloadLibraryMYUSER(env_), 0);
  EXPECT_EQ(log_, std::string("\nLoaded ") + MYUSER_LIB);
}

TEST_F(MyUser, WithoutMyuserEveryEvaluationFails) {
  ASSERT_EQ(VXsetXSolverLibrary(env_, 94, STANDIN_LIB), 0);
  double args[1] = {1}, result = 0;
  for (int k = 0; k < 2; k++) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(fnInternalUserFuncRelay(md_, 1, args, nullptr, &result), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "\ndefault_failure_callback: the symbol MYUSER could not be found!");
  }
}

TEST_F(MyUser, NothingLoadedOrNothingOpens) {
  double args[1] = {1}, result = 0;
  EXPECT_EQ(fnInternalUserFuncRelay(md_, 1, args, nullptr, &result), 1);
  EXPECT_EQ(fnInternalUserFuncRelay(nullptr, 1, args, nullptr, &result), 1);
  EXPECT_EQ(VXsetXSolverLibrary(env_, 94, "/nowhere/mine.so"), VXERR_XSOLVER_LOAD);
  EXPECT_NE(log_.find("\nWarning: Solver library /nowhere/mine.so failed to load or does not "
                      "exist (error:2080)."),
            std::string::npos)
      << log_;
  EXPECT_EQ(VXgetMYUSERDllName(env_), nullptr);
  EXPECT_EQ(VXloadLibraryMYUSER(nullptr), VXERR_ILLEGAL_NULL_POINTER);
  char name[256] = "";
  ASSERT_EQ(VXgetPlatformSpecificDllName(94, name), 0);
  EXPECT_STREQ(name, "myuser.so");
}

}  // namespace
