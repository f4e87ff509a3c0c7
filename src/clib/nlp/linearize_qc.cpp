// Linearization of quadratic terms. No term is linearized yet: every term
// stays quadratic and is stored as such.
#include "clib/nlp/linearize_qc.h"

#include "clib/base/load_data.h"

int VXlinearizedQCData(VXmodel *model, int nnz, const int *rows, const int *col1,
                       const int *col2, const double *coef) {
  return VXloadQCData2(model, nnz, rows, col1, col2, coef);
}
