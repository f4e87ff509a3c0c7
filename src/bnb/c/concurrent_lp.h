// Concurrent LP optimization (concurrent_lp.cpp).
#pragma once

#include "varno/base.h"

// Solves the model concurrently on model copies and keeps the first result.
// This build runs a single serial solve of the model itself. Returns an
// error code; *pnStatus (may be NULL) receives the model status.
int VXI_optimizeGenericCC(pVXmodel model, int nMethod, int *pnStatus);
