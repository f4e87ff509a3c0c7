// Special functions of instruction-list operators, value mode.
#include "clib/nlp/realcalc/special_func.h"

#include "sampling/distrib/distrib.h"

#include <cmath>

namespace {

const double kEps12 = 2.220446049250313e-12;

// Integer part toward zero, rounded up when the fraction lies within 1e-10
// of the next integer, capped at 2147483647.
int int_trans(double v) {
  if (!(v < 2147483647.0)) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  double t = std::trunc(v);
  if (v - t > 1.0 - 1e-10) t += 1.0;
  return static_cast<int>(t);
}

double poly(const double *c, int n, double x) {  // c[0] + c[1] x + ... (Horner)
  double r = c[n];
  for (int i = n - 1; i >= 0; i--) r = r * x + c[i];
  return r;
}

}  // namespace

double VXerf(double u) {
  // W. J. Cody's rational Chebyshev approximations (CALERF, erf branch).
  static const double a[5] = {3.16112374387056560e00, 1.13864154151050156e02,
                              3.77485237685302021e02, 3.20937758913846947e03,
                              1.85777706184603153e-1};
  static const double b[4] = {2.36012909523441209e01, 2.44024637934444173e02,
                              1.28261652607737228e03, 2.84423683343917062e03};
  static const double c[9] = {
      5.64188496988670089e-1, 8.88314979438837594e00, 6.61191906371416295e01,
      2.98635138197400131e02, 8.81952221241769090e02, 1.71204761263407058e03,
      2.05107837782607147e03, 1.23033935479799725e03, 2.15311535474403846e-8};
  static const double d[8] = {1.57449261107098347e01, 1.17693950891312499e02,
                              5.37181101862009858e02, 1.62138957456669019e03,
                              3.29079923573345963e03, 4.36261909014324716e03,
                              3.43936767414372164e03, 1.23033935480374942e03};
  static const double p[6] = {3.05326634961232344e-1, 3.60344899949804439e-1,
                              1.25781726111229246e-1, 1.60837851487422766e-2,
                              6.58749161529837803e-4, 1.63153871373020978e-2};
  static const double q[5] = {2.56852019228982242e00, 1.87295284992346725e00,
                              5.27905102951428412e-1, 6.05183413124413191e-2,
                              2.33520497626869185e-3};
  const double sqrpi = 5.6418958354775628695e-1;
  double y = std::fabs(u);
  if (std::isnan(u)) return u;
  if (y <= 0.46875) {
    double ysq = y > 1.11e-16 ? y * y : 0.0;
    double xnum = a[4] * ysq, xden = ysq;
    for (int i = 0; i < 3; i++) {
      xnum = (xnum + a[i]) * ysq;
      xden = (xden + b[i]) * ysq;
    }
    return u * (xnum + a[3]) / (xden + b[3]);
  }
  double r;
  if (y <= 4.0) {
    double xnum = c[8] * y, xden = y;
    for (int i = 0; i < 7; i++) {
      xnum = (xnum + c[i]) * y;
      xden = (xden + d[i]) * y;
    }
    r = (xnum + c[7]) / (xden + d[7]);
  } else {
    if (y >= 6.0) return u > 0.0 ? 1.0 : -1.0;  // erfc below 2e-17
    double z = 1.0 / (y * y);
    double xnum = p[5] * z, xden = z;
    for (int i = 0; i < 4; i++) {
      xnum = (xnum + p[i]) * z;
      xden = (xden + q[i]) * z;
    }
    r = z * (xnum + p[4]) / (xden + q[4]);
    r = (sqrpi - r) / y;
  }
  double ysq = std::trunc(y * 16.0) / 16.0;
  double del = (y - ysq) * (y + ysq);
  r = std::exp(-ysq * ysq) * std::exp(-del) * r;
  r = (0.5 - r) + 0.5;
  return u < 0.0 ? -r : r;
}

int CalcPSNrml(double *d1, double *cdf, double *pdf, double *llf) {
  double x = *d1;
  double e = VXerf(-x / 1.4142135623730951);
  double phi = std::exp(-x * x * 0.5) * 0.3989422804014327;
  if (cdf) *cdf = 0.5 * (1.0 - e);
  if (pdf) *pdf = phi;
  if (llf) {
    double l = phi - x * 0.5 * (1.0 + e);
    *llf = l > 4.450147717014403e-308 ? l : 4.450147717014403e-308;
  }
  return 0;
}

int CalcNormInv(int imode, double *dprob, double *dmean, double *dsd, double *dev_prob,
                double *dev_mean, double *dev_sd, double *norminv, double *dev_norminv) {
  // Odeh and Evans (AS 70); the tangent is the exact derivative of the
  // approximation.
  static const double pc[5] = {-0.322232431088, -1.0, -0.342242088547, -0.0204231210245,
                               -0.453642210148e-4};
  static const double qc[5] = {0.0993484626060, 0.588581570495, 0.531103462366, 0.103537752850,
                               0.38560700634e-2};
  const bool d2 = imode == 2 && dev_norminv != nullptr;
  if (norminv != nullptr) *norminv = 0.0;
  if (d2) *dev_norminv = 0.0;
  double p = *dprob;
  double pb = p > 0.5 ? 1.0 - p : p;
  double z, dz = 0.0;
  if (!(pb > 1e-18)) {
    z = 1e30;
  } else {
    double y = std::sqrt(-std::log(pb * pb));
    const double N = poly(pc, 4, y), D = poly(qc, 4, y);
    z = y + N / D;
    if (d2 && dev_prob != nullptr) {
      const double dN = pc[1] + y * (2 * pc[2] + y * (3 * pc[3] + y * 4 * pc[4]));
      const double dD = qc[1] + y * (2 * qc[2] + y * (3 * qc[3] + y * 4 * qc[4]));
      dz = *dev_prob / (y * pb) * (1.0 + dN / D - N * dD / (D * D));
    }
  }
  if (p < 0.5) z = -z;
  if (norminv != nullptr) *norminv = *dmean + z * *dsd;
  if (d2)
    *dev_norminv = (dev_mean != nullptr ? *dev_mean : 0.0) + dz * *dsd +
                   z * (dev_sd != nullptr ? *dev_sd : 0.0);
  return 0;
}

int CalcLogGama(int mode, double *px, double *dx, double *val, double *der) {
  double x0 = *px, x = x0;
  if (x > 1e31) x = 1e31;
  if (!(x > 8e-8)) {
    if (val != nullptr) *val = 16.63555;
    if (der != nullptr) *der = -12500000.0;
    return 11;
  }
  double h = 1.0, e = 0.0;
  while (x < 7.0) {
    h *= x;
    e -= 1.0 / x;
    x += 1.0;
  }
  if (mode == 2 && der != nullptr) {
    const double x2 = x * x, x4 = x2 * x2, x6 = x4 * x2, x8 = x4 * x4;
    *der = (dx != nullptr ? *dx : 0.0) *
           (std::log(x) + e +
            (0.004166666666666 - 0.003968253968255 * x2 + 0.008333333333333 * x4 -
             0.083333333333333 * x6 - 0.5 * x6 * x) /
                x8);
  }
  double l = 1.0 / (x * x);
  double v = (x - 0.5) * std::log(x) - x + 0.918938533204673 +
             (0.083333333333333 - 0.002777777777778 * l + 0.000793650793651 * l * l -
              0.000595238095238 * l * l * l) /
                 x -
             std::log(h);
  if (std::fabs(x0 - 1.0) < 0.001) {
    double r = x0 - 1.0;
    v = r * (2.081626518866269 * (r - 1.001741928234951) * (r + 1.736483920992288) /
                 ((r + 1.2433006018858752) * (r + 5.045627410027401)) +
             std::pow(r, 5) *
                 (0.004785324257581753 - 0.01192457083645441 * r + 0.01931961413960498 * r * r -
                  0.0259402739872502 * r * r * r + 0.03141928755021455 * r * r * r * r));
  } else if (std::fabs(x0 - 2.0) < 0.001) {
    double o = x0 - 2.0;
    v = o * (2.853379987657819 * (o + 1.0008958347866692) * (o + 4.209376735287755) /
                 ((o + 2.618851904903217) * (o + 10.857665599009835)) +
             std::pow(o, 5) * (0.0001139406357036744 - 0.0001365435269792533 * o +
                               0.0001067287169183665 * o * o - 0.0000693271800931282 * o * o * o +
                               0.000040722092786795 * o * o * o * o));
  }
  if (val != nullptr) *val = v;
  return 0;
}

int CalcFloor(double *xpt, double *val, double *dev) {
  double x = *xpt, ax = std::fabs(x);
  double k = ax > 2.220446049250313e-16 ? std::trunc(std::log10(ax)) - 14.0 : -14.0;
  if (ax <= 2.220446049250313e-16) k = -14.0;
  double tol = 1.1 * std::pow(10.0, k);
  double i;
  std::modf(x, &i);
  if (x > 0.0 && (i + 1.0) - x < tol) i += 1.0;
  if (x < 0.0 && x - (i - 1.0) < tol) i -= 1.0;
  *val = i;
  if (dev) *dev = 1.0;
  return 0;
}

namespace {

// Relative-term sums of the Erlang functions around the pivot: the term M
// at m = int_trans(c) and the total J. With a queue (busy probability,
// rho = A/c) the tail T = M rho/(1 - rho) joins J after the upward pass;
// when that pass stops early T is 0 and the downward pass is skipped.
struct erlang_sums_t {
  double M, J, T;
  double dM, dJ, dT;  // tangents along (dA, dc)
  int m;
};

// Relative-term sums of the Erlang functions with their tangents: upward
// ratios A / k, downward k / A, the summation index moving with c.
void erlang_exact(double A, double c, bool queue, erlang_sums_t *s, double dA = 0.0,
                  double dc = 0.0) {
  int n = int_trans(A), m = int_trans(c);
  int p = n < m ? n : m;
  double J = 1.0, M = 1.0, T = 0.0, dJ = 0.0, dM = 0.0, dT = 0.0;
  bool early = false;
  if (n < m) {
    double t = 1.0, dt = 0.0;
    for (int k = n + 1; k <= m; k++) {
      const double r = A / k, dr = dA / k - A * dc / ((double)k * k);
      dt = dt * r + t * dr;
      t *= r;
      J += t;
      dJ += dt;
      if (t <= 1e-14 && k < m) {
        early = true;
        break;
      }
    }
    M = t;
    dM = dt;
  }
  if (!early) {
    if (queue) {
      T = M * A / (c - A);
      dT = dM * A / (c - A) + M * (c * dA - A * dc) / ((c - A) * (c - A));
      J += T;
      dJ += dT;
    }
    double t = 1.0, dt = 0.0;
    for (int k = p; k >= 1; k--) {
      const double r = k / A, dr = (A * dc - k * dA) / (A * A);
      dt = dt * r + t * dr;
      t *= r;
      J += t;
      dJ += dt;
      if (t <= 1e-14) break;
    }
  }
  *s = {M, J, T, dM, dJ, dT, m};
}

// The regime of an Erlang evaluation: 0 when z = (c - A)/sqrt(A) is at least
// 6 (the value is 0), 2 for the normal approximation of huge arguments (Phi
// and phi at z written), 1 for the exact sums.
int erlang_regime(double A, double c, double *z, double *Phi, double *phi) {
  if (c > 6.0 || A >= 2147483646.0) {
    *z = (c - A) / std::sqrt(A);
    if (*z >= 6.0) return 0;
  }
  if (c >= 2147483646.0 || A >= 2147483646.0) {
    CalcPSNrml(z, Phi, phi, nullptr);
    return 2;
  }
  return 1;
}

}  // namespace

int CalcErlngLos(int mode, double *pA, double *pc, double *dA, double *dc, double *val,
                 double *tangent) {
  const double A = *pA, c = *pc;
  const bool d2 = mode == 2 && tangent != nullptr;
  const double DA = dA != nullptr ? *dA : 0.0, DC = dc != nullptr ? *dc : 0.0;
  if (d2) *tangent = 0.0;
  if (c < 0.0 || A < 0.0) {
    *val = 0.0;
    return 11;
  }
  if (A == 0.0) {
    *val = 0.0;
    return 0;
  }
  if (c == 0.0) {
    *val = 1.0;
    return 0;
  }
  double z = 0.0, Phi = 0.0, phi = 0.0;
  int way = erlang_regime(A, c, &z, &Phi, &phi);
  if (way == 0) {
    *val = 0.0;
    return 0;
  }
  if (way == 2) {
    const double sa = std::sqrt(A);
    if (Phi <= 1e-14) {
      *val = 1.0;
      return 0;
    }
    *val = phi / (sa * Phi);
    if (d2) {
      const double dz = ((DC - DA) * sa - (c - A) * DA / (2 * sa)) / A, R = phi * dz;
      *tangent = -z * R / (sa * Phi) - phi / (A * Phi) * DA / (2 * sa) - R * *val / Phi;
    }
    return 0;
  }
  erlang_sums_t s;
  erlang_exact(A, c, false, &s, DA, DC);
  const double m1 = s.m + 1.0;
  const double u = s.M * A / m1;
  const double Q = m1 - c, F = c - s.m;
  *val = Q * s.M / s.J + F * u / (s.J + u);
  if (d2) {
    const double du = s.dM * A / m1 + s.M * (m1 * DA - A * DC) / (m1 * m1), o = s.J + u;
    *tangent = Q * (s.dM * s.J - s.dJ * s.M) / (s.J * s.J) + F * (du * o - (du + s.dJ) * u) / (o * o);
  }
  return 0;
}

int CalcErlngBus(int mode, double *pA, double *pc, double *dA, double *dc, double *val,
                 double *tangent) {
  const double A = *pA, c = *pc;
  const bool d2 = mode == 2 && tangent != nullptr;
  const double DA = dA != nullptr ? *dA : 0.0, DC = dc != nullptr ? *dc : 0.0;
  if (d2) *tangent = 0.0;
  if (c < 0.0 || A < 0.0) {
    *val = 0.0;
    return 11;
  }
  if (A <= 0.0) {
    *val = 0.0;
    return 0;
  }
  if (c <= 0.0 || A >= 0.99999 * c) {
    *val = 1.0;
    return 0;
  }
  double z = 0.0, Phi = 0.0, phi = 0.0;
  int way = erlang_regime(A, c, &z, &Phi, &phi);
  if (way == 0) {
    *val = 0.0;
    return 0;
  }
  if (way == 2) {
    if (Phi <= 1e-14) {
      *val = 1.0;
    } else {
      const double sa = std::sqrt(A);
      double S = 1.0 / (1.0 - A / c), W = Phi * sa / phi;
      *val = S / (S + W);
      if (d2) {
        const double dz = ((DC - DA) * sa - (c - A) * DA / (2 * sa)) / A;
        const double dS = (c * DA - A * DC) / ((c - A) * (c - A));
        const double dW = sa * dz + Phi * DA / (2 * sa * phi) + W * z * dz;
        *tangent = (dS * W - S * dW) / ((S + W) * (S + W));
      }
    }
    return 0;
  }
  erlang_sums_t s;
  erlang_exact(A, c, true, &s, DA, DC);
  const double w = (s.m + 1.0) - c;
  *val = (s.T + w * s.M) / s.J;
  if (d2)
    *tangent = w * (s.dM * s.J - s.dJ * s.M) / (s.J * s.J) + (s.dT * s.J - s.dJ * s.T) / (s.J * s.J);
  return 0;
}

int CalcPoisDis(int mode, double *pA, double *pX, double *dA, double *dX, double *cdf, double *loss,
                double *dcdf, double *dloss) {
  const double A = *pA, X = *pX;
  const bool d2 = mode == 2;
  const double DA = dA != nullptr ? *dA : 0.0, DX = dX != nullptr ? *dX : 0.0;
  auto put = [](double *o, double v) {
    if (o != nullptr) *o = v;
  };
  put(cdf, 0.0);
  put(loss, A - X);
  if (d2) put(dcdf, 0.0), put(dloss, 0.0);
  if (A < 0.0) {
    put(cdf, 1000.0 * A - 0.5);
    put(loss, 1000.0 * A - 0.5);
    if (d2) put(dcdf, 1000.0 * DA), put(dloss, 1000.0 * DA);
    return 0;
  }
  if (A == 0.0) {
    if (X >= 0.0) {
      put(cdf, 1.0);
      put(loss, 0.0);
    }
    return 0;
  }
  if (!(A > 0.0) || X < 0.0) return 0;
  double sa = std::sqrt(A), z = (X - A) / sa;
  if (z >= 6.0 && A > 6.0) {
    put(cdf, 1.0);
    put(loss, 0.0);
    return 0;
  }
  if (z <= -5.0) return 0;
  if (A + 6.0 * sa > 1048576.0) {
    double Phi, phi;
    CalcPSNrml(&z, &Phi, &phi, nullptr);
    const double L = phi - z * (1.0 - Phi);
    put(cdf, Phi);
    put(loss, sa * L);
    if (d2) {
      const double dz = ((DX - DA) * sa - (X - A) * DA / (2 * sa)) / A;
      put(dcdf, phi * dz);
      put(dloss, L * DA / (2 * sa) - sa * (1.0 - Phi) * dz);
    }
    return 0;
  }
  int K = int_trans(A + 6.0 * sa), n = int_trans(A), x = int_trans(X);
  double f = X - x;
  double J = 0.0, Cum = 0.0, G = 0.0, T1 = 0.0, dJ = 0.0, dCum = 0.0, dG = 0.0, dT1 = 0.0;
  auto add = [&](int k, double t, double dt) {
    J += t;
    dJ += dt;
    if (k <= x) {
      Cum += t;
      dCum += dt;
      G += (X - k) * t;
      dG += DX * t + (X - k) * dt;
    }
    if (k == x + 1) T1 = t, dT1 = dt;
  };
  add(n, 1.0, 0.0);  // the pivot
  double t = 1.0, dt = 0.0;
  for (int k = n; k >= 1; k--) {
    dt = dt * k / A - t * k * DA / (A * A);
    t = t * k / A;
    add(k - 1, t, dt);
    if (t <= 1e-11) break;
  }
  t = 1.0, dt = 0.0;
  for (int k = n + 1; k <= K; k++) {
    dt = dt * A / k + t * DA / k;
    t = t * A / k;
    add(k, t, dt);
    if (t <= 1e-11) break;
  }
  put(cdf, (Cum + f * T1) / J);
  double l = A - X + G / J;
  put(loss, l > 0.0 ? l : 0.0);
  if (d2) {
    // The interpolating term moves with the mean as well (f dT1).
    put(dcdf, ((dCum + f * dT1) * J - (Cum + f * T1) * dJ) / (J * J) + T1 * DX / J);
    put(dloss, (dG * J - G * dJ) / (J * J) + DA - DX);
  }
  return 0;
}

int CalcIFinSrc(int mode, int c, int k0, double *val, double *tangent, double A, double N,
                double dA) {
  if (k0 > N) k0 = int_trans(N);
  int nm1 = N >= 32767.0 ? 32766 : int_trans(N - 1.0);
  int last = nm1 + 1;
  // Terms relative to the one at k0; every ratio is linear in A, so a
  // term's tangent along A is its (k - k0) dA / A share.
  double H = 1.0, I = k0, t = 1.0, dH = 0.0, dI = 0.0, dt = 0.0;
  for (int k = k0 + 1; k <= last; k++) {
    const double r = (1.0 - (k - 1.0) / N) * A / (k < c ? k : c);
    dt = dt * r + t * r * dA / A;
    t *= r;
    H += t, dH += dt;
    I += k * t, dI += k * dt;
    if (t < 1e-11) break;
  }
  t = 1.0, dt = 0.0;
  for (int k = k0; k >= 1; k--) {
    const double r = (k < c ? k : c) / ((1.0 - (k - 1.0) / N) * A);
    dt = dt * r - t * r * dA / A;
    t *= r;
    H += t, dH += dt;
    I += (k - 1.0) * t, dI += (k - 1.0) * dt;
    if (t < 1e-11) break;
  }
  *val = I / H;
  if (mode == 2 && tangent != nullptr) *tangent = (dI * H - I * dH) / (H * H);
  return 0;
}

int CalcRFinSrc(int mode, double *pA, double *pX, double *pN, double *dA, double *dX, double *dN,
                double *val, double *tangent) {
  const double A = *pA, X = *pX, N = *pN;
  const double DA = dA != nullptr ? *dA : 0.0, DX = dX != nullptr ? *dX : 0.0,
               DN = dN != nullptr ? *dN : 0.0;
  const bool d2 = mode == 2 && tangent != nullptr;
  if (d2) *tangent = 0.0;
  const double o = A / (A / N + 1.0);
  const double d_o = (A * A * DN + N * N * DA) / ((A + N) * (A + N));
  if (N <= X) {
    *val = o;
    if (d2) *tangent = d_o;
    return 0;
  }
  if (A <= 0.0) {
    *val = 0.0;
    return 0;
  }
  const double t = N * (1.0 - X / A);
  const double dt = N * (X * DA / (A * A) - DX / A) + DN * (1.0 - X / A);
  const double ts = o > t ? o : t, dts = o > t ? d_o : dt;
  if (X >= ts + 4.0 * std::sqrt(ts) || (ts > X + 25.0 && A * (1.0 / X - 1.0 / N) > 15.0) ||
      X > 32700.0) {
    *val = ts;
    if (d2) *tangent = dts;
    return 0;
  }
  const int L = int_trans(ts) + 1;
  const int x = int_trans(X);
  double K = X - x, n, J;
  if (N <= 32700.0) {
    n = int_trans(N);
    J = N - n;
  } else {
    n = N;
    J = 0.0;
  }
  double tv = 0, Rv = 0, Sv = 0, Vv = 0, tt = 0, Rt = 0, St = 0, Vt = 0;
  int rc = CalcIFinSrc(mode, x, L, &tv, &tt, A, n, DA);
  if (rc == 0) rc = CalcIFinSrc(mode, x + 1, L, &Sv, &St, A, n + 1.0, DA);
  if (rc != 0) {
    *val = tv;
    return rc;
  }
  const bool upper = J > K;
  if (upper || d2) rc = CalcIFinSrc(mode, x, L, &Vv, &Vt, A, n + 1.0, DA);
  if ((!upper || d2) && rc == 0) rc = CalcIFinSrc(mode, x + 1, L, &Rv, &Rt, A, n, DA);
  if (upper) {
    *val = tv + (Vv - tv) * J + (Sv - Vv) * K;
    if (d2) {
      *tangent = tt + (Vt - tt) * J + (St - Vt) * K;
      if (K != 0.0 || J != 0.0) *tangent += (Sv - Vv) * DX + (Vv - tv) * DN;
    }
  } else {
    *val = tv + (Rv - tv) * K + (Sv - Rv) * J;
    if (d2) {
      *tangent = tt + (Rt - tt) * K + (St - Rt) * J;
      if (K != 0.0 || J != 0.0) *tangent += (Rv - tv) * DX + (Sv - Rv) * DN;
    }
  }
  return rc;
}

int CalcRand(int mode, double *seed, double *result) {
  (void)mode;
  double s = std::fabs(*seed);
  s -= std::trunc(s);
  *seed = s;
  double gd = std::trunc(2147483648.0 * s);
  long long g = (gd <= 0.0 || gd > 2147483646.0) ? 1 : static_cast<long long>(gd);
  const long long m = 2147483647;
  g = 21309 * (g % 100778) - 5245 * (g / 100778);
  if (g < 0) g += m;
  g = 34865 * (g % 61594) - 8837 * (g / 61594);
  if (g < 0) g += m;
  *result = g * 4.656612873077393e-10;
  return 0;
}

double ASinh(double x) { return std::log(x + std::sqrt(x * x + 1.0)); }
double ACosh(double x) { return std::log(x + std::sqrt(x * x - 1.0)); }
double ATanh(double x) { return 0.5 * std::log((1.0 + x) / (1.0 - x)); }

double CalcLMTD(double a, double b) {
  if (std::fabs(a - b) <= kEps12) return 0.5 * (a + b);
  if (a < kEps12 || b < kEps12) return 0.0;
  return (a - b) / (std::log(a) - std::log(b));
}

double CalcRLMTD(double a, double b) {
  if (a < kEps12 || b < kEps12) return 1e30;
  if (std::fabs(a - b) <= kEps12) return 2.0 / (a + b);
  return (std::log(a) - std::log(b)) / (a - b);
}

double CalcSignPower(double x, double p) {
  if (x > 2.220446049250313e-15) return std::pow(x, p);
  if (x < -2.220446049250313e-15) return -std::pow(-x, p);
  return 0.0;
}

double CalcXPOWDIVAB(double x, double p, double b) { return std::pow(x, p) / (b - x); }
double CalcLOGABEXPX(double x, double a, double b) { return std::log(a + b * std::exp(x)); }

double CalcEXPMODIV(double x) {
  if (std::fabs(x) <= 2.220446049250313e-14) return 1.0;
  return (std::exp(x) - 1.0) / x;
}

double CalcPowerUtility(double x, double g) {
  bool raised = false;
  if (x <= 2.220446049250313e-14) {
    if (g == 1.0) return 1e30;
    x = 2.220446049250313e-14;
    raised = true;
  }
  if (!raised && std::fabs(g - 1.0) <= 2.220446049250313e-14) return std::log(x);
  return (std::pow(x, 1.0 - g) - 1.0) / (1.0 - g);
}

double CalcCensor(double x, double lo, double hi) {
  if (lo >= x) return lo;
  if (hi <= x) return hi;
  return x;
}

int CalcExpoInv(int imode, double *prob, double *mean, double *dev_prob, double *dev_mean,
                double *expoinv, double *dev_expoinv) {
  double v = 0.0, dv = 0.0;
  const double p = *prob, mu = *mean;
  int status = 0;
  if (mu < 0.0) {
    v = mu + (p < 0.0 ? p : 0.0) + (p > 1.0 ? 1.0 - p : 0.0);
    status = 11;
  } else if (p < 0.0) {
    v = p;
    status = 11;
  } else if (p > 1.0) {
    v = 1.0 - p;
    status = 11;
  } else {
    double q = 1.0 - p;
    if (q == 0.0) q = 1e-11;
    v = -mu * std::log(q);
    if (imode == 2 && dev_prob != nullptr && dev_mean != nullptr)
      dv = -*dev_mean * std::log(q) + *dev_prob * mu / q;
  }
  if (expoinv != nullptr) *expoinv = v;
  if (dev_expoinv != nullptr) *dev_expoinv = dv;
  return status;
}

int CalcUnifInv(int imode, double *prob, double *low, double *high, double *dev_prob,
                double *dev_low, double *dev_high, double *unifinv, double *dev_unifinv) {
  double v = 0.0, dv = 0.0;
  const double p = *prob, lo = *low, hi = *high;
  int status = 0;
  if (hi < lo) {
    v = hi - lo + (p < 0.0 ? p : 0.0) + (p > 1.0 ? 1.0 - p : 0.0);
    status = 11;
  } else if (p < 0.0) {
    v = p;
    status = 11;
  } else if (p > 1.0) {
    v = 1.0 - p;
    status = 11;
  } else {
    v = lo + (hi - lo) * p;
    if (imode == 2 && dev_prob != nullptr && dev_low != nullptr && dev_high != nullptr)
      dv = (*dev_high - *dev_low) * p + *dev_low + (hi - lo) * *dev_prob;
  }
  if (unifinv != nullptr) *unifinv = v;
  if (dev_unifinv != nullptr) *dev_unifinv = dv;
  return status;
}

int CalcTriaInv(int imode, double *prob, double *low, double *mode, double *high,
                double *dev_prob, double *dev_low, double *dev_mode, double *dev_high,
                double *triainv, double *dev_triainv) {
  const double p = *prob, lo = *low, md = *mode, hi = *high;
  double v = 0.0, dv = 0.0;
  int status = 0;
  if (md < lo) {
    v = lo - md;
    status = 11;
  }
  if (md > hi) {
    v += hi - md;
    status = 11;
  }
  if (p < 0.0 || p > 1.0) {
    v += p < 0.0 ? p : 1.0 - p;
    status = 11;
    if (hi == lo) v = hi;
  } else if (hi == lo) {
    v = hi;
  } else if (status == 0) {
    const bool d2 = imode == 2 && dev_prob != nullptr && dev_low != nullptr &&
                    dev_mode != nullptr && dev_high != nullptr;
    if (p <= (md - lo) / (hi - lo)) {
      const double G = (hi - lo) * (md - lo);
      v = lo + std::sqrt(p * G);
      if (d2 && p * G > 0.0)
        dv = *dev_low + 0.5 *
                            ((*dev_high - *dev_low) * (md - lo) * p +
                             (*dev_mode - *dev_low) * (hi - lo) * p + *dev_prob * G) /
                            std::sqrt(p * G);
    } else {
      const double F = (hi - lo) * (hi - md);
      v = hi - std::sqrt((1.0 - p) * F);
      if (d2 && F * (1.0 - p) > 0.0)
        dv = *dev_high - 0.5 *
                             ((*dev_high - *dev_low) * (hi - md) * (1.0 - p) +
                              (*dev_high - *dev_mode) * (hi - lo) * (1.0 - p) - *dev_prob * F) /
                             std::sqrt(F * (1.0 - p));
    }
  }
  if (triainv != nullptr) *triainv = v;
  if (dev_triainv != nullptr) *dev_triainv = dv;
  return status;
}

double PowerXN(int n, double x) {
  if (n == 0) return 1.0;
  unsigned k = n < 0 ? 0u - (unsigned)n : (unsigned)n;
  double r = 1.0;
  while (k >= 8) {
    r *= x * x * x * x * x * x * x * x;
    k -= 8;
  }
  while (k-- > 0) r *= x;
  return n < 0 ? 1.0 / r : r;
}

int is_fraction(double x) {
  double i;
  return std::modf(x, &i) != 0.0 ? 1 : 0;
}

int CalcPower(int mode, double eps, double *val, double *dev, double *dev_x, double *dev_p,
              double x, double p, double dx, double dp) {
  const double big = 1.7976931348623157e308;
  const bool d2 = mode == 2;
  auto put = [](double *o, double v) {
    if (o != nullptr) *o = v;
  };
  if (std::fabs(x) <= eps) {
    if (p <= eps) return 11;
    *val = x > 0.0 ? std::pow(x, p) : 0.0;
    if (d2) {
      if (p > 1.0) {
        put(dev, 0.0), put(dev_x, 0.0), put(dev_p, 0.0);
      } else {
        const double g = std::pow(eps, p) / eps;
        put(dev_x, g < 1e30 ? g : 1e30);
        put(dev_p, 0.0);
        const double t = g * dx;
        put(dev, t < 1e30 ? t : 1e30);
      }
    }
    return 0;
  }
  if (x < 0.0 && is_fraction(p)) return 11;
  const double lim = 709.782712893384;
  if (std::fabs(p) > 1.0 && x > 0.0) {
    const double b = x >= 1.0 ? x : 1.0 / x;
    if ((0.25 * b + 1.0) * std::fabs(p) / lim > 1.0 && std::fabs(p) * std::log(b) > lim) {
      if (x < 1.0 && p > 0.0) {
        *val = 0.0;
        if (d2) put(dev, 0.0), put(dev_x, 0.0), put(dev_p, 0.0);
        return 0;
      }
      if (x < 1.0) {
        *val = big;
        return 11;
      }
      if (mode == 0) {
        *val = 0.0;
        return 11;
      }
    }
  }
  double v = std::pow(x, p);
  int status = 0;
  if (v >= big || v <= -big) {
    v = v > 0 ? big : -big;
    status = 11;
  }
  *val = v;
  if (d2 && status == 0) {
    const double lx = x > 0.0 ? std::log(x) : 0.0;
    put(dev_x, v * p / x);
    put(dev_p, v * lx);
    put(dev, v * (lx * dp + p * dx / x));
  }
  return status;
}

namespace {

// Digit count of the rounding functions and the common sign handling.
int round_digits(double d) {
  if (d > 14.0) d = 14.00000001;
  else if (d < -14.0) d = -14.00000001;
  else d += d >= 0.0 ? 1e-8 : -1e-8;
  double p;
  CalcFloor(&d, &p, nullptr);
  return (int)p;
}

double floor_tol(double x) {
  double v;
  CalcFloor(&x, &v, nullptr);
  return v;
}

double round_half(double number, double num_digit, bool always_up) {
  const int p = round_digits(num_digit);
  const double ax = std::fabs(number);
  const double g = floor_tol(ax);
  const double e = p >= 0 ? ax - g : g;
  const double s = std::pow(10.0, p);
  double h = floor_tol(e * s) / s;
  const double m = e - h;
  const double half = 5.0 * std::pow(10.0, -(1 + p));
  const bool up = always_up ? std::fabs(h - e) > 1e-15 : (std::fabs(m - half) < 1e-15 || m > half);
  if (up) h = p > 0 ? (h * s + 1.0) / s : h + std::pow(10.0, -p);
  if (p >= 0) h += g;
  return number < 0.0 ? -h : number > 0.0 ? h : 0.0;
}

}  // namespace

int CalcRound(double number, double num_digit, double *result) {
  if (result != nullptr) *result = round_half(number, num_digit, false);
  return 0;
}

int CalcRoundUp(double number, double num_digit, double *result) {
  if (result != nullptr) *result = round_half(number, num_digit, true);
  return 0;
}

int CalcRoundDown(double number, double num_digit, double *result) {
  const int p = round_digits(num_digit);
  const double s = std::pow(10.0, p);
  const double h = floor_tol(std::fabs(number) * s) / s;
  if (result != nullptr) *result = number < 0.0 ? -h : number > 0.0 ? h : 0.0;
  return 0;
}

double xpowdivab_inflection_point(double a, double b) {
  if (!(a > 0.0 && a < 1.0 && b > 0.0)) return 1e30;
  const double e = 2.0 * a * b * (2.0 - a);
  const double g = (1.0 - a) * (2.0 - a);
  return 0.5 * (std::sqrt(e * e - 4.0 * g * a * (a - 1.0) * b * b) - e) / g;
}

// ---- inverses by the reverse-communication root finder ----

namespace {

// One classification: the flag and hint of a trial, or `answer` when the
// function value meets the target.
struct Classified {
  int flag;
  double hint;
  bool answer;
};

// Drives rooter_ from two classified entries (start point and lower bound)
// for at most 1998 calls. eval(x, &f) returns a status; classify(x, f)
// classifies an inside trial. Returns 0 (root in *x), eval's failure, or
// 2349 (the start point stays in *x).
template <class Eval, class Classify>
int invert(double *x, double lb, double ub, const Classified &c0, const Classified &c1,
           Eval eval, Classify classify) {
  const double x0 = *x;
  if (c0.answer) return 0;
  if (c1.answer) {
    *x = lb;
    return 0;
  }
  double xv[4] = {x0, lb, 0.0, 0.0}, fv[4] = {0.0, 0.0, 0.0, 0.0};
  double hint[4] = {c0.hint, c1.hint, 0.0, 0.0};
  int isfz[4] = {c0.flag, c1.flag, 0, 0};
  double f = 0.0;
  if (int rc = eval(x0, &f)) return rc;
  fv[0] = f;
  if (int rc = eval(lb, &f)) return rc;
  fv[1] = f;
  for (int calls = 0; calls < 1998; ++calls) {
    rooter_(xv, fv, hint, isfz);
    if (isfz[3] == 0) {
      *x = xv[0];
      return 0;
    }
    const double t = xv[0];
    if (t < lb || t > ub) {
      isfz[0] = 0;
      hint[0] = t < lb ? t - lb : t - ub;
      continue;
    }
    if (std::isnan(t)) break;
    if (int rc = eval(t, &f)) return rc;
    const Classified c = classify(t, f);
    if (c.answer) {
      *x = t;
      return 0;
    }
    fv[0] = f;
    isfz[0] = c.flag;
    hint[0] = c.hint;
  }
  return 2349;
}

}  // namespace

int CalcLMTD_inverse(int reciprocal, double m, double c, double xlb, double xub, double *x) {
  if (*x < xlb || *x > xub) *x = (xlb + xub) / 2.0;
  auto eval = [&](double t, double *f) {
    *f = (reciprocal ? CalcRLMTD(t, c) : CalcLMTD(t, c)) - m;
    return 0;
  };
  auto classify = [&](double t, double f) -> Classified {
    if (f > 1e-10) return {-1, t - xub, false};
    if (f < -1e-10) return {1, t - xlb, false};
    return {0, 0.0, true};
  };
  double f0 = 0, f1 = 0;
  eval(*x, &f0);
  eval(xlb, &f1);
  const Classified c0 = classify(*x, f0);
  const Classified c1 = f1 > 1e-10    ? Classified{-1, xlb - xub, false}
                        : f1 < -1e-10 ? Classified{0, 0.0, false}
                                      : Classified{0, 0.0, true};
  return invert(x, xlb, xub, c0, c1, eval, classify);
}

int CalcErlngLos_Load_Inverse(double *load, double target, double servers, double lb, double ub) {
  if (*load < lb || *load > ub) *load = (lb + ub) / 2.0;
  auto eval = [&](double a, double *f) {
    double A = a, c = servers, v = 0.0;
    const int rc = CalcErlngLos(1, &A, &c, nullptr, nullptr, &v, nullptr);
    *f = v - target;
    return rc;
  };
  auto classify = [&](double t, double f) -> Classified {
    if (f > 1e-10) return {1, t - lb, false};
    if (f < -1e-10) return {-1, t - ub, false};
    return {0, 0.0, true};
  };
  double f0 = 0, f1 = 0;
  if (int rc = eval(*load, &f0)) return rc;
  if (int rc = eval(lb, &f1)) return rc;
  const Classified c0 = classify(*load, f0);
  const Classified c1 = f1 > 1e-10    ? Classified{1, 0.0, false}
                        : f1 < -1e-10 ? Classified{-1, lb - ub, false}
                                      : Classified{0, 0.0, true};
  return invert(load, lb, ub, c0, c1, eval, classify);
}

int CalcErlngLos_Server_Inverse(double *servers, double target, double load, double lb,
                                double ub) {
  if (*servers < lb || *servers > ub) *servers = (lb + ub) / 2.0;
  auto eval = [&](double s, double *f) {
    double A = load, c = s, v = 0.0;
    const int rc = CalcErlngLos(1, &A, &c, nullptr, nullptr, &v, nullptr);
    *f = v - target;
    return rc;
  };
  auto classify = [&](double t, double f) -> Classified {
    if (f > 1e-10) return {-1, t - ub, false};
    if (f < -1e-10) return {1, t - lb, false};
    return {0, 0.0, true};
  };
  double f0 = 0, f1 = 0;
  if (int rc = eval(*servers, &f0)) return rc;
  if (int rc = eval(lb, &f1)) return rc;
  const Classified c0 = f0 > 0 ? Classified{-1, *servers - ub, false}
                        : f0 < 0 ? Classified{1, *servers - lb, false}
                                 : Classified{0, 0.0, true};
  const Classified c1 = f1 > 1e-10    ? Classified{-1, lb - ub, false}
                        : f1 < -1e-10 ? Classified{0, 0.0, false}
                                      : Classified{0, 0.0, true};
  return invert(servers, lb, ub, c0, c1, eval, classify);
}
