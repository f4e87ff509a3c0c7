// Decomposed LP: independent blocks solved as models of their own,
// serially or on OpenMP threads, then the whole LP re-optimized from the
// consolidated basis (VX_IPARAM_DECOMPOSITION_TYPE 2).
#pragma once

#include "varno.h"

struct block_entry_t;

// Tries the decomposition when the decomposition type is 2; *solved is 1
// when the model's solution came from it. 0 or an error code.
int vxi_solvelp_decomp(pVXmodel model, int nMethod, int *solved);
// Finds the blocks, solves them, consolidates and re-optimizes. A model
// that is not totally decomposable (or is conic or quadratic) is left
// unsolved with a warning and 0.
int solve_lp_decompose(pVXmodel model, int nMethod);
// Solves block k of B into entries[k]; the block's error code.
int vxi_block_solve(pVXmodel model, block_entry_t *entries, int k, int B, int printLevel,
                    int nMethod);
