// Built-in column LU (core 3) on its own: record, counters, refactorization
// advice, packed and dense solves, the eta file and vector exchange.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "lu/builtin_lu.h"

namespace {

struct Cols {
  std::vector<std::vector<int>> ind;
  std::vector<std::vector<double>> val;
  std::vector<spx_col_t> col;
  // Columns given densely, column by column (m rows each).
  Cols(int m, const std::vector<std::vector<double>> &cols) {
    ind.resize(cols.size());
    val.resize(cols.size());
    col.resize(cols.size());
    for (size_t j = 0; j < cols.size(); j++) {
      for (int i = 0; i < m; i++)
        if (cols[j][i] != 0.0) {
          ind[j].push_back(i);
          val[j].push_back(cols[j][i]);
        }
      col[j].len = (int)ind[j].size();
      col[j].ind = ind[j].empty() ? nullptr : ind[j].data();
      col[j].val = val[j].empty() ? nullptr : val[j].data();
    }
  }
};

struct Vec {
  std::vector<int> ind;
  std::vector<double> val;
  spvec_t v{};
  explicit Vec(int m) : ind(m + 1, 0), val(m + 1, 0.0) {
    v.ind = ind.data();
    v.val = val.data();
  }
};

TEST(BuiltinLU, CreationAndCounters) {
  Cols c(3, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
  int err = -1;
  clu_t *clu = clu_create(c.col.data(), 3, 3, 3, 5, 10, &err);
  ASSERT_NE(clu, nullptr);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(clu->max_eta, 20);  // at least 20 even for a small frequency
  EXPECT_EQ(clu_get_lu_stat(clu), 5);
  const int head[3] = {0, 1, 2};
  ASSERT_EQ(clu_fact(clu, c.col.data(), head), 0);
  EXPECT_EQ(clu_get_lu_stat(clu), 0);
  EXPECT_EQ(clu_num_lnonz(clu), 3);  // unit diagonal counted
  EXPECT_EQ(clu->sparse_ratio, 3);   // min(m, 5)
  EXPECT_EQ(clu_get_npcand(clu), 10);
  EXPECT_EQ(clu_get_rank(clu), 3);
  EXPECT_EQ(clu_get_rcond(clu), 1.0);
  int out = -9;
  EXPECT_EQ(clu_get_iinfo(clu, 3007, &out), 0);
  EXPECT_EQ(out, 1);
  EXPECT_EQ(clu_get_iinfo(clu, 3006, &out), 0);
  EXPECT_EQ(out, 1);
  out = -9;
  EXPECT_EQ(clu_get_iinfo(clu, 3015, &out), -1);
  EXPECT_EQ(out, -9);
  double d = 0;
  EXPECT_EQ(clu_get_dpar(clu, 2401, &d), 0);
  EXPECT_EQ(d, 2.220446049250313e-16);
  d = 7;
  EXPECT_EQ(clu_get_dpar(clu, 2404, &d), 2009);
  EXPECT_EQ(d, 7);
  clu_delete(&clu);
  EXPECT_EQ(clu, nullptr);
  clu_delete(&clu);  // null handle: nothing
}

TEST(BuiltinLU, RefactorizationAdvice) {
  Cols c(3, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
  int err = 0;
  clu_t *clu = clu_create(c.col.data(), 3, 3, 3, 5, 200, &err);
  ASSERT_NE(clu, nullptr);
  clu->neta = 40;
  EXPECT_EQ(clu_get_wfact(clu, 40, 50), 2);
  EXPECT_EQ(clu_get_wfact(clu, 200, 50), 0);  // neta <= 2k
  clu->neta = 120;
  clu->spsize = 1000;
  EXPECT_EQ(clu_get_wfact(clu, 200, 50), 10);
  clu->spsize = 0;
  EXPECT_EQ(clu_get_wfact(clu, 200, 50), 0);
  clu_delete(&clu);
}

TEST(BuiltinLU, SolvesAndEtaFile) {
  // B = [[2,1,0],[0,3,1],[1,0,4]] by columns; column 3 enters later.
  Cols c(3, {{2, 0, 1}, {1, 3, 0}, {0, 1, 4}, {1, 1, 1}});
  int err = 0;
  clu_t *clu = clu_create(c.col.data(), 3, 4, 9, 5, 200, &err);
  ASSERT_NE(clu, nullptr);
  int head[3] = {0, 1, 2};
  ASSERT_EQ(clu_fact(clu, c.col.data(), head), 0);

  // Empty input gives empty output.
  Vec in(3), out(3);
  in.v.count = 0;
  EXPECT_EQ(clu_do_ftran(clu, &in.v, &out.v), 0);
  EXPECT_EQ(out.v.count, 0);

  // alpha = B^-1 a_3 (packed input: packed output).
  in.v.count = 3;
  for (int i = 0; i < 3; i++) {
    in.ind[i] = i;
    in.val[i] = 1.0;
  }
  ASSERT_EQ(clu_do_ftran(clu, &in.v, &out.v), 0);
  ASSERT_GE(out.v.count, 0);
  double alpha[3] = {0, 0, 0};
  for (int k = 0; k < out.v.count; k++) alpha[out.v.ind[k]] = out.v.val[k];
  // B*alpha = (1,1,1)
  EXPECT_NEAR(2 * alpha[0] + 1 * alpha[1], 1.0, 1e-12);
  EXPECT_NEAR(3 * alpha[1] + 1 * alpha[2], 1.0, 1e-12);
  EXPECT_NEAR(1 * alpha[0] + 4 * alpha[2], 1.0, 1e-12);

  // Position 0 leaves; the pivot column has its pivot entry removed and is
  // held negated (sign flag set).
  Vec w(3);
  w.v.count = -1;
  for (int i = 0; i < 3; i++) w.val[i] = i == 0 ? 0.0 : -alpha[i];
  ASSERT_EQ(clu_update(clu, 1, &w.v, 0, 3, alpha[0]), 0);
  EXPECT_EQ(clu_eta_size(clu), 1);
  EXPECT_EQ(clu_num_spsize(clu), 3);
  head[0] = 3;

  // FTRAN of the entering column is now the unit vector of position 0.
  Vec in2(3), out2(3);
  in2.v.count = -1;
  for (int i = 0; i < 3; i++) in2.val[i] = 1.0;
  ASSERT_EQ(clu_do_ftran(clu, &in2.v, &out2.v), 0);
  ASSERT_EQ(out2.v.count, -1);
  EXPECT_NEAR(out2.val[0], 1.0, 1e-12);
  EXPECT_NEAR(out2.val[1], 0.0, 1e-12);
  EXPECT_NEAR(out2.val[2], 0.0, 1e-12);

  // BTRAN of e_1 gives row 1 of the new inverse: y'B = e_1'.
  Vec in3(3), out3(3);
  in3.v.count = 1;
  in3.ind[0] = 1;
  in3.val[0] = 1.0;
  ASSERT_EQ(clu_do_btran(clu, &in3.v, &out3.v), 0);
  double y[3] = {0, 0, 0};
  if (out3.v.count < 0)
    for (int i = 0; i < 3; i++) y[i] = out3.val[i];
  else
    for (int k = 0; k < out3.v.count; k++) y[out3.v.ind[k]] = out3.val[k];
  const double nb[3][3] = {{1, 1, 1}, {1, 3, 0}, {0, 1, 4}};
  for (int q = 0; q < 3; q++) {
    double s = 0;
    for (int r = 0; r < 3; r++) s += nb[q][r] * y[r];
    EXPECT_NEAR(s, q == 1 ? 1.0 : 0.0, 1e-12);
  }

  // A new factorization discards the eta file and counts its entries.
  ASSERT_EQ(clu_fact(clu, c.col.data(), head), 0);
  EXPECT_EQ(clu_eta_size(clu), 0);
  EXPECT_GT(clu_num_pnonz(clu), 0);
  clu_delete(&clu);
}

TEST(BuiltinLU, SingularBasisAndIdentityFlag) {
  Cols c(2, {{1, 2}, {2, 4}, {1, 0}, {0, 1}});
  int err = 0;
  clu_t *clu = clu_create(c.col.data(), 2, 2, 6, 5, 200, &err);
  ASSERT_NE(clu, nullptr);
  const int bad[2] = {0, 1};
  EXPECT_EQ(clu_fact(clu, c.col.data(), bad), CLU_SINGULAR);
  EXPECT_EQ(clu_get_lu_stat(clu), 4);
  const int slack[2] = {2, 3};
  ASSERT_EQ(clu_fact(clu, c.col.data(), slack), 0);
  clu->identity = 1;
  Vec in(2), out(2);
  in.v.count = -1;
  in.val[0] = 3;
  in.val[1] = -5;
  ASSERT_EQ(clu_do_ftran(clu, &in.v, &out.v), 0);
  EXPECT_EQ(out.val[0], 3);
  EXPECT_EQ(out.val[1], -5);
  clu_delete(&clu);
}

TEST(BuiltinLU, ListchgSwapsTwice) {
  int ia[2] = {1, 2}, ib[2] = {3, 4};
  double va[2] = {1, 2}, vb[2] = {3, 4};
  spvec_t a{2, ia, va, nullptr, 0, 5, 6};
  spvec_t b{-1, ib, vb, nullptr, 1, 7, 8};
  listchg(&a, &b);
  EXPECT_EQ(a.count, -1);
  EXPECT_EQ(a.ind, ib);
  EXPECT_EQ(a.dense_results, 7u);
  EXPECT_EQ(a.keep_sparse, 0);  // other fields stay
  listchg(&a, &b);
  EXPECT_EQ(a.count, 2);
  EXPECT_EQ(a.val, va);
  EXPECT_EQ(b.sparse_results, 8u);
}

}  // namespace
