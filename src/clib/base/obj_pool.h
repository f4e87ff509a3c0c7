// Objective pool of a model (further ranked objectives) and the pool
// callbacks of the LP and MIP solution pools.
#pragma once

#include "clib/base/model.h"

int vxi_add_objpool_lp(pVXmodel model, double *padC, int nSense, int nRank, double dRelTol);
int vxi_add_objpool_milp(pVXmodel model, double *padC, int nSense, int nRank, double dRelTol);
// Records the work record's current optimal vertex for every objective
// level solved so far (kind-1 pools); *pnAdded 1 when it was new.
int cbObjPoolLoadSol(pVXmodel model, int level, void *unused, int *pnAdded);
// Callback of kind-5 pools: records nothing.
int cbObjPoolLoadMipSol(pVXmodel model, int level, void *unused, int *pnAdded);
