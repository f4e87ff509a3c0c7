// The instruction-list record of a model: the nonlinear part as postfix
// instruction code (objective and constraint row lists), the tables the code
// refers to, the interpreter's stacks and the structure extracted from rows.
// Created, grown, freed and deep-copied here.
#pragma once

#include <cstdint>

#include "clib/base/timer.h"

struct VXmodel;
struct rand_gen_t;

// Growable vectors: capacity, count, data. Appenders double the capacity
// when count + 1 reaches it.
struct int_stack_t {
  int capacity;
  int count;
  int *data;
};
struct dbl_stack_t {
  int capacity;
  int count;
  double *data;
};
// One double vector of `width` entries per slot.
struct hesvec_space_t {
  int nslots;
  int width;
  double **vec;
};

// One list of instruction-code rows; alone it is an equation of the
// reformulation code.
struct row_list_t {
  int nrows;
  int capacity;
  int aux_count;
  int code_len;
  int code_cap;
  int reform_count;
  int gop_count1;
  int gop_count2;
  int *start;  // capacity + 1
  int *end;    // capacity + 1
  int *code;   // owned or borrowed (row-wise loading)
  int *len;    // capacity + 1
  char *type;  // capacity + 1
  int *nl_class;    // capacity
  double *rhs;      // capacity + 1
  int *flags;       // capacity
  int *aux_rowint;  // capacity
  int *var_ints1;
  int *var_ints2;
  int *var_ints3;
  int *row_aux;
  int *property;  // capacity + 1
};

struct number_table_t {
  int count;
  int capacity;
  int added;  // numbers appended since the table was last compacted
  double *values;
};

struct string_entry_t {
  int index;
  char *text;
};
struct string_table_t {
  int count;
  int capacity;
  string_entry_t *entries;
  double *values;  // one 8-byte value per entry
  int *ints;       // one int per entry
};

struct stv_entry_t {
  int key;     // parameter key, -1 when created
  int second;  // -1 when created
  int64_t value;
  int n0, cap0;
  int n1, cap1;
  int *list0;
  int *list1;
};
struct stolp_data_t {
  int count;
  int capacity;
  stv_entry_t *entries;
  // Stochastic LP coefficient data (filled by the stochastic LP set-up).
  int n_rowexpr;
  int *rowexpr_len;
  int **rowexpr_idx;
  double **rowexpr_val;
  int *ints_a;
  int *ints_b;
  int n_ivecs;
  int_stack_t *ivecs;
};

// Constants -1 to -5 of EP_PUSH_NUM.
struct linz_consts_t {
  double bigm;
  double delta;
  double inf;
  double big;
  double inttol;
};

struct var_table_t {
  int n;
  int capacity;
  int n_int;
  int n_base;
  int *index;
  double *lower;
  double *upper;
  double *start;
  double *aux;
  char *type;
  double *gop_lo;
  double *gop_up;
  int *priority;
  int has_start;  // 1 when the loader was given a start point
};

struct prop_row_list_t {
  int capacity;
  int count;
  int *rows;
  int *codes;
  int *list_n;
  int **list;
};

struct sdp_entry_t {
  int key;
  int n;
  int *data;
};
struct sdp_data_t {
  int i0, i1, i2;
  int *a0, *a1, *a2, *a3;
  int na;  // entries of a0..a3
  rand_gen_t *rg;
  int n_entries;
  sdp_entry_t *entries;
};

struct gop_cut_t {
  int i0, i1;
  char c;
  double d;
  int n;
  double *coef;
};
struct gop_cut_list_t {
  int count;
  int capacity;
  int *ints;
  gop_cut_t *cuts;
};

struct linz_entry_t {
  int n1;
  int *list1;
  int n2;
  int *list2;
  int rows, cols;
  int *matrix;
  int nd;
  double *dbl;
  int ni;
  int *ints;
};
struct linz_data_t {
  int capacity;
  int count;
  linz_entry_t *entries;
};

struct instruction_list_t {
  row_list_t obj_list;
  row_list_t con_list;
  number_table_t numbers;
  string_table_t strings;
  stolp_data_t stoc;
  linz_consts_t linz_consts;
  var_table_t vars;
  dbl_stack_t lo_stack, up_stack, val_stack, dev_stack;
  hesvec_space_t hes_space;
  hesvec_space_t row_hes_store;
  int_stack_t inf_stack, strstate_stack, lf_stack, qf_stack;
  dbl_stack_t lf_coef;
  int_stack_t lf_mark, lf_var, lf_next;
  int_stack_t obj_rowcnt, con_rowcnt, tr_work, nl_var_mark;
  int_stack_t con_colstart, con_ent_var, con_ent_mark;
  int_stack_t obj_colstart, obj_ent_var, obj_ent_mark;
  dbl_stack_t con_ent_coef, obj_ent_coef, obj_dense, con_rhs, obj_const;
  int_stack_t nl_colstart, nl_rows, nl_colcnt, obj_nl_vars;
  int_stack_t nlrow_start, nlrow_vars, var_pos, row_vars;
  int_stack_t qc_row, qc_col1, qc_col2, aux_ints;
  dbl_stack_t qc_coef, hes_result;
  int_stack_t lnnz_head, lnnz_link, lnnz_col;
  // Rows of the objective and of the constraints changed by the last
  // linearization (reported by VXgetLnzInfo).
  int_stack_t lnz_objrows, lnz_conrows;
  prop_row_list_t prop_rows;
  sdp_data_t sdp_data;
  gop_cut_list_t gop_cuts;
  linz_data_t *linz_data;  // absent until the linearization code creates it
  int lf_free;
  int n_qc;
  int const_var;
  int quad_check;
  int qc_rows_only;
  int n_obj_nl;
  int n_con_nl;
  int n_obj_ent;
  int n_con_ent;
  int err_row;
  int n_fun_calls;
  int n_grad_calls;
  int n_hes_calls;
  int row_key;
  lt_time_t start_time;
  int gen_tick;  // rows generated; paces the time checkpoint of row generation
};

// Vector helpers: reserve at least `cap` entries (zeroing the new ones);
// push one entry, doubling when count + 1 reaches the capacity. 0 or 2001.
int vxi_ivec_reserve(int_stack_t *v, int cap);
int vxi_dvec_reserve(dbl_stack_t *v, int cap);
int vxi_ivec_push(int_stack_t *v, int x);
int vxi_dvec_push(dbl_stack_t *v, double x);
void vxi_ivec_free(int_stack_t *v);
void vxi_dvec_free(dbl_stack_t *v);

// Creates the model's record (all members empty); 2001 on failure.
int VXallocateInstruction(VXmodel *model);
// Frees the record and everything it owns; sets *ilist to NULL. Returns 0.
int VXdeleteInstruction(instruction_list_t **ilist);
// Deep copy of the model's record into *dest (allocated when NULL); 2033
// when the model's instruction list is not loaded.
int VXgetInstruction(VXmodel *model, instruction_list_t **dest);

// Evaluation stacks (capacity 64) and the per-row class, flag and aux arrays.
int AllocSV0(instruction_list_t *il);
// Variable table arrays, per-row arrays of both lists (capacity + 1) and,
// with own_code, the code arrays; the number table's values.
int AllocSV1(row_list_t *obj, row_list_t *con, var_table_t *vars, number_table_t *nums,
             int own_code);
// Structure vectors of row generation and the term storage.
int allocInstructionSV2(VXmodel *model);
int AllocSV2(instruction_list_t *il, int obj_cap, int con_cap);
// Frees the structure vectors (not the term storage); zeroes the entry counts.
void FreeSV2(VXmodel *model);
// Nonlinear maps of Part GenNLMod: allocate and free.
int allocInstructionNLM(VXmodel *model);
int AllocNLM(instruction_list_t *il);
void freeInstructionNLM(VXmodel *model);
void FreeNLM(instruction_list_t *il);

// Stand-alone equation of r rows (code capacity 10 r).
int VXallocateEquation(row_list_t **eq, int r);
int VXdeleteEquation(row_list_t **eq);

// Room in the stochastic table: e < 0 one more entry, else one more int in
// list s (0 or 1) of entry e.
int setjust_stv_space(stolp_data_t *stoc, int s, int e);
// Frees the stochastic LP coefficient data (not the record).
void StoLPData_delete(stolp_data_t *stoc);

int copyIVect(int_stack_t *dst, const int_stack_t *src);
int copyDVect(dbl_stack_t *dst, const dbl_stack_t *src);
int copyDArry(hesvec_space_t *dst, const hesvec_space_t *src);

int XSP_compareStvIndex(const void *a, const void *b);
int compare_string(const void *a, const void *b);

// Frees the Jacobian arrays held in the model and zeroes its counts.
void VXdeleteJacobian(VXmodel *model);
