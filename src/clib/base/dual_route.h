// Dual route of the optimize entry: solve the explicit dual, map its
// outcome, warm-start and re-solve the primal.
#pragma once

#include "varno.h"

// Solves the model through its explicit dual, then re-solves the primal
// from the basis derived from the dual's. *pnStatus (may be NULL) gets the
// primal's final status, 12 when no re-solve happens. An infeasible or
// unbounded dual gives the primal the status 6 (infeasible or unbounded).
int VXIoptimizeDual(pVXmodel model, int nMethod, int *pnStatus);
