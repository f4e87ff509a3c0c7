// Crash start basis of the primal simplex.
#pragma once

struct glp_t;

// Improves the identity basis in glp->cbas/rbas: boxed columns move to their
// upper bound where that lowers the infeasibility of the logicals, column
// singletons enter rows whose logical is fixed, and short columns enter the
// remaining such rows in a triangular order. Uses glp->rhs1 as scratch,
// marks positions with a basic variable without lower bound 'F' in
// glp->rhsf, and clears glp->nobasis when a column enters. Returns 0, or 2
// when working storage cannot be had (then glp->nobasis is 1).
int pcrashbas(glp_t *glp);
