// Life cycles and kernels of the shared sparse and dense records.
#include "clib/hipo/sparse_containers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "clib/base/alloc.h"

static const char *const kUnit = "clib/hipo/linalg";

#define VXERR_OOM 2001
#define VXERR_INTERNAL 2015

// ---------------------------------------------------------------- life cycle

int DenseVector_Initialize(DenseVector *v) {
  v->len = 0;
  v->val = nullptr;
  return 0;
}

int SparseVector_Initialize(SparseVector *v) {
  v->cap = 0;
  v->nnz = 0;
  v->ind = nullptr;
  v->val = nullptr;
  return 0;
}

int SparseMatrix_Initialize(SparseMatrix *m) {
  m->colcap = m->nnzcap = m->nrows = m->ncols = m->nnz = 0;
  m->colbeg = nullptr;
  m->rowind = nullptr;
  m->values = nullptr;
  return 0;
}

int SparseFactor_Initialize(SparseFactor *f) {
  f->colcap = f->nnzcap = f->dim = f->nnz = 0;
  f->supernode = nullptr;
  f->dense_start = -1;
  f->colbeg = nullptr;
  f->rowind = nullptr;
  f->values = nullptr;
  f->flags = nullptr;
  f->perm = nullptr;
  f->iperm = nullptr;
  f->dwork = nullptr;
  f->iwork = nullptr;
  return 0;
}

int SparseQMatrix_Initialize(SparseQMatrix *q) {
  q->cap = q->dim = q->nnz = 0;
  q->rowind = q->colind = nullptr;
  q->values = nullptr;
  return 0;
}

int DenseVector_Delete(DenseVector *v) {
  free(v->val);
  return DenseVector_Initialize(v);
}

int SparseVector_Delete(SparseVector *v) {
  free(v->ind);
  free(v->val);
  return SparseVector_Initialize(v);
}

int SparseMatrix_Delete(SparseMatrix *m) {
  free(m->colbeg);
  free(m->rowind);
  free(m->values);
  return SparseMatrix_Initialize(m);
}

int SparseFactor_Delete(SparseFactor *f) {
  free(f->supernode);
  free(f->colbeg);
  free(f->rowind);
  free(f->values);
  free(f->flags);
  free(f->perm);
  free(f->iperm);
  free(f->dwork);
  free(f->iwork);
  return SparseFactor_Initialize(f);
}

int SparseQMatrix_Delete(SparseQMatrix *q) {
  if (!q) return 0;
  free(q->rowind);
  free(q->colind);
  free(q->values);
  return SparseQMatrix_Initialize(q);
}

int SparseVector_Free(SparseVector **v) {
  if (v && *v) {
    SparseVector_Delete(*v);
    free(*v);
    *v = nullptr;
  }
  return 0;
}

int SparseMatrix_Free(SparseMatrix **m) {
  if (m && *m) {
    SparseMatrix_Delete(*m);
    free(*m);
    *m = nullptr;
  }
  return 0;
}

int SparseFactor_Free(SparseFactor **f) {
  if (f && *f) {
    SparseFactor_Delete(*f);
    free(*f);
    *f = nullptr;
  }
  return 0;
}

int SparseQMatrix_Free(SparseQMatrix **q) {
  if (q && *q) {
    SparseQMatrix_Delete(*q);
    free(*q);
    *q = nullptr;
  }
  return 0;
}

// ---------------------------------------------------------------- resizes

int DenseVector_Resize(DenseVector *v, int len) {
  if (len < 0) len = 0;
  if (len != v->len) {
    int rc = DoubleRealloc(&v->val, (vx_count_t)len, kUnit, __LINE__);
    if (rc) {
      DenseVector_Delete(v);
      return rc;
    }
  }
  v->len = len;
  return 0;
}

int SparseVector_Resize(SparseVector *v, int cap) {
  if (cap < 0) cap = 0;
  if (cap != v->cap) {
    int rc = DoubleRealloc(&v->val, (vx_count_t)cap, kUnit, __LINE__);
    if (!rc) rc = IntRealloc(&v->ind, (vx_count_t)cap, kUnit, __LINE__);
    if (rc) {
      SparseVector_Delete(v);
      return rc;
    }
  }
  v->cap = cap;
  return 0;
}

int SparseMatrix_Resize(SparseMatrix *m, int nrows, int ncols, int nnzcap) {
  int rc = 0;
  if (nrows < 0) nrows = 0;
  if (ncols < 0) ncols = 0;
  if (nnzcap < 0) {
    long long sz = (long long)nrows * ncols;
    if (sz > 0x7fffffffLL) {
      SparseMatrix_Delete(m);
      return VXERR_OOM;
    }
    rc = DoubleRealloc(&m->values, (vx_count_t)sz, kUnit, __LINE__);
    if (rc) {
      SparseMatrix_Delete(m);
      return rc;
    }
    m->nnzcap = (int)sz;
    m->nnz = nnzcap;
  } else {
    rc = IntRealloc(&m->colbeg, (vx_count_t)ncols + 1, kUnit, __LINE__);
    if (!rc && nnzcap != m->nnzcap) {
      rc = DoubleRealloc(&m->values, (vx_count_t)nnzcap, kUnit, __LINE__);
      if (!rc) rc = IntRealloc(&m->rowind, (vx_count_t)nnzcap, kUnit, __LINE__);
    }
    if (rc) {
      SparseMatrix_Delete(m);
      return rc;
    }
    m->nnzcap = nnzcap;
    m->colcap = ncols + 1;
  }
  m->nrows = nrows;
  m->ncols = ncols;
  return 0;
}

int SparseFactor_Resize(SparseFactor *f, int with_values, int n, int e) {
  int rc = 0;
  if (n < 0) n = 0;
  if (e >= 0) {
    if (n != f->colcap) {
      // The factorization's work arrays are sized for one dimension.
      free(f->dwork);
      free(f->iwork);
      f->dwork = nullptr;
      f->iwork = nullptr;
      rc = IntRealloc(&f->colbeg, (vx_count_t)n + 1, kUnit, __LINE__);
      if (!rc) rc = IntRealloc(&f->supernode, (vx_count_t)n, kUnit, __LINE__);
      if (!rc) rc = IntRealloc(&f->perm, (vx_count_t)n, kUnit, __LINE__);
      if (!rc) rc = IntRealloc(&f->iperm, (vx_count_t)n, kUnit, __LINE__);
      if (!rc) rc = IntRealloc(&f->flags, (vx_count_t)n, kUnit, __LINE__);
      if (rc) {
        SparseFactor_Delete(f);
        return rc;
      }
      if (n > 0) std::memset(f->flags, 0, sizeof(int) * (size_t)n);
    }
    if (e == 0) {
      free(f->rowind);
      free(f->values);
      f->rowind = nullptr;
      f->values = nullptr;
      f->nnz = 0;
    } else if (e != f->nnzcap) {
      rc = IntRealloc(&f->rowind, (vx_count_t)e, kUnit, __LINE__);
      if (!rc && with_values) rc = DoubleRealloc(&f->values, (vx_count_t)e, kUnit, __LINE__);
      if (rc) {
        SparseFactor_Delete(f);
        return rc;
      }
      if (f->nnz > e) f->nnz = e;
    } else if (with_values && !f->values) {
      rc = DoubleMalloc(&f->values, (vx_count_t)e, kUnit, __LINE__);
      if (rc) {
        SparseFactor_Delete(f);
        return rc;
      }
    }
    f->nnzcap = e;
    f->colcap = n;
    return 0;
  }
  long long count;
  if (e == -2)
    count = (long long)n * (n + 1) / 2;
  else if (e == -1)
    count = (long long)n * n;
  else {
    SparseFactor_Delete(f);
    return VXERR_INTERNAL;
  }
  if (count > 0x7fffffffLL) {
    SparseFactor_Delete(f);
    return VXERR_OOM;
  }
  f->nnz = e;
  f->dim = n;
  rc = DoubleRealloc(&f->values, (vx_count_t)count, kUnit, __LINE__);
  if (rc) {
    SparseFactor_Delete(f);
    return rc;
  }
  f->nnzcap = (int)count;
  return 0;
}

int SparseQMatrix_Resize(SparseQMatrix *q, int c) {
  int rc = 0;
  if (c < 0) c = 0;
  if (q->cap == 0) {
    rc = DoubleCalloc(&q->values, (vx_count_t)c, kUnit, __LINE__);
    if (!rc) rc = IntCalloc(&q->rowind, (vx_count_t)c, kUnit, __LINE__);
    if (!rc) rc = IntCalloc(&q->colind, (vx_count_t)c, kUnit, __LINE__);
  } else if (c != q->cap) {
    rc = DoubleRealloc(&q->values, (vx_count_t)c, kUnit, __LINE__);
    if (!rc) rc = IntRealloc(&q->rowind, (vx_count_t)c, kUnit, __LINE__);
    if (!rc) rc = IntRealloc(&q->colind, (vx_count_t)c, kUnit, __LINE__);
  }
  if (rc) {
    SparseQMatrix_Delete(q);
    return rc;
  }
  q->cap = c;
  return 0;
}

// ---------------------------------------------------------------- kernels

int InnerProductDensearrays(const double *x, const double *y, int n, double *out) {
  double s = 0.0;
  for (int i = 0; i < n; i++) s += x[i] * y[i];
  *out = s;
  return 0;
}

int InnerProductSparseVectorDenseArray(const SparseVector *v, const double *x, double *out) {
  double s = 0.0;
  for (int k = 0; k < v->nnz; k++) s += v->val[k] * x[v->ind[k]];
  *out = s;
  return 0;
}

int InnerProductSparseVectorCompactArray(const SparseVector *v, const double *c, double *out) {
  double s = 0.0;
  for (int k = 0; k < v->nnz; k++) s += v->val[k] * c[k];
  *out = s;
  return 0;
}

int SparseMatrix_datacol(void *matrix, int j, int **ind, double **val) {
  SparseMatrix *m = static_cast<SparseMatrix *>(matrix);
  const int b = m->colbeg[j];
  *ind = m->rowind ? m->rowind + b : nullptr;
  *val = m->values ? m->values + b : nullptr;
  return m->colbeg[j + 1] - b;
}

int SparseMatrix_TimesDensearray(const SparseMatrix *a, const double *x, double *y) {
  for (int i = 0; i < a->nrows; i++) y[i] = 0.0;
  for (int j = 0; j < a->ncols; j++) {
    const double xj = x[j];
    for (int k = a->colbeg[j]; k < a->colbeg[j + 1]; k++) y[a->rowind[k]] += a->values[k] * xj;
  }
  return 0;
}

int SparseMatrix_TransposeTimesDensearray(const SparseMatrix *a, const double *x, double *y) {
  for (int j = 0; j < a->ncols; j++) {
    double s = 0.0;
    for (int k = a->colbeg[j]; k < a->colbeg[j + 1]; k++) s += a->values[k] * x[a->rowind[k]];
    y[j] = s;
  }
  return 0;
}

int SparseMatrix_TimesSparseVector(const SparseMatrix *a, const SparseVector *v, double *y) {
  for (int i = 0; i < a->nrows; i++) y[i] = 0.0;
  for (int t = 0; t < v->nnz; t++) {
    const int j = v->ind[t];
    const double xj = v->val[t];
    for (int k = a->colbeg[j]; k < a->colbeg[j + 1]; k++) y[a->rowind[k]] += a->values[k] * xj;
  }
  return 0;
}

// Counting transpose of the compressed-column structure (rows x cols) into
// new arrays; values are copied when both value arrays are given.
static int transpose_arrays(int nrows, int ncols, const int *colbeg, const int *rowind,
                            const double *values, int *tbeg, int *tind, double *tval) {
  int *next = nullptr;
  int rc = IntCalloc(&next, (vx_count_t)nrows + 1, kUnit, __LINE__);
  if (rc) return rc;
  const int nnz = colbeg[ncols];
  for (int k = 0; k < nnz; k++) next[rowind[k] + 1]++;
  tbeg[0] = 0;
  for (int r = 0; r < nrows; r++) tbeg[r + 1] = tbeg[r] + next[r + 1];
  for (int r = 0; r < nrows; r++) next[r] = tbeg[r];
  for (int j = 0; j < ncols; j++) {
    for (int k = colbeg[j]; k < colbeg[j + 1]; k++) {
      const int p = next[rowind[k]]++;
      tind[p] = j;
      if (tval && values) tval[p] = values[k];
    }
  }
  free(next);
  return 0;
}

int SparseMatrix_Transpose(const SparseMatrix *a, SparseMatrix *t) {
  if (a->nnz <= 0) return 0;
  int rc = SparseMatrix_Resize(t, a->ncols, a->nrows, a->nnz);
  if (rc) return rc;
  rc = transpose_arrays(a->nrows, a->ncols, a->colbeg, a->rowind, a->values, t->colbeg,
                        t->rowind, t->values);
  if (rc) {
    SparseMatrix_Delete(t);
    return rc;
  }
  t->nnz = a->nnz;
  return 0;
}

int SparseMatrix_SelfTranspose(SparseMatrix *m) {
  if (m->nnz <= 0) return 0;
  int *tbeg = nullptr, *tind = nullptr;
  double *tval = nullptr;
  int rc = IntMalloc(&tbeg, (vx_count_t)m->nrows + 1, kUnit, __LINE__);
  if (!rc) rc = IntMalloc(&tind, (vx_count_t)m->nnz, kUnit, __LINE__);
  if (!rc) rc = DoubleMalloc(&tval, (vx_count_t)m->nnz, kUnit, __LINE__);
  if (!rc)
    rc = transpose_arrays(m->nrows, m->ncols, m->colbeg, m->rowind, m->values, tbeg, tind, tval);
  if (!rc) rc = IntRealloc(&m->colbeg, (vx_count_t)m->nrows + 1, kUnit, __LINE__);
  if (!rc) {
    const int r = m->nrows;
    m->nrows = m->ncols;
    m->ncols = r;
    m->colcap = r + 1;
    std::memcpy(m->colbeg, tbeg, sizeof(int) * (size_t)(r + 1));
    std::memcpy(m->rowind, tind, sizeof(int) * (size_t)m->nnz);
    std::memcpy(m->values, tval, sizeof(double) * (size_t)m->nnz);
  }
  free(tbeg);
  free(tind);
  free(tval);
  return rc;
}

// Accumulator product shared by the two product kernels.
SparseMatrix *SparseMatrix_TimesSparseMatrix(const SparseMatrix *a, const SparseMatrix *b) {
  const int m = a->nrows;
  const int n = b->ncols;
  double *acc = nullptr;
  if (DoubleCalloc(&acc, (vx_count_t)m, kUnit, __LINE__)) return nullptr;
  SparseMatrix *c = static_cast<SparseMatrix *>(calloc(1, sizeof(SparseMatrix)));
  if (!c) {
    free(acc);
    return nullptr;
  }
  SparseMatrix_Initialize(c);
  const int grow = a->nnz + b->nnz;
  int cap = 2 * grow;
  if (SparseMatrix_Resize(c, m, n, cap)) goto fail;
  c->colbeg[0] = 0;
  {
    int stored = 0;
    for (int j = 0; j < n; j++) {
      long long bound = 0;
      for (int kb = b->colbeg[j]; kb < b->colbeg[j + 1]; kb++) {
        const int k = b->rowind[kb];
        const double bv = b->values[kb];
        bound += a->colbeg[k + 1] - a->colbeg[k];
        for (int ka = a->colbeg[k]; ka < a->colbeg[k + 1]; ka++)
          acc[a->rowind[ka]] += a->values[ka] * bv;
      }
      if (bound > m) bound = m;
      while ((long long)stored + bound > cap) {
        cap += grow > 0 ? grow : 1;
        if (SparseMatrix_Resize(c, m, n, cap)) goto fail;
      }
      for (int i = 0; i < m; i++) {
        if (acc[i] != 0.0 || std::isnan(acc[i])) {
          c->rowind[stored] = i;
          c->values[stored] = acc[i];
          stored++;
          acc[i] = 0.0;
        }
      }
      c->colbeg[j + 1] = stored;
    }
    c->nnz = stored;
    if (SparseMatrix_Resize(c, m, n, stored)) goto fail;
  }
  free(acc);
  return c;
fail:
  free(acc);
  SparseMatrix_Free(&c);
  return nullptr;
}

// ---------------------------------------------------------------- factors

int SparseFactor_TimesDensearray(const SparseFactor *f, const double *x, double *y) {
  const int n = f->dim;
  for (int i = 0; i < n; i++) y[i] = 0.0;
  for (int i = 0; i < n; i++) {
    const int b = f->colbeg[i];
    const double t = x[i] * std::sqrt(f->values[b]);
    y[f->perm[i]] += t;
    for (int k = b + 1; k < f->colbeg[i + 1]; k++) y[f->perm[f->rowind[k]]] += f->values[k] * t;
  }
  return 0;
}

int SparseFactor_TimesDensearray2(SparseFactor *f, const double *x, double *y) {
  for (int k = 0; k < f->dim; k++) f->dwork[k] = x[f->perm[k]];
  return SparseFactor_TimesDensearray(f, f->dwork, y);
}

SparseFactor *SparseFactor_Transpose(const SparseFactor *f) {
  if (f->nnz <= 0) return nullptr;
  const int n = f->dim;
  SparseFactor *t = static_cast<SparseFactor *>(calloc(1, sizeof(SparseFactor)));
  if (!t) return nullptr;
  SparseFactor_Initialize(t);
  int rc = IntMalloc(&t->colbeg, (vx_count_t)n + 1, kUnit, __LINE__);
  if (!rc) rc = IntMalloc(&t->rowind, (vx_count_t)f->nnz, kUnit, __LINE__);
  if (!rc) rc = DoubleMalloc(&t->values, (vx_count_t)f->nnz, kUnit, __LINE__);
  if (!rc)
    rc = transpose_arrays(n, n, f->colbeg, f->rowind, f->values, t->colbeg, t->rowind,
                          t->values);
  if (rc) {
    SparseFactor_Free(&t);
    return nullptr;
  }
  t->dim = t->colcap = n;
  t->nnz = t->nnzcap = f->nnz;
  return t;
}

static int factor_self_transpose(SparseFactor *f, int with_values) {
  if (f->nnz <= 0) return 0;
  const int n = f->dim;
  int *tbeg = nullptr, *tind = nullptr;
  double *tval = nullptr;
  int rc = IntMalloc(&tbeg, (vx_count_t)n + 1, kUnit, __LINE__);
  if (!rc) rc = IntMalloc(&tind, (vx_count_t)f->nnz, kUnit, __LINE__);
  if (!rc && with_values) rc = DoubleMalloc(&tval, (vx_count_t)f->nnz, kUnit, __LINE__);
  if (!rc)
    rc = transpose_arrays(n, n, f->colbeg, f->rowind, with_values ? f->values : nullptr, tbeg,
                          tind, tval);
  if (!rc) {
    std::memcpy(f->colbeg, tbeg, sizeof(int) * (size_t)(n + 1));
    std::memcpy(f->rowind, tind, sizeof(int) * (size_t)f->nnz);
    if (with_values) std::memcpy(f->values, tval, sizeof(double) * (size_t)f->nnz);
  }
  free(tbeg);
  free(tind);
  free(tval);
  return rc;
}

int SparseFactor_SelfTranspose(SparseFactor *f) { return factor_self_transpose(f, 1); }

int SparseFactor_SelfTransposeStructure(SparseFactor *f) { return factor_self_transpose(f, 0); }

SparseMatrix *SparseFactor_TimesSelfTranspose(const SparseFactor *f) {
  const int n = f->dim;
  SparseFactor *t = SparseFactor_Transpose(f);
  if (!t) return nullptr;
  double *acc = nullptr;
  SparseMatrix *c = nullptr;
  if (DoubleCalloc(&acc, (vx_count_t)n, kUnit, __LINE__)) goto fail;
  c = static_cast<SparseMatrix *>(calloc(1, sizeof(SparseMatrix)));
  if (!c) goto fail;
  SparseMatrix_Initialize(c);
  {
    int cap = 4 * f->nnz;
    if (SparseMatrix_Resize(c, n, n, cap)) goto fail;
    c->colbeg[0] = 0;
    int stored = 0;
    for (int j = 0; j < n; j++) {
      long long bound = 0;
      for (int kt = t->colbeg[j]; kt < t->colbeg[j + 1]; kt++) {
        const int k = t->rowind[kt];
        const double tv = t->values[kt];
        const int b = f->colbeg[k];
        bound += f->colbeg[k + 1] - b;
        for (int q = f->colbeg[k + 1] - 1; q >= b; q--) {
          const int i = f->rowind[q];
          if (i < j) break;
          const double l = (q == b) ? 1.0 : f->values[q];
          if (k < j)
            acc[i] += l * f->values[b] * tv;
          else
            acc[i] += l * std::sqrt(f->values[b]) * std::sqrt(f->values[b]);
        }
      }
      if (bound > n) bound = n;
      while ((long long)stored + bound > cap) {
        cap += 2 * f->nnz > 0 ? 2 * f->nnz : 1;
        if (SparseMatrix_Resize(c, n, n, cap)) goto fail;
      }
      for (int i = 0; i < n; i++) {
        if (acc[i] != 0.0 || std::isnan(acc[i])) {
          c->rowind[stored] = i;
          c->values[stored] = acc[i];
          stored++;
          acc[i] = 0.0;
        }
      }
      c->colbeg[j + 1] = stored;
    }
    c->nnz = stored;
    if (SparseMatrix_Resize(c, n, n, stored)) goto fail;
  }
  free(acc);
  SparseFactor_Free(&t);
  return c;
fail:
  free(acc);
  SparseMatrix_Free(&c);
  SparseFactor_Free(&t);
  return nullptr;
}

// ---------------------------------------------------------------- dumps

static int dump_table(const double *table, int rows, int cols, const char *title) {
  std::printf("%s\n", title ? title : "");
  std::fflush(stdout);
  for (int i = 0; i < rows; i++) {
    for (int j = 0; j < cols; j++) std::printf("%15.7f ", table[(size_t)i * cols + j]);
    std::printf("\n");
  }
  std::fflush(stdout);
  return 0;
}

int SparseMatrix_Dump(const SparseMatrix *m, const char *title) {
  const int r = m->nrows, c = m->ncols;
  double *table = nullptr;
  if (DoubleCalloc(&table, (vx_count_t)r * (vx_count_t)c, kUnit, __LINE__)) return VXERR_OOM;
  if (m->nnz >= 0) {
    for (int j = 0; j < c; j++)
      for (int k = m->colbeg[j]; k < m->colbeg[j + 1]; k++)
        table[(size_t)m->rowind[k] * c + j] = m->values[k];
  } else if (m->nnz == -1) {
    for (int j = 0; j < c; j++)
      for (int i = 0; i <= j && i < r; i++)
        table[(size_t)i * c + j] = m->values[i + (size_t)j * c];
  } else if (m->nnz == -2) {
    for (int j = 0; j < c; j++)
      for (int i = 0; i <= j && i < r; i++)
        table[(size_t)i * c + j] = m->values[i + (size_t)j * (j + 1) / 2];
  }
  dump_table(table, r, c, title);
  free(table);
  return 0;
}

int SparseFactor_Dump(const SparseFactor *f, const char *title) {
  const int n = f->dim;
  double *table = nullptr;
  if (DoubleCalloc(&table, (vx_count_t)n * (vx_count_t)n, kUnit, __LINE__)) return VXERR_OOM;
  if (f->nnz >= 0) {
    for (int j = 0; j < n; j++) {
      const int b = f->colbeg[j];
      if (b >= f->colbeg[j + 1]) continue;
      const double s = std::sqrt(f->values[b]);
      table[(size_t)j * n + j] = s;
      for (int k = b + 1; k < f->colbeg[j + 1]; k++)
        table[(size_t)f->rowind[k] * n + j] = f->values[k] * s;
    }
  } else if (f->nnz == -1) {
    for (int j = 0; j < n; j++)
      for (int i = 0; i <= j; i++) table[(size_t)i * n + j] = f->values[i + (size_t)j * n];
  } else if (f->nnz == -2) {
    for (int j = 0; j < n; j++)
      for (int i = 0; i <= j; i++)
        table[(size_t)i * n + j] = f->values[i + (size_t)j * (j + 1) / 2];
  }
  dump_table(table, n, n, title);
  free(table);
  return 0;
}

struct cmp_pair_t {
  int index;
  double key;
};

int cmp(const void *a, const void *b) {
  const double ka = static_cast<const cmp_pair_t *>(a)->key;
  const double kb = static_cast<const cmp_pair_t *>(b)->key;
  if (ka > kb) return -1;
  if (ka < kb) return 1;
  return 0;
}
