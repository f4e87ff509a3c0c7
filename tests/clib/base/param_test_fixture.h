// Hand-built environments and models with their parameter blocks and bound
// descriptor lists, for the parameter unit tests.
#pragma once

#include <cstdlib>

#include "clib/base/env.h"
#include "clib/base/model.h"
#include "clib/base/param_blocks.h"
#include "clib/base/param_registry.h"

inline pVXenv param_test_env() {
  pVXenv env = static_cast<pVXenv>(std::calloc(1, sizeof(VXenv)));
  if (env == nullptr) return nullptr;
  if (VXI_createEnvPamBlocks(env) != 0 || VXloadIPMPam(env, env->splex_pam) != 0 ||
      VXI_setupEnvParList(env) != 0) {
    VXI_freeEnvParams(env);
    std::free(env);
    return nullptr;
  }
  return env;
}

inline void param_test_free_env(pVXenv env) {
  if (env == nullptr) return;
  VXI_freeEnvParams(env);
  std::free(env);
}

inline pVXmodel param_test_model(pVXenv env) {
  pVXmodel m = static_cast<pVXmodel>(std::calloc(1, sizeof(VXmodel)));
  if (m == nullptr) return nullptr;
  m->env = env;
  if (VXI_createModelParams(m) != 0) {
    std::free(m);
    return nullptr;
  }
  return m;
}

inline void param_test_free_model(pVXmodel m) {
  if (m == nullptr) return;
  VXI_freeModelParams(m);
  std::free(m);
}
