// The language compiler: one call compiles the next top-level statement of
// the model text (or END) into the instruction list and the symbol tables.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// istate: 126 at the start of a model, what the previous call left after,
// 15 once END has been compiled.  nbferr: buffer position of the token in
// error; nerr 0 or the compiler error (reported as catalogue code nerr + 10).
void cmpexptka_(int32_t *h, tka_type *l, int32_t *istate, int32_t *nbferr, int32_t *nisacalc, int32_t *nprocx,
                int32_t *nisasubm, int32_t *ibrowser, int32_t *nokinpar, int32_t *nerr);

