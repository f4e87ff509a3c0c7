// Line files of the LU engine and the compaction of its pivot sequence.
#include <gtest/gtest.h>

#include <vector>

#include "lu/lu_internal.h"

namespace {

struct File {
  lu_int n;
  std::vector<lu_int> begin, end, next, prev, index;
  std::vector<double> value;
  File(lu_int nlines, lu_int mem)
      : n(nlines), begin(nlines + 1), end(nlines + 1), next(nlines + 1), prev(nlines + 1),
        index(mem), value(mem) {
    lu_file_empty(n, begin.data(), end.data(), next.data(), prev.data(), mem);
  }
  void append(lu_int line, std::vector<lu_int> idx, lu_int extra) {
    // Lines are written at the free space and moved to the list's tail.
    lu_int put = begin[n];
    begin[line] = end[line] = put;
    for (lu_int i : idx) {
      index[end[line]] = i;
      value[end[line]++] = i + 0.5;
    }
    begin[n] = end[line] + extra;
    lu_list_move(line, n, next.data(), prev.data());
  }
  std::vector<lu_int> order() const {
    std::vector<lu_int> o;
    for (lu_int i = next[n]; i < n; i = next[i]) o.push_back(i);
    return o;
  }
};

TEST(LuFile, EmptyFileLayout) {
  File f(3, 20);
  EXPECT_EQ(f.begin[3], 0);
  EXPECT_EQ(f.end[3], 20);
  EXPECT_EQ(f.order(), (std::vector<lu_int>{0, 1, 2}));
  for (lu_int k = 0; k < 3; k++) EXPECT_EQ(f.begin[k], f.end[k]);
}

TEST(LuFile, ReappendMovesLineToTheEnd) {
  File f(3, 40);
  f.append(0, {4, 5}, 0);
  f.append(1, {7}, 2);
  f.append(2, {}, 0);
  lu_file_reappend(0, 3, f.begin.data(), f.end.data(), f.next.data(), f.prev.data(),
                   f.index.data(), f.value.data(), 3);
  EXPECT_EQ(f.order(), (std::vector<lu_int>{1, 2, 0}));
  EXPECT_EQ(f.end[0] - f.begin[0], 2);
  EXPECT_EQ(f.index[f.begin[0] + 1], 5);
  EXPECT_EQ(f.begin[3], f.end[0] + 3);
  // A line of length 0 only moves the free-space start.
  lu_int before = f.begin[3];
  lu_file_reappend(2, 3, f.begin.data(), f.end.data(), f.next.data(), f.prev.data(),
                   f.index.data(), f.value.data(), 4);
  EXPECT_EQ(f.begin[3], before + 4);
  EXPECT_EQ(f.order(), (std::vector<lu_int>{1, 0, 2}));
}

TEST(LuFile, CompressPacksAndKeepsOrder) {
  File f(3, 60);
  f.append(0, {1, 2, 3}, 10);
  f.append(1, {4}, 10);
  f.append(2, {5, 6}, 10);
  lu_int nz = lu_file_compress(3, f.begin.data(), f.end.data(), f.next.data(), f.index.data(),
                               f.value.data(), 0.0, 0);
  EXPECT_EQ(nz, 6);
  EXPECT_EQ(f.begin[0], 0);
  EXPECT_EQ(f.begin[1], 3);
  EXPECT_EQ(f.begin[2], 4);
  EXPECT_EQ(f.begin[3], 6);
  EXPECT_EQ(f.index[5], 6);
  EXPECT_EQ(f.value[5], 6.5);
  // A file already within its allowance does not move.
  File g(2, 30);
  g.append(0, {1, 2}, 1);
  g.append(1, {3}, 9);
  lu_file_compress(2, g.begin.data(), g.end.data(), g.next.data(), g.index.data(),
                   g.value.data(), 0.0, 1);
  EXPECT_EQ(g.begin[1], 3);
  EXPECT_EQ(g.begin[2], 5);
}

TEST(LuFile, DiffAgainstTranspose) {
  // Symmetric pattern 2x2 with values; lines double as rows and columns.
  File f(2, 10);
  f.append(0, {0, 1}, 0);
  f.append(1, {0}, 0);
  EXPECT_EQ(lu_file_diff(2, f.begin.data(), f.end.data(), f.begin.data(), f.end.data(),
                         f.index.data(), nullptr),
            0);
  // Values 0.5/1.5 at (0,1) and (1,0) differ.
  EXPECT_EQ(lu_file_diff(2, f.begin.data(), f.end.data(), f.begin.data(), f.end.data(),
                         f.index.data(), f.value.data()),
            2);
  EXPECT_EQ(lu_file_diff(0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
}

TEST(LuFile, GarbagePermKeepsTheLastStepOfEachColumn) {
  const lu_int m = 3;
  std::vector<lu_int> pivotcol{0, 1, 2, 1, 0}, pivotrow{0, 1, 2, 2, 1};
  std::vector<lu_int> marked(m, 0);
  pivotcol.resize(2 * m + 2);
  pivotrow.resize(2 * m + 2);
  struct lu th {};
  th.m = m;
  th.pivotcol = pivotcol.data();
  th.pivotrow = pivotrow.data();
  th.marked = marked.data();
  th.pivotlen = 5;
  lu_garbage_perm(&th);
  EXPECT_EQ(th.pivotlen, 3);
  EXPECT_EQ(pivotcol[0], 2);
  EXPECT_EQ(pivotcol[1], 1);
  EXPECT_EQ(pivotcol[2], 0);
  EXPECT_EQ(pivotrow[1], 2);
  EXPECT_EQ(pivotrow[2], 1);
  // A sequence of length m is left alone.
  lu_garbage_perm(&th);
  EXPECT_EQ(th.pivotlen, 3);
  // A sequence that does not name every column is a broken invariant.
  pivotcol = {0, 0, 0, 0, 0, 0, 0, 0};
  th.pivotcol = pivotcol.data();
  th.pivotlen = 5;
  EXPECT_THROW(lu_garbage_perm(&th), lu_invariant_error);
}

}  // namespace
