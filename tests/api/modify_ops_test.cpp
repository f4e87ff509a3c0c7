// Black-box tests of the in-place modifications: each operation on a small
// loaded model, its error codes, and the data read back through the getters.
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "varno.h"

namespace {

class ModifyOps : public ::testing::Test {
 protected:
  // 6 rows ('L', rhs 10), 10 variables in [0, 10]; column 0 holds rows 1
  // and 5, column j > 0 holds row j % 6.
  void SetUp() override {
    int err = -1;
    env_ = VXcreateEnv(&err);
    ASSERT_NE(env_, nullptr);
    m_ = VXcreateModel(env_, &err);
    ASSERT_NE(m_, nullptr);
    std::vector<double> c(10, 1.0), b(6, 10.0), l(10, 0.0), u(10, 10.0), val;
    std::vector<char> t(6, 'L');
    std::vector<int> beg{0}, row;
    for (int j = 0; j < 10; j++) {
      if (j == 0) {
        row.push_back(1), row.push_back(5), val.push_back(1.0), val.push_back(5.0);
      } else {
        row.push_back(j % 6), val.push_back(j);
      }
      beg.push_back(static_cast<int>(row.size()));
    }
    ASSERT_EQ(VXloadLPData(m_, 6, 10, VX_MIN, 0.0, c.data(), b.data(), t.data(),
                           static_cast<int>(row.size()), beg.data(), nullptr, val.data(),
                           row.data(), l.data(), u.data()),
              0);
  }
  void TearDown() override {
    VXdeleteModel(&m_);
    VXdeleteEnv(&env_);
  }
  std::vector<int> ColumnRows(int j) {
    int nnz = 0;
    std::vector<int> rows(16);
    std::vector<double> val(16);
    EXPECT_EQ(VXgetLPVariableDataj(m_, j, nullptr, nullptr, nullptr, nullptr, &nnz, rows.data(),
                                   val.data()),
              0);
    rows.resize(nnz);
    return rows;
  }
  std::vector<int> NlpRows(int j) {
    int nnz = 0;
    std::vector<int> rows(16);
    EXPECT_EQ(VXgetNLPVariableDataj(m_, j, &nnz, rows.data(), nullptr), 0);
    rows.resize(nnz);
    return rows;
  }
  int Dim(int which) {
    int d[11] = {0};
    VXgetDimensions(m_, &d[0], &d[1], &d[2], &d[3], &d[4], &d[5], &d[6], &d[7], &d[8], &d[9],
                    &d[10]);
    return d[which];
  }
  pVXenv env_ = nullptr;
  pVXmodel m_ = nullptr;
};

TEST_F(ModifyOps, ModifyAjInsertsInRowOrderAndRestoresTheRowList) {
  int rows[] = {3, 1};
  double v[] = {7.0, 0.0};
  ASSERT_EQ(VXmodifyAj(m_, 0, 2, rows, v), 0);
  EXPECT_EQ(rows[0], 3);
  EXPECT_EQ(rows[1], 1);
  EXPECT_EQ(ColumnRows(0), (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(Dim(3), 12);  // the zero overwrote row 1 and stays stored
  int bad[] = {4, 4};
  EXPECT_EQ(VXmodifyAj(m_, 1, 2, bad, nullptr), VXERR_INDEX_DUPLICATE);
  EXPECT_EQ(ColumnRows(1), (std::vector<int>{1}));
  int out[] = {6};
  EXPECT_EQ(VXmodifyAj(m_, 1, 1, out, nullptr), VXERR_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(VXmodifyAj(m_, 10, 1, rows, nullptr), VXERR_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(VXmodifyAj(nullptr, 0, 1, rows, nullptr), VXERR_ILLEGAL_NULL_POINTER);
}

TEST_F(ModifyOps, ModifyAjGrowsColumnsWithoutRoomAndKeepsOtherColumns) {
  // Every column is packed; filling column 0 with all rows moves the rest.
  int rows[] = {0, 2, 3, 4};
  double v[] = {1, 2, 3, 4};
  ASSERT_EQ(VXmodifyAj(m_, 0, 4, rows, v), 0);
  EXPECT_EQ(ColumnRows(0), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  for (int j = 1; j < 10; j++) EXPECT_EQ(ColumnRows(j), (std::vector<int>{j % 6})) << j;
}

TEST_F(ModifyOps, DeleteAjRemovesListedEntriesOnly) {
  int none[] = {2};
  EXPECT_EQ(VXdeleteAj(m_, 0, 1, none), 0);
  EXPECT_EQ(Dim(3), 11);
  int rows[] = {5, 5, 0};
  ASSERT_EQ(VXdeleteAj(m_, 0, 3, rows), 0);
  EXPECT_EQ(ColumnRows(0), (std::vector<int>{1}));
  EXPECT_EQ(Dim(3), 10);
  int bad[] = {-1};
  EXPECT_EQ(VXdeleteAj(m_, 0, 1, bad), VXERR_INDEX_OUT_OF_RANGE);
  // A full column with rows listed out of order.
  int full[] = {0, 2, 3, 4, 5};
  ASSERT_EQ(VXmodifyAj(m_, 0, 5, full, nullptr), 0);
  int order[] = {2, 1, 5, 0};
  ASSERT_EQ(VXdeleteAj(m_, 0, 4, order), 0);
  EXPECT_EQ(order[1], 1);
  EXPECT_EQ(ColumnRows(0), (std::vector<int>{3, 4}));
}

TEST_F(ModifyOps, NonlinearEntriesFollowTheirMatrixEntries) {
  int desc[] = {4, 2}, dup[] = {2, 2};
  EXPECT_EQ(VXaddNLPAj(m_, 0, 2, desc, nullptr), VXERR_NOT_SORTED_ORDER);
  EXPECT_EQ(VXaddNLPAj(m_, 0, 2, dup, nullptr), VXERR_INDEX_DUPLICATE);
  int rows[] = {2, 5};
  ASSERT_EQ(VXaddNLPAj(m_, 0, 2, rows, nullptr), 0);
  EXPECT_EQ(NlpRows(0), (std::vector<int>{2, 5}));
  EXPECT_EQ(ColumnRows(0), (std::vector<int>{1, 2, 5}));
  EXPECT_EQ(Dim(6), 2);
  // An entry inserted before the nonlinear ones moves their positions along.
  int before[] = {0};
  ASSERT_EQ(VXmodifyAj(m_, 0, 1, before, nullptr), 0);
  EXPECT_EQ(NlpRows(0), (std::vector<int>{2, 5}));
  // Deleting a nonlinear entry drops it from the nonlinear structure too.
  int gone[] = {2};
  ASSERT_EQ(VXdeleteAj(m_, 0, 1, gone), 0);
  EXPECT_EQ(NlpRows(0), (std::vector<int>{5}));
  EXPECT_EQ(Dim(6), 1);
  // Nonlinear entries of a later column keep their rows when column 0 grows.
  int r3[] = {3};
  ASSERT_EQ(VXaddNLPAj(m_, 3, 1, r3, nullptr), 0);
  int all[] = {1, 2, 3, 4};
  ASSERT_EQ(VXmodifyAj(m_, 0, 4, all, nullptr), 0);
  EXPECT_EQ(NlpRows(3), (std::vector<int>{3}));
  EXPECT_EQ(NlpRows(0), (std::vector<int>{5}));
  // Rows deleted: positions renumbered, entries of removed rows gone.
  int del[] = {0, 5};
  ASSERT_EQ(VXdeleteConstraints(m_, 2, del), 0);
  EXPECT_EQ(NlpRows(0), (std::vector<int>{}));
  EXPECT_EQ(NlpRows(3), (std::vector<int>{2}));
  // Variables deleted: the nonlinear columns move with their variables.
  int dv[] = {1};
  ASSERT_EQ(VXdeleteVariables(m_, 1, dv), 0);
  EXPECT_EQ(NlpRows(2), (std::vector<int>{2}));
  EXPECT_EQ(Dim(6), 1);
}

TEST_F(ModifyOps, NonlinearObjectiveListStaysSorted) {
  int first[] = {1, 5, 9};
  ASSERT_EQ(VXaddNLPobj(m_, 3, first, nullptr), 0);
  int bad1[] = {5, 2}, bad2[] = {2, 2};
  EXPECT_EQ(VXaddNLPobj(m_, 2, bad1, nullptr), VXERR_NOT_SORTED_ORDER);
  EXPECT_EQ(VXaddNLPobj(m_, 2, bad2, nullptr), VXERR_INDEX_DUPLICATE);
  int more[] = {2, 5};
  double coef[] = {-3.0, 4.0};
  ASSERT_EQ(VXaddNLPobj(m_, 2, more, coef), 0);
  int n = 0, idx[10];
  double c[10];
  ASSERT_EQ(VXgetNLPObjectiveData(m_, &n, idx, c), 0);
  ASSERT_EQ(n, 4);
  EXPECT_EQ(std::vector<int>(idx, idx + 4), (std::vector<int>{1, 2, 5, 9}));
  EXPECT_EQ(c[2], 4.0);
  int del[] = {5, 3, 1};
  ASSERT_EQ(VXdeleteNLPobj(m_, 3, del), 0);
  ASSERT_EQ(VXgetNLPObjectiveData(m_, &n, idx, nullptr), 0);
  EXPECT_EQ(std::vector<int>(idx, idx + n), (std::vector<int>{2, 9}));
  int dv[] = {0};
  ASSERT_EQ(VXdeleteVariables(m_, 1, dv), 0);
  ASSERT_EQ(VXgetNLPObjectiveData(m_, &n, idx, nullptr), 0);
  EXPECT_EQ(std::vector<int>(idx, idx + n), (std::vector<int>{1, 8}));
}

TEST_F(ModifyOps, QuadraticTermsAddedMergedAndDeleted) {
  int r0[] = {-1}, a0[] = {0}, b0[] = {0};
  double c0[] = {1.0};
  ASSERT_EQ(VXaddQCterms(m_, 1, r0, a0, b0, c0), 0);
  EXPECT_EQ(VXaddQCterms(m_, 1, r0, a0, b0, c0), VXERR_DATA_TERM_EXIST);
  int r[] = {3, 3}, a[] = {0, 1}, b[] = {1, 0};
  double c[] = {2.0, 4.0};
  ASSERT_EQ(VXaddQCterms(m_, 2, r, a, b, c), 0);
  int qn = 0, qr[4] = {9, 9, 9, 9}, q1[4], q2[4];
  double qc[4];
  EXPECT_EQ(Dim(4), 2);
  ASSERT_EQ(VXgetQCDatai(m_, 3, &qn, q1, q2, qc), 0);
  ASSERT_EQ(qn, 1);
  EXPECT_EQ(q1[0], 0);
  EXPECT_EQ(q2[0], 1);
  EXPECT_EQ(qc[0], 3.0);
  int bad[] = {6};
  EXPECT_EQ(VXaddQCterms(m_, 1, bad, a, b, c), VXERR_ROW_INDEX_OUT_OF_RANGE);
  int r4[] = {4}, badc[] = {10};
  EXPECT_EQ(VXaddQCterms(m_, 1, r4, badc, b, c), VXERR_COL_INDEX_OUT_OF_RANGE);
  // Row 2 sits between the objective and row 3: deleting it renumbers row 3.
  int del[] = {2};
  ASSERT_EQ(VXdeleteConstraints(m_, 1, del), 0);
  ASSERT_EQ(VXgetQCDatai(m_, 2, &qn, q1, q2, qc), 0);
  EXPECT_EQ(qn, 1);
  ASSERT_EQ(VXgetQCData(m_, qr, q1, q2, qc), 0);
  EXPECT_EQ(qr[1], 2);
  int drow[] = {2};
  ASSERT_EQ(VXdeleteQCterms(m_, 1, drow), 0);
  EXPECT_EQ(Dim(4), 1);
  // The row may receive terms again.
  int again[] = {2};
  ASSERT_EQ(VXaddQCterms(m_, 1, again, a0, b0, c0), 0);
  EXPECT_EQ(Dim(4), 2);
  // Deleting variable 0 removes every term that uses it.
  int dv[] = {0};
  ASSERT_EQ(VXdeleteVariables(m_, 1, dv), 0);
  EXPECT_EQ(Dim(4), 0);
}

TEST_F(ModifyOps, ConesAddedCheckedDeletedAndRenumbered) {
  const char bad_e[] = {'E'};
  int beg4[] = {0, 4}, cols4[] = {0, 1, 2, 3};
  EXPECT_EQ(VXaddCones(m_, 1, bad_e, nullptr, nullptr, beg4, cols4), VXERR_COL_NONZCOUNT);
  const char p[] = {'P'};
  int beg3[] = {0, 3};
  EXPECT_EQ(VXaddCones(m_, 1, p, nullptr, nullptr, beg3, cols4), VXERR_BAD_CONSTRAINT_TYPE);
  const char two_q[] = {'Q', 'Q'};
  int beg22[] = {0, 2, 4}, shared[] = {0, 1, 1, 2};
  EXPECT_EQ(VXaddCones(m_, 2, two_q, nullptr, nullptr, beg22, shared), VXERR_COL_INDEX_OUT_OF_RANGE);
  const char types[] = {'Q', 'R', 'Q'};
  int beg[] = {0, 3, 5, 7}, cols[] = {0, 1, 2, 3, 4, 5, 6};
  char n0[] = "k0", n1[] = "k1", n2[] = "k2";
  char *names[] = {n0, n1, n2};
  ASSERT_EQ(VXaddCones(m_, 3, types, nullptr, names, beg, cols), 0);
  int idx = -1;
  ASSERT_EQ(VXgetConeIndex(m_, "k2", &idx), 0);
  EXPECT_EQ(idx, 2);
  char t = 0;
  double alpha = -1;
  int nnz = 0, mem[8];
  ASSERT_EQ(VXgetConeDatai(m_, 0, &t, &alpha, &nnz, mem), 0);
  EXPECT_EQ(alpha, 0.0);  // no parameter given: 0
  // Variables of existing cones cannot join a new cone; others can.
  const char q[] = {'Q'};
  int b1[] = {0, 1}, used[] = {4};
  EXPECT_EQ(VXaddCones(m_, 1, q, nullptr, nullptr, b1, used), VXERR_COL_INDEX_OUT_OF_RANGE);
  // Turning cone 0 into a power cone on {0, 1, 7}.
  int pc[] = {0, 1, 7};
  ASSERT_EQ(VXmodifyCone(m_, 'P', 0, 3, pc, 0.5), 0);
  ASSERT_EQ(VXgetConeDatai(m_, 0, &t, &alpha, &nnz, mem), 0);
  EXPECT_EQ(t, 'P');
  EXPECT_EQ(alpha, 0.5);
  EXPECT_EQ(std::vector<int>(mem, mem + nnz), (std::vector<int>{0, 1, 7}));
  int taken[] = {0, 1, 3};
  EXPECT_EQ(VXmodifyCone(m_, 'P', 0, 3, taken, 0.5), VXERR_COL_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(VXaddCones(m_, 1, q, nullptr, nullptr, b1, used), VXERR_COL_INDEX_OUT_OF_RANGE);
  // Variable 2 is free again after the modification.
  int two[] = {2};
  ASSERT_EQ(VXaddCones(m_, 1, q, nullptr, nullptr, b1, two), 0);
  // Deleting the first member of a 'Q' cone deletes it; another member shortens it.
  int d3[] = {5};
  ASSERT_EQ(VXdeleteVariables(m_, 1, d3), 0);  // old cone 2 {5, 6}: first member gone
  EXPECT_EQ(Dim(2), 3);
  ASSERT_EQ(VXgetConeDatai(m_, 1, &t, nullptr, &nnz, mem), 0);
  EXPECT_EQ(t, 'R');
  EXPECT_EQ(std::vector<int>(mem, mem + nnz), (std::vector<int>{3, 4}));
  ASSERT_EQ(VXgetConeIndex(m_, "k1", &idx), 0);
  EXPECT_EQ(idx, 1);
  int dc[] = {0, 2, 2, 9};
  ASSERT_EQ(VXdeleteCones(m_, 4, dc), 0);
  EXPECT_EQ(Dim(2), 1);
  ASSERT_EQ(VXgetConeDatai(m_, 0, &t, nullptr, &nnz, mem), 0);
  EXPECT_EQ(t, 'R');
  int last[] = {0};
  ASSERT_EQ(VXdeleteCones(m_, 1, last), 0);
  EXPECT_EQ(Dim(2), 0);
  EXPECT_EQ(Dim(5), 0);
  ASSERT_EQ(VXaddCones(m_, 1, q, nullptr, nullptr, b1, two), 0);
  EXPECT_EQ(Dim(2), 1);
}

TEST_F(ModifyOps, SetsAddedWithCardinalityAndDeletedInOrder) {
  const char t5[] = {5}, tc[] = {'1'};
  int b1[] = {0, 1}, c1[] = {0};
  EXPECT_EQ(VXaddSETS(m_, 1, t5, nullptr, b1, c1), VXERR_BAD_CONSTRAINT_TYPE);
  EXPECT_EQ(VXaddSETS(m_, 1, tc, nullptr, b1, c1), VXERR_BAD_CONSTRAINT_TYPE);
  const char t2[] = {2};
  EXPECT_EQ(VXaddSETS(m_, 1, t2, nullptr, b1, c1), VXERR_COL_NONZCOUNT);
  const char t1[] = {1};
  int b2[] = {0, 2}, dup[] = {3, 3};
  EXPECT_EQ(VXaddSETS(m_, 1, t1, nullptr, b2, dup), VXERR_COL_INDEX_OUT_OF_RANGE);
  // Four sets: SOS1 {0,1,2}, SOS2 {3,4}, card {5,6} with 1, SOS3 {7}.
  const char types[] = {1, 2};
  int beg[] = {0, 3, 5}, cols[] = {0, 1, 2, 3, 4};
  ASSERT_EQ(VXaddSETS(m_, 2, types, nullptr, beg, cols), 0);
  const char more[] = {4, 3};
  int card[] = {1, 0}, mb[] = {0, 2, 3}, mc[] = {5, 6, 7};
  ASSERT_EQ(VXaddSETS(m_, 2, more, card, mb, mc), 0);
  int ns = 0, nn = 0, cards[4], sizes[4], sb[5], sv[8];
  char st[4];
  ASSERT_EQ(VXgetSETSData(m_, &ns, &nn, st, cards, sizes, sb, sv), 0);
  ASSERT_EQ(ns, 4);
  EXPECT_EQ(nn, 8);
  EXPECT_EQ(cards[2], 1);
  // Per-set states stay with their sets.
  ASSERT_EQ(VXsetSETSStatei(m_, 3, 0), 0);
  // Deleting variable 3 leaves SOS2 {4} with one member: it is removed.
  int dv[] = {3};
  ASSERT_EQ(VXdeleteVariables(m_, 1, dv), 0);
  ASSERT_EQ(VXgetSETSData(m_, &ns, &nn, st, cards, sizes, sb, sv), 0);
  ASSERT_EQ(ns, 3);
  EXPECT_EQ(st[1], 4);
  EXPECT_EQ(cards[1], 1);
  EXPECT_EQ(std::vector<int>(sv, sv + nn), (std::vector<int>{0, 1, 2, 4, 5, 6}));
  // Deleting variable 0 leaves SOS1 {0,1} with two members.
  int d0[] = {0};
  ASSERT_EQ(VXdeleteVariables(m_, 1, d0), 0);
  ASSERT_EQ(VXgetSETSData(m_, &ns, &nn, st, cards, sizes, sb, sv), 0);
  ASSERT_EQ(ns, 3);
  EXPECT_EQ(sizes[0], 2);
  int ds[] = {1, 1, 7};
  ASSERT_EQ(VXdeleteSETS(m_, 3, ds), 0);
  ASSERT_EQ(VXgetSETSData(m_, &ns, &nn, st, cards, sizes, sb, sv), 0);
  ASSERT_EQ(ns, 2);
  EXPECT_EQ(st[0], 1);
  EXPECT_EQ(st[1], 3);
  EXPECT_EQ(VXsetSETSStatei(m_, 1, 1), 0);
  // Modifying a set checks type, count and repeated members.
  int m2[] = {1, 2, 3};
  EXPECT_EQ(VXmodifySET(m_, 5, 0, 3, m2), VXERR_BAD_CONSTRAINT_TYPE);
  EXPECT_EQ(VXmodifySET(m_, 2, 0, 1, m2), VXERR_COL_NONZCOUNT);
  int rep[] = {1, 1};
  EXPECT_EQ(VXmodifySET(m_, 2, 0, 2, rep), VXERR_INDEX_DUPLICATE);
  int grow[] = {1, 2, 3, 4, 5};
  ASSERT_EQ(VXmodifySET(m_, 2, 0, 5, grow), 0);
  ASSERT_EQ(VXgetSETSData(m_, &ns, &nn, st, cards, sizes, sb, sv), 0);
  EXPECT_EQ(std::vector<int>(sv, sv + nn), (std::vector<int>{1, 2, 3, 4, 5, 5}));
  int all[] = {0, 1};
  ASSERT_EQ(VXdeleteSETS(m_, 2, all), 0);
  ASSERT_EQ(VXgetSETSData(m_, &ns, &nn, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(ns, 0);
  EXPECT_EQ(nn, 0);
}

TEST_F(ModifyOps, SemicontinuousListEditedAndRenumbered) {
  int v[] = {0};
  double u[] = {5.0};
  EXPECT_EQ(VXmodifySemiContVars(m_, 1, v, nullptr, u), VXERR_COL_INDEX_OUT_OF_RANGE);
  int sv[] = {5, 7};
  double sl[] = {2.0, 3.0}, su[] = {8.0, 9.0};
  ASSERT_EQ(VXloadSemiContData(m_, 2, sv, sl, su), 0);
  double neg[] = {-1.0};
  EXPECT_EQ(VXmodifySemiContVars(m_, 1, v, neg, u), VXERR_BOUND_OUT_OF_RANGE);
  ASSERT_EQ(VXmodifySemiContVars(m_, 1, v, nullptr, u), 0);
  int n = 0, vars[4];
  double l[4], uu[4];
  ASSERT_EQ(VXgetSemiContData(m_, &n, vars, l, uu), 0);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(vars[2], 0);
  EXPECT_EQ(l[2], 1.0);
  EXPECT_EQ(uu[2], 5.0);
  double lb = -1;
  ASSERT_EQ(VXgetLowerBoundj(m_, 0, &lb), 0);
  EXPECT_EQ(lb, 0.0);
  // Bounds of semicontinuous variables are refused while the list applies.
  double one = 1.0;
  EXPECT_EQ(VXmodifyUpperBounds(m_, 1, sv, &one), VXERR_BOUND_OUT_OF_RANGE);
  int d0[] = {0};
  ASSERT_EQ(VXdeleteVariables(m_, 1, d0), 0);
  ASSERT_EQ(VXgetSemiContData(m_, &n, vars, l, uu), 0);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(vars[0], 4);
  EXPECT_EQ(vars[1], 6);
  int pos[] = {0, 0, 9};
  ASSERT_EQ(VXdeleteSemiContVars(m_, 3, pos), 0);
  ASSERT_EQ(VXgetSemiContData(m_, &n, vars, l, uu), 0);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(vars[0], 6);
  EXPECT_EQ(l[0], 3.0);
}

TEST_F(ModifyOps, RowDeletionValidatesFirstAndCarriesRanges) {
  int dup[] = {1, 4, 1};
  EXPECT_EQ(VXdeleteConstraints(m_, 3, dup), VXERR_INDEX_DUPLICATE);
  EXPECT_EQ(Dim(1), 6);
  int out[] = {1, 6};
  EXPECT_EQ(VXdeleteConstraints(m_, 2, out), VXERR_INDEX_OUT_OF_RANGE);
  double rhs[] = {0, 1, 2, 3, 4, 5};
  int all[] = {0, 1, 2, 3, 4, 5};
  ASSERT_EQ(VXmodifyRHS(m_, 6, all, rhs), 0);
  int a[] = {4, 1};
  ASSERT_EQ(VXdeleteConstraints(m_, 2, a), 0);
  std::vector<double> b(4);
  ASSERT_EQ(VXgetLPData(m_, nullptr, nullptr, nullptr, b.data(), nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(b, (std::vector<double>{0, 2, 3, 5}));
  EXPECT_EQ(ColumnRows(0), (std::vector<int>{3}));
  EXPECT_EQ(ColumnRows(1), (std::vector<int>{}));
  int every[] = {0, 1, 2, 3};
  ASSERT_EQ(VXdeleteConstraints(m_, 4, every), 0);
  EXPECT_EQ(Dim(1), 0);
  EXPECT_EQ(Dim(3), 0);
  EXPECT_EQ(VXdeleteConstraints(m_, 1, every), 0);  // no rows left: nothing to do
}

TEST_F(ModifyOps, AddedRowsAndColumnsKeepNamesOfTheirKind) {
  // A model without names stays without names when none are given.
  const char t[] = {'G'};
  ASSERT_EQ(VXaddConstraints(m_, 1, t, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  int len = -1;
  ASSERT_EQ(VXgetDimensions(m_, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, &len, nullptr, nullptr),
            0);
  char vn[] = "newvar";
  char *names[] = {vn};
  const char ty[] = {'X'};
  EXPECT_EQ(VXaddVariables(m_, 1, ty, names, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr),
            VXERR_PARAMETER_OUT_OF_RANGE);
  EXPECT_EQ(Dim(0), 10);
  ASSERT_EQ(VXaddVariables(m_, 1, nullptr, names, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr),
            0);
  char buf[64] = "x";
  ASSERT_EQ(VXgetVariableNamej(m_, 0, buf), 0);
  EXPECT_STREQ(buf, "");
  ASSERT_EQ(VXgetVariableNamej(m_, 10, buf), 0);
  EXPECT_STREQ(buf, "newvar");
  double u = -1;
  ASSERT_EQ(VXgetUpperBoundj(m_, 10, &u), 0);
  EXPECT_EQ(u, 1e30);
  char rn[] = "newrow";
  char *rnames[] = {rn};
  ASSERT_EQ(VXaddConstraints(m_, 1, t, rnames, nullptr, nullptr, nullptr, nullptr), 0);
  ASSERT_EQ(VXgetConstraintNamei(m_, 7, buf), 0);
  EXPECT_STREQ(buf, "newrow");
  const char lower[] = {'g'};
  EXPECT_EQ(VXaddConstraints(m_, 1, lower, nullptr, nullptr, nullptr, nullptr, nullptr),
            VXERR_BAD_CONSTRAINT_TYPE);
  EXPECT_EQ(Dim(1), 8);
}

TEST_F(ModifyOps, BasisCarriedOverAndChecked) {
  std::vector<int> cs(10, -1), rs(6);
  for (int i = 0; i < 6; i++) rs[i] = i;
  cs[2] = -3;
  EXPECT_EQ(VXloadBasis(m_, cs.data(), rs.data()), VXERR_BASIS_BOUND_MISMATCH);
  cs[2] = -2;
  rs[3] = -2;
  EXPECT_EQ(VXloadBasis(m_, cs.data(), rs.data()), VXERR_INTERNAL_ERROR);
  rs[3] = 3;
  ASSERT_EQ(VXloadBasis(m_, cs.data(), rs.data()), 0);
  const char tt[] = {'L', 'G'};
  ASSERT_EQ(VXaddConstraints(m_, 2, tt, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  double l[] = {-5, 0, -1e30, -1e30}, u[] = {1, 1e30, 1e30, 4};
  ASSERT_EQ(VXaddVariables(m_, 4, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           l, u),
            0);
  std::vector<int> gc(14), gr(8);
  ASSERT_EQ(VXgetBasis(m_, gc.data(), gr.data()), 0);
  EXPECT_EQ(gr[6], 6);
  EXPECT_EQ(gr[7], 7);
  EXPECT_EQ(std::vector<int>(gc.begin() + 10, gc.end()), (std::vector<int>{-2, -1, -3, -2}));
  // Deleting a row whose slack is basic keeps the basis, compacted.
  int r2[] = {2};
  ASSERT_EQ(VXdeleteConstraints(m_, 1, r2), 0);
  ASSERT_EQ(VXgetBasis(m_, gc.data(), gr.data()), 0);
  EXPECT_EQ(gr[2], 3);
  // Deleting nonbasic columns keeps it; deleting none of the basics too.
  int c0[] = {0};
  ASSERT_EQ(VXdeleteVariables(m_, 1, c0), 0);
  ASSERT_EQ(VXgetBasis(m_, gc.data(), gr.data()), 0);
  EXPECT_EQ(gc[1], -2);
  // A bound change on a nonbasic variable at its lower bound follows the bound.
  int j[] = {0};
  double none[] = {-1e35};
  ASSERT_EQ(VXmodifyLowerBounds(m_, 1, j, none), 0);
  double lb = 0;
  ASSERT_EQ(VXgetLowerBoundj(m_, 0, &lb), 0);
  EXPECT_EQ(lb, -1e30);
  ASSERT_EQ(VXgetBasis(m_, gc.data(), gr.data()), 0);
  EXPECT_EQ(gc[0], -2);
  ASSERT_EQ(VXloadBasis(m_, nullptr, nullptr), 0);
  EXPECT_NE(VXgetBasis(m_, gc.data(), gr.data()), 0);
}

TEST_F(ModifyOps, PrioritiesLoadedAndReadFromFile) {
  std::vector<int> p(10, 1);
  p[1] = -1;
  EXPECT_EQ(VXloadVarPriorities(m_, p.data()), VXERR_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(VXloadVarPriorities(m_, nullptr), 0);
  EXPECT_EQ(VXreadVarPriorities(m_, "/nonexistent/dir/prio.pri"), VXERR_CANNOT_OPEN_FILE);
  std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "_modify_prio.pri";
  FILE *f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("  X1    3\n  bad line\n  X2  0\n  Y9  4\n", f);
  std::fclose(f);
  EXPECT_EQ(VXreadVarPriorities(m_, path.c_str()), VXERR_INFO_NOT_AVAILABLE);  // no names
  std::vector<std::string> nm;
  std::vector<char *> np;
  for (int j = 0; j < 10; j++) nm.push_back("X" + std::to_string(j));
  for (auto &s : nm) np.push_back(s.data());
  ASSERT_EQ(VXloadNameData(m_, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, np.data(),
                           nullptr),
            0);
  EXPECT_EQ(VXreadVarPriorities(m_, path.c_str()), VXERR_COL_TOKEN_NOT_FOUND);
  std::remove(path.c_str());
}

TEST_F(ModifyOps, InformationItemsFollowTheChanges) {
  int v = -1;
  ASSERT_EQ(VXgetInfo(m_, VX_IINFO_NUM_CONS_L, &v), 0);
  EXPECT_EQ(v, 6);
  int r[] = {0, 1};
  const char g[] = {'G', 'E'};
  ASSERT_EQ(VXmodifyConstraintType(m_, 2, r, g), 0);
  ASSERT_EQ(VXgetInfo(m_, VX_IINFO_NUM_CONS_L, &v), 0);
  EXPECT_EQ(v, 4);
  ASSERT_EQ(VXaddVariables(m_, 2, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr),
            0);
  ASSERT_EQ(VXgetInfo(m_, VX_IINFO_NUM_VARS, &v), 0);
  EXPECT_EQ(v, 12);
  int d[] = {0, 1, 2};
  ASSERT_EQ(VXdeleteVariables(m_, 3, d), 0);
  ASSERT_EQ(VXgetInfo(m_, VX_IINFO_NUM_VARS, &v), 0);
  EXPECT_EQ(v, 9);
  ASSERT_EQ(VXgetInfo(m_, VX_IINFO_NUM_NONZ, &v), 0);
  EXPECT_EQ(v, 7);
  const char t[] = {'I', 'B'};
  int j[] = {0, 1};
  ASSERT_EQ(VXmodifyVariableType(m_, 2, j, t), 0);
  ASSERT_EQ(VXgetInfo(m_, VX_IINFO_NUM_INT, &v), 0);
  EXPECT_EQ(v, 1);
  ASSERT_EQ(VXgetInfo(m_, VX_IINFO_NUM_BIN, &v), 0);
  EXPECT_EQ(v, 1);
}

TEST_F(ModifyOps, NullModelAndEmptyCounts) {
  int i[] = {0};
  double v[] = {1.0};
  const char t[] = {'C'};
  EXPECT_EQ(VXmodifyVariableType(nullptr, 1, i, t), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXmodifyVariableType(nullptr, 0, i, t), 0);
  EXPECT_EQ(VXmodifyRHS(nullptr, 1, i, v), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXmodifyRHS(nullptr, 0, i, v), 0);
  EXPECT_EQ(VXmodifyLowerBounds(nullptr, 1, i, v), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXmodifyObjective(nullptr, 0, i, v), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXdeleteConstraints(nullptr, 0, i), 0);
  EXPECT_EQ(VXdeleteConstraints(nullptr, 1, i), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXdeleteVariables(nullptr, 1, i), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXaddConstraints(nullptr, 1, t, nullptr, nullptr, nullptr, nullptr, nullptr),
            VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXaddVariables(m_, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr),
            0);
  EXPECT_EQ(VXaddCones(nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(VXaddSETS(nullptr, 0, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(VXdeleteQCterms(m_, 1, i), VXERR_INFO_NOT_AVAILABLE);
  // A model without data has no arrays to change.
  int err = 0;
  pVXmodel empty = VXcreateModel(env_, &err);
  EXPECT_EQ(VXmodifyLowerBounds(empty, 1, i, v), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXmodifyRHS(empty, 1, i, v), VXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(VXdeleteConstraints(empty, 1, i), 0);
  VXdeleteModel(&empty);
}

}  // namespace
