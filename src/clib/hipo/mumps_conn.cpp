// MUMPS binding: not supported in this build.
#include "clib/hipo/mumps_conn.h"

#include <cstdio>

#include "varno/errors.h"

int VXloadLibraryMUMPS(VXenv *) { return VXERR_NOT_SUPPORTED; }
int VXunloadLibraryMUMPS(VXenv *) { return VXERR_NOT_SUPPORTED; }
void VXgetMumpsDefaultDllName(char *buffer) { std::snprintf(buffer, 256, "libdmumps.so"); }
