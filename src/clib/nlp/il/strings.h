// String table of an instruction list (see strings.cpp); the exported
// functions are declared in varno/instruct.h.
#pragma once

struct VXmodel;
struct string_entry_t;

// Copies a parent's built string table into a derived model (n = 0: nothing).
int VXloadStrVal(VXmodel *model, int n, const double *values, const int *positions,
                 const string_entry_t *entries);
// String state of the result of a two-operand operator: 0 for numbers and
// for string comparisons, -1 for every other use of a string.
int DecideStrStk(int a, int b, int op);
