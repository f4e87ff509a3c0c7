// Sparse Markowitz engine (core 4) on its own: parameters, information
// items, threshold ladder, singular structures, updates and heaps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "lu/smlu_engine.h"

namespace {

// Dense column-major test matrix served through the column callback.
struct Mat {
  int n;
  std::vector<std::vector<int>> ind;
  std::vector<std::vector<double>> val;
  Mat(int n_, const std::vector<double> &rowmajor) : n(n_), ind(n_), val(n_) {
    for (int j = 0; j < n; j++)
      for (int i = 0; i < n; i++) {
        const double v = rowmajor[(size_t)i * n + j];
        if (v != 0.0) {
          ind[j].push_back(i);
          val[j].push_back(v);
        }
      }
  }
  static int getcol(void *user, int j, int **ri, double **rv) {
    Mat *m = static_cast<Mat *>(user);
    *ri = m->ind[j].empty() ? nullptr : m->ind[j].data();
    *rv = m->val[j].empty() ? nullptr : m->val[j].data();
    return (int)m->ind[j].size();
  }
};

struct Engine {
  slu_t *slu = nullptr;
  std::vector<int> head;
  explicit Engine(Mat *m) : head(m->n) {
    int st = -1;
    slu = slu_create(m->n, m, Mat::getcol, &st);
    EXPECT_EQ(st, 0);
    for (int j = 0; j < m->n; j++) head[j] = j;
  }
  ~Engine() { slu_delete(&slu); }
};

TEST(SparseMarkowitz, FreshEngineAndParameters) {
  Mat m(3, {1, 0, 0, 0, 1, 0, 0, 0, 1});
  Engine e(&m);
  slu_t *s = e.slu;
  EXPECT_EQ(slu_get_lu_stat(s), 5);
  EXPECT_EQ(slu_eta_size(s), 0);
  EXPECT_EQ(slu_get_npcand(s), 10);
  double d = 0;
  EXPECT_EQ(slu_get_dinfo(s, 3102, &d), 0);
  EXPECT_TRUE(std::isnan(d));

  EXPECT_EQ(slu_set_ipar(s, 1000, 0), 2024);
  int v = 0;
  slu_get_ipar(s, 1000, &v);
  EXPECT_EQ(v, 4);
  EXPECT_EQ(slu_set_ipar(s, 1000, 7), 0);
  EXPECT_EQ(slu_set_ipar(s, 1000, -1), 0);
  slu_get_ipar(s, 1000, &v);
  EXPECT_EQ(v, 4);
  EXPECT_EQ(slu_set_ipar(s, 1005, 1), 0);
  slu_get_ipar(s, 1005, &v);
  EXPECT_EQ(v, 5);
  EXPECT_EQ(slu_set_ipar(s, 1006, 1), 2011);
  EXPECT_EQ(slu_set_ipar(nullptr, 1000, 1), 2010);

  EXPECT_EQ(slu_set_dpar(s, 1103, 0.5), 0);
  EXPECT_EQ(s->eps_pivrel, 0.5);
  EXPECT_EQ(s->eps_pivcur, 0.5);
  EXPECT_EQ(slu_set_dpar(s, 1103, 0.4), 0);
  EXPECT_EQ(s->eps_pivrel, 0.4);
  EXPECT_EQ(s->eps_pivcur, 0.5);
  EXPECT_EQ(slu_set_dpar(s, 1104, 0.0), 0);
  EXPECT_EQ(s->ini_rcond, 0.0);
  EXPECT_EQ(slu_set_dpar(s, 1101, -1.0), 0);
  EXPECT_EQ(s->eps_nonz, 2.22044604925032e-16);
  EXPECT_EQ(slu_set_dpar(s, 1108, 1.0), 2011);

  EXPECT_EQ(slu_redim(s, 3), 2024);
  EXPECT_EQ(slu_redim(s, 2), 0);
}

TEST(SparseMarkowitz, IdentityIsFactorizedBySingletons) {
  Mat m(4, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
  Engine e(&m);
  ASSERT_EQ(slu_do_factor(e.slu, e.head.data()), 0);
  EXPECT_EQ(slu_get_rank(e.slu), 4);
  EXPECT_EQ(slu_num_lnonz(e.slu), 0);
  EXPECT_EQ(slu_num_unonz(e.slu), 4);
  EXPECT_EQ(slu_get_rcond(e.slu), 1.0);
  EXPECT_EQ(slu_get_condest2(e.slu), 1.0);
  EXPECT_EQ(slu_get_condest4(e.slu), 0.0);
}

TEST(SparseMarkowitz, SingularStructures) {
  struct Case {
    int n;
    std::vector<double> a;
    int col;  // a column reported without pivot
  };
  const std::vector<Case> cases = {
      {3, {1, 0, 0, 0, 0, 1, 0, 0, 1}, 1},  // empty column 1
      {3, {1, 2, 0, 0, 0, 1, 0, 0, 3}, -1}, // columns 0 and 1 only in row 0
      {2, {1, 2, 2, 4}, -1},                // dependent dense columns
  };
  for (const Case &c : cases) {
    Mat m(c.n, c.a);
    Engine e(&m);
    EXPECT_EQ(slu_do_factor(e.slu, e.head.data()), 1);
    EXPECT_EQ(slu_get_lu_stat(e.slu), 1);
    EXPECT_EQ(slu_get_rank(e.slu), c.n - 1);
    int cnt = 0;
    EXPECT_EQ(slu_get_singular_cnt(e.slu, &cnt), 0);
    EXPECT_EQ(cnt, 1);
    int col = -1, row = -1;
    EXPECT_EQ(slu_get_singular_idx(e.slu, &col, &row, 0), 0);
    if (c.col >= 0) EXPECT_EQ(col, c.col);
    EXPECT_GE(row, 0);
    EXPECT_EQ(slu_get_singular_idx(e.slu, &col, &row, 1), 2012);
  }
}

TEST(SparseMarkowitz, ThresholdLadderWhileConditionIsPoor) {
  Mat m(2, {1, 0, 0, 1});
  for (int mode : {0, 4}) {
    Engine e(&m);
    slu_set_ipar(e.slu, SLU_IPAR_MODE, mode);
    // An unreachable condition target makes every pass raise the threshold.
    slu_set_dpar(e.slu, SLU_DPAR_INI_RCOND, 2.0);
    ASSERT_EQ(slu_do_factor(e.slu, e.head.data()), 0);
    int loops = 0;
    slu_get_iinfo(e.slu, 3007, &loops);
    EXPECT_EQ(loops, 5);
    EXPECT_EQ(e.slu->eps_pivrel, mode ? 0.99999 : 0.85);
    int tot = 0, ok = 0;
    slu_get_iinfo(e.slu, 3006, &tot);
    slu_get_iinfo(e.slu, 3004, &ok);
    EXPECT_EQ(tot, 5);
    EXPECT_EQ(ok, 5);
  }
}

TEST(SparseMarkowitz, ProductFormAndForrestTomlinSettingsUpdate) {
  const std::vector<double> a = {4, 1, 0, 1, 3, 1, 0, 1, 2};
  for (int type : {0, 1}) {
    Mat m(3, a);
    Engine e(&m);
    slu_set_ipar(e.slu, SLU_IPAR_UPDATE_TYPE, type);
    ASSERT_EQ(slu_do_factor(e.slu, e.head.data()), 0);
    // Replace column 1 by (1, 1, 1).
    std::vector<int> ind = {0, 1, 2, 0};
    std::vector<double> val = {1, 1, 1, 0};
    std::vector<int> oind(4);
    std::vector<double> oval(4);
    spvec_t in{3, ind.data(), val.data(), nullptr, 0, 0, 0};
    spvec_t out{0, oind.data(), oval.data(), nullptr, 0, 0, 0};
    ASSERT_EQ(slu_do_ftran_ss(e.slu, &in, &out, 1), 0);
    ASSERT_EQ(slu_update(e.slu, 1), 0);
    EXPECT_EQ(slu_eta_size(e.slu), 1);
    EXPECT_GT(slu_num_pnonz(e.slu), 0);
    // Solve B' x = e1 with the changed basis and check B' x.
    const double nb[3][3] = {{4, 1, 0}, {1, 1, 1}, {0, 1, 2}};  // columns of B
    std::vector<double> d(4, 0.0), y(4, 0.0);
    d[0] = 1.0;
    spvec_t din{-1, oind.data(), d.data(), nullptr, 0, 0, 0};
    spvec_t dout{0, oind.data(), y.data(), nullptr, 0, 0, 0};
    ASSERT_EQ(slu_do_btran_sd(e.slu, &din, &dout), 0);
    for (int c = 0; c < 3; c++) {
      double s = 0.0;
      for (int r = 0; r < 3; r++) s += nb[c][r] * y[r];
      EXPECT_NEAR(s, c == 0 ? 1.0 : 0.0, 1e-12);
    }
    // An update without a saved column is refused.
    EXPECT_EQ(slu_update(e.slu, 0), 3);
  }
}

TEST(SparseMarkowitz, RefactorizationAdvice) {
  Mat m(3, {1, 0, 0, 0, 1, 0, 0, 0, 1});
  Engine e(&m);
  ASSERT_EQ(slu_do_factor(e.slu, e.head.data()), 0);
  e.slu->num_updates = 7;
  EXPECT_EQ(slu_get_wfact(e.slu, 7, 50), 2);
  EXPECT_EQ(slu_get_wfact(e.slu, 8, 50), 0);  // at most twice the floor
  e.slu->num_updates = 120;
  e.slu->pnonz = 120 * 3;
  EXPECT_EQ(slu_get_wfact(e.slu, 200, 50), 10);
}

TEST(SparseMarkowitz, DumpHonoursModeOne) {
  Mat m(2, {1, 0, 0, 1});
  Engine e(&m);
  ASSERT_EQ(slu_do_factor(e.slu, e.head.data()), 0);
  const char *path = "layer_smlu_dump.txt";
  std::remove(path);
  slu_set_ipar(e.slu, SLU_IPAR_MODE, 1);
  slu_print_fact(e.slu, path);
  EXPECT_EQ(std::fopen(path, "r"), nullptr);
  slu_set_ipar(e.slu, SLU_IPAR_MODE, 0);
  slu_print_fact(e.slu, path);
  FILE *fp = std::fopen(path, "r");
  ASSERT_NE(fp, nullptr);
  char line[128];
  ASSERT_NE(std::fgets(line, sizeof(line), fp), nullptr);
  EXPECT_EQ(line[0], 'A');
  std::fclose(fp);
  std::remove(path);
}

TEST(SparseMarkowitz, Heaps) {
  const std::vector<int> in = {5, 1, 9, 3, 3, 7, 0};
  int maxh[16], minh[16];
  int nmax = 0, nmin = 0;
  for (int v : in) {
    slu_push_maxh(maxh, &nmax, v);
    slu_push_minh(minh, &nmin, v);
  }
  std::vector<int> desc, asc;
  while (nmax > 0) desc.push_back(slu_pop_maxh(maxh, &nmax));
  while (nmin > 0) asc.push_back(slu_pop_minh(minh, &nmin));
  EXPECT_EQ(desc, (std::vector<int>{9, 7, 5, 3, 3, 1, 0}));
  EXPECT_EQ(asc, (std::vector<int>{0, 1, 3, 3, 5, 7, 9}));
}

}  // namespace
