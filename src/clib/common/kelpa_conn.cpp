// Toolbox library binding.
#include "clib/common/kelpa_conn.h"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>

#include "clib/base/env.h"
#include "clib/base/param_blocks.h"

namespace {

// Process-wide binding of the toolbox library.
pthread_mutex_t g_kelpa_mutex = PTHREAD_MUTEX_INITIALIZER;
vx_xdll_conn_t *_pLibrary = nullptr;

// Per-environment toolbox state.
struct kelpa_env_t {
  vx_xdll_conn_t *library;
};

}  // namespace

int VXloadLibraryKelpa(VXenv *env) {
  if (env == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (env->kelpa_env) return 0;
  pthread_mutex_lock(&g_kelpa_mutex);
  int rc = 0;
  if (_pLibrary == nullptr) {
    const char *names[] = {env->common_pam ? env->common_pam->libname[VX_LIBSLOT_TOOLBOX] : nullptr};
    rc = vxi_xdll_open(&_pLibrary, names, 1, 95, false);
  }
  if (rc == 0) {
    auto *kenv = static_cast<kelpa_env_t *>(std::calloc(1, sizeof(kelpa_env_t)));
    if (kenv == nullptr) {
      rc = VXERR_OUT_OF_MEMORY;
    } else {
      kenv->library = _pLibrary;
      env->kelpa_env = kenv;
      env->kelpa_library = _pLibrary;
    }
  }
  pthread_mutex_unlock(&g_kelpa_mutex);
  return rc;
}

int VXunloadLibraryKelpa(VXenv *env) {
  if (env) {
    std::free(env->kelpa_env);
    env->kelpa_env = nullptr;
    env->kelpa_library = nullptr;
    return 0;
  }
  pthread_mutex_lock(&g_kelpa_mutex);
  int rc = vxi_xdll_close(&_pLibrary);
  pthread_mutex_unlock(&g_kelpa_mutex);
  if (rc != 0) VXlogenv(nullptr, 1, "\nERROR: FreeLibrary/dlclose failed\n");
  return rc;
}

void VXgetKelpaDefaultDllName(char *buffer) { std::snprintf(buffer, 256, "libkelpa64.so"); }
