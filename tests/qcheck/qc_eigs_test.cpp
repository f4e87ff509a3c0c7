// Products of quadratic terms with vectors and the text helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qcheck/qc_eigs.h"
#include "varno/errors.h"

namespace {

TEST(QuadProducts, QuadraticFormAndProduct) {
  int first[1] = {0}, second[1] = {1}, iwork[12];
  double val[1] = {2};
  double r = 0;
  std::vector<double> x{1, 3};
  cla_CalcxQx(1, val, first, second, 2, x.data(), &r, iwork, 0);
  EXPECT_EQ(r, 12.0);
  std::vector<double> x3{9, 1, 3};
  cla_CalcxQx(1, val, first, second, 2, x3.data(), &r, iwork, 1);
  EXPECT_EQ(r, 12.0);
  int d[1] = {0};
  std::vector<double> x0{3};
  cla_CalcxQx(1, val, d, d, 1, x0.data(), &r, iwork, 0);
  EXPECT_EQ(r, 18.0);
  std::vector<double> y(2, 5);
  cla_CalcQx(1, val, first, second, 2, x.data(), y.data(), iwork);
  EXPECT_EQ(y, (std::vector<double>{6, 2}));
  EXPECT_EQ(vxi_calc_Bx(nullptr, x.data(), y.data()), VXERR_ILLEGAL_NULL_POINTER);
}

TEST(QuadProducts, Texts) {
  EXPECT_STREQ(vxi_qtype(7), "indefinite");
  EXPECT_STREQ(vxi_qtype(0), "indefinite");
  EXPECT_STREQ(vxi_qtype(4), "positive semidefinite");
  EXPECT_STREQ(vxi_eigs_msg(-14), "Unknown ARPACK error");
  EXPECT_STREQ(vxi_eigs_msg(0), "Normal exit.");
  EXPECT_STREQ(vxi_eigs_msg(-3), "NCV must be greater than NEV and less than or equal to N.");
}

}  // namespace
