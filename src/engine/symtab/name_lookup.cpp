// Name lookup and index translation.
#include "engine/symtab/name_lookup.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/symtab/name_hash.h"
#include "engine/symtab/set_hash.h"
#include "engine/symtab/table_access.h"

using namespace tka_tab;

namespace {

struct HashedKind {
  int32_t kind;
  int32_t tka_type::*count;
  int32_t tka_type::*names;
  int32_t tka_type::*hash;
  int32_t tka_type::*hsize;
};

// Search order after sets and index variables.
const HashedKind kAfterIndex[] = {
    {TKA_NK_ATTR, &tka_type::nattrs, &tka_type::kaname, &tka_type::ihshattr, &tka_type::mxhshattr},
    {TKA_NK_SCALAR, &tka_type::nsclr, &tka_type::kvname, &tka_type::ihshsclr, &tka_type::mxhshsclr},
    {TKA_NK_ROW, &tka_type::nrownm, &tka_type::krownm, &tka_type::ihshrname, &tka_type::mxhshrname},
    {TKA_NK_SUBMODEL, &tka_type::nsubmods, &tka_type::ihsubmodnames, &tka_type::ihshsubmods,
     &tka_type::mxhshsubmods},
    {TKA_NK_SOS, &tka_type::nsosset, &tka_type::ihsossetnames, &tka_type::ihshsosset,
     &tka_type::mxhshsosset},
    {TKA_NK_DIST, &tka_type::nspdist, &tka_type::ihspdistnames, &tka_type::ihhshspdist,
     &tka_type::mxhshspdist},
    {TKA_NK_LIVEDIST, &tka_type::nlivedist, &tka_type::ihlivedistnames, &tka_type::ihhshlivedist,
     &tka_type::mxhshlivedist},
    {TKA_NK_CCPSET, &tka_type::nccpset, &tka_type::ihccpsetnames, &tka_type::ihshccpset,
     &tka_type::mxhshccpset},
    {TKA_NK_PROC, &tka_type::nprocs, &tka_type::ihprocnames, &tka_type::ihshprocs, &tka_type::mxhshprocs},
    {TKA_NK_PROCARG, &tka_type::nprocargnames, &tka_type::ihprocargnames, &tka_type::ihshprocargnames,
     &tka_type::mxhshprocargnames},
    {TKA_NK_ALLDIFF, &tka_type::nalldset, &tka_type::ihalldsetnames, &tka_type::ihshalldset,
     &tka_type::mxhshalldset},
};

bool find_hashed(int32_t *h, tka_type *l, const HashedKind &k, const char *name, int32_t len,
                 int32_t *ndex) {
  if (l->*k.count <= 0) return false;
  int32_t idx = 0, n = len;
  find_name_hash_(h, l, &(l->*k.names), name, &n, &(l->*k.hash), &(l->*k.hsize), &idx);
  if (idx > 0) {
    *ndex = idx;
    return true;
  }
  return false;
}

// Name i of a names block; a name of "?" when the block does not hold it.
const char *name_at(int32_t *h, tka_type *l, int32_t names, int32_t i) {
  static const char unknown[gnncpvar + 1] =
      "?                                                               ";
  if (names <= 0 || i < 1 || int64_t(i) * gnncpvar > capacity(l, kChar, names)) return unknown;
  return cblk(h, l, names) + int64_t(i - 1) * gnncpvar;
}

// Appends text to a field of a given capacity; stops at the capacity.
struct Writer {
  char *out;
  int32_t cap, n = 0;
  void put(const char *s, int32_t len) {
    for (int32_t i = 0; i < len && n < cap; ++i) out[n++] = s[i];
  }
  void put(const char *s) { put(s, int32_t(std::strlen(s))); }
};

// Writes the member name of ordinal m of primitive set p.
void put_member(int32_t *h, tka_type *l, Writer &w, int32_t p, int32_t m) {
  int32_t pos = iget(h, l, l->inxntr, p) + m - 1;
  if (l->kpname <= 0 || pos < 1 || pos > l->npelm) {
    w.put("?");
    return;
  }
  const char *nm = name_at(h, l, l->kpname, pos);
  w.put(nm, trimmed_length(nm, gnncpvar));
}

int32_t attrs_of(int32_t *h, tka_type *l, int32_t s) {
  return iget(h, l, l->lastub, s + 1) - iget(h, l, l->lastub, s);
}

bool subscript(double v, int32_t *out) {
  double r = std::floor(v + 0.5);
  if (!(r >= -2147483647.0 && r <= 2147483647.0)) return false;
  *out = int32_t(r);
  return true;
}

}  // namespace

void fndnmm_(int32_t *h, tka_type *l, const char *kname, int32_t *ntype, int32_t *ndex) {
  *ntype = 0;
  *ndex = 0;
  int32_t len = 0;
  while (len < gnncpvar && kname[len] != ' ' && kname[len] != '\0') ++len;
  HashedKind sets{TKA_NK_SET, &tka_type::nsets, &tka_type::ksname, &tka_type::ihshset, &tka_type::mxhshset};
  if (find_hashed(h, l, sets, kname, len, ndex)) {
    *ntype = TKA_NK_SET;
    return;
  }
  if (l->indxsp > 0 && l->knxstk > 0) {
    for (int32_t d = l->indxsp; d >= 1; --d) {
      const char *stored = name_at(h, l, l->knxstk, d);
      bool match = true;
      for (int32_t c = 0; c < gnncpvar; ++c) {
        if (kname[c] == ' ' && stored[c] == ' ') break;
        if (kname[c] != stored[c]) {
          match = false;
          break;
        }
      }
      if (match) {
        *ntype = TKA_NK_INDEX;
        *ndex = d;
        return;
      }
    }
  }
  for (const HashedKind &k : kAfterIndex)
    if (find_hashed(h, l, k, kname, len, ndex)) {
      *ntype = k.kind;
      return;
    }
  *ndex = 0;
}

void getvecvarindex_(int32_t *h, tka_type *l, int32_t *attr, int32_t *set, int32_t *ischk,
                     const double *dstack, const int32_t *nstacktype, int32_t *nsp, int32_t *i) {
  int32_t s = *set;
  if (s > l->nsets || s < 1) {
    *i = 0;
    return;
  }
  int32_t d = iget(h, l, l->lxstub, s + 1) - iget(h, l, l->lxstub, s);
  int32_t pos = 0;
  if (d == 0) {
    if (*ischk == 1 && nstacktype[*nsp - 1] >= 0) {
      *i = -2;
      return;
    }
    if (!subscript(dstack[*nsp - 1], &pos) || pos < 1 || pos > iget(h, l, l->ihsmnmems, s)) {
      *i = -1;
      return;
    }
  } else {
    if (d > TKA_MAXSETDIM) {
      *i = -1;
      return;
    }
    int32_t tuple[TKA_MAXSETDIM];
    int32_t first = iget(h, l, l->lxstub, s);
    for (int32_t k = 0; k < d; ++k) {
      int32_t at = *nsp - d + k;
      if (*ischk == 1 && nstacktype[at] >= 0) {
        *i = -2;
        return;
      }
      int32_t p = iget(h, l, l->ndxstb, first + k);
      if (!subscript(dstack[at], &tuple[k]) || tuple[k] < 1 || tuple[k] > iget(h, l, l->ihsmnmems, p)) {
        *i = -1;
        return;
      }
    }
    if (iget(h, l, l->itsdns, s) < 0) {
      int64_t r = 0;
      for (int32_t k = 0; k < d; ++k) {
        int32_t c = iget(h, l, l->ihsmnmems, iget(h, l, l->ndxstb, first + k));
        r = r * c + (tuple[k] - 1);
      }
      if (r + 1 > INT32_MAX) {
        *i = -1;
        return;
      }
      pos = int32_t(r + 1);
    } else {
      int32_t found = 0;
      if (!tka_true(set_hash_lookup_member_(h, l, set, tuple, &found))) {
        *i = -1;
        return;
      }
      pos = found;
    }
  }
  if (*attr > 0) {
    int32_t nats = attrs_of(h, l, s);
    int32_t added = iget(h, l, l->ihsmnumadded, s);
    int32_t block = iget(h, l, l->ihsmaddedvarx, s);
    int32_t u = iget(h, l, l->ihsmnmems, s) - added;
    if (l->ndynamsetmem > 0 && block > 0 && pos > u) {
      *i = iget(h, l, block, pos - u) + *attr - 1;
    } else {
      *i = iget(h, l, l->inantr, s) + (pos - 1) * nats + *attr - 1;
    }
  } else if (d > 0) {
    *i = (pos - 1) * d + 1;
  } else {
    *i = pos + iget(h, l, l->inxntr, s) - 1;
  }
}

void getrx2_(int32_t *h, tka_type *l, int32_t *namex, const int32_t *nprimsetx, const double *dstack,
             int32_t *nsp, int32_t *ix) {
  *ix = 0;
  int32_t idim = iget(h, l, l->nhrnamedim, *namex);
  if (idim >= 1 && l->iframe < 1) return;
  for (int32_t probe = 0; probe < l->numcon; ++probe) {
    l->ngetrx2 = l->ngetrx2 >= l->numcon ? 1 : l->ngetrx2 + 1;
    int32_t r = l->ngetrx2;
    if (iget(h, l, l->nrnmpt, r) != *namex) continue;
    if (idim >= 1) {
      int32_t f0 = iget(h, l, l->ifrmpt, r), f1 = iget(h, l, l->ifrmpt, r + 1);
      if (f1 - f0 != 2 * idim) continue;
      bool ok = true;
      for (int32_t k = 1; k <= idim && ok; ++k) {
        double v = dstack[*nsp - idim + k - 1];
        int32_t m = std::fabs(v) < 2147483647.0 ? int32_t(std::trunc(v)) : INT32_MIN;
        ok = iget(h, l, l->iframe, f0 + k - 1) == nprimsetx[k - 1] &&
             iget(h, l, l->iframe, f0 + idim + k - 1) == m;
      }
      if (!ok) continue;
    }
    *ix = r;
    return;
  }
}

namespace {
// Reads a name of digits, upper-case letters and "_" (at most 64).
int32_t read_name(const std::string &t, size_t *pos, char *out) {
  int32_t n = 0;
  while (*pos < t.size() && n < gnncpvar) {
    char c = t[*pos];
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) break;
    out[n++] = c;
    ++*pos;
  }
  std::memset(out + n, ' ', size_t(gnncpvar - n));
  return n;
}
}  // namespace

void getvx3_(int32_t *h, tka_type *l, const char *kvnamein, int32_t *lenkvin, int32_t *nvarx) {
  *nvarx = 0;
  std::string t;
  for (int32_t k = 0; k < *lenkvin; ++k)
    if (kvnamein[k] != ' ') t.push_back(kvnamein[k]);
  if (t.size() > 800) return;
  size_t pos = 0;
  char name[gnncpvar + 1];
  name[gnncpvar] = '\0';
  int32_t n = read_name(t, &pos, name);
  if (n == 0) return;
  bool paren = pos < t.size() && t[pos] == '(';
  if (pos < t.size() && !paren) return;
  int32_t ntype = 0, ndex = 0;
  fndnmm_(h, l, name, &ntype, &ndex);
  if (ntype == TKA_NK_SCALAR && !paren) {
    *nvarx = ndex;
    return;
  }
  if (ntype != TKA_NK_ATTR || !paren) return;
  ++pos;
  int32_t s = iget(h, l, l->idownr, ndex);
  if (s < 1 || s > l->nsets) return;
  int32_t npos = numberofdindices_(h, l, &s);
  if (npos < 1 || npos > 512) return;
  double stack[512];
  int32_t types[512];
  for (int32_t k = 1; k <= npos; ++k) {
    int32_t m = read_name(t, &pos, name);
    if (m == 0 || pos >= t.size()) return;
    char end = t[pos];
    if (end != ',' && end != ')') return;
    if (end == ',') ++pos;
    int32_t first = iget(h, l, l->lxstub, s), last = iget(h, l, l->lxstub, s + 1);
    int32_t p = first == last ? s : iget(h, l, l->ndxstb, first + k - 1);
    int32_t lo = iget(h, l, l->inxntr, p), hi = lo + iget(h, l, l->ihsmnmems, p) - 1, idx = 0;
    find_name_rng_hash_(h, l, &l->kpname, name, &m, &l->ihshprim, &l->mxhshprim, &lo, &hi, &idx);
    if (idx <= 0) return;
    stack[k - 1] = double(idx - lo + 1);
    types[k - 1] = -1;
  }
  if (pos >= t.size() || t[pos] != ')' || pos + 1 != t.size()) return;
  int32_t attr = ndex - iget(h, l, l->lastub, s) + 1, nochk = 0, nsp = npos, v = 0;
  getvecvarindex_(h, l, &attr, &s, &nochk, stack, types, &nsp, &v);
  *nvarx = v < 0 ? 0 : v;
}

int32_t numberofdindices_(int32_t *h, tka_type *l, int32_t *nset) {
  if (*nset < 1 || *nset > l->nsets) return -1;
  return std::max(iget(h, l, l->lxstub, *nset + 1) - iget(h, l, l->lxstub, *nset), 1);
}

void getderivedsetelement_(int32_t *h, tka_type *l, int32_t *nset, int32_t *nelemx, int32_t *ndices,
                           int32_t *nmem) {
  int32_t s = *nset;
  int32_t d = numberofdindices_(h, l, nset);
  if (d < 1 || d > TKA_MAXSETDIM) {
    *ndices = -1;
    return;
  }
  *ndices = d;
  int32_t first = iget(h, l, l->lxstub, s), last = iget(h, l, l->lxstub, s + 1);
  if (first == last) {
    nmem[0] = *nelemx;
    return;
  }
  if (iget(h, l, l->itsdns, s) < 0) {
    int64_t stride[TKA_MAXSETDIM];
    stride[d - 1] = 1;
    for (int32_t k = d - 2; k >= 0; --k)
      stride[k] = stride[k + 1] * iget(h, l, l->ihsmnmems, iget(h, l, l->ndxstb, first + k + 1));
    int64_t r = *nelemx;
    for (int32_t k = 0; k < d; ++k) {
      int64_t o = (r - 1) / stride[k] + 1;
      nmem[k] = int32_t(o);
      r -= (o - 1) * stride[k];
    }
    return;
  }
  int32_t lh = iget(h, l, l->ihsmlist, s);
  for (int32_t k = 1; k <= d; ++k) nmem[k - 1] = iget(h, l, lh, (*nelemx - 1) * d + k);
}

void vdx2nh_(int32_t *h, tka_type *l, int32_t *ndex, char *kname, int32_t *klen) {
  int32_t cap = std::max(*klen, 0);
  std::memset(kname, ' ', size_t(cap));
  Writer w{kname, cap};
  int32_t v = *ndex;
  if (v > l->nvar) {
    char buf[128];
    int32_t width = std::clamp(l->nfc, 0, 100), num = v - l->nvar;
    wrtrcnam_(l, "_C", &width, &num, buf);
    w.put(buf);
    *klen = w.n;
    return;
  }
  if (v >= 1 && v <= l->nsclr) {
    const char *nm = name_at(h, l, l->kvname, v);
    w.put(nm, trimmed_length(nm, gnncpvar));
    *klen = w.n;
    return;
  }
  for (int32_t s = 1; s <= l->nsets; ++s) {
    int32_t nats = attrs_of(h, l, s);
    int32_t base = iget(h, l, l->inantr, s);
    if (nats <= 0 || base <= 0) continue;
    int64_t end = int64_t(base) + int64_t(iget(h, l, l->ihsmnmems, s)) * nats - 1;
    if (v < base || v > end) continue;
    int32_t o = v - base;
    int32_t attr = iget(h, l, l->lastub, s) + o % nats, member = o / nats + 1;
    const char *an = name_at(h, l, l->kaname, attr);
    w.put(an, trimmed_length(an, gnncpvar));
    w.put("( ");
    int32_t d = 0, ords[TKA_MAXSETDIM];
    getderivedsetelement_(h, l, &s, &member, &d, ords);
    int32_t first = iget(h, l, l->lxstub, s), last = iget(h, l, l->lxstub, s + 1);
    for (int32_t k = 0; k < d; ++k) {
      if (k > 0) w.put(", ");
      int32_t p = first == last ? s : iget(h, l, l->ndxstb, first + k);
      put_member(h, l, w, p, ords[k]);
    }
    w.put(")");
    break;
  }
  *klen = w.n;
}

void rdx2nh_(int32_t *h, tka_type *l, int32_t *ndx, char *kname, int32_t *klen) {
  int32_t cap = std::max(*klen, 0);
  int32_t r = *ndx;
  if (r < 1) {
    *klen = 0;
    return;
  }
  Writer w{kname, cap};
  if (r > l->numcon) {
    char buf[128];
    int32_t width = std::clamp(l->nfr, 0, 100), num = r - l->numcon;
    wrtrcnam_(l, "_R", &width, &num, buf);
    w.put(buf);
  } else if (iget(h, l, l->nrnmpt, r) <= 0) {
    char buf[32];
    double v = r;
    int32_t n = 0;
    nm2txt_(l, &v, buf, &n);
    w.put(buf + 24 - n, n);
  } else {
    const char *nm = name_at(h, l, l->krownm, iget(h, l, l->nrnmpt, r));
    w.put(nm, trimmed_length(nm, gnncpvar));
    int32_t f0 = iget(h, l, l->ifrmpt, r), f1 = iget(h, l, l->ifrmpt, r + 1);
    int32_t d = (f1 - f0) / 2;
    if (d > 0 && l->iframe > 0) {
      w.put("( ");
      for (int32_t k = 1; k <= d; ++k) {
        if (k > 1) w.put(", ");
        put_member(h, l, w, iget(h, l, l->iframe, f0 + k - 1), iget(h, l, l->iframe, f0 + d + k - 1));
      }
      w.put(")");
    }
  }
  *klen = w.n;
  if (w.n < cap) std::memset(kname + w.n, ' ', size_t(cap - w.n));
}

void wrtrcnam_(tka_type *l, const char *kprefix, int32_t *nwidth, int32_t *ndex, char *kname) {
  (void)l;
  std::string pre(kprefix);
  std::string digits = std::to_string(*ndex);
  int32_t zeros = *nwidth - int32_t(pre.size() + digits.size());
  std::string out = pre + std::string(size_t(std::max(zeros, 0)), '0') + digits;
  std::memcpy(kname, out.c_str(), out.size() + 1);
}

void nm2txt_(tka_type *l, double *coef, char *nowcof, int32_t *icof) {
  (void)l;
  char buf[64];
  double a = std::fabs(*coef);
  int32_t n = _DOUBLE2TXT(&a, buf);
  n = std::min(n, 24);
  std::memset(nowcof, ' ', 24);
  std::memcpy(nowcof + 24 - n, buf, size_t(n));
  *icof = n;
}
