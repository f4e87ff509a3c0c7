// HiGHS binding: loads the HiGHS library at run time (vendor ids 14, LP and
// MIP, and 16, LP only), resolves its C functions by name on first use,
// keeps one HiGHS instance per relayed library model and installs the
// HiGHS relay table.
#pragma once

#include "clib/base/relay.h"
#include "clib/common/vxz_map.h"
#include "clib/common/xsolver/highs_api.h"

struct VXenv;

// The HiGHS connection of one environment.
struct conn_highs_t {
  vxz_map_t *registry;   // instance address text -> task; created on the first load
  void *lib;             // library handle, NULL when no candidate opened
  char path[256];        // file name that was opened
  VXenv *env;            // owning environment
  char banner[256];      // rebuilt by every load that passes the version check
  VX_EXIT_FUNCTION exit_fn;
  void *exit_data;
  void *fn[HFN_COUNT];   // entry points, NULL until first resolved
};

// The relay's record of one library model and its HiGHS instance.
struct highs_task_t {
  int vendor;
  conn_highs_t *conn;
  double *work;
  int work_cap;
  double *val;
  int val_cap;
  int *iwork;
  int iwork_cap;
  int *start_index;
  int start_index_cap;
  VX_CALLBACK cb;
  void *cb_data;
  int cb_registered;
  VX_LOG_FUNCTION logf;
  void *log_data;
  pVXmodel model;
  void *highs;
  int cutoff_status;
  double cutoff;
  int stop_reason;
  int basis_unusable;
  int major, minor, patch;
  char githash[33];  // up to 32 characters
  char date[17];     // up to 16 characters
  int method;
  double objbound_default;
  vxi_progress_t prog[2];  // progress state, banner state
  int solve_as_lp;
};

// Opens the library (once per environment), checks that it answers as
// HiGHS and installs the relay table for the type (14 or 16). 0; 2010 null
// environment; 2001; 2080 nothing opens; 2083 not a usable HiGHS library;
// 2086 no task registry; the installation's code. Every failure unloads.
int VXloadLibraryHIGHS(VXenv *env, int type);
// Releases the environment's HiGHS connection; always 0.
int VXunloadHIGHS(VXenv *env);
// File name the connection was opened under, or NULL without connection.
const char *VXgetHighsDllName(VXenv *env);
// Platform default file name into a buffer of at least 18 characters.
void VXgetHighsDefaultDllName(char *buffer);
// Default file name for a platform code letter ("" for unknown letters).
const char *vxi_highs_default_name(char platform);
