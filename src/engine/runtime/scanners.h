// Name and number scanners shared by the compiler, the command handlers,
// the data readers and the reports.  Positions are 1-based; the cursor is
// the position of the last character already consumed.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Reads an identifier (letters, digits, "_"; a leading digit only when
// mpsnam is 1) in upper case, blank-filled to 64; nbytes 0 when none.
void enkody_(int32_t *h, tka_type *l, const char *text, int32_t *modptr, int32_t *modlen, int32_t *ikount,
             char *kname, int32_t *nbytes);
// Reads a decimal number with optional fraction and exponent (no exponent
// when noexp >= 1) from ktext (npack 0) or the packed text ktextp;
// noluck 0 read, 1 no number, 2 above fpmax (tcoef = fpmax).
void txt2np_(tka_type *l, const char *ktext, const char *ktextp, int32_t *kptr, int32_t *klen,
             int32_t *noexp, int32_t *noluck, int32_t *npack, double *tcoef);
// Reads an unsigned integer of at most gnmaxint; noluck 1 without a digit.
void txt2int_(tka_type *l, const char *text, int32_t *kptr, int32_t *klen, int32_t *noluck, int32_t *value);
// |n| left-aligned in a 10-character field; len its number of digits.
void int2txt_(int32_t *n, char *text, int32_t *len);
// Index of the name among n packed names of width w (the last match),
// n + 1 when absent.
void ndxfn2_(const char *name, const char *table, int32_t *n, int32_t *w, int32_t *index);
