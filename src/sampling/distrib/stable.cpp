// The standard symmetric alpha-stable law (skewness 0, scale 1): density and
// distribution function by adaptive trapezoid integration of the integral
// representation over an angle, the quantile by bracketing and bisection.
// Near alpha = 1 it is the standard Cauchy law, at alpha = 2 the normal law
// with standard deviation sqrt(2).
#include <cmath>

#include "sampling/distrib/distrib.h"
#include "varno/errors.h"

namespace {

const double kPi = 3.141592653589793;
const double kSqrt2 = 1.4142135623730951;

// Integrand at node u of (0.5, 1]; clipped marks the node u = 1 reached by a
// shortened step, where cos(theta) is taken as 6.123233995736766e-17.
double integrand(double u, bool clipped, double alpha, double h, bool density) {
  double beta1 = 1.0 - alpha;
  double theta = kPi * u - kPi / 2.0;
  double c = clipped ? 6.123233995736766e-17 : std::cos(theta);
  if (!(c > 0.0)) c = 0.0;
  double A = std::cos(beta1 * theta);
  if (!(A > 0.0)) A = 0.0;
  double S = std::sin(alpha * theta);
  double D = std::pow(A, beta1 / alpha);
  double E = std::pow(c, 1.0 / alpha);
  double K = (density ? E > 1e-10 : E > 0.0) ? S * D / E : 600.0 * h;
  double q = alpha / beta1;
  double R = K / h;
  double qlr = q * std::log(R);
  double F = qlr < 600.0 ? qlr : 600.0;
  double G = (R >= 1.0 || qlr < 600.0) ? -std::exp(F) : -40.0;
  if (density) return std::pow(K, q) * std::exp(G);
  return alpha < 1.0 ? 1.0 - std::exp(G) : std::exp(G);
}

double integrate(double alpha, double h, bool density, double step_min, double step_max) {
  double u = 0.5, prev = 0.0, sum = 0.0, step = step_max;
  while (u < 1.0) {
    double node = u + step;
    bool clipped = false;
    if (node > 1.0) {
      node = 1.0;
      step = 1.0 - u;
      clipped = true;
    }
    double t = integrand(node, clipped, alpha, h, density);
    double diff = t - prev;
    if (std::fabs(diff) > 1e-6 && step > step_min) {
      step = step / 2.0 > step_min ? step / 2.0 : step_min;
      continue;
    }
    sum += (prev + t) * step / 2.0;
    prev = t;
    u = node;
    if (std::fabs(diff) <= 1e-11) step = 2.0 * step < step_max ? 2.0 * step : step_max;
  }
  return sum;
}

bool bad_alpha(double alpha) { return !(alpha >= 0.02 && alpha <= 2.0); }

}  // namespace

int VXcalcCdfStableParetian(double x, double alpha, double *r) {
  if (bad_alpha(alpha)) return VXERR_DIST_INVALID_PARAMS;
  if (std::fabs(alpha - 1.0) <= 1e-5) return VXcalcCdfCauchy(x, 0.0, 1.0, r);
  if (std::fabs(alpha - 2.0) <= 1e-5) return VXcalcCdfNormal(x, 0.0, kSqrt2, r);
  if (std::isnan(x)) return VXERR_DIST_INVALID_X;
  if (std::isinf(x)) {
    *r = x > 0.0 ? 1.0 : 0.0;
    return 0;
  }
  if (std::fabs(x) < 1e-10) {
    *r = 0.5;
    return 0;
  }
  double sum = integrate(alpha, std::fabs(x), false, 1.52587890625e-05, 0.00390625);
  *r = x < 0.0 ? sum : 1.0 - sum;
  return 0;
}

int VXcalcPdfStableParetian(double x, double alpha, double *r) {
  if (bad_alpha(alpha)) return VXERR_DIST_INVALID_PARAMS;
  double da = std::fabs(alpha - 1.0);
  if (da <= 0.005000001) return VXcalcPdfCauchy(x, 0.0, 1.0, r);
  if (std::isnan(x)) return VXERR_DIST_INVALID_X;
  double h = std::fabs(x);
  if (da <= 0.02) {
    if (h < 1e-10) {
      double lg;
      VXI_calcLogGama(1.0 + 1.0 / alpha, &lg);
      *r = std::exp(lg) / kPi;
      return 0;
    }
    double f1, f0;
    int rc = VXcalcCdfStableParetian(h + 1e-10, alpha, &f1);
    if (rc != 0) return rc;
    rc = VXcalcCdfStableParetian(h - 1e-10, alpha, &f0);
    if (rc != 0) return rc;
    *r = (f1 - f0) / 2e-10;
    return 0;
  }
  if (std::fabs(alpha - 2.0) <= 1e-5) return VXcalcPdfNormal(x, 0.0, kSqrt2, r);
  *r = 0.0;
  if (std::isinf(x)) return 0;
  if (h < 1e-10) {
    double lg;
    VXI_calcLogGama(1.0 + 1.0 / alpha, &lg);
    *r = std::exp(lg) / kPi;
    return 0;
  }
  bool fine = alpha >= 0.6 && alpha < 1.0;
  double sum = fine ? integrate(alpha, h, true, 1.9073486328125e-06, 6.103515625e-05)
                    : integrate(alpha, h, true, 1.52587890625e-05, 0.00390625);
  *r = std::pow(h, 1.0 / (alpha - 1.0)) * sum * alpha / da;
  return 0;
}

int VXcalcCdfInverseStableParetian(double p, double alpha, double *r) {
  if (bad_alpha(alpha)) return VXERR_DIST_INVALID_PARAMS;
  if (!(p >= 0.0 && p <= 1.0)) return VXERR_DIST_INVALID_X;  // NaN included
  if (std::fabs(alpha - 1.0) <= 1e-5) return VXcalcCdfInverseCauchy(p, 0.0, 1.0, r);
  if (std::fabs(alpha - 2.0) <= 1e-5) return VXcalcCdfInverseNormal(p, 0.0, kSqrt2, r);
  if (std::fabs(p - 0.5) < 1e-10) {
    *r = 0.0;
    return 0;
  }
  double l = p > 1.0 - p ? p : 1.0 - p;
  double sign = p >= 0.5 ? 1.0 : -1.0;
  double F = 0.0;
  int rc = VXcalcCdfStableParetian(100.0, alpha, &F);
  if (rc != 0) return rc;
  if (std::fabs(F - l) < 1e-10) {
    *r = sign * 100.0;
    return 0;
  }
  double lower, upper;
  if (F > l) {
    upper = 100.0;
    lower = 100.0;
    do {
      lower /= 10.0;
      rc = VXcalcCdfStableParetian(lower, alpha, &F);
      if (rc != 0) return rc;
    } while (!(F < l));
  } else {
    // The distribution function never reaches 0 or 1, so the widening stops
    // at 1e20: beyond it the quantile is reported as truncated.
    lower = 100.0;
    upper = 100.0;
    do {
      upper *= 10.0;
      rc = VXcalcCdfStableParetian(upper, alpha, &F);
      if (rc != 0) return rc;
      if (upper >= 1e20 && !(F > l)) {
        *r = sign * upper;
        return VXERR_DIST_TRUNCATED;
      }
    } while (!(F > l));
  }
  double mid = (lower + upper) / 2.0;
  while (upper - lower > 1e-10) {
    rc = VXcalcCdfStableParetian(mid, alpha, &F);
    if (rc != 0) return rc;
    if (std::fabs(F - l) < 1e-10) break;
    if (F > l)
      upper = mid;
    else
      lower = mid;
    double next = (lower + upper) / 2.0;
    if (next == lower || next == upper) {  // adjacent doubles: no narrower bracket
      mid = next;
      break;
    }
    mid = next;
  }
  *r = sign * mid;
  return 0;
}
