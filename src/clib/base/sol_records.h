// Solution and structure records hung on a model: the continuous (sol_t),
// integer (mipsol_t) and global (gopsol_t) solutions, and the block,
// infeasibility and unboundedness records. The allocate functions size
// them from the model's current dimensions (sol_records.cpp).
#pragma once

#include "clib/base/model.h"

struct sol_t {
  double pobj, pinfeas, dinfeas, dobj;
  double ipm_pobj, ipm_pinfeas, ipm_dinfeas, ipm_dobj;
  int *cstatus;
  int *rstatus;
  double *x;       // second half of the dj block
  double *y;       // second half of the slacks block
  double *slacks;  // block of 2 x n_rows_cap
  double *dj;      // block of 2 x n_cols_cap
  double *conic_col;
  double *ipm_x;
  double *ipm_y;
  double *ipm_slacks;
  double *ipm_dj;
  double *row_work;
  int n_cols_cap, n_rows_cap;
  int n_posd_entries;
  double *posd_x;
  double *posd_s;
  int model_status;
  int basic_status;
  int ipm_status;
  int primal_status;
  int dual_status;
  double bar_iter, sim_iter, nlp_iter;
  int n_rows, n_cols;
  int n_cons_red, n_vars_red, nonzeros_red;
  int method;  // method used plus one
  lt_time_t elapsed;
  lt_time_t t_start;
  double bound_aux;
  int msw_pass;
  double msw_pobj;
  int msw_nsol;
  int msw_status;
  int sim_threads, bar_threads, nlp_threads;
  double *thread_share;
  int error_row;          // row of a numerical failure (model_status 11)
  int concurrent_code;    // concurrent optimizer that won
  int msw_best_run;
  double acond_est, bcond_est;
  double time_to_best;
  // LU factorizations of the current solve (successful, stable, total;
  // information items 21500-21502) and of passes given up and retried.
  int lufact[3];
  int lufact_acc[3];
};

struct mipsol_t {
  double ext_obj;
  double mip_obj;
  double mip_bestbound;
  double *fix_x, *fix_slacks, *fix_y, *fix_dj;  // fixed-LP solution arrays
  double *x;
  int n_posd_entries;
  double *posd_x;
  double *posd_s;
  int ext_result, ext_status;
  int MIPstatus;
  int lp_count, branch_count, active_nodes;
  double sim_iter, bar_iter, nlp_iter;
  int new_ipsol, ltype;
  int last_branch_status;
  int feasible_mark;
  double aopt_time_to_stop;
  double bound_aux;
  mipsol_t *cut_source;
  int mip_threads;
  double *thread_share;
  double trail_d1, trail_d2;
  int trail_i;
  int status_override_set;
  int status_override;
  int n_cons_red, n_vars_red, nonzeros_red, n_int_red;
  // Cut counts of the integer search, in the order of
  // VXgetCurrentMIPSolutionInfo: contradiction, objective, GUB cover,
  // lifting, flow cover, Gomory, GCD, clique, disaggregation, plant location,
  // lattice, coefficient reduction.
  int cut_count[12];
  // Cut families counted outside that list.
  int cut_knapsur_cover, cut_cardgub, cut_soft_knap, cut_lp_round, cut_perspective;
  // Constraint classes recognised by the integer search (11328-11336): GUB,
  // GLB, plant location, disaggregation, SB, integer knapsack, knapsack,
  // nonlinear, continuous.
  int cons_class[9];
  // Cached duals, reduced costs and basis of the integer solution
  int *cache_rstatus;
  int *cache_cstatus;
  double *cache_y;
  double *cache_dj;
};

struct gopsol_t {
  double gop_obj;
  double gop_bestbound;
  double *x;
  int n_posd_entries;
  double *posd_x;
  double *posd_s;
  int GOPstatus;
  double lp_count, nlp_count, mip_count, sim_iter, bar_iter, nlp_iter;
  double bb_iter, sub_iter;
  double d_aux;
  double first_time, best_time;
  int i_aux;
  int gop_threads;
  double *thread_share;
};

struct blockinfo_t {
  int *col_block;
  int *row_block;
  int n_blocks;
  int *row_stage_beg;
  int *col_stage_beg;
  int *row_block_given;
  int *col_block_given;
  int *block_nrows;
  int *block_ncols;
  int link_type;
  int *block_col_cnt;
  int *block_row_cnt;
  int *block_nnz;
  int **block_cols;
  int **block_rows;
  int *rowcol_block;
  char text1[255];
  char text2[255];
  char title[255];
};

struct iisinfo_t {
  int n_suf_rows, n_iis_rows;
  int *rows;
  int n_suf_bnds, n_iis_bnds;
  int *bnd_cols;
  int *bnd_types;
  int n_suf_ints, n_iis_ints;
  int *int_cols;
  int n_suf_sets, n_iis_sets;
  int *sets;
};

struct iusinfo_t {
  int zero;
  int level;
  int n_suf_cols, n_ius_cols;
  int *cols;
  int *aux;
};

// Number of solution rows: constraints plus the cut rows of the cut pool.
int vxi_solution_rows(const VXmodel *model);

int VXallocateSolution(pVXmodel model);
int VXreallocateSolution(pVXmodel model);
int VXdeleteSolution(sol_t **sol);
int VXallocateIPMSolution(pVXmodel model);
int VXmipallocateSolution(pVXmodel model);
int VXmipreallocateSolution(pVXmodel model);
int VXmipdeleteSolution(mipsol_t **sol);
int VXgopallocateSolution(pVXmodel model);
int VXgopreallocateSolution(pVXmodel model);
int VXgopdeleteSolution(gopsol_t **sol);
int VXallocateBlockInfo(blockinfo_t **rec, int n_rows, int n_cols);
int VXdeleteBlockInfo(blockinfo_t **rec);
int VXallocateIISInfo(pVXmodel model);
int VXdeleteIISInfo(iisinfo_t **rec);
int VXallocateIUSInfo(pVXmodel model);
int VXdeleteIUSInfo(iusinfo_t **rec);

// Post-load refresh shared by the structural loaders: marks the solution
// record loaded and resizes it, drops the integer solution (unless inside
// branch and bound) and the solver work data. Returns the resize code.
int vxi_post_load_refresh(pVXmodel model);
