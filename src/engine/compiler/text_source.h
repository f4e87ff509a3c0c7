// The compiler's character source over the model text store.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Delivers the next character of the model text, with a six-character line
// mark at the start of every line (lrm: mark characters still to come,
// below 1 when none); done becomes true at the end of the text.
void getkf2_(int32_t *h, tka_type *l, char *kom, const char *ktext, int32_t *kptr, int32_t *klen,
             int32_t *lrm, char *khr, logical32 *done, int32_t *nerr);
