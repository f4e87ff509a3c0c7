// Function timing profile helpers.
#include "clib/simplex/func_profile.h"

#include <cmath>
#include <cstdio>

#include "clib/base/model.h"
#include "clib/base/profiler.h"
#include "clib/base/sol_records.h"
#include "clib/base/timer.h"
#include "clib/simplex/glp.h"

namespace {

// The region k of the record's profiler, or null.
const profiler_region_t *region(const glp_t *glp, int k) {
  if (glp == nullptr || glp->profrec == nullptr || k < 0) return nullptr;
  if (glp->model != nullptr && glp->model->prof == glp->profrec && k >= VXI_PROF_SIZE)
    return nullptr;
  return &glp->profrec[k];
}

}  // namespace

void dbg_log_func_cpu(glp_t *glp, int k) {
  const profiler_region_t *r = region(glp, k);
  if (r == nullptr || glp->model == nullptr) return;
  const VXmodel *md = glp->model;
  const VXmodel *src = md->parent != nullptr ? md->parent : md;
  const char *title = src->title != nullptr ? src->title : "NO_TITLE";
  FILE *f = std::fopen("profile_func.log", "a");
  if (f == nullptr) return;
  std::fprintf(f, "%12s, %9d, %9d, %12d, %12g, %22s, %12.5f, %12.5f\n", title, glp->m, glp->n,
               glp->nfct, glp->iter, r->name, r->seconds,
               r->seconds / static_cast<double>(glp->nfct));
  std::fclose(f);
}

void dbg_set_as_cputime(glp_t *glp, int k) {
  const profiler_region_t *r = region(glp, k);
  if (r == nullptr || glp->model == nullptr || glp->model->sol == nullptr) return;
  const double t = r->seconds;
  lt_time_t v;
  v.sec = static_cast<int>(std::floor(t));
  v.msec = static_cast<int>(t * 1000.0) - 1000 * v.sec;
  lt_set_time(&glp->model->sol->elapsed, &v);
}
