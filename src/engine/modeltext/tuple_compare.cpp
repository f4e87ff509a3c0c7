// Comparison of two runs of set-member indices.
#include "engine/modeltext/tuple_compare.h"

#include <utility>

void cmptup_(const int32_t *t1, int32_t *start1, const int32_t *t2, int32_t *start2, int32_t *len,
             int32_t *result) {
  *result = 0;
  const int32_t *a = t1 + (*start1 - 1), *b = t2 + (*start2 - 1);
  for (int32_t i = 0; i < *len; ++i) {
    if (b[i] < a[i]) {
      *result = 1;
      return;
    }
    if (b[i] > a[i]) {
      *result = -1;
      return;
    }
  }
}

namespace {
// Moves index(root) down until both children hold smaller tuples; the heap
// spans positions 1..n.
void sift_down(int32_t root, int32_t n, int32_t *lentup, int32_t *index, const int32_t *nval) {
  auto less = [&](int32_t a, int32_t b) {
    int32_t r = 0;
    cmptup_(nval, &index[a - 1], nval, &index[b - 1], lentup, &r);
    return r < 0;
  };
  while (2 * root <= n) {
    int32_t child = 2 * root;
    if (child < n && less(child, child + 1)) ++child;
    if (!less(root, child)) return;
    std::swap(index[root - 1], index[child - 1]);
    root = child;
  }
}
}  // namespace

void ghepit_(int32_t *n, int32_t *m, int32_t *lentup, int32_t *index, const int32_t *nval) {
  (void)m;
  for (int32_t root = *n / 2; root >= 1; --root) sift_down(root, *n, lentup, index, nval);
}

void ghepfr_(int32_t *n, int32_t *m, int32_t *lentup, int32_t *index, const int32_t *nval) {
  (void)m;
  if (*n < 2) return;
  std::swap(index[0], index[*n - 1]);
  sift_down(1, *n - 1, lentup, index, nval);
}
