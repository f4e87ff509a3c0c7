// Outside solver libraries: loading by file name, releasing, default names.
#include "clib/common/xsolver_conn.h"


#include <cstdio>
#include <cstdlib>

#include "clib/base/env.h"
#include "clib/base/param_blocks.h"

namespace {

const char *slot_name(VXenv *env, int slot) {
  return env->common_pam ? env->common_pam->libname[slot] : nullptr;
}

// Loads a per-environment library from its slot or, failing that, from the
// environment variable; 2080 when no candidate loads.
int load_with_fallback(VXenv *env, vx_xdll_conn_t **conn, int slot, const char *env_var, int type) {
  if (env == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const char *names[] = {slot_name(env, slot), std::getenv(env_var)};
  int rc = vxi_xdll_open(conn, names, 2, type, true);
  return rc == VXERR_XSOLVER_NO_FILENAME ? VXERR_XSOLVER_LOAD : rc;
}

int unload(VXenv *env, vx_xdll_conn_t **conn) {
  if (env == nullptr) return 0;
  return vxi_xdll_close(conn);
}


}  // namespace

int VXloadLibraryGurobi(VXenv *env, int type) {
  if (env == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const char *names[] = {slot_name(env, VX_LIBSLOT_GUROBI)};
  return vxi_xdll_open(&env->conn_gurobi, names, 1, type, false);
}

int VXunloadLibraryGurobi(VXenv *env) {
  if (env == nullptr || env->conn_gurobi == nullptr) return 0;
  int rc = vxi_xdll_close(&env->conn_gurobi);
  if (rc != 0) VXlogenv(env, 1, "\nERROR: FreeLibrary/dlclose failed\n");
  return rc;
}

int VXgetGurobiVersion(VXenv *env, int *major, int *minor, int *technical) {
  if (env == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (env->conn_gurobi == nullptr) return VXERR_XSOLVER_LIB_NOT_INSTALLED;
  using version_fn = void (*)(int *, int *, int *);
  auto fn = reinterpret_cast<version_fn>(vxi_xdll_sym(env->conn_gurobi, "GRBversion"));
  if (fn == nullptr) return VXERR_XSOLVER_FUNC_NOT_INSTALLED;
  int a = 0, b = 0, c = 0;
  fn(&a, &b, &c);
  if (major) *major = a;
  if (minor) *minor = b;
  if (technical) *technical = c;
  return 0;
}

const char *VXgetGurobiDllName(VXenv *env) {
  return env && env->conn_gurobi ? env->conn_gurobi->path : nullptr;
}

int VXloadLibraryCOPT(VXenv *env, int type) {
  if (env == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  return load_with_fallback(env, &env->conn_copt, VX_LIBSLOT_COPT, "XSOLVER_COPT", type);
}
int VXunloadCOPT(VXenv *env) { return env ? unload(env, &env->conn_copt) : 0; }


namespace {
void versioned(char *buffer, const char *stem, int version) {
  if (version < 0)
    std::snprintf(buffer, 256, "lib%s.so", stem);
  else
    std::snprintf(buffer, 256, "lib%s%d.so", stem, version);
}
}  // namespace

void VXgetGurobiDefaultDllName(char *buffer, int version) { versioned(buffer, "gurobi", version); }
void VXgetCplexDefaultDllName(char *buffer, int version) { versioned(buffer, "cplex", version); }
void VXgetXprDefaultDllName(char *buffer) { std::snprintf(buffer, 256, "libxprs%s.so", ""); }
void VXgetCoptDefaultDllName(char *buffer, int version) { versioned(buffer, "copt", version); }
