// Stable bucket sorts of small non-negative integer keys, ranks (with tie
// averaging for doubles), percentiles and rational approximation. 0, 2001
// when a work array cannot be allocated, 2010 for a NULL value array.
#pragma once

// Reorders perm (element numbers, read as the input order) so that
// keys[perm[k]] is non-decreasing; equal keys keep their input order.
int XSP_bucketindex(int maxval, int n, const int *keys, int *perm);
int XSP_bucketsort(int maxval, int n, int *keys);
// Sorts keys ascending and stably, moving companion along.
int XSP_bucketsort_II(int *companion, int *keys, int n, int maxval);
// perm: stable ascending permutation; rank[perm[k]] = k (rank may be NULL).
// maxval -2147483648 lets the routine take the largest value.
int XSP_getRank_II(const int *values, int n, int *perm, int *rank, int maxval);
int XSP_getRank_DI(const double *values, int n, int *perm, int *rank);
int XSP_getRank_IIa(const int *values, int n, int *perm, int *rank);
// 0-based ranks with ties averaged.
int XSP_getRank_DD(const double *values, int n, double *rank);
// Percentile of every element: the midpoint of its rank interval.
int XSP_getPercentile_ID(const int *values, int n, double *pct, int maxval);
int XSP_getPercentile_II(const int *values, int n, int *pct, int maxval);
// Two rational approximations of x with denominators at most maxden.
void XSP_frap(int maxden, int *num, int *den, double *err, double x);
