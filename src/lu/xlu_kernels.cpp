// Heap, dense kernels, transpose and ordered integer set of the XLU engine.
#include "lu/xlu_kernels.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "varno/errors.h"

void hfall(int n, const int* key, int* iheap, int* heap, int k) {
  while (2 * k <= n) {
    int c = 2 * k;
    if (c + 1 <= n && key[heap[c + 1]] < key[heap[c]]) c++;
    if (!(key[heap[c]] < key[heap[k]])) break;
    int e = heap[k];
    heap[k] = heap[c];
    heap[c] = e;
    iheap[heap[k]] = k;
    iheap[heap[c]] = c;
    k = c;
  }
}

void hrise(const int* key, int* iheap, int* heap, int i) {
  while (i > 1 && key[heap[i]] < key[heap[i / 2]]) {
    int p = i / 2;
    int e = heap[i];
    heap[i] = heap[p];
    heap[p] = e;
    iheap[heap[i]] = i;
    iheap[heap[p]] = p;
    i = p;
  }
}

void hcheck(int tag, int n, const int* key, const int* iheap, const int* heap) {
  for (int i = n; i >= 2; i--)
    if (key[heap[i]] < key[heap[i / 2]])
      std::printf("%d: key[heap[%d]] = %d, key[heap[%d]] = %d\n", tag, i, key[heap[i]], i / 2,
                  key[heap[i / 2]]);
  for (int i = 1; i <= n; i++)
    if (iheap[heap[i]] != i)
      std::printf("%d: heap[%d] = %d, iheap[%d] = %d\n", tag, i, heap[i], heap[i], iheap[heap[i]]);
}

double dotprod(const double* x, const double* y, int n) {
  double s = 0.0;
  for (int i = 0; i < n; i++) s += x[i] * y[i];
  return s;
}

double maxv(const double* x, int n) {
  double mx = 0.0;
  for (int i = 0; i < n; i++)
    if (std::fabs(x[i]) > mx) mx = std::fabs(x[i]);
  return mx;
}

void bmx(int m, const double* Ax, const int* Ap, const int* Ai, const int* bhead, const double* x,
         double* y) {
  for (int i = 0; i < m; i++) y[i] = 0.0;
  for (int k = 0; k < m; k++) {
    const int j = bhead[k];
    for (int p = Ap[j]; p < Ap[j + 1]; p++) y[Ai[p]] += Ax[p] * x[k];
  }
}

void btmx(int m, const double* Ax, const int* Ap, const int* Ai, const int* bhead,
          const double* x, double* y) {
  for (int k = 0; k < m; k++) {
    const int j = bhead[k];
    double s = 0.0;
    for (int p = Ap[j]; p < Ap[j + 1]; p++) s += x[Ai[p]] * Ax[p];
    y[k] = s;
  }
}

void smx(int m, int n, const double* Ax, const int* Ap, const int* Ai, const double* x,
         double* y) {
  for (int i = 0; i < m; i++) y[i] = 0.0;
  for (int j = 0; j < n; j++)
    for (int p = Ap[j]; p < Ap[j + 1]; p++) y[Ai[p]] += Ax[p] * x[j];
}

int atnum(int m, int n, const int* Ap, const int* Ai, const double* Ax, int* Atp, int* Ati,
          double* Atx) {
  int* count = nullptr;
  if (m >= 1) {
    count = static_cast<int*>(std::calloc((size_t)m, sizeof(int)));
    if (!count) return VXERR_OUT_OF_MEMORY;
  }
  for (int j = 0; j < n; j++)
    for (int p = Ap[j]; p < Ap[j + 1]; p++) count[Ai[p]]++;
  Atp[0] = 0;
  for (int i = 0; i < m; i++) {
    Atp[i + 1] = Atp[i] + count[i];
    count[i] = Atp[i];
  }
  for (int j = 0; j < n; j++)
    for (int p = Ap[j]; p < Ap[j + 1]; p++) {
      int q = count[Ai[p]]++;
      Ati[q] = j;
      Atx[q] = Ax[p];
    }
  std::free(count);
  return 0;
}

double xlu::drand48() { return (double)std::rand(); }

// ---- ordered integer set ----

namespace {
xlu_tree_node* tree_root = nullptr;
xlu_tree_node* tree_cursor = nullptr;

xlu_tree_node* leftmost(xlu_tree_node* t) {
  while (t->left) t = t->left;
  return t;
}
xlu_tree_node* rightmost(xlu_tree_node* t) {
  while (t->right) t = t->right;
  return t;
}
int key_of(const xlu_tree_node* t) { return t ? t->data : -1; }

// Puts `repl` (possibly null) in the place of `node` under node's parent.
void replace_node(xlu_tree_node* node, xlu_tree_node* repl) {
  if (repl) repl->parent = node->parent;
  if (!node->parent)
    tree_root = repl;
  else if (node->parent->left == node)
    node->parent->left = repl;
  else
    node->parent->right = repl;
}
}  // namespace

void addtree(int key) {
  xlu_tree_node* parent = nullptr;
  xlu_tree_node** link = &tree_root;
  while (*link) {
    parent = *link;
    if (parent->data == key) return;
    link = key < parent->data ? &parent->left : &parent->right;
  }
  xlu_tree_node* node = static_cast<xlu_tree_node*>(std::malloc(sizeof(xlu_tree_node)));
  if (!node) return;
  node->data = key;
  node->parent = parent;
  node->left = node->right = nullptr;
  *link = node;
}

void deltree(int key) {
  xlu_tree_node* t = tree_root;
  while (t && t->data != key) t = key < t->data ? t->left : t->right;
  if (!t) return;
  if (!t->right) {
    replace_node(t, t->left);
  } else if (!t->left) {
    replace_node(t, t->right);
  } else {
    xlu_tree_node* r = rightmost(t->left);
    r->right = t->right;
    t->right->parent = r;
    replace_node(t, t->left);
  }
  if (tree_cursor == t) tree_cursor = nullptr;
  std::free(t);
}

int getfirst() {
  tree_cursor = tree_root ? leftmost(tree_root) : nullptr;
  return key_of(tree_cursor);
}

int getlast() {
  tree_cursor = tree_root ? rightmost(tree_root) : nullptr;
  return key_of(tree_cursor);
}

int getnext() {
  xlu_tree_node* t = tree_cursor;
  if (!t) return -1;
  if (t->right) {
    tree_cursor = leftmost(t->right);
  } else {
    while (t->parent && t->parent->right == t) t = t->parent;
    tree_cursor = t->parent;
  }
  return key_of(tree_cursor);
}

int getprev() {
  xlu_tree_node* t = tree_cursor;
  if (!t) return -1;
  if (t->left) {
    tree_cursor = rightmost(t->left);
  } else {
    while (t->parent && t->parent->left == t) t = t->parent;
    tree_cursor = t->parent;
  }
  return key_of(tree_cursor);
}

void killnode(xlu_tree_node* node) {
  // Iterative, so that a degenerate (list-shaped) tree cannot exhaust the stack.
  while (node) {
    if (node->left) {
      xlu_tree_node* l = node->left;
      node->left = l->right;
      l->right = node;
      node = l;
    } else {
      xlu_tree_node* r = node->right;
      std::free(node);
      node = r;
    }
  }
}

void killtree() {
  killnode(tree_root);
  tree_root = nullptr;
  tree_cursor = nullptr;
}

void printnode(const xlu_tree_node* node) {
  if (!node) return;
  printnode(node->left);
  std::printf("    %4d %4d %4d %4d\n", node->data, key_of(node->parent), key_of(node->left),
              key_of(node->right));
  printnode(node->right);
}

void printtree() {
  if (tree_root) std::printf("root node is %4d\n", tree_root->data);
  std::printf("  data parent left right\n");
  printnode(tree_root);
}
