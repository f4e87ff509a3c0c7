// Summary table of a continuous solve written to the model's log function
// after VXoptimize (solve_summary.cpp).
#pragma once

#include "varno/base.h"

// Writes the continuous-solve table (method, time, refactorizations,
// iteration counts, statuses, objectives, infeasibilities and the verdict
// sentence) when the base print level is positive and a log function is
// set. Always returns 0.
int VXI_DispSolStatsLP(pVXmodel model);
