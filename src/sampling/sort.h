// Sorting primitives over caller-owned parallel arrays: recursive and
// non-recursive quicksorts, an index quicksort, heap sorts and heap index
// orderings, order checks, exchanges and comparison functions. Companion
// arrays come first in the argument list, key arrays last (XSP_nqsort_DII
// is keyed on its middle array). Nothing allocates; all ascending.
#pragma once

// Comparison of two index-array entries under a caller context.
typedef int (*xsp_entry_cmp_t)(const int *a, const int *b, void *context);

// Recursive quicksorts over positions left..right inclusive.
void XSP_qsort_DIII(double *c, int *k1, int *k2, int *k3, int left, int right);
void XSP_qsort_DII(double *c, int *k1, int *k2, int left, int right);
void XSP_qsort_ID(int *c, double *k, int left, int right);
void XSP_qsort_DI(double *c, int *k, int left, int right);
void XSP_qsort_II(int *c, int *k, int left, int right);
void XSP_qsort_DD(double *c, double *k, int left, int right);
void XSP_qindex(int *idx, int left, int right, xsp_entry_cmp_t cmp, void *context);

// Non-recursive quicksorts over positions 0..n-1.
void XSP_nqsort_I(int *k, int n);
void XSP_nqsort_II(int *c, int *k, int n);
void XSP_nqsort_DD(double *c, double *k, int n);
void XSP_nqsort_ID(int *c, double *k, int n);
void XSP_nqsort_DI(double *c, int *k, int n);
void XSP_nqsort_DII(double *c1, int *k, int *c2, int n);
void XSP_nqsort_Matrix(double **rows, int n, int m);
// Fills idx with 1..n during the sort, leaves 0-based element numbers; 0, or
// 1 when its range stack ran out.
int XSP_nqindex2(int *idx, int n, xsp_entry_cmp_t cmp, void *context);

// Heap sorts.
void XSP_hsort_I(int *a, unsigned n);
void XSP_hsort_IIx(int *c, int *k, unsigned n);
void XSP_hsort_II(int *c, int *k, unsigned n);
void siftDown_II(int *c, int *k, int start, int end);
// 1-based element numbers ordered by non-increasing key.
void XSP_heapindex_II(int *idx, const int *key, int n);
void XSP_heapindex_IF(int *idx, const float *key, int n);
void XSP_heapindex_IS(int *idx, char *key[], int n);

// Order checks.
int XSP_isSorted(const int *a, int n, int ascending);
int XSP_vector_GE(const double *x, const double *y, int m);
int XSP_vector_LE(const double *x, const double *y, int m);

// Exchanges of positions i and j in every array given.
void XSP_swapIIID(int *a, int *b, int *c, double *d, int i, int j);
void XSP_swapIID(int *a, int *b, double *c, int i, int j);
void XSP_swapID(int *a, double *b, int i, int j);
void XSP_swapII(int *a, int *b, int i, int j);
void XSP_swapDD(double *a, double *b, int i, int j);
void XSP_swapI(int *a, int i, int j);

// Comparison functions.
int XSP_compareDoubles(const double *a, const double *b);
int VXI_CompareDoubles(const void *a, const void *b);
int VXI_CompAscend_I(const int *pa, const int *pb, const int *values);
int VXI_CompAscend_I1(const int *pa, const int *pb, const int *values);
int VXI_CompAscend_D(const int *pa, const int *pb, const double *values);
