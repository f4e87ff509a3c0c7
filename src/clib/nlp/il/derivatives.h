// Derivative structures of instruction lists: growable derivative stacks,
// the reverse-mode tape and its backward pass, Hessian vectors of slots and
// rows, the nonlinear variables per row and the per-row linear nonzeros.
#pragma once

struct VXmodel;
struct int_stack_t;
struct dbl_stack_t;
struct hesvec_space_t;

// Writes value at index i, doubling the capacity first when i + 1 reaches it.
int add_dou_stack(dbl_stack_t *s, int i, double value);
int add_int_stack(int_stack_t *s, int i, int value);

// Pushes the tape record of an operator of k (1 or 2) operands whose first
// operand sits in slot s; the slot's tag becomes -1 (expression).
int load_bkdev_stack_m2(VXmodel *model, int k, int s, int *top, double d1, double d2);
// Backward pass over the tape ending at top into grad (one entry per
// variable); 11 when an adjoint leaves the finite range.
int calc_bkward_dev(VXmodel *model, int top, double *grad);
// Gradient of a row after a Hessian-mode evaluation of order 1: nonlinear
// part from hes_result, then the row's linear nonzeros.
int load_rowhes2fundev_dev(VXmodel *model, int list, int row, double *grad);

// Per-row lists of the model's linear nonzeros.
int SetupLNNZInfo(VXmodel *model);
// Sizes nlrow_start, nlrow_vars, var_pos and row_vars.
int setjust_nlprow_vec(VXmodel *model);
// Fills nlrow_start and nlrow_vars from the generated row structure.
int SetupNLPInfo(VXmodel *model);
// Variable list (positions in Hessian vectors) of one row; row -1 takes the
// code range [start, end) of the list.
int setup_row_nlvar_vec(VXmodel *model, int row, int list, int start, int end,
                        const double *point, int_stack_t *var_pos, int_stack_t *row_vars,
                        int *count);
// Makes room for `slots` vectors of at least max(width, 10) doubles.
int setjust_hesvec_space(hesvec_space_t *space, dbl_stack_t *result, int slots, int width);
// Stored Hessian vector of a quadratic row; with copy set it is copied into
// slot 0 of hes_space. *flag is 1 when the vector is available.
int setup_row_qp2hesvec(VXmodel *model, int row, int list, int copy, int *flag);

// Width of a Hessian vector of derivative order k over g variables.
int vxi_hesvec_width(int g, int order);
