// From the solver library's 0-based row and variable indices to the
// engine's rows and variables, through the order tables of the generated
// model; and whether the loaded solver model is linear.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Engine row of solver row i; -1 when there is no row order table.
int32_t apirndx2tkandx_(int32_t *h, tka_type *l, int32_t *i);
// Engine variable of solver variable i; -1 when there is no variable order table.
int32_t apivndx2tkandx_(int32_t *h, tka_type *l, int32_t *i);
// True when the solver model has no quadratic and no nonlinear nonzeros;
// a failed dimension query gives false, nerr 1 and its code in ierr(1).
logical32 isitlinear_(tka_type *l, int32_t *nerr);
