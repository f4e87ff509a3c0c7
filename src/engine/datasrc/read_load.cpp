// Loading read buffers into sets, attributes and scalars, at run time over
// the statement's objects and at compile time over a field description.
#include "engine/datasrc/read_load.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/datasrc/load_store.h"
#include "engine/executor/exec_services.h"
#include "engine/executor/name_text.h"
#include "engine/runtime/dbs.h"
#include "engine/runtime/model_tables.h"
#include "engine/symtab/name_hash.h"
#include "engine/symtab/set_hash.h"
#include "engine/symtab/table_access.h"
#include "engine/executor/attribute_load.h"
#include "engine/executor/set_alloc.h"
#include "engine/compiler/set_members.h"

using namespace tka_tab;

void loaddatastmnt_(int32_t *h, tka_type *l, int32_t *nlhskwnt, int32_t *nrecords,
                    const int32_t *nobjndx, const int32_t *nobjtype, int32_t *nmvals,
                    int32_t *nhvals, int32_t *nmnames, int32_t *nhnames, int32_t *ipass,
                    logical32 *ldfinput, int32_t *nerr) {
  *nerr = 0;
  int32_t nset = 0, nowner = 0, nattrsdef = 0, e = 0;
  bool scalar_seen = false;
  for (int32_t i = 0; i < *nlhskwnt; ++i) {
    if (nobjtype[i] == gnstacktypeattrref) {
      if (scalar_seen) {
        *nerr = 5;
        return;
      }
      ++nattrsdef;
      nowner = iget(h, l, l->idownr, nobjndx[i]);
    } else if (nobjtype[i] == gnstacktypesetref) {
      if (nset > 0 || scalar_seen) {
        *nerr = 5;
        return;
      }
      nset = nobjndx[i];
    } else if (nobjtype[i] == gnstacktypevarx) {
      scalar_seen = true;
    }
  }
  auto alloc = [&](int32_t s) {
    allocset_(h, l, &s, &e);
    if (e == 0) return true;
    l->ierr[2] = s;
    *nerr = 7;
    return false;
  };
  if (nset > 0) {
    int32_t first = 1, count = getsetdim_(h, l, &nset) * *nrecords;
    loadset_(h, l, &nset, nhnames, &first, &count, &e);
    static const int32_t map[] = {0, 1, 14, 15, 6, 7, 16};
    if (e != 0) {
      *nerr = e >= 1 && e <= 6 ? map[e] : 4;
      if (*nerr == 7) l->ierr[2] = nset;
      return;
    }
  } else if (nattrsdef > 0) {
    nset = nowner;
    if (!tka_true(isprim_(h, l, &nset)) && !alloc(nset)) return;
  }
  if (nattrsdef > 1) {
    transpose_(h, l, nhvals, nrecords, &nattrsdef, &e);
    if (e != 0) {
      *nerr = 1;
      return;
    }
  }
  int32_t nvals = 0;
  for (int32_t i = 0; i < *nlhskwnt; ++i) {
    if (nobjtype[i] == gnstacktypevarx) {
      if (nvals >= *nmvals) continue;
      double d = dget(h, l, *nhvals, ++nvals);
      int32_t v = nobjndx[i];
      loadscalar_(h, l, &v, &d, ipass);
    } else if (nobjtype[i] == gnstacktypeattrref) {
      if (iget(h, l, l->ihsmnmems, nset) <= 0 && tka_true(isprim_(h, l, &nset))) {
        gendefprimset_(h, l, &nset, nrecords, &e);
        if (e != 0) {
          *nerr = 1;
          return;
        }
      }
      if (!alloc(nset)) return;
      if (tka_true(*ldfinput) && !alloc(nowner)) {
        l->ierr[2] = nset;
        return;
      }
      if (*nrecords > 0) {
        int32_t n = iget(h, l, l->ihsmnmems, nowner);
        if (n <= 0) {
          *nerr = 8;
          return;
        }
        n = std::min(n, *nmvals - nvals);
        int32_t a = nobjndx[i];
        if (n > 0) loadattribute_heap_(h, l, &a, dblk(h, l, *nhvals) + nvals, &n, ipass);
      }
      nvals += *nrecords;
    }
  }
}

void loademx_(int32_t *h, tka_type *l, int32_t *nhlhs, int32_t *nhinc, int32_t *nhtyp,
              int32_t *nhndx, int32_t *nhnames, int32_t *nhvals, int32_t *nobjects,
              int32_t *nlhskwnt, int32_t *isection, int32_t *nerr) {
  *nerr = 0;
  const int32_t nf = *nlhskwnt;
  int32_t nown = 0, e = 0;
  for (int32_t f = 1; f <= nf && nown == 0; ++f) {
    int32_t t = iget(h, l, *nhtyp, f);
    if (t == ntsetp || t == ntsetd) nown = iget(h, l, *nhlhs, f);
  }
  if (nown > 0) {
    if (tka_true(isprim_(h, l, &nown))) iput(h, l, l->ihsmnmems, nown, *nobjects);
    int32_t first = iget(h, l, l->lastub, nown), nats = iget(h, l, l->lastub, nown + 1) - first;
    int32_t newbees = nats * *nobjects;
    if (l->nsclr + l->nvcvar + newbees >= l->mxvar) {
      int32_t grow = std::max({2 * (l->nsclr + l->nvcvar + newbees - l->mxvar), 2 * l->mxvar, 256});
      grwvr3_(h, l, &grow, &e);
      if (e != 0) {
        *nerr = 1;
        return;
      }
    }
    l->nvcvar += newbees;
    int32_t base = l->mxvar - l->nvcvar + 1;
    iput(h, l, l->inantr, nown, base);
    for (int32_t v = base; v < base + newbees; ++v) {
      iput(h, l, l->nvtype, v, 0);
      if (l->nstages >= 0) {
        iput(h, l, l->nvspstageorrv, v, gnmaxint);
        iput(h, l, l->nvrv2livedist, v, 0);
      }
    }
    for (int32_t f = 1; f <= nf; ++f) {
      int32_t t = iget(h, l, *nhtyp, f);
      if (t == ntsetp || t == ntsetd) continue;
      iput(h, l, *nhlhs, f, base + iget(h, l, *nhndx, f) - first);
      iput(h, l, *nhinc, f, nats);
    }
  }
  const int32_t dim = nown > 0 ? getsetdim_(h, l, &nown) : 1;
  std::vector<int32_t> tuple(size_t(std::max(dim, 1)), 0);
  int32_t nval = 0, nname = 0, ntup = 0, width = gnncpvar;
  char name[gnncpvar + 1];
  for (int32_t rec = 1; rec <= *nobjects; ++rec) {
    for (int32_t f = 1; f <= nf; ++f) {
      int32_t t = iget(h, l, *nhtyp, f);
      if (t != ntsetp && t != ntsetd) {
        int32_t v = iget(h, l, *nhlhs, f);
        iput(h, l, *nhlhs, f, v + iget(h, l, *nhinc, f));
        double d = dget(h, l, *nhvals, ++nval);
        if (*isection > 0) {
          iput(h, l, l->nvtype, v, gnipmtyp);
          iput(h, l, l->nail, v, 0);
          dput(h, l, l->x, v, d);
        } else if (*isection == 0 && iget(h, l, l->nvtype, v) < gnifxtyp) {
          dput(h, l, l->x, v, d);
        }
        continue;
      }
      int32_t len = 0;
      ++nname;
      getnam2_(cblk(h, l, *nhnames), &nname, &width, name, &len);
      logical32 under = TKA_FALSE, ok = TKA_TRUE;
      fixaname_(name, &len, &under, &ok);
      int32_t target = iget(h, l, *nhndx, f);
      if (t == ntsetp) {
        add_name_hash_(h, l, &l->kpname, &l->npelm, &l->mxpelm, name, &len, &l->ihshprim,
                       &l->mxhshprim, &e);
        if (e != 0) {
          *nerr = 1;
          return;
        }
        if (iget(h, l, l->inxntr, target) == 0) iput(h, l, l->inxntr, target, l->npelm);
        continue;
      }
      if (rec == 1 && ntup == 0) {
        defprnt_(h, l, &nown, &e);
        if (e != 0) {
          *nerr = 1;
          return;
        }
      }
      int32_t lo = iget(h, l, l->inxntr, target), hi = lo + iget(h, l, l->ihsmnmems, target) - 1;
      int32_t k = 0;
      find_name_rng_hash_(h, l, &l->kpname, name, &len, &l->ihshprim, &l->mxhshprim, &lo, &hi, &k);
      if (k <= 0) {
        tka_set_text800(l->kerrtxt, name, len);
        *nerr = 2;
        return;
      }
      tuple[size_t(ntup++)] = k - lo + 1;
      if (ntup < dim) continue;
      ntup = 0;
      set_hash_add_member_(h, l, &nown, tuple.data(), &e);
      static const int32_t map[] = {0, 1, 4, 3, 2};
      if (e >= 1 && e <= 4) {
        *nerr = map[e];
        return;
      }
      if (iget(h, l, l->inxntr, nown) == 0) iput(h, l, l->itsdns, nown, 0);
    }
  }
}
