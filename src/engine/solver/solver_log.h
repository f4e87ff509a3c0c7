// The solver log (console or file) and the solver parameter file.
#pragma once

#include "engine/tka_state.h"

// Print levels of the current solver-library model: SOLVLG on the parameter
// of the solve route when a log is open, 0 otherwise.
void setsolverlogprintlevel_(tka_type *l);
