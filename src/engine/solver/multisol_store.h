// The multiple-solution store of a GO, the snapshot of the engine
// parameters around the outermost GO, and the host's end of a run.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Saves the current solution as solution nmultisol; nerr 1 heap exhausted.
void savemultisol_(int32_t *h, tka_type *l, int32_t *nerr);
// Makes kept solution nsol current; nerr 2 out of range, 1 heap exhausted.
void restoremultisol_(int32_t *h, tka_type *l, int32_t *nsol, int32_t *nerr);
// Snapshot of the engine parameters (both handles 0 when the heap is full).
void saveparams_(int32_t *h, tka_type *l, int32_t *ih1, int32_t *ih2);
// Restores the snapshot (not for a model in classic row syntax) and
// releases its blocks.
void restparams_(int32_t *h, tka_type *l, int32_t *ih1, int32_t *ih2);
// Summary, solution report and flush at the end of a host's run.
void endrun_(int32_t *h, tka_type *l);
