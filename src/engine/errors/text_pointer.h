// Positions in the compiler's model text buffer kbuf, whose lines are
// preceded by 6-character marks (NUL, the line number in four bytes least
// significant first, NUL): the line number of a position, and the pointer
// printed under a compile error.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// The model line number that holds buffer position nbufptr (1 when no mark
// precedes it).
int32_t nbuff2linenumber_(tka_type *l, int32_t *nbufptr);
// Prints on unit leout the model line around buffer position nbferr (" ",
// the line number in 6 columns, "] ", at most 51 characters of text) and a
// caret under that position, and records the line in linerr; prints nothing
// for a hidden model, outside compilation or for a position below 1.
void pt2err_(tka_type *l, int64_t *leout, int32_t *nbferr);
