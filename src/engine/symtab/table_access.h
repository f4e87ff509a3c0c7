// Small inline helpers for the tables of the compiled model: element access
// to heap blocks by handle (1-based), and resizing with a plain result.
// Block addresses move when the heap compacts, so nothing here keeps a
// pointer across a heap call.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "engine/tka_routines.h"
#include "engine/tka_tables.h"

namespace tka_tab {

// Heap type codes.
constexpr int32_t kChar = 1, kInt = 2, kDouble = 6, kName8 = 7, kInt64 = 8;

inline int32_t *iblk(int32_t *h, tka_type *l, int32_t handle) { return tka_block(h, l, handle); }
inline double *dblk(int32_t *h, tka_type *l, int32_t handle) {
  return reinterpret_cast<double *>(tka_block(h, l, handle));
}
inline char *cblk(int32_t *h, tka_type *l, int32_t handle) {
  return reinterpret_cast<char *>(tka_block(h, l, handle));
}

// Entry i (1-based) of an integer block; 0 when the block does not exist.
inline int32_t iget(int32_t *h, tka_type *l, int32_t handle, int32_t i) {
  if (handle <= 0) return 0;
  return iblk(h, l, handle)[i - 1];
}
inline void iput(int32_t *h, tka_type *l, int32_t handle, int32_t i, int32_t v) {
  if (handle > 0) iblk(h, l, handle)[i - 1] = v;
}
inline double dget(int32_t *h, tka_type *l, int32_t handle, int32_t i) {
  if (handle <= 0) return 0.0;
  return dblk(h, l, handle)[i - 1];
}
inline void dput(int32_t *h, tka_type *l, int32_t handle, int32_t i, double v) {
  if (handle > 0) dblk(h, l, handle)[i - 1] = v;
}

// Sizes a block to n elements of a type (0 releases it).  Returns 0 on
// success and the heap's code otherwise; a partial grant counts as failure.
inline int32_t resize(int32_t *h, tka_type *l, int32_t type, int32_t *handle, int32_t n) {
  int32_t size = n, err = 0;
  setblk_(&type, &size, h, l, handle, &err);
  if (err != 0) return err;
  if (n > 0 && size < n) return 2;
  return 0;
}

// Elements of a block currently held (by its size in words).
inline int64_t capacity(tka_type *l, int32_t type, int32_t handle) {
  if (handle <= 0) return 0;
  return l->memsiz[handle] * 4 / gnconv[type];
}

// Length of a blank-padded field: the position of its last non-blank.
inline int32_t trimmed_length(const char *text, int32_t width) {
  int32_t n = width;
  while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\0')) --n;
  return n;
}

}  // namespace tka_tab
