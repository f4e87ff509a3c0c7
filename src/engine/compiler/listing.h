// Readable listing of compiled instructions for the compiler trace.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Lists the instructions that start at positions first..last of the block
// `handle` (ixinst, ihsetcndinst, ihatwriteinst or the procedure store),
// one line each; an invalid opcode ends the listing with error 9999.
void intran_(int32_t *h, tka_type *l, int32_t *handle, int32_t *first, int32_t *last);
// Lists the whole compiled model: every expression, the set conditions, the
// submodels with their expression ranges, the @WRITE lists and the
// positive-semidefinite declarations.
void shoins_(int32_t *h, tka_type *l);
// Trace display of the set tables: sets with their stubs and members,
// derived-set elements, the index stub list and the attribute stub list.
void shoset_(int32_t *h, tka_type *l);
// Trace display of the compiled procedures with their arguments.
void shoprocs_(int32_t *h, tka_type *l);
