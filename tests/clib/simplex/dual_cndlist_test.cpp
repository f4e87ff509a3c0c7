// Sorted candidate lists of infeasible rows: heap sort, fresh sorts, merges
// of newly infeasible rows, and the full-scan counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "clib/simplex/dual_cndlist.h"

namespace {

TEST(DualCndList, BisortGivesNonIncreasingScoresForManySizes) {
  std::mt19937 gen(7);
  std::uniform_int_distribution<int> val(0, 9);  // many ties
  for (int n = 0; n <= 40; n++) {
    std::vector<double> score(n);
    std::vector<int> idx(n);
    for (int i = 0; i < n; i++) {
      score[i] = val(gen);
      idx[i] = i;
    }
    bisort(n, idx.data(), score.data());
    std::vector<int> sorted = idx;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < n; i++) ASSERT_EQ(sorted[i], i) << "n=" << n;  // a permutation
    for (int k = 1; k < n; k++) ASSERT_GE(score[idx[k - 1]], score[idx[k]]) << "n=" << n;
  }
}

struct Phase2 {
  // Basic variable of each position is the position itself.
  std::vector<int> rbas{0, 1, 2, 3, 4, 5};
  std::vector<double> lb{0, 0, 0, 0, 0, 0}, ub{1, 1, 1, 1, 1, 1};
  std::vector<double> w{1, 1, 4, 1, 1, 1};
  std::vector<double> scores = std::vector<double>(6, 0.0);
  std::vector<int> work = std::vector<int>(6, 0), list = std::vector<int>(6, -1);
  std::vector<char> marks = std::vector<char>(6, '1');
  int len = 0;
};

TEST(DualCndList, FreshSortListsInfeasibleRowsByScoreAndMarksAll) {
  Phase2 f;
  // Row 0 below by 2 (score 4), row 2 above by 3 with weight 4 (2.25),
  // row 3 within the tolerance 0.5, row 4 above by 1 (1), row 5 exactly at
  // the tolerance (0.25).
  std::vector<double> x{-2, 0.5, 4, 1.25, 2, 1.5};
  f.marks[1] = '3';  // a rejected row is re-marked by a fresh sort
  rhssort_phase2(6, f.list.data(), f.marks.data(), x.data(), f.w.data(), 0.5, f.rbas.data(),
                 f.lb.data(), f.ub.data(), f.scores.data(), &f.len);
  ASSERT_EQ(f.len, 4);
  EXPECT_EQ(std::vector<int>(f.list.begin(), f.list.begin() + 4), (std::vector<int>{0, 2, 4, 5}));
  EXPECT_EQ(std::string(f.marks.begin(), f.marks.end()), "010100");
  for (double s : f.scores) EXPECT_EQ(s, 0.0);
  // The count uses strict tests: the row exactly at the tolerance is out.
  EXPECT_EQ(rhsfull_phase2(6, x.data(), 0.5, f.rbas.data(), f.lb.data(), f.ub.data()), 3);
}

TEST(DualCndList, MergeDropsFeasibleRowsAddsNewOnesAndKeepsOrder) {
  Phase2 f;
  std::vector<double> x{-2, 0.5, 4, 0.5, 2, 0.5};
  rhssort_phase2(6, f.list.data(), f.marks.data(), x.data(), f.w.data(), 1e-6, f.rbas.data(),
                 f.lb.data(), f.ub.data(), f.scores.data(), &f.len);
  ASSERT_EQ(f.len, 3);  // 0, 2, 4
  // After some updates: row 0 feasible, row 4 grows to score 9, rows 1 and
  // 5 turn infeasible (scores 16 and 0.25), row 3 infeasible but rejected.
  x = {0.5, -4, 4, 7, 4, 1.5};
  f.marks[3] = '3';
  dual_cndlist_t st;
  st.rhscndmax = 25;
  st.rhscndleft = -1;
  st.cndpos = 2;
  st.mergeleft = 3;
  rhsmerg_phase2(&st, 6, f.list.data(), f.marks.data(), x.data(), f.w.data(), 1e-6, f.rbas.data(),
                 f.lb.data(), f.ub.data(), f.scores.data(), f.work.data(), &f.len);
  ASSERT_EQ(f.len, 4);
  EXPECT_EQ(std::vector<int>(f.list.begin(), f.list.begin() + 4), (std::vector<int>{1, 4, 2, 5}));
  EXPECT_EQ(std::string(f.marks.begin(), f.marks.end()), "100300");
  for (int k : f.work) EXPECT_EQ(k, 0);
  for (double s : f.scores) EXPECT_EQ(s, 0.0);
  EXPECT_EQ(st.rhscndleft, 25);
  EXPECT_EQ(st.cndpos, 0);
  EXPECT_EQ(st.mergeleft, 3);  // only a factorization refills it
  rhspar_reset(&st, 1);
  st.maxmerge = 9;
  rhspar_reset(&st, 1);
  EXPECT_EQ(st.mergeleft, 9);
}

TEST(DualCndList, MergeRepairsAListThatDisagreesWithItsMarks) {
  // Every row marked as listed, but the list holds row 1 twice and misses
  // the others: the merge must still list each infeasible row once.
  std::vector<double> v{-3, 1, 2, -4}, w(4, 1.0), scores(4, 0.0);
  std::vector<int> list{1, 1, 0, 0}, work(4, 0);
  std::vector<char> marks(4, '0');
  int len = 2;
  dual_cndlist_t st;
  rhsmerg_phase1(&st, 4, list.data(), marks.data(), v.data(), w.data(), 0.5, scores.data(),
                 work.data(), &len);
  ASSERT_EQ(len, 4);
  EXPECT_EQ(list, (std::vector<int>{3, 0, 2, 1}));
  EXPECT_EQ(std::string(marks.begin(), marks.end()), "0000");
  for (int k : work) EXPECT_EQ(k, 0);
  for (double s : scores) EXPECT_EQ(s, 0.0);
}

TEST(DualCndList, MergeMatchesAFreshSortOnRandomChanges) {
  std::mt19937 gen(11);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  const int m = 50;
  std::vector<double> v(m), w(m), scores(m, 0.0), ref_scores(m, 0.0);
  std::vector<int> list(m), work(m, 0), ref(m);
  std::vector<char> marks(m), ref_marks(m);
  for (int i = 0; i < m; i++) {
    v[i] = u(gen);
    w[i] = 0.5 + u(gen) * u(gen);
  }
  int len = 0, rlen = 0;
  rhssort_phase1(m, list.data(), marks.data(), v.data(), w.data(), 0.3, scores.data(), &len);
  dual_cndlist_t st;
  for (int round = 0; round < 20; round++) {
    for (int t = 0; t < 8; t++) v[gen() % m] = u(gen);
    rhsmerg_phase1(&st, m, list.data(), marks.data(), v.data(), w.data(), 0.3, scores.data(),
                   work.data(), &len);
    rhssort_phase1(m, ref.data(), ref_marks.data(), v.data(), w.data(), 0.3, ref_scores.data(),
                   &rlen);
    ASSERT_EQ(len, rlen);
    ASSERT_EQ(marks, ref_marks);
    ASSERT_EQ(rhsfull_phase1(m, v.data(), 0.3), rlen);
    for (int k = 1; k < len; k++) {
      const double a = v[list[k - 1]] * v[list[k - 1]] / w[list[k - 1]];
      const double b = v[list[k]] * v[list[k]] / w[list[k]];
      ASSERT_GE(a, b) << "round " << round << " entry " << k;
    }
    std::vector<int> s1(list.begin(), list.begin() + len), s2(ref.begin(), ref.begin() + rlen);
    std::sort(s1.begin(), s1.end());
    std::sort(s2.begin(), s2.end());
    ASSERT_EQ(s1, s2);
  }
}

}  // namespace
