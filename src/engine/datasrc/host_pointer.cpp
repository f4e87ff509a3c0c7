// @POINTER input: set members from host text, values from host arrays.
// Nothing is printed here; the compiler maps the result codes.
#include "engine/datasrc/host_pointer.h"

#include <cmath>
#include <cstring>

#include "engine/symtab/table_access.h"
#include "engine/compiler/set_members.h"

using namespace tka_tab;

// Packing of set-member names of the compiler.

namespace {

int32_t set_dimension(int32_t *h, tka_type *l, int32_t s) {
  int32_t d = iget(h, l, l->lxstub, s + 1) - iget(h, l, l->lxstub, s);
  return d < 2 ? 1 : d;
}

}  // namespace

bool literal_index(int32_t *h, tka_type *l, int32_t nhtxtptr, int32_t nhtxtlit, int32_t k,
                   int32_t *index) {
  *index = 0;
  int32_t first = (k > 1 ? iget(h, l, nhtxtptr, k - 1) : 0) + 1, end = iget(h, l, nhtxtptr, k);
  int32_t len = end - first;
  if (len < 0 || len > TKA_TEXT800) return false;
  char field[TKA_TEXT800];
  std::memset(field, ' ', sizeof field);
  if (len > 0) std::memcpy(field, cblk(h, l, nhtxtlit) + first - 1, size_t(len));
  int32_t cursor = 0, fail = 0;
  double v = 0;
  txt2nm_(l, field, &cursor, &len, &fail, &v);
  if (fail > 0 || !(std::fabs(v) <= double(gnmaxint))) return false;
  double whole = std::trunc(v);
  if (v - whole > 1e-8) return false;
  *index = int32_t(whole);
  return true;
}

void getpntrset_(int32_t *h, tka_type *l, int32_t *nlhs, int32_t *nhtxtptr, int32_t *nhtxtlit,
                 int32_t *ntxtlit, int32_t *nhlhs, int32_t *ihnames, int32_t *nnames,
                 int32_t *nerr) {
  *nerr = 1;
  *nnames = 0;
  if (*ntxtlit != 1) return;
  int32_t s = iget(h, l, *nhlhs, 1);
  if (s < 1 || s > l->nsets) return;
  const int32_t d = set_dimension(h, l, s);
  if (*nlhs != d) return;
  if (iget(h, l, l->ihalloc, s) > 0) {
    *nerr = 3;
    return;
  }
  int32_t ptr = 0;
  if (!literal_index(h, l, *nhtxtptr, *nhtxtlit, 1, &ptr)) return;
  int32_t room = 100, width = gnncpvar;
  for (;;) {
    if (resize(h, l, kChar, ihnames, room * gnncpvar) != 0) {
      *nerr = 2;
      return;
    }
    int32_t stored = 0, available = 0;
    if (getptrnames_(&l->ndlldataaddr, &ptr, &room, &width, cblk(h, l, *ihnames), &stored,
                     &available) != 0)
      return;
    *nnames = stored;
    if (available <= stored) break;
    if (available > gnmaxint / gnncpvar) {
      *nerr = 2;
      return;
    }
    room = available;
  }
  int32_t e = 0;
  packsetmembers_(h, l, ihnames, nnames, &e);
  if (e != 0) {
    *nerr = 2;
    return;
  }
  *nerr = *nnames % d != 0 ? 4 : 0;
}

void getpntrd_(int32_t *h, tka_type *l, int32_t *nlhs, int32_t *nhtxtptr, int32_t *nhtxtlit,
               int32_t *ntxtlit, int32_t *nhndx, int32_t *nhscl, int32_t *mhand,
               int32_t *nretrieved, int32_t *nerr) {
  *nretrieved = 0;
  *nerr = 1;
  if (*ntxtlit < 1 || *nlhs < 1) return;
  if (*ntxtlit != 1 && *ntxtlit != *nlhs) return;
  // Values of entry i and the set it belongs to (0 for a scalar); false for
  // an object that is neither a scalar nor a primal attribute.
  auto entry = [&](int32_t i, int32_t *count, int32_t *set) {
    int32_t type = iget(h, l, *nhscl, i), obj = iget(h, l, *nhndx, i);
    if (type < 0 || type > gnnotyprat) return false;
    *set = type == gnnotyprat ? iget(h, l, l->idownr, obj) : 0;
    *count = *set > 0 ? iget(h, l, l->ihsmnmems, *set) : 1;
    return *count >= 0;
  };
  int32_t ptr = 0, count = 0, set = 0;
  if (*ntxtlit == *nlhs) {
    int64_t total = 0;
    for (int32_t i = 1; i <= *nlhs; ++i) {
      if (!literal_index(h, l, *nhtxtptr, *nhtxtlit, i, &ptr) || !entry(i, &count, &set)) {
        *nerr = 1;
        return;
      }
      if (total + count > gnmaxint) return;
      int32_t need = int32_t(total + count);
      if (resize(h, l, kDouble, mhand, need < 1 ? 1 : need) != 0) {
        *nerr = 2;
        return;
      }
      if (count > 0) std::memset(dblk(h, l, *mhand) + total, 0, sizeof(double) * size_t(count));
      if (getptrvals_(&l->ndlldataaddr, &ptr, &count, dblk(h, l, *mhand) + total) != 0) return;
      total += count;
    }
    *nretrieved = int32_t(total);
    *nerr = 0;
    return;
  }
  if (!literal_index(h, l, *nhtxtptr, *nhtxtlit, 1, &ptr)) return;
  int32_t members = 0, prev = 0;
  for (int32_t i = 1; i <= *nlhs; ++i) {
    if (!entry(i, &count, &set)) return;
    if (i > 1 && set != prev) {
      *nerr = 3;
      return;
    }
    prev = set;
    members = count;
  }
  int64_t total64 = int64_t(members) * *nlhs;
  if (total64 > gnmaxint) return;
  int32_t total = int32_t(total64), work = 0;
  auto fail = [&](int32_t code) {
    rlsblk_(l, &work);
    *nerr = code;
  };
  if (resize(h, l, kDouble, &work, total < 1 ? 1 : total) != 0 ||
      resize(h, l, kDouble, mhand, total < 1 ? 1 : total) != 0)
    return fail(2);
  std::memset(dblk(h, l, work), 0, sizeof(double) * size_t(total < 1 ? 1 : total));
  if (getptrvals_(&l->ndlldataaddr, &ptr, &total, dblk(h, l, work)) != 0) return fail(1);
  const double *w = dblk(h, l, work);
  double *out = dblk(h, l, *mhand);
  for (int32_t j = 1; j <= members; ++j)
    for (int32_t k = 1; k <= *nlhs; ++k)
      out[int64_t(k - 1) * members + j - 1] = w[int64_t(j - 1) * *nlhs + k - 1];
  *nretrieved = total;
  fail(0);
}
