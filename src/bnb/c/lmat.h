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
  int *subs;     // index of each entry (a negative k marks index ~k)
  double *vals;  // value of each entry; NULL for a pattern-only matrix
};

// New matrix of nvec vectors (capacity maxnvec, maxnnz entries), zeroed;
// NULL when maxnvec < nvec or memory runs out. maxnnz -1 gives a dense
// nvec-by-nvec block (nvec*nvec + 1 values, no adjlist or subs), -2 a packed
// upper triangle (nvec*(nvec + 1) values), other negative values no arrays.
lmat_t *lmat_make(int nvec, int maxnvec, int maxnnz);
// The same without a value array (NULL for a negative maxnnz).
lmat_t *lmat_make_novals(int nvec, int maxnvec, int maxnnz);
// Frees the list matrix and its arrays and sets the pointer to NULL.
void lmat_destroy(lmat_t **mat);
// Vector capacity to newmax: 1, or 0 when newmax < nvec or memory runs out.
int lmat_resize_maxnvec(lmat_t *A, int newmax);
// Resizes the entry storage to exactly newmax cells: 1, or 0 when newmax is
// below the entries in use or memory runs out (matrix unchanged).
int lmat_resize_nnz(lmat_t *A, int newmax);
// Sets the vector count; new vectors are empty. 0 when n is out of range.
int lmat_set_nvec(lmat_t *A, int n);
// Fills T (nvec set to the index count, enough capacity) with the transpose
// of A; a too small T or an index out of range is logged and transposes
// nothing.
void lmat_transpose(const lmat_t *A, lmat_t *T);
// Removes zero-valued entries and shrinks the capacity to what is left.
void lmat_compress_a(lmat_t *A);
// Leaves max(extra[i], 0) free slots (index 0, value 0.0) after vector i.
// 1, or 0 when growing fails (matrix unchanged).
int lmat_insert_emptyspaces_a(lmat_t *A, const int *extra);
// Logs the first entry whose index is not below bound.
void lmat_check_a(const lmat_t *A, int bound, const char *where);
// Debugging prints to standard output: the matrix as a dense table (0 or
// 2001), and the raw arrays.
int lmat_dump(const lmat_t *A, const char *where);
void lmat_dump_raw(const lmat_t *A, const char *where);

// Column-wise copy of the model's linear matrix with room for extra columns
// and entries. An entry is kept when |a| > drop_tol, when drop_tol and
// drop_small are both 0, or at a nonlinear position (as 1.0 when unit_nl is
// set and |a| <= drop_tol); *ndropped counts the others. NULL on failure or
// for a model without columns.
lmat_t *lmat_get_acol_model(VXmodel *model, int extra_cols, int extra_nnz, int unit_nl,
                            int drop_small, int *ndropped, double drop_tol);
// Row-wise copy with room for extra rows and entries, columns ascending in
// each row; with drop_small set, entries of magnitude at most drop_tol are
// left out (a nonlinear model keeps its nonlinear positions). NULL on failure.
lmat_t *lmat_get_arow_model(VXmodel *model, int extra_rows, int extra_nnz, int with_vals,
                            int drop_small, double drop_tol);
// Row-wise matrix of the nonlinear positions only; NULL on failure or for
// a model without rows.
lmat_t *lmat_get_arow_model_nlp(VXmodel *model, int with_vals);
