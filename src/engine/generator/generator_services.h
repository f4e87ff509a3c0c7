// Services of the model generator used by the table growth and release
// routines and by the set-member hash.
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// Releases the scalar instruction and constant lists of the generated model.
void freescalarlists_(tka_type *l);
// Releases the process-memory blocks of the convex and concave row lists.
void freeconvexrows_(tka_type *l);
// Threads for the engine's parallel loops: NTHRDS; the machine's count for
// 0; OMP_NUM_THREADS (1 when unset) for -1.
int32_t getuserthreadlimit_(tka_type *l);
// Packs the per-variable arrays of the generated model (set-attribute
// variables slid down behind the scalar ones); no result.
void compressvars_(int32_t *h, tka_type *l);
// Generates the scalar model of the compiled model for the listed
// submodels; true on success.
logical32 generate_(int32_t *h, tka_type *l, int32_t *nsubmod, int32_t *isubmod);
// True when the terminated kfor is a C format for one value: "%", at most
// one flag (blank - + #), at most two width digits, optionally "." and at
// most two precision digits, optionally the conversion (f e E g G for a
// number, s for a text; F and S are rewritten in place as f and s).
logical32 formatok_(char *kfor, logical32 *lnumeric);
