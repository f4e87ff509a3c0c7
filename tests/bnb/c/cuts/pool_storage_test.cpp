// Cut pool storage: growth constants, dropping, trimming, empty slots and
// the readers of one cut.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "cut_fixture.h"

namespace {

TEST(CutPoolStorageTest, FirstCutGrowth) {
  CutFixture f;
  ASSERT_EQ(f.Add({{1, 1}}, "L", {1}), 0);
  const cutpool_t *p = f.pool();
  EXPECT_EQ(p->maxcuts, 1101);
  EXPECT_EQ(p->rows->maxnvec, 1101);
  EXPECT_EQ(p->rows->maxnnz, 10 * 2 + 5000 + 1);  // plus the spare cell
  EXPECT_EQ(p->ncuts, 1);
  EXPECT_EQ(p->slack_bound[0], 1e30);
  EXPECT_EQ(p->coef_max[0], 1.0);
  EXPECT_EQ(f.m->cut_rows_current, 0);
  // A second batch fits without growth.
  ASSERT_EQ(f.Add({{2, 0}, {0, 3}}, "GE", {1, 2}), 0);
  EXPECT_EQ(p->maxcuts, 1101);
  EXPECT_EQ(p->ncuts, 3);
}

TEST(CutPoolStorageTest, DroppingAndActivity) {
  CutFixture f;
  const char active[] = {-1, 0, 1};
  ASSERT_EQ(f.Add({{0.5, 2}, {0.5, 0.5}, {0.5, 1}}, "LLG", {1, 1, 1}, active, 100, 0.5), 0);
  int nnz = -1;
  int ind[2];
  double val[2];
  char act = 9, type = 0;
  VXgetCut(f.m, 0, &act, nullptr, nullptr, &type, &nnz, ind, val, nullptr);
  EXPECT_EQ(nnz, 1);  // |a| = drop_tol is dropped
  EXPECT_EQ(ind[0], 1);
  EXPECT_EQ(act, 1);  // negative active stores 1
  VXgetCut(f.m, 1, &act, nullptr, nullptr, nullptr, &nnz, nullptr, nullptr, nullptr);
  EXPECT_EQ(nnz, 0);
  EXPECT_EQ(act, 0);
  CutFixture g;
  ASSERT_EQ(g.Add({{0.5, 0.5}}, "L", {1}, nullptr, 100, 0.5, 1), 0);
  VXgetCut(g.m, 0, nullptr, nullptr, nullptr, nullptr, &nnz, nullptr, nullptr, nullptr);
  EXPECT_EQ(nnz, 2);
}

TEST(CutPoolStorageTest, ReadersIgnoreBadIndices) {
  CutFixture f;
  ASSERT_EQ(f.Add({{1, 0}, {0, -2}}, "LG", {1, -3}), 0);
  for (int bad : {-1, 2, 1000}) {
    int nnz = 5;
    char type = 'x';
    double rhs = 7;
    VXgetCut(f.m, bad, nullptr, nullptr, nullptr, &type, &nnz, nullptr, nullptr, &rhs);
    EXPECT_EQ(nnz, 0);
    EXPECT_EQ(type, 'x');
    EXPECT_EQ(rhs, 7);
    const int *ip = nullptr;
    VXgetCutPrt(f.m, bad, nullptr, nullptr, nullptr, &nnz, &ip, nullptr, nullptr);
    EXPECT_EQ(nnz, 0);
  }
  int n = 0, sense = 0, ind[2];
  double val[2], rhs = 0;
  cp_get_cut(f.pool(), 1, &n, ind, val, &rhs, &sense);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(sense, -1);
  EXPECT_EQ(val[0], -2);
  char act[2];
  int ncuts = 0;
  VXgetCutsInfo(f.m, &ncuts, act);
  EXPECT_EQ(ncuts, 2);
  // Column indices outside the model are refused and nothing is stored.
  const int beg[] = {0, 1}, badind[] = {5};
  const double one[] = {1}, r[] = {0};
  EXPECT_NE(VXaddCuts(f.m, 1, nullptr, "L", beg, one, 0, badind, r, 0, 100), 0);
  EXPECT_EQ(f.pool()->ncuts, 2);
}

TEST(CutPoolStorageTest, TrimmingAfterARound) {
  struct {
    int cap, want;
  } cases[] = {{149, 149}, {400, 150}};
  for (const auto &c : cases) {
    CutFixture f;
    ASSERT_EQ(VXincCutpoolSpace(f.m, c.cap, 100), 0);
    std::vector<std::vector<double>> cuts(50, std::vector<double>{1, 1});
    ASSERT_EQ(f.Add(cuts, std::string(50, 'L'), std::vector<double>(50, 1)), 0);
    ASSERT_EQ(f.pool()->maxcuts, c.cap);
    ASSERT_EQ(VXfixCutpoolSpace(f.m), 0);
    EXPECT_EQ(f.pool()->maxcuts, c.want);
    EXPECT_EQ(f.pool()->rows->maxnnz, 100 + 1000);
  }
}

TEST(CutPoolStorageTest, EmptySlots) {
  CutFixture f;
  ASSERT_EQ(f.Add({{1, 2}, {3, 0}, {0, 4}}, "LLL", {1, 1, 1}), 0);
  f.m->cut_rows_current = 1;
  const int none[] = {0, -2, 0};
  EXPECT_EQ(VXinsertEmptySpacesCuts(f.m, none), 0);
  EXPECT_EQ(f.m->cut_rows_current, 1);
  const int extra[] = {1, 0, 2};
  EXPECT_EQ(VXinsertEmptySpacesCuts(f.m, extra), 0);
  const lmat_t *R = f.pool()->rows;
  const int want_len[] = {3, 1, 3};
  for (int i = 0; i < 3; i++) EXPECT_EQ(R->adjlist[i + 1] - R->adjlist[i], want_len[i]) << i;
  EXPECT_EQ(R->vals[2], 0.0);
  EXPECT_EQ(R->vals[3], 3.0);
  EXPECT_EQ(R->vals[4], 4.0);
  EXPECT_EQ(f.m->cut_rows_current, 0);
  EXPECT_EQ(VXinsertEmptySpacesCut(f.m, 1, 2), 0);
  EXPECT_EQ(R->adjlist[2] - R->adjlist[1], 3);
  EXPECT_EQ(R->vals[R->adjlist[2]], 4.0);
}

TEST(CutPoolStorageTest, RecordLevelInsertion) {
  cutpool_t *p = cp_create();
  const int ind[] = {0, 3};
  const double val[] = {1, -2};
  ASSERT_EQ(cp_insert_one_cut_cutpool(p, 2, ind, val, -1, 4), 0);
  EXPECT_EQ(p->maxcuts, 100);
  EXPECT_EQ(p->rows->maxnnz, 2 + 1001);
  EXPECT_EQ(p->active[0], 0);
  EXPECT_EQ(p->type[0], 'G');
  EXPECT_EQ(p->coef_max[0], 2.0);
  cp_destroy(&p);
  EXPECT_EQ(p, nullptr);
  cp_destroy(&p);
}

}  // namespace
