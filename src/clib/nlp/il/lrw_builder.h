// Linear row-wise model builder: rows handed over as instruction code are
// generated into row-ordered entries, transposed in place to columns and
// loaded as an LP. Row generation (VXGenRow) is shared with the nonlinear
// loaders.
#pragma once

struct VXmodel;

// Generates one row (list 0 objective, 1 constraints) into the entry vectors
// of the model's instruction list.
int VXGenRow(VXmodel *model, int list, int row);

// In-place transposition of row-ordered entries (row counts rcnt[m], entry
// variables var[]) into column storage: ccnt becomes the n + 1 column
// starts, var the row of each entry; marks and values move with the entries.
int VXTransM(int n, int m, int *rcnt, int *ccnt, int *var, int *mark, double *val, int *work);
// Regroups entries stored by group (n groups, counts turned into n + 1
// starts) by their indices (m + 1 starts into out_starts), the indices and
// values rewritten in place; a marked entry's value becomes 0 and the marks
// are recomputed (1 where the value is 0).
int VXTransM_r(int m, int n, int *counts, int *marks, int *out_starts, int *indices,
               double *values);
