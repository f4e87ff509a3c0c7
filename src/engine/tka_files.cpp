// File, console, string and hash helpers of the engine.  A file is a C
// stream held in a 64-bit integer; routines that take a file take the
// address of that holder.
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <vector>

#include "engine/tka_routines.h"

namespace {
FILE *as_stream(int64_t v) { return reinterpret_cast<FILE *>(v); }
}  // namespace

int64_t _FOPEN(const char *name, const char *mode) {
  FILE *f = std::fopen(name, mode);
  return reinterpret_cast<int64_t>(f);
}

int64_t fort_fopen_(const char *name, const char *mode, int32_t namelen, int32_t modelen) {
  (void)namelen;
  (void)modelen;
  return _FOPEN(name, mode);
}

int _FCLOSE(int64_t *fp) {
  if (*fp == 0) return -1;
  int rc = std::fclose(as_stream(*fp));
  if (rc == 0) *fp = 0;
  return rc;
}

char *_FGETS(char *buf, int32_t *n, int64_t *fp) {
  if (*fp == 0 || *n < 1) return nullptr;
  return std::fgets(buf, *n, as_stream(*fp));
}

int _FEOF(int64_t *fp) { return *fp == 0 ? 1 : std::feof(as_stream(*fp)); }

int _FPUTS(const char *text, int64_t *fp) {
  FILE *f = as_stream(*fp);
  int rc = std::fputs(text, f);
  if (rc < 0) return rc;
  rc = std::fputc('\n', f);
  return rc == EOF ? -1 : 0;
}

int _FPUTSNOLF(const char *text, int64_t *fp) {
  int rc = std::fputs(text, as_stream(*fp));
  return rc < 0 ? rc : 0;
}

int _PUTS(const char *text) { return std::puts(text); }

int _PUTSNOCR(const char *text) {
  for (const char *c = text; *c != '\0'; ++c) std::putchar(*c);
  return 0;
}

int _PUTP(const char *text) {
  std::putchar(text[0]);
  std::putchar(text[1]);
  return 0;
}

int _FEXISTS(const char *name) {
  struct stat st;
  return ::stat(name, &st) == 0 ? 1 : 0;
}

int _GETSTARTUPDIR2(char *buf, int32_t *len) {
  std::memset(buf, ' ', 1024);
  char path[1025];
  ssize_t n = ::readlink("/proc/self/exe", path, 1024);
  if (n <= 0) {
    buf[0] = '\0';
    *len = 0;
    return 1;
  }
  path[n] = '\0';
  ssize_t last = -1;
  for (ssize_t i = 0; i < n && i < 1024; ++i)
    if (path[i] == '/') last = i;
  if (last < 0) {
    buf[0] = '\0';
    *len = 0;
    return 1;
  }
  std::memcpy(buf, path, size_t(last + 1));
  buf[last + 1] = '\0';
  *len = int32_t(last + 1);
  return 1;
}

int _STRCMP(const char *a, const char *b) { return std::strcmp(a, b); }
int _STRICMP(const char *a, const char *b) { return ::strcasecmp(a, b); }

int _SPRINTFD(char *target, const char *format, const double *value) {
  double v = *value == 0.0 ? 0.0 : *value;
  return std::sprintf(target, format, v);
}

int _SPRINTFS(char *target, const char *format, const char *text) {
  return std::sprintf(target, format, text);
}

int32_t strapp_(char *target, const char *source) {
  size_t n = std::strlen(target);
  size_t m = std::strlen(source);
  std::memmove(target + n, source, m);
  target[n + m] = '\0';
  return int32_t(n + m);
}

void kshift_(char *target, const char *source) {
  char c = *source;
  *target = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

char getkch_(const char *text, int32_t *pos, int32_t *len, char *target) {
  if (*pos > *len) {
    *pos = *len + 1;
    *target = ' ';
    return ' ';
  }
  for (;;) {
    ++*pos;
    if (*pos > *len) {
      *target = ' ';
      return ' ';
    }
    if (text[*pos - 1] != ' ') {
      *target = text[*pos - 1];
      return *target;
    }
  }
}

void heap_char_to_char_(const char *source, int32_t *count, char *target) {
  if (*count <= 0) return;
  std::vector<char> tmp(source, source + *count);
  std::memcpy(target, tmp.data(), size_t(*count));
}

void heap_iarr_to_iarr_(const int32_t *source, int32_t *start, int32_t *count, int32_t *target) {
  if (*count <= 0) return;
  std::vector<int32_t> tmp(source + (*start - 1), source + (*start - 1) + *count);
  std::memcpy(target, tmp.data(), sizeof(int32_t) * size_t(*count));
}

void _HASH_FUNK_FC8(const char *name, int32_t *L, int32_t *hash) {
  uint64_t h = 0;
  const uint64_t L64 = uint64_t(*L);
  for (const char *c = name; *c != '\0'; ++c) {
    h = h * 256u + uint64_t(int64_t(static_cast<signed char>(*c)));
    if (h >= (uint64_t(1) << 55)) h %= L64;
  }
  *hash = int32_t(((h * 256u) % L64) + 1);
}

void _HASH_FUNK_FI8(const int32_t *values, int32_t *n, int32_t *L, int32_t *hash) {
  uint64_t h = 0;
  const uint64_t L64 = uint64_t(*L);
  for (int32_t i = 0; i < *n; ++i) {
    h = h * 256u + uint64_t(int64_t(values[i]));
    if (h >= (uint64_t(1) << 55)) h %= L64;
  }
  *hash = int32_t(((h * 256u) % L64) + 1);
}

void HASH_FUNK_FC(const char *name, int32_t *L, int32_t *hash) {
  uint32_t h = 0;
  const uint32_t L32 = uint32_t(*L);
  for (const char *c = name; *c != '\0'; ++c) {
    h = h * 128u + uint32_t(int32_t(static_cast<signed char>(*c)));
    if (h > 16777215u) h %= L32;
  }
  *hash = int32_t(((h * 128u) % L32) + 1);
}

void _HASH_FUNK(const char *name, int32_t *L, int32_t *hash) { HASH_FUNK_FC(name, L, hash); }

void HASH_FUNK_FI(const int32_t *values, int32_t *n, int32_t *L, int32_t *hash) {
  uint32_t h = 0;
  const uint32_t L32 = uint32_t(*L);
  for (int32_t i = 0; i < *n; ++i) {
    h = h * 128u + uint32_t(values[i]);
    if (h > 16777215u) h %= L32;
    *hash = int32_t(((h * 128u) % L32) + 1);
  }
}

void fprime_(int32_t *n, int32_t *p) {
  if (*n <= 3) {
    *p = *n;
    return;
  }
  int64_t c = *n % 2 == 0 ? int64_t(*n) + 1 : *n;
  for (;; c += 2) {
    bool prime = true;
    for (int64_t d = 3; d < c / d + 1 && d * d <= c; d += 2)
      if (c % d == 0) {
        prime = false;
        break;
      }
    if (prime) break;
  }
  *p = c > INT32_MAX ? INT32_MAX : int32_t(c);
}

int _SAMEFILES(const char *name1, const char *name2, int32_t *err) {
  char cwd[4096];
  *err = ::getcwd(cwd, sizeof cwd) == nullptr ? 1 : 0;
  return std::strcmp(name1, name2) == 0 ? 1 : 0;
}

int FREMOVE(const char *name) { return std::remove(name); }

void _FFLUSHALL() { std::fflush(nullptr); }

void _SPLITPATH() {}

char *_FULLPATH(char *target, const char *relative, int32_t max) {
  char cwd[4096];
  if (::getcwd(cwd, sizeof cwd) == nullptr) return nullptr;
  int n = std::snprintf(target, size_t(max), "%s/%s", cwd, relative);
  if (n < 0 || n >= max) return nullptr;
  return target;
}

void _FGETSTD(char *buf, int32_t n) {
  std::fflush(stdout);
  int32_t k = 0;
  int c;
  while (k < n && (c = std::getchar()) != EOF && c != '\n') buf[k++] = char(c);
  buf[k] = '\0';
}
