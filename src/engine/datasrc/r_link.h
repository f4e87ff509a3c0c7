// The R link: objects of R read into a set, an attribute or a scalar, model
// objects written to R, and the reordering between R's column-major arrays
// and the engine's row-major ones.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Opens the link when it is not open: 0, or the R code of the failure.
int32_t initr_(tka_type *l);
// @R input: 0 or a result code (1-7, 14-16, 22, 23).
void rread_(int32_t *h, tka_type *l, const int32_t *nobjndx, const int32_t *nobjtype, int32_t *nlhs,
            int32_t *isection, int32_t *ipass, const char *krobj, int32_t *nlenrobj, int32_t *nerr);
// @R output: 0 or a result code 1-7.
void rwrite_(int32_t *h, tka_type *l, const int32_t *nobjlhs, const int32_t *nobjrhs, int32_t *nlhs,
             int32_t *nrhs, int32_t *nerr);
// Column-major block to a new row-major block and back: 0, 1 heap.
int32_t rowmajororder_(int32_t *h, tka_type *l, int32_t *ndims, int32_t *ihdims, int32_t *ihvals,
                       int32_t *ihvalscl);
int32_t colmajororder_(int32_t *h, tka_type *l, int32_t *ndims, int32_t *ihdims, int32_t *ihvals,
                       int32_t *ihvalscl);
// Upper case; letters and digits stay, anything else becomes "_" (kch too).
char legalchar_(char *kch);
char shiftchar_(const char *kch);
