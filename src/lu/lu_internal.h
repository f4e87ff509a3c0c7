// Working record of the sparse LU engine and the internal routines that act on
// it. Every call loads the record from the caller's stores, works on it and
// saves it back; no state lives anywhere else.
#ifndef VARNO_LU_LU_INTERNAL_H
#define VARNO_LU_LU_INTERNAL_H

#include <cmath>
#include <cstdint>

#include "lu/basiclu.h"

// Integer and 64-bit views of double scratch regions (the depth-first stack
// lives in work1, the drop masks in the row-pivot area).
typedef lu_int __attribute__((may_alias)) lu_int_alias;
typedef uint64_t __attribute__((may_alias)) lu_mask_alias;

// A broken internal invariant. It never leaves the engine: the entry points
// catch it, invalidate the factorization and return BASICLU_BAD_CALL.
struct lu_invariant_error {
  const char* file;
  int line;
  const char* cond;
};

[[noreturn]] void lu_fail(const char* file, int line, const char* cond);

#define LU_CHECK(cond)                                    \
  do {                                                    \
    if (__builtin_expect(!(cond), 0)) lu_fail(__FILE__, __LINE__, #cond); \
  } while (0)

struct lu {
  // parameters (loaded only)
  lu_int Lmem, Umem, Wmem;
  double drop_tol, abs_pivot_tol, rel_pivot_tol;
  lu_int singleton_order, search_length, line_pad;
  double line_stretch, compress_fraction, sparse_density;
  lu_int row_search;

  lu_int m;
  lu_int Lmem_needed, Umem_needed, Wmem_needed;

  lu_int nupdate, nforrest, nfactor, nupdate_all, nforrest_all, nperm_all;
  lu_int Lnz, Unz, Enz;
  double min_abs_pivot, max_abs_pivot;
  double max_abs_eta;
  double work_since_factor, factor_cost;
  double time_factor, time_solve, time_update, time_factor_all, time_solve_all,
      time_update_all;
  lu_int Lops, Uops, Eops;
  double condest_L, condest_U;
  double Lnorm, Unorm, Linv_normest, Uinv_normest;
  double onenorm, infnorm, residual;
  lu_int Bnz, rank, bump_size, bump_nz, nsearched, nline_moves, ncompress, elim_ops;
  double time_singletons, time_search, time_elim, update_pivot_error;
  lu_int stage, pivot_row, pivot_col, column_prepared, row_prepared, marker_value, pivotlen,
      ndropped, colnz_start, rownz_start;

  // factor arrays, passed anew on every call
  lu_int *Lindex, *Uindex, *Windex;
  double *Lvalue, *Uvalue, *Wvalue;

  // views into istore; two names where a region has two uses
  lu_int *colcount_flink, *pivotcol;
  lu_int *colcount_blink, *pivotrow;
  lu_int *rowcount_flink, *Ebegin, *Erow;
  lu_int *rowcount_blink, *iwork1;
  lu_int *Wbegin, *Lbegin;
  lu_int *Wend, *Ltbegin;
  lu_int *Wflink, *Ltbegin_p;
  lu_int *Wblink, *p;
  lu_int *pinv, *pmap;
  lu_int *qinv, *qmap;
  lu_int *Lbegin_p;
  lu_int *Ubegin;
  lu_int *iwork0, *marked;

  // views into xstore; colmax is col_pivot while a factorization runs
  double *work0, *work1, *col_pivot, *colmax, *row_pivot;
};

// Instance frame.
lu_int lu_load(struct lu* th, lu_int* istore, double* xstore, lu_int* Li, double* Lx,
               lu_int* Ui, double* Ux, lu_int* Wi, double* Wx);
lu_int lu_save(const struct lu* th, lu_int* istore, double* xstore, lu_int status);
void lu_reset(struct lu* th);
void lu_initialize(lu_int m, lu_int* istore, double* xstore);
// Marks the factorization invalid after a broken invariant and returns BASICLU_BAD_CALL.
lu_int lu_internal_failure(struct lu* th);

// Timer (wall clock, microsecond resolution).
struct lu_timer {
  double t[2];
};
void lu_tic(double tic[2]);
double lu_toc(const double tic[2]);

// Doubly linked lists sharing link arrays.
inline void lu_list_init(lu_int* flink, lu_int* blink, lu_int nelem, lu_int nlist,
                         lu_int* min_list) {
  for (lu_int i = 0; i < nelem + nlist; i++) flink[i] = blink[i] = i;
  if (min_list) *min_list = nlist > 0 ? nlist : 0;
}
void lu_list_add(lu_int elem, lu_int list, lu_int* flink, lu_int* blink);
inline void lu_list_remove(lu_int* flink, lu_int* blink, lu_int elem) {
  flink[blink[elem]] = flink[elem];
  blink[flink[elem]] = blink[elem];
  flink[elem] = elem;
  blink[elem] = elem;
}
inline void lu_list_move(lu_int elem, lu_int list, lu_int* flink, lu_int* blink) {
  lu_list_remove(flink, blink, elem);
  lu_list_add(elem, list, flink, blink);
}
void lu_list_swap(lu_int* flink, lu_int* blink, lu_int e1, lu_int e2);

// Line files.
void lu_file_empty(lu_int nlines, lu_int* begin, lu_int* end, lu_int* next, lu_int* prev,
                   lu_int fmem);
void lu_file_reappend(lu_int line, lu_int nlines, lu_int* begin, lu_int* end, lu_int* next,
                      lu_int* prev, lu_int* index, double* value, lu_int extra_space);
lu_int lu_file_compress(lu_int nlines, lu_int* begin, lu_int* end, const lu_int* next,
                        lu_int* index, double* value, double stretch, lu_int pad);
lu_int lu_file_diff(lu_int nrow, const lu_int* begin_row, const lu_int* end_row,
                    const lu_int* begin_col, const lu_int* end_col, const lu_int* index,
                    const double* value);
void lu_garbage_perm(struct lu* th);

// Factorization stages.
lu_int lu_singletons(struct lu* th, const lu_int* Bbegin, const lu_int* Bend, const lu_int* Bi,
                     const double* Bx);
lu_int lu_setup_bump(struct lu* th, const lu_int* Bbegin, const lu_int* Bend, const lu_int* Bi,
                     const double* Bx);
lu_int lu_factorize_bump(struct lu* th);
lu_int lu_markowitz(struct lu* th);
lu_int lu_pivot(struct lu* th);
// Takes column j out of the bump (its entries leave every row; it goes to list 0).
void lu_remove_col(struct lu* th, lu_int j);
lu_int lu_build_factors(struct lu* th);
void lu_residual_test(struct lu* th, const lu_int* Bbegin, const lu_int* Bend, const lu_int* Bi,
                      const double* Bx);
void lu_matrix_norm(struct lu* th, const lu_int* Bbegin, const lu_int* Bend, const lu_int* Bi,
                    const double* Bx);
double lu_condest(lu_int m, const lu_int* Ubegin, const lu_int* Ui, const double* Ux,
                  const double* pivot, const lu_int* perm, int upper, double* work,
                  double* norm, double* norminv);
double lu_normest(lu_int m, const lu_int* Ubegin, const lu_int* Ui, const double* Ux,
                  const double* pivot, const lu_int* perm, int upper, double* work);

// Triangular solves.
lu_int lu_dfs(lu_int i, const lu_int* begin, const lu_int* end, const lu_int* index, lu_int top,
              lu_int* xi, lu_int_alias* pstack, lu_int* marked, lu_int M);
lu_int lu_solve_symbolic(lu_int m, const lu_int* begin, const lu_int* end, const lu_int* index,
                         lu_int nrhs, const lu_int* irhs, lu_int* ilhs, lu_int_alias* pstack,
                         lu_int* marked, lu_int M);
lu_int lu_solve_triangular(lu_int nz_symb, const lu_int* pattern_symb, const lu_int* begin,
                           const lu_int* end, const lu_int* index, const double* value,
                           const double* pivot, double droptol, double* lhs, lu_int* pattern,
                           lu_int* p_flops);
void lu_solve_dense(struct lu* th, const double* rhs, double* lhs, char trans);
void lu_solve_sparse(struct lu* th, lu_int nrhs, const lu_int* irhs, const double* xrhs,
                     lu_int* p_nlhs, lu_int* ilhs, double* lhs, char trans);
lu_int lu_solve_for_update(struct lu* th, lu_int nrhs, const lu_int* irhs, const double* xrhs,
                           lu_int* p_nlhs, lu_int* ilhs, double* lhs, char trans);
lu_int lu_update(struct lu* th, double xtbl);

// Truncation toward zero of a product that feeds an integer size; saturates
// instead of overflowing and maps NaN to 0.
inline lu_int lu_trunc(double x) {
  if (!(x == x)) return 0;
  if (x >= 2147483647.0) return 2147483647;
  if (x <= -2147483647.0) return -2147483647;
  return (lu_int)x;
}

// Counter addition that saturates instead of overflowing.
inline lu_int lu_add_sat(lu_int a, long b) {
  long s = (long)a + b;
  return s > 2147483647L ? 2147483647 : (lu_int)s;
}

// Sparse threshold: (int)(m * density).
inline lu_int lu_sparse_limit(lu_int m, double density) { return lu_trunc(m * density); }

#endif
