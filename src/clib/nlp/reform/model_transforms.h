// Model transformations applied to instruction-list models at load time
// (linearization, convex relaxation, variable substitution, stochastic LP
// set-up) and the column-to-row conversions of sparse matrices. The
// transformations keep the model as it is until their own subsystems land.
#pragma once

struct VXmodel;

// Linearizes the nonlinear rows at the level; 0 or an error code.
int VXlinearizeModel(VXmodel *model, int level);
// Replaces the rows by a convex relaxation at the level; 0 or an error code.
int VXconvexrelaxModel(VXmodel *model, int level);
// Substitutes variables of the instruction-list model; 0 or an error code.
int VXsuboutModel(VXmodel *model);
// Sets up the stochastic LP data of a model with stochastic references.
int StochLP_setup(VXmodel *model);

// Column-compressed (m rows, n columns; starts n + 1, row indices, values)
// to row-compressed (starts m + 1, column indices, values). 2010 for NULL
// starts, or NULL arrays when there are entries.
int VXCCS2CRS(int m, int n, const int *col_beg, const int *row_idx, const double *val,
              int *row_beg, int *col_idx, double *out_val);
// The same with column lengths (NULL: contiguous columns); _2 without values.
int VXCCS2CRS_0(int m, int n, const int *col_beg, const int *col_len, const int *row_idx,
                const double *val, int *row_beg, int *col_idx, double *out_val);
int VXCCS2CRS_2(int m, int n, const int *col_beg, const int *col_len, const int *row_idx,
                int *row_beg, int *col_idx);
