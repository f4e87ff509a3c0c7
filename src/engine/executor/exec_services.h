// Services of the compiled-code executors that the tables and runtime
// helpers use: set structure tests and the quasi-random seed.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// True when the set has no parents (equal consecutive set-stub entries).
logical32 isprim_(int32_t *h, tka_type *l, int32_t *set);
// Makes sure every primitive parent of the set exists; error 1 with
// ierr(2) = the parent when one does not.
void defprnt_(int32_t *h, tka_type *l, int32_t *set, int32_t *nerr);
// True when every index of the tuple lies within its parent set.
logical32 validmember2_(int32_t *h, tka_type *l, int32_t *set, const int32_t *tuple);
// The seed of the quasi-random generator from a model value.
int32_t seedqrand_(double *seed);
