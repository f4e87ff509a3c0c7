// Loading and releasing Ipopt and NLopt.
#include "clib/nlp/ipopt_conn.h"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>

#include "clib/base/env.h"
#include "clib/base/param_blocks.h"

namespace {
pthread_mutex_t g_ipopt_mutex = PTHREAD_MUTEX_INITIALIZER;
vx_xdll_conn_t *g_ipopt = nullptr;
}  // namespace

int VXloadLibraryIpopt(VXenv *env) {
  if (env == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  pthread_mutex_lock(&g_ipopt_mutex);
  int rc = 0;
  if (g_ipopt == nullptr) {
    const char *names[] = {env->common_pam ? env->common_pam->libname[VX_LIBSLOT_IPOPT] : nullptr,
                           std::getenv("VARNOAPI_IPOPT_LIB")};
    rc = vxi_xdll_open(&g_ipopt, names, 2, 15, false);
    if (rc != 0) rc = VXERR_XSOLVER_LOAD;
  }
  pthread_mutex_unlock(&g_ipopt_mutex);
  return rc;
}

int VXunloadLibraryIpopt(VXenv *env) {
  pthread_mutex_lock(&g_ipopt_mutex);
  int rc = vxi_xdll_close(&g_ipopt);
  pthread_mutex_unlock(&g_ipopt_mutex);
  if (rc != 0) VXlogenv(env, 1, "\nError: Failed to unload IpOpt");
  return rc;
}

void VXgetIpoptDefaultDllName(char *buffer) { std::snprintf(buffer, 256, "libipopt64.so"); }

int VXunloadNLOPT(VXenv *env) {
  if (env == nullptr) return 0;
  vxi_xdll_close(&env->conn_nlopt);
  return 0;
}

void VXgetNLOPTDefaultDllName(char *buffer) { std::snprintf(buffer, 256, "libnlopt%s.so", ""); }
