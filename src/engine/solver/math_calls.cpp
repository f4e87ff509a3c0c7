// Special functions of the modelling language: inverse distributions, the
// standard normal density, integer part, rounding to digits, the
// logarithmic mean temperature difference (through the solver library's
// operator evaluator) and the remainder.  The library keeps its own special
// functions internal, so the value-only forms are computed here.
#include "engine/solver/math_calls.h"

#include <algorithm>
#include <cmath>

#include "varno.h"

namespace {
constexpr int32_t kInvalidArgument = 11;

// Integer part toward zero.
double int_part(double x) { return std::trunc(x); }

// Integer part with a relative tolerance that lifts values just below an
// integer onto it.
double floor_tolerant(double x) {
  double t = int_part(x);
  double a = std::fabs(x);
  int k = a <= 2.220446049250313e-16 ? 0 : int(int_part(std::log10(a)));
  double tol = 1.1 * std::pow(10.0, k - 14);
  if (x > 0 && t + 1 - x < tol) return t + 1;
  if (x < 0 && x - (t - 1) < tol) return t - 1;
  return t;
}

enum class RoundKind { kNearest, kUp, kDown };

double round_digits(double x, double d, RoundKind kind) {
  if (x == 0) return 0;
  d = std::clamp(d, -14.0, 14.0);
  d += d >= 0 ? 1e-8 : -1e-8;
  const int n = int(int_part(d));
  const double scale = std::pow(10.0, n);
  const double a = std::fabs(x);
  double result;
  if (kind == RoundKind::kDown) {
    result = int_part(a * scale) / scale;
  } else {
    const double g = int_part(a);
    const double part = n >= 0 ? a - g : g;
    double h = int_part(part * scale) / scale;
    const double unit = std::pow(10.0, -n);
    if (kind == RoundKind::kNearest) {
      const double half = 5 * std::pow(10.0, -(n + 1));
      if (part - h >= half || std::fabs(part - h - half) <= 1e-15) h += unit;
    } else if (std::fabs(h - part) > 1e-15) {
      h += unit;
    }
    result = n >= 0 ? h + g : h;
  }
  return x < 0 ? -result : result;
}

double norm_inv(double p, double mean, double sd) {
  const double q = p > 0.5 ? 1 - p : p;
  double z = 1e30;
  if (q > 1e-18) {
    const double t = std::sqrt(-std::log(q * q));
    z = t + ((((-4.53642210148e-5 * t - 0.0204231210245) * t - 0.342242088547) * t - 1) * t -
             0.322232431088) /
                ((((0.0038560700634 * t + 0.10353775285) * t + 0.531103462366) * t +
                  0.588581570495) *
                     t +
                 0.099348462606);
  }
  if (p < 0.5) z = -z;
  return mean + z * sd;
}

// Sum of the violations of 0 <= p <= 1 (negative amounts).
double probability_violation(double p) {
  double v = 0;
  if (p < 0) v += p;
  if (p > 1) v += 1 - p;
  return v;
}

int32_t lmtd(int32_t op, double x, double y, double *out) {
  double in[2] = {x, y};
  return VXcomputeFunction(op, in, out);
}
}  // namespace

double _CALCNORMINV(double *pdProb, double *pdMean, double *pdStd, int32_t *pnErr) {
  *pnErr = 0;
  return norm_inv(*pdProb, *pdMean, *pdStd);
}

double _CALCNORMSINV(double *pdProb) { return norm_inv(*pdProb, 0.0, 1.0); }

double _CALCUNIFINV(double *pdProb, double *pdLow, double *pdHigh, int32_t *pnErr) {
  const double p = *pdProb, lo = *pdLow, hi = *pdHigh;
  double bad = probability_violation(p) + (hi < lo ? hi - lo : 0.0);
  if (hi < lo || p < 0 || p > 1) {
    *pnErr = kInvalidArgument;
    return bad;
  }
  *pnErr = 0;
  return lo + p * (hi - lo);
}

double _CALCTRIAINV(double *pdProb, double *pdLow, double *pdMode, double *pdHigh) {
  const double p = *pdProb, lo = *pdLow, mo = *pdMode, hi = *pdHigh;
  if (mo < lo || mo > hi || p < 0 || p > 1) {
    double bad = probability_violation(p);
    if (mo < lo) bad += lo - mo;
    if (mo > hi) bad += hi - mo;
    return bad;
  }
  if (hi == lo) return hi;
  if (p <= (mo - lo) / (hi - lo)) return lo + std::sqrt(p * (mo - lo) * (hi - lo));
  return hi - std::sqrt((1 - p) * (hi - mo) * (hi - lo));
}

double _CALCEXPOINV(double *pdProb, double *pdMean, int32_t *pnErr) {
  const double p = *pdProb, m = *pdMean;
  if (m < 0 || p < 0 || p > 1) {
    *pnErr = kInvalidArgument;
    return probability_violation(p) + (m < 0 ? m : 0.0);
  }
  *pnErr = 0;
  double rest = 1 - p;
  if (rest == 0) rest = 1e-11;
  return -m * std::log(rest);
}

double _CALCNORMSDENS(double *pdX) {
  return std::exp(-*pdX * *pdX / 2) * 0.3989422804014327;
}

int32_t _CALCFLOOR(double *pdX, double *pdResult, double *pdDev) {
  *pdResult = floor_tolerant(*pdX);
  *pdDev = 1;
  return 0;
}

double _CALCROUND(double *pdX, double *pdDigits) {
  return round_digits(*pdX, *pdDigits, RoundKind::kNearest);
}

double _CALCROUNDUP(double *pdX, double *pdDigits) {
  return round_digits(*pdX, *pdDigits, RoundKind::kUp);
}

double _CALCROUNDDOWN(double *pdX, double *pdDigits) {
  return round_digits(*pdX, *pdDigits, RoundKind::kDown);
}

int32_t _CALCLMTD(double *pdX, double *pdY, double *pdLMTD) {
  return lmtd(EP_LMTD, *pdX, *pdY, pdLMTD);
}

int32_t _CALCRLMTD(double *pdX, double *pdY, double *pdRLMTD) {
  return lmtd(EP_RLMTD, *pdX, *pdY, pdRLMTD);
}

int32_t _CALCMOD(double *pdA, double *pdB, double *pdMod) {
  const double a = *pdA, b = *pdB;
  if (b == 0) {
    *pdMod = 0;
    return 1;
  }
  *pdMod = a - std::floor(a / b) * b;
  return 0;
}
