// List matrix: constructors, capacity, transposition, compression, free
// slots, the model views and the vectors of equal structure.
#include <gtest/gtest.h>

#include <vector>

#include "bnb/c/lmat.h"
#include "bnb/c/lmat/same_struc.h"
#include "../lpdata/lpdata_fixture.h"

namespace {

// Builds a matrix from vectors of (index, value) pairs.
lmat_t *Make(const std::vector<std::vector<std::pair<int, double>>> &vecs, int extra = 0) {
  int nnz = 0;
  for (const auto &v : vecs) nnz += static_cast<int>(v.size());
  const int nv = static_cast<int>(vecs.size());
  lmat_t *A = lmat_make(nv, nv, nnz + extra);
  int p = 0;
  for (int i = 0; i < nv; i++) {
    A->adjlist[i] = p;
    for (const auto &e : vecs[i]) A->subs[p] = e.first, A->vals[p] = e.second, p++;
  }
  A->adjlist[nv] = p;
  return A;
}

std::vector<int> Lengths(const lmat_t *A) {
  std::vector<int> out;
  for (int i = 0; i < A->nvec; i++) out.push_back(A->adjlist[i + 1] - A->adjlist[i]);
  return out;
}

TEST(LmatTest, Constructors) {
  EXPECT_EQ(lmat_make(5, 4, 10), nullptr);
  EXPECT_EQ(lmat_make(-1, 4, 10), nullptr);
  lmat_t *z = lmat_make(0, 0, 0);
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->adjlist[0], 0);
  EXPECT_EQ(z->subs[0], 0);
  EXPECT_EQ(z->vals[0], 0.0);
  lmat_destroy(&z);
  EXPECT_EQ(z, nullptr);
  lmat_destroy(&z);
  lmat_t *d = lmat_make(3, 3, -1);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->adjlist, nullptr);
  d->vals[9] = 1.0;  // 10 cells
  lmat_destroy(&d);
  lmat_t *e = lmat_make(3, 3, -7);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->vals, nullptr);
  lmat_destroy(&e);
  EXPECT_EQ(lmat_make_novals(3, 3, -1), nullptr);
}

TEST(LmatTest, SetNvecAndResize) {
  lmat_t *A = lmat_make(2, 6, 4);
  A->adjlist[1] = 2, A->adjlist[2] = 4;
  EXPECT_EQ(lmat_set_nvec(A, 5), 1);
  const int want[] = {0, 2, 4, 4, 4, 4};
  for (int i = 0; i <= 5; i++) EXPECT_EQ(A->adjlist[i], want[i]);
  EXPECT_EQ(lmat_set_nvec(A, 7), 0);
  EXPECT_EQ(lmat_set_nvec(A, -1), 0);
  EXPECT_EQ(lmat_resize_nnz(A, 3), 0);  // below the entries in use
  EXPECT_EQ(lmat_resize_nnz(A, 9), 1);
  EXPECT_EQ(A->maxnnz, 9);
  EXPECT_EQ(lmat_resize_maxnvec(A, 4), 0);
  EXPECT_EQ(lmat_resize_maxnvec(A, 8), 1);
  EXPECT_EQ(A->maxnvec, 8);
  lmat_destroy(&A);
}

TEST(LmatTest, Transpose) {
  lmat_t *A = Make({{{1, 3.0}}, {{0, 4.0}, {1, 5.0}}});
  lmat_t *T = lmat_make(2, 2, 3);
  lmat_transpose(A, T);
  EXPECT_EQ(Lengths(T), (std::vector<int>{1, 2}));
  EXPECT_EQ(T->subs[0], 1);
  EXPECT_EQ(T->vals[0], 4.0);
  EXPECT_EQ(T->subs[1], 0);
  EXPECT_EQ(T->vals[1], 3.0);
  EXPECT_EQ(T->subs[2], 1);
  EXPECT_EQ(T->vals[2], 5.0);
  A->subs[0] = -2;  // marked index 1
  lmat_transpose(A, T);
  EXPECT_EQ(Lengths(T), (std::vector<int>{1, 2}));
  // Too small a target or an index out of range: nothing is transposed.
  lmat_t *small = lmat_make(2, 2, 2);
  small->adjlist[1] = 7;
  lmat_transpose(A, small);
  EXPECT_EQ(small->adjlist[1], 7);
  lmat_t *narrow = lmat_make(1, 1, 3);
  narrow->adjlist[1] = 9;
  lmat_transpose(A, narrow);
  EXPECT_EQ(narrow->adjlist[1], 9);
  lmat_check_a(A, 1, "test");
  for (lmat_t *m : {A, T, small, narrow}) lmat_destroy(&m);
}

TEST(LmatTest, CompressAndEmptySpaces) {
  lmat_t *A = Make({{{0, 0.0}, {1, 2.0}}, {{2, 0.0}}});
  lmat_compress_a(A);
  EXPECT_EQ(A->adjlist[0], 0);
  EXPECT_EQ(A->adjlist[1], 1);
  EXPECT_EQ(A->adjlist[2], 1);
  EXPECT_EQ(A->maxnnz, 1);
  EXPECT_EQ(A->subs[0], 1);
  lmat_destroy(&A);
  lmat_t *Z = Make({{{0, 0.0}}, {{1, 0.0}}});
  lmat_compress_a(Z);
  EXPECT_EQ(Z->maxnnz, 0);
  lmat_destroy(&Z);
  lmat_t *B = Make({{{3, 1.0}, {4, 2.0}}, {{5, 3.0}}, {}});
  const int extra[] = {1, -3, 2};
  EXPECT_EQ(lmat_insert_emptyspaces_a(B, extra), 1);
  EXPECT_EQ(Lengths(B), (std::vector<int>{3, 1, 2}));
  const int subs[] = {3, 4, 0, 5, 0, 0};
  const double vals[] = {1, 2, 0, 3, 0, 0};
  for (int p = 0; p < 6; p++) {
    EXPECT_EQ(B->subs[p], subs[p]) << p;
    EXPECT_EQ(B->vals[p], vals[p]) << p;
  }
  lmat_compress_a(B);
  EXPECT_EQ(Lengths(B), (std::vector<int>{2, 1, 0}));
  lmat_destroy(&B);
}

TEST(LmatTest, ModelViewsDropRules) {
  // Column 0 holds an explicit zero in row 1 and 1e-9 in row 2.
  LpFixture f;
  f.Load({{1, 1}, {1e-300, 2}, {1e-9, 0}}, "LLL", {1, 1, 1}, {0, 0}, {1, 1}, "CC");
  int dropped = -1;
  lmat_t *C = lmat_get_acol_model(f.model, 0, 0, 0, 0, &dropped, 0);
  EXPECT_EQ(C->adjlist[1], 3);
  EXPECT_EQ(dropped, 0);
  lmat_destroy(&C);
  C = lmat_get_acol_model(f.model, 2, 5, 0, 1, &dropped, 1e-6);
  EXPECT_EQ(C->adjlist[1], 1);
  EXPECT_EQ(dropped, 2);
  EXPECT_EQ(C->maxnvec, 4);
  lmat_destroy(&C);
  lmat_t *R = lmat_get_arow_model(f.model, 0, 0, 1, 0, 1e-3);  // keeps 1e-9
  EXPECT_EQ(R->adjlist[3], 5);
  EXPECT_EQ(R->subs[R->adjlist[1]], 0);
  EXPECT_EQ(R->subs[R->adjlist[1] + 1], 1);
  lmat_destroy(&R);
  R = lmat_get_arow_model(f.model, 0, 0, 0, 1, 1e-6);
  EXPECT_EQ(R->vals, nullptr);
  EXPECT_EQ(R->adjlist[3], 3);
  EXPECT_EQ(R->adjlist[2], 3);
  lmat_destroy(&R);
  lmat_t *N = lmat_get_arow_model_nlp(f.model, 0);  // a linear model: no entries
  ASSERT_NE(N, nullptr);
  EXPECT_EQ(N->adjlist[3], 0);
  lmat_destroy(&N);
}

// Reads the chains back into class lists (heads in index order).
std::vector<std::vector<int>> Classes(const std::vector<int> &out) {
  std::vector<std::vector<int>> cls;
  for (int v = 0; v < static_cast<int>(out.size()); v++) {
    if (out[v] >= 0) continue;
    std::vector<int> c = {v};
    if (out[v] != ~v)
      for (int m = ~out[v];; m = out[m] - 1) {
        c.push_back(m);
        if (out[m] == 0) break;
      }
    cls.push_back(c);
  }
  return cls;
}

struct Struc {
  lmat_t *A;
  std::vector<int> work, out;
  int rc;
  Struc(const std::vector<std::vector<std::pair<int, double>>> &v, int n, int with_vals,
        double tol, const int *skip = nullptr)
      : A(Make(v)), work(2 * n + 5 * v.size() + 8), out(v.size(), 77) {
    rc = lmat_same_col_struc(A, n, work.data(), out.data(), skip, with_vals, tol);
  }
  ~Struc() { lmat_destroy(&A); }
};

TEST(SameStrucTest, PatternClasses) {
  using V = std::vector<std::pair<int, double>>;
  const std::vector<V> vecs = {{{1, 1}, {3, 2}}, {{0, 5}}, {{1, 1}, {3, 2}}, {},
                               {{1, 1}, {4, 2}}, {}};
  Struc p(vecs, 5, 0, 1e-10);
  EXPECT_EQ(p.rc, 3);
  EXPECT_EQ(p.out, (std::vector<int>{~2, ~1, 0, 0, ~4, ~3}));
  Struc v(vecs, 5, 1, 1e-10);
  EXPECT_EQ(v.rc, 3);
  EXPECT_EQ(v.out, (std::vector<int>{~2, ~1, 0, ~3, ~4, ~5}));
}

TEST(SameStrucTest, ValueClasses) {
  using V = std::vector<std::pair<int, double>>;
  {
    Struc s({{{1, 2}, {3, 4}}, {{1, -1}, {3, -2}}}, 4, 1, 1e-10);
    EXPECT_EQ(Classes(s.out), (std::vector<std::vector<int>>{{0, 1}}));
    Struc t({{{1, 2}, {3, 4}}, {{1, 2}, {3, 4.1}}}, 4, 1, 1e-10);
    EXPECT_EQ(Classes(t.out), (std::vector<std::vector<int>>{{0}, {1}}));
  }
  {
    const std::vector<V> five = {{{0, 1}, {1, 2}, {2, 3}},
                                 {{0, 2}, {1, 4}, {2, 6}},
                                 {{0, 1}, {1, 2}, {2, 3.5}},
                                 {{0, 3}, {1, 6}, {2, 9}},
                                 {{0, 1}, {1, 2}, {2, 3.5}}};
    Struc s(five, 3, 1, 1e-10);
    EXPECT_EQ(s.out, (std::vector<int>{~1, 4, ~4, 0, 0}));
    EXPECT_EQ(s.rc, 5);
  }
  struct {
    double a2, b2;
    bool same;
  } cases[] = {{2, 2.015, true}, {2, 2.03, false}, {0.5, 0.51, true}};
  for (const auto &c : cases) {
    Struc s({{{0, 1}, {1, 1}, {2, c.a2}}, {{0, 1}, {1, 1}, {2, c.b2}}}, 3, 1, 1e-3);
    EXPECT_EQ(Classes(s.out).size(), c.same ? 1u : 2u) << c.b2;
  }
}

TEST(SameStrucTest, LargeRunsAndSkip) {
  using V = std::vector<std::pair<int, double>>;
  for (int count : {999, 1000}) {
    std::vector<V> vecs(count, V{{0, 1}, {1, 2}, {2, 3}});
    Struc s(vecs, 3, 1, 1e-10);
    EXPECT_EQ(Classes(s.out).size(), count == 999 ? 1u : 1000u) << count;
  }
  const int skip[] = {1, 0};
  Struc s({{{1, 1}, {3, 1}, {7, 1}}, {{1, 1}, {3, 1}}}, 8, 0, 0, skip);
  EXPECT_EQ(Classes(s.out), (std::vector<std::vector<int>>{{0, 1}}));
}

}  // namespace
