// Ordinary least-squares regression over LAPACK's equality-constrained
// least-squares routine (with no constraints), with the fit statistics R^2,
// F, its p-value and the residual variance.
#include <cmath>
#include <cstdlib>
#include <limits>

#include "sampling/dense/lapack_calls.h"
#include "sampling/distrib/distrib.h"
#include "varno/dense.h"
#include "varno/errors.h"

int VXregress(int nNDim, int nPDim, const double *pY, const double *pX, double *pB, double *pB0,
              double *pR, double *pdStats) {
  const int n = nNDim, p = nPDim;
  const int c = pB0 != nullptr ? p + 1 : p;
  if (n < 0 || p < 0 || c > n || c < 1) return VXERR_ERROR_IN_INPUT;
  if (pY == nullptr || (p > 0 && (pX == nullptr || pB == nullptr)))
    return VXERR_ILLEGAL_NULL_POINTER;
  const int big = n > c ? n : c, small = n < c ? n : c;
  const long long lwork = 64LL * big + small;
  if (lwork > 2147483647LL || (long long)n * c > 2147483647LL) return VXERR_OUT_OF_MEMORY;
  double *design = static_cast<double *>(std::calloc((size_t)n * c, sizeof(double)));
  double *ycopy = static_cast<double *>(std::calloc((size_t)n, sizeof(double)));
  double *sol = static_cast<double *>(std::calloc((size_t)c, sizeof(double)));
  double *work = static_cast<double *>(std::calloc((size_t)lwork, sizeof(double)));
  // Residuals go to a work array when the caller wants statistics but no
  // residuals: the sums of squares need them.
  double *resid = pR;
  bool own_resid = pR == nullptr && pdStats != nullptr;
  if (own_resid) resid = static_cast<double *>(std::calloc((size_t)n, sizeof(double)));
  int rc = 0;
  if (!design || !ycopy || !sol || !work || (own_resid && !resid)) {
    rc = VXERR_OUT_OF_MEMORY;
  } else {
    for (int i = 0; i < n; i++) {
      for (int j = 0; j < p; j++) design[i + (long long)j * n] = pX[(long long)i * p + j];
      if (pB0 != nullptr) design[i + (long long)p * n] = 1.0;
      ycopy[i] = pY[i];
    }
    double dummy = 0.0;
    int info = vx_dgglse(n, c, 0, design, n, &dummy, c, ycopy, &dummy, sol, work, (int)lwork);
    if (info < 0) rc = VXERR_ERROR_IN_INPUT;
    // A design matrix without full column rank has no unique fit.
    else if (info > 0)
      rc = VXERR_MATRIX_SINGULAR;
  }
  if (rc == 0) {
    for (int j = 0; j < p; j++) pB[j] = sol[j];
    if (pB0 != nullptr) *pB0 = sol[p];
    if (resid != nullptr)
      for (int i = 0; i < n; i++) {
        double r = pY[i];
        for (int j = 0; j < p; j++) r -= pX[(long long)i * p + j] * pB[j];
        if (pB0 != nullptr) r -= *pB0;
        resid[i] = r;
      }
    if (pdStats != nullptr) {
      double ybar = 0.0, sse = 0.0, sst = 0.0;
      for (int i = 0; i < n; i++) ybar += pY[i];
      ybar /= n;
      for (int i = 0; i < n; i++) sse += resid[i] * resid[i];
      for (int i = 0; i < n; i++) sst += (pY[i] - ybar) * (pY[i] - ybar);
      double ssr = sst - sse, dfe = (double)(n - p - 1);
      pdStats[0] = 1.0 - sse / sst;
      pdStats[1] = (ssr / p) / (sse / dfe);
      pdStats[3] = sse / dfe;
      // Without residual degrees of freedom the F test has no p-value.
      double cdf = std::numeric_limits<double>::quiet_NaN();
      if (n - p - 1 > 0 && VXcalcCdfFDist(pdStats[1], (double)p, dfe, &cdf) != 0)
        cdf = std::numeric_limits<double>::quiet_NaN();
      pdStats[2] = 1.0 - cdf;
    }
  }
  std::free(design);
  std::free(ycopy);
  std::free(sol);
  std::free(work);
  if (own_resid) std::free(resid);
  return rc;
}
