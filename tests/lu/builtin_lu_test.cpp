// Built-in column LU (core 3): storage sizing and growth, the elimination's
// pivot rules and stability classes, the transposed copies, the eta file
// (update limits, roll-back, sparse and dense paths) and faulty input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "lu/builtin_lu.h"

namespace {

// A column store given densely (m rows per column).
struct Cols {
  int m;
  std::vector<std::vector<int>> ind;
  std::vector<std::vector<double>> val;
  std::vector<spx_col_t> col;
  Cols(int rows, const std::vector<std::vector<double>> &cols) : m(rows) {
    for (const auto &c : cols) add(c);
  }
  void add(const std::vector<double> &c) {
    ind.emplace_back();
    val.emplace_back();
    for (int i = 0; i < m; i++)
      if (c[i] != 0.0) {
        ind.back().push_back(i);
        val.back().push_back(c[i]);
      }
    relink();
  }
  void relink() {
    col.resize(ind.size());
    for (size_t j = 0; j < ind.size(); j++) {
      col[j].len = (int)ind[j].size();
      col[j].ind = ind[j].empty() ? nullptr : ind[j].data();
      col[j].val = val[j].empty() ? nullptr : val[j].data();
      col[j].ind2 = nullptr;
    }
  }
  int nonz() const {
    int s = 0;
    for (const auto &c : ind) s += (int)c.size();
    return s;
  }
  double at(int j, int i) const {
    for (size_t t = 0; t < ind[j].size(); t++)
      if (ind[j][t] == i) return val[j][t];
    return 0.0;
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
  void dense(const std::vector<double> &d) {
    for (size_t i = 0; i < d.size(); i++) v.val[i] = d[i];
    v.count = -1;
  }
  void packed(const std::vector<double> &d) {
    v.count = 0;
    for (size_t i = 0; i < d.size(); i++)
      if (d[i] != 0.0) {
        v.ind[v.count] = (int)i;
        v.val[v.count] = d[i];
        v.count++;
      }
  }
  std::vector<double> get(int m) const {
    std::vector<double> d(m, 0.0);
    if (v.count < 0)
      for (int i = 0; i < m; i++) d[i] = v.val[i];
    else
      for (int k = 0; k < v.count; k++) d[v.ind[k]] += v.val[k];
    return d;
  }
};

std::vector<double> dense_solve(std::vector<std::vector<double>> M, std::vector<double> b) {
  const int n = (int)b.size();
  for (int k = 0; k < n; k++) {
    int p = k;
    for (int i = k + 1; i < n; i++)
      if (std::fabs(M[i][k]) > std::fabs(M[p][k])) p = i;
    std::swap(M[k], M[p]);
    std::swap(b[k], b[p]);
    for (int i = k + 1; i < n; i++) {
      const double l = M[i][k] / M[k][k];
      for (int j = k; j < n; j++) M[i][j] -= l * M[k][j];
      b[i] -= l * b[k];
    }
  }
  std::vector<double> x(n);
  for (int k = n - 1; k >= 0; k--) {
    double s = b[k];
    for (int j = k + 1; j < n; j++) s -= M[k][j] * x[j];
    x[k] = s / M[k][k];
  }
  return x;
}

// B(i, k) = column head[k] at row i.
std::vector<std::vector<double>> basis(const Cols &c, const std::vector<int> &head) {
  const int m = c.m;
  std::vector<std::vector<double>> B(m, std::vector<double>(m, 0.0));
  for (int k = 0; k < m; k++)
    for (int i = 0; i < m; i++) B[i][k] = c.at(head[k], i);
  return B;
}

std::vector<double> ref_ftran(const Cols &c, const std::vector<int> &head, const std::vector<double> &b) {
  return dense_solve(basis(c, head), b);
}

std::vector<double> ref_btran(const Cols &c, const std::vector<int> &head, const std::vector<double> &b) {
  auto B = basis(c, head);
  const int m = c.m;
  std::vector<std::vector<double>> T(m, std::vector<double>(m));
  for (int i = 0; i < m; i++)
    for (int k = 0; k < m; k++) T[k][i] = B[i][k];
  return dense_solve(T, b);
}

void expect_near(const std::vector<double> &a, const std::vector<double> &b, double tol,
                 const std::string &what) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); i++) EXPECT_NEAR(a[i], b[i], tol) << what << " entry " << i;
}

// FTRAN and BTRAN of a few right-hand sides, dense and packed.
void check_solves(clu_t *clu, const Cols &c, const std::vector<int> &head, std::mt19937 &rng,
                  const std::string &what) {
  const int m = c.m;
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::uniform_int_distribution<int> pick(0, m - 1);
  std::vector<std::vector<double>> rhs;
  for (int q = 0; q < 3; q++) {
    std::vector<double> b(m, 0.0);
    if (q == 0) b[pick(rng)] = 1.0;  // unit vector: sparse paths
    if (q == 1)
      for (int t = 0; t < 2; t++) b[pick(rng)] = u(rng);
    if (q == 2)
      for (double &e : b) e = u(rng);
    rhs.push_back(b);
  }
  for (const auto &b : rhs)
    for (int packed = 0; packed < 2; packed++) {
      Vec in(m), out(m);
      packed ? in.packed(b) : in.dense(b);
      ASSERT_EQ(clu_do_ftran(clu, &in.v, &out.v), 0);
      if (!packed) EXPECT_EQ(out.v.count, -1);
      expect_near(out.get(m), ref_ftran(c, head, b), 1e-9, what + " ftran");
      EXPECT_EQ(out.v.val, out.val.data());  // results land in the caller's arrays
      Vec in2(m), out2(m);
      packed ? in2.packed(b) : in2.dense(b);
      ASSERT_EQ(clu_do_btran(clu, &in2.v, &out2.v), 0);
      if (!packed) EXPECT_EQ(out2.v.count, -1);
      expect_near(out2.get(m), ref_btran(c, head, b), 1e-9, what + " btran");
    }
}

// Random sparse nonsingular problem: m slacks first, then structurals
// (each with a dominant entry on a random row).
Cols random_cols(int m, int n, std::mt19937 &rng, int maxlen) {
  Cols c(m, {});
  for (int i = 0; i < m; i++) {
    std::vector<double> d(m, 0.0);
    d[i] = 1.0;
    c.add(d);
  }
  std::uniform_int_distribution<int> row(0, m - 1), len(1, maxlen);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int j = 0; j < n; j++) {
    std::vector<double> d(m, 0.0);
    const int l = len(rng);
    for (int t = 0; t < l; t++) d[row(rng)] = u(rng) + (t == 0 ? 3.0 : 0.0);
    c.add(d);
  }
  return c;
}

// Chooses a nonsingular basis of structurals where it can (greedy by
// column, checked with the dense reference), slacks elsewhere.
std::vector<int> random_basis(const Cols &c, int m, std::mt19937 &rng) {
  std::vector<int> head(m);
  for (int i = 0; i < m; i++) head[i] = i;
  std::vector<int> order;
  for (int j = m; j < (int)c.col.size(); j++) order.push_back(j);
  std::shuffle(order.begin(), order.end(), rng);
  for (int j : order) {
    auto alpha = ref_ftran(c, head, [&] {
      std::vector<double> d(m, 0.0);
      for (int t = 0; t < c.col[j].len; t++) d[c.col[j].ind[t]] = c.col[j].val[t];
      return d;
    }());
    int p = -1;
    for (int i = 0; i < m; i++)
      if (head[i] < m && std::fabs(alpha[i]) > 0.3 && (p < 0 || std::fabs(alpha[i]) > std::fabs(alpha[p])))
        p = i;
    if (p >= 0) head[p] = j;
  }
  return head;
}

clu_t *make(const Cols &c, int refacfrq = 200) {
  int err = -1;
  clu_t *clu = clu_create(const_cast<spx_col_t *>(c.col.data()), c.m, (int)c.col.size() - c.m,
                          c.nonz(), 5, refacfrq, &err);
  EXPECT_EQ(err, 0);
  return clu;
}

// Checks the factor layout: permutations, diagonal entries first, the
// transposed copies holding the same entries.
void check_layout(const clu_t *clu) {
  const int m = clu->m;
  std::vector<int> seen_r(m, 0), seen_c(m, 0);
  for (int k = 0; k < m; k++) {
    seen_r[clu->perm_row[k]]++;
    seen_c[clu->perm_col[k]]++;
  }
  int ln = 0, un = 0;
  for (int i = 0; i < m; i++) {
    EXPECT_EQ(seen_r[i], 1);
    EXPECT_EQ(seen_c[i], 1);
    ASSERT_GE(clu->lcol[i].len, 1);
    EXPECT_EQ(clu->lcol[i].ind[0], i);
    EXPECT_EQ(clu->lcol[i].val[0], 1.0);
    ASSERT_GE(clu->urow[i].len, 1);
    const int q = clu->urow[i].ind[0];
    ASSERT_GE(clu->ucol[q].len, 1);
    EXPECT_EQ(clu->ucol[q].ind[0], i);  // copy starts with the diagonal
    EXPECT_EQ(clu->ucol[q].val[0], clu->urow[i].val[0]);
    EXPECT_EQ(clu->lrow[i].ind[0], i);
    ln += clu->lcol[i].len;
    un += clu->urow[i].len;
  }
  EXPECT_EQ(ln, clu->num_lnonz);
  EXPECT_EQ(un, clu->num_unonz);
  int lr = 0, uc = 0;
  for (int i = 0; i < m; i++) {
    lr += clu->lrow[i].len;
    uc += clu->ucol[i].len;
  }
  EXPECT_EQ(lr, ln);
  EXPECT_EQ(uc, un);
}

TEST(BuiltinLuStorage, SizingFromTheFillEstimate) {
  // m >= n: slack-inclusive average (3+3)/(3+3) = 1; l = max(3, 3*10*3/4) = 22;
  // F = 1*5*2*3 + 4*22 = 118; s = floor((157 + 2) * 3 / 4) + 3 = 122.
  Cols a(3, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
  int err = -1;
  clu_t *c1 = clu_create(a.col.data(), 3, 3, 3, 5, 10, &err);
  ASSERT_NE(c1, nullptr);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(clu_lusp_len(c1), 122);
  EXPECT_EQ(c1->low_memory, 0);
  EXPECT_EQ(c1->arena->low, 0);
  EXPECT_EQ(c1->arena->high, 121);
  clu_delete(&c1);
  // m < n: structural average 6/4 = 1.5; l = max(floor(2*1.5^2.5), 6*10*2/5) = 24;
  // c = 1; F = 1*5*2*2 + 96 = 116; s = floor((154 + 2) * 3 / 4) + 3 = 120.
  clu_t *c2 = clu_create(a.col.data(), 2, 4, 6, 5, 10, &err);
  ASSERT_NE(c2, nullptr);
  EXPECT_EQ(clu_lusp_len(c2), 120);
  int cap = -1;
  EXPECT_EQ(clu_get_iinfo(c2, 3014, &cap), 0);
  EXPECT_EQ(cap, 120);
  clu_delete(&c2);
  // max_eta: the largest of 20, the frequency and m^0.7.
  Cols big(1000, {});
  clu_t *c3 = clu_create(nullptr, 1000, 10, 1000, 5, 30, &err);
  ASSERT_NE(c3, nullptr);
  EXPECT_EQ(c3->max_eta, (int)std::floor(std::pow(1000.0, 0.7)));
  clu_delete(&c3);
}

TEST(BuiltinLuStorage, FactorGrowsTheStorageUntilItFits) {
  std::mt19937 rng(11);
  const int m = 40;
  Cols c = random_cols(m, 80, rng, 5);
  std::vector<int> head = random_basis(c, m, rng);
  clu_t *clu = make(c);
  ASSERT_NE(clu, nullptr);
  // Shrink the storage far below the factor's size.
  ASSERT_EQ(clu_arena_resize(clu->arena, 16), 0);
  ASSERT_EQ(clu_fact(clu, c.col.data(), head.data()), 0);
  EXPECT_GT(clu->nlufac, 1);  // the elimination was repeated
  EXPECT_EQ(clu->nfact_a, 1);
  EXPECT_EQ(clu->nfact_b, 1);
  EXPECT_GT(clu_lusp_len(clu), 16);
  // The factor, its copies and the free space fit inside the storage.
  EXPECT_LE(clu->arena->low, clu->arena->high);
  EXPECT_LE(clu->num_lnonz + clu->num_unonz, clu->arena->cap);
  check_layout(clu);
  check_solves(clu, c, head, rng, "grown");
  clu_delete(&clu);
}

TEST(BuiltinLuStorage, CopiesThatDoNotFitReplaceTheStorage) {
  // Two source lists over three targets: T = 4 entries.
  int sind[2][2] = {{1, 0}, {2, 0}};
  double sval[2][2] = {{5, 6}, {7, 8}};
  clu_list_t src[2] = {{2, sind[0], sval[0]}, {2, sind[1], sval[1]}};
  clu_list_t copy[3];
  clu_arena_t a{};
  ASSERT_EQ(clu_arena_resize(&a, 4), 0);  // free space 3 < 4
  EXPECT_EQ(lutpos(2, 3, src, copy, &a), 4);
  EXPECT_EQ(a.cap, 2 * 4 + 45 * 3);
  EXPECT_EQ(a.low, 0);
  EXPECT_EQ(a.high, a.cap - 1);
  ASSERT_EQ(lutpos(2, 3, src, copy, &a), 0);
  EXPECT_EQ(a.low, 4);
  // Target 0 collects entry 1 of both sources in source order; targets 1
  // and 2 their diagonal entries.
  ASSERT_EQ(copy[0].len, 2);
  EXPECT_EQ(copy[0].ind[0], 0);
  EXPECT_EQ(copy[0].val[0], 6);
  EXPECT_EQ(copy[0].ind[1], 1);
  EXPECT_EQ(copy[0].val[1], 8);
  ASSERT_EQ(copy[1].len, 1);
  EXPECT_EQ(copy[1].ind[0], 0);
  EXPECT_EQ(copy[1].val[0], 5);
  ASSERT_EQ(copy[2].len, 1);
  EXPECT_EQ(copy[2].val[0], 7);
  free(a.ind);
  free(a.val);
}

TEST(BuiltinLuStorage, ElementRecordsComeFromTheFreeSlots) {
  clu_arena_t a{};
  ASSERT_EQ(clu_arena_resize(&a, 41), 0);  // free [0, 40)
  a.low = 3;
  clu_node_t *rf = nullptr, *cf = nullptr;
  // 4b >= high - low - (low mod 2) = 36 fails.
  EXPECT_EQ(alloc_elm(&rf, &cf, 9, &a), 1);
  EXPECT_EQ(a.low, 3);
  ASSERT_EQ(alloc_elm(&rf, &cf, 8, &a), 0);
  EXPECT_EQ(a.low, 4 + 32);  // rounded up to even, four slots per element
  int nr = 0, nc = 0;
  for (clu_node_t *n = rf; n; n = n->next) nr++;
  for (clu_node_t *n = cf; n; n = n->next) {
    ASSERT_NE(n->elem, nullptr);
    nc++;
  }
  EXPECT_EQ(nr, 8);
  EXPECT_EQ(nc, 8);
  free(a.ind);
  free(a.val);
}

TEST(BuiltinLuStorage, ResetEmptiesTheStorageAndTheFactor) {
  Cols c(2, {{2, 1}, {1, 3}});
  clu_t *clu = make(c);
  ASSERT_NE(clu, nullptr);
  const int head[2] = {0, 1};
  ASSERT_EQ(clu_fact(clu, c.col.data(), head), 0);
  EXPECT_GT(clu->arena->low, 0);
  clu_reset_lusp(clu);
  EXPECT_EQ(clu->arena->low, 0);
  EXPECT_EQ(clu->arena->high, clu->arena->cap - 1);
  EXPECT_NE(clu_get_lu_stat(clu), 0);
  Vec in(2), out(2);
  in.dense({1, 1});
  EXPECT_NE(clu_do_ftran(clu, &in.v, &out.v), 0);  // no factor to solve with
  EXPECT_EQ(out.v.count, 0);
  Vec w(2);
  w.dense({0, 0.5});
  EXPECT_EQ(clu_update(clu, 0, &w.v, 0, 2, 1.0), CLU_OUT_OF_SPACE);
  ASSERT_EQ(clu_fact(clu, c.col.data(), head), 0);
  std::mt19937 rng(1);
  check_solves(clu, c, {0, 1}, rng, "after reset");
  clu_delete(&clu);
}

TEST(BuiltinLuFactor, IdentityBasisTakesColumnSingletonsOnly) {
  const int m = 5;
  Cols c(m, {});
  for (int i = 0; i < m; i++) {
    std::vector<double> d(m, 0.0);
    d[i] = 1.0;
    c.add(d);
  }
  clu_t *clu = make(c);
  ASSERT_NE(clu, nullptr);
  const std::vector<int> head = {4, 3, 2, 1, 0};
  ASSERT_EQ(clu_fact(clu, c.col.data(), head.data()), 0);
  for (int i = 0; i < m; i++) {
    ASSERT_EQ(clu->lcol[i].len, 1);
    ASSERT_EQ(clu->urow[i].len, 1);
    EXPECT_EQ(clu->urow[i].ind[0], m - 1 - i);  // row i pivots in position m-1-i
    EXPECT_EQ(clu->urow[i].val[0], 1.0);
  }
  EXPECT_EQ(clu_num_lnonz(clu), m);
  EXPECT_EQ(clu_num_unonz(clu), m);
  EXPECT_EQ(clu->sparse_ratio, 5);  // min(m, 5 * 1^2)
  std::mt19937 rng(2);
  check_solves(clu, c, head, rng, "identity");
  clu_delete(&clu);
}

TEST(BuiltinLuFactor, DenseTwoByTwoHasNoSingleton) {
  Cols c(2, {{1, -1}, {1, 1}});
  clu_t *clu = make(c);
  ASSERT_NE(clu, nullptr);
  const std::vector<int> head = {0, 1};
  ASSERT_EQ(clu_fact(clu, c.col.data(), head.data()), 0);
  check_layout(clu);
  // Cost 1 everywhere; the first candidate (class 0) pivots first.
  EXPECT_EQ(std::fabs(clu->urow[clu->perm_row[0]].val[0]), 1.0);
  std::mt19937 rng(3);
  check_solves(clu, c, head, rng, "2x2");
  clu_delete(&clu);
}

// Replays the elimination in the engine's pivot order on a dense copy and
// returns, per step, |pivot| / largest magnitude of its active column
// (1.0 for singleton steps, which take no threshold).
std::vector<double> pivot_ratios(const clu_t *clu, const Cols &c, const std::vector<int> &head) {
  const int m = c.m;
  auto A = basis(c, head);
  std::vector<char> row_done(m, 0), col_done(m, 0);
  std::vector<double> ratios;
  for (int k = 0; k < m; k++) {
    const int r = clu->perm_row[k], q = clu->perm_col[k];
    double cmax = 0.0;
    int col_nz = 0, row_nz = 0;
    for (int i = 0; i < m; i++)
      if (!row_done[i] && std::fabs(A[i][q]) > 1e-12) {
        cmax = std::max(cmax, std::fabs(A[i][q]));
        col_nz++;
      }
    for (int j = 0; j < m; j++)
      if (!col_done[j] && std::fabs(A[r][j]) > 1e-12) row_nz++;
    const double p = A[r][q];
    ratios.push_back(col_nz <= 1 || row_nz <= 1 ? 1.0 : std::fabs(p) / cmax);
    for (int i = 0; i < m; i++)
      if (!row_done[i] && i != r && A[i][q] != 0.0) {
        const double l = A[i][q] / p;
        for (int j = 0; j < m; j++)
          if (!col_done[j]) A[i][j] -= l * A[r][j];
        A[i][q] = 0.0;
      }
    row_done[r] = 1;
    col_done[q] = 1;
  }
  return ratios;
}

TEST(BuiltinLuFactor, PivotsRespectTheStabilityThreshold) {
  // Every Markowitz pivot exceeds 2^-R of its column's largest magnitude.
  for (int R : {1, 2, 4, 10}) {
    for (int seed = 0; seed < 6; seed++) {
      std::mt19937 rng(100 + seed);
      const int m = 30;
      Cols c = random_cols(m, 60, rng, 6);
      // Unscaled entries so small pivots are cheap candidates.
      std::uniform_real_distribution<double> u(-1.0, 1.0);
      for (int j = m; j < (int)c.col.size(); j++)
        for (double &v : c.val[j]) v = u(rng);
      c.relink();
      std::vector<int> head = random_basis(c, m, rng);
      clu_t *clu = make(c);
      ASSERT_NE(clu, nullptr);
      clu->ratrange = R;
      const int st = clu_fact(clu, c.col.data(), head.data());
      if (st != 0) {
        clu_delete(&clu);
        continue;
      }
      const auto ratios = pivot_ratios(clu, c, head);
      for (size_t k = 0; k < ratios.size(); k++)
        EXPECT_GT(ratios[k], std::ldexp(1.0, -R) * (1 - 1e-9)) << "R=" << R << " step " << k;
      check_solves(clu, c, head, rng, "R=" + std::to_string(R));
      clu_delete(&clu);
    }
  }
}

TEST(BuiltinLuFactor, EqualCostsPreferTheStrongestClass) {
  // A dense basis offers one candidate per column at equal cost: the first
  // pivot is the largest magnitude of its column (class 0); later steps
  // reuse the list and only need to pass the threshold (1/16 for R = 4).
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  const int m = 7;
  Cols c(m, {});
  for (int j = 0; j < m; j++) {
    std::vector<double> d(m);
    for (double &e : d) e = u(rng) + (u(rng) > 0 ? 0.01 : -0.01);
    c.add(d);
  }
  std::vector<int> head(m);
  for (int k = 0; k < m; k++) head[k] = k;
  clu_t *clu = make(c);
  ASSERT_NE(clu, nullptr);
  ASSERT_EQ(clu_fact(clu, c.col.data(), head.data()), 0);
  const auto ratios = pivot_ratios(clu, c, head);
  EXPECT_NEAR(ratios[0], 1.0, 1e-12);
  for (size_t k = 1; k < ratios.size(); k++) EXPECT_GT(ratios[k], 1.0 / 16) << "step " << k;
  check_solves(clu, c, head, rng, "dense");
  clu_delete(&clu);
}

TEST(BuiltinLuFactor, RandomBasesSolveLikeTheDenseReference) {
  for (int m : {1, 2, 3, 8, 25, 70}) {
    for (int seed = 0; seed < 3; seed++) {
      std::mt19937 rng(1000 * m + seed);
      Cols c = random_cols(m, 2 * m + 3, rng, std::min(m, 6));
      std::vector<int> head = random_basis(c, m, rng);
      clu_t *clu = make(c);
      ASSERT_NE(clu, nullptr);
      ASSERT_EQ(clu_fact(clu, c.col.data(), head.data()), 0) << "m=" << m;
      check_layout(clu);
      check_solves(clu, c, head, rng, "m=" + std::to_string(m));
      clu_delete(&clu);
    }
  }
}

TEST(BuiltinLuFactor, SingularAndFaultyBases) {
  // Columns: 0,1 independent; 2 = copy of 0; 3 empty; 4 with a zero entry
  // on its own row; 5 naming row 1 twice; 6 with a row outside the basis.
  Cols c(3, {{1, 2, 0}, {0, 1, 1}, {1, 2, 0}, {0, 0, 0}, {0, 0, 1}});
  c.ind.push_back({1, 1});
  c.val.push_back({1.0, 2.0});
  c.ind.push_back({0, 7});
  c.val.push_back({1.0, 1.0});
  c.ind.push_back({0, 1, 2});
  c.val.push_back({1.0, 0.0, 0.0});
  c.relink();
  const std::vector<std::vector<int>> bad = {{0, 1, 2}, {0, 1, 3}, {0, 1, 5}, {0, 1, 6}};
  for (const auto &head : bad) {
    clu_t *clu = make(c);
    ASSERT_NE(clu, nullptr);
    EXPECT_EQ(clu_fact(clu, c.col.data(), head.data()), CLU_SINGULAR) << head[2];
    EXPECT_EQ(clu_get_lu_stat(clu), CLU_OUT_OF_SPACE);
    EXPECT_EQ(clu->nfact_a, 0);
    Vec in(3), out(3);
    in.dense({1, 1, 1});
    EXPECT_NE(clu_do_ftran(clu, &in.v, &out.v), 0);
    // A sound basis afterwards factorizes.
    const std::vector<int> good = {0, 1, 4};
    EXPECT_EQ(clu_fact(clu, c.col.data(), good.data()), 0);
    clu_delete(&clu);
  }
}

// One basis change: position p takes column q. Returns the update status.
int change(clu_t *clu, Cols &c, std::vector<int> &head, int q, int p, bool packed, bool negate) {
  const int m = c.m;
  std::vector<double> aq(m, 0.0);
  for (int t = 0; t < c.col[q].len; t++) aq[c.col[q].ind[t]] = c.col[q].val[t];
  Vec in(m), out(m);
  in.dense(aq);
  EXPECT_EQ(clu_do_ftran(clu, &in.v, &out.v), 0);
  std::vector<double> alpha = out.get(m);
  Vec w(m);
  int b = 1;
  std::vector<double> wd(m, 0.0);
  for (int i = 0; i < m; i++)
    if (i != p) {
      wd[i] = negate ? -alpha[i] : alpha[i];
      if (std::fabs(wd[i]) > clu->droptol) b++;
    }
  packed ? w.packed(wd) : w.dense(wd);
  const int st = clu_update(clu, negate ? 1 : 0, &w.v, p, b, alpha[p]);
  if (st == 0) head[p] = q;
  return st;
}

// Picks an entering column and a position with a usable pivot.
bool next_change(clu_t *clu, const Cols &c, const std::vector<int> &head, std::mt19937 &rng, int *q,
                 int *p) {
  const int m = c.m;
  std::uniform_int_distribution<int> pickq(0, (int)c.col.size() - 1);
  for (int tries = 0; tries < 200; tries++) {
    const int j = pickq(rng);
    if (std::find(head.begin(), head.end(), j) != head.end()) continue;
    std::vector<double> aq(m, 0.0);
    for (int t = 0; t < c.col[j].len; t++) aq[c.col[j].ind[t]] = c.col[j].val[t];
    Vec in(m), out(m);
    in.dense(aq);
    clu_do_ftran(clu, &in.v, &out.v);
    const auto alpha = out.get(m);
    int best = -1;
    for (int i = 0; i < m; i++)
      if (std::fabs(alpha[i]) > 0.2 && (best < 0 || std::fabs(alpha[i]) > std::fabs(alpha[best]))) best = i;
    if (best >= 0) {
      *q = j;
      *p = best;
      return true;
    }
  }
  return false;
}

TEST(BuiltinLuUpdate, EtaFileKeepsSolvesExact) {
  std::mt19937 rng(21);
  const int m = 60;
  Cols c = random_cols(m, 150, rng, 4);
  std::vector<int> head(m);
  for (int i = 0; i < m; i++) head[i] = i;  // slack basis: sparse factor
  clu_t *clu = make(c);
  ASSERT_NE(clu, nullptr);
  ASSERT_EQ(clu_fact(clu, c.col.data(), head.data()), 0);
  for (int step = 0; step < 40; step++) {
    int q = -1, p = -1;
    ASSERT_TRUE(next_change(clu, c, head, rng, &q, &p));
    const int low = clu->arena->low;
    const int before = clu->neta;
    ASSERT_EQ(change(clu, c, head, q, p, step % 3 == 1, step % 2 == 1), 0) << step;
    EXPECT_EQ(clu->neta, before + 1);
    const int b = clu->eta[before].len;
    EXPECT_EQ(clu->arena->low, low + (low % 2) + 3 * b + b / 2 + 1);
    EXPECT_EQ(clu->eta[before].pos, p);
    if (step % 5 == 4) check_solves(clu, c, head, rng, "after " + std::to_string(step));
  }
  // Refactorizing discards the eta file and reports its size.
  int pn = 0;
  for (int t = 0; t < clu->neta; t++) pn += clu->eta[t].len;
  ASSERT_EQ(clu_fact(clu, c.col.data(), head.data()), 0);
  EXPECT_EQ(clu_num_pnonz(clu), pn);
  EXPECT_EQ(clu_get_npcand(clu), std::max(10, (int)std::floor(0.5 * pn / 40)));
  EXPECT_EQ(clu_eta_size(clu), 0);
  EXPECT_EQ(clu_num_spsize(clu), 0);
  check_solves(clu, c, head, rng, "refactorized");
  clu_delete(&clu);
}

TEST(BuiltinLuUpdate, SparseAndDenseEtaPathsAgree) {
  std::mt19937 rng(31);
  const int m = 50;
  Cols c = random_cols(m, 120, rng, 3);
  std::vector<int> head(m);
  for (int i = 0; i < m; i++) head[i] = i;
  clu_t *clu = make(c);
  ASSERT_NE(clu, nullptr);
  ASSERT_EQ(clu_fact(clu, c.col.data(), head.data()), 0);
  for (int step = 0; step < 15; step++) {
    int q = -1, p = -1;
    ASSERT_TRUE(next_change(clu, c, head, rng, &q, &p));
    ASSERT_EQ(change(clu, c, head, q, p, true, false), 0);
  }
  const int sr = clu->sparse_ratio;
  ASSERT_GT(sr, 0);
  for (int i = 0; i < m; i++) {
    std::vector<double> e(m, 0.0);
    e[i] = 1.0;
    for (int force_dense = 0; force_dense < 2; force_dense++) {
      clu->sparse_ratio = force_dense ? m + 1 : 1;  // m < ratio*count: dense eta path
      Vec in(m), out(m);
      in.packed(e);
      ASSERT_EQ(clu_do_ftran(clu, &in.v, &out.v), 0);
      EXPECT_EQ(out.v.count < 0, force_dense == 1);
      expect_near(out.get(m), ref_ftran(c, head, e), 1e-9, "ftran");
      Vec in2(m), out2(m);
      in2.packed(e);
      ASSERT_EQ(clu_do_btran(clu, &in2.v, &out2.v), 0);
      EXPECT_EQ(out2.v.count < 0, force_dense == 1);
      expect_near(out2.get(m), ref_btran(c, head, e), 1e-9, "btran");
    }
  }
  // The sparse work arrays are left clean.
  for (int i = 0; i < m; i++) {
    EXPECT_EQ(clu->mark[i], 0);
    EXPECT_EQ(clu->dense_work[i], 0.0);
  }
  for (int t = 0; t <= clu->max_eta; t++) {
    EXPECT_EQ(clu->eta_count[t], 0);
    EXPECT_EQ(clu->eta_acc[t], 0.0);
  }
  clu_delete(&clu);
}

TEST(BuiltinLuUpdate, RollBackForgetsTheNewestColumns) {
  std::mt19937 rng(41);
  const int m = 20;
  Cols c = random_cols(m, 40, rng, 3);
  std::vector<int> head(m);
  for (int i = 0; i < m; i++) head[i] = i;
  clu_t *clu = make(c);
  ASSERT_NE(clu, nullptr);
  ASSERT_EQ(clu_fact(clu, c.col.data(), head.data()), 0);
  std::vector<std::vector<int>> heads = {head};
  for (int step = 0; step < 4; step++) {
    int q = -1, p = -1;
    ASSERT_TRUE(next_change(clu, c, head, rng, &q, &p));
    ASSERT_EQ(change(clu, c, head, q, p, false, false), 0);
    heads.push_back(head);
  }
  clu_eta_roll(clu, -2);
  EXPECT_EQ(clu_eta_size(clu), 2);
  clu->sparse_ratio = 1;  // sparse eta paths walk the per-position lists
  check_solves(clu, c, heads[2], rng, "rolled back");
  clu_eta_roll(clu, 5);  // cannot add columns that were never stored
  EXPECT_EQ(clu_eta_size(clu), 2);
  clu_delete(&clu);
}

TEST(BuiltinLuUpdate, LimitsAndLackOfRoom) {
  std::mt19937 rng(51);
  const int m = 12;
  Cols c = random_cols(m, 40, rng, 3);
  std::vector<int> head(m);
  for (int i = 0; i < m; i++) head[i] = i;
  // The eta file holds max_eta columns (20 here).
  clu_t *clu = make(c, 5);
  ASSERT_NE(clu, nullptr);
  ASSERT_EQ(clu->max_eta, 20);
  ASSERT_EQ(clu_fact(clu, c.col.data(), head.data()), 0);
  int st = 0, n = 0;
  while (st == 0 && n < 40) {
    int q = -1, p = -1;
    ASSERT_TRUE(next_change(clu, c, head, rng, &q, &p));
    st = change(clu, c, head, q, p, false, false);
    if (st == 0) n++;
  }
  EXPECT_EQ(st, CLU_OUT_OF_SPACE);
  EXPECT_EQ(n, 20);
  EXPECT_EQ(clu_get_lu_stat(clu), CLU_OUT_OF_SPACE);
  ASSERT_EQ(clu_fact(clu, c.col.data(), head.data()), 0);
  check_solves(clu, c, head, rng, "after full file");

  // No room in the storage: it grows by 100*max(5, b) slots and the factor
  // must be rebuilt.
  clu->arena->high = clu->arena->low + 6;
  const int cap = clu->arena->cap;
  int q = -1, p = -1;
  ASSERT_TRUE(next_change(clu, c, head, rng, &q, &p));
  std::vector<int> h2 = head;
  EXPECT_EQ(change(clu, c, h2, q, p, false, false), CLU_OUT_OF_SPACE);
  EXPECT_EQ(clu->arena->cap, cap + 100 * 5);
  EXPECT_EQ(clu_get_lu_stat(clu), CLU_OUT_OF_SPACE);
  Vec in(m), out(m);
  in.dense(std::vector<double>(m, 1.0));
  EXPECT_NE(clu_do_btran(clu, &in.v, &out.v), 0);
  ASSERT_EQ(clu_fact(clu, c.col.data(), head.data()), 0);
  check_solves(clu, c, head, rng, "after growth");

  // An unusable pivot leaves the factor alone.
  Vec w(m);
  w.dense(std::vector<double>(m, 0.0));
  EXPECT_EQ(clu_update(clu, 0, &w.v, 0, 1, 0.0), CLU_SINGULAR);
  EXPECT_EQ(clu_update(clu, 0, &w.v, m, 1, 1.0), CLU_SINGULAR);
  EXPECT_EQ(clu_get_lu_stat(clu), 0);
  EXPECT_EQ(clu_eta_size(clu), 0);
  check_solves(clu, c, head, rng, "after refused updates");
  clu_delete(&clu);
}

TEST(BuiltinLuUpdate, StoredEntriesFollowTheTolerance) {
  Cols c(3, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
  clu_t *clu = make(c);
  ASSERT_NE(clu, nullptr);
  const int head[3] = {0, 1, 2};
  ASSERT_EQ(clu_fact(clu, c.col.data(), head), 0);
  clu->droptol = 1e-6;
  // Dense: only entries above the tolerance are stored.
  Vec w(3);
  w.dense({0.0, 1e-6, 0.5});
  ASSERT_EQ(clu_update(clu, 0, &w.v, 0, 2, 2.0), 0);
  ASSERT_EQ(clu->eta[0].len, 2);
  EXPECT_EQ(clu->eta[0].ind[0], 0);
  EXPECT_DOUBLE_EQ(clu->eta[0].val[0], 0.5);
  EXPECT_EQ(clu->eta[0].ind[1], 2);
  EXPECT_DOUBLE_EQ(clu->eta[0].val[1], -0.25);
  // Packed: all entries, no tolerance test; the sign flag negates the pivot.
  Vec w2(3);
  w2.v.count = 2;
  w2.ind[0] = 0;
  w2.val[0] = 1e-9;
  w2.ind[1] = 2;
  w2.val[1] = -0.5;
  ASSERT_EQ(clu_update(clu, 1, &w2.v, 1, 3, 4.0), 0);
  ASSERT_EQ(clu->eta[1].len, 3);
  EXPECT_DOUBLE_EQ(clu->eta[1].val[0], 0.25);
  EXPECT_DOUBLE_EQ(clu->eta[1].val[1], 1e-9 / 4.0);
  EXPECT_DOUBLE_EQ(clu->eta[1].val[2], -0.5 / 4.0);
  EXPECT_EQ(clu_num_spsize(clu), 5);
  clu_delete(&clu);
}

TEST(BuiltinLuSolve, TolerancesAndIdentityFlag) {
  Cols c(3, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
  clu_t *clu = make(c);
  ASSERT_NE(clu, nullptr);
  const int head[3] = {0, 1, 2};
  ASSERT_EQ(clu_fact(clu, c.col.data(), head), 0);
  clu->droptol = 1e-6;
  // Sparse paths keep |v| >= tol, dense paths drop |v| <= tol.
  Vec in(3), out(3);
  in.packed({1e-6, 0, 2});
  ASSERT_EQ(clu_do_ftran(clu, &in.v, &out.v), 0);
  ASSERT_EQ(out.v.count, 2);
  EXPECT_EQ(out.get(3)[0], 1e-6);
  Vec in2(3), out2(3);
  in2.dense({1e-6, 0, 2});
  ASSERT_EQ(clu_do_ftran(clu, &in2.v, &out2.v), 0);
  ASSERT_EQ(out2.v.count, -1);
  EXPECT_EQ(out2.v.val[0], 0.0);
  // Identity flag: the factor is skipped, the eta file still applies.
  Vec w(3);
  w.dense({0, 0, 0.5});
  ASSERT_EQ(clu_update(clu, 0, &w.v, 0, 2, 2.0), 0);
  clu->identity = 1;
  Vec in3(3), out3(3);
  in3.dense({4, 0, 1});
  ASSERT_EQ(clu_do_ftran(clu, &in3.v, &out3.v), 0);
  EXPECT_DOUBLE_EQ(out3.v.val[0], 2.0);
  EXPECT_DOUBLE_EQ(out3.v.val[2], 0.0);
  clu_delete(&clu);
}

TEST(BuiltinLuDump, WritesTheFactorOrFails) {
  Cols c(2, {{2, 1}, {0, 3}});
  clu_t *clu = make(c);
  ASSERT_NE(clu, nullptr);
  const int head[2] = {0, 1};
  ASSERT_EQ(clu_fact(clu, c.col.data(), head), 0);
  const std::string path = ::testing::TempDir() + "builtin_lu_dump.clu";
  ASSERT_EQ(clu_print_fact(clu, path.c_str(), c.col.data(), head), 0);
  FILE *fp = std::fopen(path.c_str(), "r");
  ASSERT_NE(fp, nullptr);
  char line[256];
  int a = 0, p = 0, d = 0, l = 0, u = 0;
  while (std::fgets(line, sizeof line, fp)) {
    a += line[0] == 'A';
    p += line[0] == 'P';
    d += line[0] == 'D';
    l += line[0] == 'L';
    u += line[0] == 'U';
  }
  std::fclose(fp);
  std::remove(path.c_str());
  EXPECT_EQ(a, 3);
  EXPECT_EQ(p, 2);
  EXPECT_EQ(d, 2);
  EXPECT_EQ(l, clu->num_lnonz);
  EXPECT_EQ(u, clu->num_unonz);
  EXPECT_EQ(clu_print_fact(clu, "/nonexistent-dir/x.clu", c.col.data(), head), -1);
  clu_delete(&clu);
}

// Rank of a dense matrix by elimination with partial pivoting.
int dense_rank(std::vector<std::vector<double>> M) {
  const int n = (int)M.size();
  int rank = 0;
  std::vector<char> used(n, 0);
  for (int k = 0; k < n; k++) {
    int p = -1;
    for (int i = 0; i < n; i++)
      if (!used[i] && std::fabs(M[i][k]) > 1e-9 && (p < 0 || std::fabs(M[i][k]) > std::fabs(M[p][k]))) p = i;
    if (p < 0) continue;
    used[p] = 1;
    rank++;
    for (int i = 0; i < n; i++)
      if (!used[i] && M[i][k] != 0.0) {
        const double l = M[i][k] / M[p][k];
        for (int j = k; j < n; j++) M[i][j] -= l * M[p][j];
      }
  }
  return rank;
}

TEST(BuiltinLuFactor, ExactCancellationsAndSingularity) {
  // Entries in {-1, 1} cancel exactly during the elimination; the engine
  // must agree with the dense rank and solve what it factorizes.
  int singular = 0, regular = 0;
  for (int seed = 0; seed < 60; seed++) {
    std::mt19937 rng(7000 + seed);
    const int m = 4 + seed % 30;
    std::uniform_int_distribution<int> coin(0, 9);
    Cols c(m, {});
    for (int j = 0; j < m; j++) {
      std::vector<double> d(m, 0.0);
      for (int i = 0; i < m; i++) {
        const int r = coin(rng);
        d[i] = r < 2 ? 1.0 : (r < 4 ? -1.0 : 0.0);
      }
      c.add(d);
    }
    if (seed % 7 == 3) {  // a repeated column
      c.ind[m - 1] = c.ind[0];
      c.val[m - 1] = c.val[0];
      c.relink();
    }
    std::vector<int> head(m);
    for (int k = 0; k < m; k++) head[k] = k;
    bool has_empty = false;
    for (int k = 0; k < m; k++) has_empty = has_empty || c.col[k].len == 0;
    const int rank = dense_rank(basis(c, head));
    clu_t *clu = make(c);
    ASSERT_NE(clu, nullptr);
    const int st = clu_fact(clu, c.col.data(), head.data());
    if (rank < m || has_empty) {
      EXPECT_EQ(st, CLU_SINGULAR) << "seed " << seed;
      singular++;
    } else {
      ASSERT_EQ(st, 0) << "seed " << seed;
      regular++;
      check_layout(clu);
      // Residuals of B x = b and B'y = b.
      std::uniform_real_distribution<double> u(-1.0, 1.0);
      std::vector<double> b(m);
      for (double &e : b) e = u(rng);
      const auto B = basis(c, head);
      for (int packed = 0; packed < 2; packed++) {
        Vec in(m), out(m);
        packed ? in.packed(b) : in.dense(b);
        ASSERT_EQ(clu_do_ftran(clu, &in.v, &out.v), 0);
        const auto x = out.get(m);
        Vec in2(m), out2(m);
        packed ? in2.packed(b) : in2.dense(b);
        ASSERT_EQ(clu_do_btran(clu, &in2.v, &out2.v), 0);
        const auto y = out2.get(m);
        for (int i = 0; i < m; i++) {
          double r1 = b[i], r2 = b[i];
          for (int k = 0; k < m; k++) {
            r1 -= B[i][k] * x[k];
            r2 -= B[k][i] * y[k];
          }
          EXPECT_NEAR(r1, 0.0, 1e-8) << "seed " << seed;
          EXPECT_NEAR(r2, 0.0, 1e-8) << "seed " << seed;
        }
      }
    }
    clu_delete(&clu);
  }
  EXPECT_GT(singular, 0);
  EXPECT_GT(regular, 0);
}

}  // namespace
