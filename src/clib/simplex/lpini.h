// Building the simplex work record from a linear program in column form:
// parameters and flag words, arrays, columns, logicals, bounds, costs,
// optional objective row, mirroring, scaling, LU engine and generator.
#pragma once

struct glp_t;
struct VXmodel;

// Returns the new record, or NULL with the code written to *err (2010 no
// model, 2015 no simplex block or bad input, 2001 out of memory, or the
// code of scaling or LU creation). Columns: start[j], len[j] entries of
// rowind/val; start[n] is the number of entries. Row types 'L','G','E','N'.
glp_t *lpini(VXmodel *model, int objsense, int m, int n, const double *cost, const int *start,
             double objconst, const int *len, const int *rowind, const double *val,
             const double *rhs, const double *lower, const double *upper, const char *rtype,
             int *err);

// Copies the parameters, flag words, switch words and start values of the
// model into a zeroed record (shared by the builders); 0 or 2015.
int vxi_spx_copy_params(glp_t *glp, VXmodel *model);
// Sets the switch words of the record from its four flag words.
void vxi_spx_set_switches(glp_t *glp);
