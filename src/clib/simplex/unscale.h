// Row-wise copy of the work record's matrix and the return of a scaled
// record to the model's units, optionally re-optimized by the primal pass.
#pragma once

struct glp_t;

// Builds col2 (m row records) with cross positions in both directions:
// 0, or 1 when memory runs out.
int vxi_build_rows(glp_t *glp);
// Unscales the record in place; with reoptimize the primal pass runs from
// the current basis, and with require_optimal a non-optimal end gives 2009.
// Returns 0 or an error code; *status (when given) gets xstat.
int vxi_unscale_opt(glp_t *glp, int reoptimize, int require_optimal, int *status);
