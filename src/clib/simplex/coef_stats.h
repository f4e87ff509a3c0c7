// Magnitude ranges of matrix coefficients, costs, right-hand sides and
// bounds, as used by the scalers and the model statistics.
#pragma once

// Matrix given by per-column start and length: largest and smallest
// non-zero |a| (0 and 1e30 when none), and of the costs below 1e30 in
// magnitude (both 1e-100 when none).
void coemax1(int n, int m, const int *beg, const int *len, const double *val, const double *c,
             double *amax, double *amin, double *cmax, double *cmin);
// The same with n+1 column starts; m is not used.
void coemax2(int n, int m, const int *beg, const double *val, const double *c, double *amax,
             double *amin, double *cmax, double *cmin);
// Largest and smallest non-zero finite (below inf) magnitude of the
// right-hand sides, lower and upper bounds. None: b and l give 1e-100,
// u gives 1e30.
void coemaxv(int n, int m, const double *b, const double *l, const double *u, double *bmax,
             double inf, double *bmin, double *lmax, double *lmin, double *umax, double *umin);
