// @POINTER input while a data section compiles: member names of a set from
// host text, values of scalars and attributes from host arrays of doubles.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Names block (64-character slots) of a set from the pointer in literal 1:
// 0; 1 bad literal, set, dimension, index or hook refusal; 2 heap; 3 the set
// is allocated; 4 name count not a multiple of the dimension.
void getpntrset_(int32_t *h, tka_type *l, int32_t *nlhs, int32_t *nhtxtptr, int32_t *nhtxtlit,
                 int32_t *ntxtlit, int32_t *nhlhs, int32_t *ihnames, int32_t *nnames,
                 int32_t *nerr);
// Values of the objects of a left-hand-side list, object after object, into
// mhand: 0; 1 bad literal or object; 2 heap; 3 one pointer over objects of
// different sets.
void getpntrd_(int32_t *h, tka_type *l, int32_t *nlhs, int32_t *nhtxtptr, int32_t *nhtxtlit,
               int32_t *ntxtlit, int32_t *nhndx, int32_t *nhscl, int32_t *mhand,
               int32_t *nretrieved, int32_t *nerr);
// Pointer index written in text literal k; false when it is not a whole
// number within the engine's integer range.
bool literal_index(int32_t *h, tka_type *l, int32_t nhtxtptr, int32_t nhtxtlit, int32_t k,
                   int32_t *index);
