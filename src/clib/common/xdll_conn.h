// Connection to an outside library loaded at run time by file name: the
// library handle, the name it was loaded under and the per-connection
// state of its binding. Shared by the loaders of every outside library.
#pragma once

#include "clib/common/vxz_map.h"

struct vx_xdll_conn_t {
  void *lib;          // handle from dlopen
  char path[256];     // file name the library was loaded under
  int type;           // outside-library type number it was loaded for
  void *xenv;         // the outside library's own environment, when any
  vxz_map_t *map;     // model-to-object map of the binding, when any
};

// Tries the candidate names in order (NULL or empty names are skipped) and
// stores a new connection in *slot for the first that loads. An existing
// connection in *slot is closed first. 0; 2081 when no candidate name was
// given; 2080 when none loads; 2001 when memory fails.
int vxi_xdll_open(vx_xdll_conn_t **slot, const char *const *names, int count, int type,
                  bool with_map);
// Closes the library, frees the map and the record, clears *slot. 0 (also
// for an empty slot); 2015 when the library cannot be closed (the record is
// freed all the same).
int vxi_xdll_close(vx_xdll_conn_t **slot);
// Address of a symbol of the connection's library, NULL when absent.
void *vxi_xdll_sym(const vx_xdll_conn_t *conn, const char *name);
// 1 when a file name slot holds a usable name (not empty, no leading blank).
int vxi_xdll_name_given(const char *name);

// Loader tracing of the bindings: writes "\n<tag>: " and the message to
// standard error and flushes. With a variable name, only when that
// environment variable is set and not empty. The message's length, or 0
// when nothing was written.
int vxi_dl_trace(const char *env_var, const char *tag, const char *format, ...)
    __attribute__((format(printf, 3, 4)));
// Reports on standard error that a symbol of an outside library could not
// be found; returns 1.
int vxi_dl_report_missing(const char *symbol);
