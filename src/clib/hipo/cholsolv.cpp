// Forward solve with the square-root lower factor of a sparse LDL' factor:
// the inverse of the product SparseFactor_TimesDensearray2 forms.
#include "clib/hipo/cholsolv.h"

#include <cmath>

#include "clib/hipo/sparse_containers.h"
#include "varno/errors.h"

int SparseFactor_FSolve3(SparseFactor *f, double *out, const double *in) {
  if (f == nullptr || out == nullptr || in == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (f->nnz < 0 || f->dwork == nullptr) return VXERR_INTERNAL_ERROR;
  const int n = f->dim;
  double *z = f->dwork;  // factor order
  for (int k = 0; k < n; k++) z[k] = in[f->perm[k]];
  // L z = y column by column (unit diagonal; the diagonal slot holds d).
  for (int i = 0; i < n; i++) {
    const double zi = z[i];
    for (int k = f->colbeg[i] + 1; k < f->colbeg[i + 1]; k++) z[f->rowind[k]] -= f->values[k] * zi;
  }
  for (int i = 0; i < n; i++) {
    double d = f->values[f->colbeg[i]];
    out[f->perm[i]] = d > 0.0 ? z[i] / std::sqrt(d) : 0.0;
  }
  return 0;
}
