// The LDL' package's matrix record and block factorization: creation
// errors, symmetric completion, matrix types and the code mapping.
#include <gtest/gtest.h>

#include <vector>

#include "qcheck/checkq.h"
#include "qcheck/xsf_ldlblk.h"
#include "qcheck/xsf_spmat.h"
#include "varno/errors.h"

namespace {

struct Csc {
  int n;
  std::vector<int> beg, rows;
  std::vector<double> vals;
};

int classify(Csc c, int *type) {
  int err = 0;
  xsf_spmat *s = xsf_spmat_new(c.n, c.n, c.rows.data(), c.beg.data(), c.vals.data(), &err);
  if (err) return err;
  xsf_ldlblk *b = xsf_ldlblk_new(s, c.n, &err);
  if (!err) err = xsf_ldlblk_symfact(b, 0);
  if (!err) err = xsf_ldlblk_numfact(b, nullptr, type);
  xsf_ldlblk_dispose(&b);
  xsf_spmat_dispose(&s);
  EXPECT_EQ(b, nullptr);
  EXPECT_EQ(s, nullptr);
  return err;
}

TEST(XsfLdlBlock, MatrixTypes) {
  struct Case {
    const char *name;
    Csc m;  // lower triangle
    int type;
  } cases[] = {
      {"identity", {2, {0, 1, 2}, {0, 1}, {1, 1}}, 2},
      {"2x2 ones (semidefinite)", {2, {0, 2, 3}, {0, 1, 1}, {1, 1, 1}}, 4},
      {"[[1, 2], [2, 1]]", {2, {0, 2, 3}, {0, 1, 1}, {1, 2, 1}}, 1},
      {"[[2, 1], [1, 2]]", {2, {0, 2, 3}, {0, 1, 1}, {2, 1, 2}}, 2},
      {"diag(-1, -2)", {2, {0, 1, 2}, {0, 1}, {-1, -2}}, 3},
      {"diag(1, 0)", {2, {0, 1, 2}, {0, 1}, {1, 0}}, 4},
      {"diag(1, -1)", {2, {0, 1, 2}, {0, 1}, {1, -1}}, 1},
      {"3x3 ones", {3, {0, 3, 5, 6}, {0, 1, 2, 1, 2, 2}, {1, 1, 1, 1, 1, 1}}, 4},
  };
  for (const Case &c : cases) {
    int type = -1;
    ASSERT_EQ(classify(c.m, &type), 0) << c.name;
    EXPECT_EQ(type, c.type) << c.name;
  }
}

TEST(XsfLdlBlock, CompletionOfOneSidedMatrices) {
  // Upper triangle only: completed; both sides: used as it stands.
  std::vector<int> beg{0, 1, 3}, rows{0, 0, 1};
  std::vector<double> vals{1, 2, 3};
  int err = -1;
  xsf_spmat *s = xsf_spmat_new(2, 2, rows.data(), beg.data(), vals.data(), &err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(s->nnz, 4);
  EXPECT_EQ(s->ndiag, 2);
  xsf_spmat_dispose(&s);
  std::vector<int> beg2{0, 2, 4}, rows2{0, 1, 0, 1};
  std::vector<double> vals2{1, 2, 5, 3};
  s = xsf_spmat_new(2, 2, rows2.data(), beg2.data(), vals2.data(), &err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(s->nnz, 4);
  xsf_spmat_dispose(&s);
}

TEST(XsfLdlBlock, CreationErrors) {
  std::vector<int> beg{0, 2, 3}, dup{0, 0, 1}, rows{0, 1, 1};
  std::vector<double> vals{1, 1, 1};
  int err = 0;
  EXPECT_EQ(xsf_spmat_new(2, 2, nullptr, beg.data(), vals.data(), &err), nullptr);
  EXPECT_EQ(err, XSF_ERR_NULL);
  EXPECT_EQ(xsf_spmat_new(2, 2, dup.data(), beg.data(), vals.data(), &err), nullptr);
  EXPECT_EQ(err, XSF_ERR_DUP);
  EXPECT_EQ(xsf_spmat_new(0, 2, rows.data(), beg.data(), vals.data(), &err), nullptr);
  EXPECT_EQ(err, XSF_ERR_DIM);
  // Missing diagonal in column 1; empty column 2 of three.
  std::vector<int> b1{0, 2, 2}, r1{0, 1};
  std::vector<double> v1{1, 1};
  xsf_spmat *s = xsf_spmat_new(2, 2, r1.data(), b1.data(), v1.data(), &err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(xsf_ldlblk_new(s, 2, &err), nullptr);
  EXPECT_EQ(err, XSF_ERR_ZERO_DIAG);
  xsf_spmat_dispose(&s);
  std::vector<int> b2{0, 1, 2, 2}, r2{0, 1};
  s = xsf_spmat_new(3, 3, r2.data(), b2.data(), v1.data(), &err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(xsf_ldlblk_new(s, 3, &err), nullptr);
  EXPECT_EQ(err, XSF_ERR_EMPTY_COL);
  xsf_spmat_dispose(&s);
  xsf_spmat_dispose(&s);  // NULL accepted
}

TEST(XsfLdlBlock, CodeMapping) {
  struct {
    int pkg, lib;
  } map[] = {{0, 0},         {10001, 2001}, {10002, 2201}, {10003, 2202}, {10004, 2203},
             {10005, 2010},  {10006, 2002}, {10007, 2204}, {10008, 2205}, {10009, 2206},
             {10010, 2204},  {10011, 2207}, {10012, 2208}, {10013, 2209}, {10014, 2210},
             {10015, 2025},  {10000, 2015}, {-3, 2015}};
  for (auto m : map) EXPECT_EQ(vxi_map_xsf_err(m.pkg), m.lib) << m.pkg;
  for (int t = 1; t <= 5; t++) EXPECT_EQ(vxi_map_xsf_type(t), t);
  EXPECT_EQ(vxi_map_xsf_type(0), 1);
  EXPECT_EQ(vxi_map_xsf_type(6), 1);
}

}  // namespace
