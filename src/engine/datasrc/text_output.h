// @TEXT on the left of a statement: the values of named objects as a table,
// or the write list of @WRITE and @WRITEFOR as it stands, to a text file or
// the current output.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// nobjlhs(1..nlhs) texts (file name, access mode), nobjrhs(2, nrhs) object
// pairs: 0; 1 file not opened (kfnerr); 2 name not recognised; 3 no memory;
// 4-8 the table builder's refusals.
void textwrite_(int32_t *h, tka_type *l, const int32_t *nobjlhs, const int32_t *nobjrhs,
                int32_t *nlhs, int32_t *nrhs, int32_t *istack, int32_t *nerr);
// Writes the whole write list: 0; 1 file not opened (kfnerr); 3 no memory.
void textwritewithilist_(int32_t *h, tka_type *l, const char *kfile, const char *kaccess,
                         int32_t *nerr);
// Position of the first non-blank of text(1..n), n + 1 when none.
int32_t nfirstchar_(const char *text, int32_t *n);
