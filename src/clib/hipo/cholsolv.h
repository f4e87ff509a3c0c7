// Solves with the sparse LDL' factor of a symmetric matrix.
#pragma once

struct SparseFactor;

// out = (L D^1/2)^-1 in, in the matrix's own variable order; positions of
// zero pivots give 0. in and out may not overlap.
int SparseFactor_FSolve3(SparseFactor *f, double *out, const double *in);
