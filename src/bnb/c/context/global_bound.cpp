// Global bound updates.
#include "bnb/c/context/global_bound.h"

#include <algorithm>

#include "bnb/c/context/bnb_context.h"

int bnb_update_global_bound(bnb_context_t *ctx, const double *, int, int, int, int,
                            double new_bound, double) {
  double cap = ctx->max_global_bound != 0 ? ctx->max_global_bound : 1e30;
  double b = std::min(new_bound, cap);
  if (b > ctx->global_bound) ctx->global_bound = b;
  return 0;
}
