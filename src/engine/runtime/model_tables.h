// Growth and release of the compiled model's parallel tables: variable,
// row and set columns (one heap block per column, all indexed alike), the
// merge of variables of set members added at run time, and the release of
// the generated and the compiled model.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Clears every table handle, count and capacity of the state record's
// model-table range (after the heap has been laid out anew).
void tka_tables_reset(tka_type *l);

// Sizes every variable column to len (0 releases them); error the heap's code.
void setvarblocks_(int32_t *h, tka_type *l, int32_t *len, int32_t *nerr);
// Sizes every row column to len (ifrmpt to len + 1).
void setrowmemblocks_(int32_t *h, tka_type *l, int32_t *len, int32_t *nerr);
// Grows the variable table by at least 256 entries (or merges the variables
// of dynamic members when there are any); error 2 on failure.
void grwvr3_(int32_t *h, tka_type *l, int32_t *growth, int32_t *nerr);
// Sizes the row table to max(256, newcap) and initialises the new rows.
void grwrow_(int32_t *h, tka_type *l, int32_t *newcap, int32_t *nerr);
// Grows every set column (and the set names) by 32 sets.
void grwset_(int32_t *h, tka_type *l, int32_t *nerr);
void mergedynamicsetattributes_(int32_t *h, tka_type *l, int32_t *growth, int32_t *nerr);
// Rebuilds the variable table with room for the growth, each set's
// attribute variables (dynamic members last) in one run; error 1 on failure.
void rebuildattrtables_(int32_t *h, tka_type *l, int32_t *growth, int32_t *nerr);
// Releases the generated model.
void rlsgenerated_(int32_t *h, tka_type *l);
// Releases the per-set sorted-member blocks (positive itsdns entries).
void freesortblocks_(int32_t *h, tka_type *l);
// Releases the compiled and the generated model and leaves a fresh
// 1,000-word instruction block (engine error 142 when it cannot be had).
void rlscompiledmodel_(int32_t *h, tka_type *l);
