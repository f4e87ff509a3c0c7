// Small compiler helpers used by the tables and the runtime: printable set
// members, default bounds, and text constants in the instruction list.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Printable name of member `member` of a set (member names of each
// position joined by commas); len: capacity in, length out; nerr 1 on failure.
void printsetmember_(int32_t *h, tka_type *l, int32_t *set, int32_t *member, char *text, int32_t *len,
                     int32_t *nerr);
// Default bounds of a variable: [0, fpmax] with NONNEG 1, else [0, -fpmax].
void setdefbounds_(int32_t *h, tka_type *l, int32_t *var);
// Copies 4 characters into one word, byte for byte.
void cpack_(int32_t *n, const char *source, int32_t *target);
// Appends a text constant (count, then ceil(n/4) words) to the instruction list.
void loadstringonilist_(int32_t *h, tka_type *l, const char *text, int32_t *n);
// True when the value is at most 1e-8 above its integer part (truncated
// toward zero, written to out) and at most gnmaxint in magnitude.
logical32 doubletoint_(double *value, int32_t *out);
