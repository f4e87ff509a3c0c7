// Sorting primitives over parallel arrays.
#include "sampling/sort.h"

#include <cstring>

namespace {

// Recursive quicksort: middle entry as pivot moved to the left end, Lomuto
// partition, recursion on the left part and a loop on the right part.
// less(i, j): entry i strictly below entry j; swap(i, j) exchanges them.
template <class Less, class Swap>
void rqsort(int left, int right, Less less, Swap swap) {
  while (left < right) {
    swap(left, (left + right) / 2);
    int last = left;
    for (int i = left + 1; i <= right; i++)
      if (less(i, left)) swap(++last, i);
    swap(left, last);
    rqsort(left, last - 1, less, swap);
    left = last + 1;
  }
}

// Non-recursive quicksort with an explicit range stack; the pivot is saved
// and entries are copied into the hole. save(p) keeps entry p as the pivot,
// ge_pivot(p)/le_pivot(p) compare entry p with it, move(from, to) copies an
// entry and put(p) stores the pivot.
template <class Save, class Ge, class Le, class Move, class Put>
void nqsort(int n, Save save, Ge ge_pivot, Le le_pivot, Move move, Put put) {
  int beg[300], end[300];
  int top = 0;
  beg[0] = 0;
  end[0] = n;
  while (top >= 0) {
    int L = beg[top], R = end[top] - 1;
    if (L >= R) {
      top--;
      continue;
    }
    save(L);
    while (L < R) {
      while (L < R && ge_pivot(R)) R--;
      if (L < R) move(R, L++);
      while (L < R && le_pivot(L)) L++;
      if (L < R) move(L, R--);
    }
    put(L);
    beg[top + 1] = L + 1;
    end[top + 1] = end[top];
    end[top] = L;
    if (end[top] - beg[top] < end[top + 1] - beg[top + 1]) {
      XSP_swapII(beg, end, top, top + 1);
    }
    top++;
  }
}

template <class Key>
void heapindex(int *idx, int n, Key greater_than) {
  // greater_than(a, b): key of element a (1-based) is greater than b's.
  if (n <= 0) return;
  idx[0] = 1;
  for (int i = 2; i <= n; i++) {
    idx[i - 1] = i;
    int p = i;
    while (p > 1 && greater_than(idx[p / 2 - 1], idx[p - 1])) {
      XSP_swapI(idx, p / 2 - 1, p - 1);
      p /= 2;
    }
  }
  for (int size = n; size >= 1; size--) {
    int taken = idx[0];
    idx[0] = idx[size - 1];
    int lim = size - 1;
    if (lim > 1) {
      int p = 1;
      for (;;) {
        int c = 2 * p;
        if (c > lim) break;
        if (c + 1 <= lim && greater_than(idx[c - 1], idx[c])) c = c + 1;
        // child key <= sifted key
        if (!greater_than(idx[c - 1], idx[p - 1])) {
          XSP_swapI(idx, c - 1, p - 1);
          p = c;
        } else {
          break;
        }
      }
    }
    idx[size - 1] = taken;
  }
}

}  // namespace

// ---- exchanges ----
void XSP_swapIIID(int *a, int *b, int *c, double *d, int i, int j) {
  XSP_swapII(a, b, i, j);
  XSP_swapID(c, d, i, j);
}
void XSP_swapIID(int *a, int *b, double *c, int i, int j) {
  XSP_swapII(a, b, i, j);
  double t = c[i];
  c[i] = c[j];
  c[j] = t;
}
void XSP_swapID(int *a, double *b, int i, int j) {
  XSP_swapI(a, i, j);
  double t = b[i];
  b[i] = b[j];
  b[j] = t;
}
void XSP_swapII(int *a, int *b, int i, int j) {
  XSP_swapI(a, i, j);
  XSP_swapI(b, i, j);
}
void XSP_swapDD(double *a, double *b, int i, int j) {
  double t = a[i];
  a[i] = a[j];
  a[j] = t;
  t = b[i];
  b[i] = b[j];
  b[j] = t;
}
void XSP_swapI(int *a, int i, int j) {
  int t = a[i];
  a[i] = a[j];
  a[j] = t;
}

// ---- recursive quicksorts ----
void XSP_qsort_DIII(double *c, int *k1, int *k2, int *k3, int left, int right) {
  rqsort(
      left, right,
      [&](int i, int j) {
        if (k1[i] != k1[j]) return k1[i] < k1[j];
        if (k2[i] != k2[j]) return k2[i] < k2[j];
        return k3[i] < k3[j];
      },
      [&](int i, int j) {
        XSP_swapII(k1, k2, i, j);
        XSP_swapID(k3, c, i, j);
      });
}

void XSP_qsort_DII(double *c, int *k1, int *k2, int left, int right) {
  rqsort(
      left, right,
      [&](int i, int j) {
        if (k1[i] != k1[j]) return k1[i] < k1[j];
        return k2[i] < k2[j];
      },
      [&](int i, int j) { XSP_swapIID(k1, k2, c, i, j); });
}

void XSP_qsort_ID(int *c, double *k, int left, int right) {
  rqsort(left, right, [&](int i, int j) { return k[i] < k[j]; },
         [&](int i, int j) { XSP_swapID(c, k, i, j); });
}

void XSP_qsort_DI(double *c, int *k, int left, int right) {
  rqsort(left, right, [&](int i, int j) { return k[i] < k[j]; },
         [&](int i, int j) { XSP_swapID(k, c, i, j); });
}

void XSP_qsort_II(int *c, int *k, int left, int right) {
  rqsort(left, right, [&](int i, int j) { return k[i] < k[j]; },
         [&](int i, int j) { XSP_swapII(k, c, i, j); });
}

void XSP_qsort_DD(double *c, double *k, int left, int right) {
  rqsort(left, right, [&](int i, int j) { return k[i] < k[j]; },
         [&](int i, int j) { XSP_swapDD(k, c, i, j); });
}

void XSP_qindex(int *idx, int left, int right, xsp_entry_cmp_t cmp, void *context) {
  rqsort(left, right, [&](int i, int j) { return cmp(&idx[i], &idx[j], context) < 0; },
         [&](int i, int j) { XSP_swapI(idx, i, j); });
}

// ---- non-recursive quicksorts ----
void XSP_nqsort_I(int *k, int n) {
  int pk = 0;
  nqsort(
      n, [&](int p) { pk = k[p]; }, [&](int p) { return k[p] >= pk; },
      [&](int p) { return k[p] <= pk; }, [&](int f, int t) { k[t] = k[f]; },
      [&](int p) { k[p] = pk; });
}

void XSP_nqsort_II(int *c, int *k, int n) {
  int pk = 0, pc = 0;
  nqsort(
      n, [&](int p) { pk = k[p]; pc = c[p]; }, [&](int p) { return k[p] >= pk; },
      [&](int p) { return k[p] <= pk; },
      [&](int f, int t) { k[t] = k[f]; c[t] = c[f]; },
      [&](int p) { k[p] = pk; c[p] = pc; });
}

void XSP_nqsort_DD(double *c, double *k, int n) {
  double pk = 0, pc = 0;
  nqsort(
      n, [&](int p) { pk = k[p]; pc = c[p]; }, [&](int p) { return k[p] >= pk; },
      [&](int p) { return k[p] <= pk; },
      [&](int f, int t) { k[t] = k[f]; c[t] = c[f]; },
      [&](int p) { k[p] = pk; c[p] = pc; });
}

void XSP_nqsort_ID(int *c, double *k, int n) {
  double pk = 0;
  int pc = 0;
  nqsort(
      n, [&](int p) { pk = k[p]; pc = c[p]; }, [&](int p) { return k[p] >= pk; },
      [&](int p) { return k[p] <= pk; },
      [&](int f, int t) { k[t] = k[f]; c[t] = c[f]; },
      [&](int p) { k[p] = pk; c[p] = pc; });
}

void XSP_nqsort_DI(double *c, int *k, int n) {
  int pk = 0;
  double pc = 0;
  nqsort(
      n, [&](int p) { pk = k[p]; pc = c[p]; }, [&](int p) { return k[p] >= pk; },
      [&](int p) { return k[p] <= pk; },
      [&](int f, int t) { k[t] = k[f]; c[t] = c[f]; },
      [&](int p) { k[p] = pk; c[p] = pc; });
}

void XSP_nqsort_DII(double *c1, int *k, int *c2, int n) {
  int pk = 0, pc2 = 0;
  double pc1 = 0;
  nqsort(
      n, [&](int p) { pk = k[p]; pc1 = c1[p]; pc2 = c2[p]; },
      [&](int p) { return k[p] >= pk; }, [&](int p) { return k[p] <= pk; },
      [&](int f, int t) { k[t] = k[f]; c1[t] = c1[f]; c2[t] = c2[f]; },
      [&](int p) { k[p] = pk; c1[p] = pc1; c2[p] = pc2; });
}

void XSP_nqsort_Matrix(double **rows, int n, int m) {
  double *pr = nullptr;
  nqsort(
      n, [&](int p) { pr = rows[p]; }, [&](int p) { return XSP_vector_GE(rows[p], pr, m) != 0; },
      [&](int p) { return XSP_vector_LE(rows[p], pr, m) != 0; },
      [&](int f, int t) { rows[t] = rows[f]; }, [&](int p) { rows[p] = pr; });
}

int XSP_nqindex2(int *idx, int n, xsp_entry_cmp_t cmp, void *context) {
  if (n <= 0) return 0;
  for (int k = 0; k < n; k++) idx[k] = k + 1;
  // 1-based positions p address idx[p - 1].
  auto c = [&](int p, int q) { return cmp(&idx[p - 1], &idx[q - 1], context); };
  auto sw = [&](int p, int q) {
    int t = idx[p - 1];
    idx[p - 1] = idx[q - 1];
    idx[q - 1] = t;
  };
  int stack_l[32], stack_r[32];
  int sp = 0;
  int l = 1, r = n + 1;
  for (;;) {
    if (r - l <= 7) {
      for (int q = l + 1; q < r; q++)
        for (int p = q; p > l && c(p - 1, p) > 0; p--) sw(p - 1, p);
      if (sp == 0) break;
      sp--;
      l = stack_l[sp];
      r = stack_r[sp];
      continue;
    }
    int mid = l + (r - l) / 2;
    sw(l, mid);
    int h = r - 1;
    if (c(l + 1, h) > 0) sw(l + 1, h);
    if (c(l, h) > 0) sw(l, h);
    if (c(l + 1, l) > 0) sw(l + 1, l);
    int i = l + 1, j = h;
    for (;;) {
      do i++; while (c(i, l) < 0);
      do j--; while (c(j, l) > 0);
      if (i > j) break;
      sw(i, j);
    }
    sw(l, j);
    if (sp >= 32) return 1;
    if (j - l > r - i) {
      stack_l[sp] = l;
      stack_r[sp] = j;
      sp++;
      l = i;
    } else {
      stack_l[sp] = i;
      stack_r[sp] = r;
      sp++;
      r = j;
    }
  }
  for (int k = 0; k < n; k++) idx[k] -= 1;
  return 0;
}

// ---- heap sorts ----
namespace {
template <class Move>
void hsort_saved(int *k, unsigned n, Move extra) {
  // extra(op, from, to): mirrors key moves on the companion (op 0 save from,
  // 1 copy from->to, 2 store saved at to)
  if (n < 2) return;
  unsigned parent = n / 2, size = n;
  for (;;) {
    int t;
    unsigned p;
    if (parent > 0) {
      parent--;
      t = k[parent];
      extra(0, parent, 0);
      p = parent;
    } else {
      size--;
      if (size == 0) return;
      t = k[size];
      extra(0, size, 0);
      k[size] = k[0];
      extra(1, 0, size);
      p = 0;
    }
    unsigned child = 2 * p + 1;
    while (child < size) {
      if (child + 1 < size && k[child + 1] > k[child]) child++;
      if (k[child] > t) {
        k[p] = k[child];
        extra(1, child, p);
        p = child;
        child = 2 * p + 1;
      } else {
        break;
      }
    }
    k[p] = t;
    extra(2, 0, p);
  }
}
}  // namespace

void XSP_hsort_I(int *a, unsigned n) {
  hsort_saved(a, n, [](int, unsigned, unsigned) {});
}

void XSP_hsort_IIx(int *c, int *k, unsigned n) {
  int saved = 0;
  hsort_saved(k, n, [&](int op, unsigned f, unsigned t) {
    if (op == 0) saved = c[f];
    else if (op == 1) c[t] = c[f];
    else c[t] = saved;
  });
}

void siftDown_II(int *c, int *k, int s, int end) {
  int child = 2 * s + 1;
  while (child < end) {
    if (child + 1 < end && k[child] < k[child + 1]) child++;
    if (k[s] >= k[child]) return;
    XSP_swapII(k, c, s, child);
    s = child;
    child = 2 * s + 1;
  }
}

void XSP_hsort_II(int *c, int *k, unsigned n) {
  if (n < 2) return;
  int nn = static_cast<int>(n);
  for (int s = (nn - 2) / 2; s >= 0; s--) siftDown_II(c, k, s, nn);
  for (int e = nn - 1; e >= 1; e--) {
    XSP_swapII(k, c, 0, e);
    siftDown_II(c, k, 0, e);
  }
}

void XSP_heapindex_II(int *idx, const int *key, int n) {
  heapindex(idx, n, [&](int a, int b) { return key[a - 1] > key[b - 1]; });
}

void XSP_heapindex_IF(int *idx, const float *key, int n) {
  heapindex(idx, n, [&](int a, int b) { return key[a - 1] > key[b - 1]; });
}

void XSP_heapindex_IS(int *idx, char *key[], int n) {
  heapindex(idx, n, [&](int a, int b) { return std::strcmp(key[a - 1], key[b - 1]) > 0; });
}

// ---- order checks ----
int XSP_isSorted(const int *a, int n, int ascending) {
  for (int i = 1; i < n; i++) {
    if (ascending ? a[i] < a[i - 1] : a[i] > a[i - 1]) return 0;
  }
  return 1;
}

int XSP_vector_GE(const double *x, const double *y, int m) {
  for (int i = 0; i < m; i++)
    if (y[i] > x[i]) return 0;
  return 1;
}

int XSP_vector_LE(const double *x, const double *y, int m) {
  for (int i = 0; i < m; i++)
    if (x[i] > y[i]) return 0;
  return 1;
}

// ---- comparisons ----
int XSP_compareDoubles(const double *a, const double *b) {
  if (*a > *b) return 1;
  if (*b > *a) return -1;
  return 0;
}

int VXI_CompareDoubles(const void *a, const void *b) {
  return XSP_compareDoubles(static_cast<const double *>(a), static_cast<const double *>(b));
}

int VXI_CompAscend_I(const int *pa, const int *pb, const int *values) {
  return values[*pa] > values[*pb] ? 1 : -1;
}

int VXI_CompAscend_I1(const int *pa, const int *pb, const int *values) {
  return values[*pa - 1] > values[*pb - 1] ? 1 : -1;
}

int VXI_CompAscend_D(const int *pa, const int *pb, const double *values) {
  return values[*pa] > values[*pb] ? 1 : -1;
}
