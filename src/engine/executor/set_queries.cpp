// Read-only queries over the set tables.
#include "engine/executor/set_queries.h"

#include "engine/symtab/name_lookup.h"
#include "engine/symtab/set_hash.h"
#include "engine/symtab/table_access.h"

using namespace tka_tab;

namespace {
int32_t index_count(int32_t *h, tka_type *l, int32_t s) {
  return iget(h, l, l->lxstub, s + 1) - iget(h, l, l->lxstub, s);
}
}  // namespace

int32_t tka_set_parents(int32_t *h, tka_type *l, int32_t s, int32_t *parents, int32_t cap) {
  int32_t n = 0;
  int32_t a = iget(h, l, l->ihpststb, s), b = iget(h, l, l->ihpststb, s + 1);
  if (l->ihststb > 0 && a >= 1 && b > a) {
    for (int32_t j = a; j < b && n < cap; ++j) parents[n++] = iget(h, l, l->ihststb, j);
    return n;
  }
  int32_t first = iget(h, l, l->lxstub, s), d = index_count(h, l, s);
  for (int32_t j = first; j < first + d && n < cap; ++j) parents[n++] = iget(h, l, l->ndxstb, j);
  return n;
}

logical32 isprim_(int32_t *h, tka_type *l, int32_t *nset) {
  return index_count(h, l, *nset) == 0 ? TKA_TRUE : TKA_FALSE;
}

int32_t getsetdimension_(int32_t *h, tka_type *l, int32_t *nset) { return numberofdindices_(h, l, nset); }

int32_t getdimensionlength_(int32_t *h, tka_type *l, int32_t *iset, int32_t *index) {
  int32_t d = numberofdindices_(h, l, iset);
  if (d < 1 || *index < 1 || *index > d) return -1;
  if (tka_true(isprim_(h, l, iset))) return iget(h, l, l->ihsmnmems, *iset);
  int32_t p = iget(h, l, l->ndxstb, iget(h, l, l->lxstub, *iset) + *index - 1);
  return iget(h, l, l->ihsmnmems, p);
}

logical32 isparentofset_(int32_t *h, tka_type *l, int32_t *iset, int32_t *isetp, int32_t *ipos) {
  *ipos = 0;
  if (*iset < 1 || *iset > l->nsets || tka_true(isprim_(h, l, iset))) return TKA_FALSE;
  int32_t parents[TKA_MAXSETDIM];
  int32_t n = tka_set_parents(h, l, *iset, parents, TKA_MAXSETDIM);
  for (int32_t k = 0; k < n; ++k)
    if (parents[k] == *isetp) {
      *ipos = k + 1;
      return TKA_TRUE;
    }
  return TKA_FALSE;
}

logical32 setisnx2_(int32_t *h, tka_type *l, int32_t *iset) {
  if (numberofdindices_(h, l, iset) != 2 || tka_true(isprim_(h, l, iset))) return TKA_FALSE;
  int32_t two = 2;
  return getdimensionlength_(h, l, iset, &two) == 2 ? TKA_TRUE : TKA_FALSE;
}

logical32 prntsparse_(int32_t *h, tka_type *l, int32_t *iset) {
  int32_t parents[TKA_MAXSETDIM];
  int32_t n = tka_set_parents(h, l, *iset, parents, TKA_MAXSETDIM);
  for (int32_t k = 0; k < n; ++k)
    if (iget(h, l, l->itsdns, parents[k]) >= 0) return TKA_TRUE;
  return TKA_FALSE;
}

logical32 validprim2_(int32_t *h, tka_type *l, int32_t *iset, int32_t *nsetmem) {
  return *nsetmem >= 1 && *nsetmem <= iget(h, l, l->ihsmnmems, *iset) ? TKA_TRUE : TKA_FALSE;
}

logical32 validmember2_(int32_t *h, tka_type *l, int32_t *set, const int32_t *tuple) {
  int32_t s = *set;
  if (s < 1 || s > l->nsets) return TKA_FALSE;
  if (tka_true(isprim_(h, l, set))) return validprim2_(h, l, set, const_cast<int32_t *>(tuple));
  int32_t parents[TKA_MAXSETDIM];
  int32_t n = tka_set_parents(h, l, s, parents, TKA_MAXSETDIM);
  int32_t at = 0, dim = index_count(h, l, s);
  for (int32_t k = 0; k < n; ++k) {
    int32_t p = parents[k];
    if (p < 1 || p > l->nsets) return TKA_FALSE;
    int32_t pd = numberofdindices_(h, l, &p);
    if (at + pd > dim) return TKA_FALSE;
    int32_t part[TKA_MAXSETDIM];
    for (int32_t j = 0; j < pd; ++j) part[j] = tuple[at + j];
    if (tka_true(isprim_(h, l, &p))) {
      if (!tka_true(validprim2_(h, l, &p, part))) return TKA_FALSE;
    } else if (iget(h, l, l->itsdns, p) >= 0) {
      int32_t idx = 0;
      if (!tka_true(set_hash_lookup_member_(h, l, &p, part, &idx))) return TKA_FALSE;
    } else {
      int32_t first = iget(h, l, l->lxstub, p);
      for (int32_t j = 0; j < pd; ++j) {
        int32_t q = iget(h, l, l->ndxstb, first + j);
        if (!tka_true(validprim2_(h, l, &q, &part[j]))) return TKA_FALSE;
      }
    }
    at += pd;
  }
  return TKA_TRUE;
}

void psendx_(int32_t *h, tka_type *l, const char *kname, int32_t *nsetx, int32_t *ndex) {
  *ndex = 0;
  if (l->nsets < 1 || l->npelm < 1 || *nsetx > l->nsets || l->kpname <= 0) return;
  int32_t from = *nsetx >= 1 ? *nsetx : 1, to = *nsetx >= 1 ? *nsetx : l->nsets;
  for (int32_t s = from; s <= to; ++s) {
    if (!tka_true(isprim_(h, l, &s))) continue;
    int32_t first = iget(h, l, l->inxntr, s), count = iget(h, l, l->ihsmnmems, s);
    for (int32_t m = 0; m < count; ++m) {
      int32_t pos = first + m;
      if (pos < 1 || pos > l->npelm) break;
      const char *stored = cblk(h, l, l->kpname) + int64_t(pos - 1) * gnncpvar;
      bool match = true;
      for (int32_t c = 0; c < gnncpvar; ++c) {
        if (stored[c] == ' ' && kname[c] == ' ') break;
        if (stored[c] != kname[c]) {
          match = false;
          break;
        }
      }
      if (match) {
        *ndex = m + 1;
        if (*nsetx < 1) *nsetx = s;
        return;
      }
    }
  }
}
