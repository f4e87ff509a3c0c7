/*
 * varno/lu.h - sparse linear algebra services of the VX API.
 */
#ifndef VARNO_LU_H
#define VARNO_LU_H

#include "varno/base.h"

/* Inverts the dense n x n matrix (entry (r, c) at position r*n + c) into
 * inverse (same layout) with the sparse LU engine; entries of magnitude at
 * most 2^-52 are dropped. rank (may be NULL) receives the number of pivots
 * found. tolerance is the engine's zero tolerance (raised to 2^-52).
 * Returns 0, 2025 for n < 1, 2010 for a NULL matrix or inverse, 2001 out of
 * memory, 2019 for a singular matrix, 2015 for other failures. */
VX_API int VXgetSMatrixInverse(int n, const double *matrix, double *inverse, int *rank,
                               double tolerance);

#endif /* VARNO_LU_H */
