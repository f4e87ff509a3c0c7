// Outside-library selection: platform code, default file names by library
// type, storing a file name in the environment's slot and loading it.
#pragma once

#include "varno.h"

// Writes this platform's one-letter code ('D': 64-bit Linux on x86); 0.
int GetProdArch(char *code);
// The script engine is built in: 2010 NULL env, 2081 empty script-engine
// slot, 2080 otherwise.
int vxi_load_luadyn(pVXenv env);
// Version of the external copy of the solver library named by file name.
int vxi_xvarno_version_of(const char *filename);
