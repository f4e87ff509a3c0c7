// Display of one row of the generated model in the language's syntax: linear
// rows from the solver library's coefficients, nonlinear rows from their
// instruction lists; the token reader and line filler shared with the
// converted model text.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// displaygeneratedrow_ (declared in tka_routines.h) prints row irow (1..m).
// Prints a linear row; nerr 1 heap exhausted, 2 a library call failed.
void displaylinearrow_(int32_t *h, tka_type *l, int32_t *irow, int32_t *nerr);
// Prints scalar row ixoptrow from its instruction list; nerr 0, 2, 3, 4, 5 as
// the conversion of instruction lists reports.
void inslistitotext_(int32_t *h, tka_type *l, int32_t *ixoptrow, int32_t *nerr);
// Prints the text of one text object, led by [name] when lenrowname > 0,
// wrapped to LINLEN with continuation lines indented by two blanks.
void displayrow_(tka_type *l, const char *krowname, int32_t *lenrowname, int64_t *nobjhand,
                 int32_t *nobjlen);
// The next token of a text behind position ifr (advanced): leading blanks, a
// run of non-blanks and the blank that ends it; lentoken 0 at the end.
void pulltoken_(int64_t *nobjhand, int32_t *nobjlen, int32_t *ifr, char *ktoken, int32_t *lentoken);
// Adds leadingblanks blanks and the token to the line k200 (last used
// position ito), printing the line first when the token does not fit.
void movetobuffer_(tka_type *l, char *k200, int32_t *ito, int32_t *leadingblanks, const char *kobj,
                   int32_t *nobjlen);
// The engine row of the 0-based solver-library row nrapi.
int32_t apirowx2tkarowx_(int32_t *h, tka_type *l, int32_t *nrapi);
