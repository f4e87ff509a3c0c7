// Readers of the argument text that follows the current command word.
#include "engine/errors/cmdline_readers.h"

#include "engine/tka_routines.h"

namespace {
// Stores c when there is room; the count always stops at the capacity.
inline void store(char *kstr, int32_t *lenstr, int32_t cap, char c) {
  if (*lenstr < cap) kstr[(*lenstr)++] = c;
}
}  // namespace

void getcvn2_(tka_type *l, char *kstr, int32_t *lenstr, int32_t *maxstr) {
  *lenstr = 0;
  int32_t cap = *maxstr;
  int32_t depth = 0;
  char prev = '\0';
  nxblnk_(l, TKA_TRUE);
  for (int32_t p = l->locur + 1; p <= l->llgth; ++p) {
    char c = l->inline_[p - 1];
    if (c == ' ') {
      if (depth == 0 && prev != ' ') store(kstr, lenstr, cap, c);
    } else if (c == ')') {
      if (depth > 0) --depth;
      store(kstr, lenstr, cap, c);
    } else if (c == '(') {
      ++depth;
      store(kstr, lenstr, cap, c);
    } else if (c == l->koment) {
      break;
    } else {
      store(kstr, lenstr, cap, c);
    }
    prev = c;
  }
}

void getcvn_(tka_type *l, char *kstr, int32_t *lenstr, int32_t *maxstr) {
  *lenstr = 0;
  nxblnk_(l, TKA_TRUE);
  if (l->locur >= l->llgth) return;
  for (int32_t p = l->locur + 1; p <= l->llgth; ++p) {
    char c = l->inline_[p - 1];
    if (c == ' ') continue;
    if (c == l->koment) break;
    store(kstr, lenstr, *maxstr, c);
  }
}

void getcst_(tka_type *l, char *kstr, int32_t *lenstr, int32_t *maxstr) {
  *lenstr = 0;
  int32_t saved = l->locur;
  nxblnk_(l, TKA_TRUE);
  if (l->locur < l->llgth) {
    char quote = l->inline_[l->locur];
    if (quote == '\'' || quote == '"') {
      int32_t n = 0;
      for (int32_t p = l->locur + 2; p <= l->llgth; ++p) {
        if (l->inline_[p - 1] == quote) {
          l->locur = p;
          *lenstr = n;
          return;
        }
        store(kstr, &n, *maxstr, l->inlinl[p - 1]);
      }
    }
  }
  l->locur = saved;
  *lenstr = 0;
}
