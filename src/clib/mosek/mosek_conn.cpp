// Loading and releasing the MOSEK library.
#include "clib/mosek/mosek_conn.h"

#include <cstdio>
#include <cstdlib>

#include "clib/base/env.h"
#include "clib/base/param_blocks.h"

int VXloadLibraryMosek(VXenv *env) {
  if (env == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (env->common_pam == nullptr) return VXERR_XSOLVER_NO_FILENAME;
  const char *name = env->common_pam->libname[VX_LIBSLOT_MOSEK];
  if (!vxi_xdll_name_given(name)) return VXERR_XSOLVER_NO_FILENAME;
  VXI_mosek_free(env);
  auto *conn = static_cast<conn_msk_t *>(std::calloc(1, sizeof(conn_msk_t)));
  if (conn == nullptr) return VXERR_OUT_OF_MEMORY;
  const char *names[] = {name};
  int rc = vxi_xdll_open(&conn->dll, names, 1, 9, false);
  if (rc != 0) {
    std::free(conn);
    if (!env->quiet_load) VXlogenv(env, 1, "\nWarning: cannot load MOSEK library '%s'\n", name);
    return rc;
  }
  env->conn_mosek = conn;
  return 0;
}

int VXI_mosek_free(VXenv *env) {
  if (env == nullptr || env->conn_mosek == nullptr) return 0;
  conn_msk_t *conn = env->conn_mosek;
  env->conn_mosek = nullptr;
  conn->msk_env = nullptr;  // no MOSEK environment is created without MOSEK's API
  vxi_xdll_close(&conn->dll);
  std::free(conn);
  return 0;
}

int VXunloadLibraryMosek(VXenv *env) {
  if (env == nullptr || env->conn_mosek == nullptr) return 0;
  conn_msk_t *conn = env->conn_mosek;
  env->conn_mosek = nullptr;
  int rc = vxi_xdll_close(&conn->dll);
  std::free(conn);
  if (rc != 0) VXlogenv(env, 1, "\nERROR: FreeLibrary/dlclose failed\n");
  return rc;
}

int VXI_mosek_defpar(VXenv *env, splex_pam_t *) {
  if (env == nullptr || env->conn_mosek == nullptr || env->conn_mosek->msk_env == nullptr) return 0;
  return 0;
}

void VXgetMosekDefaultDllName(char *buffer, int major, int minor) {
  std::snprintf(buffer, 256, "libmosek%s.so.%d.%d", "64", major, minor);
}

conn_msk_t *vxi_get_global_conn_msk() { return nullptr; }
