// Merging sorted lists without duplicates and formatted printing of doubles.
#include "sampling/merge_print.h"

#include <cmath>
#include <initializer_list>

void XSP_mergeI1I1_no_dups(const int *a, int na, const int *b, int nb, int *c, int *nc) {
  int i = 0, j = 0, k = 0;
  while (i < na && j < nb) {
    int v = a[i] < b[j] ? a[i] : b[j];
    while (i < na && a[i] == v) i++;
    while (j < nb && b[j] == v) j++;
    c[k++] = v;
  }
  for (const int *src : {a, b}) {
    int n = src == a ? na : nb, p = src == a ? i : j;
    while (p < n) {
      int v = src[p];
      c[k++] = v;
      while (p < n && src[p] == v) p++;
    }
  }
  *nc = k;
}

void XSP_mergeI2I2_no_dups(const int *a1, const int *a2, int na, const int *b1, const int *b2,
                           int nb, int *c1, int *c2, int *nc) {
  int i = 0, j = 0, k = 0;
  while (i < na && j < nb) {
    int v1, v2;
    if (a1[i] < b1[j]) {
      v1 = a1[i];
      v2 = a2[i];
    } else if (a1[i] > b1[j]) {
      v1 = b1[j];
      v2 = b2[j];
    } else {
      v1 = a1[i];
      v2 = a2[i] < b2[j] ? a2[i] : b2[j];
    }
    while (i < na && a1[i] == v1 && a2[i] == v2) i++;
    while (j < nb && b1[j] == v1 && b2[j] == v2) j++;
    c1[k] = v1;
    c2[k++] = v2;
  }
  for (int side = 0; side < 2; side++) {
    const int *s1 = side == 0 ? a1 : b1, *s2 = side == 0 ? a2 : b2;
    int n = side == 0 ? na : nb, p = side == 0 ? i : j;
    while (p < n) {
      int v1 = s1[p], v2 = s2[p];
      c1[k] = v1;
      c2[k++] = v2;
      while (p < n && s1[p] == v1 && s2[p] == v2) p++;
    }
  }
  *nc = k;
}

namespace {

const char *format_of(double x) {
  if (x == 0.0) return "%12.10f";
  if (x > 0.0) {
    if (x >= 1e-4 && x < 10.0) return "%12.10f";
    if (x >= 10.0 && x < 100.0) return "%12.9f";
    if (x >= 100.0 && x < 1000.0) return "%12.8f";
    if (x >= 1000.0 && x < 10000.0) return "%12.7f";
    if (x >= 10000.0 && x < 100000.0) return "%12.6f";
    if (x >= 100000.0 && x < 1000000.0) return "%12.5f";
    if (x >= 1000000.0 && x < 10000000.0) return "%12.4f";
    if (x >= 10000000.0 && x < 1e8) return "%12.3f";
    if (x >= 1e8 && x < 1e9) return "%12.2f";
    if (x >= 1e9 && x < 1e10) return "%12.1f";
    return "%12.5e";
  }
  if (x > -10.0 && x <= -1e-4) return "%12.9f";
  if (x > -100.0 && x <= -10.0) return "%12.8f";
  if (x > -1000.0 && x <= -100.0) return "%12.7f";
  if (x > -10000.0 && x <= -1000.0) return "%12.6f";
  if (x > -100000.0 && x <= -10000.0) return "%12.5f";
  if (x > -1000000.0 && x <= -100000.0) return "%12.4f";
  if (x > -10000000.0 && x <= -1000000.0) return "%12.3f";
  if (x > -1e8 && x <= -10000000.0) return "%12.2f";
  if (x > -1e9 && x <= -1e8) return "%12.1f";
  return "%12.4e";  // small or huge negatives, and NaN
}

}  // namespace

void XSP_printFormattedDouble(FILE *file, double x) { std::fprintf(file, format_of(x), x); }

void XSP_sprintFormatDou(char *buf, double x) { std::snprintf(buf, 14, format_of(x), x); }
