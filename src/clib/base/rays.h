// Extreme rays from a final basis, and the 'G'-to-'L' row rewrite.
#pragma once

#include "varno.h"

// Ray search on the model's basis with the given sense (1 min, -1 max) and
// threshold; fills the entering variable and the given ray parts. 0, 2015
// when no variable qualifies, or an error code.
int VXI_FindRay(pVXmodel model, int sense, double opttol, int *enter, double *rayCols,
                double *rayRows);
// Rewrites every 'G' row as an 'L' row with negated coefficients and
// right-hand side. 0 or 2010.
int VXI_convert2LE(pVXmodel model);
