// Explicit dual model of a linear program and the sparse transpose it uses.
#pragma once

#include "varno.h"

// Transposes an m-by-n column-wise matrix (colLen may be NULL: contiguous
// columns) into row-wise form: outStart gets m+1 starts, rows in ascending
// column order. 0 or 2001.
int makeAt(int m, int n, int nnz, const int *colStart, const int *colLen, const int *rowIndex,
           const double *values, int *outStart, int *outIndex, double *outValue);
