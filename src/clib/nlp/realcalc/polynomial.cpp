// Univariate polynomial evaluation.
#include "clib/nlp/realcalc/polynomial.h"

#include <cmath>
#include <utility>

double CalcUnivariatePolynomial(int n, const double *c, double t) {
  if (n <= 0) return c[0];
  double r = c[n];
  for (int k = n - 1; k >= 0; k--) r = r * t + c[k];
  return r;
}

// ---- roots of polynomials of degree one to four ----

namespace {

constexpr double kLinTol = 2.220446049250313e-16;
constexpr double kQuadTol = 4.440892098500626e-16;
constexpr double kCubTol = 8.881784197001252e-16;

double sgn(double x) { return x >= 0.0 ? 1.0 : -1.0; }

void sort3_by_magnitude(double *r) {
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2 - i; ++j)
      if (std::fabs(r[j]) > std::fabs(r[j + 1])) std::swap(r[j], r[j + 1]);
}

}  // namespace

double CubeRoot(double x) {
  if (x == 0.0) return 0.0;
  return sgn(x) * std::exp(std::log(std::fabs(x)) / 3.0);
}

int LinearRoot(double *root, double c0, double c1) {
  if (std::fabs(c1) < kLinTol) return 0;
  *root = -c0 / c1;
  return 1;
}

int QuadraticRoots(double *re, double *im, double c0, double c1, double c2) {
  if (c0 == 0.0) {
    re[0] = 0.0;
    im[0] = im[1] = 0.0;
    return 1 + LinearRoot(&re[1], c1, c2);
  }
  if (c2 == 0.0) {
    im[0] = 0.0;
    return LinearRoot(&re[0], c0, c1);
  }
  const double d = c1 * c1 - 4.0 * c0 * c2;
  if (std::fabs(d) <= kQuadTol * c2 * c2) {
    im[0] = 0.0;
    return LinearRoot(&re[0], c1, 2.0 * c2);
  }
  if (d < 0.0) {
    re[0] = re[1] = -c1 / (2.0 * c2);
    im[0] = -std::fabs(std::sqrt(-d) / (2.0 * c2));
    return 0;
  }
  const double h = -(c1 + sgn(c1) * std::sqrt(d));
  re[0] = 2.0 * c0 / h;
  re[1] = h / (2.0 * c2);
  im[0] = 0.0;
  return 2;
}

int OneLargeTwoSmall(double *re, double *im, double c0, double c1, double c3, double r) {
  re[0] = r;
  im[0] = 0.0;
  // Deflation from the low-order end: c0 + c1 x + c2 x^2 + c3 x^3 = (x - r)
  // (-c0 / r - (c1 + c0 / r) / r x + c3 x^2), scaled by -r.
  return 1 + QuadraticRoots(re + 1, im + 1, c0, c1 + c0 / r, -c3 * r);
}

int CubicRoots(double *re, double *im, double c0, double c1, double c2, double c3) {
  const double eps = kCubTol;
  if (c0 == 0.0) {
    re[0] = 0.0;
    im[0] = 0.0;
    return 1 + QuadraticRoots(re + 1, im + 1, c1, c2, c3);
  }
  if (c3 == 0.0) return QuadraticRoots(re, im, c0, c1, c2);
  for (int k = 0; k < 3; ++k) im[k] = 0.0;
  const double s = c2 / (3.0 * c3);
  double p = (c1 - c2 * s) / c3;
  if (std::fabs(c1 - c2 * s) <= eps * std::fabs(c1)) p = 0.0;
  double br = 2.0 * s * s - c1 / c3;
  if (std::fabs(br) <= eps * std::fabs(c1 / c3)) br = 0.0;
  const double q = s * br + c0 / c3;
  if (std::fabs(q) <= eps * std::fabs(c0 / c3)) {
    re[0] = -s;
    if (p >= 0.0) {
      re[1] = re[2] = -s;
      im[1] = std::sqrt(p);
      im[2] = -im[1];
      return 1;
    }
    if (s == 0.0) {
      re[1] = std::sqrt(-p);
      re[2] = -std::sqrt(-p);
      return 3;
    }
    const double r2 = -(sgn(s) * std::sqrt(-p) + s);
    const double r1 = 3.0 * c0 / (c2 * r2);
    double a = -s, b = r1;
    if (std::fabs(a) > std::fabs(b)) std::swap(a, b);
    re[0] = a;
    re[1] = b;
    re[2] = r2;
    return 3;
  }
  const double H = std::fmax(std::fabs(c0), std::fmax(std::fabs(c1), std::fabs(c2)));
  const double sc = std::fabs(c3 / H);  // coefficients scaled by 1/H
  const double ps = p * sc, qs = q * sc;
  const double D = qs * qs / 4.0 + ps * ps * ps / 27.0 / sc;  // (q/2)^2 + (p/3)^3, scaled
  if (D < 0.0) {
    const double phi = std::atan2(std::sqrt(-D) * std::fabs(H / c3), -q / 2.0) / 3.0;
    const double r = std::sqrt(-p / 3.0);
    const double y1 = 2.0 * r * std::cos(phi);
    const double y2 = -r * (std::cos(phi) + 1.7320508075689 * std::sin(phi));
    // The product of the depressed cubic's roots is -q.
    const double y3 = y1 * y2 != 0.0 ? -q / (y1 * y2) : -y1 - y2;
    double x[3] = {y1 - s, y2 - s, y3 - s};
    sort3_by_magnitude(x);
    if (std::fabs(x[2]) > 10.0 * std::fabs(x[1])) return OneLargeTwoSmall(re, im, c0, c1, c3, x[2]);
    if (std::fabs(x[0]) < 0.1 * std::fabs(x[1])) x[0] = -(c0 / c3) / (x[1] * x[2]);
    re[0] = x[0];
    re[1] = x[1];
    re[2] = x[2];
    return 3;
  }
  const double u = CubeRoot(-q / 2.0 - sgn(q) * std::sqrt(D) * std::fabs(H / c3));
  const double v = u != 0.0 ? -p / (3.0 * u) : 0.0;
  double x1 = u + v - s;
  if (std::fabs(u + v) <= eps * std::fabs(u)) x1 = -s;
  double pr = -(u + v) / 2.0 - s;
  if (std::fabs(pr) <= eps * std::fabs(s)) pr = 0.0;
  const double pim = 0.86602540378445 * std::fabs(u - v);
  if (std::fabs(u - v) <= eps * std::fabs(u)) {
    const double x2 = pr;
    if (std::fabs(x1) <= std::fabs(x2)) {
      if (std::fabs(x1) < std::fabs(x2) / 10.0) x1 = -(c0 / c3) / (x2 * x2);
      re[0] = x1, re[1] = x2, re[2] = x2;
      return 3;
    }
    if (std::fabs(x1) / 10.0 <= std::fabs(x2)) {
      re[0] = x2, re[1] = x2, re[2] = x1;
      return 3;
    }
    return OneLargeTwoSmall(re, im, c0, c1, c3, x1);
  }
  const double w = std::fmax(std::fabs(pr), pim);
  if (std::fabs(x1) / 10.0 > w) return OneLargeTwoSmall(re, im, c0, c1, c3, x1);
  const double mod2 = pr * pr + pim * pim;
  if (x1 * x1 < 0.1 * mod2) x1 = -(c0 / c3) / mod2;
  re[0] = x1;
  re[1] = re[2] = pr;
  im[1] = pim;
  im[2] = -pim;
  return 1;
}

int QuarticRoots(double *re, double *im, double c0, double c1, double c2, double c3, double c4) {
  if (c4 == 0.0) return CubicRoots(re, im, c0, c1, c2, c3);
  if (c0 == 0.0) {
    re[0] = 0.0;
    im[0] = 0.0;
    return 1 + CubicRoots(re + 1, im + 1, c1, c2, c3, c4);
  }
  for (int k = 0; k < 4; ++k) im[k] = 0.0;
  // x = y - a: y^4 + P y^2 + Q y + R = 0.
  const double b3 = c3 / c4, b2 = c2 / c4, b1 = c1 / c4, b0 = c0 / c4;
  const double a = b3 / 4.0;
  const double P = b2 - 6.0 * a * a;
  const double Q = b1 - 2.0 * b2 * a + 8.0 * a * a * a;
  const double R = b0 - b1 * a + b2 * a * a - 3.0 * a * a * a * a;
  // Resolvent cubic m^3 + P m^2 + (P^2/4 - R) m - Q^2/8 = 0 (m = 2 z): the
  // quartic splits into (y^2 + sqrt(2m) y + P/2 + m - Q/(2 sqrt(2m)))
  // (y^2 - sqrt(2m) y + P/2 + m + Q/(2 sqrt(2m))).
  double rr[3], ri[3];
  const int nr = CubicRoots(rr, ri, -Q * Q / 8.0, P * P / 4.0 - R, P, 1.0);
  double m = -1.0;
  for (int k = 0; k < (nr > 0 ? nr : 1); ++k)
    if (ri[k] == 0.0 && rr[k] > m) m = rr[k];
  double qr[4], qi[4];
  int n1, n2;
  if (m <= 0.0) {
    // Q = 0: a quadratic in y^2.
    double zr[2], zi[2];
    const int nz = QuadraticRoots(zr, zi, R, P, 1.0);
    int cnt = 0;
    double rroots[4];
    for (int k = 0; k < nz; ++k)
      if (zr[k] >= 0.0) {
        rroots[cnt++] = std::sqrt(zr[k]) - a;
        rroots[cnt++] = -std::sqrt(zr[k]) - a;
      }
    for (int k = 0; k < cnt; ++k) re[k] = rroots[k];
    for (int k = cnt; k < 4; ++k) re[k] = -a;
    return cnt;
  }
  const double sq = std::sqrt(2.0 * m);
  n1 = QuadraticRoots(qr, qi, P / 2.0 + m - Q / (2.0 * sq), sq, 1.0);
  n2 = QuadraticRoots(qr + 2, qi + 2, P / 2.0 + m + Q / (2.0 * sq), -sq, 1.0);
  // Normalize each quadratic's output to two entries (a double root twice,
  // a complex pair with opposite imaginary parts).
  auto fix = [](double *r, double *i, int n) {
    if (n == 1) r[1] = r[0], i[0] = i[1] = 0.0;
    if (n == 0) i[1] = -i[0];
    return n == 1 ? 2 : n;
  };
  n1 = fix(qr, qi, n1);
  n2 = fix(qr + 2, qi + 2, n2);
  int cnt = 0;
  for (int k = 0; k < 4; ++k) {
    const bool real = (k < 2 ? n1 : n2) == 2;
    if (real) re[cnt] = qr[k] - a, im[cnt] = 0.0, ++cnt;
  }
  int pos = cnt;
  for (int k = 0; k < 4; ++k) {
    const bool real = (k < 2 ? n1 : n2) == 2;
    if (!real) re[pos] = qr[k] - a, im[pos] = qi[k], ++pos;
  }
  if (cnt == 2) {
    const double M = re[2] * re[2] + im[2] * im[2];
    double &g = std::fabs(re[0]) < std::fabs(re[1]) ? re[0] : re[1];
    const double f = &g == &re[0] ? re[1] : re[0];
    if (g * g < 0.1 * std::fmin(f * f, M) && f != 0.0 && M != 0.0) g = (c0 / c4) / (f * M);
  }
  return cnt;
}

namespace {

int copy_real(double *roots, const double *re, int k) {
  for (int i = 0; i < k; ++i) roots[i] = re[i];
  return k > 0 ? k : 0;
}

}  // namespace

int root_equation_quadratic(double *roots, double c2, double c1, double c0) {
  double re[2] = {0, 0}, im[2] = {0, 0};
  return copy_real(roots, re, QuadraticRoots(re, im, c0, c1, c2));
}

int root_equation_cubic(double *roots, double c3, double c2, double c1, double c0) {
  double re[3] = {0, 0, 0}, im[3] = {0, 0, 0};
  return copy_real(roots, re, CubicRoots(re, im, c0, c1, c2, c3));
}

int root_equation_quartic(double *roots, double c4, double c3, double c2, double c1, double c0) {
  double re[4] = {0, 0, 0, 0}, im[4] = {0, 0, 0, 0};
  return copy_real(roots, re, QuarticRoots(re, im, c0, c1, c2, c3, c4));
}

int root_equation(int degree, const double *c, double *roots) {
  switch (degree) {
    case 1: return std::fabs(c[1]) > kLinTol ? LinearRoot(roots, c[0], c[1]) : 0;
    case 2: return root_equation_quadratic(roots, c[2], c[1], c[0]);
    case 3: return root_equation_cubic(roots, c[3], c[2], c[1], c[0]);
    case 4: return root_equation_quartic(roots, c[4], c[3], c[2], c[1], c[0]);
    default: return 0;
  }
}
