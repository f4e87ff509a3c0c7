// Loading and releasing the expression library.
#include "clib/common/muparser_conn.h"

#include <cstdio>

#include "clib/base/env.h"
#include "clib/base/param_blocks.h"

int VXloadLibraryMuParser(VXenv *env) {
  if (env == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const char *names[] = {env->common_pam ? env->common_pam->libname[VX_LIBSLOT_EXPR] : nullptr};
  return vxi_xdll_open(&env->conn_muparser, names, 1, 97, false);
}

int VXunloadLibraryMuParser(VXenv *env) {
  if (env == nullptr || env->conn_muparser == nullptr) return 0;
  int rc = vxi_xdll_close(&env->conn_muparser);
  if (rc != 0) VXlogenv(env, 1, "\nERROR: FreeLibrary/dlclose failed\n");
  return rc;
}

void VXgetMuParserDefaultDllName(char *buffer) { std::snprintf(buffer, 256, "libvarnoexpr.so"); }
