// Current-solver information items (11700 to 11713): the objective,
// infeasibility, bound, iteration, time and count figures of whichever
// solver ran last on a model.
#pragma once

#include "varno.h"

// Answers one current-solver item into *value (an int or a double, as the
// item's name says). 2010 for a NULL model or value.
VX_API int VXgetFinalInfo(pVXmodel model, int item, void *value);
