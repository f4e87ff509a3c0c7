// Reverse-communication root finder of a scalar function: the caller
// evaluates each returned point and calls again until the state is 0.
#pragma once

#include <cstdint>

// xv, fv, hint: four slots each; isfz: sign classes of slots 1-3 and the
// finder's state in slot 4 (0 start / converged, 1 no usable point,
// 2 stepping off an unusable point, 3 searching, 4 bracketing).  Arrays are
// 0-based here: slot k is element k - 1.
void rooter_(double *xv, double *fv, double *hint, int32_t *isfz);
