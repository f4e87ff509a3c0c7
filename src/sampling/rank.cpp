// Bucket sorts, ranks and percentiles, and continued-fraction rational
// approximation.
#include "sampling/rank.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "sampling/sort.h"
#include "sampling/xsp_sort.h"
#include "varno/errors.h"

namespace {

// Bucket pass over perm with head (maxval + 1) and next (n) lists.
int bucket_core(int maxval, int n, const int *keys, int *perm) {
  if (n <= 0) return 0;
  int *head = static_cast<int *>(std::malloc(sizeof(int) * ((size_t)maxval + 1)));
  int *next = static_cast<int *>(std::malloc(sizeof(int) * (size_t)n));
  if (head == nullptr || next == nullptr) {
    std::free(head);
    std::free(next);
    return VXERR_OUT_OF_MEMORY;
  }
  for (int b = 0; b <= maxval; b++) head[b] = -1;
  for (int i = 0; i < n; i++) next[i] = -1;
  for (int k = n - 1; k >= 0; k--) {
    int i = perm[k];
    next[i] = head[keys[i]];
    head[keys[i]] = i;
  }
  int pos = 0;
  for (int b = 0; b <= maxval; b++)
    for (int i = head[b]; i >= 0; i = next[i]) perm[pos++] = i;
  std::free(head);
  std::free(next);
  return 0;
}

int compare_int_values(int a, int b, void *ctx) {
  return VXI_CompAscend_I(&a, &b, static_cast<const int *>(ctx));
}

}  // namespace

int XSP_bucketindex(int maxval, int n, const int *keys, int *perm) {
  if (n <= 0) return 0;
  if (keys == nullptr || perm == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  return bucket_core(maxval, n, keys, perm);
}

int XSP_bucketsort(int maxval, int n, int *keys) {
  if (n <= 0) return 0;
  int *block = static_cast<int *>(std::malloc(sizeof(int) * 2 * (size_t)n));
  if (block == nullptr) return VXERR_OUT_OF_MEMORY;
  int *perm = block, *copy = block + n;
  for (int i = 0; i < n; i++) {
    perm[i] = i;
    copy[i] = keys[i];
  }
  int rc = bucket_core(maxval, n, copy, perm);
  if (rc == 0)
    for (int k = 0; k < n; k++) keys[k] = copy[perm[k]];
  std::free(block);
  return rc;
}

int XSP_bucketsort_II(int *companion, int *keys, int n, int maxval) {
  if (n <= 0) return 0;
  int *block = static_cast<int *>(std::malloc(sizeof(int) * 3 * (size_t)n));
  if (block == nullptr) return VXERR_OUT_OF_MEMORY;
  int *perm = block, *kc = block + n, *cc = block + 2 * (size_t)n;
  for (int i = 0; i < n; i++) {
    perm[i] = i;
    kc[i] = keys[i];
    cc[i] = companion[i];
  }
  int rc = bucket_core(maxval, n, kc, perm);
  if (rc == 0)
    for (int k = 0; k < n; k++) {
      keys[k] = kc[perm[k]];
      companion[k] = cc[perm[k]];
    }
  std::free(block);
  return rc;
}

int XSP_getRank_II(const int *values, int n, int *perm, int *rank, int maxval) {
  if (values == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (n <= 0) return 0;
  if (perm == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int *copy = static_cast<int *>(std::malloc(sizeof(int) * (size_t)n));
  if (copy == nullptr) return VXERR_OUT_OF_MEMORY;
  bool find_max = maxval == INT_MIN;
  for (int i = 0; i < n; i++) {
    perm[i] = i;
    copy[i] = values[i];
    if (find_max && values[i] > maxval) maxval = values[i];
  }
  int rc = bucket_core(maxval, n, copy, perm);
  if (rc == 0 && rank != nullptr)
    for (int k = 0; k < n; k++) rank[perm[k]] = k;
  std::free(copy);
  return rc;
}

namespace {

// perm receives the element numbers in ascending order of the values (the
// order the non-recursive quicksort leaves for equal values).
int ascending_order(const double *values, int n, int *perm) {
  double *copy = static_cast<double *>(std::malloc(sizeof(double) * (size_t)n));
  if (copy == nullptr) return VXERR_OUT_OF_MEMORY;
  for (int i = 0; i < n; i++) {
    perm[i] = i;
    copy[i] = values[i];
  }
  XSP_nqsort_ID(perm, copy, n);
  std::free(copy);
  return 0;
}

}  // namespace

int XSP_getRank_DI(const double *values, int n, int *perm, int *rank) {
  if (values == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (n <= 0) return 0;
  int *p = perm ? perm : static_cast<int *>(std::malloc(sizeof(int) * (size_t)n));
  if (p == nullptr) return VXERR_OUT_OF_MEMORY;
  int rc = ascending_order(values, n, p);
  if (rc == 0 && rank != nullptr)
    for (int k = 0; k < n; k++) rank[p[k]] = k;
  if (perm == nullptr) std::free(p);
  return rc;
}

int XSP_getRank_IIa(const int *values, int n, int *perm, int *rank) {
  if (values == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (n <= 0) return 0;
  if (perm == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  XSP_nqindex(perm, n, compare_int_values, const_cast<int *>(values));
  if (rank != nullptr)
    for (int k = 0; k < n; k++) rank[perm[k]] = k;
  return 0;
}

int XSP_getRank_DD(const double *values, int n, double *rank) {
  if (values == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (n <= 0) return 0;
  if (rank == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  int *perm = static_cast<int *>(std::malloc(sizeof(int) * (size_t)n));
  if (perm == nullptr) return VXERR_OUT_OF_MEMORY;
  int rc = ascending_order(values, n, perm);
  for (int i = 0; rc == 0 && i < n;) {
    int h = i + 1;
    while (h < n && values[perm[h]] == values[perm[i]]) h++;
    double r = i + (h - i - 1) * 0.5;
    for (int k = i; k < h; k++) rank[perm[k]] = r;
    i = h;
  }
  std::free(perm);
  return rc;
}

namespace {

int percentile_perm(const int *values, int n, int maxval, int **perm) {
  *perm = static_cast<int *>(std::malloc(sizeof(int) * (size_t)n));
  if (*perm == nullptr) return VXERR_OUT_OF_MEMORY;
  int rc = XSP_getRank_II(values, n, *perm, nullptr, maxval);
  if (rc != 0) {
    std::free(*perm);
    *perm = nullptr;
  }
  return rc;
}

}  // namespace

int XSP_getPercentile_ID(const int *values, int n, double *pct, int maxval) {
  if (values == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (n <= 0) return 0;
  int *perm;
  int rc = percentile_perm(values, n, maxval, &perm);
  if (rc != 0) return rc;
  for (int k = 0; k < n; k++) {
    float f = (static_cast<float>(k) + 0.5f) / static_cast<float>(n);
    pct[perm[k]] = static_cast<double>(f);
  }
  std::free(perm);
  return 0;
}

int XSP_getPercentile_II(const int *values, int n, int *pct, int maxval) {
  if (values == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  if (n <= 0) return 0;
  int *perm;
  int rc = percentile_perm(values, n, maxval, &perm);
  if (rc != 0) return rc;
  for (int k = 0; k < n; k++) {
    float f = (static_cast<float>(k) + 0.5f) / static_cast<float>(n);
    pct[perm[k]] = static_cast<int>(static_cast<double>(f) * 100.0);
  }
  std::free(perm);
  return 0;
}

void XSP_frap(int maxden, int *num, int *den, double *err, double x) {
  long long m00 = 1, m01 = 0, m10 = 0, m11 = 1;
  const double x0 = x;
  for (;;) {
    if (!(x > -2147483648.0 && x < 2147483648.0)) break;
    long long a = static_cast<long long>(x);
    if (m10 * a + m11 > maxden) break;
    long long t = m00 * a + m01;
    m01 = m00;
    m00 = t;
    t = m10 * a + m11;
    m11 = m10;
    m10 = t;
    if (x == static_cast<double>(a)) break;
    x = 1.0 / (x - static_cast<double>(a));
    if (x > 2147483647.0) break;
  }
  num[0] = static_cast<int>(m00);
  den[0] = static_cast<int>(m10);
  err[0] = x0 - static_cast<double>(m00) / static_cast<double>(m10);
  long long a = m10 != 0 ? (maxden - m11) / m10 : 0;
  num[1] = static_cast<int>(m00 * a + m01);
  den[1] = static_cast<int>(m10 * a + m11);
  err[1] = x0 - static_cast<double>(num[1]) / static_cast<double>(den[1]);
}
