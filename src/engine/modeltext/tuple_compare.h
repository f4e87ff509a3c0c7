// Comparison of two runs of set-member indices.
#pragma once

#include <cstdint>

// result 1 at the first position where the second tuple's index is smaller,
// -1 where it is larger, 0 when all len indices are equal (starts 1-based).
void cmptup_(const int32_t *t1, int32_t *start1, const int32_t *t2, int32_t *start2, int32_t *len,
             int32_t *result);
