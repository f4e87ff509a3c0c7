// Compiler initialisation: puts the compiled-model part of the state record
// back to "no model compiled" (the model text is untouched).
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// nerr 0, or the heap error of a failing allocation (later steps not done).
void cinit_(int32_t *h, tka_type *l, int32_t *nerr);
