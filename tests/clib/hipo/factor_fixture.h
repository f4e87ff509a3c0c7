// Test helper: loads a dense symmetric matrix into a SparseFactor, orders
// it, loads the permuted lower part and factors it.
#pragma once

#include <cmath>
#include <vector>

#include "clib/hipo/cholesky.h"
#include "clib/hipo/mindeg.h"
#include "clib/hipo/sparse_containers.h"

struct DenseSym {
  int n;
  std::vector<double> a;  // row-major n x n
  explicit DenseSym(int n_) : n(n_), a((size_t)n_ * n_, 0.0) {}
  double &operator()(int i, int j) { return a[(size_t)i * n + j]; }
  double operator()(int i, int j) const { return a[(size_t)i * n + j]; }
  void set(int i, int j, double v) { (*this)(i, j) = (*this)(j, i) = v; }
};

// Full symmetric pattern of A (diagonal always present) into f.
inline int load_pattern(SparseFactor *f, const DenseSym &A) {
  int nnz = 0;
  for (double v : A.a)
    if (v != 0.0) nnz++;
  int rc = SparseFactor_Resize(f, 0, A.n, nnz + A.n);
  if (rc) return rc;
  f->dim = A.n;
  int pos = 0;
  for (int j = 0; j < A.n; j++) {
    f->colbeg[j] = pos;
    for (int i = 0; i < A.n; i++)
      if (i == j || A(i, j) != 0.0) f->rowind[pos++] = i;
  }
  f->colbeg[A.n] = pos;
  f->nnz = pos;
  return 0;
}

inline void load_values(SparseFactor *f, const DenseSym &A) {
  for (int k = 0; k < f->dim; k++)
    for (int p = f->colbeg[k]; p < f->colbeg[k + 1]; p++)
      f->values[p] = A(f->perm[f->rowind[p]], f->perm[k]);
}

// Orders and factors; returns the code, negative flag and dropped count.
struct FactorRun {
  int rc = 0, negative = -1, dropped = -1;
};

inline FactorRun order_and_factor(SparseFactor *f, const DenseSym &A, double tol = 1e-12) {
  FactorRun r;
  f->dense_start = -1;
  r.rc = load_pattern(f, A);
  if (!r.rc) r.rc = VXI_MinimumDegreeHeuristic(f);
  if (r.rc) return r;
  load_values(f, A);
  r.rc = SparseFactor_CholeskyFactor(f, &r.negative, &r.dropped, tol);
  return r;
}

// Largest |(P A P')(i, j) - (L D L')(i, j)| over the kept positions.
inline double reconstruction_error(const SparseFactor *f, const DenseSym &A) {
  const int n = f->dim;
  std::vector<double> L((size_t)n * n, 0.0), d(n);
  for (int k = 0; k < n; k++) {
    d[k] = f->flags[k] ? 0.0 : f->values[f->colbeg[k]];
    L[(size_t)k * n + k] = 1.0;
    for (int p = f->colbeg[k] + 1; p < f->colbeg[k + 1]; p++)
      L[(size_t)f->rowind[p] * n + k] = f->values[p];
  }
  double err = 0.0;
  for (int i = 0; i < n; i++)
    for (int j = 0; j <= i; j++) {
      if (f->flags[i] || f->flags[j]) continue;
      double s = 0.0;
      for (int k = 0; k <= j; k++) s += L[(size_t)i * n + k] * d[k] * L[(size_t)j * n + k];
      err = std::max(err, std::fabs(s - A(f->perm[i], f->perm[j])));
    }
  return err;
}
