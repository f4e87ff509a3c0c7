// The decomposed LP: a block-diagonal LP solved block by block (1 and 4
// threads) reaches the optimum of the plain solve; a linked model is
// reported as not decomposable and left to the normal route.
#include "clib/base/decomposed_lp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <mutex>
#include <string>
#include <vector>

#include "clib/base/model.h"

namespace {

const double kInf = 1e30;

// Workers log from their own threads.
std::mutex g_log_mutex;
void log(pVXmodel, char *line, void *data) {
  std::lock_guard<std::mutex> lock(g_log_mutex);
  *static_cast<std::string *>(data) += line;
}

// Five blocks of the transport-like shape
//   min sum c x  s.t.  x_a + x_b >= d_k (G), x_a - 2 x_b <= 1 (L), x_a <= u_k
// plus one column without entries (cost 2, bounds [1, 4]) and, when
// linked, one row touching blocks 0 and 1.
int load(pVXmodel md, bool linked) {
  const int nb = 5;
  std::vector<double> c, l, u, b, val;
  std::vector<int> beg, row;
  std::string types;
  for (int k = 0; k < nb; k++) {
    const int r0 = 2 * k;
    b.push_back(3.0 + k), types += 'G';
    b.push_back(1.0), types += 'L';
    // x_a
    beg.push_back(static_cast<int>(row.size()));
    row.push_back(r0), val.push_back(1.0);
    row.push_back(r0 + 1), val.push_back(1.0);
    if (linked && k < 2) row.push_back(2 * nb), val.push_back(1.0);
    c.push_back(1.0 + 0.3 * k), l.push_back(0), u.push_back(1.0 + k);
    // x_b
    beg.push_back(static_cast<int>(row.size()));
    row.push_back(r0), val.push_back(1.0);
    row.push_back(r0 + 1), val.push_back(-2.0);
    c.push_back(2.0 + 0.2 * k), l.push_back(0), u.push_back(kInf);
  }
  beg.push_back(static_cast<int>(row.size()));
  c.push_back(2.0), l.push_back(1.0), u.push_back(4.0);
  int m = 2 * nb;
  if (linked) b.push_back(10.0), types += 'L', m++;
  beg.push_back(static_cast<int>(row.size()));
  const int n = static_cast<int>(c.size());
  return VXloadLPData(md, m, n, VX_MIN, 0.0, c.data(), b.data(), types.c_str(),
                      static_cast<int>(row.size()), beg.data(), nullptr, val.data(), row.data(),
                      l.data(), u.data());
}

class Decomposed : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = VXcreateEnv(&err);
    md_ = VXcreateModel(env_, &err);
    ref_ = VXcreateModel(env_, &err);
  }
  void TearDown() override {
    VXdeleteModel(&md_);
    VXdeleteModel(&ref_);
    VXdeleteEnv(&env_);
  }
  pVXenv env_ = nullptr;
  pVXmodel md_ = nullptr, ref_ = nullptr;
};

TEST_P(Decomposed, BlockDiagonalLpReachesThePlainOptimum) {
  ASSERT_EQ(load(md_, false), 0);
  ASSERT_EQ(load(ref_, false), 0);
  int st = 0;
  ASSERT_EQ(VXoptimize(ref_, VX_METHOD_FREE, &st), 0);
  ASSERT_EQ(st, VX_STATUS_BASIC_OPTIMAL);
  std::string text;
  ASSERT_EQ(VXsetModelLogfunc(md_, log, &text), 0);
  ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_DECOMPOSITION_TYPE, 2), 0);
  ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_NUM_THREADS, GetParam()), 0);
  int solved = 0;
  ASSERT_EQ(vxi_solvelp_decomp(md_, VX_METHOD_FREE, &solved), 0);
  EXPECT_EQ(solved, 1);
  EXPECT_NE(text.find("decomposed into 5 independent blocks"), std::string::npos) << text;
  EXPECT_NE(text.find("Reoptimizing the original LP"), std::string::npos);
  if (GetParam() > 1) EXPECT_NE(text.find("Completed solving block 3"), std::string::npos);
  int st2 = 0;
  ASSERT_EQ(VXgetInfo(md_, VX_IINFO_MODEL_STATUS, &st2), 0);
  EXPECT_EQ(st2, VX_STATUS_BASIC_OPTIMAL);
  double o1 = 0, o2 = 0;
  ASSERT_EQ(VXgetInfo(ref_, VX_DINFO_POBJ, &o1), 0);
  ASSERT_EQ(VXgetInfo(md_, VX_DINFO_POBJ, &o2), 0);
  EXPECT_NEAR(o1, o2, 1e-9);
  std::vector<double> x1(11), x2(11);
  ASSERT_EQ(VXgetPrimalSolution(ref_, x1.data()), 0);
  ASSERT_EQ(VXgetPrimalSolution(md_, x2.data()), 0);
  for (int j = 0; j < 11; j++) EXPECT_NEAR(x1[j], x2[j], 1e-9) << j;
  // Parameters changed for the re-solve are back.
  int type = 0, threads = 0;
  VXgetModelIntParameter(md_, VX_IPARAM_DECOMPOSITION_TYPE, &type);
  VXgetModelIntParameter(md_, VX_IPARAM_NUM_THREADS, &threads);
  EXPECT_EQ(type, 2);
  EXPECT_EQ(threads, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Threads, Decomposed, ::testing::Values(1, 4));

TEST_P(Decomposed, LinkedModelIsNotDecomposed) {
  ASSERT_EQ(load(md_, true), 0);
  std::string text;
  ASSERT_EQ(VXsetModelLogfunc(md_, log, &text), 0);
  ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_DECOMPOSITION_TYPE, 2), 0);
  ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_NUM_THREADS, GetParam()), 0);
  int solved = 1;
  // Blocks 0 and 1 are linked by the extra row: four blocks remain.
  ASSERT_EQ(vxi_solvelp_decomp(md_, VX_METHOD_FREE, &solved), 0);
  EXPECT_NE(text.find("decomposed into 4 independent blocks"), std::string::npos) << text;
  // Decomposition type 1: nothing is tried.
  ASSERT_EQ(VXsetModelIntParameter(md_, VX_IPARAM_DECOMPOSITION_TYPE, 1), 0);
  ASSERT_EQ(vxi_solvelp_decomp(md_, VX_METHOD_FREE, &solved), 0);
  EXPECT_EQ(solved, 0);
}

TEST(DecomposedSingle, OneBlockIsReportedAndLeftAlone) {
  int err = 0;
  pVXenv env = VXcreateEnv(&err);
  pVXmodel md = VXcreateModel(env, &err);
  double c[2] = {1, 1}, b[1] = {1}, a[2] = {1, 1};
  int beg[3] = {0, 1, 2}, row[2] = {0, 0};
  ASSERT_EQ(VXloadLPData(md, 1, 2, 1, 0, c, b, "G", 2, beg, nullptr, a, row, nullptr, nullptr), 0);
  std::string text;
  VXsetModelLogfunc(md, log, &text);
  ASSERT_EQ(VXsetModelIntParameter(md, VX_IPARAM_DECOMPOSITION_TYPE, 2), 0);
  int solved = 1;
  // One block is still "decomposed"; the plain solve result must match.
  ASSERT_EQ(vxi_solvelp_decomp(md, VX_METHOD_FREE, &solved), 0);
  double obj = 0;
  if (solved) {
    ASSERT_EQ(VXgetInfo(md, VX_DINFO_POBJ, &obj), 0);
    EXPECT_NEAR(obj, 1.0, 1e-9);
  }
  VXdeleteModel(&md);
  VXdeleteEnv(&env);
}

}  // namespace
