// DEBUG and the optional object names of the solution commands; the
// debugger comes with its own subsystem.
#include <cstring>

#include "engine/tka_routines.h"

void dodebug_(int32_t *h, tka_type *l) {
  (void)h;
  l->llgth = 0;
}

namespace {
// The next word of the command line, as typed.
void next_word(tka_type *l, char *text, int32_t *len) {
  *len = 0;
  int32_t p = l->locur + 1;
  while (p <= l->llgth && l->inline_[p - 1] != ' ') ++p;
  while (p <= l->llgth && l->inline_[p - 1] == ' ') ++p;
  if (p > l->llgth) return;
  int32_t b = p;
  while (p <= l->llgth && l->inline_[p - 1] != ' ') ++p;
  *len = p - b;
  std::memcpy(text, l->inline_ + b - 1, size_t(*len));
  l->locur = b;
}
}  // namespace

void getcst_(tka_type *l, char *text, int32_t *len) { next_word(l, text, len); }
void getcvn2_(tka_type *l, char *text, int32_t *len) { next_word(l, text, len); }
