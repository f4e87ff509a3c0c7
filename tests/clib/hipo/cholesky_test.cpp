// Minimum-degree ordering and sparse LDL' factorization: orders of known
// graphs, the dense block, pivot dropping and reconstruction of P A P'.
#include <gtest/gtest.h>

#include <random>

#include "clib/hipo/sparse_containers.h"
#include "factor_fixture.h"

namespace {

struct Factor {
  SparseFactor f;
  Factor() { SparseFactor_Initialize(&f); }
  ~Factor() { SparseFactor_Delete(&f); }
};

std::vector<int> column_rows(const SparseFactor &f, int k) {
  return std::vector<int>(f.rowind + f.colbeg[k], f.rowind + f.colbeg[k + 1]);
}

bool identity_perm(const SparseFactor &f) {
  for (int k = 0; k < f.dim; k++)
    if (f.perm[k] != k || f.iperm[k] != k) return false;
  return true;
}

TEST(SparseCholesky, DiagonalMatrixKeepsOrderAndHasOneEntryPerColumn) {
  const int n = 6;
  DenseSym A(n);
  for (int i = 0; i < n; i++) A(i, i) = i + 1.0;
  Factor F;
  FactorRun r = order_and_factor(&F.f, A);
  ASSERT_EQ(r.rc, 0);
  EXPECT_TRUE(identity_perm(F.f));
  for (int k = 0; k < n; k++) EXPECT_EQ(column_rows(F.f, k), std::vector<int>{k});
  EXPECT_EQ(F.f.dense_start, n - 1);
  EXPECT_EQ(r.negative, 0);
  EXPECT_EQ(r.dropped, 0);
  for (int k = 0; k < n; k++) EXPECT_EQ(F.f.values[F.f.colbeg[k]], k + 1.0);
}

TEST(SparseCholesky, FullMatrixIsOneDenseBlock) {
  // A full matrix of order 37 (two panels of 16 and a tail of 5).
  const int n = 37;
  DenseSym A(n);
  std::mt19937 gen(5);
  std::uniform_real_distribution<double> u(-1, 1);
  for (int i = 0; i < n; i++)
    for (int j = 0; j < i; j++) A.set(i, j, u(gen));
  for (int i = 0; i < n; i++) A(i, i) = n + 1.0;
  Factor F;
  FactorRun r = order_and_factor(&F.f, A);
  ASSERT_EQ(r.rc, 0);
  EXPECT_TRUE(identity_perm(F.f));
  EXPECT_EQ(F.f.dense_start, 0);
  EXPECT_EQ(F.f.nnz, n * (n + 1) / 2);
  EXPECT_EQ(r.negative, 0);
  EXPECT_EQ(r.dropped, 0);
  EXPECT_LT(reconstruction_error(&F.f, A), 1e-12);
}

TEST(SparseCholesky, ArrowMatrix) {
  const int n = 7;
  DenseSym A(n);
  for (int i = 0; i < n; i++) A(i, i) = 4.0;
  for (int i = 0; i < n - 1; i++) A.set(n - 1, i, 1.0);
  A(n - 1, n - 1) = 10.0;
  Factor F;
  FactorRun r = order_and_factor(&F.f, A);
  ASSERT_EQ(r.rc, 0);
  EXPECT_TRUE(identity_perm(F.f));
  for (int k = 0; k < n - 1; k++) EXPECT_EQ(column_rows(F.f, k), (std::vector<int>{k, n - 1}));
  EXPECT_EQ(F.f.dense_start, n - 2);
  EXPECT_LT(reconstruction_error(&F.f, A), 1e-13);
}

TEST(SparseCholesky, PivotRules) {
  struct Case {
    const char *name;
    double a11, a12, a22;  // 2x2 matrix
    int negative, dropped, flag1;
  } cases[] = {
      {"ones: second pivot zero, dropped", 1, 1, 1, 0, 1, 1},
      {"pivot -1e-9 dropped", 1, 0, -1e-9, 0, 1, 1},
      {"pivot -1e-7 negative", 1, 0, -1e-7, 1, -1, -1},
      {"tiny positive pivot kept", 1e-11, 0, 1e-11, 0, 0, 0},
      {"definite", 2, 1, 2, 0, 0, 0},
  };
  for (const Case &c : cases) {
    DenseSym A(2);
    A(0, 0) = c.a11;
    A.set(0, 1, c.a12);
    A(1, 1) = c.a22;
    Factor F;
    FactorRun r = order_and_factor(&F.f, A);
    ASSERT_EQ(r.rc, 0) << c.name;
    EXPECT_EQ(r.negative, c.negative) << c.name;
    if (c.negative) continue;
    EXPECT_EQ(r.dropped, c.dropped) << c.name;
    const int pos = F.f.iperm[1];
    EXPECT_EQ(F.f.flags[pos], c.flag1) << c.name;
    if (c.flag1) EXPECT_EQ(F.f.values[F.f.colbeg[pos]], 1.0) << c.name;
    EXPECT_LT(reconstruction_error(&F.f, A), 1e-14) << c.name;
  }
}

// Random sparse SPD and PSD matrices of order n, a sparse part and a dense
// tail: the factor reproduces P A P' on the kept positions.
TEST(SparseCholesky, RandomSparseMatricesReconstruct) {
  std::mt19937 gen(11);
  std::uniform_real_distribution<double> u(-1, 1);
  for (int n : {5, 40, 90}) {
    for (int rank_deficient = 0; rank_deficient < 2; rank_deficient++) {
      // A = G G' with G sparse n x r.
      const int r = rank_deficient ? n / 2 : n;
      std::vector<double> G((size_t)n * r, 0.0);
      for (int i = 0; i < n; i++) {
        if (i < r) G[(size_t)i * r + i] = 1.0 + std::fabs(u(gen));
        for (int t = 0; t < 2; t++) G[(size_t)i * r + (gen() % r)] += u(gen);
      }
      DenseSym A(n);
      for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++) {
          double s = 0;
          for (int k = 0; k < r; k++) s += G[(size_t)i * r + k] * G[(size_t)j * r + k];
          A(i, j) = s;
        }
      Factor F;
      FactorRun run = order_and_factor(&F.f, A, 1e-12);
      ASSERT_EQ(run.rc, 0);
      ASSERT_EQ(run.negative, 0) << n;
      // At most n - r pivots vanish; rounding may leave some just above the
      // drop threshold, which the reconstruction below then covers.
      EXPECT_LE(run.dropped, n - r) << n;
      if (rank_deficient) EXPECT_GT(run.dropped, 0) << n;
      EXPECT_LT(reconstruction_error(&F.f, A), 1e-9) << n;
      // Structure: pivot row first, later rows ascending; perm is a permutation.
      std::vector<int> seen(n, 0);
      for (int k = 0; k < n; k++) {
        seen[F.f.perm[k]]++;
        EXPECT_EQ(F.f.iperm[F.f.perm[k]], k);
        auto rows = column_rows(F.f, k);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows[0], k);
        for (size_t q = 1; q < rows.size(); q++) EXPECT_GT(rows[q], rows[q - 1]);
      }
      for (int v : seen) EXPECT_EQ(v, 1);
    }
  }
}

TEST(SparseCholesky, WorkArraysAreReusedForTheSameDimension) {
  DenseSym A(3);
  for (int i = 0; i < 3; i++) A(i, i) = 2.0;
  A.set(0, 2, 1.0);
  Factor F;
  ASSERT_EQ(order_and_factor(&F.f, A).rc, 0);
  double *w = F.f.dwork;
  int *l = F.f.iwork;
  ASSERT_NE(w, nullptr);
  ASSERT_NE(l, nullptr);
  int neg = -1, dr = -1;
  load_values(&F.f, A);
  ASSERT_EQ(SparseFactor_CholeskyFactor(&F.f, &neg, &dr, 1e-12), 0);
  EXPECT_EQ(F.f.dwork, w);
  EXPECT_EQ(F.f.iwork, l);
  EXPECT_EQ(neg, 0);
  EXPECT_LT(reconstruction_error(&F.f, A), 1e-14);
}

}  // namespace
