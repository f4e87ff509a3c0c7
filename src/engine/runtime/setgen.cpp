// Set generation from member ranges.
#include "engine/runtime/setgen.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char *const DAYS[7] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
const char *const MONTHS[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
const char kDigits[] = "0123456789abcdefghijklmnopqrstuv";

void upcase(char *t) {
  for (; *t != '\0'; ++t) *t = char(std::toupper(static_cast<unsigned char>(*t)));
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

enum Rule { DAY_RANGE, MONTH_RANGE, LETTER_RANGE, MONTH_YEAR_RANGE, NUMBERED, SINGLE };

struct Pair {
  Rule rule = SINGLE;
  int a = 0, b = 0;            // days, months or letters
  int y1 = 0, y2 = 0;          // years
  std::string prefix1, prefix2;
  long long x = 0, y = 0;      // numbers
  int width = 0;               // zero padding width (0: none)
  bool numbers_ok = true;
};

int year_of(const char *t) { return (t[3] - '0') * 1000 + (t[4] - '0') * 100 + (t[5] - '0') * 10 + (t[6] - '0'); }

// Splits a text ending in digits into its prefix and digit run.
bool split_number(const char *t, std::string *prefix, long long *value, size_t *digits, bool *lead0) {
  size_t n = std::strlen(t), k = n;
  while (k > 0 && is_digit(t[k - 1])) --k;
  *prefix = std::string(t, k);
  *digits = n - k;
  *lead0 = t[k] == '0';
  if (*digits > 9) return false;  // such numbers make no sensible range
  *value = std::stoll(std::string(t + k));
  return true;
}

Pair classify(const char *f, const char *g) {
  Pair p;
  size_t L = std::strlen(f), M = std::strlen(g);
  if (L == 3 && M == 3 && isday(f) >= 0 && isday(g) >= 0) {
    p.rule = DAY_RANGE;
    p.a = isday(f);
    p.b = isday(g);
    return p;
  }
  if (L == 3 && M == 3 && ismonth(f) >= 0 && ismonth(g) >= 0) {
    p.rule = MONTH_RANGE;
    p.a = ismonth(f);
    p.b = ismonth(g);
    return p;
  }
  if (L == 1 && M == 1 && f[0] >= 'A' && f[0] <= 'Z' && g[0] >= 'A' && g[0] <= 'Z' && g[0] >= f[0]) {
    p.rule = LETTER_RANGE;
    p.a = f[0];
    p.b = g[0];
    return p;
  }
  if (L == 7 && M == 7 && ismonth(f) >= 0 && ismonth(g) >= 0) {
    bool digits = true;
    for (int i = 3; i < 7; ++i) digits = digits && is_digit(f[i]) && is_digit(g[i]);
    if (digits) {
      int m1 = ismonth(f), m2 = ismonth(g), y1 = year_of(f), y2 = year_of(g);
      if (y1 < y2 || (y1 == y2 && m2 >= m1)) {
        p.rule = MONTH_YEAR_RANGE;
        p.a = m1;
        p.b = m2;
        p.y1 = y1;
        p.y2 = y2;
        return p;
      }
    }
  }
  if (L > 0 && M > 0 && is_digit(f[L - 1]) && is_digit(g[M - 1])) {
    p.rule = NUMBERED;
    size_t d1 = 0, d2 = 0;
    bool z1 = false, z2 = false;
    p.numbers_ok = split_number(f, &p.prefix1, &p.x, &d1, &z1) && split_number(g, &p.prefix2, &p.y, &d2, &z2);
    p.width = (z1 || z2) ? int(d1 > d2 ? d1 : d2) : 0;
    return p;
  }
  p.rule = SINGLE;
  return p;
}

long long member_count(const Pair &p) {
  switch (p.rule) {
    case DAY_RANGE:
      return (p.b - p.a + 7) % 7 + 1;
    case MONTH_RANGE:
      return (p.b - p.a + 12) % 12 + 1;
    case LETTER_RANGE:
      return p.b - p.a + 1;
    case MONTH_YEAR_RANGE:
      return p.b + (long long)(p.y2 - p.y1) * 12 - p.a + 1;
    case NUMBERED:
      return (p.y > p.x ? p.y - p.x : p.x - p.y) + 1;
    case SINGLE:
      return 1;
  }
  return 1;
}

}  // namespace

int isday(const char *text) {
  for (int i = 0; i < 7; ++i)
    if (std::strcmp(text, DAYS[i]) == 0) return i;
  return -1;
}

int ismonth(const char *text) {
  if (std::strlen(text) < 3) return -1;
  for (int i = 0; i < 12; ++i)
    if (std::strncmp(text, MONTHS[i], 3) == 0) return i;
  return -1;
}

void xitoa(int value, char *text) { std::sprintf(text, "%04d", value); }

void myreverse(char *text) {
  size_t n = std::strlen(text);
  for (size_t i = 0; i < n / 2; ++i) {
    char c = text[i];
    text[i] = text[n - 1 - i];
    text[n - 1 - i] = c;
  }
}

char *myltoa(int64_t value, char *text, int base) {
  if (base < 2 || base > 32) base = 10;
  uint64_t mag = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
  int n = 0;
  do {
    text[n++] = kDigits[mag % uint64_t(base)];
    mag /= uint64_t(base);
  } while (mag != 0);
  if (value < 0) text[n++] = '-';
  text[n] = '\0';
  myreverse(text);
  return text;
}

char *myitoa(int32_t value, char *text, int base) { return myltoa(int64_t(value), text, base); }

int _VALIDSET(char *first, char *last) {
  upcase(first);
  upcase(last);
  Pair p = classify(first, last);
  long long L = (long long)std::strlen(first), M = (long long)std::strlen(last);
  long long count = member_count(p), bytes = 0;
  switch (p.rule) {
    case DAY_RANGE:
    case MONTH_RANGE:
      bytes = count * 4;
      break;
    case LETTER_RANGE:
      bytes = count * 2;
      break;
    case MONTH_YEAR_RANGE:
      bytes = count * 8;
      break;
    case NUMBERED:
      if (!p.numbers_ok || p.prefix1 != p.prefix2) return -1;
      bytes = count * ((L > M ? L : M) + 1);
      break;
    case SINGLE:
      return std::strcmp(first, last) == 0 ? int(L + 1) : -1;
  }
  return bytes > 2147483647LL ? -1 : int(bytes);
}

int _MAKESET(char *first, char *last, char *buffer) {
  upcase(first);
  upcase(last);
  Pair p = classify(first, last);
  long long count = member_count(p);
  char *out = buffer;
  auto put = [&](const std::string &s) {
    std::memcpy(out, s.c_str(), s.size() + 1);
    out += s.size() + 1;
  };
  switch (p.rule) {
    case DAY_RANGE:
      for (long long k = 0; k < count; ++k) put(DAYS[(p.a + k) % 7]);
      return int(count);
    case MONTH_RANGE:
      for (long long k = 0; k < count; ++k) put(MONTHS[(p.a + k) % 12]);
      return int(count);
    case LETTER_RANGE:
      for (long long k = 0; k < count; ++k) put(std::string(1, char(p.a + k)));
      return int(count);
    case MONTH_YEAR_RANGE:
      for (long long k = 0; k < count; ++k) {
        long long mm = p.a + k;
        char year[16];
        xitoa(int(p.y1 + mm / 12), year);
        put(std::string(MONTHS[mm % 12]) + year);
      }
      return int(count);
    case NUMBERED: {
      if (!p.numbers_ok) {
        put(first);
        return 1;
      }
      long long step = p.y >= p.x ? 1 : -1;
      for (long long k = 0, v = p.x; k < count; ++k, v += step) {
        std::string digits = std::to_string(v);
        if (int(digits.size()) < p.width) digits = std::string(size_t(p.width) - digits.size(), '0') + digits;
        put(p.prefix1 + digits);
      }
      return int(count);
    }
    case SINGLE:
      put(first);
      return 1;
  }
  return 0;
}
