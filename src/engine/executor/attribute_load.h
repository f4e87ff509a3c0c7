// Storing computed values into the variable store: one scalar, or every
// element of an attribute in member order.  Used by the matrix functions of
// the procedural executor and by the data-source readers.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Stores d into variable nvar (nothing when nvar < 1) as a calculated value
// of pass ipass; in a stochastic model also makes it a stage-free,
// non-random slot.
void loadscalar_(int32_t *h, tka_type *l, int32_t *nvar, double *d, int32_t *ipass);
// Stores dvals(1..min(nvals, member count)) into attribute iattr's
// elements in member order, each through loadscalar_.
void loadattribute_(int32_t *h, tka_type *l, int32_t *iattr, double *dvals, int32_t *nvals, int32_t *ipass);
// The same with the values at pos_vals inside a heap block; loading moves
// no block, so the position stays valid throughout.
void loadattribute_heap_(int32_t *h, tka_type *l, int32_t *iattr, double *pos_vals, int32_t *nvals,
                         int32_t *ipass);
