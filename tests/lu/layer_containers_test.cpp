// Shared sparse containers: resize rules, transposes, products, factor
// kernels and dumps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "clib/hipo/sparse_containers.h"

namespace {

// Builds a compressed-column matrix from a dense row-major table.
void build(SparseMatrix *m, int r, int c, const std::vector<double> &d) {
  SparseMatrix_Initialize(m);
  int nnz = 0;
  for (double v : d)
    if (v != 0.0) nnz++;
  ASSERT_EQ(SparseMatrix_Resize(m, r, c, nnz), 0);
  int put = 0;
  for (int j = 0; j < c; j++) {
    m->colbeg[j] = put;
    for (int i = 0; i < r; i++)
      if (d[(size_t)i * c + j] != 0.0) {
        m->rowind[put] = i;
        m->values[put] = d[(size_t)i * c + j];
        put++;
      }
  }
  m->colbeg[c] = put;
  m->nnz = put;
}

std::vector<double> dense(const SparseMatrix *m) {
  std::vector<double> d((size_t)m->nrows * m->ncols, 0.0);
  for (int j = 0; j < m->ncols; j++)
    for (int k = m->colbeg[j]; k < m->colbeg[j + 1]; k++)
      d[(size_t)m->rowind[k] * m->ncols + j] += m->values[k];
  return d;
}

bool rows_increase(const SparseMatrix *m) {
  for (int j = 0; j < m->ncols; j++)
    for (int k = m->colbeg[j] + 1; k < m->colbeg[j + 1]; k++)
      if (m->rowind[k] <= m->rowind[k - 1]) return false;
  return true;
}

TEST(SparseContainers, ResizeRules) {
  SparseVector v;
  SparseVector_Initialize(&v);
  ASSERT_EQ(SparseVector_Resize(&v, 4), 0);
  int *ind = v.ind;
  v.nnz = 3;
  ASSERT_EQ(SparseVector_Resize(&v, 4), 0);
  EXPECT_EQ(v.ind, ind);  // same capacity: nothing reallocated
  ASSERT_EQ(SparseVector_Resize(&v, 0), 0);
  EXPECT_EQ(v.ind, nullptr);
  EXPECT_EQ(v.val, nullptr);
  EXPECT_EQ(v.nnz, 3);  // the owner's count is left alone
  SparseVector_Delete(&v);

  SparseMatrix m;
  SparseMatrix_Initialize(&m);
  ASSERT_EQ(SparseMatrix_Resize(&m, 3, 2, 5), 0);
  int *ri = m.rowind;
  ASSERT_EQ(SparseMatrix_Resize(&m, 3, 4, 5), 0);
  EXPECT_EQ(m.rowind, ri);
  EXPECT_EQ(m.colcap, 5);
  EXPECT_EQ(m.ncols, 4);
  ASSERT_EQ(SparseMatrix_Resize(&m, 3, 4, -1), 0);
  EXPECT_EQ(m.nnz, -1);
  EXPECT_EQ(m.nnzcap, 12);
  SparseMatrix_Delete(&m);

  SparseFactor f;
  SparseFactor_Initialize(&f);
  EXPECT_EQ(f.dense_start, -1);
  ASSERT_EQ(SparseFactor_Resize(&f, 0, 3, 6), 0);
  EXPECT_EQ(f.values, nullptr);
  for (int i = 0; i < 3; i++) EXPECT_EQ(f.flags[i], 0);
  ASSERT_EQ(SparseFactor_Resize(&f, 1, 3, 6), 0);
  EXPECT_NE(f.values, nullptr);
  f.nnz = 6;
  ASSERT_EQ(SparseFactor_Resize(&f, 1, 3, 0), 0);
  EXPECT_EQ(f.rowind, nullptr);
  EXPECT_EQ(f.values, nullptr);
  EXPECT_EQ(f.nnz, 0);
  ASSERT_EQ(SparseFactor_Resize(&f, 1, 3, -2), 0);
  EXPECT_EQ(f.nnzcap, 6);
  ASSERT_EQ(SparseFactor_Resize(&f, 1, 3, -1), 0);
  EXPECT_EQ(f.nnzcap, 9);
  EXPECT_EQ(SparseFactor_Resize(&f, 1, 3, -3), 2015);
  EXPECT_EQ(f.values, nullptr);
  EXPECT_EQ(f.nnzcap, 0);
  SparseFactor_Delete(&f);

  SparseQMatrix q;
  SparseQMatrix_Initialize(&q);
  ASSERT_EQ(SparseQMatrix_Resize(&q, 3), 0);
  EXPECT_EQ(q.values[2], 0.0);
  ASSERT_EQ(SparseQMatrix_Resize(&q, 5), 0);
  EXPECT_EQ(q.cap, 5);
  EXPECT_EQ(SparseQMatrix_Delete(nullptr), 0);
  SparseQMatrix_Delete(&q);
}

TEST(SparseContainers, TransposeAndProducts) {
  SparseMatrix a, t;
  build(&a, 2, 3, {1, 0, 2, 0, 3, 4});
  SparseMatrix_Initialize(&t);
  ASSERT_EQ(SparseMatrix_Transpose(&a, &t), 0);
  EXPECT_EQ(t.nrows, 3);
  EXPECT_EQ(t.ncols, 2);
  EXPECT_EQ(dense(&t), (std::vector<double>{1, 0, 0, 3, 2, 4}));
  EXPECT_TRUE(rows_increase(&t));

  // A * A' (2x2) = [[5, 8], [8, 25]].
  SparseMatrix *p = SparseMatrix_TimesSparseMatrix(&a, &t);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(dense(p), (std::vector<double>{5, 8, 8, 25}));
  EXPECT_EQ(p->nnzcap, p->nnz);
  SparseMatrix_Free(&p);
  EXPECT_EQ(p, nullptr);

  // Exact cancellation stores nothing; NaN is stored.
  SparseMatrix c, d;
  build(&c, 1, 2, {1, -1});
  build(&d, 2, 1, {1, 1});
  p = SparseMatrix_TimesSparseMatrix(&c, &d);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->nnz, 0);
  SparseMatrix_Free(&p);
  d.values[0] = NAN;
  p = SparseMatrix_TimesSparseMatrix(&c, &d);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->nnz, 1);
  SparseMatrix_Free(&p);

  double x[3] = {1, 2, 3}, y[2] = {-9, -9}, z[3];
  SparseMatrix_TimesDensearray(&a, x, y);
  EXPECT_EQ(y[0], 7);
  EXPECT_EQ(y[1], 18);
  SparseMatrix_TransposeTimesDensearray(&a, y, z);
  EXPECT_EQ(z[0], 7);
  EXPECT_EQ(z[1], 54);
  EXPECT_EQ(z[2], 86);
  SparseVector sv;
  SparseVector_Initialize(&sv);
  ASSERT_EQ(SparseVector_Resize(&sv, 1), 0);
  sv.nnz = 1;
  sv.ind[0] = 2;
  sv.val[0] = 2.0;
  SparseMatrix_TimesSparseVector(&a, &sv, y);
  EXPECT_EQ(y[0], 4);
  EXPECT_EQ(y[1], 8);
  double ip = -1;
  InnerProductSparseVectorDenseArray(&sv, x, &ip);
  EXPECT_EQ(ip, 6);
  InnerProductDensearrays(x, x, 0, &ip);
  EXPECT_EQ(ip, 0.0);
  SparseVector_Delete(&sv);

  ASSERT_EQ(SparseMatrix_SelfTranspose(&a), 0);
  EXPECT_EQ(dense(&a), dense(&t));
  EXPECT_EQ(a.nrows, 3);

  SparseMatrix e;
  SparseMatrix_Initialize(&e);
  ASSERT_EQ(SparseMatrix_Resize(&e, 2, 3, 0), 0);
  e.colbeg[0] = e.colbeg[1] = e.colbeg[2] = e.colbeg[3] = 0;
  ASSERT_EQ(SparseMatrix_SelfTranspose(&e), 0);
  EXPECT_EQ(e.nrows, 2);
  EXPECT_EQ(e.ncols, 3);

  int *ri = nullptr;
  double *rv = nullptr;
  EXPECT_EQ(SparseMatrix_datacol(&t, 1, &ri, &rv), 2);
  EXPECT_EQ(ri[0], 1);
  EXPECT_EQ(rv[1], 4);

  SparseMatrix_Delete(&a);
  SparseMatrix_Delete(&t);
  SparseMatrix_Delete(&c);
  SparseMatrix_Delete(&d);
  SparseMatrix_Delete(&e);
}

// A 3x3 factor L*D*L' with identity ordering.
void make_factor(SparseFactor *f) {
  SparseFactor_Initialize(f);
  ASSERT_EQ(SparseFactor_Resize(f, 1, 3, 5), 0);
  f->dim = 3;
  const int cb[] = {0, 3, 4, 5};
  const int ri[] = {0, 1, 2, 1, 2};
  const double v[] = {4, 0.5, 0.25, 9, 1};  // d = (4, 9, 1), L(1,0)=.5, L(2,0)=.25
  for (int i = 0; i < 4; i++) f->colbeg[i] = cb[i];
  for (int k = 0; k < 5; k++) {
    f->rowind[k] = ri[k];
    f->values[k] = v[k];
  }
  f->nnz = 5;
  for (int i = 0; i < 3; i++) f->perm[i] = f->iperm[i] = i;
}

TEST(SparseContainers, FactorKernels) {
  SparseFactor f;
  make_factor(&f);
  // L*D*L' lower triangle: (0,0)=4, (1,0)=2, (2,0)=1, (1,1)=1+9=10, (2,1)=.5, (2,2)=.25+1
  SparseMatrix *p = SparseFactor_TimesSelfTranspose(&f);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(dense(p), (std::vector<double>{4, 0, 0, 2, 10, 0, 1, 0.5, 1.25}));
  SparseMatrix_Free(&p);

  double x[3] = {1, 1, 1}, y[3];
  SparseFactor_TimesDensearray(&f, x, y);  // L*sqrt(D)*x
  EXPECT_DOUBLE_EQ(y[0], 2);
  EXPECT_DOUBLE_EQ(y[1], 0.5 * 2 + 3);
  EXPECT_DOUBLE_EQ(y[2], 0.25 * 2 + 1);

  SparseFactor *t = SparseFactor_Transpose(&f);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->colbeg[3], 5);
  EXPECT_EQ(t->dense_start, -1);
  SparseFactor_Free(&t);

  ASSERT_EQ(SparseFactor_SelfTranspose(&f), 0);
  ASSERT_EQ(SparseFactor_SelfTranspose(&f), 0);
  EXPECT_EQ(f.values[1], 0.5);
  SparseFactor_Delete(&f);
}

TEST(SparseContainers, DumpsPrintDenseTables) {
  SparseMatrix a;
  build(&a, 2, 3, {1, 0, 2, 0, 3, 4});
  testing::internal::CaptureStdout();
  EXPECT_EQ(SparseMatrix_Dump(&a, "A"), 0);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.rfind("A\n", 0), 0u);
  int lines = 0;
  for (char ch : out) lines += ch == '\n';
  EXPECT_EQ(lines, 3);
  EXPECT_NE(out.find("      2.0000000 "), std::string::npos);
  SparseMatrix_Delete(&a);

  SparseFactor f;
  make_factor(&f);
  f.values[0] = -4;  // negative pivot: its column prints NaN
  testing::internal::CaptureStdout();
  EXPECT_EQ(SparseFactor_Dump(&f, "F"), 0);
  const std::string fo = testing::internal::GetCapturedStdout();
  EXPECT_NE(fo.find("nan"), std::string::npos);
  SparseFactor_Delete(&f);
}

TEST(SparseContainers, PairComparisonSortsLargestFirst) {
  struct Pair {
    int index;
    double key;
  };
  Pair p[3] = {{0, 1.0}, {1, 3.0}, {2, 2.0}};
  qsort(p, 3, sizeof(Pair), cmp);
  EXPECT_EQ(p[0].index, 1);
  EXPECT_EQ(p[1].index, 2);
  EXPECT_EQ(p[2].index, 0);
}

}  // namespace
