// Integer-solution record copies.
#include "bnb/c/mipsol_copy.h"

#include <cstdlib>
#include <cstring>

#include "clib/base/sol_records.h"
#include "varno.h"

namespace {

// Copies count values of src into *dst; allocates *dst when deep is set and
// it is missing. False when the allocation fails.
template <typename T>
bool copy_array(T *const src, T **dst, long count, bool deep, bool *owned) {
  *owned = false;
  if (src == nullptr || count <= 0) {
    if (deep) *dst = nullptr;
    return true;
  }
  if (deep) {
    *dst = static_cast<T *>(std::malloc(sizeof(T) * count));
    if (*dst == nullptr) return false;
    *owned = true;
  }
  if (*dst != nullptr) std::memcpy(*dst, src, sizeof(T) * count);
  return true;
}

}  // namespace

int bnb_util_copy_mipsol(const mipsol_t *src, mipsol_t *dst, int n, int m, int deep) {
  if (src == nullptr || dst == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  // Keep the destination's arrays aside, copy the scalars, then the arrays.
  mipsol_t keep = *dst;
  *dst = *src;
  double **darr[] = {&dst->x, &dst->fix_x, &dst->fix_slacks, &dst->fix_y, &dst->fix_dj,
                     &dst->posd_x, &dst->posd_s, &dst->cache_y, &dst->cache_dj, &dst->thread_share};
  double *sarr[] = {src->x, src->fix_x, src->fix_slacks, src->fix_y, src->fix_dj,
                    src->posd_x, src->posd_s, src->cache_y, src->cache_dj, src->thread_share};
  double *karr[] = {keep.x, keep.fix_x, keep.fix_slacks, keep.fix_y, keep.fix_dj,
                    keep.posd_x, keep.posd_s, keep.cache_y, keep.cache_dj, keep.thread_share};
  const long lens[] = {n, n, m, m, n, src->n_posd_entries, src->n_posd_entries, m, n,
                       src->thread_share != nullptr ? 1 : 0};
  int **diarr[] = {&dst->cache_rstatus, &dst->cache_cstatus};
  int *siarr[] = {src->cache_rstatus, src->cache_cstatus};
  int *kiarr[] = {keep.cache_rstatus, keep.cache_cstatus};
  const long ilens[] = {m, n};
  dst->cut_source = nullptr;
  bool ok = true, owned = false;
  for (int k = 0; k < 10; k++) {
    *darr[k] = deep ? nullptr : karr[k];
    if (ok && !copy_array(sarr[k], darr[k], lens[k], deep != 0, &owned)) ok = false;
  }
  for (int k = 0; k < 2; k++) {
    *diarr[k] = deep ? nullptr : kiarr[k];
    if (ok && !copy_array(siarr[k], diarr[k], ilens[k], deep != 0, &owned)) ok = false;
  }
  if (!ok) {
    if (deep) {
      for (int k = 0; k < 10; k++) {
        std::free(*darr[k]);
        *darr[k] = nullptr;
      }
      for (int k = 0; k < 2; k++) {
        std::free(*diarr[k]);
        *diarr[k] = nullptr;
      }
    }
    return VXERR_OUT_OF_MEMORY;
  }
  return 0;
}
