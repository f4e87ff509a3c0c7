// Native text format: column names the reader would take for a number or a
// keyword survive a write and read with the model's dimensions and data.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "varno.h"

namespace {

TEST(NativeTextNames, DigitAndKeywordColumnNamesReadBack) {
  int err = 0;
  pVXenv env = VXcreateEnv(&err);
  pVXmodel m = VXcreateModel(env, &err);
  // Columns named like a number followed by letters, and like keywords.
  const char *names[6] = {"1G0EXP", "2X", "MAX", "free", "x", "9"};
  const double c[6] = {1, 2, 3, 4, 5, 6}, b[2] = {10, 3}, l[6] = {0, 0, 0, -1e30, 0, 1},
               u[6] = {5, 5, 5, 1e30, 5, 7};
  const int beg[7] = {0, 2, 3, 4, 5, 7, 8}, row[8] = {0, 1, 0, 1, 0, 0, 1, 1};
  const double val[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  ASSERT_EQ(VXloadLPData(m, 2, 6, 1, 0, c, b, "LG", 8, beg, nullptr, val, row, l, u), 0);
  const char *rn[2] = {"1ROW", "r2"};
  ASSERT_EQ(VXloadNameData(m, nullptr, nullptr, nullptr, nullptr, nullptr, const_cast<char **>(rn),
                           const_cast<char **>(names), nullptr),
            0);
  const std::string path = ::testing::TempDir() + "/digit_names.vtx";
  ASSERT_EQ(VXwriteVARNOFile(m, path.c_str()), 0);
  pVXmodel r = VXcreateModel(env, &err);
  ASSERT_EQ(VXreadVARNOFile(r, path.c_str()), 0);
  int n = 0, mr = 0, nz = 0;
  VXgetInfo(r, VX_IINFO_NUM_VARS, &n);
  VXgetInfo(r, VX_IINFO_NUM_CONS, &mr);
  VXgetInfo(r, VX_IINFO_NUM_NONZ, &nz);
  EXPECT_EQ(n, 6);
  EXPECT_EQ(mr, 2);
  EXPECT_EQ(nz, 8);
  std::vector<double> c2(6), l2(6), u2(6), b2(2), a2(8);
  std::vector<int> beg2(7), len2(6), row2(8);
  std::string t2(2, ' ');
  int sense = 0;
  double k = 0;
  ASSERT_EQ(VXgetLPData(r, &sense, &k, c2.data(), b2.data(), t2.data(), beg2.data(), len2.data(),
                        a2.data(), row2.data(), l2.data(), u2.data()),
            0);
  for (int j = 0; j < 6; j++) {
    EXPECT_EQ(c2[j], c[j]) << j;
    EXPECT_EQ(l2[j], l[j]) << j;
    EXPECT_EQ(u2[j], u[j]) << j;
    EXPECT_EQ(len2[j], beg[j + 1] - beg[j]) << j;
    for (int e = 0; e < len2[j]; e++) {
      EXPECT_EQ(row2[beg2[j] + e], row[beg[j] + e]);
      EXPECT_EQ(a2[beg2[j] + e], val[beg[j] + e]);
    }
  }
  EXPECT_EQ(t2, "LG");
  std::remove(path.c_str());
  VXdeleteModel(&r);
  VXdeleteModel(&m);
  VXdeleteEnv(&env);
}

}  // namespace
