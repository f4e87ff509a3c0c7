// Least forms of neighbouring routines that the data sources call and that
// are not built yet; each goes when its owner lands the real one.
#include <cstdint>
#include <cstring>

#include "engine/symtab/table_access.h"

using namespace tka_tab;

void allocset_(int32_t *h, tka_type *l, int32_t *set, int32_t *nerr) {
  *nerr = 0;
  if (*set < 1 || *set > l->nsets) {
    *nerr = 1;
    l->ierr[2] = *set;
    return;
  }
  iput(h, l, l->ihalloc, *set, 1);
}

void packsetmembers_(int32_t *h, tka_type *l, int32_t *ihnames, int32_t *nnames, int32_t *nerr) {
  *nerr = 0;
  int32_t n = *nnames, kept = 0, out = 0;
  for (int32_t i = 0; i < n; ++i)
    if (trimmed_length(cblk(h, l, *ihnames) + int64_t(i) * gnncpvar, gnncpvar) > 0) ++kept;
  if (kept > 0 && resize(h, l, kChar, &out, kept * gnncpvar) != 0) {
    rlsblk_(l, &out);
    *nerr = 1;
    return;
  }
  int32_t k = 0;
  for (int32_t i = 0; i < n; ++i) {
    const char *src = cblk(h, l, *ihnames) + int64_t(i) * gnncpvar;
    if (trimmed_length(src, gnncpvar) > 0)
      std::memcpy(cblk(h, l, out) + int64_t(k++) * gnncpvar, src, gnncpvar);
  }
  rlsblk_(l, ihnames);
  *ihnames = out;
  *nnames = kept;
}
