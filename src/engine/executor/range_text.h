// The text of an attribute reference whose subscripts fell outside its set,
// as the user wrote it with the values used, e.g. COST(3,0.5).
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Fills the 800-character kerrtxt with attribute nattr of set nset and the
// subscripts dindices (one per primitive index of the set); nbytes its
// length, 0 with kerrtxt blank for a set or attribute that does not exist.
// Stops before a number that would reach the line length, without ")".
void printoutofrangev_(int32_t *h, tka_type *l, int32_t *nattr, int32_t *nset, double *dindices, char *kerrtxt,
                       int32_t *nbytes);
