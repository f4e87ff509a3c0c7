// Stores shared by every data source: set members from a names block,
// values into the variables of scalars and attributes by section, and the
// left-hand-side lists of data statements.
#include "engine/datasrc/load_store.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/executor/exec_services.h"
#include "engine/executor/name_text.h"
#include "engine/symtab/name_hash.h"
#include "engine/symtab/set_hash.h"
#include "engine/symtab/table_access.h"
#include "engine/executor/set_alloc.h"

using namespace tka_tab;

// Set allocator of the executors.

namespace {

int32_t parent_count(int32_t *h, tka_type *l, int32_t s) {
  return iget(h, l, l->lxstub, s + 1) - iget(h, l, l->lxstub, s);
}

int32_t parent_set(int32_t *h, tka_type *l, int32_t s, int32_t j) {
  return iget(h, l, l->ndxstb, iget(h, l, l->lxstub, s) + j - 1);
}

// Name number k of a 64-character names block, made legal in place.
int32_t legal_name(int32_t *h, tka_type *l, int32_t names, int32_t k, char *name) {
  int32_t width = gnncpvar, len = 0;
  getnam2_(cblk(h, l, names), &k, &width, name, &len);
  logical32 under = TKA_FALSE, ok = TKA_TRUE;
  fixaname_(name, &len, &under, &ok);
  return len;
}

// Stores by section; calc_stages marks the stochastic stage entries.
int32_t store(int32_t *h, tka_type *l, int32_t v, double val, int32_t section, bool calc_stages) {
  int32_t type = iget(h, l, l->nvtype, v);
  switch (section) {
    case TKA_SECT_INIT:
      if (type < gnifxtyp) dput(h, l, l->x, v, val);
      return 0;
    case TKA_SECT_DATA:
      if (type == gnipstyp || type == gnipmtyp) {
        l->ierr[2] = v;
        return 1;
      }
      break;
    case TKA_SECT_CALC:
      if (calc_stages && l->nstages >= 0) {
        iput(h, l, l->nvspstageorrv, v, gnmaxint);
        iput(h, l, l->nvrv2livedist, v, 0);
      }
      break;
    default:
      return 0;
  }
  iput(h, l, l->nvtype, v, gnipmtyp);
  iput(h, l, l->nail, v, 0);
  dput(h, l, l->x, v, val);
  return 0;
}

}  // namespace

int32_t attr_var_index(int32_t *h, tka_type *l, int32_t a, int32_t m) {
  int32_t s = iget(h, l, l->idownr, a);
  int32_t first = iget(h, l, l->lastub, s), natt = iget(h, l, l->lastub, s + 1) - first;
  return iget(h, l, l->inantr, s) + (a - first) + (m - 1) * natt;
}

void loadset_(int32_t *h, tka_type *l, int32_t *nsetx, int32_t *ihnames, int32_t *inameb,
              int32_t *nnames, int32_t *nerr) {
  *nerr = 0;
  int32_t s = *nsetx;
  if (iget(h, l, l->ihsmnmems, s) > 0) {
    *nerr = 2;
    return;
  }
  const bool derived = parent_count(h, l, s) > 0;
  const int32_t d = derived ? parent_count(h, l, s) : 1;
  if (derived && *nnames % d != 0) {
    *nerr = 3;
    return;
  }
  int32_t e = 0;
  auto alloc_failed = [&]() {
    l->ierr[1] = l->ierr[2];
    *nerr = 5;
  };
  if (derived) {
    defprnt_(h, l, nsetx, &e);
    if (e != 0) return alloc_failed();
  }
  const int32_t n = *nnames / d;
  std::vector<int32_t> tuple(size_t(d), 0);
  char name[gnncpvar + 1];
  for (int32_t i = 1; i <= n; ++i) {
    for (int32_t j = 1; j <= d; ++j) {
      int32_t len = legal_name(h, l, *ihnames, *inameb + (i - 1) * d + j - 1, name);
      if (!derived) {
        add_name_hash_(h, l, &l->kpname, &l->npelm, &l->mxpelm, name, &len, &l->ihshprim,
                       &l->mxhshprim, &e);
        if (e != 0) {
          *nerr = 1;
          return;
        }
        if (i == 1) iput(h, l, l->inxntr, s, l->npelm);
        continue;
      }
      int32_t p = parent_set(h, l, s, j);
      int32_t lo = iget(h, l, l->inxntr, p), hi = lo + iget(h, l, l->ihsmnmems, p) - 1, k = 0;
      find_name_rng_hash_(h, l, &l->kpname, name, &len, &l->ihshprim, &l->mxhshprim, &lo, &hi, &k);
      if (k <= 0) {
        tka_set_text800(l->kerrtxt, name, len);
        *nerr = 4;
        return;
      }
      tuple[size_t(j - 1)] = k - lo + 1;
    }
    if (!derived) continue;
    iput(h, l, l->itsdns, s, 0);
    set_hash_add_member_(h, l, nsetx, tuple.data(), &e);
    switch (e) {
      case 0: break;
      case 1: *nerr = 1; return;
      case 2: *nerr = 6; return;
      case 3: return alloc_failed();
      default: *nerr = 4; return;
    }
  }
  iput(h, l, l->ihsmnmems, s, n);
  if (n == 0) {
    iput(h, l, l->inantr, s, l->mxvar - l->nvcvar + 1);
    iput(h, l, l->itsdns, s, 0);
    iput(h, l, l->ihalloc, s, 1);
  }
  allocset_(h, l, nsetx, &e);
  if (e != 0) alloc_failed();
}

void putval_(int32_t *h, tka_type *l, int32_t *nxtvar, double *dval, int32_t *indata, int32_t *nerr) {
  *nerr = store(h, l, *nxtvar, *dval, *indata, true);
}

void loadattr_(int32_t *h, tka_type *l, int32_t *iatr, logical32 *lscalar, const double *dvals,
               int32_t *indata, int32_t *nerr) {
  *nerr = 0;
  if (tka_true(*lscalar)) {
    *nerr = store(h, l, *iatr, dvals[0], *indata, true);
    return;
  }
  int32_t s = iget(h, l, l->idownr, *iatr), n = iget(h, l, l->ihsmnmems, s);
  for (int32_t m = 1; m <= n; ++m) {
    *nerr = store(h, l, attr_var_index(h, l, *iatr, m), dvals[m - 1], *indata, true);
    if (*nerr != 0) return;
  }
}

void loadem2_(int32_t *h, tka_type *l, int32_t *mhand, int32_t *nhndx, int32_t *nhscl,
              int32_t *nlhskwnt, int32_t *isection, int32_t *nerr) {
  *nerr = 0;
  int32_t pos = 0;
  for (int32_t i = 1; i <= *nlhskwnt; ++i) {
    int32_t obj = iget(h, l, *nhndx, i);
    if (iget(h, l, *nhscl, i) <= 3) {
      *nerr = store(h, l, obj, dget(h, l, *mhand, ++pos), *isection, false);
      if (*nerr != 0) return;
      continue;
    }
    int32_t n = iget(h, l, l->ihsmnmems, iget(h, l, l->idownr, obj));
    for (int32_t m = 1; m <= n; ++m) {
      *nerr = store(h, l, attr_var_index(h, l, obj, m), dget(h, l, *mhand, ++pos), *isection, false);
      if (*nerr != 0) return;
    }
  }
}

void loadem3_(int32_t *h, tka_type *l, int32_t *mhand, int32_t *nhndx, int32_t *nhscl,
              int32_t *nlhskwnt, int32_t *isection, int32_t *nerr) {
  loadem2_(h, l, mhand, nhndx, nhscl, nlhskwnt, isection, nerr);
}

void expandarglist_(int32_t *h, tka_type *l, int32_t *ncompressed, int32_t *nexpanded,
                    int32_t *nhndx, int32_t *nhscl, int32_t *nhdset, int32_t *nhtset,
                    int32_t *nhndx2, int32_t *nhscl2, int32_t *nhdset2, int32_t *nhtset2,
                    int32_t *nerr) {
  *nerr = 0;
  *nexpanded = 0;
  int32_t room = 0;
  auto emit = [&](int32_t obj, int32_t scl, int32_t dset, int32_t tset) {
    if (*nexpanded >= room) {
      room = std::max(2 * *nexpanded, 8);
      for (int32_t *b : {nhndx2, nhscl2, nhdset2, nhtset2})
        if (resize(h, l, kInt, b, room) != 0) return false;
    }
    ++*nexpanded;
    iput(h, l, *nhndx2, *nexpanded, obj);
    iput(h, l, *nhscl2, *nexpanded, scl);
    iput(h, l, *nhdset2, *nexpanded, dset);
    iput(h, l, *nhtset2, *nexpanded, tset);
    return true;
  };
  for (int32_t i = 1; i <= *ncompressed; ++i) {
    int32_t scl = iget(h, l, *nhscl, i), tset = iget(h, l, *nhtset, i);
    bool ok = true;
    if (scl == gnnotystnm && tset == 5) {
      int32_t p = iget(h, l, *nhdset, i), d = getsetdim_(h, l, &p);
      for (int32_t j = 1; ok && j <= d; ++j)
        ok = emit(parent_count(h, l, p) > 0 ? parent_set(h, l, p, j) : p, gnnotystnm, p, 5);
    } else {
      ok = emit(iget(h, l, *nhndx, i), scl, iget(h, l, *nhdset, i), tset);
    }
    if (!ok) {
      *nerr = 1;
      return;
    }
  }
}

void txtpose_(int32_t *h, tka_type *l, int32_t *ihnames, int32_t *nrows, int32_t *ncols,
              int32_t *nerr) {
  *nerr = 0;
  int32_t total = *nrows * *ncols, out = 0;
  if (total <= 0) return;
  if (resize(h, l, kChar, &out, total * gnncpvar) != 0) {
    rlsblk_(l, &out);
    *nerr = 1;
    return;
  }
  char name[gnncpvar + 1];
  int32_t width = gnncpvar;
  for (int32_t i = 1; i <= *nrows; ++i)
    for (int32_t j = 1; j <= *ncols; ++j) {
      int32_t from = (i - 1) * *ncols + j, to = (j - 1) * *nrows + i, len = 0;
      getnam2_(cblk(h, l, *ihnames), &from, &width, name, &len);
      putnam_(l, cblk(h, l, out), &to, name, &len);
    }
  rlsblk_(l, ihnames);
  *ihnames = out;
}
