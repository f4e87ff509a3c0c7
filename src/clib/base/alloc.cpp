// Typed allocation helpers and the re-entrant tokenizer.
#include "clib/base/alloc.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kOutOfMemory = 2001;
constexpr vx_count_t kAllOnes = ~static_cast<vx_count_t>(0);

// Byte size of count elements of size elem, or false when it overflows.
bool byte_size(vx_count_t count, std::size_t elem, std::size_t *bytes) {
  if (count > static_cast<vx_count_t>(SIZE_MAX) / elem) return false;
  *bytes = static_cast<std::size_t>(count) * elem;
  return true;
}

template <typename T>
int alloc_slot(T **slot, vx_count_t count, bool zeroed) {
  if (count == 0) {
    *slot = nullptr;
    return 0;
  }
  if (count == kAllOnes) return kOutOfMemory;
  std::size_t bytes = 0;
  if (!byte_size(count, sizeof(T), &bytes)) {
    *slot = nullptr;
    return kOutOfMemory;
  }
  void *p = zeroed ? std::calloc(static_cast<std::size_t>(count), sizeof(T)) : std::malloc(bytes);
  *slot = static_cast<T *>(p);
  return p ? 0 : kOutOfMemory;
}

// A failed resize keeps the old block in the slot (it is still owned by the
// caller and released with the rest of its record), so nothing leaks.
template <typename T>
int realloc_slot(T **slot, vx_count_t count) {
  if (count == 0) {
    std::free(*slot);
    *slot = nullptr;
    return 0;
  }
  if (*slot == nullptr) return alloc_slot(slot, count, false);
  if (count == kAllOnes) return kOutOfMemory;
  std::size_t bytes = 0;
  if (!byte_size(count, sizeof(T), &bytes)) return kOutOfMemory;
  void *p = std::realloc(*slot, bytes);
  if (!p) return kOutOfMemory;
  *slot = static_cast<T *>(p);
  return 0;
}

}  // namespace

int CharCalloc(char **slot, vx_count_t count, const char *, int) { return alloc_slot(slot, count, true); }
int CharMalloc(char **slot, vx_count_t count, const char *, int) { return alloc_slot(slot, count, false); }
int CharRealloc(char **slot, vx_count_t count, const char *, int) { return realloc_slot(slot, count); }

int CharPtrCalloc(char ***slot, vx_count_t count, const char *, int) { return alloc_slot(slot, count, true); }
int CharPtrMalloc(char ***slot, vx_count_t count, const char *, int) { return alloc_slot(slot, count, false); }
int CharPtrRealloc(char ***slot, vx_count_t count, const char *, int) { return realloc_slot(slot, count); }
int CharPtrPtrMalloc(char ****slot, vx_count_t count, const char *, int) { return alloc_slot(slot, count, false); }

int PACharPtrRealloc(char ***slot, char *new_block, vx_count_t old_count, vx_count_t new_count,
                     const char *, int) {
  if (new_count == 0) {
    std::free(*slot);
    *slot = nullptr;
    return 0;
  }
  if (*slot == nullptr) return alloc_slot(slot, new_count, false);
  if (new_count > (static_cast<vx_count_t>(1) << 61) - 1) return kOutOfMemory;
  char **fresh = nullptr;
  if (alloc_slot(&fresh, new_count, false) != 0) return kOutOfMemory;
  char **old = *slot;
  vx_count_t keep = old_count < new_count ? old_count : new_count;
  fresh[0] = new_block;
  for (vx_count_t i = 1; i < keep; ++i) fresh[i] = new_block + (old[i] - old[0]);
  std::free(old);
  *slot = fresh;
  return 0;
}

int DoubleCalloc(double **slot, vx_count_t count, const char *, int) { return alloc_slot(slot, count, true); }
int DoubleMalloc(double **slot, vx_count_t count, const char *, int) { return alloc_slot(slot, count, false); }
int DoubleRealloc(double **slot, vx_count_t count, const char *, int) { return realloc_slot(slot, count); }
int DoublePtrMalloc(double ***slot, vx_count_t count, const char *, int) { return alloc_slot(slot, count, false); }
int DoublePtrRealloc(double ***slot, vx_count_t count, const char *, int) { return realloc_slot(slot, count); }
int DoublePtrPtrMalloc(double ****slot, vx_count_t count, const char *, int) {
  return alloc_slot(slot, count, false);
}

int IntCalloc(int **slot, vx_count_t count, const char *, int) { return alloc_slot(slot, count, true); }
int IntMalloc(int **slot, vx_count_t count, const char *, int) { return alloc_slot(slot, count, false); }
int IntRealloc(int **slot, vx_count_t count, const char *, int) { return realloc_slot(slot, count); }
int IntPtrMalloc(int ***slot, vx_count_t count, const char *, int) { return alloc_slot(slot, count, false); }
int IntPtrRealloc(int ***slot, vx_count_t count, const char *, int) { return realloc_slot(slot, count); }
int IntPtrPtrMalloc(int ****slot, vx_count_t count, const char *, int) { return alloc_slot(slot, count, false); }

int VXIIntPtrCalloc(int ***slot, vx_count_t count) { return alloc_slot(slot, count, true); }
int VXIIntPtrMalloc(int ***slot, vx_count_t count) { return alloc_slot(slot, count, false); }
int VXIIntPtrRealloc(int ***slot, vx_count_t count) { return realloc_slot(slot, count); }

char *VX_strtok_r(char *text, const char *delimiters, char **save) {
  char *p = text ? text : *save;
  if (p == nullptr) return nullptr;
  p += std::strspn(p, delimiters);
  if (*p == '\0') return nullptr;
  char *token = p;
  p += std::strcspn(p, delimiters);
  if (*p != '\0') {
    *p = '\0';
    *save = p + 1;
  } else {
    *save = p;
  }
  return token;
}
