// The @USER function.  No user function library can be attached here, so
// the person at the terminal is asked once per engine state for the value
// that every @USER evaluation then returns.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// The value of @USER for the narg arguments x(1..narg).
double user_(tka_type *l, int32_t *narg, double *x);
// A value in the 12-character general format with 4 significant digits:
// fixed notation with four trailing blanks for magnitudes 0.1 to 9999.5,
// otherwise 0.dddd with an exponent.
void general12_(double v, char out[13]);
