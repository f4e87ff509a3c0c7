// Environment log functions.
#include "clib/base/log.h"

#include <cstdarg>
#include <cstdio>

#include "clib/base/env.h"
#include "clib/base/param_blocks.h"

namespace {

// Process-wide debug log function; meant to be set once before solving.
VX_DBGLOG_FUNCTION g_dbg_func = nullptr;
void *g_dbg_data = nullptr;

}  // namespace

VX_DBGLOG_FUNCTION vxi_get_dbg_logfunc(void **user_data) {
  if (user_data) *user_data = g_dbg_data;
  return g_dbg_func;
}

int vxi_vlogenv(pVXenv env, int level, const char *format, va_list args) {
  if (level == 0 || format == nullptr) return 0;
  char line[512];
  int n = std::vsnprintf(line, sizeof line, format, args);
  if (n < 0) {
    line[0] = '\0';
    n = 0;
  }
  if (env && env->log_func) {
    env->log_func(env, line, env->log_data);
  } else if (g_dbg_func) {
    g_dbg_func(env, line, g_dbg_data);
  } else if ((env && env->solver_pam && env->solver_pam->xsolver_log_level < 0) || level == 8) {
    std::fputs(line, stdout);
    std::fflush(stdout);
  }
  return n;
}

int VXlogenv(pVXenv env, int level, const char *format, ...) {
  if (level == 0) return 0;
  va_list args;
  va_start(args, format);
  int n = vxi_vlogenv(env, level, format, args);
  va_end(args);
  return n;
}

int VXsetEnvLogfunc(pVXenv env, VX_ENVLOG_FUNCTION func, void *user_data) {
  if (env == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  env->log_func = func;
  env->log_data = user_data;
  return 0;
}

int VXsetDbgLogfunc(VX_ENVLOG_FUNCTION func, void *user_data) {
  if (func == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  g_dbg_func = func;
  g_dbg_data = user_data;
  return 0;
}
