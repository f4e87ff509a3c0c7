// Legal names of the modelling language and heap texts.
#include "engine/executor/name_text.h"

#include <cstring>
#include <string>

#include "engine/symtab/table_access.h"
#include "engine/tka_routines.h"
#include "engine/tka_tables.h"

using namespace tka_tab;

void fixaname_(char *kname, int32_t *ilen, logical32 *lunder, logical32 *lok) {
  *lok = TKA_TRUE;
  int32_t n = *ilen;
  int32_t f = 0;
  while (f < n && kname[f] == ' ') ++f;
  if (n <= 0 || f == n) return;
  if (f > 0) {
    std::memmove(kname, kname + f, size_t(n - f));
    std::memset(kname + (n - f), ' ', size_t(f));
    n -= f;
  }
  if (n > gnncpvar) {
    n = gnncpvar;
    *lok = TKA_FALSE;
  }
  if (tka_true(*lunder) && kname[0] >= '0' && kname[0] <= '9') {
    if (n == gnncpvar) n = gnncpvar - 1;
    std::memmove(kname + 1, kname, size_t(n));
    kname[0] = '_';
    ++n;
    *lok = TKA_FALSE;
  }
  for (int32_t i = 0; i < n; ++i) {
    char c = kname[i];
    char u = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    bool legal = (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
    if (!legal) u = '_';
    if (u != c) *lok = TKA_FALSE;
    kname[i] = u;
  }
  *ilen = n;
}

void fixanametable_(int32_t *h, tka_type *l, int32_t *ihnames, int32_t *nnames, logical32 *lunder,
                    logical32 *lblank, int32_t *npatched) {
  *lblank = TKA_FALSE;
  *npatched = 0;
  for (int32_t i = 0; i < *nnames; ++i) {
    char name[gnncpvar];
    std::memcpy(name, cblk(h, l, *ihnames) + int64_t(i) * gnncpvar, gnncpvar);
    int32_t len = trimmed_length(name, gnncpvar);
    if (len == 0) *lblank = TKA_TRUE;
    logical32 ok = TKA_TRUE;
    fixaname_(name, &len, lunder, &ok);
    if (tka_true(ok)) continue;
    ++*npatched;
    std::memset(name + len, ' ', size_t(gnncpvar - len));
    std::memcpy(cblk(h, l, *ihnames) + int64_t(i) * gnncpvar, name, gnncpvar);
  }
}

char upper_(char *kch) { return (*kch >= 'a' && *kch <= 'z') ? char(*kch - 'a' + 'A') : *kch; }

int32_t heapstringlength_(int32_t *h, tka_type *l, int32_t *nhandle) {
  const char *t = cblk(h, l, *nhandle);
  int32_t n = 0;
  while (t[n] != gcnull) ++n;
  return n;
}

int32_t hstrcmpw_(int32_t *h, tka_type *l, int32_t *ihs1, int32_t *ihs2) {
  const char *a = cblk(h, l, *ihs1), *b = cblk(h, l, *ihs2);
  for (int64_t i = 0;; ++i) {
    if (a[i] == gcnull && b[i] == gcnull) return 0;
    if (a[i] == gcnull) return -1;
    if (b[i] == gcnull) return 1;
    if (a[i] == '*' || b[i] == '*') return 0;
    if (a[i] == '%' || b[i] == '%') continue;
    char x = a[i], y = b[i];
    x = upper_(&x);
    y = upper_(&y);
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
  }
}

logical32 appendblocks_(int32_t *h, tka_type *l, int32_t *ihb1, int32_t *nbytes1, int32_t *ihb2,
                        int32_t *nbytes2) {
  int32_t hd = *ihb1;
  if (resize(h, l, kChar, &hd, *nbytes1 + *nbytes2) != 0) return TKA_FALSE;
  *ihb1 = hd;
  std::memmove(cblk(h, l, *ihb1) + *nbytes1, cblk(h, l, *ihb2), size_t(*nbytes2));
  *nbytes1 += *nbytes2;
  return TKA_TRUE;
}

void appendattrname_(int32_t *h, tka_type *l, int32_t *iatr, char *klegend, int32_t *mxline,
                     int32_t *nlegend) {
  if (l->kaname <= 0 || *iatr < 1 || *iatr > l->nattrs) return;
  const char *name = cblk(h, l, l->kaname) + int64_t(*iatr - 1) * gnncpvar;
  int32_t len = trimmed_length(name, gnncpvar);
  if (*nlegend + len + 1 > *mxline) return;
  std::memcpy(klegend + *nlegend, name, size_t(len));
  *nlegend += len;
}

void dumpnames_(int32_t *h, tka_type *l, int32_t *ih, int32_t *nnames) {
  int64_t at = 0;
  for (int32_t k = 0; k < *nnames; ++k) {
    const char *t = cblk(h, l, *ih) + at;
    size_t n = std::strlen(t);
    std::string line(t, n < TKA_TEXT800 ? n : TKA_TEXT800 - 1);  // a line holds 799 characters
    tka_puts(l, &l->lout, line.c_str());
    at += int64_t(n) + 1;
  }
}
