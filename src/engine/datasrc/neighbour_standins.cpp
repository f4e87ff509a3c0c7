// Least forms of neighbouring routines that the data sources call and that
// are not built yet; each goes when its owner lands the real one.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/runtime/model_tables.h"
#include "engine/symtab/name_hash.h"
#include "engine/symtab/table_access.h"

using namespace tka_tab;

void allocset_(int32_t *h, tka_type *l, int32_t *set, int32_t *nerr) {
  *nerr = 0;
  int32_t s = *set;
  if (s < 1 || s > l->nsets) {
    *nerr = 1;
    l->ierr[2] = s;
    return;
  }
  if (iget(h, l, l->ihalloc, s) > 0) return;
  int32_t first = iget(h, l, l->lxstub, s), last = iget(h, l, l->lxstub, s + 1);
  if (last > first && iget(h, l, l->ihsmnmems, s) <= 0 && iget(h, l, l->itsdns, s) > 0) {
    int64_t n = 1;
    for (int32_t j = first; j < last; ++j) n *= iget(h, l, l->ihsmnmems, iget(h, l, l->ndxstb, j));
    iput(h, l, l->ihsmnmems, s, int32_t(n));
  }
  int32_t nats = iget(h, l, l->lastub, s + 1) - iget(h, l, l->lastub, s);
  int32_t fresh = nats * iget(h, l, l->ihsmnmems, s);
  if (fresh > 0) {
    if (l->nsclr + l->nvcvar + fresh >= l->mxvar) {
      int32_t grow = std::max(2 * (l->nsclr + l->nvcvar + fresh - l->mxvar), 256);
      grwvr3_(h, l, &grow, nerr);
      if (*nerr != 0) {
        l->ierr[2] = s;
        return;
      }
    }
    l->nvcvar += fresh;
    iput(h, l, l->inantr, s, l->mxvar - l->nvcvar + 1);
  }
  iput(h, l, l->ihalloc, s, 1);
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

void gendefprimset_(int32_t *h, tka_type *l, int32_t *iset, int32_t *nmem, int32_t *nerr) {
  *nerr = 0;
  for (int32_t k = 1; k <= *nmem; ++k) {
    std::string name = std::to_string(k);
    int32_t len = int32_t(name.size());
    add_name_hash_(h, l, &l->kpname, &l->npelm, &l->mxpelm, name.c_str(), &len, &l->ihshprim,
                   &l->mxhshprim, nerr);
    if (*nerr != 0) return;
    if (k == 1) iput(h, l, l->inxntr, *iset, l->npelm);
  }
  iput(h, l, l->ihsmnmems, *iset, std::max(*nmem, 0));
}

void loadscalar_(int32_t *h, tka_type *l, int32_t *nvar, double *d, int32_t *ipass) {
  if (*nvar <= 0) return;
  dput(h, l, l->x, *nvar, *d);
  iput(h, l, l->nvtype, *nvar, gnipmtyp);
  iput(h, l, l->nail, *nvar, *ipass);
  if (l->nstages >= 0) {
    iput(h, l, l->nvspstageorrv, *nvar, gnmaxint);
    iput(h, l, l->nvrv2livedist, *nvar, 0);
  }
}

void loadattribute_heap_(int32_t *h, tka_type *l, int32_t *iattr, double *pos_vals, int32_t *nvals,
                         int32_t *ipass) {
  int32_t s = iget(h, l, l->idownr, *iattr), first = iget(h, l, l->lastub, s);
  int32_t nats = iget(h, l, l->lastub, s + 1) - first;
  int32_t n = std::min(*nvals, iget(h, l, l->ihsmnmems, s));
  for (int32_t k = 1; k <= n; ++k) {
    int32_t v = iget(h, l, l->inantr, s) + *iattr - first + (k - 1) * nats;
    loadscalar_(h, l, &v, &pos_vals[k - 1], ipass);
  }
}

void iterateset_(int32_t *h, tka_type *l, int32_t *nst, int32_t *nfirstadded, const char *knm1,
                 int32_t *nbytes1, const char *knm2, int32_t *nbytes2, int32_t *nerr) {
  *nerr = 0;
  int64_t from = std::strtoll(std::string(knm1, size_t(*nbytes1)).c_str(), nullptr, 10);
  int64_t to = std::strtoll(std::string(knm2, size_t(*nbytes2)).c_str(), nullptr, 10);
  if (to - from + 1 > gnmaxint / gnncpvar) {
    *nerr = 3;
    return;
  }
  int32_t s = *nst, have = iget(h, l, l->ihsmnmems, s);
  for (int64_t k = from; k <= to; ++k) {
    std::string name = std::to_string(k);
    int32_t len = int32_t(name.size());
    add_name_hash_(h, l, &l->kpname, &l->npelm, &l->mxpelm, name.c_str(), &len, &l->ihshprim,
                   &l->mxhshprim, nerr);
    if (*nerr != 0) return;
    if (k == from) {
      *nfirstadded = l->npelm;
      if (have == 0) iput(h, l, l->inxntr, s, l->npelm);
    }
  }
  iput(h, l, l->ihsmnmems, s, have + int32_t(std::max<int64_t>(to - from + 1, 0)));
}
