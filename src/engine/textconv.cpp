// Text conversion of numbers, version and count texts, environment
// variables and the row sorts of the language's sorting functions; also the
// engine's printed number formats.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/tka_format.h"
#include "engine/tka_routines.h"

// ---- printed number formats ----

std::string tka_fmt_g(double v, int w, int d) {
  std::string s;
  double a = std::fabs(v);
  if (v == 0.0) {
    char b[64];
    std::snprintf(b, sizeof b, "%*.*f", w - 4, d - 1, 0.0);
    s = std::string(b) + "    ";
  } else {
    char e[64];
    std::snprintf(e, sizeof e, "%.*e", d - 1, a);
    int ex = std::atoi(std::strchr(e, 'e') + 1);
    int k = ex + 1;  // digits before the point after rounding
    if (k >= 0 && k <= d && a >= 0.1 * (1 - 1e-15)) {
      char b[96];
      std::snprintf(b, sizeof b, "%*.*f", w - 4, d - k, v);
      s = std::string(b) + "    ";
    } else {
      std::string digits;
      for (const char *c = e; *c != 'e'; ++c)
        if (*c >= '0' && *c <= '9') digits += *c;
      int x = ex + 1;
      char b[96];
      if (std::abs(x) <= 99)
        std::snprintf(b, sizeof b, "%s0.%sE%c%02d", v < 0 ? "-" : "", digits.c_str(), x < 0 ? '-' : '+',
                      std::abs(x));
      else
        std::snprintf(b, sizeof b, "%s0.%s%c%03d", v < 0 ? "-" : "", digits.c_str(), x < 0 ? '-' : '+',
                      std::abs(x));
      s = b;
    }
  }
  if (int(s.size()) < w) s = std::string(size_t(w) - s.size(), ' ') + s;
  if (int(s.size()) > w) s = std::string(size_t(w), '*');
  return s;
}

std::string tka_fmt_list_int(int64_t v) {
  char b[32];
  std::snprintf(b, sizeof b, "%12lld", (long long)v);
  return b;
}

std::string tka_fmt_list_real(double v) {
  double a = std::fabs(v);
  char b[128];
  if (a >= 0.1 && a < 1e15) {
    int k = int(std::floor(std::log10(a))) + 1;
    if (k < 0) k = 0;
    int dec = 15 - k;
    if (dec < 0) dec = 0;
    std::snprintf(b, sizeof b, "%19.*f     ", dec, v);
    return b;
  }
  char e[64];
  std::snprintf(e, sizeof e, "%.15E", v);
  // Three-digit exponent.
  char *x = std::strchr(e, 'E');
  int ex = std::atoi(x + 1);
  *x = '\0';
  std::snprintf(b, sizeof b, "%sE%c%03d", e, ex < 0 ? '-' : '+', std::abs(ex));
  char r[160];
  std::snprintf(r, sizeof r, "%24s", b);
  return r;
}

std::string tka_fmt_int(int64_t v, int n) {
  char b[64];
  std::snprintf(b, sizeof b, "%*lld", n, (long long)v);
  std::string s = b;
  if (int(s.size()) > n) s = std::string(size_t(n), '*');
  return s;
}

std::string tka_fmt_free(double v) {
  char b[64];
  if (v == std::trunc(v) && std::fabs(v) < 1e15)
    std::snprintf(b, sizeof b, "%.0f", v == 0.0 ? 0.0 : v);
  else
    std::snprintf(b, sizeof b, "%.8g", v);
  return b;
}

std::string tka_fmt_d(double v, int digits) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
  std::string mant(size_t(digits), '0');
  int x = 0;
  if (v != 0.0) {
    // %e rounds to `digits` significant digits: d.dddde+xx.
    char e[64];
    std::snprintf(e, sizeof e, "%.*e", digits - 1, std::fabs(v));
    mant.clear();
    for (const char *c = e; *c != 'e'; ++c)
      if (*c >= '0' && *c <= '9') mant += *c;
    x = std::atoi(std::strchr(e, 'e') + 1) + 1;
  }
  char b[96];
  const char *sign = v < 0 ? "-" : "";
  if (std::abs(x) <= 99)
    std::snprintf(b, sizeof b, "%s0.%sD%c%02d", sign, mant.c_str(), x < 0 ? '-' : '+', std::abs(x));
  else
    std::snprintf(b, sizeof b, "%s0.%s%c%03d", sign, mant.c_str(), x < 0 ? '-' : '+', std::abs(x));
  return b;
}

// ---- text routines ----

int FLOAT2TXT(const double *value, char *text) {
  double v = *value == 0.0 ? 0.0 : *value;
  return std::sprintf(text, "%.8g", v);
}

int _DOUBLE2TXT(const double *value, char *text) {
  double v = *value == 0.0 ? 0.0 : *value;
  return std::sprintf(text, "%.16g", v);
}

void _INT2TXTC(const int32_t *value, char *text, int32_t *len) {
  char b[32];
  std::snprintf(b, sizeof b, "%-10d", *value);
  std::strcpy(text, b);
  *len = 10;
  for (int32_t i = 0; i < 10; ++i)
    if (b[i] == ' ') {
      *len = i;
      break;
    }
}

void _APPINTTOSTR(char *text, const int32_t *value) {
  char b[32];
  std::snprintf(b, sizeof b, " %d", *value);
  std::strcat(text, b);
}

void _APPVERTOSTR(char *text, int32_t *a, int32_t *b, int32_t *c, int32_t *d, const char *date) {
  std::string s = text;
  char buf[512];
  std::snprintf(buf, sizeof buf, "%s %d.%d.%d.%d (%s)", s.c_str(), *a, *b, *c, *d, date);
  std::strcpy(text, buf);
}

void _APPVERTOSTR2(char *text, int32_t *a, int32_t *b, int32_t *c, const char *date) {
  std::string s = text;
  char buf[512];
  std::snprintf(buf, sizeof buf, "%s %d.%d.%d (%s)", s.c_str(), *a, *b, *c, date);
  std::strcpy(text, buf);
}

void _ERRMESS234(const int32_t *count, const double *value, char *text) {
  std::sprintf(text, "%d large number(s) were truncated to a value of: %.3g", *count, *value);
}

int _FGETENV(const char *name, char *buffer, int32_t *buflen) {
  const char *v = std::getenv(name);
  if (v == nullptr) return 1;
  size_t n = std::strlen(v);
  if (int64_t(n) >= *buflen) return 1;
  std::memcpy(buffer, v, n + 1);
  return 0;
}

void BREAKP() {}

// ---- sorting ----

namespace {
// Quicksort of a 1-based permutation with the first element as pivot.
void perm_quicksort(std::vector<int32_t> &perm, int32_t lo, int32_t hi,
                    const std::function<int(int32_t, int32_t)> &cmp) {
  while (hi - lo + 1 >= 2) {
    int32_t pivot = perm[size_t(lo)];
    int32_t i = lo + 1, j = hi;
    for (;;) {
      while (i <= hi && cmp(perm[size_t(i)], pivot) < 0) ++i;
      while (j > lo && cmp(perm[size_t(j)], pivot) > 0) --j;
      if (i < j) {
        std::swap(perm[size_t(i)], perm[size_t(j)]);
        ++i;
        --j;
      } else {
        break;
      }
    }
    std::swap(perm[size_t(lo)], perm[size_t(i - 1)]);
    perm_quicksort(perm, lo, i - 2, cmp);
    lo = i;
  }
}
}  // namespace

int _SORTIT(int32_t *rows, int32_t *cols, const double *data, double *order) {
  int32_t n = *rows, c = *cols;
  if (n <= 0) return 1;
  std::vector<int32_t> perm(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) perm[size_t(i)] = i + 1;
  perm_quicksort(perm, 0, n - 1, [&](int32_t a, int32_t b) {
    for (int32_t k = 0; k < c; ++k) {
      double x = data[int64_t(a - 1) * c + k], y = data[int64_t(b - 1) * c + k];
      if (x < y) return -1;
      if (x > y) return 1;
    }
    return 0;
  });
  for (int32_t i = 0; i < n; ++i) order[i] = perm[size_t(i)];
  return 1;
}

int _SORTITSTR(int32_t *rows, int32_t *cols, const char *cells, double *order) {
  int32_t n = *rows, c = *cols;
  if (n <= 0) return 1;
  std::vector<const char *> cell;
  const char *q = cells;
  for (int64_t k = 0; k < int64_t(n) * c; ++k) {
    cell.push_back(q);
    q += std::strlen(q) + 1;
  }
  std::vector<int32_t> perm(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) perm[size_t(i)] = i + 1;
  perm_quicksort(perm, 0, n - 1, [&](int32_t a, int32_t b) {
    for (int32_t k = 0; k < c; ++k) {
      int r = std::strcmp(cell[size_t(int64_t(a - 1) * c + k)], cell[size_t(int64_t(b - 1) * c + k)]);
      if (r != 0) return r < 0 ? -1 : 1;
    }
    return 0;
  });
  for (int32_t i = 0; i < n; ++i) order[i] = perm[size_t(i)];
  return 1;
}

int _SORTTEXTNUM(const char *keys, int32_t *count, double *ranks) {
  int32_t n = *count;
  if (n <= 0) return 1;
  std::vector<const char *> key;
  const char *q = keys;
  for (int32_t k = 0; k < n; ++k) {
    key.push_back(q);
    q += std::strlen(q) + 1;
  }
  std::vector<int32_t> perm(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) perm[size_t(i)] = i + 1;
  auto cmp = [&](int32_t a, int32_t b) {
    int r = std::strcmp(key[size_t(a - 1)], key[size_t(b - 1)]);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
  };
  perm_quicksort(perm, 0, n - 1, cmp);
  int32_t rank = 1;
  ranks[perm[0] - 1] = 1;
  for (int32_t i = 1; i < n; ++i) {
    if (cmp(perm[size_t(i)], perm[size_t(i - 1)]) > 0) ++rank;
    ranks[perm[size_t(i)] - 1] = rank;
  }
  return 1;
}

void XSP_nqsort_DI(double *values, int32_t *keys, int32_t n) {
  struct Range {
    int32_t lo, hi;  // [lo, hi)
  };
  std::vector<Range> stack;
  stack.push_back({0, n});
  while (!stack.empty()) {
    Range r = stack.back();
    stack.pop_back();
    if (r.hi - r.lo < 2) continue;
    int32_t L = r.lo, R = r.hi - 1;
    int32_t pk = keys[L];
    double pv = values[L];
    while (L < R) {
      while (L < R && keys[R] >= pk) --R;
      keys[L] = keys[R];
      values[L] = values[R];
      while (L < R && keys[L] <= pk) ++L;
      keys[R] = keys[L];
      values[R] = values[L];
    }
    keys[L] = pk;
    values[L] = pv;
    Range a{r.lo, L}, b{L + 1, r.hi};
    if (a.hi - a.lo > b.hi - b.lo) {
      stack.push_back(a);
      stack.push_back(b);
    } else {
      stack.push_back(b);
      stack.push_back(a);
    }
  }
}

void qsort3(int32_t *count, int32_t *order, const double *values) {
  int32_t n = *count;
  if (n < 2) return;
  std::vector<int32_t> perm(order, order + n);
  perm_quicksort(perm, 0, n - 1, [&](int32_t a, int32_t b) {
    double x = values[a - 1], y = values[b - 1];
    return x < y ? -1 : (x > y ? 1 : 0);
  });
  for (int32_t i = 0; i < n; ++i) order[i] = perm[size_t(i)];
}
