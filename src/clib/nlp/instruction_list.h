// Nonlinear models held as instruction lists (postfix instruction code).
#pragma once

struct VXmodel;
struct instruction_list_t;

// Frees the list with all its lists and stacks and sets the pointer to NULL.
void VXdeleteInstruction(instruction_list_t **ilist);
// Frees the Jacobian arrays held in the model and zeroes its counts.
void VXdeleteJacobian(VXmodel *model);
