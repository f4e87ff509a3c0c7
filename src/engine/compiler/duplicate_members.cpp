// Members listed twice in a set, and the printable text of one member.
#include <algorithm>
#include <cstring>

#include "engine/compiler/set_members.h"
#include "engine/executor/set_queries.h"
#include "engine/symtab/name_hash.h"
#include "engine/symtab/name_lookup.h"
#include "engine/symtab/set_hash.h"
#include "engine/symtab/table_access.h"

using namespace tka_tab;

namespace {
void report_duplicate(int32_t *h, tka_type *l, int32_t s, const char *text, int32_t len) {
  std::memset(l->kerrtxt, ' ', TKA_TEXT800);
  std::memcpy(l->kerrtxt, text, size_t(len));
  l->kerrtxt[TKA_TEXT800] = '\0';
  l->ierr[1] = l->ierr[3] = len;
  l->ierr[2] = s;
  int32_t code = 315;
  errmsh_(h, l, &code);
}
}  // namespace

logical32 duplicatesetmembersfound_(int32_t *h, tka_type *l, logical32 *lprimonly) {
  for (int32_t s = 1; s <= l->nsets; ++s) {
    int32_t n = iget(h, l, l->ihsmnmems, s), dens = iget(h, l, l->itsdns, s);
    if (tka_true(isprim_(h, l, &s))) {
      // Members generated from a first..last pattern cannot repeat.
      if (dens == -2 || n < 2 || l->kpname <= 0) continue;
      int32_t a = iget(h, l, l->inxntr, s), b = a + n - 1;
      for (int32_t k = a; k < b; ++k) {
        char name[gnncpvar];
        int32_t len = 0, width = gnncpvar, from = k + 1, idx = 0;
        getnam2_(cblk(h, l, l->kpname), &k, &width, name, &len);
        find_name_rng_hash_(h, l, &l->kpname, name, &len, &l->ihshprim, &l->mxhshprim, &from, &b, &idx);
        if (idx > 0) {
          report_duplicate(h, l, s, name, len);
          return TKA_TRUE;
        }
      }
      continue;
    }
    if (tka_true(*lprimonly) || dens < 0) continue;
    // A sparse derived set without a sorted member table holds no duplicate
    // by construction: its members went through the member hash.
    if (dens == 0) return TKA_FALSE;
    int32_t d = numberofdindices_(h, l, &s);
    int32_t prev[TKA_MAXSETDIM], cur[TKA_MAXSETDIM];
    for (int32_t j = 1; j <= n; ++j) {
      int32_t m = iget(h, l, dens, j), nd = 0;
      getderivedsetelement_(h, l, &s, &m, &nd, cur);
      if (j > 1 && std::equal(cur, cur + d, prev)) {
        char text[TKA_TEXT800];
        int32_t len = TKA_TEXT800, e = 0;
        printsetmember_(h, l, &s, &m, text, &len, &e);
        report_duplicate(h, l, s, text, len);
        return TKA_TRUE;
      }
      std::copy(cur, cur + d, prev);
    }
  }
  return TKA_FALSE;
}

void printsetmember_(int32_t *h, tka_type *l, int32_t *iset, int32_t *imember, char *kname, int32_t *nlen,
                     int32_t *nerr) {
  int32_t s = *iset, cap = *nlen, n = 0;
  *nerr = 0;
  if (s < 1 || s > l->nsets) {
    *nerr = 1;
    *nlen = 0;
    return;
  }
  auto put = [&](const char *text, int32_t len) {
    for (int32_t c = 0; c < len && n < cap; ++c) kname[n++] = text[c];
  };
  auto put_name = [&](int32_t pos) {
    if (l->kpname <= 0 || pos < 1 || pos > l->npelm) return;
    const char *nm = cblk(h, l, l->kpname) + int64_t(pos - 1) * gnncpvar;
    put(nm, trimmed_length(nm, gnncpvar));
  };
  int32_t first = iget(h, l, l->lxstub, s), d = iget(h, l, l->lxstub, s + 1) - first;
  if (d < 1) {
    put_name(iget(h, l, l->inxntr, s) + *imember - 1);
    *nlen = n;
    return;
  }
  int32_t nd = 0, ords[TKA_MAXSETDIM];
  getderivedsetelement_(h, l, iset, imember, &nd, ords);
  if (d > 1) put("(", 1);
  for (int32_t j = 0; j < d && j < nd; ++j) {
    int32_t p = iget(h, l, l->ndxstb, first + j);
    put_name(iget(h, l, l->inxntr, p) + ords[j] - 1);
    if (d > 1) put(j == d - 1 ? ")" : ",", 1);
  }
  *nlen = n;
}
