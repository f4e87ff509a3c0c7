// Reduced-cost check of the dual simplex against a tolerance, on a small
// hand-made record.
#include <gtest/gtest.h>

#include <vector>

#include "clib/simplex/dual_check.h"
#include "clib/simplex/glp.h"

namespace {

// One record with n = 1 structural and m = 1 row: two variables.
struct Rec {
  glp_t g{};
  std::vector<int> cbas{0, -1};
  std::vector<double> rdc{0.0, 0.0}, clb{0.0, 0.0}, cub{1.0, 1.0};
  Rec() {
    g.n = 1;
    g.m = 1;
    g.cbas = cbas.data();
    g.rdc = rdc.data();
    g.clb = clb.data();
    g.cub = cub.data();
  }
};

TEST(DualCheck, ReducedCostsAgainstTheTolerancePerStatus) {
  struct Case {
    int status, dphase;
    double rdc, lb, ub;
    int want;
  } cases[] = {
      {-1, 2, -0.5e-6, 0, 1, 1},  // inside the tolerance
      {-1, 2, -2e-6, 0, 1, 0},    // at lower with a negative reduced cost
      {-1, 2, 5.0, 0, 1, 1},
      {-2, 2, 2e-6, 0, 1, 0},     // at upper with a positive reduced cost
      {-2, 2, -5.0, 0, 1, 1},
      {-2, 3, -2e-6, 0, 1, 0},    // phase 3 tests upper like lower
      {-2, 3, 5.0, 0, 1, 1},
      {-3, 2, 2e-6, -1e30, 1e30, 0},
      {-3, 2, -2e-6, -1e30, 1e30, 0},
      {-3, 2, 0.5e-6, -1e30, 1e30, 1},
      {-1, 2, -1e9, 3, 3, 1},     // fixed: never tested
      {-2, 2, 1e9, 3, 3, 1},
      {0, 2, 1e9, 0, 1, 1},       // basic: never tested
  };
  for (const Case &c : cases) {
    Rec r;
    r.g.dphase = c.dphase;
    r.cbas[1] = c.status == 0 ? 0 : c.status;
    if (c.status == 0) r.cbas[0] = -1;
    r.rdc[1] = c.rdc;
    r.clb[1] = c.lb;
    r.cub[1] = c.ub;
    EXPECT_EQ(check_if_feas_ceps(&r.g, 1e-6), c.want)
        << "status " << c.status << " phase " << c.dphase << " rdc " << c.rdc;
  }
}

TEST(DualCheck, EmptyOrMissingRecordPasses) {
  glp_t g{};
  EXPECT_EQ(check_if_feas_ceps(&g, 1e-6), 1);
  EXPECT_EQ(check_if_feas_ceps(nullptr, 1e-6), 1);
}

}  // namespace
