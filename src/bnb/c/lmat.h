// Sparse list matrix shared by branch and bound, presolve and heuristics.
#pragma once

struct lmat_t;

// Frees the list matrix and its arrays and sets the pointer to NULL.
void lmat_destroy(lmat_t **mat);
