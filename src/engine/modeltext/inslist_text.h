// Instruction lists written as algebraic model text, and the legal form of
// names with set-member subscripts.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Writes the instruction list of one row (positions nstart..nstart+nlen-1 of
// the code block ihilist, constants in ihvallist) as one text in C memory
// (ihrowtext, nrowlen; the caller releases it).  nrtype: 1 <=, 2 =, 3 >=,
// 4 minimize, 5 maximize.  nerr: 0 done, 2 memory refused, 3 an instruction
// that cannot be written (ierr(1) its code), 4 the row-property query failed
// (ierr(1) the library's code), 5 more than 2048 text objects needed.
void inslisttotextnl3_(int32_t *h, tka_type *l, int32_t *irow, int64_t *ihilist, int64_t *ihvallist,
                       int32_t *nstart, int32_t *nlen, int64_t *ihrowtext, int32_t *nrowlen,
                       int32_t *nrtype, logical32 *busepassednames, int32_t *nhconnames,
                       int32_t *nhcnmend, int32_t *nhvarnames, int32_t *nhvnmend, int32_t *nerr);

// The name kf of nmlen characters as a legal model-text name in kt (room for
// nmlen + 1 characters): "_" before a leading digit, blanks and ")" dropped,
// every character but A-Z and 0-9 made "_"; nmlen becomes its length.
void legalname_(const char *kf, char *kt, int32_t *nmlen);

// Function text (up to its first blank, "" when the code has none) and
// operand count (-1 carried by the instruction, -2 no function) of a code.
const char *tka_api_function_text(int32_t code);
int32_t tka_api_function_args(int32_t code);
