// Selection of outside libraries by type number: which types are refused,
// which only store a name, the lines logged, and defaults for blank names.
#include <gtest/gtest.h>

#include <string>

#include "varno.h"

namespace {

void envlog(pVXenv, char *line, void *user) { *static_cast<std::string *>(user) += line; }

class Select : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = VXcreateEnv(&err);
    VXsetEnvLogfunc(env_, envlog, &log_);
    VXsetEnvIntParameter(env_, VX_IPARAM_LP_PRINTLEVEL, 1);
  }
  void TearDown() override { VXdeleteEnv(&env_); }
  pVXenv env_ = nullptr;
  std::string log_;
};

TEST_F(Select, UnknownTypesAreRefusedWithoutALine) {
  std::vector<int> types = {0, 3, 11};
  for (int t = 21; t <= 93; t++) types.push_back(t);
  for (int t : types) {
    SCOPED_TRACE(t);
    EXPECT_EQ(VXsetXSolverLibrary(env_, t, "some.so"), VXERR_XSOLVER_NOT_SUPPORTED);
  }
  EXPECT_EQ(log_, "");
  EXPECT_EQ(VXsetXSolverLibrary(nullptr, 8, "x"), VXERR_ILLEGAL_NULL_POINTER);
}

TEST_F(Select, NloptIsRefusedWithTheFailureLine) {
  EXPECT_EQ(VXsetXSolverLibrary(env_, 20, "libnlopt-x.so"), VXERR_XSOLVER_NOT_SUPPORTED);
  EXPECT_EQ(log_, "\nError 2091: Failed to set external library #20 'xdll=libnlopt-x.so'\n");
}

TEST_F(Select, TypeNinetyEightOnlyStoresOrClearsAName) {
  EXPECT_EQ(VXsetXSolverLibrary(env_, 98, "anything.so"), 0);
  EXPECT_EQ(VXsetXSolverLibrary(env_, 98, nullptr), 0);
  EXPECT_EQ(VXsetXSolverLibrary(env_, 98, ""), 0);
  EXPECT_EQ(log_, "");
}

TEST_F(Select, SparseDirectSolverIsNotSupported) {
  EXPECT_EQ(VXsetXSolverLibrary(env_, 96, nullptr), VXERR_NOT_SUPPORTED);
}

TEST_F(Select, ExternalCopyOfTheDefaultVersionIsRefused) {
  char name[256] = "";
  ASSERT_EQ(VXgetPlatformSpecificDllName(99, name), 0);
  EXPECT_STREQ(name, "libvarno64.so.15.0");
  EXPECT_EQ(VXsetXSolverLibrary(env_, 99, nullptr), VXERR_XSOLVER_NOT_SUPPORTED);
  const size_t loading = log_.find("\nLoading external VARNO library libvarno64.so.15.0");
  const size_t failed = log_.find("\nError 2091: Failed to set external library #99");
  EXPECT_NE(loading, std::string::npos) << log_;
  EXPECT_NE(failed, std::string::npos) << log_;
  EXPECT_LT(loading, failed);
  log_.clear();
  EXPECT_EQ(VXsetXSolverLibrary(env_, 99, "libvarno64.so.16.0"), VXERR_XSOLVER_NOT_SUPPORTED);
  EXPECT_EQ(VXsetXSolverLibrary(env_, 99, "libvarno64_v16.so"), VXERR_XSOLVER_NOT_SUPPORTED);
}

TEST_F(Select, ABlankLedNameMeansTheDefault) {
  // CLP's default file is the OSI wrapper, which is not installed here.
  EXPECT_EQ(VXsetXSolverLibrary(env_, 8, " libClp.so.1"), VXERR_XSOLVER_LOAD);
  EXPECT_NE(log_.find("'xdll=libvarnoosi.so'"), std::string::npos) << log_;
}

}  // namespace
