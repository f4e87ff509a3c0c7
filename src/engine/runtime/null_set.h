// Emptying a derived set and every set derived from it during a
// calculation, so that they can be filled again.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// nerr 0; 3 the set is out of range or primitive; 4 more than 256 sets
// would be emptied (nothing changed); otherwise a heap or member-hash error.
void nulloutset_(int32_t *h, tka_type *l, int32_t *set, int32_t *nerr);
