// Shapes of quadratic blocks: separable convex, one negative square, one
// negative cross term, equal magnitudes, and the blocks that fit none.
#include <gtest/gtest.h>

#include <vector>

#include "clib/base/env.h"
#include "clib/base/model.h"
#include "clib/mosek/mosek_conn.h"

namespace {

struct Entry {
  int row, i, j;
  double q;
};

class Conic : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = VXcreateEnv(&err);
    md_ = VXcreateModel(env_, &err);
    // Row 0 has linear terms, row 1 none (only quadratic ones).
    const double c[] = {0, 0, 0}, b[] = {1, 1}, a[] = {1}, l[] = {0, 0, 0},
                 u[] = {1e30, 1e30, 1e30};
    const int beg[] = {0, 1, 1, 1}, len[] = {1, 0, 0}, row[] = {0};
    ASSERT_EQ(VXloadLPData(md_, 2, 3, 1, 0, c, b, "LL", 1, beg, len, a, row, l, u), 0);
  }
  void TearDown() override {
    VXdeleteModel(&md_);
    VXdeleteEnv(&env_);
  }
  // Class of each block after loading the entries.
  std::vector<int> classes(const std::vector<Entry> &es) {
    std::vector<int> r, i, j;
    std::vector<double> q;
    for (const auto &e : es) r.push_back(e.row), i.push_back(e.i), j.push_back(e.j), q.push_back(e.q);
    EXPECT_EQ(VXloadQCData(md_, static_cast<int>(es.size()), r.data(), i.data(), j.data(), q.data()), 0);
    test_if_conic(md_);
    return std::vector<int>(md_->qc_row_aux, md_->qc_row_aux + md_->n_qc_rows);
  }
  pVXenv env_ = nullptr;
  pVXmodel md_ = nullptr;
};

TEST_F(Conic, ClassesByShape) {
  struct {
    std::vector<Entry> entries;
    std::vector<int> want;
  } cases[] = {
      {{{-1, 0, 0, 1}, {-1, 1, 1, 2}}, {1}},
      {{{-1, 0, 0, 1}, {-1, 1, 1, 1}}, {-1}},
      {{{1, 0, 0, 1}, {1, 1, 1, 1}, {1, 2, 2, -1}}, {-4}},
      {{{1, 0, 0, 1}, {1, 1, 1, 2}, {1, 2, 2, -1}}, {4}},
      {{{1, 0, 0, 1}, {1, 0, 1, -0.5}}, {-5}},
      {{{1, 0, 0, 1}, {1, 0, 1, -1}}, {5}},
      {{{0, 0, 0, 1}, {0, 1, 1, 3}}, {2}},  // a row with linear terms
      {{{-1, 0, 1, 1}}, {0}},               // positive cross term
      {{{-1, 0, 0, -1}}, {0}},              // negative square in the objective
  };
  for (const auto &k : cases) {
    md_->n_qc_conic = 0;
    EXPECT_EQ(classes(k.entries), k.want);
    EXPECT_EQ(md_->n_qc_conic, k.want[0] != 0 ? 1 : -1);
  }
}

TEST_F(Conic, ClassificationRunsOnce) {
  EXPECT_EQ(classes({{-1, 0, 1, 1}}), std::vector<int>{0});
  EXPECT_EQ(md_->n_qc_conic, -1);
  md_->qc_row_aux[0] = 99;
  test_if_conic(md_);
  EXPECT_EQ(md_->qc_row_aux[0], 99);
}

}  // namespace
