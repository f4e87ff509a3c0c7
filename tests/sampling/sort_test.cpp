// Sorting primitives: results on documented cases and agreement with a
// reference sort on generated arrays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "sampling/sort.h"

namespace {

TEST(Sort, DocumentedCases) {
  int k[3] = {2, 2, 1}, c[3] = {10, 20, 30};
  XSP_nqsort_II(c, k, 3);
  EXPECT_EQ(std::vector<int>(k, k + 3), (std::vector<int>{1, 2, 2}));
  EXPECT_EQ(std::vector<int>(c, c + 3), (std::vector<int>{30, 20, 10}));

  int k1[3] = {1, 1, 0}, k2[3] = {5, 2, 9};
  double cd[3] = {0.5, 0.2, 0.9};
  XSP_qsort_DII(cd, k1, k2, 0, 2);
  EXPECT_EQ(std::vector<int>(k1, k1 + 3), (std::vector<int>{0, 1, 1}));
  EXPECT_EQ(std::vector<int>(k2, k2 + 3), (std::vector<int>{9, 2, 5}));
  EXPECT_EQ(cd[0], 0.9);

  int key[3] = {3, 9, 1}, idx[3];
  XSP_heapindex_II(idx, key, 3);
  EXPECT_EQ(std::vector<int>(idx, idx + 3), (std::vector<int>{2, 1, 3}));

  int one[1];
  XSP_heapindex_II(one, key, 1);
  EXPECT_EQ(one[0], 1);

  int s[3] = {1, 1, 2};
  EXPECT_EQ(XSP_isSorted(s, 3, 1), 1);
  EXPECT_EQ(XSP_isSorted(s, 3, 0), 0);
  EXPECT_EQ(XSP_isSorted(s, 0, 0), 1);

  double nan = std::nan("");
  EXPECT_EQ(XSP_compareDoubles(&nan, &cd[0]), 0);
  int va[2] = {4, 4}, p0 = 0, p1 = 1;
  EXPECT_EQ(VXI_CompAscend_I(&p0, &p1, va), -1);
  EXPECT_EQ(VXI_CompAscend_I(&p1, &p0, va), -1);
  double x[2] = {1, nan}, y[2] = {0, 5};
  EXPECT_EQ(XSP_vector_GE(x, y, 2), 1);
}

int by_value(const int *a, const int *b, void *ctx) {
  const double *v = static_cast<const double *>(ctx);
  if (v[*a] < v[*b]) return -1;
  if (v[*a] > v[*b]) return 1;
  return 0;
}

int by_value1(const int *a, const int *b, void *ctx) {
  const double *v = static_cast<const double *>(ctx);
  if (v[*a - 1] < v[*b - 1]) return -1;
  if (v[*a - 1] > v[*b - 1]) return 1;
  return 0;
}

TEST(Sort, AgreesWithReferenceOnGeneratedArrays) {
  std::mt19937 gen(7);
  for (int n : {0, 1, 2, 7, 8, 50, 1000}) {
    std::vector<int> keys(n);
    std::vector<double> dkeys(n);
    for (int i = 0; i < n; i++) {
      keys[i] = static_cast<int>(gen() % 40);
      dkeys[i] = static_cast<double>(gen() % 100) / 7.0;
    }
    // Companion of position i carries i, so pairs can be checked.
    auto check_pairs_i = [&](const std::vector<int> &k, const std::vector<int> &comp,
                             const std::vector<int> &orig) {
      EXPECT_TRUE(std::is_sorted(k.begin(), k.end()));
      for (int i = 0; i < n; i++) EXPECT_EQ(orig[comp[i]], k[i]);
    };
    {
      std::vector<int> k = keys, c(n);
      for (int i = 0; i < n; i++) c[i] = i;
      XSP_nqsort_II(c.data(), k.data(), n);
      check_pairs_i(k, c, keys);
    }
    {
      std::vector<int> k = keys, c(n);
      for (int i = 0; i < n; i++) c[i] = i;
      if (n > 0) XSP_qsort_II(c.data(), k.data(), 0, n - 1);
      check_pairs_i(k, c, keys);
    }
    {
      std::vector<int> k = keys, c(n);
      for (int i = 0; i < n; i++) c[i] = i;
      XSP_hsort_II(c.data(), k.data(), n);
      check_pairs_i(k, c, keys);
      k = keys;
      for (int i = 0; i < n; i++) c[i] = i;
      XSP_hsort_IIx(c.data(), k.data(), n);
      check_pairs_i(k, c, keys);
      k = keys;
      XSP_hsort_I(k.data(), n);
      EXPECT_TRUE(std::is_sorted(k.begin(), k.end()));
      k = keys;
      XSP_nqsort_I(k.data(), n);
      EXPECT_TRUE(std::is_sorted(k.begin(), k.end()));
    }
    {
      std::vector<double> k = dkeys;
      std::vector<int> c(n);
      for (int i = 0; i < n; i++) c[i] = i;
      XSP_nqsort_ID(c.data(), k.data(), n);
      EXPECT_TRUE(std::is_sorted(k.begin(), k.end()));
      for (int i = 0; i < n; i++) EXPECT_EQ(dkeys[c[i]], k[i]);
      k = dkeys;
      for (int i = 0; i < n; i++) c[i] = i;
      if (n > 0) XSP_qsort_ID(c.data(), k.data(), 0, n - 1);
      EXPECT_TRUE(std::is_sorted(k.begin(), k.end()));
      for (int i = 0; i < n; i++) EXPECT_EQ(dkeys[c[i]], k[i]);
    }
    {
      std::vector<int> k = keys, c2(n);
      std::vector<double> c1(n);
      for (int i = 0; i < n; i++) c1[i] = i, c2[i] = -i;
      XSP_nqsort_DII(c1.data(), k.data(), c2.data(), n);
      EXPECT_TRUE(std::is_sorted(k.begin(), k.end()));
      for (int i = 0; i < n; i++) {
        EXPECT_EQ(keys[static_cast<int>(c1[i])], k[i]);
        EXPECT_EQ(c2[i], -static_cast<int>(c1[i]));
      }
    }
    {
      std::vector<int> idx(n), idx2(n);
      for (int i = 0; i < n; i++) idx[i] = i;
      if (n > 0) XSP_qindex(idx.data(), 0, n - 1, by_value, dkeys.data());
      for (int i = 1; i < n; i++) EXPECT_LE(dkeys[idx[i - 1]], dkeys[idx[i]]);
      EXPECT_EQ(XSP_nqindex2(idx2.data(), n, by_value1, dkeys.data()), 0);
      for (int i = 1; i < n; i++) EXPECT_LE(dkeys[idx2[i - 1]], dkeys[idx2[i]]);
      std::vector<int> sorted = idx2;
      std::sort(sorted.begin(), sorted.end());
      for (int i = 0; i < n; i++) EXPECT_EQ(sorted[i], i);
    }
    {
      std::vector<int> hidx(n);
      XSP_heapindex_II(hidx.data(), keys.data(), n);
      for (int i = 1; i < n; i++) EXPECT_GE(keys[hidx[i - 1] - 1], keys[hidx[i] - 1]);
    }
  }
}

TEST(Sort, MatrixRowsComparable) {
  double r0[2] = {3, 3}, r1[2] = {1, 1}, r2[2] = {2, 2};
  double *rows[3] = {r0, r1, r2};
  XSP_nqsort_Matrix(rows, 3, 2);
  EXPECT_EQ(rows[0], r1);
  EXPECT_EQ(rows[1], r2);
  EXPECT_EQ(rows[2], r0);
}

}  // namespace
