// Per-solve data handed to the engine's solver-library model besides the
// parameters: run limits, start point, branching priorities and a row block
// structure.  nerr: 0 success, 1 heap exhausted, 2 library failure (code in
// ierr(1), routine name in kfnerr).
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Start point from the current variable values, by the mode IPSTRT.
void ypasspointtoapi_(int32_t *h, tka_type *l, int32_t *nerr);
// Full start vector (columns beyond the passed ones take STARTP).
void passpointtoapi_(int32_t *h, tka_type *l, int32_t *nerr);
// As passpointtoapi_, but integer models pass their integer values only.
void xpasspointtoapi_(int32_t *h, tka_type *l, int32_t *nerr);
void passprioritiestoapi_(int32_t *h, tka_type *l, int32_t *nerr);
void passblockstructuretoapi_(int32_t *h, tka_type *l, int32_t *nerr);
// Effective start-point mode for IPSTRT (0: no point).
int32_t startpointmode_(const tka_type *l);
