// Working LP data record of branch and bound, MIP presolve, probing and the
// MIP heuristics: the matrix column- and row-wise, the sparse objective, row
// and column flags and classes, and the kept activity bounds of every row.
#pragma once

#include <cstdint>

#include "bnb/c/lmat.h"

struct VXmodel;

// Row sense codes (`row_sense_code`).
enum { LPD_SENSE_LE = 1, LPD_SENSE_GE = -1, LPD_SENSE_EQ = 0, LPD_SENSE_FREE = -2 };

// Row flag bits owned by the record and its activity bounds.
enum : int {
  LPD_ROW_STALE = 0x02,    // activity bounds must be recomputed
  LPD_ROW_NOUPD = 0x04,    // row takes no part in updates
  LPD_ROW_NL = 0x10,       // nonlinear row
  LPD_ROW_BIGSTEP = 0x40,  // a large or fractional step was applied
};

// Column flag bits set while building the record.
enum : int {
  LPD_COL_NL = 0x10,          // quadratic, nonlinear, conic or semidefinite member
  LPD_COL_CONE_HEAD = 0x200,  // head member of a cone
  LPD_COL_CONE = 0x400,       // other cone member
  LPD_COL_POSD = 0x1000000,   // semidefinite block member
};

// Finite cut-offs of column bounds: doubles strictly inside +-1e28, ints in
// [-2147483645, 2147483644]. Removed bounds are written as +-1e30.
constexpr double LPD_INF = 1e28;
constexpr double LPD_BIG = 1e30;
constexpr int LPD_INT_LO_MIN = -2147483645;  // smallest finite int lower bound
constexpr int LPD_INT_UP_INF = 2147483645;   // int upper bounds from here on are infinite

struct lpdata_t {
  lmat_t *acol;
  lmat_t *arow;
  lmat_t *aux_mat;
  int *obj_ind;
  double *obj_val;
  int obj_nnz;
  std::uint32_t obj_flags;
  int obj_nterm;
  int obj_slack_up_nfin;
  int obj_slack_lo_nfin;
  int obj_nupd;
  double obj_slack_lo;
  double obj_slack_up;
  double *obj_dense;
  VXmodel *obj_model;
  int nl_obj_terms;
  double obj_absmax;
  double obj_abslast;
  double obj_step;
  int *iwork;
  int iwork_len;
  int *row_spare;
  unsigned char *row_class;
  unsigned char *row_type;
  int *row_aux;
  int row_aux_cnt;
  std::uint16_t *col_class;
  void *par_buf;
  int *row_ilist;
  int *row_ilist_end;
  int obj_sense;
  double obj_sign;
  int ncols;
  int nrows;
  int ncones;
  int nposd;
  int nnz;
  int maxrows;
  int maxextracols;
  int nextracols;
  double obj_const;
  double zero_tol;
  int has_acol;
  int has_arow;
  int has_nnz;
  double *lb_copy;
  double *ub_copy;
  double *rhs_copy;
  char *type_copy;
  lmat_t *acol_saved;
  int *slack_up_nfin;
  int *slack_lo_nfin;
  int *row_nterm;
  int *row_flags;
  double *slack_lo;
  double *slack_up;
  double *row_absmax;
  int *row_nupd;
  int nrows_stale;
  int *col_flags;
  int *row_nlflags;
  int nnlrows;
  int is_nonlinear;
  int nqterms;
  int ncone_members;
  int nposd_members;
  int convex;
  int nobjgroups;
  int *col_objgroup;
  int *objgroup_cols;
  int ndropped;
  int *removed_pairs;
  double coef_range;
  int coef_range_row;
  VXmodel *model;
  int *row_sense_code;  // first block of iwork: one code per row (m+E)
};

// Builds the record from the model (see the field comments above). 0, the
// model query's code, 2015 for a failed data query or 2001.
int lpdata_allocate(VXmodel *model, int keep_copies, int with_bounds, lpdata_t *lp,
                    int extra_rows, int extra_cols, double tol, int extra_nnz, int unit_nl,
                    int with_groups);
// Fills only the sizes, objective sense, sign and constant, nnz, convexity,
// zero tolerance and model; no arrays.
int lpdata_set_dim(VXmodel *model, lpdata_t *lp, double tol);
// Frees every array and the four matrices, then zeroes the record. Returns 0.
int lpdata_delete(lpdata_t *lp);
void lpdata_delete_a(lpdata_t *lp);
void lpdata_delete_arow(lpdata_t *lp);
// 1 when arow exists or could be rebuilt from the model, else 0.
int lpdata_create_arow(lpdata_t *lp);
void lpdata_delete_acol(lmat_t **acol);
// 1 when acol exists or could be built as the transpose of arow, else 0.
int lpdata_create_acol(lpdata_t *lp);

// Entry of the objective magnitude sort.
struct lpd_wsort_t {
  int col;
  float w;
};
// Comparator over lpd_wsort_t by magnitude, no tie-break.
int compare_w_sort(const void *a, const void *b);
