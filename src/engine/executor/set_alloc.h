// Set allocation: the members of a set and the variable slots of its
// attributes, made ready before first use, parents first.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Allocates set isetd and every set it depends on (generating the members
// of derived sets from their parents); nerr 0, or 1 after a failure whose
// messages have been printed.
void allocset_(int32_t *h, tka_type *l, int32_t *isetd, int32_t *nerr);
// Allocates each parent of the set in order; at the first failure nerr 1
// and ierr(2) = that parent.
void defprnt_(int32_t *h, tka_type *l, int32_t *iset, int32_t *nerr);
