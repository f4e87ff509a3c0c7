// Runs the simplex passes of one solve on a built work record: the method
// in glp->pord (1 dual, 0 primal) first, then the other method while a pass
// fails numerically, hands over with XSTAT_SWITCH or leaves an optimum
// with infeasibilities (a perturbed dual optimum is cleaned up by the
// primal from its final basis).
#pragma once

#include "clib/simplex/dual_simplex.h"

struct glp_t;

// At most this many method switches in one solve.
#define VXI_SPX_MAX_SWITCH 10

// Returns 0 with the verdict in glp->xstat and the method of the last pass
// in glp->pord, 2001 without memory, or 2019 when no method succeeds.
int vxi_spx_run_passes(glp_t *glp, const dual_ctl_t *ctl);
