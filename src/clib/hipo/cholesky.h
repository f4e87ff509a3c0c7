// Numeric sparse LDL' factorization with pivot dropping, for positive
// semidefinite matrices ordered by VXI_MinimumDegreeHeuristic.
#pragma once

struct SparseFactor;

// values holds the lower part of P A P' (pivot entries first). On return:
// D and L, flags[k] = 1 for a dropped pivot (D_k = 1, column zero).
// *negative = 1 when a clearly negative pivot stopped the factorization
// (the factor is then unusable); *ndropped counts dropped pivots.
int SparseFactor_CholeskyFactor(SparseFactor *f, int *negative, int *ndropped, double tol);
