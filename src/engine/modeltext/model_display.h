// Display of the generated model as model text (GEN, SHOWNL, @GEN): the
// rows, then the declarations of what the rows cannot carry.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Prints the generated model; with bonlyshownl only the title and the
// nonlinear rows.  Failures print their catalogue message and end it.
void displaygeneratedmodel_(int32_t *h, tka_type *l, logical32 *bonlyshownl);
// The six warning lines when fixed variables were substituted out.
void dispfixedvwarn_(int32_t *h, tka_type *l);
