// Kernels of the sparse LDL' package: transposes, A*A' structures, sorting
// and the dense helpers, on small matrices with known results.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "qcheck/xsf_spmat.h"
#include "qcheck/xsfact_la.h"

namespace {

using V = std::vector<int>;
using D = std::vector<double>;

// A = [[1, 0], [1, 1]] in column-range form.
struct Lower2 {
  V beg{1, 3}, end{2, 3}, idx{1, 2, 2};
  D val{1, 1, 1};
  int m = 2, n = 2, nnz = 3;
};

TEST(XsfKernels, TransposeOfLowerTwoByTwo) {
  Lower2 a;
  V tb(2), te(2), ti(3);
  TransposeStructureSparseMatrix(a.beg.data(), a.end.data(), a.idx.data(), tb.data(), te.data(),
                                 ti.data(), &a.m, &a.n);
  EXPECT_EQ(tb, (V{1, 2}));
  EXPECT_EQ(te, (V{1, 3}));
  EXPECT_EQ(ti, (V{1, 1, 2}));
}

TEST(XsfKernels, TransposeMovesValuesAndKeepsEmptyRows) {
  // 3x3 with row 2 (1-based) empty and columns stored out of order.
  V beg{4, 1, 3}, end{5, 2, 2}, idx{3, 1, 0, 1, 3};
  D val{32, 12, 0, 11, 31};
  int m = 3, n = 3;
  V tb(3), te(3), ti(4);
  D tv(4);
  TransposeSparseRealMatrix(val.data(), beg.data(), end.data(), idx.data(), tv.data(), tb.data(),
                            te.data(), ti.data(), &m, &n);
  EXPECT_EQ(tb, (V{1, 3, 3}));
  EXPECT_EQ(te, (V{2, 2, 4}));
  EXPECT_EQ(ti, (V{1, 2, 1, 2}));
  EXPECT_EQ(tv, (D{11, 12, 31, 32}));
}

TEST(XsfKernels, NormalEquationsCountAndCapacity) {
  Lower2 a;
  int count = -1;
  EXPECT_EQ(FindNonzeroNormalEquations(a.beg.data(), a.end.data(), a.idx.data(), &a.m, &a.n,
                                       &a.nnz, &count),
            0);
  EXPECT_EQ(count, 4);
  struct Case {
    int cap, status;
  } cases[] = {{4, 0}, {3, 2}};
  for (auto c : cases) {
    V hb(2, -7), he(2, -7), hi(4, -7);
    int status = -9;
    EXPECT_EQ(FindStructureNormalEquations(a.beg.data(), a.end.data(), a.idx.data(), hb.data(),
                                           he.data(), hi.data(), &a.m, &a.n, &a.nnz, &c.cap,
                                           &status),
              0);
    EXPECT_EQ(status, c.status) << c.cap;
    EXPECT_EQ(hb[0], 1);
    EXPECT_EQ(he[0], 2);
    V col0{hi[0], hi[1]};
    std::sort(col0.begin(), col0.end());
    EXPECT_EQ(col0, (V{1, 2}));
    if (c.status == 0) {
      EXPECT_EQ(hb[1], 3);
      EXPECT_EQ(he[1], 4);
      V col1{hi[2], hi[3]};
      std::sort(col1.begin(), col1.end());
      EXPECT_EQ(col1, (V{1, 2}));
    } else {
      EXPECT_EQ(hb[1], -7);  // the column that did not fit stays unfilled
      EXPECT_EQ(hi[2], -7);
    }
  }
}

TEST(XsfKernels, NormalEquationsOfDisjointRows) {
  // A = diag(1, 2) plus an empty third row: A A' has the two diagonals only.
  V beg{1, 2, 3}, end{1, 2, 2}, idx{1, 2};
  int m = 3, n = 3, nnz = 2, count = 0;
  FindNonzeroNormalEquations(beg.data(), end.data(), idx.data(), &m, &n, &nnz, &count);
  EXPECT_EQ(count, 2);
  int nz = -1;
  FindNonzeroinaMatrix(beg.data(), end.data(), &n, &nz);
  EXPECT_EQ(nz, 2);
}

TEST(XsfKernels, SortColumnKeepsValuesWithRows) {
  // Column 0 has rows (3, 1, 2); column 1 empty; column 2 already sorted and
  // stored before column 0.
  V beg{3, 6, 1}, end{5, 5, 2}, idx{1, 3, 3, 1, 2};
  D val{1, 3, 30, 10, 20};
  int m = 3, n = 3;
  SortColumnRealSparseMatrix(val.data(), idx.data(), beg.data(), end.data(), &m, &n);
  EXPECT_EQ(idx, (V{1, 3, 1, 2, 3}));
  EXPECT_EQ(val, (D{1, 3, 10, 20, 30}));
  EXPECT_EQ(end, (V{5, 5, 2}));
}

TEST(XsfKernels, DenseHelpers) {
  D x{1, -5, 3};
  EXPECT_EQ(xsf_norm_inf(x.data(), 3), 5.0);
  EXPECT_EQ(xsf_norm_inf(x.data(), 0), 0.0);
  D v{3, 4};
  EXPECT_EQ(TwoNorm2(v.data(), 2), 25.0);
  EXPECT_EQ(TwoNorm2(v.data(), 0), 0.0);
  EXPECT_EQ(xsf_ddot_x2(v.data(), 2), 25.0);
  double out = 0;
  int two = 2;
  NormTwoSquareRealDenseVector(v.data(), &two, &out);
  EXPECT_EQ(out, 25.0);

  V p(3, -1);
  xsf_make_index(p.data(), 3, 6);
  EXPECT_EQ(p, (V{3, 4, 5}));
  V q(1, -1);
  xsf_make_index(q.data(), 6, 6);
  EXPECT_EQ(q, (V{-1}));

  D y{1, 1}, xx{1, 2};
  xsf_daxpy_neg(y.data(), xx.data(), 2, 2.0);
  EXPECT_EQ(y, (D{-1, -3}));
  xsf_daxpy_add(y.data(), xx.data(), 2, 1.0);
  EXPECT_EQ(y, (D{0, -1}));
  xsf_dscal_copy(y.data(), xx.data(), 2, -3.0);
  EXPECT_EQ(y, (D{-3, -6}));
  xsf_dscal_self(y.data(), 2, 0.5);
  EXPECT_EQ(y, (D{-1.5, -3}));
  xsf_make_zero(y.data(), 2);
  EXPECT_EQ(y, (D{0, 0}));

  V k{5, 6, 7, 8};
  V list{2, 4};
  int cnt = 2, four = 4;
  ZeroIntegerSparseVector(k.data(), &four, list.data(), &cnt);
  EXPECT_EQ(k, (V{5, 0, 7, 0}));
}

TEST(XsfKernels, ResidualOfNormalEquations) {
  V beg{1, 2}, end{1, 2}, idx{1, 2};
  D val{1, 1}, d{2, 3}, x{1, 1}, b{1, 1}, r(2, 99);
  int m = 2, n = 2;
  EXPECT_EQ(FindResidualSolutionofNormalEquations(val.data(), idx.data(), beg.data(), end.data(),
                                                  d.data(), x.data(), b.data(), r.data(), &m, &n),
            0);
  EXPECT_EQ(r, (D{1, 2}));
}

TEST(XsfKernels, RecordProducts) {
  // A = [[1, 2], [0, 3], [4, 0]] (3x2).
  V beg{1, 3}, end{2, 4}, idx{1, 3, 1, 2};
  D val{1, 4, 2, 3};
  xsf_spmat S{3, 2, beg.data(), end.data(), idx.data(), val.data(), 4};
  D x{1, 2}, y(3, 7);
  xsf_spmat_sax(&S, x.data(), y.data());
  EXPECT_EQ(y, (D{5, 6, 4}));
  xsf_spmat_saxpb(&S, x.data(), y.data());
  EXPECT_EQ(y, (D{10, 12, 8}));
  xsf_spmat_saxpy(&S, x.data(), y.data());
  EXPECT_EQ(y, (D{15, 18, 12}));
  D z{1, 1, 1}, w{10, 20};
  xsf_spmat_satypx(&S, z.data(), w.data());
  EXPECT_EQ(w, (D{15, 25}));
  D u(2, 9);
  int m = 3, n = 2;
  RealSparseMatrixTransposeVectorProduct(val.data(), beg.data(), end.data(), idx.data(), z.data(),
                                         u.data(), &m, &n);
  EXPECT_EQ(u, (D{5, 5}));
}

}  // namespace
