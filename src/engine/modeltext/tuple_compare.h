// Comparison of two runs of set-member indices.
#pragma once

#include <cstdint>

// result 1 at the first position where the second tuple's index is smaller,
// -1 where it is larger, 0 when all len indices are equal (starts 1-based).
void cmptup_(const int32_t *t1, int32_t *start1, const int32_t *t2, int32_t *start2, int32_t *len,
             int32_t *result);

// Heap sort of tuples: index(1..n) holds the 1-based starts of tuples of
// lentup integers in nval.  ghepit_ arranges index as a heap with the
// largest tuple at the root; ghepfr_ moves the root to position n and
// restores the heap on positions 1..n-1.  m is not used.
void ghepit_(int32_t *n, int32_t *m, int32_t *lentup, int32_t *index, const int32_t *nval);
void ghepfr_(int32_t *n, int32_t *m, int32_t *lentup, int32_t *index, const int32_t *nval);
