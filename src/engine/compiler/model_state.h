// Small queries around the compiled and generated model: whether a model
// text is loaded, the generated model's size counts, the STATS command and
// the default bounds of a new variable.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// True when no model text is loaded; with lreport true that is also
// reported (code 5).
logical32 modelisempty_(int32_t *h, tka_type *l, logical32 *lreport);
// Size counts of the generated model for the statistics display; all 0
// when they cannot be had.
void getmodsize_(int32_t *h, tka_type *l, int32_t *nvarstotal, int32_t *nvarsnonl, int32_t *nvarsint,
                 int32_t *nrowstotal, int32_t *nrowsnonl, int32_t *nrowsposd, int32_t *nonztotal,
                 int32_t *nonznonl);
// The STATS command.
void dostats_(int32_t *h, tka_type *l);
// Default bounds of a variable: [0, fpmax] with NONNEG 1, else the free
// marker [0, -fpmax].
void setdefbounds_(int32_t *h, tka_type *l, int32_t *var);
