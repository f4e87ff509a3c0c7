// The user's own solver-library parameter settings (the APISET command,
// @APISET, and a VARNO.PAR file in the working folder), applied to the
// solver-library model after the engine's translated parameters.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Stores one setting (itype 0 integer, 1 double); a known id keeps its slot.
// nerr 1 when the heap cannot grow the block.
void storeapiparam_(int32_t *h, tka_type *l, int32_t *id, int32_t *itype, double *dval,
                    int32_t *nerr);
// Removes every setting.
void clearapiparams_(tka_type *l);
// The next word of the command line, blank-padded into 32 characters; the
// cursor moves to the blank after it.
void gettoken_(tka_type *l, char *ktoken);
// Setting i (1-based): identifier, type and value.
void getapiparam_(int32_t *h, tka_type *l, int32_t i, int32_t *id, int32_t *itype, double *dval);
