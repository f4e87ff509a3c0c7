// Sampler deletion.
#include "sampling/sampler.h"

#include <cstdlib>

#include "clib/base/env.h"

int VXsampDelete(pVXsampler *slot) {
  if (slot == nullptr || *slot == nullptr) return 0;
  pVXsampler s = *slot;
  if (s->env) {
    int rc = vxi_env_remove_sampler(s->env, s);
    if (rc != 0) return VXERR_INTERNAL_ERROR;
  }
  std::free(s->host_handles);
  std::free(s);
  *slot = nullptr;
  return 0;
}
