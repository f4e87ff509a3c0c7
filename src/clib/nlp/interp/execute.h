// Interpreter of instruction code over a model's instruction list: the value
// mode and the linear/quadratic form-building mode used by row generation.
#pragma once

struct VXmodel;
struct instruction_list_t;

// Modes of VXexecuteInstruct.
enum {
  VXI_EXEC_LINFORM = 0,  // linear and quadratic forms of the row on slot 0
  VXI_EXEC_VALUE = 1,    // value at a point
  VXI_EXEC_REVGRAD = 2,  // value and reverse-mode gradient (one entry per variable)
};

// Evaluates the code of row `row` of list `list` (0 objective, 1
// constraints), or with row -1 the words [start, end) of that list's code.
// Value mode writes the value to *value; the reverse gradient mode also
// the gradient over all variables to grad (11 when an adjoint overflows). Form mode leaves the row's constant
// in *value, the head of its linear form in lf_stack[0] and, when quadratic
// checking is on, the head of its quadratic form in qf_stack[0]. Returns 0,
// 11 (numerical error, also a function taken outside its domain: value
// and gradient are still written) or 2067 (syntax error or an opcode the interpreter
// does not evaluate).
int VXexecuteInstruct(VXmodel *model, int mode, int list, int row, int dvar, int start,
                      int end, const double *x, const double *lo, const double *up,
                      double *value, double *grad, double *extra);

// One term of a linear form.
struct vxi_lin_term_t {
  int var;
  double coef;
};

// Linear form of the words [start, end) of `code` for a row built only of
// numbers, variables, +, -, unary minus, products and quotients by numbers
// and no-ops: the constant in *constant and the terms in `terms`, by falling
// variable index. The arithmetic is that of the form mode of
// VXexecuteInstruct, so both give the same numbers. Returns 1 when it
// succeeded, 0 when the row needs the general interpreter (another opcode,
// a product of two forms, a variable that occurs twice, a division by 0, or a
// malformed row); `terms` is then unusable.
int vxi_linear_form_fast(const instruction_list_t *il, const int *code, int start, int end,
                         double *constant, vxi_lin_term_t **terms, int *n_terms);

// Term storage of linear and quadratic forms.
// Gives the storage capacity max(cap, 1024) and links a fresh free list.
int InitLF(instruction_list_t *il, int cap);
// Doubles the term storage and links the new slots to the free list.
int ExpnLFn(instruction_list_t *il);
// Returns a linear-form chain to the free list.
void FreeLF(instruction_list_t *il, int head);
// Returns the quadratic form of a slot (records and inner chains) to the
// free list and sets the slot's head to -1.
int FreeQFstk(instruction_list_t *il, int slot);
