// The compile and generate driver behind GO and the model commands, and
// the interrupt polls.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// The interrupt state after a solver-library code (2016, 2017, 2023).
int32_t interruptcheck_solver_(tka_type *l, int32_t *napierr);
// The interrupt state after asking the host and checking the time limit
// TIMLIM; a state once set stays until it is reset.
int32_t interruptcheck_ui_(tka_type *l);

// The compile driver behind GO: compiles the model text when it changed,
// allocates the sets and checks duplicate members; true when the compiled
// model is ready.
logical32 compile_(int32_t *h, tka_type *l, int32_t *ibrowser);
// True unless the compiled copy of the model text can be reused.
logical32 needtocompile_(int32_t *h, tka_type *l);
logical32 needtogenerate_(int32_t *h, tka_type *l);
// Compiles when needed and generates the scalar model; lskipgen true when
// nothing had changed since the last generation.
logical32 genmod_(int32_t *h, tka_type *l, int32_t *nsubmod, int32_t *isubmod, logical32 *lskipcompile,
                  logical32 *lskipgen, int32_t *ibrowser);
