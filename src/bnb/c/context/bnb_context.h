// State of one branch-and-bound run: the LP model the search edits, its LP
// and integer data, the node pool and open-node heap(s), incumbent and
// global bound, the run's parameters and counters. Members are laid out in
// the record's order; members owned by code not built yet join as it lands.
#pragma once

#include "bnb/c/ipdata.h"
#include "bnb/c/lpdata/lpdata.h"
#include "bnb/c/tree/basis_pool.h"
#include "bnb/c/tree/heap.h"
#include "bnb/c/tree/node.h"

struct VXmodel;

// Solution of the last LP solved on the context's LP model: objective,
// primal values, row slacks, reduced costs and duals (one main block owned
// by x), and the interior-point companion. Loading and unloading come with
// the node LP code.
struct bnb_solution_t {
  double obj;
  double *x;
  double *slack;
  double *redcost;
  double *dual;
  double dinf;
  int ncols;
  int nrows;
  int ncuts;
  double lpbound;
  int lpbound_invalid;
  int keep_ipm;
  int has_ipm;
  int ipm_status;
  double ipm_dist;
  double ipm_dobj;
  double *ipm_x;
  double *ipm_redcost;
  double *ipm_dual;
  double ipm_pinf;
  double ipm_dinf;
};

struct bnb_context_t {
  bnb_heap_t node_heap;
  double *loop_dwork;
  double incumbent_obj;  // model's own sense
  double obj_step;
  double obj_step_scale;
  double cutoff_obj;  // minimisation form
  double round_obj;
  double global_bound;  // minimisation form
  double max_global_bound;
  double bound_limit;
  double obj_norm;
  double incumbent_distance_sum;
  VXmodel *lp_model;    // borrowed
  VXmodel *orig_model;  // borrowed, may be NULL
  lpdata_t lpdata;
  ipdata_t ipdata;
  int cur_node;
  int prev_node;
  int frac_count;
  int root_node;
  bnb_solution_t sol;
  double lp_dual_bound;
  double int_tol;
  double rel_int_tol;
  double rel_opt_tol;
  double abs_opt_tol;
  double zero_tol;
  int max_cuts;      // rows cuts may add to the LP
  int ns_cut_count;  // cut-space estimate that enlarged max_cuts, else 0
  int max_lp_rows;   // rows plus cut rows plus the bit basis pool's reserve
  int nnz_rowwise;
  int node_pool_size;  // initial node records
  int is_nonlinear;
  int node_sel_rule;
  int branch_dir;
  int branch_rule;
  int local_branch_num;
  int print_level;
  int anodes_switch_df;
  bnb_node_compare_t node_compare;
  int search_status;  // 3: an incumbent exists
  int stop_reason;
  int lp_count;
  int branch_count;
  int branch_count_at_start;
  int active_nodes;
  int basis_state;  // state of the LP basis; 3 after the LP model left the node
  bnb_node_pool_t node_pool;
  bnb_basis_pool_t basis_pool;
  int no_basis_pool;  // nonzero: nodes keep no warm-start bases
  double dive_threshold;  // node bound above which children go to the heap
  double cutoff_obj_param;  // VX_DPARAM_MIP_CUTOFFOBJ, model's own sense
  int use_cutoff_obj;       // VX_IPARAM_MIP_USECUTOFFOBJ
  int local_nodes[4];
  int local_count;
  int local_nodes2[4];
  int local_count2;
  double *cur_lb;  // owned block; cur_ub points into it
  double *cur_ub;
  double *row_rhs;  // right-hand sides of the rows as loaded
  int *iwork;  // owned; also the path stack of node LP moves
  int iwork_len;
  double *dwork;  // owned; at least n doubles
  int fixed_int_count;  // integer columns whose bounds meet
  // Deferred integer bound changes waiting for one model call per
  // direction: column lists with counts, and a mark per integer column.
  int *pend_lo_list, *pend_up_list;
  int pend_lo_count, pend_up_count;
  char *pend_lo_mark, *pend_up_mark;
  // Optional per-column bound records of continuous columns.
  double *cont_lb_rec, *cont_ub_rec;
  int indep_count;
  int *indep_col_part;  // 1-based part per column
  double *indep_bound;     // global bound of each part, minimisation form
  double indep_obj_offset;  // objective constant of the parts
  bnb_heap_t *indep_heaps;
  int *indep_root;  // root node of each part
  double *indep_cutoff;  // cutoff of each part, minimisation form
  int *indep_status;     // 3: bound capped by its objective; 4: bound equals it
  double *indep_obj;     // objective of each part's best point
  int indep_current;  // part being searched; -1 all
  double bnb_dbl_param_half;  // pseudo-cost smoothing weight, 0.5
  double pseudocost_weight_down;
  double pseudocost_weight_up;
  int pseudocost_rule;
  double branch_top_val_diff_weight;  // VX_DPARAM_MIP_BRANCH_TOP_VAL_DIFF_WEIGHT
  double *root_x;  // root LP values by column when kept, else NULL
  int estimates_computed;  // 1 once node estimates were filled
  int mip_class;           // problem class of the model
  char *col_marks;         // per column, zero between uses
  int *vub_link;           // per column a linked column (see pseudocost.h), or NULL
  int *vub_link2;
  // Greatest common divisor of the objective coefficients of the free
  // columns (set by the root check); 0 unknown.
  double obj_granularity;
  // Per column a set-row membership hint for branching direction (0 none);
  // NULL when absent.
  int *setrow_hint;
  // Set by bnb_load.
  int max_cut_nnz;        // nonzeros cuts may add
  int cut_capacity_mode;  // 1, 2: the short-integer-column rule widened cut room
  int cut_level_top;      // VX_IPARAM_MIP_CUTLEVEL_TOP, possibly overridden
  double add_cut_per;     // VX_DPARAM_MIP_ADDCUTPER
  int general_mode;       // VX_IPARAM_MIP_GENERAL_MODE
  int is_sub_mip;
  int nint_work;  // nint, or 0 when no work areas were built
  int dwork_len;
  int *int_work;  // owned, 4 nint ints
  double *x_work;  // owned, n doubles
  int load_done;
  char *msg_buf;  // borrowed
  int data_owned;  // set by bnb_load: LP and integer data and bounds block are owned
};
