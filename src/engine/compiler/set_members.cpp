// Member lists of primitive sets.
#include "engine/compiler/set_members.h"

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "engine/executor/set_alloc.h"
#include "engine/runtime/scanners.h"
#include "engine/runtime/setgen.h"
#include "engine/symtab/name_hash.h"
#include "engine/symtab/name_lookup.h"
#include "engine/symtab/table_access.h"

using namespace tka_tab;

namespace {
bool all_digits(const std::string &s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string upper(std::string s) {
  for (char &c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return s;
}
}  // namespace

void iterateset_(int32_t *h, tka_type *l, int32_t *nst, int32_t *nfirstadded, const char *knm1,
                 int32_t *nbytes1, char *knm2, int32_t *nbytes2, int32_t *nerr) {
  *nerr = 0;
  int32_t s = *nst;
  std::string first;
  if (*nbytes1 < 1) {
    int32_t at = iget(h, l, l->inxntr, s);
    if (l->kpname <= 0 || at < 1 || at > l->npelm) {
      *nerr = 1;
      return;
    }
    first.assign(cblk(h, l, l->kpname) + int64_t(at - 1) * gnncpvar, gnncpvar);
    first.resize(size_t(trimmed_length(first.data(), gnncpvar)));
  } else {
    first.assign(knm1, size_t(std::min(*nbytes1, gnncpvar)));
  }
  std::string last(knm2, size_t(std::max(0, std::min(*nbytes2, gnncpvar))));

  // A last name that is a scalar known before generation stands for its value.
  std::string key = last + std::string(size_t(gnncpvar) - last.size(), ' ');
  int32_t kind = 0, ndex = 0;
  fndnmm_(h, l, key.c_str(), &kind, &ndex);
  if (kind == TKA_NK_SCALAR && ndex >= 1 && iget(h, l, l->nvtype, ndex) == gnipmtyp) {
    double v = dget(h, l, l->x, ndex);
    char text[24];
    int32_t n = 0;
    nm2txt_(l, &v, text, &n);
    last.assign(text + 24 - n, size_t(n));
    std::memcpy(knm2, last.data(), last.size());
    *nbytes2 = n;
  }

  if (all_digits(first) && first != "1") {
    *nerr = 1;
    return;
  }
  std::string ua = upper(first), ub = upper(last);
  std::vector<char> a(ua.begin(), ua.end()), b(ub.begin(), ub.end());
  a.push_back('\0');
  b.push_back('\0');
  int bytes = _VALIDSET(a.data(), b.data());
  if (bytes < 0) {
    *nerr = 1;
    return;
  }
  std::vector<char> work;
  try {
    work.assign(size_t(bytes) + 1, '\0');
  } catch (const std::bad_alloc &) {
    *nerr = 2;
    return;
  }
  int32_t nmems = _MAKESET(a.data(), b.data(), work.data());
  if (int64_t(l->npelm) + nmems >= gnmaxint / gnncpvar - 1) {
    *nerr = 3;
    return;
  }
  iput(h, l, l->inxntr, s, l->npelm - *nfirstadded + 1);
  const char *p = work.data();
  for (int32_t k = 0; k < nmems; ++k) {
    int32_t len = int32_t(std::strlen(p));
    std::memcpy(knm2, p, size_t(len));
    knm2[len] = '\0';
    if (!(k == 0 && *nfirstadded != 0)) {
      int32_t e = 0;
      add_name_hash_(h, l, &l->kpname, &l->npelm, &l->mxpelm, p, &len, &l->ihshprim, &l->mxhshprim, &e);
      if (e != 0) {
        *nerr = 2;
        return;
      }
    }
    p += len + 1;
  }
  iput(h, l, l->ihsmnmems, s, nmems);
  iput(h, l, l->itsdns, s, -2);
}

void gendefprimset_(int32_t *h, tka_type *l, int32_t *iset, int32_t *nmem, int32_t *nerr) {
  iput(h, l, l->inxntr, *iset, l->npelm + 1);
  iput(h, l, l->ihsmnmems, *iset, *nmem);
  for (int32_t i = 1; i <= *nmem; ++i) {
    char text[10];
    int32_t len = 0, e = 0, v = i;
    int2txt_(&v, text, &len);
    add_name_hash_(h, l, &l->kpname, &l->npelm, &l->mxpelm, text, &len, &l->ihshprim, &l->mxhshprim, &e);
    if (e != 0) {
      *nerr = 1;
      return;
    }
  }
  int32_t e = 0;
  allocset_(h, l, iset, &e);
  *nerr = e != 0 ? 1 : 0;
}

void packsetmembers_(int32_t *h, tka_type *l, int32_t *ihsetmems, int32_t *nnames, int32_t *nerr) {
  int32_t fresh = 0;
  if (resize(h, l, kChar, &fresh, std::max(*nnames, 1) * gnncpvar) != 0) {
    rlsblk_(l, &fresh);
    *nerr = 1;
    return;
  }
  int32_t kept = 0, width = gnncpvar;
  for (int32_t k = 1; k <= *nnames; ++k) {
    char name[gnncpvar];
    int32_t len = 0;
    getnam2_(cblk(h, l, *ihsetmems), &k, &width, name, &len);
    if (len <= 0) continue;
    ++kept;
    putnam_(l, cblk(h, l, fresh), &kept, name, &len);
  }
  *nnames = kept;
  rlsblk_(l, ihsetmems);
  *ihsetmems = fresh;
  *nerr = 0;
}
