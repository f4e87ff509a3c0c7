// Loading and releasing CONOPT 4.
#include "clib/nlp/conopt_conn.h"

#include <cstdio>

#include "clib/base/env.h"
#include "clib/base/param_blocks.h"

int VXloadLibraryConopt(VXenv *env) {
  if (env == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const char *names[] = {env->common_pam ? env->common_pam->libname[VX_LIBSLOT_CONOPT4] : nullptr};
  return vxi_xdll_open(&env->conn_conopt, names, 1, 10, false);
}

int VXunloadLibraryConopt(VXenv *env) {
  if (env == nullptr || env->conn_conopt == nullptr) return 0;
  int rc = vxi_xdll_close(&env->conn_conopt);
  if (rc != 0) VXlogenv(env, 1, "\nERROR: FreeLibrary/dlclose failed\n");
  return rc;
}

void VXgetConopt4DefaultDllName(char *buffer) { std::snprintf(buffer, 256, "libconopt464.so"); }

const char *VXgetConoptDllName(VXenv *env) {
  return env && env->conn_conopt ? env->conn_conopt->path : nullptr;
}
