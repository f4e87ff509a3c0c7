// Allocation of the branch-and-bound working records (list matrices, LP and
// integer data, conflict graph, cut pool), with a fault switch for tests:
// after vxi_bnb_fail_alloc_after(k) the k-th following allocation fails
// (k 0 switches it off). The switch is per thread.
#pragma once

#include <cstddef>
#include <cstdlib>

void vxi_bnb_fail_alloc_after(long k);
// True when the switch makes this allocation fail.
bool vxi_bnb_alloc_fault();

inline void *bnb_calloc(size_t n, size_t size) {
  return vxi_bnb_alloc_fault() ? nullptr : std::calloc(n, size);
}
inline void *bnb_malloc(size_t size) {
  return vxi_bnb_alloc_fault() ? nullptr : std::malloc(size);
}
inline void *bnb_realloc(void *p, size_t size) {
  return vxi_bnb_alloc_fault() ? nullptr : std::realloc(p, size);
}

// The typed helpers of the library under the same switch (2001 on a fault).
#include "clib/base/alloc.h"

#define VXI_BNB_TYPED(name, T)                                                       \
  inline int bnb_##name(T **slot, vx_count_t count, const char *file, int line) {   \
    return vxi_bnb_alloc_fault() ? 2001 : name(slot, count, file, line);            \
  }
VXI_BNB_TYPED(IntCalloc, int)
VXI_BNB_TYPED(IntMalloc, int)
VXI_BNB_TYPED(IntRealloc, int)
VXI_BNB_TYPED(DoubleCalloc, double)
VXI_BNB_TYPED(CharCalloc, char)
#undef VXI_BNB_TYPED
