// Gamma, chi-square, exponential, beta, F and Student's t laws, computed
// through the incomplete gamma and beta ratios, with the far tails cut at
// the laws' limiting values and three quantiles found by root search.
#include <cmath>

#include "sampling/distrib/distrib.h"
#include "sampling/distrib/rooter.h"
#include "varno/errors.h"

namespace {

// Lower end of the band inside which a distribution value is trusted as
// computed (the double nearest 1 - 0.99).
const double kBandLow = 1.0 - 0.99;

inline bool in_band(double F) { return F >= kBandLow && F <= 0.99; }
inline int fold(int rc) { return rc == VXERR_DIST_TRUNCATED ? 0 : rc; }

double gamma_log(double shape) {
  if (VXI_isNumberInteger(shape) && shape <= 12.0) {
    int k = static_cast<int>(std::floor(shape + 0.5));
    return std::log(static_cast<double>(VXI_getFactorial(k - 1)));
  }
  double g;
  VXI_calcLogGama(shape, &g);
  return g;
}

int gamma_upper(double scale, double shape, double *U) {
  return fold(VXcalcLimitingXGamma(scale, shape, 1.0, U));
}
int gamma_lower(double scale, double shape, double *L) {
  return fold(VXcalcLimitingXGamma(scale, shape, 2.0, L));
}

// Cuts the tails of a value v taken at x: beyond the upper limiting value it
// becomes `above`, below the lower one `below`; a law without a lower tail
// point (has_lower false) is cut above only. A failing limit ends the call,
// except that with soft_upper a law without lower point keeps v and returns
// the upper limit's code.
template <typename Upper, typename Lower>
int cut_tails(double x, double v, double below, double above, bool has_lower, bool soft_upper,
              Upper upper, Lower lower, double *r) {
  double U = INFINITY, L = -INFINITY;
  int rc = upper(&U);
  if (!has_lower && soft_upper) {
    *r = x > U ? above : v;
    return x > U ? 0 : rc;
  }
  if (rc != 0) return rc;
  if (x > U) {
    *r = above;
    return 0;
  }
  if (has_lower) {
    rc = lower(&L);
    if (rc != 0) return rc;
  }
  *r = x < L ? below : v;
  return 0;
}

}  // namespace

// ---- gamma (scale, shape)

int VXcalcPdfGamma(double x, double scale, double shape, double *r) {
  if (!(scale > 0.0)) return VXERR_DIST_SCALE_OUT_OF_RANGE;
  if (!(shape > 0.0)) return VXERR_DIST_SHAPE_OUT_OF_RANGE;
  if (std::isnan(x)) return VXERR_DIST_INVALID_X;
  if (x <= 0.0 || std::isinf(x)) {
    *r = 0.0;
    return 0;
  }
  double d = std::exp((shape - 1.0) * std::log(x) - x / scale - shape * std::log(scale) -
                      gamma_log(shape));
  if (d >= 1e-11) {
    *r = d;
    return 0;
  }
  return cut_tails(
      x, d, 0.0, 0.0, shape > 1.0, true, [&](double *U) { return gamma_upper(scale, shape, U); },
      [&](double *L) { return gamma_lower(scale, shape, L); }, r);
}

int VXcalcCdfGamma(double x, double scale, double shape, double *r) {
  if (!(scale > 0.0)) return VXERR_DIST_SCALE_OUT_OF_RANGE;
  if (!(shape > 0.0)) return VXERR_DIST_SHAPE_OUT_OF_RANGE;
  if (std::isnan(x)) return VXERR_DIST_INVALID_X;
  if (x <= 0.0) {
    *r = 0.0;
    return 0;
  }
  if (std::isinf(x)) {
    *r = 1.0;
    return 0;
  }
  if (shape >= 1e15) {
    VXcalcCdfNormal((x - scale * shape) / (scale * std::sqrt(shape)), 0.0, 1.0, r);
    return 0;
  }
  double xs = x / scale, lng = gamma_log(shape);
  int ifault = 0;
  double F = gamain_(&xs, &shape, &lng, &ifault);
  if (ifault != 0) return ifault;
  if (in_band(F)) {
    *r = F;
    return 0;
  }
  return cut_tails(
      x, F, 0.0, 1.0, shape > 1.0, true, [&](double *U) { return gamma_upper(scale, shape, U); },
      [&](double *L) { return gamma_lower(scale, shape, L); }, r);
}

int VXcalcCdfInverseGamma(double p, double scale, double shape, double *r) {
  if (!(scale > 0.0)) return VXERR_DIST_SCALE_OUT_OF_RANGE;
  if (!(shape > 0.0)) return VXERR_DIST_SHAPE_OUT_OF_RANGE;
  if (!(p >= 0.0 && p <= 1.0)) return VXERR_DIST_INVALID_PROBABILITY;
  if (p == 0.0) {
    if (shape <= 1.0) {
      *r = 0.0;
      return 0;
    }
    return gamma_lower(scale, shape, r);
  }
  if (p == 1.0) return gamma_upper(scale, shape, r);
  if (shape >= 1e15) {
    double z;
    VXcalcCdfInverseNormal(p, 0.0, 1.0, &z);
    *r = scale * std::sqrt(shape) * z + scale * shape;
    return 0;
  }
  auto f = [p, scale, shape](double x, double *v) {
    double F = 0.0;
    int rc = VXcalcCdfGamma(x, scale, shape, &F);
    *v = F - p;
    return rc;
  };
  return vxi_root_search(f, 0.0, 9999999.0, scale * shape, scale * shape + 1.0, true, r);
}

// ---- chi-square (df) and exponential (rate lambda): gamma laws

int VXcalcPdfChiSquare(double x, double df, double *r) {
  if (!(df > 0.0)) return VXERR_DIST_INVALID_PARAMS;
  if (x <= 0.0) {
    *r = 0.0;
    return 0;
  }
  return VXcalcPdfGamma(x, 2.0, df / 2.0, r);
}

int VXcalcCdfChiSquare(double x, double df, double *r) {
  if (!(df > 0.0)) return VXERR_DIST_INVALID_PARAMS;
  if (x <= 0.0) {
    *r = 0.0;
    return 0;
  }
  return VXcalcCdfGamma(x, 2.0, df / 2.0, r);
}

int VXcalcCdfInverseChiSquare(double p, double df, double *r) {
  if (!(df > 0.0)) return VXERR_DIST_INVALID_PARAMS;
  if (!(p >= 0.0 && p <= 1.0)) return VXERR_DIST_INVALID_PROBABILITY;
  return VXcalcCdfInverseGamma(p, 2.0, df / 2.0, r);
}

int VXcalcPdfExponential(double x, double lambda, double *r) {
  if (!(lambda > 0.0)) return VXERR_DIST_INVALID_PARAMS;
  if (x < 0.0) {
    *r = 0.0;
    return 0;
  }
  return VXcalcPdfGamma(x, 1.0 / lambda, 1.0, r);
}

int VXcalcCdfExponential(double x, double lambda, double *r) {
  if (!(lambda > 0.0)) return VXERR_DIST_INVALID_PARAMS;
  if (x < 0.0) {
    *r = 0.0;
    return 0;
  }
  return VXcalcCdfGamma(x, 1.0 / lambda, 1.0, r);
}

int VXcalcCdfInverseExponential(double p, double lambda, double *r) {
  if (!(lambda > 0.0)) return VXERR_DIST_INVALID_PARAMS;
  if (!(p >= 0.0 && p <= 1.0)) return VXERR_DIST_INVALID_PROBABILITY;
  return VXcalcCdfInverseGamma(p, 1.0 / lambda, 1.0, r);
}

// ---- beta (a, b)

int VXcalcPdfBeta(double x, double a, double b, double *r) {
  if (!(a > 0.0) || !(b > 0.0)) return VXERR_DIST_SHAPE_OUT_OF_RANGE;
  if (std::isnan(x)) return VXERR_DIST_INVALID_X;
  if (x <= 1e-13 || x >= 0.9999999999999) {
    *r = (a == 0.5 && b == 0.5) ? 1e30 : 0.0;
    return 0;
  }
  double lnb;
  VXI_calcLogBetaFunction(a, b, &lnb);
  *r = std::exp((b - 1.0) * std::log(1.0 - x) + (a - 1.0) * std::log(x) - lnb);
  return 0;
}

int VXcalcCdfBeta(double x, double a, double b, double *r) {
  if (!(a > 0.0) || !(b > 0.0)) return VXERR_DIST_SHAPE_OUT_OF_RANGE;
  if (std::isnan(x)) return VXERR_DIST_INVALID_X;
  if (x <= 1e-13) {
    *r = 0.0;
    return 0;
  }
  if (x >= 0.9999999999999) {
    *r = 1.0;
    return 0;
  }
  return VXI_calcRegIncompleteBetaFunction(x, a, b, r);
}

int VXcalcCdfInverseBeta(double p, double a, double b, double *r) {
  if (!(a > 0.0)) return VXERR_DIST_SHAPE_OUT_OF_RANGE;
  if (!(b > 0.0)) return VXERR_DIST_SHAPE_OUT_OF_RANGE;
  if (!(p >= 0.0 && p <= 1.0)) return VXERR_DIST_INVALID_PROBABILITY;
  if (p == 0.0 || p == 1.0) {
    *r = p;
    return 0;
  }
  double lnb;
  VXI_calcLogBetaFunction(a, b, &lnb);
  int ifault = 0;
  double x = xinbta_(&a, &b, &lnb, &p, &ifault);
  if (ifault != 0) return ifault;
  *r = x;
  return 0;
}

// ---- F (d1, d2)

namespace {

int f_upper(double d1, double d2, double *U) { return fold(VXcalcLimitingXFDist(d1, d2, 1, U)); }
int f_lower(double d1, double d2, double *L) { return fold(VXcalcLimitingXFDist(d1, d2, 2, L)); }

}  // namespace

int VXcalcPdfFDist(double x, double d1, double d2, double *r) {
  if (!(d1 > 0.0) || !(d2 > 0.0)) return VXERR_DIST_INVALID_PARAMS;
  if (std::isnan(x)) return VXERR_DIST_INVALID_X;
  if (x <= 0.0 || std::isinf(x)) {
    *r = 0.0;
    return 0;
  }
  double lnb;
  VXI_calcLogBetaFunction(d1 / 2.0, d2 / 2.0, &lnb);
  double s = std::log(d1 * x + d2);
  double d = std::exp(d2 / 2.0 * (std::log(d2) - s) + d1 / 2.0 * (std::log(d1 * x) - s) -
                      std::log(x) - lnb);
  if (d >= 1e-11) {
    *r = d;
    return 0;
  }
  return cut_tails(
      x, d, 0.0, 0.0, d1 > 2.0, true, [&](double *U) { return f_upper(d1, d2, U); },
      [&](double *L) { return f_lower(d1, d2, L); }, r);
}

int VXcalcCdfFDist(double x, double d1, double d2, double *r) {
  if (!(d1 > 0.0) || !(d2 > 0.0)) return VXERR_DIST_INVALID_PARAMS;
  if (std::isnan(x)) return VXERR_DIST_INVALID_X;
  if (x <= 0.0) {
    *r = 0.0;
    return 0;
  }
  if (std::isinf(x)) {  // beyond every limiting value (an exact fit's F)
    *r = 1.0;
    return 0;
  }
  double F = 0.0;
  int rc = VXI_calcRegIncompleteBetaFunction(d1 * x / (d2 + d1 * x), d1 / 2.0, d2 / 2.0, &F);
  if (rc != 0) return rc;
  if (in_band(F)) {
    *r = F;
    return 0;
  }
  return cut_tails(
      x, F, 0.0, 1.0, d1 > 2.0, false, [&](double *U) { return f_upper(d1, d2, U); },
      [&](double *L) { return f_lower(d1, d2, L); }, r);
}

int VXcalcCdfInverseFDist(double p, double d1, double d2, double *r) {
  if (!(d1 > 0.0) || !(d2 > 0.0)) return VXERR_DIST_INVALID_PARAMS;
  if (!(p >= 0.0 && p <= 1.0)) return VXERR_DIST_INVALID_PROBABILITY;
  if (p == 0.0) {
    if (d1 <= 2.0) {
      *r = 0.0;
      return 0;
    }
    return f_lower(d1, d2, r);
  }
  if (p == 1.0) return f_upper(d1, d2, r);
  double U, lower = 1e-10;
  int rc = f_upper(d1, d2, &U);
  if (rc != 0) return rc;
  if (d1 > 3.0) f_lower(d1, d2, &lower);
  double s0 = 1.0, s1 = 2.0;
  if (d1 > 2.0) {
    s0 = (d1 - 2.0) * d2 / ((d2 + 2.0) * d1);
    s1 = s0 + 1.0;
  }
  auto f = [p, d1, d2](double x, double *v) {
    double F = 0.0;
    int code = VXcalcCdfFDist(x, d1, d2, &F);
    *v = F - p;
    return code;
  };
  return vxi_root_search(f, lower, U, s0, s1, true, r);
}

// ---- Student's t (df)

int VXcalcPdfStudentsT(double x, double df, double *r) {
  if (!(df > 0.0)) return VXERR_DIST_INVALID_PARAMS;
  if (std::isnan(x)) return VXERR_DIST_INVALID_X;
  if (std::isinf(x)) {
    *r = 0.0;
    return 0;
  }
  double lnb;
  VXI_calcLogBetaFunction(0.5, df / 2.0, &lnb);
  double d = std::exp(-(1.0 + df) / 2.0 * std::log(1.0 + x * x / df) - 0.5 * std::log(df) - lnb);
  if (d >= 1e-11) {
    *r = d;
    return 0;
  }
  double L, U;
  int rc = VXcalcLimitingXStudentsT(df, &L, &U);
  if (rc != 0) return rc;
  *r = (x < L || x > U) ? 0.0 : d;
  return 0;
}

int VXcalcCdfStudentsT(double x, double df, double *r) {
  if (!(df > 0.0)) return VXERR_DIST_INVALID_PARAMS;
  if (std::isnan(x)) return VXERR_DIST_INVALID_X;
  if (std::isinf(x)) {
    *r = x > 0.0 ? 1.0 : 0.0;
    return 0;
  }
  double s = std::sqrt(x * x + df);
  double F = 0.0;
  int rc = VXI_calcRegIncompleteBetaFunction((x + s) / (2.0 * s), df / 2.0, df / 2.0, &F);
  if (rc != 0) return rc;
  if (in_band(F)) {
    *r = F;
    return 0;
  }
  double L, U;
  rc = VXcalcLimitingXStudentsT(df, &L, &U);
  if (rc != 0) return rc;
  if (x > U)
    *r = 1.0;
  else if (x < L)
    *r = 0.0;
  else
    *r = F;
  return 0;
}

int VXcalcCdfInverseStudentsT(double p, double df, double *r) {
  if (!(df > 0.0)) return VXERR_DIST_INVALID_PARAMS;
  if (!(p >= 0.0 && p <= 1.0)) return VXERR_DIST_INVALID_PROBABILITY;
  if (p == 0.0 || p == 1.0) {
    double L, U;
    int rc = VXcalcLimitingXStudentsT(df, &L, &U);
    if (rc != 0) return rc;
    *r = p == 0.0 ? L : U;
    return 0;
  }
  auto f = [p, df](double x, double *v) {
    double F = 0.0;
    int rc = VXcalcCdfStudentsT(x, df, &F);
    *v = F - p;
    return rc;
  };
  return vxi_root_search(f, -9999999.0, 9999999.0, 0.0, 1.0, true, r);
}
