// Matrix record of the sparse LDL' package, in column-range form, with its
// creation from column-compressed arrays.
#pragma once

// Package result codes.
#define XSF_ERR_GENERAL 10000
#define XSF_ERR_NOMEM 10001
#define XSF_ERR_FACTOR 10002
#define XSF_ERR_EMPTY_COL 10003
#define XSF_ERR_BAD_DATA 10004
#define XSF_ERR_NULL 10005
#define XSF_ERR_FILE 10006
#define XSF_ERR_DIM 10007
#define XSF_ERR_EMPTY 10008
#define XSF_ERR_NOT_SYM 10009
#define XSF_ERR_DIM2 10010
#define XSF_ERR_ZERO_DIAG 10011
#define XSF_ERR_PERM 10012
#define XSF_ERR_DUP 10013
#define XSF_ERR_RANK 10014
#define XSF_ERR_INPUT 10015

struct xsf_spmat {
  int m;      // rows
  int n;      // columns
  int *beg;   // 1-based first position of each column
  int *end;   // 1-based last position (beg - 1 when empty)
  int *idx;   // 1-based row numbers
  double *val;
  int nnz;    // stored positions
  int nlower, nupper, ndiag;  // entries below, above and on the diagonal
  int empty_rows, empty_cols;
};

// New matrix from copies of 0-based column-compressed arrays (colbeg has
// ncols + 1 entries). A square matrix with off-diagonal entries on one side
// only is completed to the symmetric matrix. NULL and *err set on failure.
xsf_spmat *xsf_spmat_new(int nrows, int ncols, int *rowind, int *colbeg, double *values, int *err);
void xsf_spmat_dispose(xsf_spmat **p);
