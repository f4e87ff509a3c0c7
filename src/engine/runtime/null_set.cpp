// Emptying a derived set together with the sets derived from it.
#include "engine/runtime/null_set.h"

#include "engine/executor/set_queries.h"
#include "engine/runtime/model_tables.h"
#include "engine/symtab/set_hash.h"
#include "engine/symtab/table_access.h"
#include "engine/tka_routines.h"

using namespace tka_tab;

namespace {
constexpr int32_t kMaxEmptied = 256;
constexpr int32_t kStatusUnknown = 12;
}  // namespace

void nulloutset_(int32_t *h, tka_type *l, int32_t *set, int32_t *nerr) {
  *nerr = 0;
  if (*set < 1 || *set > l->nsets || tka_true(isprim_(h, l, set))) {
    *nerr = 3;
    return;
  }
  int32_t growth = 0;
  mergedynamicsetattributes_(h, l, &growth, nerr);
  if (*nerr != 0) return;

  // The sets to empty, breadth first from the named one; a set derived
  // twice from a listed parent is listed twice, which is harmless.
  int32_t list = 0;
  if (resize(h, l, kInt, &list, kMaxEmptied) != 0) {
    *nerr = 1;
    return;
  }
  int32_t count = 1;
  iput(h, l, list, 1, *set);
  for (int32_t k = 1; k <= count; ++k) {
    int32_t parent = iget(h, l, list, k);
    for (int32_t j = 1; j <= l->nsets; ++j) {
      int32_t first = iget(h, l, l->ihpststb, j), last = iget(h, l, l->ihpststb, j + 1) - 1;
      for (int32_t p = first; p <= last; ++p) {
        if (iget(h, l, l->ihststb, p) != parent) continue;
        if (count >= kMaxEmptied) {
          rlsblk_(l, &list);
          *nerr = 4;
          return;
        }
        iput(h, l, list, ++count, j);
      }
    }
  }

  l->nfeasg = kStatusUnknown;
  for (int32_t k = 1; k <= count && *nerr == 0; ++k) {
    int32_t s = iget(h, l, list, k);
    int32_t members = iget(h, l, l->itsdns, s);
    if (members > 0) rlsblk_(l, &members);
    iput(h, l, l->itsdns, s, 0);
    int32_t nattr = iget(h, l, l->lastub, s + 1) - iget(h, l, l->lastub, s);
    l->nvcvar -= nattr * iget(h, l, l->ihsmnmems, s);
    iput(h, l, l->ihsmnmems, s, 0);
    // The named set is in place (empty); the sets derived from it are
    // allocated again from their parents when next needed.
    iput(h, l, l->ihalloc, s, s == *set ? 1 : 0);
    for (int32_t col : {l->ihsmnumadded, l->ihsmaddedvarx, l->ihsmaddedvarxmx})
      if (col > 0 && capacity(l, kInt, col) >= s) iput(h, l, col, s, 0);
    // Membership conditions stay as they are: each set keeps its own
    // condition range, so a derived set allocated again from its parents
    // filters them as before (the named set stays allocated and empty).
    set_hash_init_(h, l, &s, nerr);
  }
  if (*nerr == 0) rebuildattrtables_(h, l, &growth, nerr);
  rlsblk_(l, &list);
}
