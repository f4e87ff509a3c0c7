// Growable array of untyped pointers (4 slots at start, doubling). Holds the
// process-wide list of live environments and the file readers' work lists.
// The vector owns its slot array, not the items.
#pragma once

// Called for every item that a deletion moves down by one place, with the
// item's new index. The result is ignored.
typedef int (*vector_move_fn)(void *item, int new_index);

struct ptr_vector_t {
  void **items;
  int capacity;  // slots allocated
  int count;     // slots in use, 0 .. count-1
  vector_move_fn on_move;
};

// Empty vector with 4 slots. Returns 0, or 2001 when the slots cannot be
// allocated (the vector is then empty with no slots and still usable).
int vector_init(ptr_vector_t *v, vector_move_fn on_move);
// Items in use (0 for a NULL vector).
int vector_len(const ptr_vector_t *v);
// Appends item; grows the slots (doubling) when full. Returns 0, or 2001 when
// the slots cannot be grown (the vector is then unchanged).
int vector_add(ptr_vector_t *v, void *item);
// Replaces item index; ignored when index is outside 0 .. count-1.
void vector_set(ptr_vector_t *v, int index, void *item);
// Item index, NULL when index is outside 0 .. count-1.
void *vector_get(const ptr_vector_t *v, int index);
// Removes item index and moves the following items down (calling on_move for
// each); shrinks the slots to half once a quarter of them are in use.
void vector_delete(ptr_vector_t *v, int index);
// Frees the slot array: no slots, no items; the callback stays.
void vector_clear(ptr_vector_t *v);
// Clears the vector, frees the record (allocated with malloc/calloc) and sets
// *v to NULL.
void vector_free(ptr_vector_t **v);
