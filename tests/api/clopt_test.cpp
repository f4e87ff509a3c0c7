// Black-box tests of the option scanner and option dictionary of a real
// environment.
#include <gtest/gtest.h>

#include "varno.h"

namespace {

class CLOptApi : public ::testing::Test {
 protected:
  void SetUp() override {
    int code = -1;
    env_ = VXcreateEnv(&code);
    ASSERT_EQ(code, 0);
  }
  void TearDown() override { VXdeleteEnv(&env_); }
  pVXenv env_ = nullptr;
};

TEST_F(CLOptApi, FreshEnvironmentScansFromIndexOne) {
  int ind = 0;
  char *arg = reinterpret_cast<char *>(1);
  EXPECT_EQ(VXgetCLOptInd(env_, &ind), 0);
  EXPECT_EQ(ind, 1);
  EXPECT_EQ(VXgetCLOptArg(env_, &arg), 0);
  EXPECT_EQ(arg, nullptr);

  const char *words[] = {"prog", "-v", "-n", "5", "--", "-q"};
  char **argv = const_cast<char **>(words);
  EXPECT_EQ(VXgetCLOpt(env_, 6, argv, "vn:q"), 'v');
  EXPECT_EQ(VXgetCLOpt(env_, 6, argv, "vn:q"), 'n');
  EXPECT_EQ(VXgetCLOptArg(env_, &arg), 0);
  EXPECT_STREQ(arg, "5");
  EXPECT_EQ(VXgetCLOpt(env_, 6, argv, "vn:q"), -1);
  EXPECT_EQ(VXgetCLOptInd(env_, &ind), 0);
  EXPECT_EQ(ind, 5);
}

TEST_F(CLOptApi, DictionaryOfTheEnvironment) {
  EXPECT_EQ(VXgetCLOptKVd(env_, "missing"), -1e30);
  EXPECT_EQ(VXgetCLOptKVsz(env_, "missing"), nullptr);
  EXPECT_EQ(VXsetCLOptKVd(env_, "tol", 1e-6), 0);
  EXPECT_EQ(VXgetCLOptKVd(env_, "tol"), 1e-6);
  EXPECT_EQ(VXsetCLOptKVsz(env_, "count", "12"), 0);
  EXPECT_EQ(VXgetCLOptKVd(env_, "count"), 12.0);
  EXPECT_STREQ(VXgetCLOptKVsz(env_, "count"), "12");
  EXPECT_EQ(VXsetCLOptKVd(env_, "x", 2.5), 0);
  EXPECT_STREQ(VXgetCLOptKVsz(env_, "x"), "2.5");

  // Each environment has its own dictionary.
  int code = -1;
  pVXenv other = VXcreateEnv(&code);
  ASSERT_EQ(code, 0);
  EXPECT_EQ(VXgetCLOptKVd(other, "tol"), -1e30);
  VXdeleteEnv(&other);
}

}  // namespace
