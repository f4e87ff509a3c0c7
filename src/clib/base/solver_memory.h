// Release of a model's solver work data, one group at a time: the LP
// solvers' records, everything a solve built, and the solution records.
// Each function may be called again; a NULL model does nothing.
#pragma once

#include "varno/base.h"

// Simplex work record, outside-solver and MOSEK tasks, presolved model.
void VXfreeLPSolverMemory(pVXmodel model);
// The solution records through their delete functions: 0 or their result.
int VXfreeSolutionMemory(pVXmodel model);
int VXfreeMIPSolutionMemory(pVXmodel model);
int VXfreeGOPSolutionMemory(pVXmodel model);
