// The compile and generate driver behind GO and the model commands; of it,
// the interrupt polls.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// The interrupt state after a solver-library code (2016, 2017, 2023).
int32_t interruptcheck_solver_(tka_type *l, int32_t *napierr);
// The interrupt state after asking the host and checking the time limit
// TIMLIM; a state once set stays until it is reset.
int32_t interruptcheck_ui_(tka_type *l);
