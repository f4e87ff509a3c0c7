// Typed element access to heap blocks and to blocks of process memory held
// by a 64-bit handle (their address), and the capacity-growth rules.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/tka_routines.h"
#include "engine/tka_tables.h"

namespace {
template <typename T>
T load(const void *base, int32_t i) {
  T v;
  std::memcpy(&v, static_cast<const char *>(base) + (int64_t(i) - 1) * int64_t(sizeof(T)), sizeof(T));
  return v;
}
template <typename T>
void store(void *base, int32_t i, T v) {
  std::memcpy(static_cast<char *>(base) + int64_t(i - 1) * int64_t(sizeof(T)), &v, sizeof(T));
}
void *cm(int64_t *hnd) { return reinterpret_cast<void *>(*hnd); }
}  // namespace

void _IGET(const void *base, int32_t *i, int32_t *value) { *value = load<int32_t>(base, *i); }
void _IPUT(void *base, int32_t *i, int32_t *value) { store<int32_t>(base, *i, *value); }
void _I8GET(const void *base, int32_t *i, int64_t *value) { *value = load<int64_t>(base, *i); }
void _I8PUT(void *base, int32_t *i, int64_t *value) { store<int64_t>(base, *i, *value); }
void _DGET(const void *base, int32_t *i, double *value) { *value = load<double>(base, *i); }
void _DPUT(void *base, int32_t *i, double *value) { store<double>(base, *i, *value); }
void _C1GET(const void *base, int32_t *i, char *value) { *value = load<char>(base, *i); }
void _C1PUT(void *base, int32_t *i, char *value) { store<char>(base, *i, *value); }
void _C8GET(const void *base, int32_t *i, char *value8) {
  std::memcpy(value8, static_cast<const char *>(base) + int64_t(*i - 1) * 8, 8);
}
void _C8PUT(void *base, int32_t *i, const char *value8) {
  std::memcpy(static_cast<char *>(base) + int64_t(*i - 1) * 8, value8, 8);
}
void rget_(const void *base, int32_t *i, float *value) { *value = load<float>(base, *i); }
void rput_(void *base, int32_t *i, float *value) { store<float>(base, *i, *value); }

void _IGETCM(int64_t *hnd, int32_t *i, int32_t *value) { _IGET(cm(hnd), i, value); }
void _IPUTCM(int64_t *hnd, int32_t *i, int32_t *value) { _IPUT(cm(hnd), i, value); }
void _I8GETCM(int64_t *hnd, int32_t *i, int64_t *value) { _I8GET(cm(hnd), i, value); }
void _I8PUTCM(int64_t *hnd, int32_t *i, int64_t *value) { _I8PUT(cm(hnd), i, value); }
void _DGETCM(int64_t *hnd, int32_t *i, double *value) { _DGET(cm(hnd), i, value); }
void _DPUTCM(int64_t *hnd, int32_t *i, double *value) { _DPUT(cm(hnd), i, value); }
void _C1GETCM(int64_t *hnd, int32_t *i, char *value) { _C1GET(cm(hnd), i, value); }
void _C1PUTCM(int64_t *hnd, int32_t *i, char *value) { _C1PUT(cm(hnd), i, value); }

int _FVXMALLOC(void **address, int64_t *bytes) {
  if (*bytes < 0) return 1;
  void *p = *address == nullptr ? std::malloc(size_t(*bytes)) : std::realloc(*address, size_t(*bytes));
  if (p == nullptr) return 1;
  *address = p;
  return 0;
}

void _FVXFREE(void **address) { std::free(*address); }

void setblkcm_(int32_t *itype, int32_t *size, int64_t *hnd, int32_t *nerr) {
  if (*itype < 1 || *itype > 8 || *size < 0) {
    *nerr = 1;
    *size = 0;
    return;
  }
  int64_t n = (int64_t(*size) + 31) / 32 * 32;
  int64_t bytes = n * gnconv[*itype];
  if (bytes < 8) bytes = 8;
  void *p = reinterpret_cast<void *>(*hnd);
  if (_FVXMALLOC(&p, &bytes) != 0) {
    *nerr = 1;
    *size = 0;
    return;
  }
  *hnd = reinterpret_cast<int64_t>(p);
  *size = int32_t(n);
  *nerr = 0;
}

void rlsblkcm_(int64_t *hnd) {
  if (*hnd == 0) return;
  void *p = reinterpret_cast<void *>(*hnd);
  _FVXFREE(&p);
  *hnd = 0;
}

void _GETPTR(const void *array, int64_t *address) { *address = reinterpret_cast<int64_t>(array); }

void _ADDTOPTR(int64_t *address, int32_t *increment, int64_t *out) { *out = *address + *increment; }

void idoub_(int32_t *capacity) {
  if (*capacity > gnmaxint / 2)
    *capacity = gnmaxint;
  else
    *capacity *= 2;
}

logical32 ldoub_(int32_t *capacity, int32_t *needed) {
  int64_t old = *capacity;
  int64_t s = old + *needed;
  int64_t cap;
  if (s < gnmaxint / 16) {
    cap = 2 * s;
  } else {
    cap = std::max<int64_t>(old + gnmaxint / 16, s);
    if (cap > gnmaxint) cap = gnmaxint;
  }
  *capacity = int32_t(cap);
  return cap - old >= *needed ? TKA_TRUE : TKA_FALSE;
}

void _DEBUGMEM(tka_type *l) { (void)l; }
