// Solves with the sparse LDL' factor and the iterative refinement on
// A diag(d) A'.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>

#include "clib/hipo/cholsolv.h"
#include "clib/hipo/sparse_containers.h"
#include "factor_fixture.h"

namespace {

struct Factor {
  SparseFactor f;
  Factor() { SparseFactor_Initialize(&f); }
  ~Factor() { SparseFactor_Delete(&f); }
};

struct Matrix {
  SparseMatrix m;
  Matrix() { SparseMatrix_Initialize(&m); }
  ~Matrix() { SparseMatrix_Delete(&m); }
};

std::vector<double> times(const DenseSym &A, const std::vector<double> &x) {
  std::vector<double> y(A.n, 0.0);
  for (int i = 0; i < A.n; i++)
    for (int j = 0; j < A.n; j++) y[i] += A(i, j) * x[j];
  return y;
}

double rel_residual(const DenseSym &A, const std::vector<double> &x, const std::vector<double> &b) {
  auto ax = times(A, x);
  double r = 0, nb = 0;
  for (int i = 0; i < A.n; i++) {
    r = std::max(r, std::fabs(ax[i] - b[i]));
    nb = std::max(nb, std::fabs(b[i]));
  }
  return r / nb;
}

// A sparse SPD matrix: a 2D grid Laplacian of side s plus a diagonal shift.
DenseSym grid(int s, double shift) {
  DenseSym A(s * s);
  for (int i = 0; i < s; i++)
    for (int j = 0; j < s; j++) {
      int v = i * s + j;
      A(v, v) = 4.0 + shift;
      if (i + 1 < s) A.set(v, v + s, -1.0);
      if (j + 1 < s) A.set(v, v + 1, -1.0);
    }
  return A;
}

TEST(CholSolve, FSolve3OfIdentityAndOfTheOnesMatrix) {
  DenseSym I(3);
  for (int i = 0; i < 3; i++) I(i, i) = 1.0;
  Factor F;
  ASSERT_EQ(order_and_factor(&F.f, I).rc, 0);
  std::vector<double> b{1, -2, 3}, x(3);
  SparseFactor_FSolve3(&F.f, x.data(), b.data());
  EXPECT_EQ(x, b);

  DenseSym J(2);
  J(0, 0) = J(1, 1) = 1.0;
  J.set(0, 1, 1.0);
  Factor G;
  FactorRun r = order_and_factor(&G.f, J);
  ASSERT_EQ(r.dropped, 1);
  std::vector<double> c{2, 5}, y(2, 9);
  SparseFactor_FSolve3(&G.f, y.data(), c.data());
  const int dropped_input = G.f.perm[1];
  EXPECT_EQ(y[dropped_input], 0.0);
  EXPECT_EQ(y[1 - dropped_input], c[1 - dropped_input]);
}

TEST(CholSolve, ForwardThenBackwardSolvesDefiniteSystems) {
  std::mt19937 gen(3);
  std::uniform_real_distribution<double> u(-1, 1);
  for (int s : {3, 7, 12}) {
    DenseSym A = grid(s, 0.5);
    Factor F;
    FactorRun r = order_and_factor(&F.f, A);
    ASSERT_EQ(r.rc, 0);
    ASSERT_EQ(r.dropped, 0);
    const int n = A.n;
    std::vector<double> b(n), y(n), x(n), z(n);
    for (double &v : b) v = u(gen);
    SparseFactor_FSolve3(&F.f, y.data(), b.data());
    SparseFactor_BSolve2(&F.f, x.data(), y.data());
    EXPECT_LT(rel_residual(A, x, b), 1e-12) << s;
    SparseFactor_FSolve2(&F.f, z.data(), b.data());
    EXPECT_EQ(z, y) << s;
    std::vector<double> x2(n);
    ASSERT_EQ(SolveLinearSystem(&F.f, x2.data(), b.data()), 0);
    EXPECT_LT(rel_residual(A, x2, b), 1e-12) << s;
  }
}

TEST(CholSolve, SolveAllocatesMissingWorkArrayAndKeepsIt) {
  DenseSym A = grid(4, 1.0);
  Factor F;
  ASSERT_EQ(order_and_factor(&F.f, A).rc, 0);
  std::free(F.f.dwork);
  F.f.dwork = nullptr;
  std::vector<double> b(A.n, 1.0), x(A.n);
  ASSERT_EQ(SolveLinearSystem(&F.f, x.data(), b.data()), 0);
  EXPECT_NE(F.f.dwork, nullptr);
  EXPECT_LT(rel_residual(A, x, b), 1e-12);
}

TEST(CholSolve, SemidefiniteSolveIsExactOnTheRangeOfA) {
  // A = v v' + w w' (rank 2, order 4): b = A y is consistent; x solves it.
  std::vector<double> v{1, 2, 0, 1}, w{0, 1, 1, -1};
  DenseSym A(4);
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 4; j++) A(i, j) = v[i] * v[j] + w[i] * w[j];
  Factor F;
  FactorRun r = order_and_factor(&F.f, A);
  ASSERT_EQ(r.negative, 0);
  ASSERT_EQ(r.dropped, 2);
  std::vector<double> y{1, -1, 2, 0.5};
  auto b = times(A, y);
  std::vector<double> x(4);
  SolveLinearSystem(&F.f, x.data(), b.data());
  EXPECT_LT(rel_residual(A, x, b), 1e-12);
  for (int k = 0; k < 4; k++)
    if (F.f.flags[k]) EXPECT_EQ(x[F.f.perm[k]], 0.0);
}

// a = identity of order n; the factor made from scale * I.
struct Refinement {
  Matrix a;
  Factor F;
  std::vector<double> d;
  Refinement(int n, double scale) : d(n, 1.0) {
    SparseMatrix_Resize(&a.m, n, n, n);
    for (int j = 0; j < n; j++) {
      a.m.colbeg[j] = j;
      a.m.rowind[j] = j;
      a.m.values[j] = 1.0;
    }
    a.m.colbeg[n] = n;
    a.m.nnz = n;
    DenseSym S(n);
    for (int i = 0; i < n; i++) S(i, i) = scale;
    order_and_factor(&F.f, S);
  }
  int run(std::vector<double> &b, std::vector<double> &x, double tol, std::string *out) {
    testing::internal::CaptureStdout();
    int rc = VXI_IterativeRefinement(&a.m, d.data(), &F.f, b.data(), x.data(), tol);
    *out = testing::internal::GetCapturedStdout();
    return rc;
  }
};

int lines(const std::string &s) { return (int)std::count(s.begin(), s.end(), '\n'); }

TEST(CholSolve, RefinementCases) {
  std::string out;
  {  // b = 0: no pass, x unchanged.
    Refinement R(4, 1.0);
    std::vector<double> b(4, 0.0), x{1, 2, 3, 4};
    EXPECT_EQ(R.run(b, x, 1e-12, &out), 0);
    EXPECT_EQ(x, (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(lines(out), 0);
  }
  {  // n = 3: one pass at most; the exact factor solves at once.
    Refinement R(3, 1.0);
    std::vector<double> b{1, 2, 3}, x(3, 0.0);
    EXPECT_EQ(R.run(b, x, 1e-14, &out), 0);
    EXPECT_EQ(x, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(lines(out), 1);
    EXPECT_EQ(out.rfind("   IR: Residual = ", 0), 0u);
  }
  {  // A poor factor (of 0.01 I): the first residual is above 1, taken back.
    Refinement R(9, 0.01);
    std::vector<double> b(9, 1.0), x(9, 0.5);
    EXPECT_EQ(R.run(b, x, 1e-12, &out), 0);
    EXPECT_EQ(x, std::vector<double>(9, 0.5));
    EXPECT_EQ(lines(out), 0);
  }
  {  // A factor of 1.1 I: residuals shrink by 10 per pass, limit 3 passes.
    Refinement R(9, 1.1);
    std::vector<double> b(9, 1.0), x(9, 0.0);
    EXPECT_EQ(R.run(b, x, 1e-30, &out), 0);
    EXPECT_EQ(lines(out), 3);
    for (double v : x) EXPECT_NEAR(v, 1.0, 2e-3);
  }
}

TEST(CholSolve, NormalEquationProduct) {
  // a = [[1, 2], [0, 1], [3, 0]] (3x2), d = (2, 1), p = (1, 1, 1).
  Matrix a;
  SparseMatrix_Resize(&a.m, 3, 2, 4);
  int cb[] = {0, 2, 4}, ri[] = {0, 2, 0, 1};
  double va[] = {1, 3, 2, 1};
  std::copy(cb, cb + 3, a.m.colbeg);
  std::copy(ri, ri + 4, a.m.rowind);
  std::copy(va, va + 4, a.m.values);
  a.m.nnz = 4;
  std::vector<double> d{2, 1}, p{1, 1, 1}, y(3, 7);
  ASSERT_EQ(ADATTimesDensearray(&a.m, d.data(), p.data(), y.data()), 0);
  // a' p = (4, 3); scaled (8, 3); a * = (14, 3, 24).
  EXPECT_EQ(y, (std::vector<double>{14, 3, 24}));
}

}  // namespace
