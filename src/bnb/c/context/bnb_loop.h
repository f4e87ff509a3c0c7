// Set-up of the node loop (node pool, basis pool, root node, open-node
// heaps) and release of what a context owns.
#pragma once

struct bnb_context_t;

// 0, the code of the global-bound report when update_bound is set, or 2001
// when a pool, the root node or a heap cannot be created.
int bnb_init_loop(bnb_context_t *ctx, int update_bound);
// Releases everything the context owns; safe twice and on a zero record.
void bnb_unload(bnb_context_t *ctx);
