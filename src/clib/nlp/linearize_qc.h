// Linearization of quadratic terms of integer and binary variables into
// added variables and rows.
#pragma once

struct VXmodel;

// Takes the arguments of VXloadQCData; linearizes the terms it can and
// stores the remaining ones through VXloadQCData2. Returns an error code.
int VXlinearizedQCData(VXmodel *model, int nnz, const int *rows, const int *col1,
                       const int *col2, const double *coef);
