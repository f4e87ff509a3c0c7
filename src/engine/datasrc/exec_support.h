// Small services of the executors: name and text helpers of heap blocks,
// variable bounds and the stage count of stochastic models, distribution
// functions and seeded uniform numbers.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Name indx (64-character slots) into kout(1..64); nbytes its last non-blank.
void getnam_(const char *knames, int32_t *indx, char *kout, int32_t *nbytes);
// Copies the NUL-terminated text at position index of character block nhand
// into kstr (NUL included, cut to mxline - 1 characters); ilen its length.
void strfrmhp_(int32_t *h, tka_type *l, int32_t *nhand, int32_t *index, char *kstr, int32_t *ilen);
// Appends text(1..itlen) and a NUL to a text block: 0; 1 bad argument; 2 heap.
void storelt_(int32_t *h, tka_type *l, int32_t *nhouttl, int32_t *npouttl, int32_t *mxouttl,
              const char *text, int32_t *itlen, int32_t *nerr);
// True for the four letters NONE in any case.
logical32 isnone_(const char *kstr, int32_t *klen);
// True when the list-directed form of the value holds the letter n.
logical32 isnan_(double *dval);
// Ends the run when a stored member tuple of set n holds a position below 1.
void checkset_(int32_t *h, tka_type *l, int32_t *n);

// Narrows the bounds of variable |ndxv|: 0; 1 a bound beyond fpmax;
// 2 the lower bound would exceed the upper.
void bounds_(int32_t *h, tka_type *l, int32_t *ndxv, double *d1, double *d2, int32_t *nerr);
// Raises the stage count: 0; 1 heap while growing the sample sizes;
// 2 a negative count or heap while preparing the stage tables.
void setthestage_(int32_t *h, tka_type *l, int32_t *inewstagecount, int32_t *nerr);

// Function nfunctype of distribution ndisttype at darg: 0; 1 no sampler;
// 2 a parameter refused or the evaluation failed (the result is then 0).
double evaldist_(tka_type *l, int32_t *ndisttype, const double *dparams, int32_t *nfunctype,
                 double *darg, int32_t *nerr);
// First uniform number of a generator seeded with xi.
void randlf_(int32_t *h, tka_type *l, int32_t *xi, double *xout);
// The engine's own seed-to-uniform map (xi made its fractional part).
void randlf_old_(double *xi, double *xout);
