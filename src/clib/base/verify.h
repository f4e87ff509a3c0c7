// Diagnostic check of a basic optimal LP solution (log output only).
#pragma once

#include "varno.h"

// Logs the primal and dual errors, the objective gap and the complementary
// slackness sums when they exceed 1e-8. 0 after the check; 2010 without
// model or solution; 2009 for a solution that is not basic optimal.
int VXverifyOptimality(pVXmodel model);
