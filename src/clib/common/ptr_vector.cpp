// Growable pointer array: see ptr_vector.h.
#include "clib/common/ptr_vector.h"

#include <cstdlib>

#include "varno/errors.h"

namespace {

constexpr int kInitialSlots = 4;

// Resizes the slot array to n slots; the vector is unchanged on failure.
bool resize_slots(ptr_vector_t *v, int n) {
  void **p = static_cast<void **>(std::realloc(v->items, sizeof(void *) * static_cast<size_t>(n)));
  if (p == nullptr) return false;
  v->items = p;
  v->capacity = n;
  return true;
}

}  // namespace

int vector_init(ptr_vector_t *v, vector_move_fn on_move) {
  if (v == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  v->items = nullptr;
  v->capacity = 0;
  v->count = 0;
  v->on_move = on_move;
  if (!resize_slots(v, kInitialSlots)) return VXERR_OUT_OF_MEMORY;
  for (int i = 0; i < v->capacity; i++) v->items[i] = nullptr;
  return 0;
}

int vector_len(const ptr_vector_t *v) { return v == nullptr ? 0 : v->count; }

int vector_add(ptr_vector_t *v, void *item) {
  if (v == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (v->count >= v->capacity) {
    // A cleared vector has no slots left: start again from the initial size.
    int n = v->count < kInitialSlots ? kInitialSlots : 2 * v->count;
    if (v->count > 0x3fffffff || !resize_slots(v, n)) return VXERR_OUT_OF_MEMORY;
  }
  v->items[v->count++] = item;
  return 0;
}

void vector_set(ptr_vector_t *v, int index, void *item) {
  if (v == nullptr || index < 0 || index >= v->count) return;
  v->items[index] = item;
}

void *vector_get(const ptr_vector_t *v, int index) {
  if (v == nullptr || index < 0 || index >= v->count) return nullptr;
  return v->items[index];
}

void vector_delete(ptr_vector_t *v, int index) {
  if (v == nullptr || index < 0 || index >= v->count) return;
  v->items[index] = nullptr;
  for (int j = index; j < v->count - 1; j++) {
    v->items[j] = v->items[j + 1];
    if (v->on_move != nullptr) v->on_move(v->items[j], j);
    v->items[j + 1] = nullptr;
  }
  v->count--;
  if (v->count >= 1 && v->count == v->capacity / 4) {
    resize_slots(v, v->capacity / 2);  // a failed shrink keeps the larger array
  }
}

void vector_clear(ptr_vector_t *v) {
  if (v == nullptr) return;
  std::free(v->items);
  v->items = nullptr;
  v->capacity = 0;
  v->count = 0;
}

void vector_free(ptr_vector_t **v) {
  if (v == nullptr || *v == nullptr) return;
  vector_clear(*v);
  std::free(*v);
  *v = nullptr;
}
