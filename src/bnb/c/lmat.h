// Sparse list matrix shared by branch and bound, presolve and heuristics: a
// list of compressed sparse vectors sharing one index and one value array,
// or a dense block (maxnnz -1 full, -2 packed) for the numeric routines.
#pragma once

struct VXmodel;

struct lmat_t {
  int nvec;      // vectors in use
  int maxnvec;   // vector capacity; adjlist has maxnvec + 1 cells
  int maxnnz;    // entry capacity of subs and vals; -1 dense full, -2 packed
  int *adjlist;  // vector i occupies adjlist[i] .. adjlist[i+1]-1
  int *subs;     // index of each entry
  double *vals;  // value of each entry; NULL for a pattern-only matrix
};

// New matrix of nvec vectors (capacity maxnvec, maxnnz entries), zeroed;
// NULL when maxnvec < nvec or memory runs out. maxnnz -1 gives a dense
// nvec-by-nvec block (nvec*nvec + 1 values, no adjlist or subs), -2 a packed
// upper triangle (nvec*(nvec + 1) values), other negative values no arrays.
lmat_t *lmat_make(int nvec, int maxnvec, int maxnnz);
// The same without a value array.
lmat_t *lmat_make_novals(int nvec, int maxnvec, int maxnnz);
// Frees the list matrix and its arrays and sets the pointer to NULL.
void lmat_destroy(lmat_t **mat);
// Resizes the entry storage to exactly newmax cells: 1, or 0 when newmax is
// below the entries in use or memory runs out (matrix unchanged).
int lmat_resize_nnz(lmat_t *A, int newmax);
// Fills T (nvec set to the index count, enough capacity) with the transpose
// of A; a too small T or an index out of range transposes nothing.
void lmat_transpose(const lmat_t *A, lmat_t *T);
// Row-wise copy of the model's linear matrix with room for extra rows and
// entries; with drop_small set, entries of magnitude at most drop_tol are
// left out (all zeros when drop_tol is 0). NULL when memory runs out.
// Column-wise copy of the model's linear matrix with room for extra columns
// and entries. With drop_small set, entries of magnitude at most drop_tol are
// left out and counted in *ndropped, except entries of the column's nonlinear
// rows, which stay (as 1.0 when unit_nl is set). NULL when memory runs out.
lmat_t *lmat_get_acol_model(VXmodel *model, int extra_cols, int extra_nnz, int unit_nl,
                            int drop_small, int *ndropped, double drop_tol);
lmat_t *lmat_get_arow_model(VXmodel *model, int extra_rows, int extra_nnz, int with_vals,
                            int drop_small, double drop_tol);
