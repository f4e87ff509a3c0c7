// Dense matrix functions and the regression through the public header:
// worked examples, bad letters and pointers, dimensions LAPACK refuses
// (nothing may be written past the caller's arrays) and the factor
// identities A = P L U, A = Q R, A = U S V'.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "varno.h"

namespace {

// An output array with guard cells on both sides that must stay untouched.
struct guarded_t {
  std::vector<double> cells;
  explicit guarded_t(size_t n) : cells(n + 16, 777.0) {}
  double *data() { return cells.data() + 8; }
  bool guards_intact() const {
    for (size_t i = 0; i < 8; i++)
      if (cells[i] != 777.0 || cells[cells.size() - 1 - i] != 777.0) return false;
    return true;
  }
};

std::vector<double> matmul(const std::vector<double> &A, const std::vector<double> &B, int m, int k,
                           int n) {
  std::vector<double> C((size_t)m * n, 0.0);
  for (int i = 0; i < m; i++)
    for (int l = 0; l < k; l++)
      for (int j = 0; j < n; j++)
        C[(size_t)i * n + j] += A[(size_t)i * k + l] * B[(size_t)l * n + j];
  return C;
}

void expect_near_all(const std::vector<double> &a, const std::vector<double> &b, double tol) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); i++) EXPECT_NEAR(a[i], b[i], tol) << i;
}

TEST(DenseApi, SymmetricEigenDecomposition) {
  const double A[9] = {3, 0, 0, 0, 1, 0, 0, 0, 2};
  double w[3], V[9];
  int info = 5;
  ASSERT_EQ(VXgetEigs(3, 'U', A, w, V, &info), 0);
  EXPECT_EQ(info, 0);
  EXPECT_NEAR(w[0], 1.0, 1e-14);
  EXPECT_NEAR(w[1], 2.0, 1e-14);
  EXPECT_NEAR(w[2], 3.0, 1e-14);
  EXPECT_NEAR(std::fabs(V[1]), 1.0, 1e-14);  // row 0: +-e2
  EXPECT_NEAR(std::fabs(V[5]), 1.0, 1e-14);  // row 1: +-e3
  EXPECT_NEAR(std::fabs(V[6]), 1.0, 1e-14);  // row 2: +-e1
  EXPECT_EQ(VXgetEigs(3, 'x', A, w, V, &info), VXERR_ERROR_IN_INPUT);
  EXPECT_EQ(info, -1);
  EXPECT_EQ(VXgetEigs(0, 'U', A, w, V, &info), VXERR_ERROR_IN_INPUT);
  EXPECT_LT(info, 0);
  // 'U' reads only the upper triangle; garbage below changes nothing.
  const double B[4] = {2, 1, -99, 2};
  ASSERT_EQ(VXgetEigs(2, 'U', B, w, V, &info), 0);
  EXPECT_NEAR(w[0], 1.0, 1e-14);
  EXPECT_NEAR(w[1], 3.0, 1e-14);
  // VXcalcSVDDense reads the same triangle for the same letter.
  const double C[4] = {2, -99, 1, 2};
  double wl[2], Vl[4];
  ASSERT_EQ(VXcalcSVDDense('L', 2, C, wl, Vl, &info, 0.0), 0);
  EXPECT_NEAR(wl[0], 1.0, 1e-14);
  EXPECT_NEAR(wl[1], 3.0, 1e-14);
  EXPECT_EQ(VXcalcSVDDense('U', 2, nullptr, wl, Vl, &info, 0.0), VXERR_ILLEGAL_NULL_POINTER);
}

TEST(DenseApi, CholeskyMembers) {
  double A[4] = {4, 2, 2, 3}, info_dummy = 0;
  (void)info_dummy;
  int info = 0;
  std::vector<double> L(4);
  ASSERT_EQ(VXgetMatrixCholFactor(2, 'L', A, L.data(), &info), 0);
  EXPECT_NEAR(L[0], 2.0, 1e-15);
  EXPECT_NEAR(L[2], 1.0, 1e-15);
  EXPECT_NEAR(L[3], std::sqrt(2.0), 1e-15);
  EXPECT_EQ(L[1], 2.0);  // the other triangle keeps the input
  ASSERT_EQ(VXgetMatrixCholFactor(2, 'U', A, L.data(), &info), 0);
  EXPECT_NEAR(L[1], 1.0, 1e-15);
  EXPECT_EQ(L[2], 2.0);
  double I[4] = {1, 2, 2, 1};
  EXPECT_EQ(VXgetMatrixCholFactor(2, 'U', I, L.data(), &info), VXERR_NOT_CONVEX);
  EXPECT_EQ(info, 2);
  // In LAPACK's layout the caller reads info: 0 is returned either way.
  double J[4] = {1, 2, 2, 1};
  EXPECT_EQ(VXcalcCholDense('U', 2, J, -1, &info), 0);
  EXPECT_GT(info, 0);
  EXPECT_EQ(VXcalcCholDense('U', 2, J, 0, &info), VXERR_ERROR_IN_INPUT);
  EXPECT_EQ(VXcalcCholDense('U', 2, J, -1, nullptr), VXERR_ILLEGAL_NULL_POINTER);
  double P[3] = {4, 2, 3};  // packed upper triangle of [[4, 2], [2, 3]]
  EXPECT_EQ(VXcalcCholDense('u', 2, P, -2, &info), 0);
  EXPECT_EQ(info, 0);
  EXPECT_NEAR(P[1], 1.0, 1e-15);
}

TEST(DenseApi, InversesAndLinearSolves) {
  const double A[4] = {1, 2, 3, 4};
  double X[4];
  ASSERT_EQ(VXgetMatrixInverse(2, A, X, nullptr), 0);
  expect_near_all({X, X + 4}, {-2, 1, 1.5, -0.5}, 1e-14);
  const double S[4] = {1, 2, 2, 4};
  EXPECT_EQ(VXgetMatrixInverse(2, S, X, nullptr), VXERR_MATRIX_SINGULAR);
  guarded_t g(4);
  EXPECT_EQ(VXgetMatrixInverse(0, A, g.data(), nullptr), VXERR_ERROR_IN_INPUT);
  EXPECT_EQ(VXgetMatrixInverse(-3, A, g.data(), nullptr), VXERR_ERROR_IN_INPUT);
  EXPECT_TRUE(g.guards_intact());
  EXPECT_EQ(g.data()[0], 777.0);
  const double Y[4] = {2, 1, -99, 3};  // only the upper triangle counts
  EXPECT_EQ(VXgetMatrixInverseSY(2, 'u', Y, X), VXERR_ERROR_IN_INPUT);
  ASSERT_EQ(VXgetMatrixInverseSY(2, 'U', Y, X), 0);
  expect_near_all({X, X + 4}, {0.6, -0.2, -0.2, 0.4}, 1e-14);
  const double T[6] = {1, 2, 3, 4, 5, 6};
  double TT[6];
  EXPECT_EQ(VXgetMatrixTranspose(2, 3, T, TT), 0);
  expect_near_all({TT, TT + 6}, {1, 4, 2, 5, 3, 6}, 0.0);
}

TEST(DenseApi, TriangularSolves) {
  const double A[4] = {2, 0, 1, 4};
  const double b[2] = {4, 8}, c[2] = {2, 9};
  double x[2] = {0, 0};
  ASSERT_EQ(VXgetMatrixFSolve("L", "N", "N", 2, A, b, 1.0, x), 0);  // A' x = b
  EXPECT_NEAR(x[0], 1.0, 1e-15);
  EXPECT_NEAR(x[1], 2.0, 1e-15);
  ASSERT_EQ(VXgetMatrixBSolve("L", "N", "N", 2, A, c, 1.0, x), 0);  // A x = b
  EXPECT_NEAR(x[0], 1.0, 1e-15);
  EXPECT_NEAR(x[1], 2.0, 1e-15);
  x[0] = x[1] = -1;
  EXPECT_EQ(VXgetMatrixFSolve(nullptr, "N", "N", 2, A, b, 1.0, x), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(x[0], -1.0);
  EXPECT_EQ(VXgetMatrixFSolve("Q", "N", "N", 2, A, b, 1.0, x), VXERR_ERROR_IN_INPUT);
  EXPECT_EQ(VXgetMatrixFSolve("L", "X", "N", 2, A, b, 1.0, x), VXERR_ERROR_IN_INPUT);
  guarded_t g(2);
  EXPECT_EQ(VXgetMatrixFSolve("L", "N", "N", 0, A, b, 1.0, g.data()), VXERR_ERROR_IN_INPUT);
  EXPECT_EQ(VXgetMatrixFSolve("L", "N", "N", -2, A, b, 1.0, g.data()), VXERR_ERROR_IN_INPUT);
  EXPECT_TRUE(g.guards_intact());
}

TEST(DenseApi, SolveWithLeadingDimensions) {
  // Two right-hand sides in a 3-by-2 block whose third row is padding: the
  // whole block is copied, so every column starts from its own values.
  const double A[4] = {2, 0, 1, 4};
  const double B[6] = {4, 8, -1, 6, 4, -1};
  guarded_t X(6);
  ASSERT_EQ(VXgetMatrixSolve("L", "L", "N", "N", 2, 2, 1.0, A, 2, B, 3, X.data()), 0);
  // Column j of the solution solves A' x = B(:, j) for the row-major A.
  EXPECT_NEAR(X.data()[0], 1.0, 1e-15);
  EXPECT_NEAR(X.data()[1], 2.0, 1e-15);
  EXPECT_NEAR(X.data()[3], 2.5, 1e-15);
  EXPECT_NEAR(X.data()[4], 1.0, 1e-15);
  EXPECT_EQ(X.data()[5], -1.0);
  EXPECT_TRUE(X.guards_intact());
  guarded_t Y(6);
  EXPECT_EQ(VXgetMatrixSolve(nullptr, "L", "N", "N", 2, 2, 1.0, A, 2, B, 3, Y.data()),
            VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXgetMatrixSolve("L", "L", "N", "N", 2, 2, 1.0, A, 2, B, 1, Y.data()),
            VXERR_ERROR_IN_INPUT);  // leading dimension below the row count
  EXPECT_EQ(VXgetMatrixSolve("L", "L", "N", "N", -2, 2, 1.0, A, 2, B, 3, Y.data()),
            VXERR_ERROR_IN_INPUT);
  EXPECT_EQ(Y.data()[0], 777.0);  // a refused call writes nothing
  EXPECT_TRUE(Y.guards_intact());
}

TEST(DenseApi, LUFactorReproducesTheMatrix) {
  int P[3];
  double L[9], U[9];
  const double swap[4] = {0, 1, 1, 0};
  ASSERT_EQ(VXgetMatrixLUFactor(2, 2, swap, P, L, U, nullptr), 0);
  EXPECT_EQ(P[0], 1);
  EXPECT_EQ(P[1], 1);
  expect_near_all({L, L + 4}, {1, 0, 0, 1}, 0.0);
  expect_near_all({U, U + 4}, {1, 0, 0, 1}, 0.0);
  ASSERT_EQ(VXgetMatrixLUFactor(2, 2, swap, nullptr, L, U, nullptr), 0);
  expect_near_all({L, L + 4}, {0, 1, 1, 0}, 0.0);
  // Interchanges that do not commute: without a pivot array L carries them,
  // and L U is the matrix itself.
  const std::vector<double> A = {1, 2, 0, 3, 1, 1, 4, 0, 2};
  ASSERT_EQ(VXgetMatrixLUFactor(3, 3, A.data(), nullptr, L, U, nullptr), 0);
  expect_near_all(matmul({L, L + 9}, {U, U + 9}, 3, 3, 3), A, 1e-14);
  // Rectangular shapes.
  const std::vector<double> tall = {1, 2, 3, 4, 5, 7};
  ASSERT_EQ(VXgetMatrixLUFactor(3, 2, tall.data(), P, L, U, nullptr), 0);
  EXPECT_EQ(L[0], 1.0);  // unit lower trapezoidal 3-by-2
  EXPECT_EQ(L[1], 0.0);
  EXPECT_EQ(L[3], 1.0);
  EXPECT_EQ(U[2], 0.0);
  ASSERT_EQ(VXgetMatrixLUFactor(3, 2, tall.data(), nullptr, L, U, nullptr), 0);
  expect_near_all(matmul({L, L + 6}, {U, U + 4}, 3, 2, 2), tall, 1e-14);
  const std::vector<double> wide = {1, 2, 3, 4, 5, 7};
  ASSERT_EQ(VXgetMatrixLUFactor(2, 3, wide.data(), nullptr, L, U, nullptr), 0);
  expect_near_all(matmul({L, L + 4}, {U, U + 6}, 2, 2, 3), wide, 1e-14);
  int info = 0;
  const double sing[4] = {1, 2, 2, 4};
  EXPECT_EQ(VXgetMatrixLUFactor(2, 2, sing, P, L, U, &info), VXERR_MATRIX_SINGULAR);
  EXPECT_EQ(info, 2);
}

TEST(DenseApi, QRSvdDeterminantAndGeneralEigen) {
  const std::vector<double> A = {1, 2, 3, 4, 5, 6};
  double Q[9], R[6];
  ASSERT_EQ(VXgetMatrixQRFactor(3, 2, A.data(), Q, R, nullptr), 0);
  expect_near_all(matmul({Q, Q + 9}, {R, R + 6}, 3, 3, 2), A, 1e-13);
  EXPECT_EQ(R[2], 0.0);  // (1, 0)
  EXPECT_EQ(R[4], 0.0);
  EXPECT_EQ(R[5], 0.0);
  std::vector<double> Qt(9);
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) Qt[(size_t)j * 3 + i] = Q[i * 3 + j];
  expect_near_all(matmul(Qt, {Q, Q + 9}, 3, 3, 3), {1, 0, 0, 0, 1, 0, 0, 0, 1}, 1e-14);
  const double five = 5.0;
  ASSERT_EQ(VXgetMatrixQRFactor(1, 1, &five, Q, R, nullptr), 0);
  EXPECT_EQ(Q[0], 1.0);
  EXPECT_EQ(R[0], 5.0);
  double det = 0;
  const double swap[4] = {0, 1, 1, 0}, sing[4] = {1, 2, 2, 4}, diag[4] = {2, 0, 0, 3};
  EXPECT_EQ(VXgetMatrixDeterminant(2, swap, &det, nullptr), 0);
  EXPECT_EQ(det, -1.0);
  EXPECT_EQ(VXgetMatrixDeterminant(2, sing, &det, nullptr), 0);
  EXPECT_EQ(det, 0.0);
  EXPECT_EQ(VXgetMatrixDeterminant(2, diag, &det, nullptr), 0);
  EXPECT_EQ(det, 6.0);
  EXPECT_EQ(VXgetMatrixDeterminant(0, diag, &det, nullptr), VXERR_ERROR_IN_INPUT);
  double U[9], S[2], V[4];
  ASSERT_EQ(VXgetMatrixSVDFactor(3, 2, A.data(), U, S, V), 0);
  EXPECT_GE(S[0], S[1]);
  // A = U diag(S) V' with V read row-major.
  std::vector<double> US(6, 0.0);
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 2; j++) US[(size_t)i * 2 + j] = U[i * 3 + j] * S[j];
  std::vector<double> Vt = {V[0], V[2], V[1], V[3]};
  expect_near_all(matmul(US, Vt, 3, 2, 2), A, 1e-13);
  const double rot[4] = {0, -1, 1, 0};
  double wr[2], wi[2], vr[4], vi[4];
  ASSERT_EQ(VXgetEigg(2, 'R', rot, wr, wi, vr, vi, nullptr, nullptr, nullptr), 0);
  EXPECT_NEAR(wr[0], 0.0, 1e-15);
  EXPECT_NEAR(std::fabs(wi[0]), 1.0, 1e-15);
  EXPECT_NEAR(wi[0], -wi[1], 1e-15);
  for (int c = 0; c < 2; c++) {
    EXPECT_EQ(vi[c], -vi[2 + c]);
    EXPECT_EQ(vr[c], vr[2 + c]);
  }
  EXPECT_EQ(VXgetEigg(2, 'r', rot, wr, wi, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(VXgetEigg(2, 'L', rot, wr, wi, nullptr, nullptr, vr, nullptr, nullptr),
            VXERR_ERROR_IN_INPUT);
}

TEST(Regression, FitsAndStatistics) {
  const double y[4] = {1, 3, 4, 8}, x[4] = {0, 1, 2, 3};
  double b = 0, b0 = 1, res[4], st[4];
  ASSERT_EQ(VXregress(4, 1, y, x, &b, &b0, res, st), 0);
  EXPECT_NEAR(b, 2.2, 1e-13);
  EXPECT_NEAR(b0, 0.7, 1e-13);
  EXPECT_NEAR(st[0], 0.930769230769, 1e-12);
  EXPECT_NEAR(st[2], 0.0352361787623, 1e-12);
  EXPECT_NEAR(st[3], 0.9, 1e-13);
  // Statistics without residuals use their own work array.
  double st2[4];
  ASSERT_EQ(VXregress(4, 1, y, x, &b, &b0, nullptr, st2), 0);
  for (int i = 0; i < 4; i++) EXPECT_EQ(st2[i], st[i]);
  // An exact fit: R^2 1 and an infinite F whose p-value is 0.
  const double ye[4] = {1, 3, 5, 7};
  ASSERT_EQ(VXregress(4, 1, ye, x, &b, &b0, res, st), 0);
  EXPECT_NEAR(b, 2.0, 1e-13);
  EXPECT_NEAR(b0, 1.0, 1e-13);
  EXPECT_NEAR(st[0], 1.0, 1e-13);
  EXPECT_NEAR(st[2], 0.0, 1e-12);
  // Through the origin.
  ASSERT_EQ(VXregress(4, 1, ye, x, &b, nullptr, res, nullptr), 0);
  EXPECT_NEAR(b, 17.0 / 7.0, 1e-13);
  EXPECT_NEAR(res[1], 4.0 / 7.0, 1e-13);
  // No residual degrees of freedom: the p-value is not a number.
  const double y3[3] = {1, 2, 4}, x3[6] = {0, 1, 1, 0, 2, 5};
  double b3[2];
  ASSERT_EQ(VXregress(3, 2, y3, x3, b3, &b0, res, st), 0);
  EXPECT_TRUE(std::isnan(st[2]));
  // A design without full column rank has no unique fit.
  const double xr[8] = {0, 1, 0, 2, 0, 3, 0, 4};
  st[0] = -5;
  EXPECT_EQ(VXregress(4, 2, y, xr, b3, &b0, res, st), VXERR_MATRIX_SINGULAR);
  EXPECT_EQ(st[0], -5.0);
  EXPECT_EQ(VXregress(2, 2, y, xr, b3, &b0, res, st), VXERR_ERROR_IN_INPUT);
  EXPECT_EQ(VXregress(0, 1, y, x, &b, &b0, res, st), VXERR_ERROR_IN_INPUT);
}

}  // namespace
