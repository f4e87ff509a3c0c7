// Fault switch of the branch-and-bound record allocations.
#include "bnb/c/bnb_alloc.h"

namespace {
thread_local long countdown = 0;
}  // namespace

void vxi_bnb_fail_alloc_after(long k) { countdown = k > 0 ? k : 0; }

bool vxi_bnb_alloc_fault() {
  if (countdown <= 0) return false;
  return --countdown == 0;
}
