// Zero-reduced-cost list at an optimal basis of the primal simplex: a tie in
// the costs gives one degree of freedom; empty and fixed columns are never
// listed; a call clears rejection marks.
#include <gtest/gtest.h>

#include <vector>

#include "clib/base/model.h"
#include "clib/simplex/glp.h"
#include "clib/simplex/glp_storage.h"
#include "clib/simplex/primal_simplex.h"
#include "clib/simplex/simplex_solve.h"
#include "clib/simplex/zero_rc.h"
#include "varno.h"

namespace {

class ZeroRc : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = VXcreateEnv(&err);
    ASSERT_EQ(err, 0);
    md_ = VXcreateModel(env_, &err);
    ASSERT_EQ(err, 0);
    // min x + y + 0 z, x + y >= 2; z is in no row. Ties between x and y.
    const double c[3] = {1, 1, 0}, b[1] = {2}, l[3] = {0, 0, 0}, u[3] = {1e30, 1e30, 4};
    const int beg[4] = {0, 1, 2, 2}, rows[2] = {0, 0};
    const double a[2] = {1, 1};
    ASSERT_EQ(VXloadLPData(md_, 1, 3, 1, 0.0, c, b, "G", 2, beg, nullptr, a, rows, l, u), 0);
    ASSERT_EQ(vxi_spx_build(md_, &glp_), 0);
    dual_ctl_t ctl{};
    ctl.itrlim = -1;
    ctl.tlim = -1;
    ctl.start = lt_get_cputime();
    ASSERT_EQ(vxi_primal_simplex(glp_, &ctl), 0);
    ASSERT_EQ(glp_->xstat, XSTAT_OPT);
  }
  void TearDown() override {
    vxi_free_djdata(glp_);
    freeglp(glp_);
    VXdeleteModel(&md_);
    VXdeleteEnv(&env_);
  }
  pVXenv env_ = nullptr;
  pVXmodel md_ = nullptr;
  glp_t *glp_ = nullptr;
};

TEST_F(ZeroRc, TieIsOneDegreeOfFreedom) {
  int count = -1;
  ASSERT_EQ(vxi_djlist_create(glp_), 0);
  vxi_calc_djnul(glp_, glp_->cbas, glp_->rdc, &count, 1e-9);
  EXPECT_EQ(count, 1);
  std::vector<int> list;
  for (const double *node : glp_->djlist->nodes) list.push_back(vxi_djlist_index(glp_, node));
  ASSERT_EQ(list.size(), 1u);
  // The listed one is the nonbasic one of x and y; z (empty) is not listed.
  EXPECT_LT(list[0], 2);
  EXPECT_LT(glp_->cbas[list[0]], 0);
  // A fixed nonbasic status is never listed.
  std::vector<int> cb(glp_->cbas, glp_->cbas + glp_->n + glp_->m);
  cb[list[0]] = -4;
  vxi_djlist_clear(glp_);
  vxi_calc_djnul(glp_, cb.data(), glp_->rdc, &count, 1e-9);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(glp_->djlist->nodes.empty());
}

TEST_F(ZeroRc, ClearsRejections) {
  ASSERT_NE(glp_->colflags, nullptr);
  glp_->colflags[0] |= 0x1;
  glp_->colflags[1] |= 0x1;
  glp_->nreject = 2;
  int count = -1;
  vxi_calc_djnul(glp_, glp_->cbas, glp_->rdc, &count, 1e-9);
  EXPECT_EQ(glp_->nreject, 0);
  EXPECT_EQ(glp_->colflags[0] & 0x1, 0);
  EXPECT_EQ(glp_->colflags[1] & 0x1, 0);
  vxi_calc_djnul(nullptr, nullptr, nullptr, &count, 0.0);
  EXPECT_EQ(count, 0);
}

}  // namespace
