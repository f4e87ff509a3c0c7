// Cumulative distribution functions whose closed forms hold for integer
// parameters (Student's t, chi-square, binomial, hypergeometric), and their
// real-parameter forms by linear interpolation over the fractional
// parameter, with normal approximations for large parameters.
#include "clib/nlp/realcalc/int_param_dist.h"

#include <cmath>

#include "clib/nlp/realcalc/special_func.h"

namespace {

constexpr double kTwoOverPi = 0.6366197723675814;

int int_trans(double v) {
  if (!(v < 2147483647.0)) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  double t = std::trunc(v);
  if (v - t > 1.0 - 1e-10) t += 1.0;
  return static_cast<int>(t);
}

void put(double *o, double v) {
  if (o != nullptr) *o = v;
}

void normal(double z, double dz, double *val, double *dev) {
  double Phi = 0, phi = 0;
  CalcPSNrml(&z, &Phi, &phi, nullptr);
  put(val, Phi);
  put(dev, phi * dz);
}

using IntFn = int (*)(int, double *, double *, double *, double *, double *, double *);

// Linear interpolation of an integer-parameter function over its real
// parameter q (second argument) with tangent dq.
int interpolate(IntFn F, int mode, double *a, double q, double *da, double dq, double *val,
                double *dev) {
  const int q0 = int_trans(q);
  const double f = q - q0;
  double p0 = q0, p1 = q0 + 1.0, v0 = 0, v1 = 0, d0 = 0, d1 = 0;
  int rc = F(mode, a, &p0, da, &dq, &v0, &d0);
  if (rc) return rc;
  if (f > 1e-8 || mode == 2) {
    rc = F(mode, a, &p1, da, &dq, &v1, &d1);
    if (rc) return rc;
  }
  if (f > 1e-8) {
    put(val, (1 - f) * v0 + f * v1);
  } else {
    put(val, v0);
  }
  if (mode == 2) put(dev, (1 - f) * d0 + f * d1 + dq * (v1 - v0));
  return 0;
}

}  // namespace

int CalcIPTD(int mode, double *pt, double *pnu, double *dt, double *dnu, double *val,
             double *dev) {
  put(val, 0.0);
  put(dev, 0.0);
  const double t = *pt, nu = *pnu;
  if (nu <= 0) return 11;
  if (nu >= 100000) {
    normal(t, dt != nullptr ? *dt : 0.0, val, mode == 2 ? dev : nullptr);
    return 0;
  }
  const int inu = int_trans(nu);
  const double sn = std::sqrt(nu), x = std::fabs(t) / sn, m = 1.0 / (1.0 + x * x);
  double h, dh = 0.0;  // two-sided tail and its derivative in x
  const int extra = (inu - 2) / 2;
  if (inu % 2 == 1) {
    h = 1.0 - kTwoOverPi * std::atan(x);
    dh = -kTwoOverPi * m;
    if (inu > 1) {
      double term = kTwoOverPi * x * m;  // a_k x m^(k+1)
      double coef = kTwoOverPi;
      for (int k = 0;; ++k) {
        h -= term;
        dh -= coef * std::pow(m, k + 1) * (1.0 - 2.0 * (k + 1) * x * x * m);
        if (k >= extra) break;
        const double r = m * (2.0 * (k + 1)) / (2.0 * (k + 1) + 1.0);
        term *= r;
        coef *= (2.0 * (k + 1)) / (2.0 * (k + 1) + 1.0);
      }
    }
  } else {
    const double sm = std::sqrt(m);
    double term = x * sm, coef = 1.0;  // b_k x m^(k + 1/2)
    h = 1.0;
    for (int k = 0;; ++k) {
      h -= term;
      dh -= coef * std::pow(m, k + 0.5) * (1.0 - (2.0 * k + 1.0) * x * x * m);
      if (k >= extra) break;
      const double c = (2.0 * (k + 1) - 1.0) / (2.0 * (k + 1));
      term *= m * c;
      coef *= c;
    }
  }
  if (h < 0) h = 0;
  put(val, t >= 0 ? 1.0 - h / 2 : h / 2);
  if (mode == 2) {
    const double sgn = t > 0 ? 1.0 : t < 0 ? -1.0 : 0.0;
    const double dx = sgn * (dt != nullptr ? *dt : 0.0) / sn -
                      std::fabs(t) * (dnu != nullptr ? *dnu : 0.0) / (2 * nu * sn);
    put(dev, (t >= 0 ? -0.5 : 0.5) * dh * dx);
  }
  return 0;
}

int CalcRPTD(int mode, double *t, double *nu, double *dt, double *dnu, double *val, double *dev) {
  put(val, 0.0);
  put(dev, 0.0);
  if (*nu >= 214748000) {
    normal(*t, dt != nullptr ? *dt : 0.0, val, mode == 2 ? dev : nullptr);
    return 0;
  }
  if (*nu < 1) {
    put(val, *nu - 1);
    return 0;
  }
  double zero = 0;
  return interpolate(CalcIPTD, mode, t, *nu, dt != nullptr ? dt : &zero,
                     dnu != nullptr ? *dnu : 0.0, val, dev);
}

int CalcIPCX(int mode, double *px, double *pnu, double *dx, double *unused, double *val,
             double *dev) {
  (void)unused;
  put(val, 0.0);
  put(dev, 0.0);
  const double x = *px, nu = *pnu;
  if (nu <= 0) return 11;
  if (x <= 0) return 0;
  const int inu = int_trans(nu);
  const double w = 5.0 * std::sqrt(2.0 * nu);
  if (x <= nu - w) return 0;
  if (x >= nu + w) {
    put(val, 1.0);
    return 0;
  }
  const bool even = inu % 2 == 0;
  const double a = x / 2;
  double y = std::exp(-a), s;
  if (even) {
    s = y;
  } else {
    double r = -std::sqrt(x), Phi = 0;
    CalcPSNrml(&r, &Phi, nullptr, nullptr);
    s = 2 * Phi;
    if (x > 40) y = 0;
  }
  if (inu > 2) {
    const int steps = (inu - 1) / 2;
    double z = even ? 1.0 : 0.5;
    if (x > 40) {
      double e = even ? 0.0 : 0.572364942925;
      for (int i = 0; i < steps; ++i, z += 1.0) {
        e += std::log(z);
        s += std::exp(z * std::log(a) - a - e);
      }
    } else {
      double e = even ? 1.0 : 0.564189583548 / std::sqrt(a), c = 0.0;
      for (int i = 0; i < steps; ++i, z += 1.0) {
        e = e * a / z;
        c += e;
      }
      s += c * y;
    }
  }
  put(val, 1.0 - s);
  if (mode == 2 && dx != nullptr) {
    // The derivative in x is the chi-square density.
    const double k = inu / 2.0;
    put(dev, *dx * std::exp((k - 1) * std::log(x) - a - k * std::log(2.0) - std::lgamma(k)));
  }
  return 0;
}

int CalcRPCX(int mode, double *x, double *nu, double *dx, double *dnu, double *val, double *dev) {
  put(val, 0.0);
  put(dev, 0.0);
  const double dX = dx != nullptr ? *dx : 0.0, dN = dnu != nullptr ? *dnu : 0.0;
  if (*nu >= 200) {
    const double s = std::sqrt(2 * *nu);
    normal((*x - *nu) / s, (dX - dN) / s, val, mode == 2 ? dev : nullptr);
    return 0;
  }
  if (*nu < 1) {
    put(val, *nu - 1);
    return 0;
  }
  double zero = 0;
  return interpolate(CalcIPCX, mode, x, *nu, dx != nullptr ? dx : &zero, dN, val, dev);
}

int CalcIBinDis(int mode, double *pp, double *pn, double *px, double *dp, double *unused,
                double *dx, double *val, double *dev) {
  (void)unused;
  put(val, 0.0);
  put(dev, 0.0);
  const double p = *pp, n = *pn, x = *px;
  if (x < 0) return 0;
  if (x > n || p <= 0) {
    put(val, 1.0);
    return 0;
  }
  const int ni = int_trans(n);
  if (p >= 1) {
    put(val, x >= ni ? 1.0 : 0.0);
    return 0;
  }
  const double A = p / (1 - p), dA = (dp != nullptr ? *dp : 0.0) / ((1 - p) * (1 - p));
  const int c = int_trans(n * p), t = int_trans(x);
  double U = 0, dU = 0, E = 0, dE = 0, W = 0;
  auto add = [&](int k, double v, double dv) {
    E += v, dE += dv;
    if (k <= t) U += v, dU += dv;
    if (k == t + 1) W = v;
  };
  add(c, 1.0, 0.0);
  double v = 1.0, dv = 0.0;
  for (int k = c; k >= 1; --k) {  // k -> k - 1
    const double den = (ni - k + 1) * A, s = k / den, ds = -k * (ni - k + 1) * dA / (den * den);
    dv = dv * s + v * ds;
    v *= s;
    add(k - 1, v, dv);
    if (v <= 1e-8) break;
  }
  v = 1.0, dv = 0.0;
  for (int k = c + 1; k <= n; ++k) {  // k - 1 -> k
    const double r = (n - k + 1) * A / k, dr = (n - k + 1) * dA / k;
    dv = dv * r + v * dr;
    v *= r;
    add(k, v, dv);
    if (v <= 1e-8) break;
  }
  put(val, ((x - t) * W + U) / E);
  if (mode == 2) put(dev, (dU * E - U * dE) / (E * E) + W * (dx != nullptr ? *dx : 0.0) / E);
  return 0;
}

int CalcRBinDis(int mode, double *pp, double *pn, double *px, double *dp, double *dn, double *dx,
                double *val, double *dev) {
  put(val, 0.0);
  put(dev, 0.0);
  const double p = *pp, n = *pn, x = *px;
  const double DP = dp != nullptr ? *dp : 0.0, DN = dn != nullptr ? *dn : 0.0,
               DX = dx != nullptr ? *dx : 0.0;
  if (p >= 1) {
    put(val, 1.0);
    return 0;
  }
  const double mean = n * p, var = (1 - p) * n * p;
  if (var > 0 && 5 * std::sqrt(var) + mean > 1048576) {
    const double sd = std::sqrt(var), z = (x - mean) / sd;
    const double dmean = p * DN + n * DP, dvar = (1 - 2 * p) * n * DP + p * (1 - p) * DN;
    const double dz = (DX - dmean) / sd - z * dvar / (2 * var);
    normal(z, dz, val, mode == 2 ? dev : nullptr);
    return 0;
  }
  double ni = n >= 1048576 ? n : int_trans(n);
  double v0 = 0, d0 = 0, v1 = 0, d1 = 0, ni1 = ni + 1;
  int rc = CalcIBinDis(mode, pp, &ni, px, dp, nullptr, dx, &v0, &d0);
  if (rc) return rc;
  const bool need = ni < n || (mode == 2 && DN != 0.0);
  if (need) {
    rc = CalcIBinDis(mode, pp, &ni1, px, dp, nullptr, dx, &v1, &d1);
    if (rc) return rc;
    put(val, (ni + 1 - n) * v0 + (n - ni) * v1);
  } else {
    put(val, v0);
  }
  if (mode == 2)
    put(dev, need ? (n - ni) * d1 + (ni + 1 - n) * d0 + DN * (v1 - v0) : d0);
  return 0;
}

int CalcIHypGeo(int mode, int n, double *val, double *dev, double N, double D, double x,
                double dN, double dD, double dx) {
  put(val, 0.0);
  put(dev, 0.0);
  if (x < 0) return 0;
  if (x >= n || x >= D) {
    put(val, 1.0);
    return 0;
  }
  const int c = int_trans(n * D / N), t = int_trans(x);
  const double lowest = std::fmax(0.0, n + D - N);
  double U = 0, dU = 0, E = 0, dE = 0, W = 0;
  int kmin = c;
  auto add = [&](int k, double v, double dv) {
    E += v, dE += dv;
    if (k <= t) U += v, dU += dv;
    if (k == t + 1) W = v;
  };
  add(c, 1.0, 0.0);
  double v = 1.0, dv = 0.0;
  for (int k = c; k - 1 >= lowest - 1e-9 && k >= 1; --k) {  // k -> k - 1
    const double Q = k * (N - D - n + k), P = (n - k + 1) * (D - k + 1);
    const double dQ = k * (dN - dD), dP = (n - k + 1) * dD;
    const double s = Q / P, ds = (dQ * P - Q * dP) / (P * P);
    dv = dv * s + v * ds;
    v *= s;
    if (v < 1e-12) break;
    add(k - 1, v, dv);
    kmin = k - 1;
  }
  const double top = std::fmin((double)n, D);
  v = 1.0, dv = 0.0;
  for (int k = c + 1; k <= top + 1e-9; ++k) {  // k - 1 -> k
    const double P = (n - k + 1) * (D - k + 1), Q = k * (N - D - n + k);
    const double dP = (n - k + 1) * dD, dQ = k * (dN - dD);
    const double r = P / Q, dr = (dP * Q - P * dQ) / (Q * Q);
    dv = dv * r + v * dr;
    v *= r;
    if (v < 1e-12) break;
    add(k, v, dv);
  }
  if (x < kmin) return 0;
  put(val, ((x - t) * W + U) / E);
  if (mode == 2) put(dev, (dU * E - U * dE) / (E * E) + W * dx / E);
  return 0;
}

int CalcRHypGeo(int mode, double *N, double *D, double *n, double *x, double *dN, double *dD,
                double *dn, double *dx, double *val, double *dev) {
  put(val, 0.0);
  put(dev, 0.0);
  const double DN = dN != nullptr ? *dN : 0.0, DD = dD != nullptr ? *dD : 0.0,
               Dn = dn != nullptr ? *dn : 0.0, DX = dx != nullptr ? *dx : 0.0;
  const int ni = *n > 2147483646.0 ? 2147483647 : int_trans(*n);
  double v0 = 0, d0 = 0, v1 = 0, d1 = 0;
  CalcIHypGeo(mode, ni, &v0, &d0, *N, *D, *x, DN, DD, DX);
  const bool need = *n != ni || (mode == 2 && Dn != 0.0);
  if (need && ni < 2147483647) CalcIHypGeo(mode, ni + 1, &v1, &d1, *N, *D, *x, DN, DD, DX);
  put(val, need ? (ni + 1 - *n) * v0 + (*n - ni) * v1 : v0);
  if (mode == 2) put(dev, need ? (*n - ni) * d1 + (ni + 1 - *n) * d0 + Dn * (v1 - v0) : d0);
  return 0;
}

int CalcIFDis(int mode, int m, int n, double *val, double *dev, double x, double dx) {
  put(val, 0.0);
  put(dev, 0.0);
  if (x <= 0 || m <= 0 || n <= 0) return 0;
  const double g = m * x / n, c2 = 1.0 / (1.0 + g), s2 = g / (1.0 + g);
  double Q;  // upper tail, by the parities of m and n
  if (m % 2 == 0) {
    double term = 1.0, sum = 1.0;
    for (int k = 2; k <= m - 2; k += 2) {
      term *= (n + k - 2.0) / k * s2;
      sum += term;
    }
    Q = std::pow(c2, n / 2.0) * sum;
  } else if (n % 2 == 0) {
    double term = 1.0, sum = 1.0;
    for (int k = 2; k <= n - 2; k += 2) {
      term *= (m + k - 2.0) / k * c2;
      sum += term;
    }
    Q = 1.0 - std::pow(s2, m / 2.0) * sum;
  } else {
    // Both odd: the two-sided t tail of n degrees of freedom plus the beta
    // series over m.
    const double th = std::atan(std::sqrt(g)), sn = std::sin(th), cs = std::cos(th);
    double A = 0.6366197724 * th;
    if (n > 1) {
      double term = 1.0, sum = 1.0;
      for (int k = 3; k <= n - 2; k += 2) {
        term *= (k - 1.0) / k * cs * cs;
        sum += term;
      }
      A += 0.6366197724 * sn * cs * sum;
    }
    double beta = 0.0;
    if (m > 1) {
      double term = 1.0, sum = 1.0;
      for (int k = 3; k <= m - 2; k += 2) {
        term *= (n + k - 2.0) / k * sn * sn;
        sum += term;
      }
      const double lg = std::lgamma((n + 1) / 2.0) - std::lgamma(n / 2.0);
      beta = 2.0 / std::sqrt(M_PI) * std::exp(lg) * sn * std::pow(cs, n) * sum;
    }
    Q = 1.0 - A + beta;
  }
  double v = 1.0 - Q;
  if (v < 0) v = 0;
  if (v > 1) v = 1;
  put(val, v);
  if (mode == 2) {
    const double lf = std::lgamma((m + n) / 2.0) - std::lgamma(m / 2.0) - std::lgamma(n / 2.0) +
                      (m / 2.0) * std::log((double)m / n) + (m / 2.0 - 1) * std::log(x) -
                      ((m + n) / 2.0) * std::log(1.0 + g);
    put(dev, std::exp(lf) * dx);
  }
  return 0;
}

int CalcRFDis(int mode, double *pm, double *pn, double *px, double *dm, double *dn, double *dx,
              double *val, double *dev) {
  put(val, 0.0);
  put(dev, 0.0);
  const double m = *pm, n = *pn, x = *px;
  const double DM = dm != nullptr ? *dm : 0.0, DN = dn != nullptr ? *dn : 0.0,
               DX = dx != nullptr ? *dx : 0.0;
  if (x <= 0) return 0;
  if (m > 9999999 || n > 9999999) {
    put(val, x > 1 ? 1.0 : 0.0);
    return 0;
  }
  if (m >= 500 && n >= 500) {
    const double J = 2 / m + 2 / n, s = std::sqrt(J), z = (x - 1) / s;
    normal(z, DX / s + (x - 1) * (DM / (m * m) + DN / (n * n)) / (s * J), val,
           mode == 2 ? dev : nullptr);
    return 0;
  }
  if (n >= 750 * m) {
    double a = m * x, nu = m, da = x * DM + m * DX, dnu = DM;
    return CalcRPCX(mode, &a, &nu, &da, &dnu, val, dev);
  }
  if (m >= 750 * n) {
    double a = n / x, nu = n, da = DN / x - n * DX / (x * x), dnu = DN, v = 0, d = 0;
    const int rc = CalcRPCX(mode, &a, &nu, &da, &dnu, &v, &d);
    put(val, 1.0 - v);
    if (mode == 2) put(dev, -d);
    return rc;
  }
  const int mi = int_trans(m), ni = int_trans(n);
  const double fm = m - mi, fn = n - ni;
  auto F = [&](int i, int j, double *v, double *d) { return CalcIFDis(mode, i, j, v, d, x, DX); };
  double v00 = 0, d00 = 0, v10 = 0, d10 = 0, v01 = 0, d01 = 0, v11 = 0, d11 = 0;
  double v, d, gm, gn;  // value, interpolated tangent, plane gradient
  if (fm + fn <= 0.99999999) {
    F(mi, ni, &v00, &d00);
    if (fm > 1e-8 || mode == 2) F(mi + 1, ni, &v10, &d10);
    if (fn > 1e-8 || mode == 2) F(mi, ni + 1, &v01, &d01);
    gm = v10 - v00, gn = v01 - v00;
    v = v00 + (fm > 1e-8 ? fm * gm : 0.0) + (fn > 1e-8 ? fn * gn : 0.0);
    d = d00 + fm * (d10 - d00) + fn * (d01 - d00);
  } else {
    F(mi + 1, ni, &v10, &d10);
    F(mi, ni + 1, &v01, &d01);
    F(mi + 1, ni + 1, &v11, &d11);
    // Plane through (1, 0), (0, 1), (1, 1) in (fm, fn).
    gm = v11 - v01, gn = v11 - v10;
    v = v10 + (fn) * gn + (fm - 1) * gm;
    d = d10 + fn * (d11 - d10) + (fm - 1) * (d11 - d01);
  }
  put(val, v);
  if (mode == 2) put(dev, d + gm * DM + gn * DN);
  return 0;
}
