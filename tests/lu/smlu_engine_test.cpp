// Sparse Markowitz LU engine internals: storage growth and compaction, the
// threshold steps, sparse solves against dense ones on very sparse
// right-hand sides, Forrest-Tomlin and product-form update sequences, and
// the guards against bad spikes and pivots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "lu/smlu_engine.h"

namespace {

// Square sparse matrix by columns, served through the column callback.
struct Cols {
  int n = 0;
  std::vector<std::vector<int>> ind;
  std::vector<std::vector<double>> val;
  explicit Cols(int n_, int ncols = -1)
      : n(n_), ind(ncols < 0 ? n_ : ncols), val(ncols < 0 ? n_ : ncols) {}
  void add(int i, int j, double v) {
    ind[j].push_back(i);
    val[j].push_back(v);
  }
  static int getcol(void *user, int j, int **ri, double **rv) {
    Cols *m = static_cast<Cols *>(user);
    *ri = m->ind[j].data();
    *rv = m->val[j].data();
    return (int)m->ind[j].size();
  }
  // Random nonsingular sparse matrix: a strong diagonal (permuted rows)
  // and `extra` random entries per column.
  static Cols random(int n, int extra, unsigned seed) {
    Cols m(n);
    std::mt19937 rng(seed);
    std::vector<int> perm(n);
    for (int i = 0; i < n; i++) perm[i] = i;
    std::shuffle(perm.begin(), perm.end(), rng);
    std::uniform_int_distribution<int> row(0, n - 1);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (int j = 0; j < n; j++) {
      m.add(perm[j], j, 4.0 + u(rng));
      for (int t = 0; t < extra; t++) {
        const int i = row(rng);
        bool dup = i == perm[j];
        for (int r : m.ind[j]) dup = dup || r == i;
        if (!dup) m.add(i, j, u(rng));
      }
    }
    return m;
  }
  // n rows; columns 0..n-1 a random nonsingular basis, n..3n-1 candidates.
  static Cols pool(int n, int extra, unsigned seed) {
    Cols a = random(n, extra, seed);
    Cols p(n, 3 * n);
    std::mt19937 rng(seed + 1);
    std::uniform_int_distribution<int> row(0, n - 1);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (int j = 0; j < n; j++) {
      p.ind[j] = a.ind[j];
      p.val[j] = a.val[j];
    }
    for (int j = n; j < 3 * n; j++) {
      const int l = 1 + (int)(rng() % 4);
      for (int t = 0; t < l; t++) {
        const int i = row(rng);
        bool dup = false;
        for (int r : p.ind[j]) dup = dup || r == i;
        if (!dup) p.add(i, j, u(rng) + (t == 0 ? 2.0 : 0.0));
      }
    }
    return p;
  }
};

struct Engine {
  slu_t *slu = nullptr;
  std::vector<int> head;
  explicit Engine(Cols *m) : head(m->n) {
    int st = -1;
    slu = slu_create(m->n, m, Cols::getcol, &st);
    EXPECT_EQ(st, 0);
    for (int j = 0; j < m->n; j++) head[j] = j;
  }
  ~Engine() { slu_delete(&slu); }
  int factor() { return slu_do_factor(slu, head.data()); }
};

// Owned vector record of n + 1 entries.
struct Vec {
  std::vector<int> ind;
  std::vector<double> val;
  spvec_t v{};
  explicit Vec(int n) : ind(n + 1, 0), val(n + 1, 0.0) {
    v.ind = ind.data();
    v.val = val.data();
  }
  void packed(const std::vector<std::pair<int, double>> &e) {
    v.count = 0;
    for (auto &p : e) {
      ind[v.count] = p.first;
      val[v.count] = p.second;
      v.count++;
    }
  }
  void dense(const std::vector<double> &d) {
    for (size_t i = 0; i < d.size(); i++) val[i] = d[i];
    v.count = -1;
  }
  std::vector<double> to_dense(int n) const {
    std::vector<double> d(n, 0.0);
    if (v.count < 0)
      for (int i = 0; i < n; i++) d[i] = val[i];
    else
      for (int k = 0; k < v.count; k++) d[ind[k]] += val[k];
    return d;
  }
};

// Largest |B x - b| (forward) or |B' y - c| (backward) for the basis head.
double residual(const Cols &m, const std::vector<int> &head, const std::vector<double> &x,
                const std::vector<double> &b, bool transposed) {
  const int n = m.n;
  std::vector<double> r(n, 0.0);
  if (!transposed) {
    for (int k = 0; k < n; k++)
      for (size_t t = 0; t < m.ind[head[k]].size(); t++)
        r[m.ind[head[k]][t]] += m.val[head[k]][t] * x[k];
  } else {
    for (int k = 0; k < n; k++)
      for (size_t t = 0; t < m.ind[head[k]].size(); t++)
        r[k] += m.val[head[k]][t] * x[m.ind[head[k]][t]];
  }
  double worst = 0.0;
  for (int i = 0; i < n; i++) worst = std::max(worst, std::fabs(r[i] - b[i]));
  return worst;
}

std::vector<double> sparse_rhs(int n, std::mt19937 &rng, int nnz,
                               std::vector<std::pair<int, double>> *packed) {
  std::uniform_int_distribution<int> pos(0, n - 1);
  std::uniform_real_distribution<double> u(0.5, 2.0);
  std::vector<double> d(n, 0.0);
  packed->clear();
  while ((int)packed->size() < nnz) {
    const int i = pos(rng);
    if (d[i] != 0.0) continue;
    d[i] = u(rng);
    packed->push_back({i, d[i]});
  }
  return d;
}

// Solves one very sparse right-hand side forward and backward, sparse and
// dense, and checks that both agree and have small residuals.
void check_sparse_equals_dense(Engine &e, Cols &m, std::mt19937 &rng, int nnz) {
  const int n = m.n;
  std::vector<std::pair<int, double>> pk;
  const std::vector<double> b = sparse_rhs(n, rng, nnz, &pk);
  for (int back = 0; back < 2; back++) {
    Vec in(n), out_s(n), out_d(n);
    in.packed(pk);
    const std::vector<int> in_ind(in.ind);
    const std::vector<double> in_val(in.val);
    int rs, rd;
    if (!back) {
      rs = slu_do_ftran_ss(e.slu, &in.v, &out_s.v, 0);
      rd = slu_do_ftran_sd(e.slu, &in.v, &out_d.v, 0);
    } else {
      rs = slu_do_btran_ss(e.slu, &in.v, &out_s.v);
      rd = slu_do_btran_sd(e.slu, &in.v, &out_d.v);
    }
    ASSERT_EQ(rs, 0);
    ASSERT_EQ(rd, 0);
    EXPECT_GE(out_s.v.count, 1);
    EXPECT_EQ(out_d.v.count, -1);
    // The caller's input survives the solves.
    EXPECT_EQ(in.ind, in_ind);
    EXPECT_EQ(in.val, in_val);
    const auto xs = out_s.to_dense(n);
    const auto xd = out_d.to_dense(n);
    for (int i = 0; i < n; i++) ASSERT_NEAR(xs[i], xd[i], 1e-10 * (1.0 + std::fabs(xd[i])));
    EXPECT_LT(residual(m, e.head, xs, b, back == 1), 1e-9);
    // Listed entries are distinct.
    std::vector<int> seen(n, 0);
    for (int k = 0; k < out_s.v.count; k++) ASSERT_EQ(seen[out_s.ind[k]]++, 0);
  }
}

// Replaces basis position p by column q of the pool through a saved
// forward solve; returns the update status. p < 0 takes the position of
// the largest entry of the solved column, as a ratio test with a stability
// filter would, so the bases stay well conditioned.
int replace(Engine &e, Cols &pool, int q, int p, bool dense_input = false) {
  const int n = pool.n;
  Vec in(n), out(n);
  if (dense_input) {
    std::vector<double> d(n, 0.0);
    for (size_t t = 0; t < pool.ind[q].size(); t++) d[pool.ind[q][t]] = pool.val[q][t];
    in.dense(d);
  } else {
    std::vector<std::pair<int, double>> pk;
    for (size_t t = 0; t < pool.ind[q].size(); t++) pk.push_back({pool.ind[q][t], pool.val[q][t]});
    in.packed(pk);
  }
  const int rc = slu_do_ftran_ss(e.slu, &in.v, &out.v, 1);
  if (rc != 0) return rc;
  const auto alpha = out.to_dense(n);
  if (p < 0) {
    p = 0;
    for (int i = 1; i < n; i++)
      if (std::fabs(alpha[i]) > std::fabs(alpha[p])) p = i;
  }
  if (std::fabs(alpha[p]) < 1e-3) return -1;
  slu_set_dinfo(e.slu, 3101, alpha[p]);
  slu_set_iinfo(e.slu, 3003, 0);
  const int st = slu_update(e.slu, p);
  if (st == 0) e.head[p] = q;
  return st;
}

TEST(SmluThresholds, LadderAndAdaptiveSteps) {
  struct Case {
    double x, ladder, step4;
  };
  const Case cases[] = {{0.005, 0.01, 0.05},  {0.05, 0.1, 0.5},     {0.2, 0.25, 0.6},
                        {0.3, 0.35, 0.65},    {0.4, 0.5, 0.7},      {0.6, 0.7, 0.8},
                        {0.8, 0.85, 0.9},     {0.9, 0.85, 0.99999}, {0.99999, 0.85, 0.99999}};
  for (const Case &c : cases) {
    EXPECT_DOUBLE_EQ(slu_ladder(c.x), c.ladder) << c.x;
    EXPECT_DOUBLE_EQ(slu_step4(c.x), c.step4) << c.x;
  }
  // The two ladders from the default threshold as the driver walks them.
  std::vector<double> lad, ad;
  for (double x = 0.3;;) {
    const double y = slu_ladder(x);
    if (y == x) break;
    lad.push_back(y);
    x = y;
  }
  for (double x = 0.3;;) {
    const double y = slu_step4(x);
    if (y == x) break;
    ad.push_back(y);
    x = y;
  }
  EXPECT_EQ(lad, (std::vector<double>{0.35, 0.5, 0.7, 0.85}));
  ASSERT_EQ(ad.size(), 4u);
  EXPECT_DOUBLE_EQ(ad[0], 0.65);
  EXPECT_DOUBLE_EQ(ad[1], 0.825);
  EXPECT_DOUBLE_EQ(ad[2], 0.9125);
  EXPECT_DOUBLE_EQ(ad[3], 0.99999);
}

TEST(SmluThresholds, StricterThresholdPicksLargerPivots) {
  // [[1, 1], [1, 0.01]]: a loose threshold may pivot on 0.01 (then -99),
  // a strict one must take the row maximum (then 0.99).
  Cols m(2);
  m.add(0, 0, 1.0);
  m.add(1, 0, 1.0);
  m.add(0, 1, 1.0);
  m.add(1, 1, 0.01);
  for (double thr : {0.001, 0.99}) {
    Engine e(&m);
    slu_set_dpar(e.slu, SLU_DPAR_EPS_PIVREL, thr);
    e.slu->eps_pivcur = thr;
    slu_set_dpar(e.slu, SLU_DPAR_INI_RCOND, 0.0);
    ASSERT_EQ(e.factor(), 0);
    const double c1 = slu_get_condest1(e.slu);
    if (thr < 0.5)
      EXPECT_NEAR(c1, 9900.0, 1e-6);
    else
      EXPECT_NEAR(c1, 1.0 / 0.99, 1e-12);
    EXPECT_EQ(e.slu->eps_pivrel, thr);
    std::mt19937 rng(1);
    check_sparse_equals_dense(e, m, rng, 1);
  }
}

TEST(SmluStorage, RowMovesCompactionAndGrowth) {
  Cols m = Cols::random(40, 3, 7);
  Engine e(&m);
  ASSERT_EQ(e.factor(), 0);
  slu_inv_t *f = e.slu->fac;
  // Snapshot of every U row.
  auto snapshot = [&]() {
    std::vector<std::vector<std::pair<int, double>>> rows(f->n);
    for (int i = 0; i < f->n; i++)
      for (int p = f->urow_start[i]; p < f->urow_start[i] + f->urow_len[i]; p++)
        rows[i].push_back({f->urow_idx[p], f->urow_val[p]});
    return rows;
  };
  const auto before = snapshot();
  // Move the row first in storage order: its slots go to urow_cap[n].
  const int first = f->row_order.next->idx;
  const int cap_first = f->urow_cap[first];
  const int used0 = f->urow_used;
  if (f->urow_cap_total - f->urow_used >= cap_first + 3) {
    slu_resize_ut(f, first, cap_first + 3);
    EXPECT_EQ(f->status, 0);
    EXPECT_EQ(f->urow_cap[f->n], cap_first);
    EXPECT_EQ(f->urow_start[first], used0);
    EXPECT_EQ(f->row_order.prev->idx, first);
    EXPECT_EQ(snapshot(), before);
  }
  // Compaction: rows contiguous in list order, reservations equal lengths.
  slu_pack_ut(f);
  EXPECT_EQ(f->urow_cap[f->n], 0);
  int b = 0;
  for (slu_lnode_t *x = f->row_order.next; x != &f->row_order; x = x->next) {
    EXPECT_EQ(f->urow_start[x->idx], b);
    EXPECT_EQ(f->urow_cap[x->idx], f->urow_len[x->idx]);
    b += f->urow_len[x->idx];
  }
  EXPECT_EQ(f->urow_used, b);
  EXPECT_EQ(snapshot(), before);
  // A request beyond the free space compacts and grows to need + 5 * used.
  const int last = f->row_order.prev->idx;
  const int mid = f->row_order.next->next->idx;
  const int need = f->urow_cap_total;  // cannot fit without growing
  const int used1 = f->urow_used;
  slu_resize_ut(f, mid, need);
  EXPECT_EQ(f->status, 0);
  EXPECT_GE(f->urow_cap_total, need + used1 * 5);
  EXPECT_EQ(f->row_order.prev->idx, mid);
  EXPECT_EQ(f->urow_cap[mid], need);
  EXPECT_EQ(snapshot(), before);
  (void)last;
  // Extending the last row in place after a compaction.
  slu_pack_ut(f);
  const int tail = f->row_order.prev->idx;
  slu_resize_ut(f, tail, f->urow_len[tail] + 10);
  EXPECT_EQ(f->urow_used, f->urow_start[tail] + f->urow_cap[tail]);
  EXPECT_EQ(snapshot(), before);
  // The column-wise copy of U compacts with its values.
  std::vector<std::vector<std::pair<int, double>>> cols(f->n);
  for (int j = 0; j < f->n; j++)
    for (int p = f->ucol_start[j]; p < f->ucol_start[j] + f->ucol_len[j]; p++)
      cols[j].push_back({f->ucol_idx[p], f->ucol_val[p]});
  slu_ft_resize_uu(f, f->col_order.next->idx, f->ucol_cap_total);
  slu_ft_pack_uu(f);
  EXPECT_EQ(f->status, 0);
  for (int j = 0; j < f->n; j++) {
    std::vector<std::pair<int, double>> c;
    for (int p = f->ucol_start[j]; p < f->ucol_start[j] + f->ucol_len[j]; p++)
      c.push_back({f->ucol_idx[p], f->ucol_val[p]});
    EXPECT_EQ(c, cols[j]);
  }
  // Solves still work on the moved storage.
  std::mt19937 rng(3);
  check_sparse_equals_dense(e, m, rng, 2);
}

TEST(SmluStorage, EtaArraysAndLByRows) {
  Cols m = Cols::random(10, 2, 11);
  Engine e(&m);
  slu_set_ipar(e.slu, SLU_IPAR_MAX_UPDATES, 0);
  ASSERT_EQ(e.factor(), 0);
  slu_inv_t *f = e.slu->fac;
  EXPECT_EQ(f->eta_cap, 10);
  const int cap_lt = f->lt_cap;
  slu_resize_lt(f, 0);
  EXPECT_EQ(f->lt_cap, cap_lt);
  // Open etas up to and past the capacity: it grows by 100.
  while (f->top < f->eta_cap) {
    int s = 0;
    slu_resize_ll(f, 0, 0, &s);
    ASSERT_EQ(f->status, 0);
  }
  const int end = f->l_start[f->top];
  int s = -1;
  slu_resize_ll(f, 3, 1, &s);
  EXPECT_EQ(f->status, 0);
  EXPECT_EQ(f->eta_cap, 110);
  EXPECT_EQ(s, end);
  EXPECT_EQ(f->l_start[f->top], end + 3);
  slu_dealloc_inv(nullptr);
}

TEST(SmluStorage, FillBeyondTheInitialStorageGrowsIt) {
  // An arrow matrix with the dense row and column first fills in heavily
  // unless pivoted well; a dense-ish random block forces growth either way.
  const int n = 60;
  Cols m(n);
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int j = 0; j < n; j++)
    for (int i = 0; i < n; i++)
      if (i == j || (i * 7 + j * 3) % 5 == 0) m.add(i, j, i == j ? 10.0 + u(rng) : u(rng));
  Engine e(&m);
  ASSERT_EQ(e.factor(), 0);
  const slu_inv_t *f = e.slu->fac;
  EXPECT_GT(f->urow_cap_total, 500);
  EXPECT_GT(f->lnnz + f->unnz, n);
  std::mt19937 r2(9);
  for (int t = 0; t < 5; t++) check_sparse_equals_dense(e, m, r2, 1 + t);
}

TEST(SmluSolves, SparseEqualsDenseOnVerySparseRightHandSides) {
  for (int type : {1, 0}) {
    Cols m = Cols::pool(400, 2, 21);
    Engine e(&m);
    slu_set_ipar(e.slu, SLU_IPAR_UPDATE_TYPE, type);
    ASSERT_EQ(e.factor(), 0);
    std::mt19937 rng(17);
    for (int t = 0; t < 40; t++) check_sparse_equals_dense(e, m, rng, 1 + t % 3);
    // After some updates the update etas take part as well.
    std::uniform_int_distribution<int> pos(0, 399), cand(400, 1199);
    int done = 0;
    for (int t = 0; t < 400 && done < 20; t++) {
      const int p = pos(rng);
      const int q = cand(rng);
      bool in_basis = false;
      for (int h : e.head) in_basis = in_basis || h == q;
      if (in_basis) continue;
      const int st = replace(e, m, q, t % 2 ? p : -1);
      if (st == -1) continue;
      ASSERT_EQ(st, 0);
      done++;
    }
    EXPECT_EQ(done, 20);
    for (int t = 0; t < 40; t++) check_sparse_equals_dense(e, m, rng, 1 + t % 3);
  }
}

// Long runs of basis changes with both update schemes and both
// elimination modes of the Forrest-Tomlin update, checked by residuals.
TEST(SmluUpdates, LongSequences) {
  const int n = 80;
  struct Case {
    int type;
    double spv;  // sparsity switch of the Forrest-Tomlin elimination
  };
  const Case cases[] = {{1, 0.001}, {1, 1.0}, {0, 0.001}};
  for (const Case &c : cases) {
    Cols pool = Cols::pool(n, 2, 31);
    Engine e(&pool);
    slu_t *slu = e.slu;
    slu_set_ipar(slu, SLU_IPAR_UPDATE_TYPE, c.type);
    slu_set_dpar(slu, SLU_DPAR_SPVTOL_UPDATE, c.spv);
    ASSERT_EQ(e.factor(), 0);
    std::mt19937 rng(57);
    std::uniform_int_distribution<int> pos(0, n - 1), cand(n, 3 * n - 1);
    int updates = 0;
    for (int t = 0; t < 2000 && updates < 250; t++) {
      const int p = pos(rng);
      const int q = cand(rng);
      bool in_basis = false;
      for (int h : e.head) in_basis = in_basis || h == q;
      if (in_basis) continue;
      const int r = replace(e, pool, q, t % 5 == 0 ? p : -1, t % 7 == 0);
      if (r == -1) continue;
      ASSERT_EQ(r, 0) << "update " << updates;
      updates++;
      EXPECT_EQ(slu_eta_size(slu), updates);
      if (updates % 25 == 0) {
        std::mt19937 r2(updates);
        for (int k = 0; k < 3; k++) check_sparse_equals_dense(e, pool, r2, 1 + k);
      }
    }
    EXPECT_EQ(updates, 250);
    if (c.type == 1) EXPECT_EQ(slu_num_pnonz(slu), e.slu->fac->l_start[e.slu->fac->top] -
                                                       e.slu->fac->l_start[e.slu->fac->mark] +
                                                       updates);
    // A fresh factorization of the final basis gives the same solutions.
    std::vector<std::pair<int, double>> pk;
    const std::vector<double> b = sparse_rhs(n, rng, 3, &pk);
    Vec in(n), o1(n), o2(n);
    in.packed(pk);
    ASSERT_EQ(slu_do_ftran_sd(slu, &in.v, &o1.v, 0), 0);
    ASSERT_EQ(e.factor(), 0);
    ASSERT_EQ(slu_do_ftran_sd(slu, &in.v, &o2.v, 0), 0);
    for (int i = 0; i < n; i++) EXPECT_NEAR(o1.val[i], o2.val[i], 1e-8 * (1 + std::fabs(o2.val[i])));
    EXPECT_LT(residual(pool, e.head, o2.to_dense(n), b, false), 1e-9);
  }
}

TEST(SmluUpdates, ForrestTomlinEdgeCases) {
  // Diagonal matrix: replacing a column by a multiple of its unit vector
  // keeps the position (no permutation, no row eta).
  Cols pool(4, 5);
  for (int i = 0; i < 4; i++) pool.add(i, i, 1.0 + i);
  pool.add(2, 4, 5.0);  // column 4: 5 e2
  {
    Engine e(&pool);
    ASSERT_EQ(e.factor(), 0);
    const int top0 = e.slu->fac->top;
    ASSERT_EQ(replace(e, pool, 4, 2), 0);
    EXPECT_EQ(e.slu->fac->top, top0);
    EXPECT_EQ(e.slu->own_vec->count, 0);
    Vec in(4), out(4);
    in.packed({{2, 10.0}});
    ASSERT_EQ(slu_do_ftran_ss(e.slu, &in.v, &out.v, 0), 0);
    ASSERT_EQ(out.v.count, 1);
    EXPECT_EQ(out.ind[0], 2);
    EXPECT_DOUBLE_EQ(out.val[0], 2.0);
  }
  {
    // An update without a saved spike fails with 3 and leaves it empty.
    Engine e(&pool);
    ASSERT_EQ(e.factor(), 0);
    EXPECT_EQ(slu_update(e.slu, 1), 3);
    EXPECT_EQ(slu_get_lu_stat(e.slu), 3);
    EXPECT_EQ(e.slu->own_vec->count, 0);
    for (int i = 0; i <= 4; i++) EXPECT_EQ(e.slu->own_vec->val[i], 0.0);
    // Solves are refused until the next factorization.
    Vec in(4), out(4);
    in.packed({{0, 1.0}});
    EXPECT_EQ(slu_do_ftran_ss(e.slu, &in.v, &out.v, 0), 5);
    ASSERT_EQ(e.factor(), 0);
    EXPECT_EQ(slu_do_ftran_ss(e.slu, &in.v, &out.v, 0), 0);
  }
  {
    // A dense input with the save flag still captures the spike.
    Engine e(&pool);
    ASSERT_EQ(e.factor(), 0);
    ASSERT_EQ(replace(e, pool, 4, 2, true), 0);
    EXPECT_EQ(e.head[2], 4);
  }
  {
    // A singular replacement (column 4 into position 0) is refused.
    Engine e(&pool);
    ASSERT_EQ(e.factor(), 0);
    Vec in(4), out(4);
    in.packed({{2, 5.0}});
    ASSERT_EQ(slu_do_ftran_ss(e.slu, &in.v, &out.v, 1), 0);
    EXPECT_EQ(slu_update(e.slu, 0), 3);
    for (int i = 0; i <= 4; i++) EXPECT_EQ(e.slu->own_vec->val[i], 0.0);
  }
}

TEST(SmluUpdates, ProductFormGuards) {
  Cols pool(4, 5);
  for (int i = 0; i < 4; i++) pool.add(i, i, 2.0);
  pool.add(1, 4, 1.0);
  {
    // A zero pivot in the saved column is refused instead of storing 1/0.
    Engine e(&pool);
    slu_set_ipar(e.slu, SLU_IPAR_UPDATE_TYPE, 0);
    ASSERT_EQ(e.factor(), 0);
    Vec in(4), out(4);
    in.packed({{1, 1.0}});
    ASSERT_EQ(slu_do_ftran_ss(e.slu, &in.v, &out.v, 1), 0);
    EXPECT_EQ(slu_update(e.slu, 0), 3);
    EXPECT_EQ(e.slu->cur_vec->count, 0);
    for (int i = 0; i <= 4; i++) EXPECT_EQ(e.slu->own_vec->val[i], 0.0);
  }
  {
    // The caller's pivot column (item 3202 with SLU_IPAR_USE_PIVCOL).
    Engine e(&pool);
    slu_set_ipar(e.slu, SLU_IPAR_UPDATE_TYPE, 0);
    slu_set_ipar(e.slu, SLU_IPAR_USE_PIVCOL, 1);
    Vec pc(4);
    ASSERT_EQ(slu_set_vinfo(e.slu, 3202, &pc.v), 0);
    ASSERT_EQ(e.factor(), 0);
    // Column 4 = e1 replaces position 1: alpha = B^-1 e1 = 0.5 e1.
    pc.packed({});
    pc.v.count = -1;
    for (int i = 0; i < 4; i++) pc.val[i] = 0.0;
    slu_set_dinfo(e.slu, 3101, 0.5);
    slu_set_iinfo(e.slu, 3003, 0);
    ASSERT_EQ(slu_update(e.slu, 1), 0);
    e.head[1] = 4;
    Vec in(4), out(4);
    in.packed({{1, 3.0}, {0, 2.0}});
    ASSERT_EQ(slu_do_ftran_ss(e.slu, &in.v, &out.v, 0), 0);
    EXPECT_LT(residual(pool, e.head, out.to_dense(4), {2, 3, 0, 0}, false), 1e-12);
  }
  {
    // Update types other than 0 and 1 cannot keep the factor current.
    Engine e(&pool);
    slu_set_ipar(e.slu, SLU_IPAR_UPDATE_TYPE, 2);
    ASSERT_EQ(e.factor(), 0);
    EXPECT_EQ(slu_update(e.slu, 1), 3);
  }
}

TEST(SmluFactor, SingularColumnsInTheMarkowitzPhase) {
  // A dense 5 x 5 block with two equal columns and one column that is the
  // sum of two others: rank 3.
  const int n = 5;
  Cols m(n);
  const double a[5][5] = {{1, 2, 3, 4, 5}, {2, 1, 0, 1, 3}, {3, 3, 1, 2, 1},
                          {1, 4, 2, 2, 2}, {5, 1, 1, 3, 4}};
  for (int j = 0; j < n; j++)
    for (int i = 0; i < n; i++) {
      double v = a[i][j];
      if (j == 3) v = a[i][1];
      if (j == 4) v = a[i][0] + a[i][2];
      m.add(i, j, v);
    }
  Engine e(&m);
  EXPECT_EQ(e.factor(), 1);
  EXPECT_EQ(slu_get_rank(e.slu), 3);
  int cnt = 0;
  slu_get_singular_cnt(e.slu, &cnt);
  EXPECT_EQ(cnt, 2);
  for (int k = 0; k < cnt; k++) {
    int col = -1, row = -1;
    ASSERT_EQ(slu_get_singular_idx(e.slu, &col, &row, k), 0);
    EXPECT_GE(col, 0);
    EXPECT_LT(col, n);
    EXPECT_LT(e.slu->fac->col_pos[col], 0);
    EXPECT_LT(e.slu->fac->row_pos[row], 0);
  }
}

TEST(SmluFactor, BadColumnsAreReportedNotFollowed) {
  // A row index outside the matrix and explicit zeros in the columns.
  Cols m(3);
  m.add(0, 0, 1.0);
  m.add(7, 0, 1.0);
  m.add(1, 1, 1.0);
  m.add(2, 2, 1.0);
  {
    Engine e(&m);
    EXPECT_EQ(e.factor(), 3);
  }
  Cols z(3);
  z.add(0, 0, 1.0);
  z.add(1, 0, 0.0);
  z.add(1, 1, 2.0);
  z.add(2, 2, 0.0);  // column 2 holds only a zero
  Engine e(&z);
  EXPECT_EQ(e.factor(), 1);
  int cnt = 0;
  slu_get_singular_cnt(e.slu, &cnt);
  ASSERT_EQ(cnt, 1);
  int col = -1;
  slu_get_singular_idx(e.slu, &col, nullptr, 0);
  EXPECT_EQ(col, 2);
}

TEST(SmluFactor, OneCandidatePerSearchAndSameAnswers) {
  Cols m = Cols::random(120, 4, 77);
  std::vector<double> ref;
  for (int nc : {1, 4, 16}) {
    Engine e(&m);
    slu_set_ipar(e.slu, SLU_IPAR_NUM_CANDITS, nc);
    ASSERT_EQ(e.factor(), 0);
    Vec in(120), out(120);
    in.packed({{3, 1.0}, {50, -2.0}});
    ASSERT_EQ(slu_do_ftran_sd(e.slu, &in.v, &out.v, 0), 0);
    std::vector<double> x(out.val.begin(), out.val.begin() + 120);
    if (ref.empty())
      ref = x;
    else
      for (int i = 0; i < 120; i++) EXPECT_NEAR(x[i], ref[i], 1e-9 * (1 + std::fabs(ref[i])));
  }
}

TEST(SmluSolves, TwoRightHandSidesAndEmptyInputs) {
  Cols m = Cols::random(30, 2, 3);
  Engine e(&m);
  ASSERT_EQ(e.factor(), 0);
  Vec a(30), b(30), oa(30), ob(30), ra(30), rb(30);
  a.packed({{1, 1.0}, {7, 2.0}});
  b.packed({{4, -1.0}});
  ASSERT_EQ(slu_do_ftran_ssss(e.slu, &a.v, &oa.v, &b.v, &ob.v, 0), 0);
  ASSERT_EQ(slu_do_ftran_ss(e.slu, &a.v, &ra.v, 0), 0);
  ASSERT_EQ(slu_do_ftran_ss(e.slu, &b.v, &rb.v, 0), 0);
  const auto x1 = oa.to_dense(30), y1 = ra.to_dense(30);
  const auto x2 = ob.to_dense(30), y2 = rb.to_dense(30);
  for (int i = 0; i < 30; i++) {
    EXPECT_DOUBLE_EQ(x1[i], y1[i]);
    EXPECT_DOUBLE_EQ(x2[i], y2[i]);
  }
  // One empty input still solves the other one.
  Vec empty(30), oe(30), ob2(30);
  empty.v.count = 0;
  ASSERT_EQ(slu_do_ftran_ssss(e.slu, &empty.v, &oe.v, &b.v, &ob2.v, 0), 0);
  EXPECT_EQ(oe.v.count, 0);
  const auto x3 = ob2.to_dense(30);
  for (int i = 0; i < 30; i++) EXPECT_DOUBLE_EQ(x3[i], y2[i]);
  // Work vectors are clean between solves.
  for (spvec_t *w : {e.slu->work_vec1, e.slu->work_vec2, e.slu->work_vec3, e.slu->work_vec4})
    for (int i = 0; i < 30; i++) ASSERT_EQ(w->val[i], 0.0);
}

TEST(SmluFactor, RandomStructuresAreFactorizedOrReportedSingular) {
  // Small random patterns with empty columns, repeated columns, explicit
  // zeros and dense blocks: every factorization either solves accurately
  // or reports exactly n - rank columns without a pivot.
  std::mt19937 rng(2024);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  int singular = 0, regular = 0;
  for (int trial = 0; trial < 300; trial++) {
    const int n = 1 + (int)(rng() % 25);
    Cols m(n);
    const int density = 1 + (int)(rng() % 6);
    for (int j = 0; j < n; j++) {
      const int kind = (int)(rng() % 20);
      if (kind == 0) continue;  // empty column
      if (kind == 1 && j > 0) {  // a copy of an earlier column
        const int src = (int)(rng() % j);
        m.ind[j] = m.ind[src];
        m.val[j] = m.val[src];
        continue;
      }
      for (int t = 0; t < density; t++) {
        const int i = (int)(rng() % n);
        bool dup = false;
        for (int r : m.ind[j]) dup = dup || r == i;
        if (dup) continue;
        m.add(i, j, kind == 2 && t == 0 ? 0.0 : u(rng) * (t == 0 ? 4.0 : 1.0));
      }
    }
    Engine e(&m);
    slu_set_ipar(e.slu, SLU_IPAR_NUM_CANDITS, 1 + (int)(rng() % 5));
    const int st = e.factor();
    ASSERT_TRUE(st == 0 || st == 1) << "trial " << trial << " status " << st;
    if (st == 1) {
      singular++;
      int cnt = 0;
      slu_get_singular_cnt(e.slu, &cnt);
      EXPECT_EQ(cnt, n - slu_get_rank(e.slu)) << "trial " << trial;
      EXPECT_GT(cnt, 0);
      continue;
    }
    regular++;
    std::vector<std::pair<int, double>> pk;
    const std::vector<double> b = sparse_rhs(n, rng, 1, &pk);
    Vec in(n), out(n);
    in.packed(pk);
    ASSERT_EQ(slu_do_ftran_sd(e.slu, &in.v, &out.v, 0), 0);
    const std::vector<double> x = out.to_dense(n);
    double xmax = 1.0;
    for (double v : x) xmax = std::max(xmax, std::fabs(v));
    EXPECT_LT(residual(m, e.head, x, b, false), 1e-9 * xmax) << "trial " << trial;
  }
  EXPECT_GT(singular, 0);
  EXPECT_GT(regular, 0);
}

TEST(SmluFactor, RepeatedRowsInAColumnDoNotBreakTheEngine) {
  // A callback that lists a row twice in a column describes no clear
  // matrix; the engine must answer with a status and stay usable.
  std::mt19937 rng(77);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  int refused = 0;
  for (int trial = 0; trial < 200; trial++) {
    const int n = 2 + (int)(rng() % 12);
    Cols m(n);
    for (int j = 0; j < n; j++) {
      m.add(j, j, 3.0 + u(rng));
      const int extra = (int)(rng() % 4);
      for (int t = 0; t < extra; t++) m.add((int)(rng() % n), j, u(rng));
    }
    Engine e(&m);
    const int st = e.factor();
    EXPECT_TRUE(st == 0 || st == 1 || st == 3) << "trial " << trial << " status " << st;
    if (st == 3) {
      refused++;
      Vec in(n), out(n);
      in.packed({{0, 1.0}});
      EXPECT_EQ(slu_do_ftran_ss(e.slu, &in.v, &out.v, 0), 5);
    }
    if (st == 0) {
      Vec in(n), out(n);
      in.packed({{0, 1.0}});
      EXPECT_EQ(slu_do_ftran_sd(e.slu, &in.v, &out.v, 0), 0);
      Vec in2(n), out2(n);
      in2.packed({{n - 1, 1.0}});
      const int rb = slu_do_btran_ss(e.slu, &in2.v, &out2.v);
      EXPECT_TRUE(rb == 0 || rb == 2015);
    }
  }
  EXPECT_GT(refused, 0);
}

}  // namespace
