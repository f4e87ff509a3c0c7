// Legal names of the modelling language.
#include "engine/executor/name_text.h"

#include <cstring>

#include "engine/tka_tables.h"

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
