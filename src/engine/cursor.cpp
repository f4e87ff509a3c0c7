// The command-line cursor, the prompt-and-read primitive, the model-line
// range question, the upper-case copy and the PAUSE command.
#include <cmath>
#include <cstring>
#include <string>

#include "engine/tka_routines.h"
#include "engine/tka_tables.h"

void getrsp_(tka_type *l, const char *kprmpt, int32_t nk) {
  gettxt_(l, kprmpt, nk, l->inline_, TKA_LINEBUF, &l->locur, &l->llgth, 1);
}

void nxchar_(tka_type *l) {
  int32_t p = l->locur + 1;
  if (p < 1) p = 1;
  while (p <= l->llgth && l->inline_[p - 1] == ' ') ++p;
  if (p <= l->llgth && l->inline_[p - 1] != l->koment) {
    l->locur = p;
    return;
  }
  l->llgth = 0;
  gettxt_(l, l->leader, 1, l->inline_, TKA_LINEBUF, &l->locur, &l->llgth, 1);
}

void nxblnk_(tka_type *l, logical32 flgcur) {
  int32_t p = l->locur + 1;
  if (p < 1) p = 1;
  while (p <= l->llgth && l->inline_[p - 1] != ' ') ++p;
  if (tka_true(flgcur)) l->locur = p;
}

void read1r_(tka_type *l, int32_t *irj) {
  int32_t save = l->locur;
  int32_t noluck = 0;
  double v = 0;
  getnum_(l, &noluck, &v);
  if (noluck == 0 && std::fabs(v) <= 2147483640.0 && v == std::trunc(v) && v >= 1 &&
      v <= l->ntxtln) {
    *irj = int32_t(v);
    l->locur++;
    return;
  }
  l->locur = save;
  *irj = 0;
}

void read2h_(int32_t *h, tka_type *l, int32_t *ir1, int32_t *ir2) {
  for (;;) {
    *ir1 = *ir2 = 0;
    getrsp_(l, "Row?", 2);
    if (l->llgth < 1 || l->locur > l->llgth) return;
    if (l->locur + 2 <= l->llgth && std::strncmp(l->inline_ + l->locur - 1, "ALL", 3) == 0) {
      *ir1 = 1;
      *ir2 = l->ntxtln;
      l->locur += 3;
      return;
    }
    int32_t a = 0;
    read1r_(l, &a);
    if (a == 0) {
      int32_t code = 4;
      errmsh_(h, l, &code);
      l->llgth = 0;
      continue;
    }
    *ir1 = *ir2 = a;
    int32_t after = l->locur;
    while (l->locur <= l->llgth && l->inline_[l->locur - 1] == ' ') l->locur++;
    if (l->locur > l->llgth) return;
    int32_t b = 0;
    read1r_(l, &b);
    if (b == 0) {
      l->locur = after;
      return;
    }
    if (b < a) {
      int32_t code = 4;
      errmsh_(h, l, &code);
      l->llgth = 0;
      continue;
    }
    *ir2 = b;
    return;
  }
}

void ushift_(char *karray, int32_t *kount, char *korig) {
  for (int32_t i = 0; i < *kount; ++i) {
    korig[i] = karray[i];
    if (karray[i] >= 'a' && karray[i] <= 'z') karray[i] = char(karray[i] - 'a' + 'A');
  }
}

void pause_(int32_t *h, tka_type *l) {
  (void)h;
  int64_t saved = l->linput;
  l->linput = l->instd;
  static const char word[] = "PAUSE";
  int32_t p = l->locur < 1 ? 1 : l->locur;
  int32_t k = 0;
  while (k < 5 && p + k <= l->llgth && l->inline_[p + k - 1] == word[k]) ++k;
  int32_t start = p + k;  // first character after the matching letters
  std::string prompt;
  if (start <= l->llgth) prompt.assign(l->inlinl + start - 1, size_t(l->llgth - start + 1));
  paws_(l, prompt.c_str(), int32_t(prompt.size()));
  l->linput = saved;
}
