// Sparse Markowitz elimination kernel and product-form eta file shared by
// the built-in column LU (core 3) and the sparse Markowitz LU (core 4).
//
// B (n x n, column j fetched through a callback) is factorized as
// P'*L*U*Q': step k pivots on row piv_row[k] and column piv_col[k]; the
// multipliers of step k form one L column eta; the rest of the pivot row
// forms row piv_row[k] of U. A product-form eta file holds basis changes
// made after the factorization. Rows index right-hand sides of forward
// solves, columns (basis positions) index their results.
#pragma once

#include <vector>

// Column callback: number of entries of column id, with its row indices and
// values (valid until the next call).
typedef int (*lu_getcol_fn)(void *user, int id, int **ind, double **val);

struct lu_kernel_opts_t {
  double droptol;     // computed entries at or below it are dropped
  double abs_pivtol;  // pivots must be larger in magnitude (and than 1e-13 * largest |entry|)
  double rel_pivtol;  // threshold relative to the row (or column) maximum
  int by_column_max;  // 1: threshold against the column maximum, 0: row maximum
  int num_candits;    // candidates examined per Markowitz search (>= 1)
};

struct lu_eta_t {
  int pos;       // replaced basis position
  int start;     // first entry in the eta arrays
  int len;       // entries after the diagonal
  double diag;   // 1 / pivot
};

struct lu_kernel_t {
  int n = 0;
  int rank = 0;
  int status = 5;  // 0 valid, 1 singular, 2 out of memory, 5 no factor
  std::vector<int> piv_row, piv_col, row_pos, col_pos;
  std::vector<double> inv_diag;  // by pivot row
  // L file: column etas of the factorization, one per pivot step.
  std::vector<int> l_start, l_idx;
  std::vector<double> l_val;
  // U by rows (indexed by pivot row) and by columns (indexed by position).
  std::vector<int> ur_start, ur_idx, uc_start, uc_idx;
  std::vector<double> ur_val, uc_val;
  // Rows and columns without a pivot after a singular factorization.
  std::vector<int> sing_rows, sing_cols;
  double amax = 0.0, umax = 1.0, dmax = 0.0, dmin = 1e30;
  int lnnz = 0, unnz = 0;
  int search_count = 0;  // Markowitz searches of the last factorization
  // Product-form eta file.
  std::vector<lu_eta_t> etas;
  std::vector<int> e_idx;
  std::vector<double> e_val;
  // Work arrays (n entries, all zero between calls).
  std::vector<double> work, work2;
  std::vector<int> mark;
};

// Factorizes the n columns callback(user, head[j]); fills the kernel and
// returns its status (0, 1 or 2). The eta file is emptied.
int lu_kernel_factor(lu_kernel_t *lu, int n, lu_getcol_fn getcol, void *user, const int *head,
                     const lu_kernel_opts_t *opts);

// Dense forward solve: x (by position) = B^-1 b (by row). b is consumed.
void lu_kernel_ftran(lu_kernel_t *lu, double *b, double *x);
// Dense backward solve: y (by row) = B^-T c (by position). c is consumed.
void lu_kernel_btran(lu_kernel_t *lu, double *c, double *y);

// Appends a basis change: position pos takes the column whose forward solve
// is alpha (dense, by position). Entries at or below droptol are not
// stored. Returns 0, 1 when |alpha[pos]| <= diag_tol, 2 out of memory.
int lu_kernel_append_eta(lu_kernel_t *lu, const double *alpha, int pos, double droptol,
                         double diag_tol);
// The same from a packed column (count entries, the pivot included).
int lu_kernel_append_eta_packed(lu_kernel_t *lu, int count, const int *ind, const double *val,
                                double pivot, int pos, double droptol);

// Gathers the entries of a dense array with magnitude above tol into a
// packed list, clearing the array; returns their number.
int lu_kernel_gather(double *dense, int n, double tol, int *ind, double *val);

// Largest magnitude of 1/pivot over inv_diag divided by the smallest.
double lu_kernel_diag_ratio(const lu_kernel_t *lu);
