// Set-member hash: for every derived set its member tuples in insertion
// order and an open-addressing hash array over them, so that membership
// tests take a few probes and duplicate members are refused.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

constexpr int32_t TKA_MAXSETDIM = 48;  // indices in one member tuple

// Number of indices of a member of set s (at least 1).
int32_t getsetdim_(int32_t *h, tka_type *l, int32_t *set);
// Empties the set's member storage and allocates a list of 101 members, an
// added-variable block of 101 entries and a hash array of 409 slots.
void set_hash_init_(int32_t *h, tka_type *l, int32_t *set, int32_t *nerr);
// True with index = member number when the tuple is a member; false with
// index = the empty slot that ended the search, or -1 without a hash array.
logical32 set_hash_lookup_member_(int32_t *h, tka_type *l, int32_t *set, const int32_t *tuple,
                                  int32_t *index);
// Adds the tuple as the next member: 0 added, 1 out of heap, 2 already a
// member (error 315 prepared), 3 parents cannot be defined, 4 not a valid
// member of the parents, 5 primitive set.
void set_hash_add_member_(int32_t *h, tka_type *l, int32_t *set, const int32_t *tuple, int32_t *nerr);
// Appends the tuple without hashing it: 0, 1 out of heap, 5 primitive set.
void derived_set_add_member_(int32_t *h, tka_type *l, int32_t *set, const int32_t *tuple,
                             int32_t *nerr);
// Releases every set's member blocks and the per-set arrays.
void set_hash_free_(int32_t *h, tka_type *l);
// Fills kerrtxt and ierr for engine error 315 (duplicate member).
void err315setup_(int32_t *h, tka_type *l, int32_t *set, int32_t *member);
