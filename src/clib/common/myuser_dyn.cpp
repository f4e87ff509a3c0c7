// User function library: loading by file name and the relay that hands an
// EP_USER evaluation to the library's MYUSER.
#include "clib/common/myuser_dyn.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include "clib/base/env.h"
#include "clib/base/model.h"
#include "clib/base/param_blocks.h"
#include "clib/base/xsolver_lib.h"
#include "clib/common/xdll_conn.h"
#include "clib/nlp/nlp_funcalc.h"

namespace {

#define PRINT_DEBUG(tag, ...) vxi_dl_trace("DEBUG_VARNO_DYNLOADER", tag, __VA_ARGS__)

// Failures of this binding's lookups are reported.
int default_failure_callback(const char *symbol) { return vxi_dl_report_missing(symbol); }

int load_symbol_or_err(void *lib, const char *symbol, void **slot) {
  void *p = lib != nullptr ? dlsym(lib, symbol) : nullptr;
  if (p == nullptr) return default_failure_callback(symbol);
  *slot = p;
  PRINT_DEBUG("lzy_myuser_load_symbol_or_err", "successfully imported the symbol %s.", symbol);
  return 0;
}

int loglev(VXenv *env) {
  int level = 0;
  VXI_getenv_base_printlevel(env, &level);
  return level > 0 ? 1 : 0;
}

}  // namespace

void VXgetMYUSERDefaultDllName(char *buffer) {
  char code = 0;
  if (buffer == nullptr || GetProdArch(&code) != 0) return;
  const char *name = "";
  switch (code) {
    case 'B': case 'W': name = "myuser.dll"; break;
    case 'D': case 'G': case 'L': name = "myuser.so"; break;
    case 'H': case 'J': name = "myuser.dylib"; break;
    default: break;
  }
  std::snprintf(buffer, 256, "%s", name);
}

const char *VXgetMYUSERDllName(VXenv *env) {
  return env != nullptr && env->conn_myuser != nullptr ? env->conn_myuser->path : nullptr;
}

int VXunloadMYUSER(VXenv *env) {
  if (env == nullptr || env->conn_myuser == nullptr) return 0;
  conn_myuser_t *c = env->conn_myuser;
  c->myuser = nullptr;
  if (c->lib != nullptr) dlclose(c->lib);
  std::free(c);
  env->conn_myuser = nullptr;
  return 0;
}

int VXloadLibraryMYUSER(VXenv *env) {
  if (env == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const char *from_env = std::getenv("XSOLVER_MYUSER");
  const char *name = env->common_pam != nullptr ? env->common_pam->libname[VX_LIBSLOT_MYUSER] : "";
  int rc = 0;
  conn_myuser_t *c = env->conn_myuser;
  if (c != nullptr) {
    if (c->lib != nullptr) {
      VXlogenv(env, loglev(env), "\nLoaded %s", c->path);
      return 0;
    }
    rc = VXERR_XSOLVER_LOAD;
  } else {
    c = static_cast<conn_myuser_t *>(std::calloc(1, sizeof(conn_myuser_t)));
    if (c == nullptr) {
      rc = VXERR_OUT_OF_MEMORY;
    } else {
      env->conn_myuser = c;
      PRINT_DEBUG("lzy_myuser_load_library", "Looking for a suitable library.");
      const char *candidates[5] = {name, from_env, "myuser.dll", "myuser.so", "myuser.dylib"};
      for (const char *cand : candidates) {
        if (cand == nullptr || cand[0] == '\0') continue;
        PRINT_DEBUG("lzy_myuser_load_library", "Trying to load %s...", cand);
        c->lib = dlopen(cand, RTLD_NOW | RTLD_LOCAL);
        if (c->lib != nullptr) {
          PRINT_DEBUG("lzy_myuser_load_library", "Success!");
          std::snprintf(c->path, sizeof c->path, "%s", cand);
          break;
        }
      }
      if (c->lib == nullptr) {
        PRINT_DEBUG("lzy_myuser_load_library",
                    "Library lookup failed! Check the manual to customize the lookup.");
        rc = VXERR_XSOLVER_LOAD;
      } else {
        c->env = env;
        VXlogenv(env, loglev(env), "\nLoaded %s", c->path);
        return 0;
      }
    }
  }
  VXunloadMYUSER(env);
  VXlogenv(env, loglev(env), "\nWarning: Solver library %s failed to load or does not exist (error:%d).",
           name, rc);
  return rc;
}

int fnInternalUserFuncRelay(VXmodel *model, int nargs, double *args, void *, double *result) {
  if (model == nullptr || model->env == nullptr || model->env->conn_myuser == nullptr) return 1;
  conn_myuser_t *c = model->env->conn_myuser;
  if (c->myuser == nullptr && load_symbol_or_err(c->lib, "MYUSER", &c->myuser) != 0) return 1;
  int count = nargs;
  reinterpret_cast<void (*)(int *, double *, double *)>(c->myuser)(&count, args, result);
  return 0;
}
