// The solver-library model of the engine state.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Deletes the state's solver model and creates a new, empty one with the
// engine's log callback.  0 done; 1 creating failed; 2 the log callback
// could not be registered (ierr(1), kfnerr); 3 deleting failed (ierr(1)).
int32_t createmodel_(tka_type *l);
// Loads the row and column names of the generated model into the solver
// model (nset: the RCMPSN setting; 1 keeps the library's names).  nerr 0;
// 1 memory lacking; 2 the library refused (ierr(1) its code).
void loadnames_(int32_t *h, tka_type *l, int32_t *nset, int32_t *nerr);
