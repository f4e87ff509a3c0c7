// The model record VXmodel: a model's data, names, parameter-block copies,
// callbacks, solution records and solver work data. Created by
// VXcreateModel, cleared by VXclearModel and freed by VXdeleteModel
// (model.cpp). Sub-records (solutions, statistics, profiler) have their own
// headers beside this one.
#pragma once

#include "clib/base/env.h"
#include "clib/base/timer.h"

struct sol_t;
struct mipsol_t;
struct gopsol_t;
struct glp_t;
struct poststack_t;
struct blockinfo_t;
struct iisinfo_t;
struct iusinfo_t;
struct model_stats_t;
struct profiler_region_t;
struct profiler_counter_t;
struct cutpool_t;
struct instruction_list_t;
struct sp_data_t;
struct kkt_pool_t;
struct lmat_t;
struct ga_instance_t;
struct HashTable;
struct posd_block_t;
struct alldiff_t;
struct vx_java_handles_t;

// Values of `status` (model status codes "UNLOADED" and "LOADED").
enum {
  VXI_MODEL_UNLOADED = 13,
  VXI_MODEL_LOADED = 14
};

// Text slots for formatted numbers (VXS_FormatDou).
#define VXI_FMT_SLOTS 8
#define VXI_FMT_SLOT_SIZE 32

struct VXmodel {
  pVXenv env;

  // Callback registrations (model_callbacks_t)
  VX_CALLBACK cb_progress;
  VX_CALLBACK cb_progress2;
  void *cb_progress_data;
  void *cb_fde;
  void *cb_fde_data;
  void *cb_gradcalc;
  void *cb_gradcalc_fp;
  void *cb_gradcalc_data;
  void *cb_funcalc;
  void *cb_funcalc_data;
  void *cb_hessdccalc;
  void *cb_hessdccalc_data;
  void *cb_user_instruct;
  void *cb_user_instruct_data;
  void (*log_relay)(pVXmodel model, char *line, void *user_data);
  VX_LOG_FUNCTION logfunc;
  void *logfunc_data;
  void *cb_mip;
  void *cb_mip_data;
  void *cb_mip_ins_sol;
  void *cb_mip_ins_sol_data;
  void *cb_mip_ins_obj;
  void *cb_mip_ins_obj_data;
  void *cb_gop;
  void *cb_gop_data;

  int last_error;
  int status;  // 13 no data, 14 loaded
  // 1 after VXclearModel: the parameter blocks, descriptor list and cut
  // pool are gone and the model can only be deleted.
  int cleared;
  sol_t *sol;
  mipsol_t *mipsol;
  gopsol_t *gopsol;

  // Copies of the environment's parameter blocks (all but the common block)
  solver_pam_t *solver_pam;
  splex_pam_t *splex_pam;
  bnb_pam_t *bnb_pam;
  nlp_pam_t *nlp_pam;
  GOPPam *gop_pam;
  IISPam *iis_pam;
  SPPam *sp_pam;
  par_list_t *AllPamItems;
  int n_pam_items;

  // Solver work data
  pVXmodel prep_model;
  poststack_t *prep_stack;
  glp_t *glp;
  void *msk_task;
  int msk_state;  // 0 no MOSEK solve, 1 a barrier task is live, 2 results stored
  void *xsolver_task;

  // Names and dimensions
  char *title;
  char model_type_str[64];
  int n_cons;
  int n_vars;
  int n_stages;
  int n_art;
  int a_slots;
  int n_cons_cap;
  int n_vars_cap;
  int con_names_cap;
  int var_names_cap;
  int n_qc_rows_in;
  int n_qc_nnz_in;
  int nlp_nonz_in;

  int obj_sense;  // 1 minimize, -1 maximize (VX_IPARAM_OBJSENSE)

  // Model-only parameters kept in the record itself (not in a block)
  double objprintmul;    // VX_DPARAM_OBJPRINTMUL
  int sol_report_style;  // VX_IPARAM_SOL_REPORT_STYLE
  int instruct_loadtype; // VX_IPARAM_INSTRUCT_LOADTYPE
  int string_lenlmt;     // VX_IPARAM_STRING_LENLMT
  int use_namedata;      // VX_IPARAM_USE_NAMEDATA

  char *obj_name;
  char *rhs_name;
  char *rng_name;
  char *bnd_name;
  int *con_name_pos;
  char **con_name_ptr;
  char *con_names;
  int *var_name_pos;
  char **var_name_ptr;
  char *var_names;
  int *cone_name_pos;
  char **cone_name_ptr;
  char *cone_names;
  // Name hash tables; each table owns the name array and pool kept beside it.
  HashTable *var_hash;
  int var_hash_built;
  char **var_hash_names;
  char *var_hash_pool;
  HashTable *con_hash;
  int con_hash_built;
  char **con_hash_names;
  char *con_hash_pool;
  HashTable *cone_hash;
  int cone_hash_built;
  char **cone_hash_names;
  char *cone_hash_pool;
  char **stage_names;
  char *stage_name_buf;
  int *stage_name_pos;
  int n_stage_names;
  HashTable *stage_hash;
  int stage_hash_built;
  char **stage_hash_names;
  char *stage_hash_pool;

  // Linear, set and semicontinuous data
  int n_sets;
  int n_sets_cap;
  char *set_type;
  int *set_card;
  int *set_beg;
  int *set_vars;
  int *set_len;
  int *set_aux;
  int set_nnz;
  int set_nnz_cap;
  int set_check_mark;
  int sc_loading;
  int n_sc;
  int n_sc_cap;
  int *sc_vars;
  int *sc_pos;
  double *sc_lower;
  int cols_sorted;
  int rowwise_valid;
  int nonz;
  double *a_coef;
  int *a_beg;
  int *a_len;
  int *a_row;
  int *r_beg;
  int *r_col;
  int *acolpos;  // row-scan cursors (n_vars) then row counts (n_cons)
  int acolpos_nvars;
  int acolpos_ncons;
  int *acolpos_rows;
  double *r_coef;
  // Nonlinear operators met while rows of instruction code were generated:
  // distinct codes in the order first met with a use count each.
  int *nl_op_codes;
  int *nl_op_counts;
  int nl_op_n;      // codes listed
  int nl_op_cap;    // room of the two arrays
  int nl_op_total;  // uses recorded
  char pc_mark;     // class mark set by VXsetModelPC
  double *rhs;
  double *ranges;
  double *obj_coef;
  double obj_const;
  double *lower;
  double *upper;
  char *con_type;
  int n_flip;
  int *flip;
  int *iis_cpri;
  int *iis_rpri;
  int *var_pri;
  char *var_type;
  int *set_work;
  int set_work_cap;
  cutpool_t *cutpool;
  int cuts_in_use;
  int cuts_inserted;
  int cut_rows_current;  // cut rows written into the row arrays and columns
  int solver_opts;       // option bits; 65536: the cut rows carry active cuts only
  int file_err_line;
  char *file_err_text;

  // Conic, quadratic and structured data
  int n_cones;
  int cone_nnz_cap;
  int cone_nnz;
  char *cone_type;
  double *cone_alpha;
  int *cone_beg;
  int *cone_vars;
  int *cone_len;
  char *cone_use;
  int cone_state;
  int qc_shift;
  double *qc_shifts;  // diagonal shift per quadratic row; NULL when none applied
  int n_qc_rows;
  int qc_needs_compress;
  int *qc_row_nnz;  // block of 4 x n_qc_rows ints: nnz, idx, beg, aux
  int *qc_row_idx;
  int *qc_row_beg;
  int *qc_row_aux;
  int *qc_row_of;
  int qc_row_of_len;
  int n_qc_conic;
  int n_qc_nnz;
  int *qc_row;
  int *qc_col1;
  int *qc_col2;
  double *qc_coef;
  double *qc_work;
  int n_qc_vars;
  int *qc_var_count;
  int qc_rows_cap;  // capacity of the per-quadratic-row block
  int qc_nnz_cap;   // capacity of the entry arrays
  int qc_cursor;    // search cursor of the per-row quadratic getter
  int nPOSD;
  posd_block_t *posd;
  int n_alldiff;
  alldiff_t *alldiff;
  int n_ind;
  int *ind_rows;
  int *ind_vars;
  int *ind_vals;
  double *ind_rhs;
  char *ind_types;
  // Big-M linearization of the indicators: applied mark, number of rows it
  // added and the first of them (the added rows are consecutive).
  int ind_applied, ind_nsplit, ind_split_beg;
  void *blt;
  void *tlt;
  void *persp_cuts;
  void *ccone_cuts;
  int nlp_nonz;
  int nlp_nobj;
  int *nlp_obj;
  int *nlp_obj_mark;
  int *nlp_beg;
  int *nlp_len;
  int *nlp_pos;
  int *nlp_row_mark;
  int nlp_nonz_cap;
  char *grad_partial_rows;
  int n_nlp_vars;
  int n_nlp_cons;
  instruction_list_t *ilist;
  int ilist_loaded;
  int ilist_n_codes;
  int ilist_n_numbers;
  int nlp_call_fun;
  int nlp_call_dev;
  int nlp_call_hes;
  int submodel_flag;
  int string_mode;
  int lnz_cons_added;
  int lnz_vars_added;
  int lnz_ints_added;
  double inst_min_coef;
  int inst_min_coef_var;
  int inst_min_coef_con;
  double inst_max_coef;
  int inst_max_coef_var;
  int inst_max_coef_con;
  // Row-wise loading and instruction-code load statistics (clib/nlp/il)
  int lrw_loading;   // set by VXloadLPInstRowWise until the build or a failure
  int deriv_depth;   // 0 for a caller's model, > 0 for models the solvers derive
  int inst_nl_vars;  // nonlinear variables, rows, entries and nonlinear entries
  int inst_nl_rows;
  int inst_nnz;
  int inst_nl_nnz;
  double inst_progress;  // load progress in percent
  int lnz_cons_before;   // linearization statistics (VXgetLnzInfo)
  int lnz_vars_before;
  int lnz_ints_before;
  lt_time_t t_created;
  lt_time_t t_created2;
  struct cp_state_t *cp_state;  // solver checkpoint state (clib/simplex/checkpoint)
  int gop_branch_var;
  int gop_branch_flag;
  double gop_branch_val;

  // Start points, solver-facing records and links
  double *x_start;
  int n_x_start_part;
  int *x_start_part_idx;
  double *x_start_part_val;
  double *mip_start;
  int n_mip_start_part;
  int *mip_start_part_idx;
  int *mip_start_part_val;
  int n_adj;
  int *adj_vars;
  double *adj_vals;
  lmat_t *nlp_lmat1;
  lmat_t *nlp_lmat2;
  lmat_t *nlp_lmat3;
  int cb_loc;  // negative while a callback of an internal working copy runs
  int cur_loc;
  int copy_kind;  // 0 a caller's model, -1 an internal working copy
  blockinfo_t *blockinfo;
  iisinfo_t *iisinfo;
  iusinfo_t *iusinfo;
  vx_java_handles_t *java_handles;
  void **obj_handles;
  void *iis_work;
  model_stats_t *stats;
  pVXmodel parent;
  pVXmodel origin;  // model this one was copied from as a working copy
  int ip_adjvars;
  int ip_celcons;
  int ip_intervars;
  int ip_intercons;
  double nl_row_ratio;
  double nl_col_ratio;
  double obj_factor;
  char model_filename[255];
  char model_folder[255];
  char model_source[255];
  char *task_file;
  sp_data_t *sp_data;
  int model_type;
  int assigned_model_type;
  ga_instance_t *ga;
  kkt_pool_t *ms_pool;
  kkt_pool_t *sol_pool;
  kkt_pool_t *mipsol_pool;
  int altopt_mark;  // set while an alternative-optimum search runs
  int nlp_ranging;  // set while VXgetNLPRanges works on the model
  pVXmodel master;
  profiler_region_t *prof;
  profiler_counter_t *prof_counters;
  pVXmodel prof_owner;
  int *pivact_cols;
  int *pivact_rows;
  void *asl;
  int saved_print_levels[9];
  void *g2b_map;
  pVXmodel g2b_model;
  int err_optim;
  char fmt_slots[VXI_FMT_SLOTS][VXI_FMT_SLOT_SIZE];
};

// Common guard of the operations on a model: 2010 for NULL, 2031 for a
// cleared model (its parameter blocks are gone).
int vxi_model_guard(const VXmodel *model);

// Guard of the data getters: 2010 for NULL, 2009 while the model holds no
// data (state 13, also after clearing) or a callback of an internal working
// copy runs (cb_loc negative).
int vxi_getter_guard(const VXmodel *model);

// Clears the model: frees everything it owns and resets the record. The
// model then carries the cleared mark and can only be deleted.
int VXclearModel(pVXmodel model);

// Writes a log line through the model's log function when flag is non-zero
// (at most 512 bytes); returns the length handed on, 0 when nothing.
int VXlogmod(pVXmodel model, int flag, const char *format, ...)
    __attribute__((format(printf, 3, 4)));

int VXallocateJavaHandle(pVXmodel model);
int VXdeleteJavaHandle(vx_java_handles_t **record);
int vxi_dummy_create(int flag);
