// Forced allocation failures in the branch-and-bound records: every
// constructor reports 2001 (or NULL) and leaves a record that can be used
// or released; the sanitizer build checks that nothing leaks.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "bnb/c/bnb_alloc.h"
#include "bnb/c/cgraph/cgraph.h"
#include "bnb/c/ipdata.h"
#include "cuts/cut_fixture.h"
#include "lpdata/lpdata_fixture.h"

namespace {

struct FaultOff {
  ~FaultOff() { vxi_bnb_fail_alloc_after(0); }
};

TEST(AllocFaultTest, LpAndIntegerDataRecords) {
  FaultOff off;
  LpFixture f;
  f.Load({{1, 1, 0}, {0, 2, 3}}, "LG", {4, 1}, {0, 0, 0}, {1, 5, 9}, "BIC", {1, 2, 3});
  int failures = 0;
  for (long k = 1; k < 200; k++) {
    lpdata_t lp;
    std::memset(&lp, 0, sizeof(lp));
    vxi_bnb_fail_alloc_after(k);
    const int rc = lpdata_allocate(f.model, 1, 1, &lp, 2, 2, 1e-9, 4, 0, 1);
    vxi_bnb_fail_alloc_after(0);
    EXPECT_TRUE(rc == 0 || rc == VXERR_OUT_OF_MEMORY) << k;
    lpdata_delete(&lp);
    if (rc == 0) break;
    failures++;
  }
  EXPECT_GT(failures, 5);
  failures = 0;
  for (long k = 1; k < 50; k++) {
    ipdata_t ip;
    std::memset(&ip, 0, sizeof(ip));
    vxi_bnb_fail_alloc_after(k);
    const int rc = ipdata_allocate(f.model, &f.lp, 1, 0, 2, &ip, 1e-9, 1e-6, 0, nullptr);
    vxi_bnb_fail_alloc_after(0);
    EXPECT_TRUE(rc == 0 || rc == VXERR_OUT_OF_MEMORY) << k;
    if (rc == 0) EXPECT_EQ(ip.nint, 2);
    ipdata_delete(&ip);
    if (rc == 0) break;
    failures++;
  }
  EXPECT_EQ(failures, 2);
}

TEST(AllocFaultTest, ListMatrixAndConflictGraph) {
  FaultOff off;
  for (long k = 1; k <= 4; k++) {
    vxi_bnb_fail_alloc_after(k);
    lmat_t *A = lmat_make(3, 4, 10);
    vxi_bnb_fail_alloc_after(0);
    EXPECT_EQ(A, nullptr) << k;
    lmat_destroy(&A);
  }
  for (long k = 1; k <= 5; k++) {
    vxi_bnb_fail_alloc_after(k);
    cgraph_t *g = cgraph_create(3, 2);
    vxi_bnb_fail_alloc_after(0);
    EXPECT_EQ(g, nullptr) << k;
  }
  cgraph_t *g = cgraph_create(3, 1);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(cgraph_add_edge(g, 0, 1, 0, 0), 1);
  vxi_bnb_fail_alloc_after(1);  // the growth for the second edge fails
  EXPECT_EQ(cgraph_add_edge(g, 0, 2, 0, 0), 0);
  vxi_bnb_fail_alloc_after(0);
  EXPECT_EQ(cgraph_num_egdes(g), 2);
  EXPECT_EQ(cgraph_add_edge(g, 0, 2, 0, 0), 1);
  EXPECT_EQ(cgraph_num_egdes(g), 4);
  cgraph_destroy(&g);
}

TEST(AllocFaultTest, CutPoolGrowth) {
  FaultOff off;
  for (long k = 1; k < 40; k++) {
    CutFixture f;
    ASSERT_EQ(f.Add({{1, 1}}, "L", {1.25}), 0);
    std::vector<std::vector<double>> many(1200, std::vector<double>{1, 1});
    vxi_bnb_fail_alloc_after(k);
    const int rc = f.Add(many, std::string(1200, 'L'), std::vector<double>(1200, 5));
    vxi_bnb_fail_alloc_after(0);
    ASSERT_TRUE(rc == 0 || rc == VXERR_OUT_OF_MEMORY) << k;
    EXPECT_EQ(f.pool()->ncuts, rc == 0 ? 1201 : 1) << k;
    // The pool stays usable.
    ASSERT_EQ(VXuseCuts(f.m), 0);
    EXPECT_NEAR(f.Solve(), 1.25, 1e-9);
    VXunuseCuts(f.m);
    if (rc == 0) break;
  }
}

}  // namespace
