// Release of the compiled and generated model and of the per-set sorted
// member blocks: the command loop's names for the table routines that own
// those blocks (runtime/model_tables.h).
#include "engine/runtime/model_tables.h"
#include "engine/tka_routines.h"

void freesort_(int32_t *h, tka_type *l) { freesortblocks_(h, l); }

// Leaves no compiled or generated model behind and a fresh 1,000-word
// instruction block for the next compilation (error 142 when the heap
// cannot give it).
void rlscompandgen_(int32_t *h, tka_type *l) { rlscompiledmodel_(h, l); }
