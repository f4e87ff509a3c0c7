// Services of the reports used by the runtime helpers: solution values of
// generated variables and rows, the zero cut-off, right-justification, and
// the release of the outline, object view and stochastic data.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Primal value and reduced cost of generated variable v.
void getxval_(int32_t *h, tka_type *l, int32_t *v, double *primal, double *rdc, logical32 *chop);
// Primal activity and dual price of generated row r (0 where not available).
void getrval_(int32_t *h, tka_type *l, int32_t *r, double *primal, double *dual, logical32 *chop);
// Sets the value to 0 when its magnitude does not exceed the zero cut-off.
void chopoff_(tka_type *l, double *value);
// Moves the non-blank text of the n-character field to its right end.
void rtjust_(char *text, int32_t *n);
void releasesp_(tka_type *l);
void deleteoutline_(int32_t *h, tka_type *l);
void deleteobjvw_(int32_t *h, tka_type *l);
// The STATS report of the generated model; nerr 1 when there is no
// generated model copy (nothing written), 2 when the heap is exhausted.
void statsdrvr_(int32_t *h, tka_type *l, int32_t *iflag, int32_t *nerr);
