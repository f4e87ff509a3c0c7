// Running calc sections and procedures through the procedural executor, and
// the position of the compiled code in the heap.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Runs compiled instructions i1..i2 of block ixinst in CALC mode; nerr the
// executor's code (0 success).  On failure the executor's error details are
// copied into the state where it filled them.
void execcalc_(int32_t *h, tka_type *l, int32_t *i1, int32_t *i2, int32_t *nerr);
// Runs procedure iproc from the procedure block; ixinst is restored after.
void execproc_(int32_t *h, tka_type *l, int32_t *iproc, int32_t *nerr);
// The 1-based heap word position at which the code block ixinst starts now.
void updateptrs_(tka_type *l, int64_t *ixinst2);
