// Vectors of equal structure: partitions the vectors of a list matrix (or
// the columns of a model) into classes of equal sparsity pattern and, on
// request, proportional values; the classes come back as chains in out.
#pragma once

#include "bnb/c/lmat.h"

struct VXmodel;

// out[v] = ~v for a vector alone; a class head holds ~next, members hold
// next + 1, the last member 0. work: at least 2n + 5*nvec ints. Returns 0
// when the value pass cannot allocate (out then holds the pattern classes),
// otherwise a positive number.
int lmat_same_col_struc(const lmat_t *A, int n, int *work, int *out, const int *skip,
                        int with_vals, double tol);
// The same over the columns of a model (n its row count); 0 at once when
// the model's row-wise copy has not been built.
int lmat_same_col_struc_prob(VXmodel *model, int n, int *work, int *out, const int *skip,
                             int with_vals, double tol);

// Value record of the value pass.
struct lmat_rkey_t {
  double key;
  int vec;
};
// Orders value records by decreasing key.
int compare_rkey(const void *a, const void *b);
