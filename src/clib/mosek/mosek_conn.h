// Connection of an environment to the MOSEK library loaded at run time:
// the library handle, its version, MOSEK's own environment and one entry
// point per MOSEK function the binding calls, resolved by name.
#pragma once

#include "clib/base/log_format.h"
#include "clib/mosek/mosek_api.h"
#include "varno.h"

struct VXenv;
struct VXmodel;
struct splex_pam_t;

// Entry points in record order. Four functions fill a second entry for
// MOSEK's older calling forms (bound after the others; the second
// MSK_solvewithbasis only for major versions below 10).
#define VXI_MSK_FUNCTIONS(X)                                        \
  X(initbasissolve, "MSK_initbasissolve")                           \
  X(solvewithbasis, "MSK_solvewithbasis")                           \
  X(solvewithbasis9, "MSK_solvewithbasis")                          \
  X(chgvarbound, "MSK_chgvarbound")                                 \
  X(deletetask, "MSK_deletetask")                                   \
  X(getconbound, "MSK_getconbound")                                 \
  X(getvarbound, "MSK_getvarbound")                                 \
  X(getdualobj, "MSK_getdualobj")                                   \
  X(getenv, "MSK_getenv")                                           \
  X(getnadouinf, "MSK_getnadouinf")                                 \
  X(getnadouparam, "MSK_getnadouparam")                             \
  X(getnaintinf, "MSK_getnaintinf")                                 \
  X(getnaintparam, "MSK_getnaintparam")                             \
  X(getnumcon, "MSK_getnumcon")                                     \
  X(getnumvar, "MSK_getnumvar")                                     \
  X(getprimalobj, "MSK_getprimalobj")                               \
  X(getsolution, "MSK_getsolution")                                 \
  X(inputdata, "MSK_inputdata")                                     \
  X(linkfunctotaskstream, "MSK_linkfunctotaskstream")               \
  X(optimize, "MSK_optimize")                                       \
  X(putaij, "MSK_putaij")                                           \
  X(putaijlist, "MSK_putaijlist")                                   \
  X(putconbound, "MSK_putconbound")                                 \
  X(putconboundlist, "MSK_putconboundlist")                         \
  X(putvarboundlist, "MSK_putvarboundlist")                         \
  X(putcallbackfunc, "MSK_putcallbackfunc")                         \
  X(putcallbackfunc2, "MSK_putcallbackfunc")                        \
  X(putcfix, "MSK_putcfix")                                         \
  X(putobjsense, "MSK_putobjsense")                                 \
  X(putclist, "MSK_putclist")                                       \
  X(putintparam, "MSK_putintparam")                                 \
  X(putnadouparam, "MSK_putnadouparam")                             \
  X(putnaintparam, "MSK_putnaintparam")                             \
  X(putsolution, "MSK_putsolution")                                 \
  X(puttaskname, "MSK_puttaskname")                                 \
  X(solutiondef, "MSK_solutiondef")                                 \
  X(writedata, "MSK_writedata")                                     \
  X(deleteenv, "MSK_deleteenv")                                     \
  X(getcodedesc, "MSK_getcodedesc")                                 \
  X(getversion, "MSK_getversion")                                   \
  X(getversion4, "MSK_getversion")                                  \
  X(checkversion, "MSK_checkversion")                               \
  X(checkversion5, "MSK_checkversion")                              \
  X(linkfunctoenvstream, "MSK_linkfunctoenvstream")                 \
  X(makeenv, "MSK_makeenv")                                         \
  X(makeenv6, "MSK_makeenv")                                        \
  X(maketask, "MSK_maketask")                                       \
  X(putexitfunc, "MSK_putexitfunc")                                 \
  X(getlintinf, "MSK_getlintinf")                                   \
  X(putmaxnumcone, "MSK_putmaxnumcone")                             \
  X(appendcone, "MSK_appendcone")                                   \
  X(putmaxnumqnz, "MSK_putmaxnumqnz")                               \
  X(putqobj, "MSK_putqobj")                                         \
  X(putqcon, "MSK_putqcon")                                         \
  X(appendbarvars, "MSK_appendbarvars")                             \
  X(appendsparsesymmat, "MSK_appendsparsesymmat")                   \
  X(putbarcj, "MSK_putbarcj")                                       \
  X(putbaraij, "MSK_putbaraij")                                     \
  X(getbarxj, "MSK_getbarxj")                                       \
  X(getbarsj, "MSK_getbarsj")

enum msk_fn_t {
#define VXI_MSK_ENUM(member, name) MSKFN_##member,
  VXI_MSK_FUNCTIONS(VXI_MSK_ENUM)
#undef VXI_MSK_ENUM
      MSKFN_COUNT
};

struct conn_msk_t {
  msk::env_t msk_env;        // MOSEK's environment for this library environment
  VXenv *owner;              // the library environment holding the record
  VX_EXIT_FUNCTION exit_func;  // user exit function given through the relay
  void *exit_data;
  void *lib;                 // dlopen handle; NULL when nothing is loaded
  int major, minor, revision;
  char *filename;            // 255-byte buffer, emptied by unloading
  void *fn[MSKFN_COUNT];     // entry points, NULL when absent
};

// Calls MOSEK function id through the connection; a missing connection,
// library or entry point goes to MSK_vararg (does nothing, answers 0).
template <typename F, typename... A>
int msk_call(const conn_msk_t *c, msk_fn_t id, A... args) {
  void *p = (c != nullptr && c->lib != nullptr) ? c->fn[id] : nullptr;
  if (p == nullptr) return MSK_vararg(args...);
  return reinterpret_cast<F>(p)(args...);
}

// MOSEK response -> library error code (0 for unlisted responses).
int MOSEKerrormap(int response);

// Loads MOSEK under the name in the environment's MOSEK slot, creates its
// environment and installs the simplex relay when no outside solver holds
// the relay table. 0; 2010, 2081, 2080, 2001, 2086 or a translated
// response of the version query.
int VXloadLibraryMosek(VXenv *env);
// Deletes MOSEK's environment and closes the library; the record stays.
// 0, or 2015 when the library cannot be closed.
int VXunloadLibraryMosek(VXenv *env);
// Unloads and frees the connection; always 0.
int VXI_mosek_free(VXenv *env);
// 1 when MOSEK's interior-point defaults were read into the block.
int VXI_mosek_defpar(VXenv *env, splex_pam_t *splex);
// Default library file name of this platform for a MOSEK version.
void VXgetMosekDefaultDllName(char *buffer, int major, int minor);
// No process-wide MOSEK connection is kept: NULL.
conn_msk_t *vxi_get_global_conn_msk();
// MOSEK's environment, NULL when none was created.
msk::env_t create_MOSEK(VXenv *env);

// Fatal-error handlers handed to MOSEK. They run the user's exit function
// (when any), then end the process with a failure status.
void MOSEK_exit_fatal(void *env, const char *file, int line, const char *msg);
void MOSEK_exit_user(void *conn, const char *file, int line, const char *msg);

// Record handed to MOSEK with the barrier route's progress callback.
struct msk_cb_data_t {
  VXmodel *model;
  void *cb_data;         // user data of the model's progress callback
  VX_CALLBACK callback;  // the model's progress callback
  int stop;              // 1 time limit, -1 user interrupt
};
// Progress callbacks of the barrier route (the second for MOSEK 6) and the
// stream hook passing MOSEK's text to the model's log function.
int MOSEKcbfunc(msk::task_t task, void *handle, int code, const double *, const int *,
                const long long *);
int MOSEKcbfunc6(msk::task_t task, void *handle, int code, const double *, const int *,
                 const long long *);
void MOSEK_log(void *model, const char *text);
void MOSEK_exit(void *model, const char *file, int line, const char *msg);

// Classifies every quadratic block of the model (class per block in the
// block table, conic count in the model; -1 when no block qualifies). Does
// nothing once the count is non-zero.
void test_if_conic(VXmodel *model);

// Information asked by the progress callback at the barrier (2) and basis
// identification (3) locations of a MOSEK solve; other requests, and any
// request outside a MOSEK solve, go to VXgetInfo.
int MOSEKgetCallbackInfo(VXmodel *model, int location, int item, void *result);

// Installs the MOSEK simplex relay (vendor 1). 2010 for a NULL environment.
int VXinstalMosekSimplex(VXenv *env);

// Barrier and conic solve through MOSEK. Without a MOSEK environment the
// model's error becomes 2028 and 2028 is returned.
int MOSEKoptimize(VXmodel *model, int printLevel, int preLevel);
