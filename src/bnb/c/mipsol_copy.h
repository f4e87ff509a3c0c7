// Copies of integer-solution records between models and solution pools.
#pragma once

struct mipsol_t;

// Copies the scalar items of src into dst and, with deep set, allocates and
// copies every array src has (n columns, m rows); without deep the arrays
// dst already has are filled. Returns 0 or 2001.
int bnb_util_copy_mipsol(const mipsol_t *src, mipsol_t *dst, int n, int m, int deep);
