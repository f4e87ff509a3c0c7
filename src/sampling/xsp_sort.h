// Index sort: orders the positions 0..n-1 by a caller's comparator.
#pragma once

// Comparator called as (position a, position b, context); negative, zero or
// positive like strcmp.
typedef int (*xsp_index_cmp_t)(int a, int b, void *context);

// Fills index[0..n-1] with 0..n-1 ordered by cmp (stable for equal keys).
void XSP_nqindex(int *index, int n, xsp_index_cmp_t cmp, void *context);
