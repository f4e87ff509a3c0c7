// The R link above its wrappers: opening, reading an object into a set, an
// attribute or a scalar, writing one, and the array reordering.
#include "engine/datasrc/r_link.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/datasrc/exec_support.h"
#include "engine/datasrc/load_store.h"
#include "engine/reports/export_table.h"
#include "engine/solver/r_calls.h"
#include "engine/symtab/name_lookup.h"
#include "engine/symtab/table_access.h"
#include "engine/executor/attribute_load.h"
#include "engine/executor/set_alloc.h"

using namespace tka_tab;

namespace {

int32_t r_code(int32_t k) { return k >= 1 && k <= 5 ? k + 1 : 5; }

// Walks the index tuples first index fastest: f(tuple number from 0, row-major position from 0).
template <class F>
bool walk(int32_t *h, tka_type *l, int32_t ndims, int32_t ihdims, F f) {
  std::vector<int64_t> d(size_t(std::max(ndims, 0))), m(d.size());
  int64_t n = 1;
  for (int32_t k = 0; k < ndims; ++k) {
    d[size_t(k)] = std::max(iget(h, l, ihdims, k + 1), 0);
    n *= d[size_t(k)];
  }
  if (n > gnmaxint) return false;
  int64_t mk = n;
  for (int32_t k = 0; k < ndims; ++k) {
    mk = d[size_t(k)] > 0 ? mk / d[size_t(k)] : 0;
    m[size_t(k)] = mk;
  }
  std::vector<int64_t> idx(d.size(), 0);
  for (int64_t s = 0; s < n; ++s) {
    int64_t t = 0;
    for (size_t k = 0; k < d.size(); ++k) t += idx[k] * m[k];
    f(s, t);
    for (size_t k = 0; k < d.size(); ++k) {
      if (++idx[k] < d[k]) break;
      idx[k] = 0;
    }
  }
  return true;
}

int64_t element_count(int32_t *h, tka_type *l, int32_t ndims, int32_t ihdims) {
  int64_t n = 1;
  for (int32_t k = 1; k <= ndims; ++k) n *= std::max(iget(h, l, ihdims, k), 0);
  return n;
}

int32_t reorder(int32_t *h, tka_type *l, int32_t *ndims, int32_t *ihdims, int32_t *ihvals,
                int32_t *ihvalscl, bool to_rows) {
  int64_t n = element_count(h, l, *ndims, *ihdims);
  if (n > gnmaxint || resize(h, l, kDouble, ihvalscl, int32_t(std::max<int64_t>(n, 1))) != 0) return 1;
  const double *src = dblk(h, l, *ihvals);
  double *dst = dblk(h, l, *ihvalscl);
  walk(h, l, *ndims, *ihdims, [&](int64_t s, int64_t t) {
    if (to_rows) dst[t] = src[s];
    else dst[s] = src[t];
  });
  return 0;
}

}  // namespace

char shiftchar_(const char *kch) { return *kch >= 'a' && *kch <= 'z' ? char(*kch - 'a' + 'A') : *kch; }

char legalchar_(char *kch) {
  char c = shiftchar_(kch);
  if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) c = '_';
  *kch = c;
  return c;
}

int32_t rowmajororder_(int32_t *h, tka_type *l, int32_t *ndims, int32_t *ihdims, int32_t *ihvals,
                       int32_t *ihvalscl) {
  return reorder(h, l, ndims, ihdims, ihvals, ihvalscl, true);
}

int32_t colmajororder_(int32_t *h, tka_type *l, int32_t *ndims, int32_t *ihdims, int32_t *ihvals,
                       int32_t *ihvalscl) {
  return reorder(h, l, ndims, ihdims, ihvals, ihvalscl, false);
}

int32_t initr_(tka_type *l) {
  if (l->nprteskaobj != 0) return 0;
  int32_t rc = _RTESKAINIT(&l->nprteskamod, &l->nprteskaobj);
  if (rc != 0) l->nprteskamod = l->nprteskaobj = 0;
  return rc;
}

void rread_(int32_t *h, tka_type *l, const int32_t *nobjndx, const int32_t *nobjtype, int32_t *nlhs,
            int32_t *isection, int32_t *ipass, const char *krobj, int32_t *nlenrobj, int32_t *nerr) {
  (void)nlhs, (void)isection, (void)nlenrobj;
  *nerr = 0;
  int32_t ihdim = 0, vals = 0, rows = 0, ptrs = 0, strings = 0, names = 0;
  auto done = [&](int32_t code) {
    for (int32_t *b : {&ihdim, &vals, &rows, &ptrs, &strings, &names}) rlsblk_(l, b);
    *nerr = code;
  };
  const int32_t type = nobjtype[0];
  int32_t obj = nobjndx[0];
  if (type != gnstacktypesetref && type != gnstacktypeattrref && type != gnstacktypevarx) return done(7);
  int32_t ndim = -1, dummy = 0, nlen = 0;
  int32_t rc = _RTESKAGETOBJECTDIMENSIONS(&l->nprteskamod, &l->nprteskaobj, krobj, &ndim, &dummy, &nlen);
  if (rc != 0) return done(r_code(rc));
  if (nlen <= 0) return done(7);
  if (ndim > 0) {
    if (resize(h, l, kInt, &ihdim, ndim) != 0) return done(1);
    rc = _RTESKAGETOBJECTDIMENSIONS(&l->nprteskamod, &l->nprteskaobj, krobj, &ndim, iblk(h, l, ihdim), &nlen);
    if (rc != 0) return done(r_code(rc));
  }
  int32_t e = 0;
  if (type == gnstacktypeattrref) {
    int32_t s = iget(h, l, l->idownr, obj);
    allocset_(h, l, &s, &e);
    if (e != 0) return done(5);
  }
  if (type != gnstacktypesetref) {
    if (resize(h, l, kDouble, &vals, nlen) != 0) return done(1);
    rc = _RTESKAGETNUMERICOBJECT(&l->nprteskamod, &l->nprteskaobj, krobj, &nlen, dblk(h, l, vals));
    if (rc != 0) return done(r_code(rc));
    if (ndim > 1) {
      if (rowmajororder_(h, l, &ndim, &ihdim, &vals, &rows) != 0) return done(1);
      std::swap(vals, rows);
    }
    if (type == gnstacktypevarx) loadscalar_(h, l, &obj, dblk(h, l, vals), ipass);
    else loadattribute_heap_(h, l, &obj, dblk(h, l, vals), &nlen, ipass);
    return done(0);
  }
  int32_t nstrings = 0, nchars = 0;
  rc = _RTESKAGETTEXTOBJECTSIZE(&l->nprteskamod, &l->nprteskaobj, krobj, &nstrings, &nchars);
  if (rc != 0) return done(r_code(rc));
  if (resize(h, l, kInt, &ptrs, std::max(2 * nstrings, 8)) != 0 ||
      resize(h, l, kChar, &strings, std::max(nchars, 8)) != 0)
    return done(1);
  rc = _RTESKAGETTEXTOBJECT(&l->nprteskamod, &l->nprteskaobj, krobj, &nstrings, iblk(h, l, ptrs), &nchars,
                            cblk(h, l, strings));
  if (rc != 0) return done(r_code(rc));
  if (resize(h, l, kChar, &names, std::max(nstrings, 1) * gnncpvar) != 0) return done(1);
  const char *t = cblk(h, l, strings);
  char *out = cblk(h, l, names);
  const int64_t cap = std::max(nchars, 8);
  int64_t p = 0;
  for (int32_t k = 0; k < nstrings; ++k) {
    char *slot = out + int64_t(k) * gnncpvar;
    std::memset(slot, ' ', gnncpvar);
    int32_t w = 0;
    if (p < cap && t[p] >= '0' && t[p] <= '9') slot[w++] = '_';
    for (; p < cap && t[p] != '\0'; ++p) {
      char c = t[p];
      legalchar_(&c);
      if (w < gnncpvar) slot[w++] = c;
    }
    ++p;  // past the NUL
  }
  rlsblk_(l, &strings);
  int32_t one = 1;
  loadset_(h, l, &obj, &names, &one, &nstrings, &e);
  switch (e) {
    case 0: return done(0);
    case 1: return done(1);
    case 2: return done(14);
    case 3: return done(15);
    case 4: l->ierr[2] = obj; return done(23);
    case 5: l->ierr[2] = obj; return done(22);
    case 6: return done(16);
    default: return done(5);
  }
}

void rwrite_(int32_t *h, tka_type *l, const int32_t *nobjlhs, const int32_t *nobjrhs, int32_t *nlhs,
             int32_t *nrhs, int32_t *nerr) {
  *nerr = 0;
  int32_t dims = 0, vals = 0, names = 0;
  auto done = [&](int32_t code) {
    for (int32_t *b : {&dims, &vals, &names}) rlsblk_(l, b);
    *nerr = code;
  };
  if (*nlhs != 1 || *nrhs != 1) return done(7);
  int32_t obj = nobjrhs[0], kind = nobjrhs[1], e = 0, ndims = 0, len = 0, jcols = 0, jrows = 0, nbytes = 0;
  switch (kind) {
    case gnnotyprat: {
      int32_t s = iget(h, l, l->idownr, obj);
      allocset_(h, l, &s, &e);
      if (e != 0) return done(1);
      len = iget(h, l, l->ihsmnmems, s);
      if (len > 0) {
        if (resize(h, l, kDouble, &vals, len) != 0) return done(1);
        logical32 nonz = TKA_FALSE;
        int32_t got = 0;
        getattrvalues_(h, l, &obj, &nonz, &got, dblk(h, l, vals), &e);
        if (e != 0) return done(1);
      }
      break;
    }
    case gnnotyprsc:
      ndims = 1;
      len = 1;
      if (resize(h, l, kInt, &dims, 1) != 0 || resize(h, l, kDouble, &vals, 1) != 0) return done(1);
      iput(h, l, dims, 1, 1);
      dput(h, l, vals, 1, dget(h, l, l->x, obj));
      break;
    case gnnotystnm:
      allocset_(h, l, &obj, &e);
      if (e != 0) return done(1);
      jcols = std::max(numberofdindices_(h, l, &obj), 1);
      jrows = iget(h, l, l->ihsmnmems, obj);
      getsetmembers_(h, l, &obj, &names, &nbytes, &e);
      if (e == 0) cleannames_(h, l, &names, &nbytes, &e);
      if (e != 0) return done(1);
      break;
    default: return done(7);
  }
  char name[TKA_LINEBUF + 1];
  int32_t hd = nobjlhs[0], one = 1, nlen = 0;
  strfrmhp_(h, l, &hd, &one, name, &nlen);
  if (nlen <= 0) return done(7);
  if (l->nprteskaobj == 0) {
    int32_t rc = initr_(l);
    if (rc != 0) return done(r_code(rc));
  }
  int32_t rc = kind == gnnotystnm
                   ? _RTESKAPUTSTRINGS(&l->nprteskamod, &l->nprteskaobj, name, &jcols, &jrows, cblk(h, l, names))
                   : _RTESKAPUTNUMERICOBJECT(&l->nprteskamod, &l->nprteskaobj, name, &ndims,
                                            dims > 0 ? iblk(h, l, dims) : nullptr, &len,
                                            vals > 0 ? dblk(h, l, vals) : nullptr);
  done(rc == 0 ? 0 : r_code(rc));
}
