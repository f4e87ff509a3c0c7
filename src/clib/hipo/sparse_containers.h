// Shared sparse and dense records of the solver library (dense vector,
// sparse vector, compressed-column matrix, symmetric factor, triplet matrix)
// with their life cycles and the small kernels that work on them.
// All indices are 0-based; functions return 0 or an allocation code.
#pragma once

struct DenseVector {
  int len;
  double *val;
};

struct SparseVector {
  int cap;
  int nnz;  // kept by the owner
  int *ind;
  double *val;
};

// Compressed-column matrix; nnz < 0 names a dense form (-1 full, -2 packed).
struct SparseMatrix {
  int colcap;
  int nnzcap;
  int nrows;
  int ncols;
  int nnz;
  int *colbeg;
  int *rowind;
  double *values;
};

// Symmetric factor L*D*L' of a permuted matrix (sparse), or a dense
// upper-triangular Cholesky factor (nnz -1 full, -2 packed).
struct SparseFactor {
  int colcap;
  int nnzcap;
  int dim;
  int nnz;
  int *supernode;
  int dense_start;
  int *colbeg;
  int *rowind;
  double *values;
  int *flags;
  int *perm;
  int *iperm;
  double *dwork;
  int *iwork;
};

// Triplet (coordinate) matrix.
struct SparseQMatrix {
  int cap;
  int dim;
  int nnz;
  int *rowind;
  int *colind;
  double *values;
};

int DenseVector_Initialize(DenseVector *v);
int SparseVector_Initialize(SparseVector *v);
int SparseMatrix_Initialize(SparseMatrix *m);
int SparseFactor_Initialize(SparseFactor *f);
int SparseQMatrix_Initialize(SparseQMatrix *q);

int DenseVector_Delete(DenseVector *v);
int SparseVector_Delete(SparseVector *v);
int SparseMatrix_Delete(SparseMatrix *m);
int SparseFactor_Delete(SparseFactor *f);
int SparseQMatrix_Delete(SparseQMatrix *q);  // accepts NULL

// Delete a heap record, free it and null the caller's pointer.
int SparseVector_Free(SparseVector **v);
int SparseMatrix_Free(SparseMatrix **m);
int SparseFactor_Free(SparseFactor **f);
int SparseQMatrix_Free(SparseQMatrix **q);

// Resizes; on an allocation failure the record is deleted and 2001 returned.
int DenseVector_Resize(DenseVector *v, int len);
int SparseVector_Resize(SparseVector *v, int cap);
int SparseMatrix_Resize(SparseMatrix *m, int nrows, int ncols, int nnzcap);
int SparseFactor_Resize(SparseFactor *f, int with_values, int dim, int nnzcap);
int SparseQMatrix_Resize(SparseQMatrix *q, int cap);

int InnerProductDensearrays(const double *x, const double *y, int n, double *out);
int InnerProductSparseVectorDenseArray(const SparseVector *v, const double *x, double *out);
int InnerProductSparseVectorCompactArray(const SparseVector *v, const double *c, double *out);

// Column access callback over a SparseMatrix (user data = the matrix).
int SparseMatrix_datacol(void *matrix, int j, int **ind, double **val);

int SparseMatrix_TimesDensearray(const SparseMatrix *a, const double *x, double *y);
int SparseMatrix_TransposeTimesDensearray(const SparseMatrix *a, const double *x, double *y);
int SparseMatrix_TimesSparseVector(const SparseMatrix *a, const SparseVector *v, double *y);
SparseMatrix *SparseMatrix_TimesSparseMatrix(const SparseMatrix *a, const SparseMatrix *b);
int SparseMatrix_Transpose(const SparseMatrix *a, SparseMatrix *t);
int SparseMatrix_SelfTranspose(SparseMatrix *m);

int SparseFactor_TimesDensearray(const SparseFactor *f, const double *x, double *y);
int SparseFactor_TimesDensearray2(SparseFactor *f, const double *x, double *y);
SparseFactor *SparseFactor_Transpose(const SparseFactor *f);
int SparseFactor_SelfTranspose(SparseFactor *f);
int SparseFactor_SelfTransposeStructure(SparseFactor *f);
// Lower triangle (row >= column) of L*D*L' as a new heap matrix, or NULL.
SparseMatrix *SparseFactor_TimesSelfTranspose(const SparseFactor *f);

// Dense pictures on standard output.
int SparseMatrix_Dump(const SparseMatrix *m, const char *title);
int SparseFactor_Dump(const SparseFactor *f, const char *title);

// Sort comparison of {int index; double key} pairs, largest key first.
int cmp(const void *a, const void *b);
