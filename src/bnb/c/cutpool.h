// Cut pool of a model: the cut rows that the cut loop keeps for insertion
// into the model's matrix. Created empty with each model.
#pragma once

struct VXmodel;

struct cutpool_t {
  int n_rows;      // cut rows held
  int n_rows_cap;  // row capacity
};

// Allocates an empty cut pool; NULL when out of memory.
cutpool_t *cp_create();
// Frees the model's cut pool and removes its cut rows from the model.
void VXfreeCutpool(VXmodel *model);
