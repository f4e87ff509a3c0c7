// Replaces a reference on the executor's stack (attribute member, set
// member, row of a family, subscripts on the index stack) by its value.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// 0 done or nothing to do; 2 too few subscripts for the attribute's set
// (ierr(1) the set, ierr(2) the attribute's position); 21 the text table is
// full; 58 any other failure.
void resolveimp_(int32_t *h, tka_type *l, int32_t *nsp, int32_t *nstacktype, int32_t *nstackndex,
                 int32_t *nstackpenderr, double *dstack, int32_t *isp, const int32_t *istack,
                 int32_t *ntexthand, int32_t *mxtexthand, int32_t *nhtext, int32_t *nerr);
