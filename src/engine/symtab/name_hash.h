// Name hash tables: fixed-width (64-character) names packed in one heap
// block, numbered 1, 2, ... in the order they were added, and an
// open-addressing hash array of prime size over them in another block.
// A table is five fields of the state record passed by reference.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Appends the name as index count + 1; error 0, or 1 when the heap cannot
// grow the names block or the hash array (count and capacity unchanged).
void add_name_hash_(int32_t *h, tka_type *l, int32_t *names, int32_t *count, int32_t *cap,
                    const char *name, int32_t *len, int32_t *hash, int32_t *hsize, int32_t *nerr);
// As add_name_hash_, and returns in dup the index of an equal name already
// present (0 if none); the name is added either way.
void add_name_hashd_(int32_t *h, tka_type *l, int32_t *names, int32_t *count, int32_t *cap,
                     const char *name, int32_t *len, int32_t *hash, int32_t *hsize, int32_t *dup,
                     int32_t *nerr);
// index > 0 found; < 0 not found (-index is the empty slot that ended the
// search); 0 no hash array or every slot probed.
void find_name_hash_(int32_t *h, tka_type *l, int32_t *names, const char *name, int32_t *len,
                     int32_t *hash, int32_t *hsize, int32_t *index);
// As find_name_hash_, comparing only names whose index is in first..last.
void find_name_rng_hash_(int32_t *h, tka_type *l, int32_t *names, const char *name, int32_t *len,
                         int32_t *hash, int32_t *hsize, int32_t *first, int32_t *last,
                         int32_t *index);
// Rebuilds the hash array at a larger prime size and re-enters names 1..count.
void grow_hash_table_(int32_t *h, tka_type *l, int32_t *hash, int32_t *hsize, int32_t *desired,
                      int32_t *names, int32_t *count, int32_t *nerr);
// Copies name index of a packed area of the given width; returns its length.
void getnam2_(const char *area, int32_t *index, int32_t *width, char *name, int32_t *len);
// Writes the name into slot index (width 64), blank-filling the rest.
void putnam_(tka_type *l, char *area, int32_t *index, const char *name, int32_t *len);
void putnm2_(char *area, int32_t *index, const char *name, int32_t *len, int32_t *width);
