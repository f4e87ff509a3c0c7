// Index sort over caller positions.
#include "sampling/xsp_sort.h"

#include <algorithm>
#include <numeric>

void XSP_nqindex(int *index, int n, xsp_index_cmp_t cmp, void *context) {
  if (index == nullptr || n <= 0 || cmp == nullptr) return;
  std::iota(index, index + n, 0);
  std::stable_sort(index, index + n,
                   [cmp, context](int a, int b) { return cmp(a, b, context) < 0; });
}
