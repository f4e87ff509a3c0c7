// Solution pools of a model (multistart, continuous and MIP solutions).
#pragma once

struct kkt_pool_t;

// Frees a pool with all its stored solutions (mode -1); NULL-safe. The
// caller resets its pointer.
void KKT_delete(kkt_pool_t *pool, int mode);
