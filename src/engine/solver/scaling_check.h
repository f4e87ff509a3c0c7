// Largest and smallest coefficient magnitudes of the generated matrix with
// their engine rows and variables, and the poor-scaling warning.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// a, isrow: matrix entries (isrow negative for a nonlinear entry); jcolfr:
// column starts (n + 1 entries); b: right-hand sides; all 1-based in their
// meaning, passed as plain arrays.  Out: largest alr at engine row ilr and
// variable jlr, smallest asm at ism, jsm (variable 0: a right-hand side,
// -1: none found).  With lprint the warning 205 is issued when the range
// exceeds SCALEW.
void checkscale_(int32_t *h, tka_type *l, const double *a, const int32_t *jcolfr,
                 const int32_t *isrow, const double *b, logical32 *lprint, double *alr,
                 int32_t *ilr, int32_t *jlr, double *asm_, int32_t *ism, int32_t *jsm);
// Stores dfill into elements 1..nlen of the double block ibeg.
void filloutd_(int32_t *h, tka_type *l, int32_t *ibeg, int32_t *nlen, double *dfill);
