// Integer data record: list order, bound rounding, block layout and the
// integrality tests with their list layouts.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "bnb/c/ipdata.h"
#include "lpdata/lpdata_fixture.h"

namespace {

struct IpFixture : LpFixture {
  ipdata_t ip;
  int not_integral = -1;
  IpFixture() { std::memset(&ip, 0, sizeof(ip)); }
  ~IpFixture() { ipdata_delete(&ip); }
  // Columns without rows: one dummy row keeps the model loadable.
  int Build(const std::vector<double> &l, const std::vector<double> &u, const std::string &t,
            int branching = 0, int nextra = 0, int always = 0) {
    Load({std::vector<double>(l.size(), 1.0)}, "N", {0}, l, u, t);
    return ipdata_allocate(model, &lp, branching, 0, nextra, &ip, 1e-9, 1e-6, always,
                           &not_integral);
  }
};

TEST(IpdataTest, ListOrderAndBoundRounding) {
  IpFixture f;
  ASSERT_EQ(f.Build({2.5, 0, -1e30, 0, -3.0000001}, {7.9999995, 1, 2147483646.0, 5, 4}, "IIICI"),
            0);
  EXPECT_EQ(f.ip.nint, 4);
  EXPECT_EQ(f.ip.nbin, 1);
  const int order[] = {1, 0, 2, 4};  // the [0, 1] integer first
  for (int k = 0; k < 4; k++) EXPECT_EQ(f.ip.intlist[k], order[k]) << k;
  EXPECT_EQ(f.ip.colmap[3], -1);
  EXPECT_EQ(f.ip.colmap[4], 3);
  EXPECT_EQ(f.ip.int_lb[1], 3);  // 2.5
  EXPECT_EQ(f.ip.int_ub[1], 8);  // 7.9999995
  EXPECT_EQ(f.ip.int_lb[2], -2147483647 - 1);
  EXPECT_EQ(f.ip.int_ub[2], 2147483647);
  EXPECT_EQ(f.ip.int_lb[3], -3);
  EXPECT_EQ(f.not_integral, 1);
  EXPECT_EQ(f.ip.iblock_size, 4 * 4 + 1);
  EXPECT_EQ(f.ip.colmap_size, 5 + 1);
  EXPECT_EQ(f.ip.colmap[5], -1);
  EXPECT_EQ(f.ip.pcost_down, nullptr);
}

TEST(IpdataTest, NoIntegerColumns) {
  IpFixture f;
  ASSERT_EQ(f.Build({0, 0}, {1, 1}, "CC"), 0);
  EXPECT_EQ(f.ip.intlist, nullptr);
  EXPECT_EQ(ipdata_is_x_int(&f.ip, nullptr, nullptr, 0, 1e-6, 1e-9), 1);
  IpFixture g;
  ASSERT_EQ(g.Build({0, 0}, {1, 1}, "CC", 1, 3, 1), 0);
  EXPECT_EQ(g.ip.iblock_size, 13 * 3 + 1);
  ASSERT_NE(g.ip.pcost_down, nullptr);
  EXPECT_EQ(ipdata_delete(&g.ip), 0);
  EXPECT_EQ(ipdata_delete(&g.ip), 0);
  EXPECT_EQ(ipdate_reallocate_var_num(&f.ip, 5), 1);
  EXPECT_GE(f.ip.colmap_size, 5);
  EXPECT_EQ(f.ip.colmap[4], -1);
}

TEST(IpdataTest, IntegralityTests) {
  IpFixture f;
  ASSERT_EQ(f.Build({0, 0, 0, 0}, {10, 10, 10, 1e30}, "IIII"), 0);
  struct {
    std::vector<double> x;
    int is_int, nfrac;
  } cases[] = {
      {{1, 2, 3, 4}, 1, 0},
      {{1, 2, 11, 4}, 0, 1},          // integral but beyond its upper bound
      {{1, 2, 3, 1e12 + 0.5}, 1, 0},  // huge values have distance 0
      {{1.5, 2, 3.2, 4}, 0, 2},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(ipdata_is_x_int(&f.ip, c.x.data(), nullptr, 0, 1e-6, 1e-9), c.is_int);
    int nfrac = -1;
    EXPECT_EQ(ipdata_is_x_int3(&f.ip, c.x.data(), &nfrac, 1e-6, 1e-9), c.is_int);
    EXPECT_EQ(nfrac, c.nfrac);
  }
  double sum = 0;
  const double x[] = {1.5, 2, 3.25, 4};
  EXPECT_EQ(ipdata_is_x_int(&f.ip, x, &sum, 0, 1e-6, 1e-9), 0);
  EXPECT_DOUBLE_EQ(sum, 0.75);
  // The tight test flag makes 1e-9 fractional.
  std::vector<int> flags(4, 0);
  const double y[] = {1 + 1e-9, 2, 3, 4};
  EXPECT_EQ(ipdata_numfrac_x(&f.ip, y, 1e-6, 1e-6), 0);
  flags[0] = 0x800;
  f.ip.colflags = flags.data();
  EXPECT_EQ(ipdata_numfrac_x(&f.ip, y, 1e-6, 1e-6), 1);
  f.ip.colflags = nullptr;
}

TEST(IpdataTest, ViolationListOrder) {
  IpFixture f;  // columns A, B, C, D and a fixed E
  ASSERT_EQ(f.Build({0, 0, 0, 0, 2}, {10, 10, 10, 10, 2}, "IIIII"), 0);
  const double x[] = {1.4, 2 + 1e-5, 3.3, 4 - 2e-5, 2.5};
  std::vector<int> list(5, -1);
  int nweak = -1, nfix = -1;
  EXPECT_EQ(ipdata_x_vio_list(&f.ip, x, list.data(), &nweak, &nfix, 0, 1e-6, 1e-9), 4);
  const int want[] = {0, 2, 3, 1};
  for (int k = 0; k < 4; k++) EXPECT_EQ(list[k], want[k]) << k;
  EXPECT_EQ(nweak, 2);
  EXPECT_EQ(nfix, 1);
  // Basic columns only; C nonbasic; the integral basic column follows.
  const int cstat[] = {1, 1, -1, 1, 1};
  const double z[] = {1.4, 2 + 1e-5, 3.3, 4, 2.5};
  int nint = -1;
  EXPECT_EQ(ipdata_x_vio_list_basis(&f.ip, cstat, z, list.data(), &nweak, &nint, 1e-6, 1e-9,
                                    &nfix),
            2);
  EXPECT_EQ(list[0], 0);
  EXPECT_EQ(list[1], 1);
  EXPECT_EQ(list[2], 3);
  EXPECT_EQ(nweak, 1);
  EXPECT_EQ(nint, 1);
  EXPECT_EQ(nfix, 1);
}

TEST(IpdataTest, SemicontinuousMeasureAndFractions) {
  IpFixture f;
  ASSERT_EQ(f.Build({0, 0}, {10, 10}, "II"), 0);
  int *level = static_cast<int *>(std::calloc(2, sizeof(int)));
  level[0] = 5;
  f.ip.sc_level = level;  // freed by ipdata_delete
  std::vector<int> flags(2, 0);
  f.ip.colflags = flags.data();
  std::vector<int> list(2);
  const double at0[] = {0, 1};
  EXPECT_EQ(ipdata_x_vio_list(&f.ip, at0, list.data(), nullptr, nullptr, 0, 1e-6, 1e-9), 0);
  const double at49[] = {4.9, 1};
  EXPECT_EQ(ipdata_x_vio_list(&f.ip, at49, list.data(), nullptr, nullptr, 0, 0.019, 1),
            1);  // distance 0.02 > 0.019
  EXPECT_EQ(ipdata_x_vio_list(&f.ip, at49, list.data(), nullptr, nullptr, 0, 0.021, 1), 0);
  f.ip.colflags = nullptr;
  // Candidates at bounds are kept with the fixed fractions.
  f.ip.int_lb[1] = f.ip.int_ub[1] = 3;
  int cols[] = {0, 1}, floors[2], n = 2;
  double fr[2];
  const double x[] = {2.5, 3};
  ipdata_compute_fracs(&f.ip, x, &n, cols, floors, fr, 1);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(cols[0], 1);
  EXPECT_EQ(floors[0], 2);
  EXPECT_DOUBLE_EQ(fr[0], 0.001);
}

}  // namespace
