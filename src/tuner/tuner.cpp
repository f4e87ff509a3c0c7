// Parameter tuner: state reset.
#include "tuner/tuner.h"

#include <cstdlib>
#include <cstring>

#include "clib/base/env.h"

int VXclearTuner(VXenv *env) {
  if (env == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  vx_tuner_t *t = &env->tuner;
  for (int i = 0; i < t->n_instances; ++i) {
    pVXmodel m = static_cast<pVXmodel>(t->instances[i]);
    if (m) VXdeleteModel(&m);
  }
  std::free(t->instances);
  for (int i = 0; i < t->n_instance_files; ++i) std::free(t->instance_files[i]);
  std::free(t->instance_files);
  std::memset(t, 0, sizeof *t);
  return 0;
}
