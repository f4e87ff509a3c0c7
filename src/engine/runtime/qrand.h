// Stratified quasi-random samples (@QRAND): ns points in the unit cube of
// nd dimensions, a full factorial grid over per-dimension levels whose
// coordinates form a Latin hypercube (one value per stratum of width
// 1/nsfit in every dimension).  x is point-major: coordinate i of point k
// is x[i + nd * k].
#pragma once

#include <cstdint>

// Draws from a generator of the solver library (kind 1) seeded with ix
// (0 takes the current time); returns 0.  rowvec: nd integers of work
// space, colvec: at least ns doubles of work space.
int VXqrand(void *env, int ns, int nd, double *x, int ix, int *rowvec, double *colvec);
// The by-reference entry of the compiler and the executors.
int _VXQRANDF(void **penv, int32_t *ns, int32_t *nd, double *x, int32_t *ix, int32_t *rowvec,
              double *colvec);
// The same design drawn with VXrand from the seed ix, which advances.
int VXqrand_old(int ns, int nd, double *x, int *ix, int *rowvec, double *colvec);
// Uniform double in (0, 1) from the multiplicative generator modulo
// 2^31 - 1; advances ix.
double VXrand(int *ix);
