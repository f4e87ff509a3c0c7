// The fixed-variable report (LISTFIX).
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Prints the report on the output unit; nothing when no variable was fixed.
void dolistfix_(int32_t *h, tka_type *l);
