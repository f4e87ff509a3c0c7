// VXgetSMatrixInverse: inverse of a dense square matrix through the sparse
// Markowitz LU engine, one row at a time by backward solves with unit
// vectors.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "clib/base/alloc.h"
#include "clib/hipo/sparse_containers.h"
#include "lu/smlu_engine.h"
#include "varno.h"

namespace {

const char *const kUnit = "clib/hipo/linalg";
const double kEps = 2.220446049250313e-16;  // 2^-52

void print_error(int code) {
  char text[VX_MAX_ERRMSG_LENGTH];
  text[0] = '\0';
  VXgetErrorMessage(nullptr, code, text);
  std::printf("\nError %d: %s\n", code, text);
}

}  // namespace

VX_API int VXgetSMatrixInverse(int n, const double *matrix, double *inverse, int *rank,
                               double tolerance) {
  if (n < 1) return 2025;
  if (!matrix || !inverse) return 2010;
  if (tolerance <= kEps) tolerance = kEps;
  const size_t nn = (size_t)n;
  long long count = 0;
  for (size_t p = 0; p < nn * nn; p++)
    if (std::fabs(matrix[p]) > kEps) count++;
  if (count > 0x7fffffffLL) return 2001;

  SparseMatrix *a = static_cast<SparseMatrix *>(calloc(1, sizeof(SparseMatrix)));
  int *cols = nullptr;
  int *iwork = nullptr;
  double *dwork = nullptr;
  slu_t *slu = nullptr;
  int rc = a ? 0 : 2001;
  if (!rc) rc = IntCalloc(&cols, nn, kUnit, __LINE__);
  if (!rc) rc = IntCalloc(&iwork, 2 * nn, kUnit, __LINE__);
  if (!rc) rc = DoubleCalloc(&dwork, nn, kUnit, __LINE__);
  if (!rc) {
    SparseMatrix_Initialize(a);
    rc = SparseMatrix_Resize(a, n, n, (int)count);
  }
  if (!rc) {
    int put = 0;
    for (int c = 0; c < n; c++) {
      a->colbeg[c] = put;
      for (int r = 0; r < n; r++) {
        const double v = matrix[(size_t)r * nn + (size_t)c];
        if (std::fabs(v) > kEps) {
          a->rowind[put] = r;
          a->values[put] = v;
          put++;
        }
      }
      cols[c] = c;
    }
    a->colbeg[n] = put;
    a->nnz = put;
    SparseMatrix_Dump(a, "A");

    int st = 0;
    slu = slu_create(n, a, SparseMatrix_datacol, &st);
    if (!slu) {
      rc = st == 2 ? 2001 : 2015;
    } else {
      slu_set_dpar(slu, SLU_DPAR_EPS_NONZ, tolerance);
      const int fs = slu_do_factor(slu, cols);
      if (fs == 0) {
        spvec_t in = {};
        spvec_t out = {};
        in.ind = iwork;
        in.val = dwork;
        out.ind = iwork + n;
        for (int i = 0; i < n && !rc; i++) {
          in.count = 1;
          in.ind[0] = i;
          in.val[0] = 1.0;
          out.val = inverse + (size_t)i * nn;
          out.count = -1;
          if (slu_do_btran_sd(slu, &in, &out) != 0) rc = 2015;
        }
      } else {
        rc = (fs == 1 || fs == 3) ? 2019 : (fs == 2 ? 2001 : 2015);
        print_error(rc);
      }
      if (rank) *rank = slu_get_rank(slu);
      std::fflush(stdout);
    }
  }
  slu_delete(&slu);
  free(cols);
  free(iwork);
  free(dwork);
  SparseMatrix_Free(&a);
  return rc;
}
