// Instance of the sparse LU engine: loading the working record from the two
// stores, saving results back, resetting before a factorization, and the small
// list and timer helpers every unit shares.
#include <sys/time.h>

#include <cstddef>
#include <cstdio>

#include "lu/lu_internal.h"

void lu_fail(const char* file, int line, const char* cond) {
  throw lu_invariant_error{file, line, cond};
}

lu_int lu_internal_failure(struct lu* th) {
  // The factors may be half rewritten: nothing may use them until a new
  // factorization starts from scratch.
  th->nupdate = -1;
  th->stage = 0;
  th->column_prepared = -1;
  th->row_prepared = -1;
  th->pivot_row = -1;
  th->pivot_col = -1;
  return BASICLU_BAD_CALL;
}

void lu_tic(double tic[2]) {
  struct timeval tv;
  gettimeofday(&tv, nullptr);
  tic[0] = (double)tv.tv_sec;
  tic[1] = (double)tv.tv_usec;
}

double lu_toc(const double tic[2]) {
  struct timeval tv;
  gettimeofday(&tv, nullptr);
  return ((double)tv.tv_sec - tic[0]) + 1e-6 * ((double)tv.tv_usec - tic[1]);
}

void lu_list_add(lu_int elem, lu_int list, lu_int* flink, lu_int* blink) {
  LU_CHECK(flink[elem] == elem);
  LU_CHECK(blink[elem] == elem);
  lu_int tail = blink[list];
  flink[tail] = elem;
  blink[list] = elem;
  blink[elem] = tail;
  flink[elem] = list;
}

void lu_list_swap(lu_int* flink, lu_int* blink, lu_int e1, lu_int e2) {
  lu_int e1next = flink[e1], e2next = flink[e2];
  lu_int e1prev = blink[e1], e2prev = blink[e2];
  if (e1next == e2) {  // e1 directly before e2
    flink[e1prev] = e2;
    blink[e2] = e1prev;
    flink[e2] = e1;
    blink[e1] = e2;
    flink[e1] = e2next;
    blink[e2next] = e1;
  } else if (e2next == e1) {
    flink[e2prev] = e1;
    blink[e1] = e2prev;
    flink[e1] = e2;
    blink[e2] = e1;
    flink[e2] = e1next;
    blink[e1next] = e2;
  } else {
    flink[e1prev] = e2;
    blink[e2] = e1prev;
    flink[e2] = e1next;
    blink[e1next] = e2;
    flink[e2prev] = e1;
    blink[e1] = e2prev;
    flink[e1] = e2next;
    blink[e2next] = e1;
  }
}

lu_int lu_load(struct lu* th, lu_int* istore, double* xstore, lu_int* Li, double* Lx,
               lu_int* Ui, double* Ux, lu_int* Wi, double* Wx) {
  if (!istore || istore[0] != BASICLU_HASH || !xstore || !(xstore[0] == BASICLU_HASH))
    return BASICLU_BAD_STORE;
  const double* x = xstore;
  th->Lmem = lu_trunc(x[BASICLU_LMEM]);
  th->Umem = lu_trunc(x[BASICLU_UMEM]);
  th->Wmem = lu_trunc(x[BASICLU_WMEM]);
  th->drop_tol = x[BASICLU_DROP_TOLERANCE];
  th->abs_pivot_tol = x[BASICLU_ABS_PIVOT_TOLERANCE];
  th->rel_pivot_tol = x[BASICLU_REL_PIVOT_TOLERANCE];
  if (th->rel_pivot_tol > 1.0) th->rel_pivot_tol = 1.0;
  th->singleton_order = lu_trunc(x[BASICLU_SINGLETON_ORDER]);
  th->search_length = lu_trunc(x[BASICLU_SEARCH_LENGTH]);
  th->line_pad = lu_trunc(x[BASICLU_LINE_PAD]);
  th->line_stretch = x[BASICLU_LINE_STRETCH];
  th->compress_fraction = x[BASICLU_COMPRESS_FRACTION];
  th->sparse_density = x[BASICLU_SPARSE_DENSITY];
  th->row_search = x[BASICLU_ROW_SEARCH] != 0 ? 1 : 0;  // NaN counts as nonzero

  th->m = lu_trunc(x[BASICLU_DIM]);
  if (th->m <= 0 || th->m > BASICLU_MAX_DIM) return BASICLU_BAD_STORE;
  th->Lmem_needed = th->Umem_needed = th->Wmem_needed = 0;

  th->nupdate = lu_trunc(x[BASICLU_NUPDATE]);
  th->nforrest = lu_trunc(x[BASICLU_NFORREST]);
  th->nfactor = lu_trunc(x[BASICLU_NFACTOR]);
  th->nupdate_all = lu_trunc(x[BASICLU_NUPDATE_ALL]);
  th->nforrest_all = lu_trunc(x[BASICLU_NFORREST_ALL]);
  th->nperm_all = lu_trunc(x[BASICLU_NPERM_ALL]);
  th->Lnz = lu_trunc(x[BASICLU_LNZ]);
  th->Unz = lu_trunc(x[BASICLU_UNZ]);
  th->Enz = lu_trunc(x[BASICLU_ENZ]);
  th->min_abs_pivot = x[BASICLU_MIN_ABS_PIVOT];
  th->max_abs_pivot = x[BASICLU_MAX_ABS_PIVOT];
  th->max_abs_eta = x[BASICLU_MAX_ABS_ETA];
  th->work_since_factor = x[BASICLU_WORK_SINCE_FACTOR];
  th->factor_cost = x[BASICLU_FACTOR_COST];
  th->time_factor = x[BASICLU_TIME_FACTOR];
  th->time_solve = x[BASICLU_TIME_SOLVE];
  th->time_update = x[BASICLU_TIME_UPDATE];
  th->time_factor_all = x[BASICLU_TIME_FACTOR_ALL];
  th->time_solve_all = x[BASICLU_TIME_SOLVE_ALL];
  th->time_update_all = x[BASICLU_TIME_UPDATE_ALL];
  th->Lops = lu_trunc(x[BASICLU_SOLVE_OPS_L]);
  th->Uops = lu_trunc(x[BASICLU_SOLVE_OPS_U]);
  th->Eops = lu_trunc(x[BASICLU_SOLVE_OPS_E]);
  th->condest_L = x[BASICLU_CONDEST_L];
  th->condest_U = x[BASICLU_CONDEST_U];
  th->Lnorm = x[BASICLU_NORM_L];
  th->Unorm = x[BASICLU_NORM_U];
  th->Linv_normest = x[BASICLU_NORMEST_LINV];
  th->Uinv_normest = x[BASICLU_NORMEST_UINV];
  th->onenorm = x[BASICLU_ONENORM];
  th->infnorm = x[BASICLU_INFNORM];
  th->residual = x[BASICLU_RESIDUAL];
  th->Bnz = lu_trunc(x[BASICLU_MATRIX_NZ]);
  th->rank = lu_trunc(x[BASICLU_RANK]);
  th->bump_size = lu_trunc(x[BASICLU_BUMP_SIZE]);
  th->bump_nz = lu_trunc(x[BASICLU_BUMP_NZ]);
  th->nsearched = lu_trunc(x[BASICLU_NSEARCHED]);
  th->nline_moves = lu_trunc(x[BASICLU_NLINE_MOVES]);
  th->ncompress = lu_trunc(x[BASICLU_NCOMPRESS]);
  th->elim_ops = lu_trunc(x[BASICLU_ELIM_OPS]);
  th->time_singletons = x[BASICLU_TIME_SINGLETONS];
  th->time_search = x[BASICLU_TIME_SEARCH];
  th->time_elim = x[BASICLU_TIME_ELIM];
  th->update_pivot_error = x[BASICLU_UPDATE_PIVOT_ERROR];
  th->stage = lu_trunc(x[BASICLU_STAGE]);
  th->pivot_row = lu_trunc(x[BASICLU_PIVOT_ROW]);
  th->pivot_col = lu_trunc(x[BASICLU_PIVOT_COL]);
  th->column_prepared = lu_trunc(x[BASICLU_COLUMN_PREPARED]);
  th->row_prepared = lu_trunc(x[BASICLU_ROW_PREPARED]);
  th->marker_value = lu_trunc(x[BASICLU_MARKER_VALUE]);
  th->pivotlen = lu_trunc(x[BASICLU_PIVOTLEN]);
  th->ndropped = lu_trunc(x[BASICLU_NDROPPED]);
  th->colnz_start = lu_trunc(x[BASICLU_COLNZ_START]);
  th->rownz_start = lu_trunc(x[BASICLU_ROWNZ_START]);

  th->Lindex = Li;
  th->Lvalue = Lx;
  th->Uindex = Ui;
  th->Uvalue = Ux;
  th->Windex = Wi;
  th->Wvalue = Wx;

  const lu_int m = th->m;
  th->colcount_flink = th->pivotcol = istore + 1;
  th->colcount_blink = th->pivotrow = istore + 1 + (2 * m + 2);
  th->rowcount_flink = th->Ebegin = istore + 1 + 2 * (2 * m + 2);
  th->Erow = th->Ebegin + m + 1;
  th->rowcount_blink = th->iwork1 = istore + 1 + 3 * (2 * m + 2);
  th->Wbegin = istore + 1 + 4 * (2 * m + 2);
  th->Lbegin = th->Wbegin + m + 1;
  th->Wend = th->Wbegin + (2 * m + 1);
  th->Ltbegin = th->Wend + m + 1;
  th->Wflink = th->Wend + (2 * m + 1);
  th->Ltbegin_p = th->Wflink + m + 1;
  th->Wblink = th->Wflink + (2 * m + 1);
  th->p = th->Wblink + m + 1;
  th->pinv = th->pmap = th->Wblink + (2 * m + 1);
  th->qinv = th->qmap = th->pinv + m;
  th->Lbegin_p = th->qinv + m;
  th->Ubegin = th->Lbegin_p + m + 1;
  th->iwork0 = th->marked = th->Ubegin + m + 1;

  th->work0 = xstore + 512;
  th->work1 = th->work0 + m;
  th->col_pivot = th->colmax = th->work1 + m;
  th->row_pivot = th->col_pivot + m;

  if (th->marker_value > 2147483643 || th->marker_value < 0) {
    for (lu_int i = 0; i < m; i++) th->marked[i] = 0;
    th->marker_value = 0;
  }
  if (th->nupdate >= 0)
    th->Wend[m] = th->Wmem;
  else
    th->Wend[2 * m] = th->Wmem;
  return BASICLU_OK;
}

lu_int lu_save(const struct lu* th, lu_int* istore, double* xstore, lu_int status) {
  (void)istore;
  double* x = xstore;
  x[BASICLU_STATUS] = status;
  x[BASICLU_LMEM_NEEDED] = th->Lmem_needed;
  x[BASICLU_UMEM_NEEDED] = th->Umem_needed;
  x[BASICLU_WMEM_NEEDED] = th->Wmem_needed;
  x[BASICLU_NUPDATE] = th->nupdate;
  x[BASICLU_NFORREST] = th->nforrest;
  x[BASICLU_NFACTOR] = th->nfactor;
  x[BASICLU_NUPDATE_ALL] = th->nupdate_all;
  x[BASICLU_NFORREST_ALL] = th->nforrest_all;
  x[BASICLU_NPERM_ALL] = th->nperm_all;
  x[BASICLU_LNZ] = th->Lnz;
  x[BASICLU_UNZ] = th->Unz;
  x[BASICLU_ENZ] = th->Enz;
  x[BASICLU_MIN_ABS_PIVOT] = th->min_abs_pivot;
  x[BASICLU_MAX_ABS_PIVOT] = th->max_abs_pivot;
  x[BASICLU_WORK_RATIO] = th->work_since_factor / th->factor_cost;
  x[BASICLU_TIME_FACTOR] = th->time_factor;
  x[BASICLU_TIME_SOLVE] = th->time_solve;
  x[BASICLU_TIME_UPDATE] = th->time_update;
  x[BASICLU_TIME_FACTOR_ALL] = th->time_factor_all;
  x[BASICLU_TIME_SOLVE_ALL] = th->time_solve_all;
  x[BASICLU_TIME_UPDATE_ALL] = th->time_update_all;
  x[BASICLU_SOLVE_OPS_L] = th->Lops;
  x[BASICLU_SOLVE_OPS_U] = th->Uops;
  x[BASICLU_SOLVE_OPS_E] = th->Eops;
  x[BASICLU_CONDEST_L] = th->condest_L;
  x[BASICLU_CONDEST_U] = th->condest_U;
  x[BASICLU_MAX_ABS_ETA] = th->max_abs_eta;
  x[BASICLU_NORM_L] = th->Lnorm;
  x[BASICLU_NORM_U] = th->Unorm;
  x[BASICLU_NORMEST_LINV] = th->Linv_normest;
  x[BASICLU_NORMEST_UINV] = th->Uinv_normest;
  x[BASICLU_ONENORM] = th->onenorm;
  x[BASICLU_INFNORM] = th->infnorm;
  x[BASICLU_MATRIX_NZ] = th->Bnz;
  x[BASICLU_RANK] = th->rank;
  x[BASICLU_BUMP_SIZE] = th->bump_size;
  x[BASICLU_BUMP_NZ] = th->bump_nz;
  x[BASICLU_NSEARCHED] = th->nsearched;
  x[BASICLU_NLINE_MOVES] = th->nline_moves;
  x[BASICLU_NCOMPRESS] = th->ncompress;
  x[BASICLU_ELIM_OPS] = th->elim_ops;
  x[BASICLU_TIME_SINGLETONS] = th->time_singletons;
  x[BASICLU_TIME_SEARCH] = th->time_search;
  x[BASICLU_TIME_ELIM] = th->time_elim;
  x[BASICLU_RESIDUAL] = th->residual;
  x[BASICLU_UPDATE_PIVOT_ERROR] = th->update_pivot_error;
  x[BASICLU_STAGE] = th->stage;
  x[BASICLU_COLUMN_PREPARED] = th->column_prepared;
  x[BASICLU_ROW_PREPARED] = th->row_prepared;
  x[BASICLU_PIVOT_ROW] = th->pivot_row;
  x[BASICLU_PIVOT_COL] = th->pivot_col;
  x[BASICLU_NDROPPED] = th->ndropped;
  x[BASICLU_COLNZ_START] = th->colnz_start;
  x[BASICLU_ROWNZ_START] = th->rownz_start;
  x[BASICLU_MARKER_VALUE] = th->marker_value;
  x[BASICLU_WORK_SINCE_FACTOR] = th->work_since_factor;
  x[BASICLU_FACTOR_COST] = th->factor_cost;
  x[BASICLU_PIVOTLEN] = th->pivotlen;
  return status;
}

void lu_reset(struct lu* th) {
  th->nupdate = -1;
  th->nforrest = 0;
  th->Lnz = th->Unz = th->Enz = 0;
  th->Lops = th->Uops = th->Eops = 0;
  th->min_abs_pivot = th->max_abs_pivot = th->max_abs_eta = 0.0;
  th->work_since_factor = 0.0;
  th->factor_cost = 1.0;
  th->time_factor = th->time_solve = th->time_update = 0.0;
  th->condest_L = th->condest_U = 0.0;
  th->Lnorm = th->Unorm = th->Linv_normest = th->Uinv_normest = 0.0;
  th->onenorm = th->infnorm = th->residual = 0.0;
  th->Bnz = th->rank = th->bump_size = th->bump_nz = 0;
  th->nsearched = th->nline_moves = th->ncompress = th->elim_ops = 0;
  th->time_singletons = th->time_search = th->time_elim = th->update_pivot_error = 0.0;
  th->stage = 0;
  th->pivot_row = th->pivot_col = -1;
  th->column_prepared = th->row_prepared = -1;
  th->marker_value = 0;
  th->pivotlen = 0;
  th->ndropped = 0;
  th->colnz_start = th->rownz_start = 1;
  const lu_int m = th->m;
  th->Wend[2 * m] = th->Wmem;
  for (lu_int i = 0; i < m; i++) th->iwork0[i] = 0;
  for (lu_int i = 0; i < m; i++) th->work0[i] = 0.0;
}

void lu_initialize(lu_int m, lu_int* istore, double* xstore) {
  istore[0] = BASICLU_HASH;
  xstore[0] = BASICLU_HASH;
  xstore[BASICLU_LMEM] = 0;
  xstore[BASICLU_UMEM] = 0;
  xstore[BASICLU_WMEM] = 0;
  xstore[BASICLU_DROP_TOLERANCE] = 1e-20;
  xstore[BASICLU_ABS_PIVOT_TOLERANCE] = 1e-14;
  xstore[BASICLU_REL_PIVOT_TOLERANCE] = 0.1;
  xstore[BASICLU_SINGLETON_ORDER] = 1;
  xstore[BASICLU_SEARCH_LENGTH] = 3;
  xstore[BASICLU_LINE_PAD] = 4;
  xstore[BASICLU_LINE_STRETCH] = 0.3;
  xstore[BASICLU_COMPRESS_FRACTION] = 0.5;
  xstore[BASICLU_SPARSE_DENSITY] = 0.05;
  xstore[13] = 0;
  xstore[BASICLU_ROW_SEARCH] = 1;
  xstore[BASICLU_DIM] = m;
  xstore[BASICLU_NFACTOR] = 0;
  xstore[BASICLU_NUPDATE_ALL] = 0;
  xstore[BASICLU_NFORREST_ALL] = 0;
  xstore[BASICLU_NPERM_ALL] = 0;
  xstore[BASICLU_TIME_FACTOR_ALL] = 0;
  xstore[BASICLU_TIME_SOLVE_ALL] = 0;
  xstore[BASICLU_TIME_UPDATE_ALL] = 0;
  xstore[BASICLU_STAGE] = 0;
  xstore[BASICLU_MARKER_VALUE] = 0;
  xstore[BASICLU_NUPDATE] = -1;

  struct lu th;
  lu_load(&th, istore, xstore, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  lu_reset(&th);
  lu_save(&th, istore, xstore, BASICLU_OK);
}

lu_int basiclu_initialize(lu_int m, lu_int* istore, double* xstore) {
  if (!istore || !xstore) return BASICLU_NULL_ARGUMENT;
  if (m <= 0 || m > BASICLU_MAX_DIM) return BASICLU_BAD_ARGUMENT;
  lu_initialize(m, istore, xstore);
  return BASICLU_OK;
}

lu_int basiclu_get_version(lu_int* major, lu_int* minor, lu_int* patch) {
  if (!major || !minor || !patch) return BASICLU_NULL_ARGUMENT;
  *major = 2;
  *minor = 2;
  *patch = 4;
  return BASICLU_OK;
}

const char* basiclu_get_version_string() {
  static char buf[16];
  static const bool done = [] {
    std::snprintf(buf, sizeof buf, "%d.%d.%d", 2, 2, 4);
    return true;
  }();
  (void)done;
  return buf;
}

const char* basiclu_get_githash() { return "30f2c71"; }
