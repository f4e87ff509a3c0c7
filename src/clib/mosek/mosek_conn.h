// Connection of an environment to the MOSEK library loaded at run time.
#pragma once

#include "clib/common/xdll_conn.h"

struct VXenv;
struct splex_pam_t;

struct conn_msk_t {
  vx_xdll_conn_t *dll;  // the loaded library
  void *msk_env;        // MOSEK's own environment, when one was created
};

// Loads MOSEK under the name in the environment's MOSEK slot. 0; 2010 NULL
// environment; 2081 empty slot; 2080 when the library does not load.
int VXloadLibraryMosek(VXenv *env);
// Closes the library and frees the connection; 0, or 2015 when the library
// cannot be closed.
int VXunloadLibraryMosek(VXenv *env);
// Frees the connection (and MOSEK's environment); always 0.
int VXI_mosek_free(VXenv *env);
// 1 when MOSEK's barrier defaults were copied into the block, 0 otherwise.
int VXI_mosek_defpar(VXenv *env, splex_pam_t *splex);
// Writes "libmosek64.so.<major>.<minor>".
void VXgetMosekDefaultDllName(char *buffer, int major, int minor);
// No process-wide MOSEK connection is kept: NULL.
conn_msk_t *vxi_get_global_conn_msk();

struct VXmodel;
// Barrier and conic solve through MOSEK. Without a MOSEK environment the
// model's error becomes 2028 and 2028 is returned.
int MOSEKoptimize(VXmodel *model, int printLevel, int preLevel);
