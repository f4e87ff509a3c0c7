// Matrix record of the sparse LDL' package, in column-range form.
#pragma once

struct xsf_spmat {
  int m;      // rows
  int n;      // columns
  int *beg;   // 1-based first position of each column
  int *end;   // 1-based last position (beg - 1 when empty)
  int *idx;   // 1-based row numbers
  double *val;
  int nnz;    // stored positions
};
