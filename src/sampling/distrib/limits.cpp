// Limiting values of the continuous laws: the points where a density falls
// to 1e-13, in closed form or by root search, and the unchecked densities
// the searches evaluate.
#include <cmath>

#include "sampling/distrib/distrib.h"
#include "sampling/distrib/rooter.h"
#include "varno/errors.h"

namespace {

const double kLn1e13 = 29.933606208922594;

// ln Gamma(shape) as the gamma searches take it: a factorial for integral
// shapes up to 12 (of the truncated shape - 1), else the Stirling series.
double gamma_log_for_limit(double shape) {
  if (VXI_isNumberInteger(shape) && shape <= 12.0) {
    int k = static_cast<int>(shape - 1.0);
    return std::log(static_cast<double>(VXI_getFactorial(k)));
  }
  double g;
  VXI_calcLogGama(shape, &g);
  return g;
}

}  // namespace

int VXcalcLimitingXNormal(double *lo, double *hi) {
  *lo = -7.617698822573379;
  *hi = 7.617698822573379;
  return 0;
}

int VXcalcLimitingXCauchy(double *lo, double *hi) {
  *lo = -1784124.116152491;
  *hi = 1784124.116152491;
  return 0;
}

int VXcalcLimitingXLogistic(double *lo, double *hi) {
  *lo = -29.933606208922395;
  *hi = 29.933606208922395;
  return 0;
}

int VXcalcLimitingXLaplace(double *first, double *second) {
  *first = 30.626753389482538;
  *second = -30.626753389482538;
  return 0;
}

int VXcalcLimitingXExponential(double lambda, double *r) {
  if (!(lambda > 0.0)) return VXERR_DIST_INVALID_PARAMS;
  *r = -std::log(1e-13 / lambda) / lambda;
  return 0;
}

int VXcalcLimitingXPareto(double scale, double shape, double *r) {
  if (!(scale > 0.0)) return VXERR_DIST_SCALE_OUT_OF_RANGE;
  if (!(shape > 0.0)) return VXERR_DIST_SHAPE_OUT_OF_RANGE;
  *r = std::exp((shape * std::log(scale) + std::log(shape) + kLn1e13) / (shape + 1.0));
  return 0;
}

int VXcalcLimitingXStudentsT(double df, double *lo, double *hi) {
  if (!(df > 0.0)) return VXERR_DIST_INVALID_PARAMS;
  double lnb;
  int rc = VXI_calcLogBetaFunction(0.5, df / 2.0, &lnb);
  if (rc != 0) return rc;
  double e = std::exp((0.5 * std::log(df) - kLn1e13 + lnb) * (-2.0 / (1.0 + df))) - 1.0;
  double t = std::sqrt(df * e);
  *lo = -t;
  *hi = t;
  return 0;
}

int VXI_calcPdfGammaForLimit(double x, double scale, double shape, double *r) {
  double lng = gamma_log_for_limit(shape);
  *r = std::exp((shape - 1.0) * std::log(x) - x / scale - shape * std::log(scale) - lng);
  return 0;
}

int VXI_calcPdfFDistForLimit(double x, double d1, double d2, double *r) {
  if (x <= 0.0) {  // the lower search starts at 0, where the formula is 0/0
    *r = 0.0;
    return 0;
  }
  double lnb;
  int rc = VXI_calcLogBetaFunction(d1 / 2.0, d2 / 2.0, &lnb);
  if (rc != 0) return rc;
  double s = std::log(d1 * x + d2);
  *r = std::exp(d2 / 2.0 * (std::log(d2) - s) + d1 / 2.0 * (std::log(d1 * x) - s) - std::log(x) -
                lnb);
  return 0;
}

int VXI_calcPdfWeibullForLimit(double x, double scale, double shape, double *r) {
  double u = x / scale;
  *r = (shape / scale) * std::pow(u, shape - 1.0) * std::exp(-std::pow(u, shape));
  return 0;
}

int VXI_calcLimitingXGumbelWithRooter(double x1, double x2, double lo, double hi, double *r) {
  auto f = [](double x, double *v) {
    double d = 0.0;
    int rc = VXcalcPdfGumbel(x, 0.0, 1.0, &d);
    *v = d - 1e-13;
    return rc;
  };
  return vxi_root_search(f, lo, hi, x1, x2, false, r);
}

int VXcalcLimitingXGumbel(double *lo, double *hi) {
  double up = 0.0, down = 0.0;
  int rc = VXI_calcLimitingXGumbelWithRooter(0.0, 1.0, 0.0, 9999999.0, &up);
  if (rc != 0) return rc;
  *hi = up;
  rc = VXI_calcLimitingXGumbelWithRooter(0.0, -1.0, -9999999.0, 0.0, &down);
  if (rc != 0) return rc;
  *lo = down;
  return 0;
}

int VXcalcLimitingXGamma(double scale, double shape, double side, double *r) {
  if (!(scale > 0.0)) return VXERR_DIST_SCALE_OUT_OF_RANGE;
  if (!(shape > 0.0)) return VXERR_DIST_SHAPE_OUT_OF_RANGE;
  auto f = [scale, shape](double x, double *v) {
    double d = 0.0;
    int rc = VXI_calcPdfGammaForLimit(x, scale, shape, &d);
    *v = d - 1e-13;
    return rc;
  };
  if (shape <= 1.0) {
    if (side == 2.0) return VXERR_DIST_NO_PDF_LIMIT;
    return vxi_root_search(f, 0.0, 1e15, scale * shape, 1.0 + scale * shape, false, r);
  }
  double m = scale * (shape - 1.0);
  if (side == 1.0) return vxi_root_search(f, m, 1e20, 1.25 * m, 1.5 * m, false, r);
  return vxi_root_search(f, 0.0, m, 0.0, 1e-12, false, r);
}

int VXcalcLimitingXChiSquare(double df, double side, double *r) {
  if (!(df > 0.0)) return VXERR_DIST_INVALID_PARAMS;
  return VXcalcLimitingXGamma(2.0, df / 2.0, side, r);
}

int VXcalcLimitingXFDist(double d1, double d2, int side, double *r) {
  if (!(d1 > 0.0) || !(d2 > 0.0)) return VXERR_DIST_INVALID_PARAMS;
  auto f = [d1, d2](double x, double *v) {
    double d = 0.0;
    int rc = VXI_calcPdfFDistForLimit(x, d1, d2, &d);
    *v = d - 1e-13;
    return rc;
  };
  if (d1 <= 2.0) {
    if (side == 2) return VXERR_DIST_NO_PDF_LIMIT;
    return vxi_root_search(f, 0.0, 1e15, 1.0, 2.0, false, r);
  }
  double m = (d1 - 2.0) * d2 / ((d2 + 2.0) * d1);
  if (side == 1) return vxi_root_search(f, m, 1e20, 1.25 * m, 1.5 * m, false, r);
  return vxi_root_search(f, 0.0, m, 0.0, 1e-12, false, r);
}

int VXcalcLimitingXWeibull(double scale, double shape, double *r) {
  if (!(scale > 0.0)) return VXERR_DIST_SCALE_OUT_OF_RANGE;
  if (!(shape > 0.0)) return VXERR_DIST_SHAPE_OUT_OF_RANGE;
  double lg;
  VXI_calcLogGama(1.0 + 1.0 / shape, &lg);
  double mu = scale * std::exp(lg);
  auto f = [scale, shape](double x, double *v) {
    double d = 0.0;
    int rc = VXI_calcPdfWeibullForLimit(x, scale, shape, &d);
    *v = d - 1e-13;
    return rc;
  };
  return vxi_root_search(f, 0.0, 9999999.0, mu, mu + 1.0, false, r);
}
