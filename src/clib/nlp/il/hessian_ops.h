// Hessian entries of operators: each evaluation-stack slot of the Hessian
// mode carries a vector (kind, value, first, second and third derivatives
// over the row's tracked variables, packed) and a list of the positions it
// depends on; these routines form an operator's result from its operands.
#pragma once

struct VXmodel;

// Clears the slot's vector: kind 1.0, every other entry 0.0.
int default_hes_stk(VXmodel *model, int slot);
// The derivative selected by positions i, j, k (-1 where not needed).
int get_hes_value(VXmodel *model, int slot, int i, int j, int k, double *out);
// One-operand operator applied in place; order 0 to 3.
int calc_hes_1arg(VXmodel *model, int slot, int opcode, int order);
// Two-operand operator with the constant second operand x, in place on the
// slot (value left to the caller). Order 1 to 3, or -2 / -3 for only the
// second / third derivatives.
int calc_hes_voc(VXmodel *model, int slot, int opcode, int order, double x);
// Two-operand operator with a constant first operand: derivatives from slot
// second written into slot first (value left to the caller).
int calc_hes_cov(VXmodel *model, int first, int second, int opcode, int order);
// The entries of a two-operand operator that involve only one operand's
// positions.
int calc_hes_isovar(VXmodel *model, int first, int second, int opcode, int order);
// Any two-operand operator: result, value and merged list in slot first.
int calc_hes_2arg(VXmodel *model, int first, int second, int opcode, int order);
