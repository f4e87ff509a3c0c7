// Sparse list matrix shared by branch and bound, presolve and heuristics:
// compressed vectors over one index and one value array, or a dense block
// (maxnnz -1 full, -2 packed upper triangle) for the numeric routines.
#pragma once

struct lmat_t {
  int nvec;      // vectors in use
  int maxnvec;   // vector capacity; adjlist has maxnvec + 1 cells
  int maxnnz;    // nonzero capacity; -1 dense full, -2 dense packed
  int *adjlist;  // start of vector i at adjlist[i]
  int *subs;     // index of each entry
  double *vals;  // value of each entry (dense forms: the value block)
};

// New zeroed list matrix, or NULL when maxnvec < nvec or memory runs out.
// maxnnz >= 0: adjlist maxnvec + 1, subs and vals maxnnz + 1 cells;
// -1: nvec*nvec + 1 values; -2: nvec*(nvec + 1) values; other negative
// values: no arrays.
lmat_t *lmat_make(int nvec, int maxnvec, int maxnnz);
// Frees the list matrix and its arrays and sets the pointer to NULL.
void lmat_destroy(lmat_t **mat);
