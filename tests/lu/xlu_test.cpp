// XLU engine (heap, kernels, ordered set, factorization, solves, eta file,
// parameters) and the GLU engine stubs.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "lu/glu_engine.h"
#include "lu/xlu.h"
#include "lu/xlu_kernels.h"
#include "lu_test_util.h"
#include "varno/errors.h"

using lutest::Csc;

namespace {

TEST(XluHeap, SiftDownPrefersLeftOnTiesAndStopsOnEqualKeys) {
  // Elements 0..3 with keys; heap positions 1-based.
  int key[4] = {5, 2, 2, 5};
  int heap[5] = {0, 0, 1, 2, 3};
  int iheap[4] = {1, 2, 3, 4};
  hfall(4, key, iheap, heap, 1);
  EXPECT_EQ(heap[1], 1);  // left child taken on equal children
  EXPECT_EQ(heap[2], 0);
  EXPECT_EQ(iheap[0], 2);
  int key2[2] = {3, 3};
  int heap2[3] = {0, 0, 1};
  int iheap2[2] = {1, 2};
  hfall(2, key2, iheap2, heap2, 1);
  EXPECT_EQ(heap2[1], 0);  // equal keys: no move
  int key3[3] = {4, 6, 1};
  int heap3[4] = {0, 0, 1, 2};
  int iheap3[3] = {1, 2, 3};
  hrise(key3, iheap3, heap3, 3);
  EXPECT_EQ(heap3[1], 2);
  EXPECT_EQ(iheap3[2], 1);
  testing::internal::CaptureStdout();
  hcheck(7, 3, key3, iheap3, heap3);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  key3[0] = -1;  // element 0 now smaller than the root
  testing::internal::CaptureStdout();
  hcheck(7, 3, key3, iheap3, heap3);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("7: key[heap["), std::string::npos);
}

TEST(XluKernels, DenseAndSparseProducts) {
  const double x[3] = {1, -2, 3}, y[3] = {4, 5, 6};
  EXPECT_EQ(dotprod(x, y, 3), 4 - 10 + 18);
  EXPECT_EQ(dotprod(x, y, 0), 0.0);
  EXPECT_EQ(maxv(x, 3), 3.0);
  EXPECT_EQ(maxv(x, -1), 0.0);
  // A = [[1 0 2],[0 3 0]] (2 x 3), columns 0..2.
  const int Ap[4] = {0, 1, 2, 3}, Ai[3] = {0, 1, 0};
  const double Ax[3] = {1, 3, 2};
  double out[3];
  smx(2, 3, Ax, Ap, Ai, x, out);
  EXPECT_EQ(out[0], 1 * 1 + 2 * 3);
  EXPECT_EQ(out[1], 3 * -2);
  const int bhead[2] = {2, 1};  // B = [[2 0],[0 3]]
  const double bx[2] = {1, 1};
  bmx(2, Ax, Ap, Ai, bhead, bx, out);
  EXPECT_EQ(out[0], 2.0);
  EXPECT_EQ(out[1], 3.0);
  btmx(2, Ax, Ap, Ai, bhead, bx, out);
  EXPECT_EQ(out[0], 2.0);
  EXPECT_EQ(out[1], 3.0);
  // Transpose of a 3 x 3 matrix with an empty row 1.
  const int Cp[4] = {0, 2, 2, 3}, Ci[3] = {2, 0, 0};
  const double Cx[3] = {7, 8, 9};
  int Tp[4], Ti[3];
  double Tx[3];
  ASSERT_EQ(atnum(3, 3, Cp, Ci, Cx, Tp, Ti, Tx), 0);
  EXPECT_EQ(Tp[1], 2);
  EXPECT_EQ(Tp[2], 2);  // empty row
  EXPECT_EQ(Ti[0], 0);
  EXPECT_EQ(Ti[1], 2);  // row 0 lists columns in increasing order
  EXPECT_EQ(Tx[1], 9.0);
}

TEST(XluTree, OrderedIterationAndDeletion) {
  killtree();
  EXPECT_EQ(getfirst(), -1);
  for (int k : {50, 20, 70, 10, 30, 60, 80, 30}) addtree(k);
  std::vector<int> seen;
  for (int k = getfirst(); k >= 0; k = getnext()) seen.push_back(k);
  EXPECT_EQ(seen, (std::vector<int>{10, 20, 30, 50, 60, 70, 80}));
  EXPECT_EQ(getnext(), -1);
  EXPECT_EQ(getnext(), -1);
  deltree(99);  // absent: nothing changes
  deltree(50);  // both children
  deltree(10);  // leaf
  seen.clear();
  for (int k = getlast(); k >= 0; k = getprev()) seen.push_back(k);
  EXPECT_EQ(seen, (std::vector<int>{80, 70, 60, 30, 20}));
  // Keys inserted during an iteration are visited when they come later.
  getfirst();
  addtree(25);
  EXPECT_EQ(getnext(), 25);
  testing::internal::CaptureStdout();
  printtree();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.rfind("root node is", 0), 0u);
  killtree();
  EXPECT_EQ(getlast(), -1);
}

struct XluFixture : ::testing::Test {
  xlu_t* e = nullptr;
  void TearDown() override { xlu_delete(&e); }
};

std::vector<xlu_col_t> columns_of(const Csc& b) {
  std::vector<xlu_col_t> cols(b.m);
  for (lu_int j = 0; j < b.m; j++)
    cols[j] = {b.end[j] - b.begin[j], b.index.data() + b.begin[j], b.value.data() + b.begin[j]};
  return cols;
}

TEST_F(XluFixture, FactorizationAndSolves) {
  const int n = 80;
  Csc b = lutest::random_matrix(n, 3, 17);
  auto cols = columns_of(b);
  std::vector<int> basis(n);
  for (int k = 0; k < n; k++) basis[k] = k;
  e = xlu_new_record(n, nullptr);
  ASSERT_NE(e, nullptr);
  for (int order : {1, 0}) {
    e->count_order = order;
    ASSERT_EQ(xlufac(e, n, cols.data(), basis.data(), 0), 0);
    EXPECT_EQ(xlu_get_rank(e), n);
    EXPECT_EQ(xlu_get_lu_stat(e), 0);
    std::vector<double> rhs(n);
    for (int i = 0; i < n; i++) rhs[i] = std::sin(i + 1.0);
    std::vector<double> x = rhs;
    ASSERT_EQ(xlu_dftran(e, n, x.data(), 0.0), 0);
    EXPECT_LT(lutest::rel_residual(b, x, rhs, false), 1e-12);

    // Sparse forward and transposed solves.
    std::vector<double> sx{1.0, -2.0};
    std::vector<int> si{3, 40};
    sx.resize(n);
    si.resize(n);
    int nz = 2;
    ASSERT_EQ(xlu_sftran(e, n, sx.data(), si.data(), &nz, 0), 0);
    std::vector<double> dense(n, 0.0), srhs(n, 0.0);
    srhs[3] = 1.0;
    srhs[40] = -2.0;
    for (int p = 0; p < nz; p++) dense[si[p]] = sx[p];
    EXPECT_LT(lutest::rel_residual(b, dense, srhs, false), 1e-12);
    std::fill(sx.begin(), sx.end(), 0.0);
    sx[0] = 1.0;
    si[0] = 5;
    nz = 1;
    ASSERT_EQ(xlu_sbtran(e, n, sx.data(), si.data(), &nz), 0);
    std::fill(dense.begin(), dense.end(), 0.0);
    std::fill(srhs.begin(), srhs.end(), 0.0);
    srhs[5] = 1.0;
    for (int p = 0; p < nz; p++) dense[si[p]] = sx[p];
    EXPECT_LT(lutest::rel_residual(b, dense, srhs, true), 1e-12);
  }
  EXPECT_EQ(e->nfact, 2);
  int v = 0;
  ASSERT_EQ(xlu_get_iinfo(e, 3004, &v), 0);
  EXPECT_EQ(v, 2);
}

TEST_F(XluFixture, EtaFileCarriesColumnReplacements) {
  const int n = 40;
  Csc b = lutest::random_matrix(n, 3, 23);
  auto cols = b.columns();
  auto xcols = columns_of(b);
  std::vector<int> basis(n);
  for (int k = 0; k < n; k++) basis[k] = k;
  e = xlu_new_record(n, nullptr);
  ASSERT_EQ(xlufac(e, n, xcols.data(), basis.data(), 0), 0);
  std::mt19937 rng(3);
  for (int step = 0; step < 10; step++) {
    // New column: a multiple of an old one plus a unit entry.
    const int p = (int)(rng() % n);
    std::vector<std::pair<lu_int, double>> col = cols[p];
    for (auto& c : col) c.second *= 2.0;
    std::vector<double> x(n);
    std::vector<int> idx(n);
    int nz = 0;
    for (auto& c : col) {
      x[nz] = c.second;
      idx[nz++] = c.first;
    }
    ASSERT_EQ(xlu_sftran(e, n, x.data(), idx.data(), &nz, 1), 0);
    xupdate(e, p);
    cols[p] = col;
    Csc bn = Csc::from_columns(n, cols);
    // Forward and transposed solves with the updated basis.
    std::vector<double> rhs(n, 0.0), dense(n, 0.0);
    rhs[step % n] = 1.0;
    std::fill(x.begin(), x.end(), 0.0);
    x[0] = 1.0;
    idx[0] = step % n;
    nz = 1;
    ASSERT_EQ(xlu_sftran(e, n, x.data(), idx.data(), &nz, 0), 0);
    for (int q = 0; q < nz; q++) dense[idx[q]] = x[q];
    EXPECT_LT(lutest::rel_residual(bn, dense, rhs, false), 1e-12) << step;
    std::fill(x.begin(), x.end(), 0.0);
    std::fill(dense.begin(), dense.end(), 0.0);
    x[0] = 1.0;
    idx[0] = step % n;
    nz = 1;
    ASSERT_EQ(xlu_sbtran(e, n, x.data(), idx.data(), &nz), 0);
    for (int q = 0; q < nz; q++) dense[idx[q]] = x[q];
    EXPECT_LT(lutest::rel_residual(bn, dense, rhs, true), 1e-12) << step;
  }
  EXPECT_EQ(xlu_eta_size(e), 10);
  e->eta_mode = 2;
  EXPECT_EQ(xlu_eta_size(e), 0);
  EXPECT_EQ(xlu_num_spsize(e), e->eta_nnz);
  EXPECT_EQ(xlu_get_rcond(e), 0.0);
}

TEST_F(XluFixture, RankDeficiencyIsReportedNotFatal) {
  // Column 1 empty; column 3 all tiny.
  Csc b = Csc::from_dense(4, {1, 0, 2, 1e-12,  //
                              0, 0, 3, 0,      //
                              4, 0, 0, 0,      //
                              0, 0, 0, 1e-12});
  auto cols = columns_of(b);
  std::vector<int> basis{0, 1, 2, 3};
  e = xlu_new_record(4, nullptr);
  EXPECT_EQ(xlufac(e, 4, cols.data(), basis.data(), 1), 1);
  EXPECT_EQ(xlu_get_rank(e), 2);
  EXPECT_EQ(xlu_get_lu_stat(e), 1);
  int cnt = -1;
  xlu_get_singular_cnt(e, &cnt);
  EXPECT_EQ(cnt, 2);
  EXPECT_EQ(xlu_get_condest1(e), 0.0);
  // A consistent right-hand side (in the range of the independent columns).
  std::vector<double> x{1.0, 0.0, 4.0, 0.0};
  EXPECT_EQ(xlu_dftran(e, 4, x.data(), 0.0), 0);
  std::vector<double> bad{0.0, 0.0, 0.0, 1.0};
  EXPECT_EQ(xlu_dftran(e, 4, bad.data(), 0.0), 3);
  EXPECT_EQ(bad[1], 0.0);
}

TEST_F(XluFixture, ParametersAndInformation) {
  EXPECT_EQ(xlu_set_ipar(nullptr, XLU_IPAR_MODE, 1), VXERR_ILLEGAL_NULL_POINTER);
  e = xlu_new_record(3, nullptr);
  double d;
  int v;
  ASSERT_EQ(xlu_set_dpar(e, XLU_DPAR_EPS_PIVABS, -1), 0);
  xlu_get_dpar(e, XLU_DPAR_EPS_PIVABS, &d);
  EXPECT_EQ(d, 1e-8);
  ASSERT_EQ(xlu_set_dpar(e, XLU_DPAR_EPS_PIVABS, 0), 0);
  xlu_get_dpar(e, XLU_DPAR_EPS_PIVABS, &d);
  EXPECT_EQ(d, 0.0);
  xlu_set_ipar(e, XLU_IPAR_MEM_EXP, 1);
  xlu_get_ipar(e, XLU_IPAR_MEM_EXP, &v);
  EXPECT_EQ(v, 5);
  xlu_set_ipar(e, XLU_IPAR_MEM_EXP, 2);
  xlu_get_ipar(e, XLU_IPAR_MEM_EXP, &v);
  EXPECT_EQ(v, 2);
  EXPECT_EQ(xlu_set_ipar(e, XLU_IPAR_NUM_CANDITS, 0), VXERR_PARAMETER_OUT_OF_RANGE);
  EXPECT_EQ(xlu_set_ipar(e, 1006, 1), VXERR_UNABLE_TO_SET_PARAM);
  EXPECT_EQ(xlu_get_dpar(e, 1108, &d), VXERR_UNABLE_TO_SET_PARAM);
  EXPECT_EQ(xlu_get_iinfo(e, 3007, &v), -1);
  EXPECT_EQ(xlu_set_iinfo(e, 3002, 9), 0);
  xlu_get_iinfo(e, 3002, &v);
  EXPECT_EQ(v, 9);
  EXPECT_EQ(xlu_set_dinfo(e, 3101, 2.5), 0);
  EXPECT_EQ(xlu_get_dinfo(e, 3101, &d), 0);
  EXPECT_EQ(d, 2.5);
  EXPECT_EQ(xlu_get_dinfo(e, 3100, &d), -1);
  EXPECT_EQ(xlu_num_lnonz(e), -1);
  EXPECT_EQ(xlu_get_npcand(e), 10);
  EXPECT_EQ(xlu_create(nullptr, nullptr), nullptr);
  e->print_level = 3;
  testing::internal::CaptureStdout();
  xlu_disp_params(e);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  e->print_level = 4;
  testing::internal::CaptureStdout();
  xlu_disp_params(e);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2 + 15);
  EXPECT_EQ(xlu_get_wfact(e, 0, 0), 2);  // eta size equals the limit
}

TEST(XluFactorRecord, CreationSizes) {
  int n = 0;
  xlu_t holder{};
  holder.fac = xlu_fac_create(&n);
  ASSERT_NE(holder.fac, nullptr);
  EXPECT_EQ(holder.fac->n, 0);
  EXPECT_NE(holder.fac->lbeg, nullptr);
  xlu_fac_free(&holder);
  EXPECT_EQ(holder.fac, nullptr);
  n = -3;
  holder.fac = xlu_fac_create(&n);
  EXPECT_EQ(holder.fac->n, -3);
  EXPECT_EQ(holder.fac->lbeg, nullptr);
  xlu_fac_free(&holder);
  xlu_t* none = nullptr;
  EXPECT_EQ(xlu_delete(&none), 0);
}

TEST(GluStubs, RefusedAtCreationWithFixedAnswers) {
  int status = 0;
  EXPECT_EQ(glu_create(nullptr, &status), nullptr);
  EXPECT_EQ(status, VXERR_NOT_SUPPORTED);
  EXPECT_EQ(glu_set_ipar(nullptr, 1000, 3), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(glu_set_dpar(nullptr, 1101, 1e-9), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(glu_get_lu_stat(nullptr), 5);
  EXPECT_EQ(glu_get_npcand(nullptr), 10);
  EXPECT_EQ(glu_update(nullptr, 1), -1);
  EXPECT_EQ(glu_fact(nullptr, nullptr), 0);
  EXPECT_EQ(glu_num_lnonz(nullptr), 0);
  glu_delete(nullptr);

  double piv[4] = {0, 2.0, -8.0, 4.0};
  glu_t h{};
  h.m = 3;
  h.rank = 3;
  h.state = 1;
  h.upiv = piv;
  h.minpiv = 2.0;
  h.maxpiv = 8.0;
  EXPECT_EQ(glu_set_ipar(&h, 1000, 0), VXERR_PARAMETER_OUT_OF_RANGE);
  EXPECT_EQ(glu_set_ipar(&h, 1001, -1), 0);
  int v;
  glu_get_ipar(&h, 1001, &v);
  EXPECT_EQ(v, 500);
  EXPECT_EQ(glu_set_dpar(&h, 1103, -1), 0);
  double d;
  glu_get_dpar(&h, 1103, &d);
  EXPECT_EQ(d, 0.3);
  glu_get_dpar(&h, 1102, &d);
  EXPECT_EQ(d, 1e-8);
  EXPECT_EQ(glu_set_dpar(&h, 1104, 1), VXERR_UNABLE_TO_SET_PARAM);
  EXPECT_EQ(glu_get_lu_stat(&h), 0);
  EXPECT_EQ(glu_get_rcond(&h), 0.25);
  EXPECT_EQ(glu_get_condest1(&h), 4.0);
  EXPECT_NEAR(glu_get_condest4(&h), (std::log(2.0) + std::log(8.0) + std::log(4.0)) / 3, 1e-15);
  EXPECT_EQ(glu_get_iinfo(&h, 3007, &v), VXERR_INFO_NOT_AVAILABLE);
  h.rank = 2;
  EXPECT_EQ(glu_get_condest1(&h), 0.0);
  EXPECT_EQ(glu_get_condest2(&h), 4.0);
  int cnt;
  glu_get_singular_cnt(&h, &cnt);
  EXPECT_EQ(cnt, 1);

  const int begin[3] = {0, 2, 3}, index[3] = {4, 0, 2};
  const double value[3] = {1.5, 2.5, 3.5};
  glu_colsrc_t src{begin, index, value};
  int ci[4];
  double cv[4];
  ASSERT_EQ(glu_loadcol(&src, 1, ci, cv), 2);
  EXPECT_EQ(ci[1], 5);
  EXPECT_EQ(ci[2], 1);
  EXPECT_EQ(cv[2], 2.5);
}

}  // namespace
