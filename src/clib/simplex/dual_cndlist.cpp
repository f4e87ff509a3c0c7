// Sorted candidate lists of infeasible basic positions.
#include "clib/simplex/dual_cndlist.h"

#include <algorithm>
#include <cmath>

namespace {

// Amount by which position i lies outside its bounds in phases 2 and 3
// (0 when feasible); the lower side is tested first.
inline double excess2(int i, const double *x, double tol, const int *rbas, const double *clb,
                      const double *cub) {
  const int k = rbas[i];
  if (x[i] - clb[k] <= -tol) return x[i] - clb[k];
  if (x[i] - cub[k] >= tol) return x[i] - cub[k];
  return 0.0;
}

}  // namespace

void bisort(int count, int *idx, const double *score) {
  if (count < 2) return;
  int *h = idx - 1;  // heap positions 1..count
  // Insert: move up while strictly smaller than the parent.
  for (int n = 2; n <= count; n++) {
    int c = n;
    while (c > 1 && score[h[c]] < score[h[c / 2]]) {
      std::swap(h[c], h[c / 2]);
      c /= 2;
    }
  }
  // Move the smallest to the end until two entries remain.
  for (int size = count; size > 2;) {
    std::swap(h[1], h[size]);
    size--;
    int p = 1;
    const int e = h[1];
    const double s = score[e];
    for (;;) {
      const int l = 2 * p, r = l + 1;
      if (l > size) break;
      int next;
      if (s <= score[h[l]]) {
        if (r <= size && score[h[r]] < s)
          next = r;
        else
          break;
      } else {
        next = (r <= size && score[h[r]] < score[h[l]]) ? r : l;
      }
      h[p] = h[next];
      p = next;
    }
    h[p] = e;
  }
  std::swap(h[1], h[2]);
}

void rhspar_reset(dual_cndlist_t *st, int refill) {
  st->rhscndleft = st->rhscndmax;
  if (refill) st->mergeleft = st->maxmerge;
  st->cndpos = 0;
}

namespace {

void finish_sort(int n, int *list, double *scores, int *len) {
  *len = n;
  if (n > 0) {
    bisort(n, list, scores);
    for (int k = 0; k < n; k++) scores[list[k]] = 0.0;
  }
}

// Steps 2 to 6 of a merge, once scores and marks of step 1 are set; b old
// rows still listed, c new rows.
void merge_tail(dual_cndlist_t *st, int m, int *list, char *marks, double *scores, int *work,
                int *len, int b, int c) {
  int f = 0, back = b - 1;
  double last = 0.0;
  for (int k = 0; k < *len; k++) {
    const int i = list[k];
    if (i < 0 || i >= m || marks[i] != '0' || back < f) continue;
    marks[i] = 'T';  // taken: a repeated entry is skipped
    if (f == 0 || scores[i] <= last) {
      work[f++] = i;
      last = scores[i];
    } else {
      work[back--] = i;
    }
  }
  // Rows marked as listed that the list does not hold are merged as new.
  const int taken = f + (b - 1 - back);
  if (taken < b) {
    for (int k = back + 1; k < b; k++) work[f + k - back - 1] = work[k];
    for (int i = 0; i < m; i++)
      if (marks[i] == '0') {
        marks[i] = '2';
        c++;
      }
    b = taken;
  }
  for (int k = 0; k < b; k++) marks[work[k]] = '0';
  int n = b;
  for (int i = 0; i < m && n < b + c; i++) {
    if (marks[i] == '2') {
      work[n++] = i;
      marks[i] = '0';
    }
  }
  for (int k = 0; k < b + c; k++) list[k] = work[k];
  *len = b + c;
  if (b + c - f > 0) {
    bisort(b + c - f, list + f, scores);
    int a = 0, r = f, o = 0;
    while (a < f && r < b + c) {
      if (scores[list[a]] > scores[list[r]])
        work[o++] = list[a++];
      else
        work[o++] = list[r++];
    }
    while (a < f) work[o++] = list[a++];
    while (r < b + c) work[o++] = list[r++];
    for (int k = 0; k < b + c; k++) list[k] = work[k];
  }
  std::fill(work, work + m, 0);
  std::fill(scores, scores + m, 0.0);
  rhspar_reset(st, 0);
}

}  // namespace

void rhssort_phase1(int m, int *list, char *marks, const double *values, const double *weights,
                    double tol, double *scores, int *len) {
  int n = 0;
  for (int i = 0; i < m; i++) {
    const double v = values[i];
    if (std::fabs(v) > tol) {
      marks[i] = '0';
      list[n++] = i;
      scores[i] = v * v / weights[i];
    } else {
      marks[i] = '1';
    }
  }
  finish_sort(n, list, scores, len);
}

void rhssort_phase2(int m, int *list, char *marks, const double *values, const double *weights,
                    double tol, const int *rbas, const double *clb, const double *cub,
                    double *scores, int *len) {
  int n = 0;
  for (int i = 0; i < m; i++) {
    const double dl = excess2(i, values, tol, rbas, clb, cub);
    if (dl != 0.0) {
      marks[i] = '0';
      list[n++] = i;
      scores[i] = dl * dl / weights[i];
    } else {
      marks[i] = '1';
    }
  }
  finish_sort(n, list, scores, len);
}

void rhsmerg_phase1(dual_cndlist_t *st, int m, int *list, char *marks, const double *values,
                    const double *weights, double tol, double *scores, int *work, int *len) {
  int b = 0, c = 0;
  for (int i = 0; i < m; i++) {
    if (marks[i] == '3') continue;
    const double v = values[i];
    if (v <= -tol || v >= tol) {
      scores[i] = v * v / weights[i];
      if (marks[i] == '0') {
        b++;
      } else {
        marks[i] = '2';
        c++;
      }
    } else {
      marks[i] = '1';
    }
  }
  merge_tail(st, m, list, marks, scores, work, len, b, c);
}

void rhsmerg_phase2(dual_cndlist_t *st, int m, int *list, char *marks, const double *values,
                    const double *weights, double tol, const int *rbas, const double *clb,
                    const double *cub, double *scores, int *work, int *len) {
  int b = 0, c = 0;
  for (int i = 0; i < m; i++) {
    if (marks[i] == '3') continue;
    const double dl = excess2(i, values, tol, rbas, clb, cub);
    if (dl != 0.0) {
      scores[i] = dl * dl / weights[i];
      if (marks[i] == '0') {
        b++;
      } else {
        marks[i] = '2';
        c++;
      }
    } else {
      marks[i] = '1';
    }
  }
  merge_tail(st, m, list, marks, scores, work, len, b, c);
}

int rhsfull_phase1(int m, const double *values, double tol) {
  int n = 0;
  for (int i = 0; i < m; i++)
    if (std::fabs(values[i]) > tol) n++;
  return n;
}

int rhsfull_phase2(int m, const double *values, double tol, const int *rbas, const double *clb,
                   const double *cub) {
  int n = 0;
  for (int i = 0; i < m; i++) {
    const int k = rbas[i];
    if (values[i] < clb[k] - tol || values[i] > cub[k] + tol) n++;
  }
  return n;
}
