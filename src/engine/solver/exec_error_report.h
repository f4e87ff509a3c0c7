// Reporting the executors' error codes through the engine's error
// catalogue, with the model line where execution stopped.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Catalogue code of an executor code (172 for unknown codes).
int32_t execerrorcode_(int32_t nerr);
// Prints the catalogue message of executor code nerr as an execution error.
void symxec_emess_(int32_t *h, tka_type *l, int32_t *nerr);
// Compiled expression holding instruction position ip; 0 when none does.
int32_t iptorowx_(int32_t *h, tka_type *l, int32_t *ip);
