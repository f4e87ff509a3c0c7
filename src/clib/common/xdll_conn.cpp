// Opening and closing outside libraries by file name.
#include "clib/common/xdll_conn.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>

#include <cstdlib>
#include <cstring>

#include "varno/errors.h"

int vxi_xdll_name_given(const char *name) { return name != nullptr && name[0] != '\0' && name[0] != ' '; }

int vxi_xdll_open(vx_xdll_conn_t **slot, const char *const *names, int count, int type, bool with_map) {
  if (slot == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  vxi_xdll_close(slot);
  bool any_name = false;
  for (int i = 0; i < count; ++i) {
    const char *name = names[i];
    if (!vxi_xdll_name_given(name)) continue;
    any_name = true;
    // RTLD_LOCAL: the library's symbols never override the host's.
    void *lib = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) continue;
    auto *conn = static_cast<vx_xdll_conn_t *>(std::calloc(1, sizeof(vx_xdll_conn_t)));
    if (conn == nullptr) {
      dlclose(lib);
      return VXERR_OUT_OF_MEMORY;
    }
    conn->lib = lib;
    conn->type = type;
    std::strncpy(conn->path, name, sizeof conn->path - 1);
    if (with_map) {
      conn->map = vxz_map_new(static_cast<unsigned long>(-1));
      if (conn->map == nullptr) {
        dlclose(lib);
        std::free(conn);
        return VXERR_OUT_OF_MEMORY;
      }
    }
    *slot = conn;
    return 0;
  }
  return any_name ? VXERR_XSOLVER_LOAD : VXERR_XSOLVER_NO_FILENAME;
}

int vxi_xdll_close(vx_xdll_conn_t **slot) {
  if (slot == nullptr || *slot == nullptr) return 0;
  vx_xdll_conn_t *conn = *slot;
  *slot = nullptr;
  int rc = 0;
  vxz_map_free(&conn->map);
  if (conn->lib && dlclose(conn->lib) != 0) rc = VXERR_INTERNAL_ERROR;
  std::free(conn);
  return rc;
}

void *vxi_xdll_sym(const vx_xdll_conn_t *conn, const char *name) {
  if (conn == nullptr || conn->lib == nullptr) return nullptr;
  return dlsym(conn->lib, name);
}

int vxi_dl_trace(const char *env_var, const char *tag, const char *format, ...) {
  if (env_var != nullptr) {
    const char *v = std::getenv(env_var);
    if (v == nullptr || v[0] == '\0') return 0;
  }
  std::fprintf(stderr, "\n%s: ", tag);
  va_list ap;
  va_start(ap, format);
  const int n = std::vfprintf(stderr, format, ap);
  va_end(ap);
  std::fflush(stderr);
  return n;
}

int vxi_dl_report_missing(const char *symbol) {
  vxi_dl_trace(nullptr, "default_failure_callback", "the symbol %s could not be found!", symbol);
  return 1;
}
