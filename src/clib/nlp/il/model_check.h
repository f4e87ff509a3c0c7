// Checks and classification of instruction-code rows, generation of all rows
// of one side, nonlinear-variable maps and the ordering of quadratic entries.
#pragma once

#include <vector>

struct VXmodel;
struct instruction_list_t;
struct int_stack_t;
struct dbl_stack_t;

// Row kinds of CheckNonlinearRow.
enum { VXI_ROW_LINEAR = 0, VXI_ROW_NONLINEAR = 1, VXI_ROW_STOCHASTIC = 2, VXI_ROW_STRUCTURE = 3 };

// Stack-effect check of code[first, end) over nvars variables; kinds is the
// work stack (0 constant, 1 linear, 2 nonlinear). An EP_USRCOD 49152 marker
// is blanked and later EP_PUSH_NUM operands >= 0 get num_offset added.
// 0 or 2067.
int CheckNonlinearRow(int *code, int first, int end, int nvars, std::vector<int> &kinds,
                      int num_offset, int *row_kind);
// Checks every row of both lists (code NULL: the lists' own code, starts
// and lengths), stores row classes and flags and writes the model class
// (0 linear, 1 nonlinear, 2 stochastic or structure rows). Records a failing
// row in err_row.
int CheckNonlinearModel(instruction_list_t *il, int *code, const int *obj_start,
                        const int *obj_len, const int *con_start, const int *con_len,
                        int num_offset, int *model_class);
// Generates every row of one side (0 objective, 1 constraints).
int VXGenMod(VXmodel *model, int list);
// Fills obj_nl_vars, nl_rows, nl_colcnt and nl_colstart from the transposed
// entry lists.
int GenNLMod(instruction_list_t *il);
// Orders the quadratic entries by row (objective first) and merges
// duplicate pairs of a row; 0 or 2001.
int sort_qc_maxtrix(int *n_qc, int_stack_t *qc_row, int_stack_t *qc_col1, int_stack_t *qc_col2,
                    dbl_stack_t *qc_coef);
// Merges the duplicate pairs of one row's entries and appends the rest at
// *out_pos of the four output arrays.
int qc_eliminate_dup_element(int row, int count, const int *col1, const int *col2,
                             const double *val, int *out_pos, int *out_row, int *out_col1,
                             int *out_col2, double *out_val);
// Appends code[first, end) to out, mapping each variable through map (a
// negative map value turns the push into the constant 0).
int replace_variables(int_stack_t *out, const int *code, int first, int end, const int *map);
