// Small compiler helpers used by the tables and the runtime.
#include "engine/compiler/compiler_services.h"

#include <cmath>
#include <cstring>

#include "engine/compiler/ilist.h"
#include "engine/symtab/name_lookup.h"
#include "engine/symtab/set_hash.h"
#include "engine/symtab/table_access.h"

using namespace tka_tab;

void printsetmember_(int32_t *h, tka_type *l, int32_t *set, int32_t *member, char *text, int32_t *len,
                     int32_t *nerr) {
  *nerr = 0;
  int32_t cap = *len, n = 0, d = 0, ords[TKA_MAXSETDIM];
  int32_t s = *set;
  if (s < 1 || s > l->nsets) {
    *nerr = 1;
    *len = 0;
    return;
  }
  getderivedsetelement_(h, l, set, member, &d, ords);
  if (d < 1) {
    *nerr = 1;
    *len = 0;
    return;
  }
  int32_t first = iget(h, l, l->lxstub, s), last = iget(h, l, l->lxstub, s + 1);
  for (int32_t k = 0; k < d; ++k) {
    if (k > 0 && n < cap) text[n++] = ',';
    int32_t p = first == last ? s : iget(h, l, l->ndxstb, first + k);
    int32_t pos = iget(h, l, l->inxntr, p) + ords[k] - 1;
    if (l->kpname <= 0 || pos < 1 || pos > l->npelm) {
      *nerr = 1;
      break;
    }
    const char *nm = cblk(h, l, l->kpname) + int64_t(pos - 1) * gnncpvar;
    int32_t m = trimmed_length(nm, gnncpvar);
    for (int32_t c = 0; c < m && n < cap; ++c) text[n++] = nm[c];
  }
  *len = n;
}

void setdefbounds_(int32_t *h, tka_type *l, int32_t *var) {
  dput(h, l, l->gslb, *var, 0.0);
  dput(h, l, l->gsub, *var, l->ipnonneg == 1 ? l->fpmax : -l->fpmax);
}

void cpack_(int32_t *n, const char *source, int32_t *target) {
  std::memcpy(target, source, size_t(*n < 4 ? *n : 4));
}

void loadstringonilist_(int32_t *h, tka_type *l, const char *text, int32_t *n) {
  int32_t err = 0;
  tka_ilist_append_text(h, l, text, *n, &err);
}

logical32 doubletoint_(double *value, int32_t *out) {
  double a = std::fabs(*value);
  if (!(a <= double(gnmaxint))) return TKA_FALSE;
  *out = int32_t(std::trunc(*value));
  return std::fabs(*out - *value) > 1e-8 ? TKA_FALSE : TKA_TRUE;
}
