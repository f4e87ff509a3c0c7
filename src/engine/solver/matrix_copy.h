// The engine's column-wise copy of the generated model, read back from the
// solver library after generation (row 1 the objective, row r >= 2 the
// library's constraint r - 2; negative rows mark nonlinear entries).
#pragma once

#include <cstdint>

#include "engine/tka_state.h"

// nerr 0 success, 1 heap exhausted, 2 library failure (ierr(1), kfnerr).
void buildmatrix_(int32_t *h, tka_type *l, int32_t *nerr);
// Raises nzlim to at least 1024 and sizes the entry blocks iha/ihisrow and
// the scratch pair iha2/ihisrow2 to it.
void setblda_(int32_t *h, tka_type *l, int32_t *nzlim, int32_t *iha2, int32_t *ihisrow2,
              int32_t *nerr);
// Name of scalar variable i or of row i; nbytes 0 when i is out of range.
void gtsclr_(int32_t *h, tka_type *l, int32_t *i, char *kscnam, int32_t *nbytes);
void gtrown_(int32_t *h, tka_type *l, int32_t *i, char *krwnam, int32_t *nbytes);
