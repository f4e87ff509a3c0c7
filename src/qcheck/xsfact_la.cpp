// Kernels of the sparse LDL' package (see xsfact_la.h).
#include "qcheck/xsfact_la.h"

#include <cmath>
#include <cstdlib>
#include <cstring>


extern "C" {
double ddot_(const int *n, const double *x, const int *incx, const double *y, const int *incy);
void dcopy_(const int *n, const double *x, const int *incx, double *y, const int *incy);
void dscal_(const int *n, const double *a, double *x, const int *incx);
void daxpy_(const int *n, const double *a, const double *x, const int *incx, double *y,
            const int *incy);
int idamax_(const int *n, const double *x, const int *incx);
}

namespace {
const int kOne = 1;

template <class T>
T *work_alloc(long long count) {
  return static_cast<T *>(std::malloc(sizeof(T) * (size_t)(count > 0 ? count : 1)));
}
}  // namespace

double xsf_ddot_x2(const double *x, int n) {
  if (n <= 0) return 0.0;
  return ddot_(&n, x, &kOne, x, &kOne);
}

void xsf_dscal_copy(double *y, const double *x, int n, double a) {
  if (n <= 0) return;
  dcopy_(&n, x, &kOne, y, &kOne);
  dscal_(&n, &a, y, &kOne);
}

void xsf_daxpy_add(double *y, const double *x, int n, double a) {
  if (n <= 0) return;
  daxpy_(&n, &a, x, &kOne, y, &kOne);
}

void xsf_daxpy_neg(double *y, const double *x, int n, double a) {
  if (n <= 0) return;
  const double na = -a;
  daxpy_(&n, &na, x, &kOne, y, &kOne);
}

void xsf_dscal_self(double *x, int n, double a) {
  if (n <= 0) return;
  dscal_(&n, &a, x, &kOne);
}

double xsf_norm_inf(const double *x, int n) {
  if (n <= 0) return 0.0;
  const int k = idamax_(&n, x, &kOne);  // 1-based
  return std::fabs(x[k - 1]);
}

void xsf_make_zero(double *x, int n) {
  if (n > 0) std::memset(x, 0, sizeof(double) * (size_t)n);
}

void xsf_make_index(int *p, int first, int last) {
  for (int k = first; k < last; k++) p[k - first] = k;
}

int RealSparseMatrixVectorProduct(const double *val, const int *beg, const int *end, const int *idx,
                                  const double *x, double *y, const int *m, const int *n) {
  for (int i = 0; i < *m; i++) y[i] = 0.0;
  return RealSparseMatrixVectorProductPlusx(val, beg, end, idx, x, y, m, n);
}

int RealSparseMatrixVectorProductPlusx(const double *val, const int *beg, const int *end,
                                       const int *idx, const double *x, double *y, const int *,
                                       const int *n) {
  for (int j = 0; j < *n; j++) {
    const double xj = x[j];
    for (int p = beg[j] - 1; p < end[j]; p++) y[idx[p] - 1] += val[p] * xj;
  }
  return 0;
}

int RealSparseMatrixTransposeVectorProduct(const double *val, const int *beg, const int *end,
                                           const int *idx, const double *x, double *y,
                                           const int *, const int *n) {
  for (int j = 0; j < *n; j++) {
    double s = 0.0;
    for (int p = beg[j] - 1; p < end[j]; p++) s += val[p] * x[idx[p] - 1];
    y[j] = s;
  }
  return 0;
}

int RealSparseMatrixTransposeVectorProductPlusx(const double *val, const int *beg, const int *end,
                                                const int *idx, const double *x, double *y,
                                                const int *, const int *n) {
  for (int j = 0; j < *n; j++) {
    double s = 0.0;
    for (int p = beg[j] - 1; p < end[j]; p++) s += val[p] * x[idx[p] - 1];
    y[j] = s + y[j];
  }
  return 0;
}

int DiagonalMatrixTimesDiagonalMatrix(const double *a, const double *b, double *c, const int *n) {
  for (int i = 0; i < *n; i++) c[i] = a[i] * b[i];
  return 0;
}

int CopyRealVectorxToy(const double *x, double *y, const int *n) {
  for (int i = 0; i < *n; i++) y[i] = x[i];
  return 0;
}

int NegateRealVector(double *x, const int *n) {
  for (int i = 0; i < *n; i++) x[i] = -x[i];
  return 0;
}

int NormTwoSquareRealDenseVector(const double *x, const int *n, double *out) {
  double s = 0.0;
  for (int i = 0; i < *n; i++) s += x[i] * x[i];
  *out = s;
  return 0;
}

double TwoNorm2(const double *x, int n) {
  double s = 0.0;
  for (int i = 0; i < n; i++) s += x[i] * x[i];
  return s;
}

int ZeroRealDenseVector(double *x, const int *n) {
  for (int i = 0; i < *n; i++) x[i] = 0.0;
  return 0;
}

int ZeroIntegerDenseVector(int *k, const int *n) {
  for (int i = 0; i < *n; i++) k[i] = 0;
  return 0;
}

int CopyIntegerVectorxToy(const int *x, int *y, const int *n) {
  for (int i = 0; i < *n; i++) y[i] = x[i];
  return 0;
}

int ZeroIntegerSparseVector(int *k, const int *, const int *list, const int *count) {
  for (int i = 0; i < *count; i++) k[list[i] - 1] = 0;
  return 0;
}

int FindNonzeroinaMatrix(const int *beg, const int *end, const int *n, int *out) {
  int s = 0;
  for (int j = 0; j < *n; j++) s += end[j] - beg[j] + 1;
  *out = s;
  return 0;
}

namespace {

// Counting transpose; values move along when val and tval are given.
void transpose(const double *val, const int *beg, const int *end, const int *idx, double *tval,
               int *tbeg, int *tend, int *tidx, int m, int n) {
  for (int i = 0; i < m; i++) tend[i] = 0;
  for (int j = 0; j < n; j++)
    for (int p = beg[j] - 1; p < end[j]; p++) tend[idx[p] - 1]++;
  for (int i = 1; i < m; i++) tend[i] += tend[i - 1];
  if (m > 0) tbeg[0] = 0;
  for (int i = 1; i < m; i++) tbeg[i] = tend[i - 1];
  for (int j = 0; j < n; j++)
    for (int p = beg[j] - 1; p < end[j]; p++) {
      const int r = idx[p] - 1;
      const int q = tbeg[r]++;  // 0-based slot = old 1-based count
      tidx[q] = j + 1;
      if (tval) tval[q] = val[p];
    }
  if (m > 0) tbeg[0] = 1;
  for (int i = 1; i < m; i++) tbeg[i] = tend[i - 1] + 1;
}

}  // namespace

int TransposeStructureSparseMatrix(const int *beg, const int *end, const int *idx, int *tbeg,
                                   int *tend, int *tidx, const int *m, const int *n) {
  transpose(nullptr, beg, end, idx, nullptr, tbeg, tend, tidx, *m, *n);
  return 0;
}

int TransposeSparseRealMatrix(const double *val, const int *beg, const int *end, const int *idx,
                              double *tval, int *tbeg, int *tend, int *tidx, const int *m,
                              const int *n) {
  transpose(val, beg, end, idx, tval, tbeg, tend, tidx, *m, *n);
  return 0;
}

int SortColumnRealSparseMatrix(double *val, int *idx, const int *beg, int *end, const int *m,
                               const int *n) {
  int nnz = 0;
  FindNonzeroinaMatrix(beg, end, n, &nnz);
  const int M = *m, N = *n;
  // Columns may sit anywhere in the position arrays: the copy of idx spans
  // every position in use.
  int span = 0;
  for (int j = 0; j < N; j++)
    if (end[j] > span) span = end[j];
  int *iw = work_alloc<int>(2LL * M + nnz + span);
  double *dw = work_alloc<double>(M);
  if (!iw || !dw) {
    std::free(iw);
    std::free(dw);
    return 0;
  }
  int *tbeg = iw, *tend = iw + M, *tidx = iw + 2 * M, *oldidx = iw + 2 * M + nnz;
  for (int j = 0; j < N; j++)
    for (int p = beg[j] - 1; p < end[j]; p++) oldidx[p] = idx[p];
  transpose(nullptr, beg, end, idx, nullptr, tbeg, tend, tidx, M, N);
  for (int j = 0; j < N; j++) end[j] = beg[j];
  for (int i = 1; i <= M; i++)
    for (int q = tbeg[i - 1] - 1; q < tend[i - 1]; q++) {
      const int c = tidx[q];
      idx[end[c - 1] - 1] = i;
      end[c - 1]++;
    }
  for (int j = 0; j < N; j++) end[j]--;
  for (int j = 0; j < N; j++) {
    for (int p = beg[j] - 1; p < end[j]; p++) dw[oldidx[p] - 1] = val[p];
    for (int p = beg[j] - 1; p < end[j]; p++) val[p] = dw[idx[p] - 1];
  }
  std::free(iw);
  std::free(dw);
  return 0;
}

namespace {

// Walk of H = A C: rows of A reached from each column of C, in the order
// first found. Calls emit(h, list, k) per column; a false return stops.
template <class Emit>
int walk_ac(const int *beg, const int *end, const int *idx, const int *cbeg, const int *cend,
            const int *cidx, int m, Emit emit) {
  int *list = work_alloc<int>(m);
  int *mark = static_cast<int *>(std::calloc((size_t)(m > 0 ? m : 1), sizeof(int)));
  if (!list || !mark) {
    std::free(list);
    std::free(mark);
    return XSF_ERR_NOMEM;
  }
  for (int h = 0; h < m; h++) {
    int k = 0;
    for (int q = cbeg[h] - 1; q < cend[h]; q++) {
      const int t = cidx[q] - 1;
      for (int p = beg[t] - 1; p < end[t]; p++) {
        const int r = idx[p];
        if (!mark[r - 1]) {
          mark[r - 1] = 1;
          list[k++] = r;
        }
      }
    }
    ZeroIntegerSparseVector(mark, &m, list, &k);
    if (!emit(h, list, k)) break;
  }
  std::free(list);
  std::free(mark);
  return 0;
}

}  // namespace

int FindNonzeroHEqualAC(const int *beg, const int *end, const int *idx, const int *cbeg,
                        const int *cend, const int *cidx, const int *m, const int *,
                        int *count) {
  int total = 0;
  int rc = walk_ac(beg, end, idx, cbeg, cend, cidx, *m, [&](int, const int *, int k) {
    total += k;
    return true;
  });
  if (rc == 0) *count = total;
  return rc;
}

int FindStructureHEqualAC(const int *beg, const int *end, const int *idx, const int *cbeg,
                          const int *cend, const int *cidx, int *hbeg, int *hend, int *hidx,
                          const int *m, const int *, const int *capacity, int *status) {
  *status = 0;
  long long total = 0;
  int rc = walk_ac(beg, end, idx, cbeg, cend, cidx, *m, [&](int h, const int *list, int k) {
    total += k;
    if (total > *capacity) {
      *status = h + 1;
      return false;
    }
    const int first = (int)total - k;
    for (int i = 0; i < k; i++) hidx[first + i] = list[i];
    hbeg[h] = first + 1;
    hend[h] = (int)total;
    return true;
  });
  if (rc != 0) *status = -1;  // no structure built
  return rc;
}

int FindNonzeroNormalEquations(const int *beg, const int *end, const int *idx, const int *m,
                               const int *n, const int *nnz, int *count) {
  int *w = work_alloc<int>(2LL * *m + *nnz);
  if (!w) return XSF_ERR_NOMEM;
  int *tbeg = w, *tend = w + *m, *tidx = w + 2 * *m;
  transpose(nullptr, beg, end, idx, nullptr, tbeg, tend, tidx, *m, *n);
  int rc = FindNonzeroHEqualAC(beg, end, idx, tbeg, tend, tidx, m, n, count);
  std::free(w);
  return rc;
}

int FindStructureNormalEquations(const int *beg, const int *end, const int *idx, int *hbeg,
                                 int *hend, int *hidx, const int *m, const int *n, const int *nnz,
                                 const int *capacity, int *status) {
  *status = 0;
  int *w = work_alloc<int>(2LL * *m + *nnz);
  if (!w) {
    *status = -1;
    return 0;
  }
  int *tbeg = w, *tend = w + *m, *tidx = w + 2 * *m;
  transpose(nullptr, beg, end, idx, nullptr, tbeg, tend, tidx, *m, *n);
  FindStructureHEqualAC(beg, end, idx, tbeg, tend, tidx, hbeg, hend, hidx, m, n, capacity, status);
  std::free(w);
  return 0;
}

int FindResidualSolutionofNormalEquations(const double *val, const int *idx, const int *beg,
                                          const int *end, const double *d, const double *x,
                                          const double *b, double *r, const int *m,
                                          const int *n) {
  double *t = work_alloc<double>(2LL * *n);
  if (!t) return XSF_ERR_NOMEM;
  RealSparseMatrixTransposeVectorProduct(val, beg, end, idx, x, t, m, n);
  DiagonalMatrixTimesDiagonalMatrix(d, t, t + *n, n);
  CopyRealVectorxToy(b, r, m);
  NegateRealVector(r, m);
  RealSparseMatrixVectorProductPlusx(val, beg, end, idx, t + *n, r, m, n);
  std::free(t);
  return 0;
}

int xsf_spmat_sax(const xsf_spmat *S, const double *x, double *y) {
  return RealSparseMatrixVectorProduct(S->val, S->beg, S->end, S->idx, x, y, &S->m, &S->n);
}

int xsf_spmat_saxpb(const xsf_spmat *S, const double *x, double *y) {
  return RealSparseMatrixVectorProductPlusx(S->val, S->beg, S->end, S->idx, x, y, &S->m, &S->n);
}

int xsf_spmat_saxpy(const xsf_spmat *S, const double *x, double *y) {
  const int m = S->m, n = S->n;
  return RealSparseMatrixVectorProductPlusx(S->val, S->beg, S->end, S->idx, x, y, &m, &n);
}

int xsf_spmat_satypx(const xsf_spmat *S, const double *x, double *y) {
  return RealSparseMatrixTransposeVectorProductPlusx(S->val, S->beg, S->end, S->idx, x, y, &S->m,
                                                     &S->n);
}
