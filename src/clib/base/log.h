// Environment log path: VXlogenv hands a formatted line to the environment
// log function, else to the process debug log function, else (when asked)
// to standard output. The process debug function is kept here.
#pragma once

#include <cstdarg>

#include "varno.h"

typedef VX_ENVLOG_FUNCTION VX_DBGLOG_FUNCTION;

// The process debug log function (NULL when none is registered).
VX_DBGLOG_FUNCTION vxi_get_dbg_logfunc(void **user_data);
// Same as VXlogenv, from a va_list.
int vxi_vlogenv(pVXenv env, int level, const char *format, va_list args);
