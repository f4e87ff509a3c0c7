// Triangular solves with the sparse LDL' factor, the full solve, the normal-
// equation product and its iterative refinement.
#include "clib/hipo/cholsolv.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "clib/base/alloc.h"
#include "clib/hipo/sparse_containers.h"
#include "varno/errors.h"

namespace {

const char *const kUnit = "clib/hipo/cholsolv";

// In-place forward substitution with the unit lower factor.
void forward(const SparseFactor *f, double *z) {
  const int n = f->dim;
  for (int i = 0; i < n; i++) {
    const double zi = z[i];
    if (zi == 0.0) continue;
    for (int k = f->colbeg[i] + 1; k < f->colbeg[i + 1]; k++) z[f->rowind[k]] -= f->values[k] * zi;
  }
}

inline double pivot(const SparseFactor *f, int k) { return f->values[f->colbeg[k]]; }

}  // namespace

int SparseFactor_FSolve(SparseFactor *f, double *y, const double *b) {
  if (f->dim > 0) std::memcpy(y, b, sizeof(double) * (size_t)f->dim);
  forward(f, y);
  return 0;
}

int SparseFactor_BSolve(SparseFactor *f, double *x, double *y) {
  for (int i = f->dim - 1; i >= 0; i--) {
    if (f->flags[i]) {
      x[i] = 0.0;
      continue;
    }
    double s = y[i];
    for (int k = f->colbeg[i] + 1; k < f->colbeg[i + 1]; k++) s -= f->values[k] * x[f->rowind[k]];
    x[i] = s;
  }
  return 0;
}

int SparseFactor_FSolve3(SparseFactor *f, double *x, const double *b) {
  if (f == nullptr || x == nullptr || b == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (f->nnz < 0 || f->dwork == nullptr) return VXERR_INTERNAL_ERROR;
  const int n = f->dim;
  double *w = f->dwork;
  for (int k = 0; k < n; k++) x[k] = b[f->perm[k]];
  forward(f, x);
  for (int k = 0; k < n; k++) w[k] = f->flags[k] ? 0.0 : x[k] / std::sqrt(pivot(f, k));
  for (int k = 0; k < n; k++) x[f->perm[k]] = w[k];
  return 0;
}

int SparseFactor_BSolve2(SparseFactor *f, double *x, const double *b) {
  const int n = f->dim;
  double *w = f->dwork;
  for (int i = n - 1; i >= 0; i--) {
    if (f->flags[i]) {
      x[i] = 0.0;
      continue;
    }
    double s = b[f->perm[i]] / std::sqrt(pivot(f, i));
    for (int k = f->colbeg[i] + 1; k < f->colbeg[i + 1]; k++) s -= f->values[k] * x[f->rowind[k]];
    x[i] = s;
  }
  for (int k = 0; k < n; k++) w[f->perm[k]] = x[k];
  if (n > 0) std::memcpy(x, w, sizeof(double) * (size_t)n);
  return 0;
}

int SparseFactor_FSolve2(SparseFactor *f, double *x, const double *b) {
  // Each entry goes with the pivot of its own elimination position, so this
  // is the transpose pairing of SparseFactor_BSolve2 (the same as FSolve3).
  return SparseFactor_FSolve3(f, x, b);
}

int SolveLinearSystem(SparseFactor *f, double *x, const double *b) {
  const int n = f->dim;
  if (!f->dwork) {
    int rc = DoubleMalloc(&f->dwork, (vx_count_t)(n > 0 ? n : 1), kUnit, __LINE__);
    if (rc) return rc;
  }
  double *w = f->dwork;
  for (int k = 0; k < n; k++) x[k] = b[f->perm[k]];
  SparseFactor_FSolve(f, w, x);
  for (int k = 0; k < n; k++) w[k] = f->flags[k] ? 0.0 : w[k] / pivot(f, k);
  SparseFactor_BSolve(f, x, w);
  for (int k = 0; k < n; k++) w[f->perm[k]] = x[k];
  if (n > 0) std::memcpy(x, w, sizeof(double) * (size_t)n);
  return 0;
}

int ADATTimesDensearray(SparseMatrix *a, double *d, double *p, double *y) {
  double *w = nullptr;
  int rc = DoubleMalloc(&w, (vx_count_t)(a->ncols > 0 ? a->ncols : 1), kUnit, __LINE__);
  if (rc) return rc;
  SparseMatrix_TransposeTimesDensearray(a, p, w);
  for (int j = 0; j < a->ncols; j++) w[j] *= d[j];
  SparseMatrix_TimesDensearray(a, w, y);
  std::free(w);
  return 0;
}

int VXI_IterativeRefinement(SparseMatrix *a, double *d, SparseFactor *f, double *b, double *x,
                            double tol) {
  const int n = a->nrows;
  const vx_count_t cnt = (vx_count_t)(n > 0 ? n : 1);
  double *prod = nullptr, *res = nullptr, *corr = nullptr;
  int *drop = nullptr;
  int rc = DoubleMalloc(&prod, cnt, kUnit, __LINE__);
  if (!rc) rc = DoubleMalloc(&res, cnt, kUnit, __LINE__);
  if (!rc) rc = DoubleMalloc(&corr, cnt, kUnit, __LINE__);
  if (!rc) rc = IntCalloc(&drop, cnt, kUnit, __LINE__);
  if (!rc) {
    // b is in input order: mask the input index of every dropped position.
    for (int k = 0; k < n; k++)
      if (f->flags[k]) drop[f->perm[k]] = 1;
    double beta = 0.0;
    for (int k = 0; k < n; k++) {
      if (drop[k]) b[k] = 0.0;
      res[k] = b[k];
      beta += b[k] * b[k];
    }
    beta = std::sqrt(beta);
    const double w = beta + 1.0;
    const int limit = (int)std::sqrt((double)n);
    if (!(tol >= beta / w) && limit > 0) {
      double previous = 1.0;
      for (int pass = 1;; pass++) {
        if ((rc = SolveLinearSystem(f, corr, res)) != 0) break;
        for (int k = 0; k < n; k++) x[k] += corr[k];
        if ((rc = ADATTimesDensearray(a, d, x, prod)) != 0) break;
        double s = 0.0;
        for (int k = 0; k < n; k++) {
          if (drop[k]) continue;
          res[k] = b[k] - prod[k];
          s += res[k] * res[k];
        }
        const double rho = std::sqrt(s) / w;
        if (rho > previous) {
          for (int k = 0; k < n; k++) x[k] -= corr[k];
          break;
        }
        std::printf("   IR: Residual = %e\n", rho);
        if (rho > tol && pass != limit) {
          previous = rho;
          continue;
        }
        break;
      }
    }
  }
  std::free(prod);
  std::free(res);
  std::free(corr);
  std::free(drop);
  return rc;
}

int PreconditionedConjugateGradient(SparseMatrix *a, double *d, SparseFactor *f, double *b,
                                    double *x, double tol) {
  return VXI_IterativeRefinement(a, d, f, b, x, tol);
}
