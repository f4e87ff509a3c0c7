// Text input statements of calc sections: @TEXT as a source, @READLN,
// @READRM and @INPUT.  The executor maps the result codes onto the
// catalogue.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Reads the statement's objects (nobjndx/nobjtype, the file operand last)
// from a text file or the line input and loads them: 0 or a result code
// 1-12, 14-16 (see the executor's map).
void textread3_(int32_t *h, tka_type *l, int32_t *inscode, const int32_t *nobjndx,
                const int32_t *nobjtype, int32_t *nlhs, int32_t *nendofrec,
                const char *keorstring, int32_t *mxrecstoread, int32_t *isection, int32_t *ipass,
                int32_t *nerr);
