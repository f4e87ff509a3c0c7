// Model profiler: timing regions and event counters built from two fixed
// schemas, hooked onto parent models, summed from workers and logged.
#include "clib/base/profiler.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "clib/base/model_params.h"
#include "varno.h"

namespace {

struct named_id {
  int id;
  const char *name;
};

const named_id kRegionNames[] = {
    {0, "f_spx_begin"}, {1, "f_VXI_ftran_pivcol"}, {2, "f_VXI_ftran_binvi"},
    {3, "f_VXI_ftran_ylist"}, {4, "f_VXI_ftran_blist"}, {5, "f_VXI_ftran_rlist"},
    {6, "f_VXI_btran_binvi"}, {7, "f_VXI_btran_dual"}, {8, "f_VXI_bupdate"},
    {9, "f_VXI_lufactor"}, {10, "f_update_basis_swap"}, {11, "f_dchuzr"},
    {12, "f_dual_calc_pivrow"}, {13, "f_dual_min_ratio"}, {14, "f_getcol"},
    {15, "f_getrow"}, {16, "f_update_redcost"}, {17, "f_update_rhs"}, {18, "f_ftran"},
    {19, "f_btran"}, {20, "f_pchuzc"}, {21, "f_pchuzr"}, {22, "f_pdrdc"},
    {23, "f_pcalcrdc"}, {24, "f_pscanfull"}, {25, "f_pupdrdc"},
    {26, "f_VXI_btran_dualupd"}, {27, "f_pbasupd"}, {28, "f_check_rdc"},
    {29, "f_VXI_btran_wlist"}, {30, "f_VXI_cond1est"}, {31, "f_pivcol_stabchk"},
    {32, "f_row_update"}, {33, "f_check_terminate"}, {34, "f_compute_rhs"},
    {35, "f_compute_pinfeas"}, {36, "f_compute_dinfeas"}, {37, "f_compute_redcost"},
    {38, "f_spx_vio_list"}, {39, "f_pcheckterm"}, {40, "f_polish_basis"},
    {41, "f_VXI_ftran2"}, {42, "f_dchuzr_scan"}, {43, "f_dchuzr_full"},
    {44, "f_VXI_spx_refactor"}, {45, "f_check_basis_glp"}, {46, "f_error_basis_glp"},
    {47, "f_spx_end"}, {49, "f_iis_begin"}, {50, "Necessary rows"},
    {51, "Necessary columns"}, {52, "Sufficient rows"}, {53, "Sufficient columns"},
    {54, "f_polish_basis_djnul"}, {59, "f_iis_end"}, {60, "f_lu_begin"},
    {61, "f_lu_mull"}, {62, "f_lu_ftran"}, {63, "f_lu_btran"}, {64, "f_lu_init_factor"},
    {65, "f_lu_rem_singleton_cols"}, {66, "f_lu_rem_singleton_rows"}, {67, "f_lu_do_kern"},
    {68, "f_lu_build_lt"}, {69, "f_lu_build_uu"}, {70, "f_lu_pickz_pivots"},
    {71, "f_lu_piv_singleton_rows"}, {72, "f_lu_piv_singleton_cols"},
    {73, "f_lu_do_kern_row"}, {74, "f_lu_update_row"}, {75, "f_lu_calc_ut_size"},
    {76, "f_lu_init_ut"}, {77, "f_lu_resize_lu"}, {78, "f_lu_init_duff"}, {79, "f_lu_end"},
    {101, "mip root lp"}, {102, "mip total lp"}, {103, "mip lp using primal simplex"},
    {104, "mip lp using dual simplex"}, {105, "mip lp using barrier"},
    {106, "mip preprocessing"}, {107, "mip feasibility pump"},
    {108, "mip heuristic on the top"}, {109, "mip heuristic during bnb"},
    {110, "mip main bnb loop"}, {111, "mip bnb loop on subproblem"},
    {112, "mip before best solution"}, {113, "mip after best solution"},
    {114, "mip cut on the top"}, {115, "mip cut during bnb"}, {116, "mip lp not in bnb loop"},
    {117, "mip lp in main bnb loop"}, {118, "mip lp in sub bnb loop"},
    {119, "mip node presolve"}, {120, "mip bnb branching"}, {121, "mip main bnb branching"},
    {122, "mip sub bnb branching"}, {123, "submip with time limit"},
    {124, "submip with iteration limit"}, {125, "mip use_cuts in lp optimize"},
    {126, "mip insert cuts in lp optimize"}, {127, "mip call_red_prob"},
    {128, "mip delete_cuts"}, {251, "GOP sub LP solver"}, {252, "GOP sub NLP solver"},
    {253, "GOP sub MIP solver"}, {254, "GOP sub GOP solver"}, {255, "GOP LP based cons_prop"},
    {256, "GOP NLP based cons_prop"}, {257, "GOP re-optimize variable bound"},
    {258, "GOP setup sub model"}, {401, "SP solve the Wait-See model"},
    {402, "SP solve the Deteq model"}, {403, "SP build the Deteq model"},
    {404, "SP solve with NBD method"}, {405, "SP build the event tree"},
    {406, "SP solve the Benchmark model"}, {407, "SP solve with SBD method"},
    {408, "SP append block deteqe"}, {409, "SP append block nac"},
    {410, "SP load block deteqe ilist"}, {411, "SP append block nac ilist"},
    {412, "SP append block deteqe ilist"}, {451, "optimize external task - barr"},
    {452, "optimize external task - free"}, {453, "set_up external task"},
    {500, "sz_last"}};

const named_id kCounterNames[] = {
    {0, "mark simplex counters"}, {1, "spx number of cutoff with numerr"},
    {2, "spx number of switches to psim"}, {3, "spx number of switches to dsim"},
    {4, "spx number of free'd glps in reopt"}, {5, "spx number of unknown status"},
    {6, "spx number of cutoff status"}, {7, "#calls to setup_basic"},
    {8, "#calls to setup_basic+newglp"}, {9, "spx #calls to lpini()"},
    {10, "spx #calls to freeglp"}, {11, "#calls to VXsplexOptimize"},
    {12, "#calls to VXsplexReoptimize"}, {13, "#calls to vxi_spx_solve"},
    {14, "#iters taken by polishing step"}, {101, "submip with time limit"},
    {102, "submip with iteration limit"}, {500, "last counter entry"}};

profiler_region_t g_region_schema[VXI_PROF_SIZE];
profiler_counter_t g_counter_schema[VXI_PROF_SIZE];
std::once_flag g_schema_once;

void build_schemas() {
  for (int i = 0; i < VXI_PROF_SIZE; i++) {
    g_region_schema[i].id = i;
    std::snprintf(g_region_schema[i].name, sizeof g_region_schema[i].name,
                  "sz_context_description_%03d", i);
    g_counter_schema[i].id = i;
    std::snprintf(g_counter_schema[i].name, sizeof g_counter_schema[i].name,
                  "sz_counter_description_%03d", i);
  }
  for (const auto &r : kRegionNames)
    std::snprintf(g_region_schema[r.id].name, 256, "%s", r.name);
  for (const auto &c : kCounterNames)
    std::snprintf(g_counter_schema[c.id].name, 256, "%s", c.name);
}

int profiler_level(const VXmodel *model);

}  // namespace

const profiler_region_t *VXIprofSchema() {
  std::call_once(g_schema_once, build_schemas);
  return g_region_schema;
}

int VXIprofNew(pVXmodel model) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (model->prof != nullptr) return VXERR_MODEL_ALREADY_LOADED;
  std::call_once(g_schema_once, build_schemas);
  auto *r = static_cast<profiler_region_t *>(std::malloc(sizeof(g_region_schema)));
  auto *c = static_cast<profiler_counter_t *>(std::malloc(sizeof(g_counter_schema)));
  if (r == nullptr || c == nullptr) {
    std::free(r);
    std::free(c);
    return VXERR_OUT_OF_MEMORY;
  }
  std::memcpy(r, g_region_schema, sizeof(g_region_schema));
  std::memcpy(c, g_counter_schema, sizeof(g_counter_schema));
  model->prof = r;
  model->prof_counters = c;
  model->prof_owner = model;
  return 0;
}

int VXIprofDispose(pVXmodel model) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (model->prof_owner == model) {
    std::free(model->prof);
    std::free(model->prof_counters);
  }
  model->prof = nullptr;
  model->prof_counters = nullptr;
  model->prof_owner = nullptr;
  return 0;
}

int VXIprofHook(pVXmodel model, pVXmodel other) {
  if (model == nullptr || other == nullptr || other->prof == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  if (model == other) return 0;
  VXIprofDispose(model);
  model->prof = other->prof;
  model->prof_counters = other->prof_counters;
  model->prof_owner = other->prof_owner;
  return 0;
}

int VXIprofUnHook(pVXmodel model) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (model->prof_owner == model) return 0;  // own profiler: nothing shared
  model->prof = nullptr;
  model->prof_counters = nullptr;
  model->prof_owner = nullptr;
  return 0;
}

int VXIprofAccumRange(profiler_region_t *dst, int first, int last,
                      const profiler_region_t *src, int src_first) {
  if (dst == nullptr || src == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (last < 0) last = VXI_PROF_LAST - 1;
  if (first < 0 || src_first < 0) return VXERR_INDEX_OUT_OF_RANGE;
  for (int d = first, s = src_first; d < VXI_PROF_SIZE && s < VXI_PROF_SIZE; d++, s++) {
    if (dst[d].id > last) break;
    if (src[s].calls != 0) {
      dst[d].calls += src[s].calls;
      dst[d].seconds += src[s].seconds;
    }
  }
  return 0;
}

int VXIprofAccum(pVXmodel dst, pVXmodel src) {
  if (dst == nullptr || src == nullptr || dst->prof == nullptr || src->prof == nullptr)
    return VXERR_ILLEGAL_NULL_POINTER;
  if (dst->prof == src->prof) return 0;
  return VXIprofAccumRange(dst->prof, 0, -1, src->prof, 0);
}

int VXIprofCopyRange(profiler_region_t *dst, int first, const profiler_region_t *src,
                     int src_first, int with_names) {
  if (dst == nullptr || src == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (first < 0 || src_first < 0) return VXERR_INDEX_OUT_OF_RANGE;
  for (int d = first, s = src_first; d < VXI_PROF_SIZE && s < VXI_PROF_SIZE; d++, s++) {
    if (src[s].id >= VXI_PROF_LAST) break;
    if (src[s].calls == 0) continue;
    dst[d].calls = src[s].calls;
    dst[d].seconds = src[s].seconds;
    if (with_names) std::memcpy(dst[d].name, src[s].name, sizeof dst[d].name);
  }
  return 0;
}

int VXIprofGetModeRange(int kind, int *first, int *last) {
  int f = 0, l = 499;
  switch (kind) {
    case 1: f = 49; l = 59; break;
    case 2: f = 101; l = 250; break;
    case 4: f = 251; l = 400; break;
    case 128: f = 0; l = 47; break;
    case 256: f = 60; l = 79; break;
    default: break;
  }
  if (first != nullptr) *first = f;
  if (last != nullptr) *last = l;
  return 0;
}

namespace {

int profiler_level(const VXmodel *model) {
  return vxi_model_int_param(model, VX_IPARAM_PROFILER_LEVEL, 0);
}

bool may_display(const VXmodel *model, const void *entries) {
  return entries != nullptr && model != nullptr && model->logfunc != nullptr &&
         profiler_level(model) > 0;
}

}  // namespace

int VXIprofDisplay(pVXmodel model, const profiler_region_t *regions, int last) {
  if (!may_display(model, regions)) return 0;
  if (last < 0) last = 499;
  if (regions[0].id > last) return 0;
  int end = 0;
  while (end + 1 < VXI_PROF_SIZE && regions[end + 1].id <= last) end++;
  VXlogmod(model, 1, "\n\nProfiler results covering region %s-%s\n", regions[0].name,
           regions[end].name);
  VXlogmod(model, 1, "PRF| %32s (%3s) %10s %10s \n", "Profiled Context", "id", "calls", "cpu");
  VXlogmod(model, 1, "PRF| %32s (%3s) %10s %10s \n", "----------------", "---", "----------",
           "----------");
  for (int k = 0; k <= end; k++)
    if (regions[k].calls > 0)
      VXlogmod(model, 1, "PRF| %32s (%03d) %10d %10.3f\n", regions[k].name, regions[k].id,
               regions[k].calls, regions[k].seconds);
  return 0;
}

int VXIcounterDisplay(pVXmodel model, const profiler_counter_t *counters, int last) {
  if (!may_display(model, counters)) return 0;
  if (last < 0) last = 499;
  if (counters[0].id > last) return 0;
  int end = 0;
  while (end + 1 < VXI_PROF_SIZE && counters[end + 1].id <= last) end++;
  VXlogmod(model, 1, "\n\nEvent counter results covering region %s-%s\n", counters[0].name,
           counters[end].name);
  VXlogmod(model, 1, "PRF| %32s (%3s) %10s \n", "Profiled Context", "id", "counter");
  VXlogmod(model, 1, "PRF| %32s (%3s) %10s \n", "----------------", "---", "----------");
  for (int k = 0; k <= end; k++)
    if (counters[k].count > 0)
      VXlogmod(model, 1, "PRF| %32s (%03d) %10d \n", counters[k].name, counters[k].id,
               counters[k].count);
  return 0;
}

int VXIprofDisplayMode(pVXmodel model, int kind) {
  if (model == nullptr || model->prof == nullptr) return 0;
  if (kind != 0 && kind != 1 && kind != 2 && kind != 4 && kind != 128) return 0;
  int first = 0, last = 499;
  if (kind != 0) VXIprofGetModeRange(kind, &first, &last);
  return VXIprofDisplay(model, model->prof + first, last);
}

int vxi_prof_defn(profiler_region_t *regions, int id, const char *name) {
  if (regions == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (id < 0) return VXERR_INDEX_OUT_OF_RANGE;
  regions[id].id = id;
  if (name != nullptr) std::snprintf(regions[id].name, sizeof regions[id].name, "%s", name);
  return 0;
}

int VXgetProfilerInfo(pVXmodel model, int nContext, int *pnCalls, double *pdSeconds) {
  if (model == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int id = nContext - VXI_PROF_ID_BASE;
  if (model->prof == nullptr || id < 0 || id > 499) return VXERR_INFO_NOT_AVAILABLE;
  if (pnCalls != nullptr) *pnCalls = model->prof[id].calls;
  if (pdSeconds != nullptr) *pdSeconds = model->prof[id].seconds;
  return 0;
}

const char *VXgetProfilerContext(pVXmodel model, int nContext) {
  if (model == nullptr || model->prof == nullptr) return nullptr;
  int id = nContext - VXI_PROF_ID_BASE;
  if (id < 0 || id > 499) return nullptr;
  return model->prof[id].name;
}
