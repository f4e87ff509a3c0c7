// The explicit dual written in the native text format and read back: its
// shape follows the primal, and solving it reaches the primal optimum.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "varno.h"

namespace {

std::string tmp_path(const char *suffix) {
  char name[] = "/tmp/varno_dual_XXXXXX";
  int fd = mkstemp(name);
  close(fd);
  std::remove(name);
  return std::string(name) + suffix;
}

class DualFile : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = VXcreateEnv(&err);
    ASSERT_EQ(err, 0);
    primal_ = VXcreateModel(env_, &err);
    ASSERT_EQ(err, 0);
    // min x1 + 2 x2  s.t.  x1 + x2 >= 2,  x1 - x2 <= 1,  0 <= x1,  0 <= x2 <= 10.
    // Optimum 2.5 at (1.5, 0.5).
    const double c[] = {1, 2}, b[] = {2, 1}, l[] = {0, 0}, u[] = {1e30, 10};
    const char t[] = {'G', 'L'};
    const int beg[] = {0, 2, 4};
    const int row[] = {0, 1, 0, 1};
    const double val[] = {1, 1, 1, -1};
    ASSERT_EQ(VXloadLPData(primal_, 2, 2, VX_MIN, 0, c, b, t, 4, beg, nullptr, val, row, l, u),
              0);
  }
  void TearDown() override {
    for (auto &p : paths_) std::remove(p.c_str());
    VXdeleteModel(&primal_);
    VXdeleteEnv(&env_);
  }
  // Writes the dual with the given sense and reads it into a new model.
  pVXmodel WriteAndRead(int sense) {
    paths_.push_back(tmp_path(".vtx"));
    EXPECT_EQ(VXwriteDualVARNOFile(primal_, paths_.back().c_str(), sense), 0);
    int err = 0;
    pVXmodel d = VXcreateModel(env_, &err);
    EXPECT_EQ(VXreadVARNOFile(d, paths_.back().c_str()), 0);
    return d;
  }
  pVXenv env_ = nullptr;
  pVXmodel primal_ = nullptr;
  std::vector<std::string> paths_;
};

TEST_F(DualFile, ReadBackDualHasThePrimalOptimum) {
  pVXmodel dual = WriteAndRead(-1);
  int m = 0, n = 0, sense = 0;
  ASSERT_EQ(VXgetInfo(dual, VX_IINFO_NUM_CONS, &m), 0);
  ASSERT_EQ(VXgetInfo(dual, VX_IINFO_NUM_VARS, &n), 0);
  ASSERT_EQ(VXgetInfo(dual, VX_IINFO_OBJSENSE, &sense), 0);
  EXPECT_EQ(m, 2);  // one row per primal column
  EXPECT_EQ(n, 3);  // one column per primal row, one for the finite upper bound
  int status = 0;
  ASSERT_EQ(VXoptimize(dual, VX_METHOD_FREE, &status), 0);
  ASSERT_EQ(status, VX_STATUS_BASIC_OPTIMAL);
  double obj = 0;
  ASSERT_EQ(VXgetObjective(dual, &obj), 0);
  ASSERT_EQ(VXoptimize(primal_, VX_METHOD_FREE, &status), 0);
  double pobj = 0;
  ASSERT_EQ(VXgetObjective(primal_, &pobj), 0);
  EXPECT_NEAR(pobj, 2.5, 1e-9);
  // Strong duality, up to the sign the dual's sense carries.
  EXPECT_NEAR(sense == VX_MAX ? obj : -obj, pobj, 1e-9);
  VXdeleteModel(&dual);
}

TEST_F(DualFile, SenseOneNegatesTheObjective) {
  pVXmodel a = WriteAndRead(-1);
  pVXmodel b = WriteAndRead(1);
  std::vector<double> ca(8, 0), cb(8, 0);
  int sa = 0, sb = 0;
  ASSERT_EQ(VXgetLPData(a, &sa, nullptr, ca.data(), nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr),
            0);
  ASSERT_EQ(VXgetLPData(b, &sb, nullptr, cb.data(), nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(sa, sb);  // the sense stays as the dual was built
  bool nonzero = false;
  for (int j = 0; j < 3; j++) {
    EXPECT_EQ(cb[j], -ca[j]) << j;
    nonzero = nonzero || ca[j] != 0;
  }
  EXPECT_TRUE(nonzero);
  VXdeleteModel(&a);
  VXdeleteModel(&b);
}

TEST_F(DualFile, Errors) {
  const std::string path = tmp_path(".vtx");
  paths_.push_back(path);
  EXPECT_EQ(VXwriteDualVARNOFile(nullptr, path.c_str(), -1), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXwriteDualVARNOFile(primal_, path.c_str(), 0), 2007);
  EXPECT_EQ(VXwriteDualVARNOFile(primal_, path.c_str(), 2), 2007);
  int err = 0;
  pVXmodel empty = VXcreateModel(env_, &err);
  EXPECT_EQ(VXwriteDualVARNOFile(empty, path.c_str(), -1), VXERR_INFO_NOT_AVAILABLE);
  VXdeleteModel(&empty);
}

}  // namespace
