// Small compiler helpers: token look-ahead, texts in the instruction list,
// row-name index sets, submodel set references and the output-operation
// stream.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

#include "engine/compiler/model_state.h"
#include "engine/compiler/set_members.h"

// Copies n characters into consecutive bytes of target.
void cpack_(int32_t *n, const char *source, int32_t *target);
// target(i) = low byte of source(i), i = 1..n (texts stored a character a word).
void cunpack_(int32_t *n, const int32_t *source, char *target);
// True when the text of token itoken comes next in kbuf after ipos (blanks
// and comments skipped, any case); ipos does not move.
logical32 findtoken_(tka_type *l, int32_t *itoken, int32_t *ipos);
// Dimension of a row name over the sets nsetsk(1..isetsp) (a set with d >= 2
// parents counts d) and their index sets appended to nhrnamex; nerr 1 when
// the list cannot grow.
void getrowdim_(int32_t *h, tka_type *l, int32_t *isetsp, const int32_t *nsetsk, int32_t *idims, int32_t *nerr);
// Marks set isetx as referenced in the submodel being compiled (nisasubm > 0)
// or outside submodels; nerr 1 when a flag list cannot be allocated.
void recordsubmsetref_(int32_t *h, tka_type *l, int32_t *nisasubm, int32_t *isetx, int32_t *nerr);
// Appends the nlenoutop cells of block ihoutop to the output-operation
// stream as a new entry; nerr 0 or the heap's code.
void addoutoptostream_(int32_t *h, tka_type *l, int32_t *ihoutop, int32_t *nlenoutop, int32_t *nerr);
// Appends the file-name part made of the nouttl (0..2) NUL-ended texts of
// character block nhouttl (name, then a one-character access mode) as a new
// entry; nerr 1 heap exhausted, 2 bad arguments.
void addtfilenametostream_(int32_t *h, tka_type *l, int32_t *nhouttl, int32_t *nouttl, int32_t *nerr);
// Appends a text constant (count, then ceil(n/4) words) to the instruction list.
void loadstringonilist_(int32_t *h, tka_type *l, const char *text, int32_t *n);
// True when the value is at most 1e-8 above its integer part (truncated
// toward zero, written to out) and at most gnmaxint in magnitude.
logical32 doubletoint_(double *value, int32_t *out);
