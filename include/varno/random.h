/*
 * Random-number generators: seven generator kinds behind one handle, with a
 * remembered seed so that runs can be repeated.
 */
#ifndef VARNO_RANDOM_H
#define VARNO_RANDOM_H
#include "varno/base.h"

typedef struct rand_gen_t *pVXrandGen;

/* Generator kinds. */
#define VX_RANDGEN_FREE      -1 /* the default kind (Mersenne Twister) */
#define VX_RANDGEN_SYSTEM     0
#define VX_RANDGEN_VARNO1     1
#define VX_RANDGEN_VARNO2     2
#define VX_RANDGEN_LIN1       3
#define VX_RANDGEN_MULT1      4
#define VX_RANDGEN_MULT2      5
#define VX_RANDGEN_MERSENNE   6

/* Creates an unseeded generator of the kind; NULL on failure. */
VX_API pVXrandGen VXcreateRG(pVXenv env, int kind);
/* As VXcreateRG; keeps the thread count of the environment. */
VX_API pVXrandGen VXcreateRGMT(pVXenv env, int kind);
/* Frees the generator and clears the caller's pointer. */
VX_API void VXdisposeRG(pVXrandGen *rg);
/* Seeds the generator; seed 0 takes the calendar time. */
VX_API void VXsetRGSeed(pVXrandGen rg, int seed);
/* The seed last set (0 before the first seeding). */
VX_API int VXgetInitSeed(pVXrandGen rg);
/* Next uniform double of the generator. */
VX_API double VXgetDoubleRV(pVXrandGen rg);
/* Next integer in [lo, hi]; lo when lo >= hi (no draw). */
VX_API int VXgetInt32RV(pVXrandGen rg, int lo, int hi);
/* Thread count of the generator: 0 or 2010. */
VX_API int VXgetRGNumThreads(pVXrandGen rg, int *n);
/* Attaches a new sampler of the distribution type (replacing any earlier
 * one); its parameters are set with VXsetDistrParamRG. */
VX_API int VXsetDistrRG(pVXrandGen rg, int type);
VX_API int VXsetDistrParamRG(pVXrandGen rg, int i, double value);
/* One variate of the attached sampler's distribution (2009 without one). */
VX_API int VXgetDistrRV(pVXrandGen rg, double *x);

#endif /* VARNO_RANDOM_H */
