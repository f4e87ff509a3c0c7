// Termination checks of the dual simplex.
#pragma once

struct glp_t;

// Tests the reduced costs glp->rdc of all nonbasic, non-fixed variables of
// the n+m against tol: at lower bound rdc >= -tol, at upper bound
// rdc <= tol (in dual phase 3 also rdc >= -tol), free |rdc| <= tol.
// Basic variables and variables with equal bounds are not tested.
// Returns 1 when every variable passes (also for an empty record or a null
// pointer), else 0.
int check_if_feas_ceps(const glp_t *glp, double tol);
