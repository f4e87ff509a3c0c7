// Distribution conventions and the continuous laws in closed form: the
// parameter check of the type codes, the location-scale laws (normal,
// Cauchy, Gumbel, Laplace, logistic) with fixed cut-offs on the standardized
// argument, the lognormal, triangular and uniform laws, and the Pareto and
// Weibull laws whose tails are cut at their limiting values.
#include <cmath>
#include <cstdio>

#include "clib/nlp/special_func.h"
#include "sampling/distrib/distrib.h"
#include "varno/errors.h"

namespace {

const double kPi = 3.141592653589793;
const double kSqrt2Pi = 2.5066282746310002;
const double kSqrt2 = 1.4142135623730951;
const double kNormalCut = 8.199980227013494;

// A location-scale law: cut-offs on z and the three formulas.
struct loc_scale_t {
  double lo_cut, hi_cut;
  double (*pdf)(double z, double scale);
  double (*cdf)(double z);
  double (*inv)(double p);  // standardized quantile for 0 < p < 1
  int scale_code;
  double point_shift;  // the point mass sits at location + shift * scale
};

double normal_pdf(double z, double s) { return std::exp(-z * z / 2.0) / (s * kSqrt2Pi); }
double normal_cdf(double z) { return 0.5 + 0.5 * VXerf(z / kSqrt2); }
double cauchy_pdf(double z, double s) { return s / (kPi * (z * s * z * s + s * s)); }
double cauchy_cdf(double z) { return 0.5 + std::atan(z) / kPi; }
double cauchy_inv(double p) { return std::tan(kPi * (p - 0.5)); }
double gumbel_pdf(double z, double s) { return std::exp(-z) * std::exp(-std::exp(-z)) / s; }
double gumbel_cdf(double z) { return std::exp(-std::exp(-z)); }
double gumbel_inv(double p) { return -std::log(-std::log(p)); }
double laplace_pdf(double z, double s) { return std::exp(-std::fabs(z)) / (2.0 * s); }
double laplace_cdf(double z) { return z < 0.0 ? 0.5 * std::exp(z) : 1.0 - 0.5 * std::exp(-z); }
double laplace_inv(double p) { return p < 0.5 ? std::log(2.0 * p) : -std::log(2.0 - 2.0 * p); }
double logistic_pdf(double z, double s) {
  double e = std::exp(-z);
  return e / (s * (1.0 + e) * (1.0 + e));
}
double logistic_cdf(double z) { return 1.0 / (1.0 + std::exp(-z)); }
double logistic_inv(double p) { return std::log(p / (1.0 - p)); }

const loc_scale_t kNormal = {-kNormalCut,           kNormalCut, normal_pdf, normal_cdf, VXnormsinv,
                             VXERR_DIST_INVALID_SD, 0.0};
const loc_scale_t kCauchy = {-17841241.161529936,
                             17841241.161529936,
                             cauchy_pdf,
                             cauchy_cdf,
                             cauchy_inv,
                             VXERR_DIST_SCALE_OUT_OF_RANGE,
                             0.0};
const loc_scale_t kGumbel = {-3.643261368614092, 34.35820154965546, gumbel_pdf,
                             gumbel_cdf,         gumbel_inv,        VXERR_DIST_SCALE_OUT_OF_RANGE,
                             0.36651292058166435};
const loc_scale_t kLaplace = {-35.23192357547063,
                              35.23192357547063,
                              laplace_pdf,
                              laplace_cdf,
                              laplace_inv,
                              VXERR_DIST_SCALE_OUT_OF_RANGE,
                              0.0};
const loc_scale_t kLogistic = {-34.538776394910684,
                               34.538776394910684,
                               logistic_pdf,
                               logistic_cdf,
                               logistic_inv,
                               VXERR_DIST_SCALE_OUT_OF_RANGE,
                               0.0};

int ls_pdf(const loc_scale_t &law, double x, double loc, double scale, double *r) {
  if (scale < 0.0) return law.scale_code;
  if (scale == 0.0) {
    *r = x == loc + law.point_shift * scale ? 1e30 : 0.0;
    return 0;
  }
  double z = (x - loc) / scale;
  *r = (z < law.lo_cut || z > law.hi_cut) ? 0.0 : law.pdf(z, scale);
  return 0;
}

int ls_cdf(const loc_scale_t &law, double x, double loc, double scale, double *r) {
  if (scale < 0.0) return law.scale_code;
  if (scale == 0.0) {
    *r = x < loc + law.point_shift * scale ? 0.0 : 1.0;
    return 0;
  }
  double z = (x - loc) / scale;
  if (z < law.lo_cut)
    *r = 0.0;
  else if (z > law.hi_cut)
    *r = 1.0;
  else
    *r = law.cdf(z);
  return 0;
}

int ls_inv(const loc_scale_t &law, double p, double loc, double scale, double *r) {
  if (scale < 0.0) return law.scale_code;
  if (!(p >= 0.0 && p <= 1.0)) return VXERR_DIST_INVALID_PROBABILITY;
  if (scale == 0.0)
    *r = loc + law.point_shift * scale;
  else if (p == 0.0)
    *r = loc + law.lo_cut * scale;
  else if (p == 1.0)
    *r = loc + law.hi_cut * scale;
  else
    *r = loc + scale * law.inv(p);
  return 0;
}

}  // namespace

int VXI_lawParamCount(int type) {
  switch (type) {
    case 702:
    case 711:
    case 813:
    case 818: return -1;
    case 705:
    case 706:
    case 707:
    case 803:
    case 804:
    case 814:
    case 820: return 1;
    case 708:
    case 815:
    case 819: return 3;
    case 701:
    case 704:
    case 801:
    case 802:
    case 805:
    case 806:
    case 807:
    case 808:
    case 809:
    case 810:
    case 811:
    case 812:
    case 816:
    case 817: return 2;
    default: return -2;
  }
}

int VXI_checkContDistrib(int type, const double *params, int nparams) {
  int count = VXI_lawParamCount(type);  // -1: any count
  if (count == -2) return VXERR_BAD_DISTRIBUTION_TYPE;
  if (count >= 0 && nparams != count) return VXERR_DIST_INVALID_NUMPARAM;
  if (count <= 0) return 0;
  if (params == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  const double *v = params;
  bool bad = false;
  switch (type) {
    case 701: bad = v[0] < 0 || v[1] < 0 || v[1] > 1; break;
    case 704: bad = v[0] <= 0 || v[1] <= 0 || v[1] >= 1; break;
    case 705: bad = v[0] <= 0 || v[0] > 1; break;
    case 706: bad = v[0] < 0; break;
    case 707: bad = v[0] <= 0 || v[0] >= 1; break;
    case 708: bad = v[0] < 0 || v[1] < 0 || v[2] < 0; break;
    case 801:
    case 805:
    case 806:
    case 812: bad = v[0] <= 0 || v[1] <= 0; break;
    case 802:
    case 807:
    case 808:
    case 810:
    case 811: bad = v[1] < 0; break;
    case 803:
    case 804:
    case 814: bad = v[0] <= 0; break;
    case 809: bad = v[1] <= 0; break;
    case 815: bad = v[0] > v[1] || v[0] > v[2] || v[2] > v[1]; break;
    case 816: bad = v[0] > v[1]; break;
    case 817: bad = v[0] <= 0 || v[1] < 0; break;
    case 819: bad = v[0] <= 0 || v[1] <= 0 || v[2] <= 0; break;
    case 820: bad = v[0] <= 0.02 || v[0] > 2; break;
    default: break;
  }
  return bad ? VXERR_DIST_INVALID_PARAMS : 0;
}

int VXI_writeToLogFile(const char *line) {
  if (line == nullptr) return VXERR_ILLEGAL_NULL_POINTER;
  FILE *f = std::fopen("LogFile.csv", "a");
  if (f == nullptr) return VXERR_CANNOT_OPEN_FILE;
  std::fprintf(f, "%s\n", line);
  return std::fclose(f);
}

// ---- location-scale laws

int VXcalcPdfNormal(double x, double m, double s, double *r) { return ls_pdf(kNormal, x, m, s, r); }
int VXcalcCdfNormal(double x, double m, double s, double *r) { return ls_cdf(kNormal, x, m, s, r); }
int VXcalcCdfInverseNormal(double p, double m, double s, double *r) {
  return ls_inv(kNormal, p, m, s, r);
}
int VXcalcPdfCauchy(double x, double l, double s, double *r) { return ls_pdf(kCauchy, x, l, s, r); }
int VXcalcCdfCauchy(double x, double l, double s, double *r) { return ls_cdf(kCauchy, x, l, s, r); }
int VXcalcCdfInverseCauchy(double p, double l, double s, double *r) {
  return ls_inv(kCauchy, p, l, s, r);
}
int VXcalcPdfGumbel(double x, double l, double s, double *r) { return ls_pdf(kGumbel, x, l, s, r); }
int VXcalcCdfGumbel(double x, double l, double s, double *r) { return ls_cdf(kGumbel, x, l, s, r); }
int VXcalcCdfInverseGumbel(double p, double l, double s, double *r) {
  return ls_inv(kGumbel, p, l, s, r);
}
int VXcalcPdfLaplace(double x, double l, double s, double *r) {
  return ls_pdf(kLaplace, x, l, s, r);
}
int VXcalcCdfLaplace(double x, double l, double s, double *r) {
  return ls_cdf(kLaplace, x, l, s, r);
}
int VXcalcCdfInverseLaplace(double p, double l, double s, double *r) {
  return ls_inv(kLaplace, p, l, s, r);
}
int VXcalcPdfLogistic(double x, double l, double s, double *r) {
  return ls_pdf(kLogistic, x, l, s, r);
}
int VXcalcCdfLogistic(double x, double l, double s, double *r) {
  return ls_cdf(kLogistic, x, l, s, r);
}
int VXcalcCdfInverseLogistic(double p, double l, double s, double *r) {
  return ls_inv(kLogistic, p, l, s, r);
}

int VXcalcFirstPdfDerivativeCauchy(double x, double loc, double scale, double *r) {
  if (!(scale > 0.0)) return VXERR_DIST_SCALE_OUT_OF_RANGE;
  double d = x - loc, q = d * d + scale * scale;
  *r = -2.0 * scale * d / (kPi * q * q);
  return 0;
}

int VXcalcFirstPdfDerivativeGumbel(double x, double loc, double scale, double *r) {
  if (!(scale > 0.0)) return VXERR_DIST_SCALE_OUT_OF_RANGE;
  double g = std::exp((loc - x) / scale);
  *r = std::exp(-g) * g * (g - 1.0) / (scale * scale);
  return 0;
}

int VXcalcFirstPdfDerivativeLaplace(double x, double loc, double scale, double *r) {
  if (!(scale > 0.0)) return VXERR_DIST_SCALE_OUT_OF_RANGE;
  if (x == loc) return VXERR_DIST_NO_DERIVATIVE;
  if (x < loc)
    *r = std::exp((x - loc) / scale) / (2.0 * scale * scale);
  else
    *r = -std::exp((loc - x) / scale) / (2.0 * scale * scale);
  return 0;
}

int VXcalcFirstPdfDerivativeLogistic(double x, double loc, double scale, double *r) {
  if (!(scale > 0.0)) return VXERR_DIST_SCALE_OUT_OF_RANGE;
  double g = std::exp((loc - x) / scale), h = 1.0 + g;
  *r = g * (g - 1.0) / (scale * scale * h * h * h);
  return 0;
}

// ---- lognormal

int VXcalcPdfLogNormal(double x, double mu, double sigma, double *r) {
  if (!(sigma > 0.0)) return VXERR_DIST_INVALID_SD;
  if (x <= 0.0) {
    *r = 0.0;
    return 0;
  }
  double l = std::log(x) - mu, z = l / sigma;
  *r = std::fabs(z) > kNormalCut
           ? 0.0
           : std::exp(-l * l / (2.0 * sigma * sigma)) / (sigma * x * kSqrt2Pi);
  return 0;
}

int VXcalcCdfLogNormal(double x, double mu, double sigma, double *r) {
  if (!(sigma > 0.0)) return VXERR_DIST_INVALID_SD;
  if (x <= 0.0) {
    *r = 0.0;
    return 0;
  }
  double l = std::log(x) - mu, z = l / sigma;
  if (z < -kNormalCut)
    *r = 0.0;
  else if (z > kNormalCut)
    *r = 1.0;
  else
    *r = 0.5 + 0.5 * VXerf(l / (sigma * kSqrt2));
  return 0;
}

int VXcalcCdfInverseLogNormal(double p, double mu, double sigma, double *r) {
  if (!(sigma > 0.0)) return VXERR_DIST_INVALID_SD;
  if (!(p >= 0.0 && p <= 1.0)) return VXERR_DIST_INVALID_PROBABILITY;
  if (p == 0.0)
    *r = std::exp(mu - kNormalCut * sigma);
  else if (p == 1.0)
    *r = std::exp(mu + kNormalCut * sigma);
  else
    *r = std::exp(mu + sigma * VXnormsinv(p));
  return 0;
}

int VXcalcFirstPdfDerivativeLogNormal(double x, double mu, double sigma, double *r) {
  if (!(x > 0.0)) return VXERR_DIST_INVALID_X;
  if (!(sigma > 0.0)) return VXERR_DIST_INVALID_SD;
  double l = std::log(x);
  *r = (mu - l - sigma * sigma) * std::exp(-(l - mu) * (l - mu) / (2.0 * sigma * sigma)) /
       (sigma * sigma * sigma * x * x * kSqrt2Pi);
  return 0;
}

// ---- triangular (low, high, mode) and uniform

namespace {

bool bad_triangle(double low, double high, double mode) {
  return low > high || low > mode || mode > high;
}

}  // namespace

int VXcalcPdfTriangular(double x, double low, double high, double mode, double *r) {
  if (bad_triangle(low, high, mode)) return VXERR_DIST_INVALID_PARAMS;
  if (low == high) {
    *r = x == mode ? 1e30 : 0.0;
  } else if (x <= low || x >= high) {
    *r = 0.0;
  } else if (x <= mode) {
    *r = 2.0 * (x - low) / ((mode - low) * (high - low));
  } else {
    *r = 2.0 * (high - x) / ((high - mode) * (high - low));
  }
  return 0;
}

int VXcalcCdfTriangular(double x, double low, double high, double mode, double *r) {
  if (bad_triangle(low, high, mode)) return VXERR_DIST_INVALID_PARAMS;
  if (low == high) {
    *r = x < mode ? 0.0 : 1.0;
  } else if (x <= low) {
    *r = 0.0;
  } else if (x <= mode) {
    *r = (x - low) * (x - low) / ((mode - low) * (high - low));
  } else if (x < high) {
    *r = 1.0 - (high - x) * (high - x) / ((high - mode) * (high - low));
  } else {
    *r = 1.0;
  }
  return 0;
}

int VXcalcCdfInverseTriangular(double p, double low, double high, double mode, double *r) {
  if (bad_triangle(low, high, mode)) return VXERR_DIST_INVALID_PARAMS;
  if (!(p >= 0.0 && p <= 1.0)) return VXERR_DIST_INVALID_PROBABILITY;
  if (low == high)
    *r = mode;
  else if (p < (mode - low) / (high - low))
    *r = low + std::sqrt(p * (high - low) * (mode - low));
  else
    *r = high - std::sqrt((1.0 - p) * (high - low) * (high - mode));
  return 0;
}

int VXcalcFirstPdfDerivativeTriangular(double x, double low, double high, double mode, double *r) {
  if (bad_triangle(low, high, mode)) return VXERR_DIST_INVALID_PARAMS;
  if (x == mode) {
    *r = 0.0;
    return VXERR_DIST_NO_DERIVATIVE;
  }
  if (low == high)
    *r = 0.0;
  else if (x > low && x < mode)
    *r = 2.0 / ((mode - low) * (high - low));
  else if (x > mode && x < high)
    *r = -2.0 / ((high - mode) * (high - low));
  else
    *r = 0.0;
  return 0;
}

int VXcalcPdfUniform(double x, double low, double high, double *r) {
  if (low > high) return VXERR_DIST_INVALID_PARAMS;
  if (low == high)
    *r = x == low ? 1e30 : 0.0;
  else
    *r = (x >= low && x <= high) ? 1.0 / (high - low) : 0.0;
  return 0;
}

int VXcalcCdfUniform(double x, double low, double high, double *r) {
  if (low > high) return VXERR_DIST_INVALID_PARAMS;
  if (low == high)
    *r = x < low ? 0.0 : 1.0;
  else if (x <= low)
    *r = 0.0;
  else if (x >= high)
    *r = 1.0;
  else
    *r = (x - low) / (high - low);
  return 0;
}

int VXcalcCdfInverseUniform(double p, double low, double high, double *r) {
  if (low > high) return VXERR_DIST_INVALID_PARAMS;
  if (!(p >= 0.0 && p <= 1.0)) return VXERR_DIST_INVALID_PROBABILITY;
  *r = low + p * (high - low);
  return 0;
}

// ---- Pareto (scale xm, shape alpha)

int VXcalcPdfPareto(double x, double xm, double alpha, double *r) {
  if (!(xm > 0.0)) return VXERR_DIST_SCALE_OUT_OF_RANGE;
  if (!(alpha > 0.0)) return VXERR_DIST_SHAPE_OUT_OF_RANGE;
  if (x < xm) {
    *r = 0.0;
    return 0;
  }
  double d = std::exp(alpha * std::log(xm) + std::log(alpha) - (alpha + 1.0) * std::log(x));
  if (d >= 1e-11) {
    *r = d;
    return 0;
  }
  double L;
  int rc = VXcalcLimitingXPareto(xm, alpha, &L);
  if (rc != 0) return rc;
  if (x > L) {
    *r = 0.0;
    return VXERR_DIST_TRUNCATED;
  }
  *r = d;
  return 0;
}

int VXcalcCdfPareto(double x, double xm, double alpha, double *r) {
  if (!(xm > 0.0)) return VXERR_DIST_SCALE_OUT_OF_RANGE;
  if (!(alpha > 0.0)) return VXERR_DIST_SHAPE_OUT_OF_RANGE;
  if (x < xm) {
    *r = 0.0;
    return 0;
  }
  double F = 1.0 - std::exp(alpha * (std::log(xm) - std::log(x)));
  if (F <= 0.99) {
    *r = F;
    return 0;
  }
  double L;
  int rc = VXcalcLimitingXPareto(xm, alpha, &L);
  if (rc != 0) return rc;
  *r = x > L ? 1.0 : F;
  return 0;
}

int VXcalcCdfInversePareto(double p, double xm, double alpha, double *r) {
  if (!(xm > 0.0)) return VXERR_DIST_SCALE_OUT_OF_RANGE;
  if (!(alpha > 0.0)) return VXERR_DIST_SHAPE_OUT_OF_RANGE;
  if (!(p >= 0.0 && p <= 1.0)) return VXERR_DIST_INVALID_PROBABILITY;
  if (p == 0.0) {
    *r = xm;
    return 0;
  }
  if (p == 1.0) return VXcalcLimitingXPareto(xm, alpha, r);
  *r = std::exp(std::log(1.0 - p) * (-1.0 / alpha) + std::log(xm));
  return 0;
}

// ---- Weibull (scale lambda, shape k)

namespace {

int weibull_limit(double lambda, double k, double *L) {
  int rc = VXcalcLimitingXWeibull(lambda, k, L);
  return rc == VXERR_DIST_TRUNCATED ? 0 : rc;
}

}  // namespace

int VXcalcPdfWeibull(double x, double lambda, double k, double *r) {
  if (!(k > 0.0)) return VXERR_DIST_SHAPE_OUT_OF_RANGE;
  if (lambda < 0.0) return VXERR_DIST_SCALE_OUT_OF_RANGE;
  if (lambda == 0.0) {
    *r = x == lambda * std::pow(std::log(2.0), 1.0 / k) ? 1e30 : 0.0;
    return 0;
  }
  if (x < 0.0) {  // no mass below 0
    *r = 0.0;
    return 0;
  }
  double u = x / lambda;
  double d = (k / lambda) * std::pow(u, k - 1.0) * std::exp(-std::pow(u, k));
  if (d >= 1e-11) {
    *r = d;
    return 0;
  }
  double L;
  int rc = weibull_limit(lambda, k, &L);
  if (rc != 0) return rc;
  *r = x > L ? 0.0 : d;
  return 0;
}

int VXcalcCdfWeibull(double x, double lambda, double k, double *r) {
  if (!(k > 0.0)) return VXERR_DIST_SHAPE_OUT_OF_RANGE;
  if (lambda < 0.0) return VXERR_DIST_SCALE_OUT_OF_RANGE;
  if (lambda == 0.0) {
    *r = x < lambda * std::pow(std::log(2.0), 1.0 / k) ? 0.0 : 1.0;
    return 0;
  }
  if (x < 0.0) {
    *r = 0.0;
    return 0;
  }
  double F = 1.0 - std::exp(-std::pow(x / lambda, k));
  if (!(F > 0.99)) {
    *r = F;
    return 0;
  }
  double L;
  int rc = weibull_limit(lambda, k, &L);
  if (rc != 0) return rc;
  *r = x > L ? 1.0 : F;
  return 0;
}

int VXcalcCdfInverseWeibull(double p, double lambda, double k, double *r) {
  if (!(k > 0.0)) return VXERR_DIST_SHAPE_OUT_OF_RANGE;
  if (lambda < 0.0) return VXERR_DIST_SCALE_OUT_OF_RANGE;
  if (!(p >= 0.0 && p <= 1.0)) return VXERR_DIST_INVALID_PROBABILITY;
  if (lambda == 0.0 || p == 0.0) {
    *r = 0.0;
    return 0;
  }
  if (p == 1.0) return weibull_limit(lambda, k, r);
  *r = lambda * std::pow(-std::log(1.0 - p), 1.0 / k);
  return 0;
}

int VXcalcFirstPdfDerivativeWeibull(double x, double lambda, double k, double *r) {
  if (!(lambda > 0.0)) return VXERR_DIST_SCALE_OUT_OF_RANGE;
  if (!(k > 0.0)) return VXERR_DIST_SHAPE_OUT_OF_RANGE;
  if (x < 0.0) {
    *r = 0.0;
    return 0;
  }
  double u = std::pow(x / lambda, k);
  *r = std::exp(-u) * k * std::pow(x, k - 2.0) / std::pow(lambda, k) * (k - 1.0 - k * u);
  return 0;
}
