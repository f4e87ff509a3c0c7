// Small helpers of the XLU engine (LU core 6): an indexed binary min-heap,
// dense and column-compressed matrix-vector kernels, a transpose, and a
// process-wide ordered set of integers kept in an unbalanced search tree.
#ifndef VARNO_LU_XLU_KERNELS_H
#define VARNO_LU_XLU_KERNELS_H

// Heap: heap[1..n] holds elements, key[e] their keys, iheap[e] their positions.
void hfall(int n, const int* key, int* iheap, int* heap, int k);
void hrise(const int* key, int* iheap, int* heap, int i);
// Prints every violation of the heap order and of the position index.
void hcheck(int tag, int n, const int* key, const int* iheap, const int* heap);

double dotprod(const double* x, const double* y, int n);
double maxv(const double* x, int n);
// y := B x and y := B^T x, column k of B being column bhead[k] of A.
void bmx(int m, const double* Ax, const int* Ap, const int* Ai, const int* bhead, const double* x,
         double* y);
void btmx(int m, const double* Ax, const int* Ap, const int* Ai, const int* bhead,
          const double* x, double* y);
// y := A x over the n columns of A (m rows).
void smx(int m, int n, const double* Ax, const int* Ap, const int* Ai, const double* x,
         double* y);
// Transpose of the m x n column-compressed matrix (Ap, Ai, Ax) into row form
// (Atp with m+1 entries, Ati, Atx), each row listing columns in increasing
// order. Returns 0, or 2001 when its count array cannot be allocated.
int atnum(int m, int n, const int* Ap, const int* Ai, const double* Ax, int* Atp, int* Ati,
          double* Atx);

namespace xlu {
// The platform's rand() as a double (not scaled to [0, 1)).
double drand48();
}  // namespace xlu

// Ordered integer set (one per process, with one iteration cursor).
struct xlu_tree_node {
  int data;
  xlu_tree_node* parent;
  xlu_tree_node* left;
  xlu_tree_node* right;
};
void addtree(int key);
void deltree(int key);
int getfirst();
int getlast();
int getnext();
int getprev();
void killtree();
void killnode(xlu_tree_node* node);
void printtree();
void printnode(const xlu_tree_node* node);

#endif
