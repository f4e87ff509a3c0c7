// Special functions of the distribution catalogue: log-gamma and log-beta,
// the incomplete gamma ratio (AS 32), the incomplete beta ratio (AS 63) and
// its inverse (AS 109), the regularized incomplete beta function, the
// inverse normal (Acklam), an integrality test and factorials. Every
// working variable is local, so the functions may run on any number of
// threads; every loop has a bound, so NaN or infinite input ends with a
// fault instead of spinning.
#include <cmath>
#include <cstdint>

#include "sampling/distrib/distrib.h"
#include "sampling/distrib/distrib_util.h"
#include "varno/errors.h"

namespace {

// Far more iterations than any convergent case needs.
constexpr long kIterCap = 100000000L;

}  // namespace

int VXI_calcLogGama(double x, double *r) {
  // Below about -1e9 the upward shift would not terminate in useful time;
  // ln Gamma is not used there.
  if (!(x > -1e9) || std::isinf(x)) {
    *r = std::isinf(x) && x > 0 ? x : NAN;
    return 0;
  }
  double c = 0.0;
  if (x < 7.0) {
    double prod = 1.0;
    while (x < 7.0) {
      prod *= x;
      x += 1.0;
    }
    c = -std::log(prod);
  }
  double g = 1.0 / (x * x);
  *r = (x - 0.5) * std::log(x) - x + 0.918938533204673 + c +
       (((-0.000595238095238 * g + 0.000793650793651) * g - 0.002777777777778) * g +
        0.083333333333333) /
           x;
  return 0;
}

int VXI_calcLogBetaFunction(double a, double b, double *r) {
  double ga, gb, gab;
  int rc = VXI_calcLogGama(a, &ga);
  if (rc == 0) rc = VXI_calcLogGama(b, &gb);
  if (rc == 0) rc = VXI_calcLogGama(a + b, &gab);
  if (rc != 0) return rc;
  *r = ga + gb - gab;
  return 0;
}

int VXI_calcRegIncompleteBetaFunction(double x, double a, double b, double *r) {
  if (!(a > 0.0)) return VXERR_DIST_INVALID_PARAMS;
  if (!(b > 0.0)) return VXERR_DIST_INVALID_PARAMS;
  if (!(x >= 0.0 && x <= 1.0)) return VXERR_DIST_INVALID_X;  // NaN included
  double lnbeta;
  VXI_calcLogBetaFunction(a, b, &lnbeta);
  int ifault = 0;
  double v = betain_(&x, &a, &b, &lnbeta, &ifault);
  if (ifault != 0) return ifault;
  *r = v;
  return 0;
}

double gamain_(double *px, double *pp, double *plngamma, int *ifault) {
  const double acu = 1e-16, oflo = 1e30;
  double x = *px, p = *pp;
  *ifault = 0;
  if (!(p > 0.0)) *ifault = 1;
  if (!(x >= 0.0)) *ifault = 2;  // NaN included; 2 wins
  if (*ifault != 0) return 0.0;
  if (x == 0.0) return 0.0;
  if (std::isinf(x)) return 1.0;  // the whole mass lies below +infinity
  double factor = std::exp(p * std::log(x) - x - *plngamma);
  if (x > 1.0 && x >= p) {
    double a = 1.0 - p, b = a + x + 1.0, term = 0.0;
    double pn1 = 1.0, pn2 = x, pn3 = x + 1.0, pn4 = x * b;
    double gin = pn3 / pn4;
    for (long it = 0; it < kIterCap; it++) {
      a += 1.0;
      b += 2.0;
      term += 1.0;
      double an = a * term;
      double pn5 = b * pn3 - an * pn1;
      double pn6 = b * pn4 - an * pn2;
      if (pn6 != 0.0) {
        double rn = pn5 / pn6;
        double dif = std::fabs(gin - rn);
        if (dif <= acu && dif <= acu * rn) return 1.0 - factor * gin;
        if (std::isnan(rn)) break;
        gin = rn;
      }
      pn1 = pn3;
      pn2 = pn4;
      pn3 = pn5;
      pn4 = pn6;
      if (std::fabs(pn5) >= oflo) {
        pn1 /= oflo;
        pn2 /= oflo;
        pn3 /= oflo;
        pn4 /= oflo;
      }
    }
    return 1.0 - factor * gin;
  }
  double gin = 1.0, term = 1.0, rn = p;
  for (long it = 0; it < kIterCap; it++) {
    rn += 1.0;
    term = term * x / rn;
    gin += term;
    if (!(term > acu)) break;
  }
  return gin * factor / p;
}

double betain_(double *px, double *pp, double *pq, double *plnbeta, int *ifault) {
  const double acu = 1e-15;
  double x = *px, p = *pp, q = *pq;
  *ifault = 0;
  if (!(p > 0.0) || !(q > 0.0)) {
    *ifault = 1;
    return x;
  }
  if (!(x >= 0.0 && x <= 1.0)) {
    *ifault = 2;
    return x;
  }
  if (x == 0.0 || x == 1.0) return x;
  double psq = p + q, cx = 1.0 - x, xx, pp_, qq;
  bool indx = p < psq * x;
  if (indx) {
    xx = cx;
    cx = x;
    pp_ = q;
    qq = p;
  } else {
    xx = x;
    pp_ = p;
    qq = q;
  }
  double term = 1.0, ai = 1.0, value = 1.0;
  long ns = vxdist::to_int(qq + cx * psq);
  double rx = xx / cx;
  double temp = qq - ai;
  if (ns == 0) rx = xx;
  for (long it = 0; it < kIterCap; it++) {
    term = term * temp * rx / (pp_ + ai);
    value += term;
    temp = std::fabs(term);
    if (temp <= acu && temp <= acu * value) break;
    if (std::isnan(value)) break;
    ai += 1.0;
    ns -= 1;
    if (ns >= 0) {
      temp = qq - ai;
      if (ns == 0) rx = xx;
    } else {
      // Tail phase of AS 63: the factor psq grows by 1 per term. (Growing
      // it by min(1, 1e-8 psq) instead, as the design describes, sums a
      // different series: errors up to 2e-3, e.g. 0.4983 for the Student t
      // distribution function with 1 degree of freedom at 0.)
      temp = psq;
      psq += 1.0;
    }
  }
  value = value * std::exp(pp_ * std::log(xx) + (qq - 1.0) * std::log(cx) - *plnbeta) / pp_;
  if (indx) value = 1.0 - value;
  return value;
}

double xinbta_(double *pp_in, double *pq_in, double *plnbeta, double *palpha, int *ifault) {
  const double fpu = 1e-37;
  double p = *pp_in, q = *pq_in, beta = *plnbeta, alpha = *palpha;
  *ifault = 0;
  if (!(p > 0.0) || !(q > 0.0)) {
    *ifault = 1;
    return alpha;
  }
  if (!(alpha >= 0.0 && alpha <= 1.0)) {
    *ifault = 2;
    return alpha;
  }
  if (alpha == 0.0 || alpha == 1.0) return alpha;
  double a, pp, qq;
  bool indx = alpha > 0.5;
  if (indx) {
    a = 1.0 - alpha;
    pp = q;
    qq = p;
  } else {
    a = alpha;
    pp = p;
    qq = q;
  }
  double r = std::sqrt(-std::log(a * a));
  double y = r - (2.30753 + 0.27061 * r) / (1.0 + (0.99229 + 0.04481 * r) * r);
  double x;
  if (pp > 1.0 && qq > 1.0) {
    r = (y * y - 3.0) / 6.0;
    double s = 1.0 / (pp + pp - 1.0), t = 1.0 / (qq + qq - 1.0);
    double h = 2.0 / (s + t);
    double w = y * std::sqrt(h + r) / h - (t - s) * (r + 0.8333333333333334 - 2.0 / (3.0 * h));
    x = pp / (pp + qq * std::exp(w + w));
  } else {
    r = qq + qq;
    double t = 1.0 / (9.0 * qq);
    t = r * std::pow(1.0 - t + y * std::sqrt(t), 3.0);
    if (t <= 0.0) {
      x = 1.0 - std::exp((std::log((1.0 - a) * qq) + beta) / qq);
    } else {
      t = (4.0 * pp + r - 2.0) / t;
      if (t <= 1.0)
        x = std::exp((std::log(a * pp) + beta) / pp);
      else
        x = 1.0 - 2.0 / (t + 1.0);
    }
  }
  if (!(x >= 1e-30)) x = 1e-30;
  if (x > 1.0) x = 1.0;
  r = 1.0 - pp;
  double t = 1.0 - qq, yprev = 0.0, sq = 1.0, prev = 1.0;
  double e = -5.0 / (pp * pp) - 1.0 / std::pow(a, 0.2) - 13.0;
  int iex = vxdist::to_int(e > -37.0 ? e : -37.0);
  double acu = std::pow(10.0, iex);
  for (int outer = 0; outer < 10000; outer++) {
    y = betain_(&x, &pp, &qq, &beta, ifault);
    if (*ifault != 0 || std::isnan(y)) {
      *ifault = 3;
      return x;
    }
    y = (y - a) * std::exp(beta + r * std::log(x) + t * std::log(1.0 - x));
    if (y * yprev <= 0.0) prev = sq > fpu ? sq : fpu;
    double g = 1.0, tx = x;
    bool done = false, step = false;
    for (int inner = 0; inner < 2000 && !done && !step; inner++) {
      double adj = g * y;
      sq = adj * adj;
      if (sq < prev) {
        tx = x - adj;
        if (tx >= 0.0 && tx <= 1.0) {
          if (prev <= acu || y * y <= acu) {
            done = true;
            break;
          }
          if (tx != 0.0 && tx != 1.0) {
            step = true;
            break;
          }
        }
      }
      g /= 3.0;
    }
    if (done || !step || tx == x) break;
    x = tx;
    yprev = y;
  }
  return indx ? 1.0 - x : x;
}

double VXnormsinv(double p) {
  static const double a[6] = {-3.969683028665376e+01, 2.209460984245205e+02,
                              -2.759285104469687e+02, 1.383577518672690e+02,
                              -3.066479806614716e+01, 2.506628277459239e+00};
  static const double b[5] = {-5.447609879822406e+01, 1.615858368580409e+02, -1.556989798598866e+02,
                              6.680131188771972e+01, -1.328068155288572e+01};
  static const double c[6] = {-7.784894002430293e-03, -3.223964580411365e-01,
                              -2.400758277161838e+00, -2.549732539343734e+00,
                              4.374664141464968e+00,  2.938163982698783e+00};
  static const double d[4] = {7.784695709041462e-03, 3.224671290700398e-01, 2.445134137142996e+00,
                              3.754408661907416e+00};
  const double plow = 0.02425, phigh = 1.0 - plow;
  if (std::isnan(p)) return p;
  // Outside (0, 1) the catalogue's cut-off of the standard normal law.
  if (p <= 0.0) return -8.199980227013494;
  if (p >= 1.0) return 8.199980227013494;
  if (p < plow) {
    double q = std::sqrt(-2.0 * std::log(p));
    return (((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
           ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1.0);
  }
  if (p <= phigh) {
    double q = p - 0.5, r = q * q;
    return (((((a[0] * r + a[1]) * r + a[2]) * r + a[3]) * r + a[4]) * r + a[5]) * q /
           (((((b[0] * r + b[1]) * r + b[2]) * r + b[3]) * r + b[4]) * r + 1.0);
  }
  double q = std::sqrt(-2.0 * std::log(1.0 - p));
  return -(((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
         ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1.0);
}

int VXI_isNumberInteger(double x) {
  if (x == std::floor(x)) return 1;
  double c = std::floor(x + 0.5);
  return x * 1e-12 > std::fabs(x - c) ? 1 : 0;
}

int64_t VXI_getFactorial(int n) {
  // Unsigned arithmetic: beyond 20! the product wraps modulo 2^64.
  uint64_t f = 1;
  for (int i = 2; i <= n; i++) f *= static_cast<uint64_t>(i);
  return static_cast<int64_t>(f);
}

double VXI_getLogOfFactorial(int n) {
  double s = 0.0;
  for (int i = 2; i <= n; i++) s += std::log(static_cast<double>(i));
  return s;
}
