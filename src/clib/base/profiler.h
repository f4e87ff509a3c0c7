// Model profiler: 501 named timing regions and 501 event counters per
// model, shareable with sub-models and summed from parallel workers
// (profiler.cpp).
#pragma once

#include "clib/base/model.h"

#define VXI_PROF_SIZE 501
#define VXI_PROF_LAST 500
#define VXI_PROF_ID_BASE 12000

struct profiler_region_t {
  double t_mark;
  double seconds;
  int calls;
  int id;
  char name[256];
};

struct profiler_counter_t {
  int count;
  int id;
  char name[256];
};

int VXIprofNew(pVXmodel model);
int VXIprofDispose(pVXmodel model);
int VXIprofHook(pVXmodel model, pVXmodel other);
int VXIprofUnHook(pVXmodel model);
int VXIprofAccum(pVXmodel dst, pVXmodel src);
int VXIprofAccumRange(profiler_region_t *dst, int first, int last,
                      const profiler_region_t *src, int src_first);
int VXIprofCopyRange(profiler_region_t *dst, int first,
                     const profiler_region_t *src, int src_first, int with_names);
int VXIprofGetModeRange(int kind, int *first, int *last);
int VXIprofDisplay(pVXmodel model, const profiler_region_t *regions, int last);
int VXIprofDisplayMode(pVXmodel model, int kind);
int VXIcounterDisplay(pVXmodel model, const profiler_counter_t *counters, int last);
int vxi_prof_defn(profiler_region_t *regions, int id, const char *name);
const profiler_region_t *VXIprofSchema();
