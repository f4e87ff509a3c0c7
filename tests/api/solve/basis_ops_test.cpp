// Basis solves and pivots for callers, checked against the basis matrix
// rebuilt from the reported statuses.
#include <cmath>
#include <vector>

#include "../afiro_fixture.h"
#include "hand_lp.h"

namespace {

class BasisOps : public HandLpFixture {
 protected:
  void SetUp() override {
    HandLpFixture::SetUp();
    ASSERT_EQ(VXloadLPData(md_, afiro::kRows, afiro::kCols, VX_MIN, 0.0, afiro::kCost,
                           afiro::kRhs, afiro::kTypes, afiro::kNonz, afiro::kBeg, nullptr,
                           afiro::kVal, afiro::kRow, nullptr, nullptr),
              0);
    ASSERT_EQ(solve(), VX_STATUS_BASIC_OPTIMAL);
  }
  static constexpr int m = afiro::kRows, n = afiro::kCols;

  // Column of variable k (slack n+i: +e_i) as a dense vector.
  static std::vector<double> column(int k) {
    std::vector<double> c(m, 0.0);
    if (k >= n) {
      c[k - n] = 1.0;
    } else {
      for (int e = afiro::kBeg[k]; e < afiro::kBeg[k + 1]; e++) c[afiro::kRow[e]] = afiro::kVal[e];
    }
    return c;
  }
  // Basis header from the statuses: variable at each position.
  std::vector<int> header() {
    std::vector<int> cs(n), rs(m), head(m, -1);
    EXPECT_EQ(VXgetBasis(md_, cs.data(), rs.data()), 0);
    for (int j = 0; j < n; j++)
      if (cs[j] >= 0) head.at(cs[j]) = j;
    for (int i = 0; i < m; i++)
      if (rs[i] >= 0) head.at(rs[i]) = n + i;
    for (int p = 0; p < m; p++) EXPECT_GE(head[p], 0) << "position " << p;
    return head;
  }
  // FTRAN: sum_p column(head[p]) * x[p] == rhs.
  void expect_ftran(const std::vector<double> &rhs, const std::vector<double> &x) {
    const std::vector<int> head = header();
    std::vector<double> r(m, 0.0);
    for (int p = 0; p < m; p++) {
      const std::vector<double> c = column(head[p]);
      for (int i = 0; i < m; i++) r[i] += c[i] * x[p];
    }
    for (int i = 0; i < m; i++) EXPECT_NEAR(r[i], rhs[i], 1e-9) << "row " << i;
  }
  // BTRAN: column(head[p]) . y == rhs[p].
  void expect_btran(const std::vector<double> &rhs, const std::vector<double> &y) {
    const std::vector<int> head = header();
    for (int p = 0; p < m; p++) {
      const std::vector<double> c = column(head[p]);
      double s = 0;
      for (int i = 0; i < m; i++) s += c[i] * y[i];
      EXPECT_NEAR(s, rhs[p], 1e-9) << "position " << p;
    }
  }
  static std::vector<double> dense(int cnt, const std::vector<int> &ind,
                                   const std::vector<double> &val) {
    std::vector<double> d(m, 0.0);
    for (int k = 0; k < cnt; k++) d[ind[k]] = val[k];
    return d;
  }
};

TEST_F(BasisOps, SparseAndDenseSolvesSolveWithTheBasis) {
  const int in_ind[] = {3, 0, 17, 26};
  const double in_val[] = {1.5, -2.0, 0.25, 4.0};
  std::vector<double> rhs(m, 0.0);
  for (int k = 0; k < 4; k++) rhs[in_ind[k]] = in_val[k];
  std::vector<int> ind(m);
  std::vector<double> val(m);
  int cnt = -1;
  ASSERT_EQ(VXdoFTRAN(md_, 4, in_ind, in_val, &cnt, ind.data(), val.data()), 0);
  const std::vector<double> x = dense(cnt, ind, val);
  expect_ftran(rhs, x);
  ASSERT_EQ(VXdoBTRAN(md_, 4, in_ind, in_val, &cnt, ind.data(), val.data()), 0);
  const std::vector<double> y = dense(cnt, ind, val);
  expect_btran(rhs, y);
  std::vector<double> in = rhs, out(m);
  ASSERT_EQ(VXdoDenseFTRAN(md_, in.data(), out.data()), 0);
  for (int p = 0; p < m; p++) EXPECT_NEAR(out[p], x[p], 1e-12);
  EXPECT_EQ(in, rhs);  // input left as it was
  ASSERT_EQ(VXdoDenseBTRAN(md_, in.data(), out.data()), 0);
  for (int i = 0; i < m; i++) EXPECT_NEAR(out[i], y[i], 1e-12);
  // Empty input: zero result, no entries.
  ASSERT_EQ(VXdoBTRAN(md_, 0, nullptr, nullptr, &cnt, ind.data(), val.data()), 0);
  EXPECT_EQ(cnt, 0);
}

TEST_F(BasisOps, SolveArgumentErrors) {
  int cnt = 0, ind[1] = {m};
  double val[1] = {1.0}, buf[m];
  int oi[m];
  EXPECT_EQ(VXdoFTRAN(nullptr, 0, nullptr, nullptr, &cnt, oi, buf), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXdoFTRAN(md_, -1, ind, val, &cnt, oi, buf), VXERR_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(VXdoBTRAN(md_, m + 1, ind, val, &cnt, oi, buf), VXERR_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(VXdoBTRAN(md_, 1, ind, val, &cnt, oi, buf), VXERR_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(VXdoDenseFTRAN(md_, nullptr, buf), VXERR_ILLEGAL_NULL_POINTER);
  // A model without a solution has no basis to solve with.
  int err = 0;
  pVXmodel other = VXcreateModel(env_, &err);
  double c[1] = {1}, b[1] = {1}, a[1] = {1};
  int beg[2] = {0, 1}, row[1] = {0};
  ASSERT_EQ(VXloadLPData(other, 1, 1, 1, 0, c, b, "G", 1, beg, nullptr, a, row, nullptr, nullptr),
            0);
  EXPECT_EQ(VXdoFTRAN(other, 0, nullptr, nullptr, &cnt, oi, buf), VXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(VXfactorBasis(nullptr), VXERR_ILLEGAL_NULL_POINTER);
  VXdeleteModel(&other);
}

TEST_F(BasisOps, PivotListsStopAtTheFirstBadEntry) {
  std::vector<int> cs(n), rs(m);
  ASSERT_EQ(VXgetBasis(md_, cs.data(), rs.data()), 0);
  // Two rows whose slacks are nonbasic, then an index out of range.
  std::vector<int> rows;
  for (int i = 0; i < m && rows.size() < 2; i++)
    if (rs[i] < 0) rows.push_back(i);
  ASSERT_EQ(rows.size(), 2u);
  rows.push_back(m + 5);
  const int rc = VXdoPivotIn(md_, rows.data(), 3);
  ASSERT_TRUE(rc == VXERR_ROW_INDEX_OUT_OF_RANGE || rc == VXERR_BASIS_INVALID) << rc;
  ASSERT_EQ(VXgetBasis(md_, cs.data(), rs.data()), 0);
  if (rc == VXERR_ROW_INDEX_OUT_OF_RANGE) {
    EXPECT_GE(rs[rows[0]], 0);
    EXPECT_GE(rs[rows[1]], 0);
  }
  // Structural columns out: the basic ones leave, a nonbasic one is left alone.
  std::vector<int> cols;
  int nonbasic = -1;
  for (int j = 0; j < n; j++) {
    if (cs[j] >= 0 && cols.size() < 2) cols.push_back(j);
    if (cs[j] < 0 && nonbasic < 0) nonbasic = j;
  }
  cols.push_back(nonbasic);
  const int before = cs[nonbasic];
  const int rc2 = VXdoPivotOut(md_, cols.data(), 3);
  EXPECT_TRUE(rc2 == 0 || rc2 == VXERR_BASIS_INVALID) << rc2;
  ASSERT_EQ(VXgetBasis(md_, cs.data(), rs.data()), 0);
  EXPECT_EQ(cs[nonbasic], before);
  cols.back() = n + 3;
  EXPECT_EQ(VXdoPivotOut(md_, cols.data(), 3), VXERR_COL_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(VXdoPivotIn(md_, rows.data(), m), VXERR_ERROR_IN_INPUT);
  EXPECT_EQ(VXdoPivotOut(md_, nullptr, 1), VXERR_ILLEGAL_NULL_POINTER);
  // Every basis reached stays a basis the solves work with.
  (void)header();
  const std::vector<double> rhs = column(5);
  std::vector<double> in = rhs, x(m);
  ASSERT_EQ(VXdoDenseFTRAN(md_, in.data(), x.data()), 0);
  expect_ftran(rhs, x);
}

TEST_F(BasisOps, FactorBasisRecomputesAConsistentSolution) {
  ASSERT_EQ(VXfactorBasis(md_), 0);
  std::vector<double> x(n), s(m);
  ASSERT_EQ(VXgetPrimalSolution(md_, x.data()), 0);
  double obj = 0;
  for (int j = 0; j < n; j++) obj += afiro::kCost[j] * x[j];
  EXPECT_NEAR(obj, -464.75314286, 1e-6);
  // A pivot, then the factorization gives values that satisfy A x + s = b.
  std::vector<int> cs(n), rs(m);
  ASSERT_EQ(VXgetBasis(md_, cs.data(), rs.data()), 0);
  int jin = -1;
  for (int i = 0; i < m && jin < 0; i++)
    if (rs[i] < 0) jin = n + i;
  int jout = -1;
  for (int j = 0; j < n && jout < 0; j++)
    if (cs[j] >= 0 && VXdoPivotij(md_, jin, j, VX_BASTYPE_ATLO) == 0) jout = j;
  ASSERT_GE(jout, 0);
  ASSERT_EQ(VXfactorBasis(md_), 0);
  ASSERT_EQ(VXgetPrimalSolution(md_, x.data()), 0);
  ASSERT_EQ(VXgetSlacks(md_, s.data()), 0);
  std::vector<double> act(m, 0.0);
  for (int j = 0; j < n; j++)
    for (int e = afiro::kBeg[j]; e < afiro::kBeg[j + 1]; e++)
      act[afiro::kRow[e]] += afiro::kVal[e] * x[j];
  for (int i = 0; i < m; i++) EXPECT_NEAR(act[i] + s[i], afiro::kRhs[i], 1e-8) << i;
  EXPECT_EQ(x[jout], 0.0);  // left at its lower bound 0
}

}  // namespace
