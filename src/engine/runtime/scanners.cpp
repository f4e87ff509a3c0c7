// Name and number scanners.
#include "engine/runtime/scanners.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/runtime/text_readers.h"
#include "engine/tka_tables.h"

namespace {
char upper(char c) { return char(std::toupper(static_cast<unsigned char>(c))); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return c >= 'A' && c <= 'Z'; }
}  // namespace

void enkody_(int32_t *h, tka_type *l, const char *text, int32_t *modptr, int32_t *modlen, int32_t *ikount,
             char *kname, int32_t *nbytes) {
  (void)h;
  std::memset(kname, ' ', gnncpvar);
  *nbytes = 0;
  int32_t saved = *modptr;
  char c = ' ';
  char kom = l->koment == '\0' ? '!' : l->koment;
  getkx2_(l, &kom, text, modptr, modlen, ikount, &c);
  c = upper(c);
  if (!(is_letter(c) || c == '_' || (is_digit(c) && l->mpsnam == 1))) {
    *modptr = saved;
    return;
  }
  kname[0] = c;
  int32_t n = 1;
  while (n < gnncpvar && *modptr < *modlen) {
    char d = upper(text[*modptr]);
    if (!(is_letter(d) || is_digit(d) || d == '_')) break;
    ++*modptr;
    kname[n++] = d;
  }
  *nbytes = n;
}

void txt2np_(tka_type *l, const char *ktext, const char *ktextp, int32_t *kptr, int32_t *klen,
             int32_t *noexp, int32_t *noluck, int32_t *npack, double *tcoef) {
  *noluck = 1;
  *tcoef = 0.0;
  if (*kptr < 0) return;
  const char *src = *npack == 0 ? ktext : ktextp;
  if (src == nullptr) return;
  auto at = [&](int32_t p) { return src[p - 1]; };
  int32_t p = *kptr;
  while (p + 1 <= *klen && at(p + 1) == ' ') ++p;
  if (p + 1 > *klen) return;
  std::string num;
  int32_t digits = 0, last = p;
  bool point = false;
  while (p + 1 <= *klen) {
    char c = at(p + 1);
    if (is_digit(c)) {
      if (++digits > 128) {
        *noluck = 1;
        return;
      }
      num.push_back(c);
      last = ++p;
      continue;
    }
    if (c == '.') {
      if (point) break;
      if (p + 2 <= *klen && at(p + 2) == '.') {
        *noluck = 1;
        return;
      }
      point = true;
      num.push_back('.');
      last = ++p;
      continue;
    }
    if ((c == 'E' || c == 'e') && *noexp < 1 && digits > 0) {
      int32_t q = p + 2;
      std::string e = "e";
      if (q <= *klen && (at(q) == '+' || at(q) == '-')) e.push_back(at(q++));
      if (q > *klen || !is_digit(at(q))) break;
      while (q <= *klen && is_digit(at(q))) e.push_back(at(q++));
      num += e;
      last = q - 1;
      break;
    }
    break;
  }
  if (digits == 0) {
    *noluck = 1;
    return;
  }
  double v = std::strtod(num.c_str(), nullptr);
  *kptr = last;
  if (!(v <= l->fpmax)) {
    *noluck = 2;
    *tcoef = l->fpmax;
    return;
  }
  *noluck = 0;
  *tcoef = v;
}

void txt2int_(tka_type *l, const char *text, int32_t *kptr, int32_t *klen, int32_t *noluck, int32_t *value) {
  (void)l;
  *noluck = 1;
  *value = 0;
  if (*kptr < 0) return;
  int32_t p = *kptr;
  while (p + 1 <= *klen && text[p] == ' ') ++p;
  int64_t v = 0;
  int32_t digits = 0;
  while (p + 1 <= *klen && is_digit(text[p])) {
    int64_t next = v * 10 + (text[p] - '0');
    if (next > gnmaxint) break;
    v = next;
    ++p;
    ++digits;
  }
  if (digits == 0) return;
  *noluck = 0;
  *value = int32_t(v);
  *kptr = p;
}

void int2txt_(int32_t *n, char *text, int32_t *len) {
  char buf[16];
  long long a = *n < 0 ? -(long long)*n : *n;
  int k = std::snprintf(buf, sizeof buf, "%lld", a);
  std::memset(text, ' ', 10);
  std::memcpy(text, buf, size_t(k > 10 ? 10 : k));
  *len = k > 10 ? 10 : k;
}

void ndxfn2_(const char *name, const char *table, int32_t *n, int32_t *w, int32_t *index) {
  if (*n <= 0) {
    *index = 1;
    return;
  }
  for (int32_t r = *n; r >= 1; --r) {
    const char *e = table + int64_t(r - 1) * *w;
    bool match = true;
    for (int32_t k = 0; k < *w; ++k) {
      if (name[k] == ' ' && e[k] == ' ') break;
      if (name[k] != e[k]) {
        match = false;
        break;
      }
    }
    if (match) {
      *index = r;
      return;
    }
  }
  *index = *n + 1;
}
