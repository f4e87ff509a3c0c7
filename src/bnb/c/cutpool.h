// Cut pool of a model: the cut rows that the cut loop keeps apart from the
// model's own rows, laid into the model's LP as rows m .. m+ncuts-1 while
// in use, with per-cut attributes, slack tracking, scans and edits.
// Created empty with each model.
#pragma once

#include "bnb/c/lmat.h"

struct VXmodel;
struct lpdata_t;

struct cutpool_t {
  lmat_t *rows;        // cut i is vector i (columns in subs, coefficients in vals)
  int *col_counts;     // per model column: scratch, then cut coefficients per column
  char *type;          // 'L', 'G', 'E' ('N' only inside VXdeleteCuts)
  double *rhs;
  double *slack_bound; // largest slack of the cut's row; 1e30 none known
  double *coef_max;    // largest |coefficient| written into the cut
  char *active;        // 0 inactive, 1 active, 2 made active by VXsetCutsPermActive
  char *flag;          // bit 8 branching cut, bit 128 notouch
  char *class_code;
  int *slack_count;    // consecutive LP solutions with the cut's row basic
  int ncuts;
  int maxcuts;
  int notouch_count;
  int bound_flag;
  double bound_value;
  int col_counts_len;
  int *change_list;  // LP rows, then one type character per entry
  int change_cap;
  int n_in_lp;      // cut rows appended to the model's rows while in use
  lmat_t *col_view; // the cuts column by column (VXgetCutColPrt), rebuilt on change
};

enum : int { CUTF_BRANCH = 8, CUTF_BASISCAND = 16, CUTF_CLIQUE = 32, CUTF_NOTOUCH = 128 };
// Model option bit: the cut rows of the LP carry the active cuts only.
enum : int { VXI_OPT_CUTROWS_ACTIVE_ONLY = 65536 };

// ---- record and storage ----
// Allocates an empty cut pool; NULL when out of memory.
cutpool_t *cp_create();
// Frees the pool with all its arrays and sets the pointer to NULL.
void cp_destroy(cutpool_t **pool);
// Frees only the cut rows (a model about to be discarded).
void VXdeleteCutsVals(VXmodel *model);
// Room for add_cuts more cuts and add_nnz more coefficients. 0 or 2001.
int VXincCutpoolSpace(VXmodel *model, int add_cuts, int add_nnz);
// Trims the storage after a cut round. 0 or 2001.
int VXfixCutpoolSpace(VXmodel *model);
// Grows coefficient storage ahead of a cut of nnz coefficients.
void VXcheckFreeSpaceCutpool(VXmodel *model, int nnz);
// Appends max(extra[i], 0) empty slots to every cut i. 0 or 2001.
int VXinsertEmptySpacesCuts(VXmodel *model, const int *extra);
int VXinsertEmptySpacesCut(VXmodel *model, int cut, int count);
// Appends n cuts (coefficients beg[j] .. beg[j+1]-1 of ind/val); entries of
// magnitude at most drop_tol are dropped unless keep_all is set. 0 or 2001.
int VXaddCuts(VXmodel *model, int n, const char *active, const char *type, const int *beg,
              const double *val, double drop_tol, const int *ind, const double *rhs,
              int keep_all, int size_hint);
// One cut: 'G' for negative sense, 'E' for 0, 'L' for positive.
int cp_insert_one_cut_cutpool2(VXmodel *model, cutpool_t *pool, int nnz, const int *ind,
                               const double *val, int unused, double rhs, double drop_tol,
                               int sense);
int VXgetCutsInfo(VXmodel *model, int *ncuts, char *active_out);
// Copies cut i (each output optional); a bad index leaves all but *nnz alone.
int VXgetCut(VXmodel *model, int i, char *active, char *flag, char *class_code, char *type,
             int *nnz, int *ind, double *val, double *rhs);
// Pointers into the pool's storage, valid until the next change.
void VXgetCutPrt(VXmodel *model, int i, char *active, char *type, char *class_code, int *nnz,
                 const int **ind, const double **val, double *rhs);
// Nonzero coefficients of cut i; sense -1 'G', 1 'L', else 0.
void cp_get_cut(const cutpool_t *pool, int i, int *nnz, int *ind, double *val, double *rhs,
                int *sense);
// Listed rows of a row-wise matrix as inactive cuts typed by the LP data.
int cp_insert_cuts_cutpool(cutpool_t *pool, int count, const int *rows, const lmat_t *arow,
                           const double *rhs, const lpdata_t *lp);
int cp_insert_one_cut_cutpool(cutpool_t *pool, int nnz, const int *ind, const double *val,
                              int sense, double rhs);

// ---- cuts as rows of the model's LP ----
// Lays the cuts into the model's LP as rows m .. m+ncuts-1 for the next
// solve; nothing when there are none or they are in use already.
int VXuseCuts(VXmodel *model);
// Takes the cut rows out of the model's LP again.
int VXunuseCuts(VXmodel *model);
// Writes the cut rows (all cuts, inactive ones free: variant A; active ones
// only: variant B) as rows behind the model's own rows.
int VXinsertCuts(VXmodel *model);
int VXinsertCutsA(VXmodel *model);
int VXinsertCutsB(VXmodel *model);
// Cut entries of column col: count and the rows/values behind the column.
int VXgetCutColPrt(VXmodel *model, int col, int *count, const int **row_index,
                   const double **value);
// Cuts containing col that are slack at the current LP solution.
void cp_get_active_on_j(VXmodel *model, int col, int *count, int *cut_list);

// ---- attributes, activity and types ----
int VXsetCutsFlag(VXmodel *model, int n, const int *cuts, const char *bits);
int VXunsetCutsFlag(VXmodel *model, int n, const int *cuts, const char *bits);
int VXgetCutsFlag(VXmodel *model, int n, const int *cuts, char *out);
int VXsetCutsClass(VXmodel *model, int n, const int *cuts, const char *codes);
int VXgetCutsClass(VXmodel *model, int n, const int *cuts, char *out);
int VXgetCutsConsType(VXmodel *model, int n, const int *cuts, char *out);
int VXgetCutsRHS(VXmodel *model, int n, const int *cuts, double *out);
void cp_mark_cut_as_notouch(VXmodel *model, int cut);
int VXsetCutsActive(VXmodel *model, int n, const int *cuts);
int VXunsetCutsActive(VXmodel *model, int n, const int *cuts);
int VXsetCutsPermActive(VXmodel *model, int n, const int *cuts);
int VXmodifyCutsType(VXmodel *model, int n, const int *cuts, const char *types);
// Applies a list of LP row type changes: 2012 bad row, 2024 bad type.
int VXmodifyCutsType_prob(VXmodel *model, const int *ncuts, int e, const int *lp_rows,
                          const char *types);

// ---- slack tracking, scans and slack bounds ----
struct cp_vio_pair_t {
  int cut;
  double viol;
};
void VXresetSlackCounter(VXmodel *model);
void VXupdateSlackCounter(VXmodel *model, const int *row_status);
int VXcheckBasisSlackCounter(VXmodel *model, const int *row_status, int limit, int keep,
                             int min_len);
int cp_check_for_vio_cuts(VXmodel *model, const double *x, const double *lb, const double *ub,
                          int *out, int *count, double tol, int max_count, int len_limit);
int cp_check_for_inactive_cut(VXmodel *model, const double *x, const double *unused1,
                              const double *unused2, int cut, int any, double tol, double tol2);
int cp_check_for_inactive_cuts(VXmodel *model, const double *x, const double *lb,
                               const double *ub, cp_vio_pair_t *out, int *count, double tol,
                               int max_count, int min_len);
int cp_get_inactive_basis_cuts(VXmodel *model, int *out, int *count, int max_count, int min_len,
                               int unused, double tol, const double *x);
int cp_get_inactive_cuts(VXmodel *model, int first, int *out, int *count, int max_count,
                         int min_len, double tol, int long_len, int unused,
                         int min_slack_count, const double *x);
int cp_get_inactive_cuts_cut_class(VXmodel *model, int *out, int *count, int max_count,
                                   int mode, const double *x, double tol, char class_code);
void VXgetCutsViolation(VXmodel *model, int n, const int *cuts, const double *x, double *out,
                        int scaled);
void cp_cal_slack_bounds(VXmodel *model, int first, const double *lb, const double *ub);
double cp_cal_slack_bound(VXmodel *model, int cut, const double *lb, const double *ub);
double cp_get_slack_bound(VXmodel *model, int cut);
double cp_set_slack_bound(VXmodel *model, int cut, double value);
double cp_get_cut_coef_max(VXmodel *model, int cut);

// ---- edits and deletion ----
int VXmodifyCutsAij(VXmodel *model, int cut, int col, double value);
int VXinsertCutsAij(VXmodel *model, int cut, int col, double value);
int VXreplaceCut(VXmodel *model, int cut, int nnz, const int *ind, const double *val, char type,
                 double rhs, char class_code);
void cp_modified_cut(VXmodel *model, int cut);
int cp_modifyCut(VXmodel *model, int cut, char type, int nnz, const int *ind,
                 const double *val, double rhs, int *work);
int VXmodifyCutsRHS(VXmodel *model, int n, int *cuts, const double *rhs);
int VXdeleteCuts(VXmodel *model, int n, const int *cuts);
void VXdeleteFixed(VXmodel *model, const double *lb, const double *ub);
int cp_reduce_nnz_last_ncuts(VXmodel *model, int n_last, const double *lb, const double *ub,
                             const int *col_status, int keep_cut);
