// Solution pool life cycle.
#include "clib/base/kkt_pool.h"

#include <cstdlib>

void KKT_delete(kkt_pool_t *pool, int mode) {
  (void)mode;
  std::free(pool);
}
