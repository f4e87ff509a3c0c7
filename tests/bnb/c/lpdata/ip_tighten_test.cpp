// Integer bound tightening: rounding of implied bounds, crossing, writing
// into the model and double bounds, and the general-knapsack row pass.
#include <gtest/gtest.h>

#include <vector>

#include "bnb/c/lpdata/rowclass.h"
#include "bnb/c/lpdata/tighten.h"
#include "lpdata_fixture.h"

namespace {

int IpPass(LpFixture &f, int *nfixed, int write_dbl = 0, int modify = 0) {
  const std::vector<int> cols = {0};
  return lpdata_ip_tighing(&f.lp, f.model, 0, 1, 0, cols.data(), 1e-6, -1e30, 1e30,
                           f.int_index.data(), f.int_lb.data(), f.int_ub.data(), f.rhs.data(),
                           f.lb.data(), f.ub.data(), nullptr, nullptr, nullptr, nfixed, write_dbl,
                           modify);
}

TEST(IpTightenTest, RoundingOfCandidates) {
  // 2x against a right-hand side; x integer in [0, 10]; w = 1e-4.
  struct {
    char sense;
    double rhs;
    int lo, up;
  } cases[] = {
      {'L', 6.0001, 0, 3},  // 3.00005 -> 3
      {'L', 5.9999, 0, 3},  // 2.99995 -> 3
      {'G', 4.0001, 2, 10}, // 2.00005 -> 2
      {'G', 4.6, 3, 10},    // 2.3 -> 3
  };
  for (const auto &c : cases) {
    LpFixture f;
    f.Load({{2}}, std::string(1, c.sense), {c.rhs}, {0}, {10}, "I");
    int nfixed = -1;
    EXPECT_EQ(IpPass(f, &nfixed), 1) << c.rhs;
    EXPECT_EQ(f.int_lb[0], c.lo) << c.rhs;
    EXPECT_EQ(f.int_ub[0], c.up) << c.rhs;
    EXPECT_EQ(nfixed, 0);
    EXPECT_EQ(f.ub[0], 10);  // doubles untouched without write_dbl
  }
}

TEST(IpTightenTest, CrossingAndFixing) {
  LpFixture f;  // 2x >= 4.6 and 2x <= 5: 3 > 2
  f.Load({{2}, {2}}, "GL", {4.6, 5}, {0}, {10}, "I");
  int nfixed = -1;
  EXPECT_EQ(IpPass(f, &nfixed), -1);
  EXPECT_EQ(nfixed, -1);
  LpFixture g;  // 2x >= 5.5 and 2x <= 6.0001: fixed at 3
  g.Load({{2}, {2}}, "GL", {5.5, 6.0001}, {0}, {10}, "I");
  EXPECT_EQ(lpdata_ip_tighing_j(0, &g.lp, nullptr, 0, 0, g.int_index.data(), 1e-6, -1e30, 1e30,
                                g.int_lb.data(), g.int_ub.data(), g.rhs.data(), g.lb.data(),
                                g.ub.data(), nullptr, 1),
            2);
  EXPECT_EQ(g.lb[0], 3);
  EXPECT_EQ(g.ub[0], 3);
  // Continuous columns are not touched.
  LpFixture h;
  h.Load({{2}}, "L", {5}, {0}, {10}, "C");
  EXPECT_EQ(lpdata_ip_tighing_j(0, &h.lp, nullptr, 0, 0, h.int_index.data(), 1e-6, -1e30, 1e30,
                                h.int_lb.data(), h.int_ub.data(), h.rhs.data(), h.lb.data(),
                                h.ub.data(), nullptr, 1),
            0);
}

TEST(IpTightenTest, WritesIntoModelAndKeepsActivityBounds) {
  LpFixture f;  // x + y <= 4.5, x integer, y continuous in [1, 2]
  f.Load({{1, 1}}, "L", {4.5}, {0, 1}, {10, 2}, "IC");
  int nfixed = 0;
  EXPECT_EQ(IpPass(f, &nfixed, 1, 1), 1);
  EXPECT_EQ(f.int_ub[0], 3);
  EXPECT_EQ(f.ub[0], 3);
  double u = 0;
  ASSERT_EQ(VXgetUpperBoundj(f.model, 0, &u), 0);
  EXPECT_EQ(u, 3);
  EXPECT_DOUBLE_EQ(f.lp.slack_lo[0], 4.5 - 3 - 2);
}

TEST(IpTightenTest, KnapsackRowPass) {
  struct {
    double u;
    int want_lb;
  } cases[] = {{4, 0}, {1, 1}};
  for (const auto &c : cases) {
    // x1 + x2 - 5 y = -3 over integers x in [0, u], y in [0, 1].
    LpFixture f;
    f.Load({{1, 1, -5}}, "E", {-3}, {0, 0, 0}, {c.u, c.u, 1}, "III");
    f.lp.row_class[0] = ROWCLA_GKNAP;
    int nfixed = -1;
    const int rc = lpdata_ip_row_tighing(&f.lp, nullptr, 0, f.int_index.data(), f.int_lb.data(),
                                         f.int_ub.data(), 1e-6, f.rhs.data(), f.lb.data(),
                                         f.ub.data(), nullptr, nullptr, nullptr, &nfixed, 1, 0);
    EXPECT_EQ(rc, c.want_lb > 0 ? 1 : 0);
    EXPECT_EQ(f.int_lb[0], c.want_lb);
    EXPECT_EQ(f.int_lb[1], c.want_lb);
    EXPECT_EQ(f.lb[1], c.want_lb);
    EXPECT_EQ(nfixed, c.want_lb > 0 ? 2 : 0);
  }
  // Another class, an inequality or a continuous column: untouched.
  for (const char *what : {"class", "sense", "cont"}) {
    LpFixture f;
    const std::string w(what);
    f.Load({{1, 1, -5}}, w == "sense" ? "L" : "E", {-3}, {0, 0, 0}, {1, 1, 1},
           w == "cont" ? "ICI" : "III");
    f.lp.row_class[0] = w == "class" ? ROWCLA_MIXED : ROWCLA_GKNAP;
    EXPECT_EQ(lpdata_ip_row_tighing(&f.lp, nullptr, 0, f.int_index.data(), f.int_lb.data(),
                                    f.int_ub.data(), 1e-6, f.rhs.data(), f.lb.data(),
                                    f.ub.data(), nullptr, nullptr, nullptr, nullptr, 0, 0),
              0)
        << what;
    EXPECT_EQ(f.int_lb[0], 0) << what;
  }
}

}  // namespace
