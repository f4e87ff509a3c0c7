// Postsolve stack of the continuous and MIP presolves: what a presolve
// removed, replayed backwards to restore a solution of the unpresolved
// model. A stack is a plain heap block that the owner frees with free().
#pragma once

struct poststack_t {
  int level;      // presolve level the stack was made at
  int valid;      // 1 while the stack matches its model (0: stale)
  int dual_kept;  // 1 when the presolve kept dual information
  int is_mip;     // 0 for a linear model, 1 for every other model type
  int length;     // number of recorded reductions
  int n_extra;    // extra entries the point mapping needs
  int n_vars;     // variables of the unpresolved model
};

// Frees the arrays of a stack and empties it; the record stays.
void deallocate_poststack(poststack_t *stack);
