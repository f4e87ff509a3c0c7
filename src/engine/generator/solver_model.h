// The solver-library model of the engine state.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Deletes the state's solver model and creates a new, empty one with the
// engine's log callback.  0 done; 1 creating failed; 2 the log callback
// could not be registered (ierr(1), kfnerr); 3 deleting failed (ierr(1)).
int32_t createmodel_(tka_type *l);
