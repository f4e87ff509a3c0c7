// Coefficient range helpers.
#include "clib/simplex/coef_stats.h"

#include <cmath>

namespace {

void fold(double v, double *mx, double *mn) {
  double a = std::fabs(v);
  if (a > *mx) *mx = a;
  if (a < *mn) *mn = a;
}

void costs(int n, const double *c, double *cmax, double *cmin) {
  *cmax = 0.0;
  *cmin = 1e30;
  bool any = false;
  for (int j = 0; c != nullptr && j < n; j++)
    if (c[j] != 0.0 && std::fabs(c[j]) < 1e30) {
      fold(c[j], cmax, cmin);
      any = true;
    }
  if (!any) *cmax = *cmin = 1e-100;
}

}  // namespace

void coemax1(int n, int m, const int *beg, const int *len, const double *val, const double *c,
             double *amax, double *amin, double *cmax, double *cmin) {
  (void)m;
  *amax = 0.0;
  *amin = 1e30;
  for (int j = 0; beg != nullptr && len != nullptr && j < n; j++)
    for (int k = beg[j]; k < beg[j] + len[j]; k++)
      if (val[k] != 0.0) fold(val[k], amax, amin);
  costs(n, c, cmax, cmin);
}

void coemax2(int n, int m, const int *beg, const double *val, const double *c, double *amax,
             double *amin, double *cmax, double *cmin) {
  (void)m;
  *amax = 0.0;
  *amin = 1e30;
  for (int j = 0; beg != nullptr && j < n; j++)
    for (int k = beg[j]; k < beg[j + 1]; k++)
      if (val[k] != 0.0) fold(val[k], amax, amin);
  costs(n, c, cmax, cmin);
}

void coemaxv(int n, int m, const double *b, const double *l, const double *u, double *bmax,
             double inf, double *bmin, double *lmax, double *lmin, double *umax, double *umin) {
  *bmax = *lmax = *umax = 0.0;
  *bmin = *lmin = *umin = 1e30;
  bool any_l = false, any_u = false, any_b = false;
  for (int j = 0; j < n; j++) {
    if (l != nullptr && l[j] != 0.0 && std::fabs(l[j]) < inf) {
      fold(l[j], lmax, lmin);
      any_l = true;
    }
    if (u != nullptr && u[j] != 0.0 && std::fabs(u[j]) < inf) {
      fold(u[j], umax, umin);
      any_u = true;
    }
  }
  for (int i = 0; i < m; i++)
    if (b != nullptr && b[i] != 0.0 && std::fabs(b[i]) < inf) {
      fold(b[i], bmax, bmin);
      any_b = true;
    }
  if (!any_l) *lmax = *lmin = 1e-100;
  if (!any_u) *umax = *umin = 1e30;
  if (!any_b) *bmax = *bmin = 1e-100;
}
