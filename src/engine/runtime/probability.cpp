// Probability and queueing functions: normal, log-gamma, Poisson, Erlang
// loss and delay, binomial, hypergeometric and the finite-source queue.
// Discrete distributions are summed term by term relative to the term at
// the mode; the sums stop once a term is negligible (below 1e-30 of the
// mode's), so results keep full double accuracy over the whole range where
// they are representable.
#include <algorithm>
#include <cmath>

#include "engine/runtime/probability.h"

namespace {

constexpr double kTol = 1e-30;       // smallest term still added (relative to the mode)
constexpr double kHintBand = 1e-14;  // band for the hint of the Erlang functions
constexpr double kBig = 2147483648.0;
constexpr double kSqrt2Pi = 2.5066282749176025;

double phi_density(double z) { return 0.3989422804014327 * std::exp(-z * z / 2.0); }

double Phi(double x) {
  double p = 0.0, h = 0.0;
  psnrml_(&x, &p, &h);
  return p;
}

// Sums terms of a discrete distribution relative to the term at k0 (value 1):
// downward while k > kmin with term(k-1) = term(k) * down(k), upward while
// k < kmax with term(k) = term(k-1) * up(k), each direction stopping after
// the first term at or below the tolerance.  visit(k, term) sees each term.
template <class Down, class Up, class Visit>
void sweep(double k0, double kmin, double kmax, double tol, Down down, Up up, Visit visit,
           double *lowest = nullptr, double *highest = nullptr) {
  visit(k0, 1.0);
  double t = 1.0, k = k0;
  while (k > kmin) {
    t *= down(k);
    k -= 1.0;
    visit(k, t);
    if (!(t > tol)) break;
  }
  if (lowest != nullptr) *lowest = k;
  t = 1.0;
  k = k0;
  while (k < kmax) {
    k += 1.0;
    t *= up(k);
    visit(k, t);
    if (!(t > tol)) break;
  }
  if (highest != nullptr) *highest = k;
}

}  // namespace

void psnrml_(double *x, double *psn, double *hint) {
  double a = std::min(std::fabs(*x), 8.0);
  double upper = 0.5 * std::erfc(a / std::sqrt(2.0));  // 1 - Phi(a)
  *psn = *x < 0.0 ? upper : 1.0 - upper;
  *hint = *x;
}

void logama_(double *y, double *result, double *violat) {
  *violat = 0.0;
  double x = std::min(*y, 1e31);
  if (x <= 8e-8) {
    *result = 16.635549545288086;
    *violat = 8e-8 - x + 1.0;
    return;
  }
  double shift = 0.0;
  if (x < 15.0) {
    double f = 1.0;
    while (x < 15.0) {
      f *= x;
      x += 1.0;
    }
    shift = -std::log(f);
  }
  double z = 1.0 / (x * x);
  double series =
      (0.08333333333333333 +
       z * (-0.002777777777777778 + z * (0.0007936507936507937 + z * (-0.0005952380952380952 + z * 0.0008417508417508417)))) /
      x;
  *result = shift + (x - 0.5) * std::log(x) - x + 0.918938533204672742 + series;
}

void cumpoi_(double *avg, double *x, double *pps, double *pel, double *peb, double *ploss, double *hint) {
  const double a = *avg, xx = *x;
  *pps = 0.0;
  *pel = 1.0;
  *peb = 1.0;
  *ploss = a - xx;
  *hint = xx - a;
  if (a < 0.0) {
    *pps = *pel = *peb = *ploss = 1000.0 * a - 0.5;
    return;
  }
  if (xx < 0.0) return;
  if (a == 0.0) {
    *pps = 1.0;
    *pel = *peb = *ploss = 0.0;
    return;
  }
  double s = std::sqrt(a), z = (xx - a) / s;
  if (z >= 40.0 && a > 6.0) {
    *pps = 1.0;
    *pel = *peb = *ploss = 0.0;
    return;
  }
  if (a + 6.0 * s > 1073741824.0) {
    *pps = Phi(z);
    *hint = z;
    *ploss = phi_density(z) - z * (1.0 - *pps);
    return;
  }
  double n = std::floor(a), nx = std::floor(xx);
  double S = 0.0, F = 0.0, t0 = 0.0, t1 = 0.0, L = 0.0;
  sweep(
      n, 0.0, std::floor(a + 40.0 * s + 40.0), kTol, [&](double k) { return k / a; },
      [&](double k) { return a / k; },
      [&](double k, double t) {
        S += t;
        if (k <= nx) F += t;
        if (k == nx) t0 = t;
        if (k == nx + 1.0) t1 = t;
        if (k <= xx) L += (xx - k) * t;
      });
  *pps = (F + t1 * (xx - nx)) / S;
  if (F > 0.0 && F < S) *hint = 0.0;
  *ploss = std::max(a - xx + L / S, 0.0);
  *pel = F == 0.0 ? 1.0 : (nx + 1.0 - xx) * t0 / F + (xx - nx) * t1 / (F + t1);
  if (a >= 0.99999 * xx) {
    *peb = 1.0;
  } else {
    double w = 1.0;
    if (!(a >= 0.99999 * nx)) {
      double t0p = t0 / (1.0 - a / nx);
      w = t0p / (F - t0 + t0p);
    }
    double d = t1 / (1.0 - a / (nx + 1.0));
    *peb = (nx + 1.0 - xx) * w + (xx - nx) * d / (F + d);
  }
}

namespace {

// Erlang loss sums for a load a and nc whole servers: t0 the term at nc,
// t1 the term at nc + 1 and S the sum of the terms 0..nc, all relative to
// the larger of the terms at the mode and at nc.  False when the term at
// nc is negligible (the probabilities are then 0).
bool erlang_sums(double a, double nc, double *t0, double *t1, double *S) {
  double n = std::floor(a), t = 1.0;
  if (n < nc) {
    for (double k = n + 1.0; k <= nc; k += 1.0) {
      t *= a / k;
      if (t <= 1e-300) return false;
    }
  }
  *t0 = t;
  *t1 = t * a / (nc + 1.0);
  double sum = t;
  for (double k = nc; k > 0.0; k -= 1.0) {
    t *= k / a;
    sum += t;
    if (k - 1.0 < n && !(t > kTol)) break;
  }
  *S = sum;
  return true;
}

double error_value(double a, double c) {
  double e = 0.0;
  if (c < 0.0) e += 10.0 * c;
  if (a < 0.0) e += 10.0 * a;
  return e;
}

}  // namespace

void erlngl_(double *erload, double *srvrs, double *pp, double *hint) {
  const double a = *erload, c = *srvrs;
  *hint = c - a;
  double e = error_value(a, c);
  if (e < 0.0 || a <= 0.0) {
    *pp = e;
    return;
  }
  if (c > 6.0 || a >= kBig) {
    double s = std::sqrt(a), z = (c - a) / s;
    if (z >= 38.0) {
      *pp = 0.0;
      return;
    }
    if (a >= kBig || c >= kBig) {
      double P = Phi(z);
      *pp = P <= 1e-14 ? 1.0 : std::exp(-z * z / 2.0) / (s * kSqrt2Pi * P);
      if (*pp > kHintBand && *pp < 1.0 - kHintBand) *hint = 0.0;
      return;
    }
  }
  double nc = std::floor(c), t0 = 0.0, t1 = 0.0, S = 0.0;
  if (!erlang_sums(a, nc, &t0, &t1, &S)) {
    *pp = 0.0;
    return;
  }
  *pp = (nc + 1.0 - c) * t0 / S + (c - nc) * t1 / (S + t1);
  if (*pp > kHintBand && *pp < 1.0 - kHintBand) *hint = 0.0;
}

void erlngb_(double *erload, double *srvrs, double *pp, double *hint) {
  const double a = *erload, c = *srvrs;
  *hint = c - a - 1.0;
  double e = error_value(a, c);
  if (e < 0.0) {
    *pp = e;
    return;
  }
  if (c <= a) {
    *pp = 1.0;
    return;
  }
  if (a <= 0.0) {
    *pp = 0.0;
    return;
  }
  double s = std::sqrt(a), z = (c - a) / s;
  if (c > 6.0 && z >= 38.0) {
    *pp = 0.0;
    return;
  }
  if (c >= kBig) {
    double r = 1.0 / (1.0 - a / c);
    *pp = r / (r + Phi(z) * s * kSqrt2Pi / std::exp(z * z / 2.0));
    if (*pp > kHintBand && *pp < 1.0 - kHintBand) *hint = 0.0;
    return;
  }
  double nc = std::floor(c), t0 = 0.0, t1 = 0.0, S = 0.0;
  if (!erlang_sums(a, nc, &t0, &t1, &S)) {
    *pp = 0.0;
    return;
  }
  double g = (t0 * a / c) / (1.0 - a / c);
  *pp = ((nc + 1.0 - c) * t0 + g) / (S + g);
  if (*pp > kHintBand && *pp < 1.0 - kHintBand) *hint = 0.0;
}

void cumbok_(double *en, double *p, double *x, double *pbn) {
  const double n = *en, pr = *p, xx = *x;
  double e = 0.0;
  if (n < 0.0) e = 100.0 * n - 0.5;
  if (pr < 0.0) e += 100.0 * pr - 0.5;
  if (pr > 1.0) e += -100.0 * pr - 0.5;
  *pbn = e;
  if (e < 0.0 || xx < 0.0) {
    if (e >= 0.0) *pbn = 0.0;
    return;
  }
  if (xx >= n) {
    *pbn = 1.0;
    return;
  }
  double q = pr / (1.0 - pr), k0 = std::floor(n * pr), nx = std::floor(xx);
  double S = 0.0, F = 0.0, t1 = 0.0;
  sweep(
      k0, 0.0, std::min(n, k0 + 1e7), kTol, [&](double k) { return k / ((n - k + 1.0) * q); },
      [&](double k) { return q * (n - k + 1.0) / k; },
      [&](double k, double t) {
        S += t;
        if (k <= nx) F += t;
        if (k == nx + 1.0) t1 = t;
      });
  *pbn = (F + t1 * (xx - nx)) / S;
}

void cumbin_(double *en, double *p, double *x, double *pbn, double *hint) {
  const double n = *en, pr = *p, xx = *x;
  double m = n * pr, v = m * (1.0 - pr);
  *hint = std::fabs(xx - m);
  if (*hint * *hint < 4.0 * v) *hint = 0.0;
  if (v <= 0.0 || m + 5.0 * std::sqrt(v) <= 1073741824.0) {
    double nw = n < 1073741824.0 ? std::floor(n) : n;
    cumbok_(&nw, p, x, pbn);
    if (nw < n && *pbn >= 0.0) {
      double nw1 = nw + 1.0, upper = 0.0;
      cumbok_(&nw1, p, x, &upper);
      *pbn = (n - nw) * upper + (nw + 1.0 - n) * *pbn;
    }
    return;
  }
  double z = (xx - m) / std::sqrt(v);
  *pbn = Phi(z);
  *hint = z;
}

void cumhok_(double *dnp, double *dng, int32_t *ns, double *x, double *pbn, double *hint) {
  const double N = *dnp, K = *dng, n = *ns, xx = *x;
  *pbn = 0.0;
  *hint = 0.0;
  double e = 0.0;
  if (n < 0.0) e = 100.0 * n - 0.5;
  if (n > N) e += (N - n) * 100.0 - 0.5;
  if (K < 0.0) e += 100.0 * K - 0.5;
  if (K > N) e += -10.0 - (K - N) * 100.0;
  if (e < 0.0) {
    *pbn = e;
    return;
  }
  if (xx < 0.0) {
    *hint = -xx + 1e-5;
    return;
  }
  if (xx >= n) {
    *pbn = 1.0;
    *hint = (N > 0.0 ? xx - n * K / N : xx) + 1e-5;
    return;
  }
  if (xx >= K) {
    *pbn = 1.0;
    *hint = xx - K + 1e-5;
    return;
  }
  double m = std::floor(n * K / N), nx = std::floor(xx);
  double kmin = m - std::min(m, std::ceil(N - K - n + m));
  double kmax = std::min(n, std::ceil(K));
  double S = 0.0, F = 0.0, t1 = 0.0, lowest = m, highest = m;
  sweep(
      m, kmin, kmax, kTol,
      [&](double k) { return k * (N - K - n + k) / ((n - k + 1.0) * (K - k + 1.0)); },
      [&](double k) { return (K - k + 1.0) * (n - k + 1.0) / (k * (N - K - n + k)); },
      [&](double k, double t) {
        S += t;
        if (k <= nx) F += t;
        if (k == nx + 1.0) t1 = t;
      },
      &lowest, &highest);
  if (lowest > xx + 1.0) {
    *pbn = 0.0;
    *hint = (lowest - 1.0) - xx;
    return;
  }
  if (highest < xx) *hint = xx - highest;
  *pbn = (F + t1 * (xx - nx)) / S;
}

void cumhyg_(double *dnp, double *dng, double *dns, double *x, double *pbn, double *hint) {
  if (*dns > 2147483646.0) {
    *pbn = 2147483646.0 - *dns;
    *hint = 0.0;
    return;
  }
  double d = *dns;
  int32_t n = d < -2147483647.0 ? -2147483647 : int32_t(std::floor(d));
  cumhok_(dnp, dng, &n, x, pbn, hint);
  if (double(n) < d) {
    int32_t n1 = n + 1;
    double p1 = 0.0, h1 = 0.0;
    cumhok_(dnp, dng, &n1, x, &p1, &h1);
    double w1 = d - n, w0 = n + 1.0 - d;
    *pbn = w1 * p1 + w0 * *pbn;
    *hint = w1 * h1 + w0 * *hint;
  }
}

void srcfin_(int32_t *ns, double *fnc, double *rho, int32_t *inat, double *result) {
  const double c = *fnc, r = *rho;
  const double servers = std::max(*ns, 1);
  double top = std::floor(c);
  if (r <= 0.0 || top <= 0.0) {
    *result = 0.0;
    return;
  }
  double k0 = std::min(double(*inat), top);
  k0 = std::max(k0, 0.0);
  double num = 0.0, den = 0.0;
  sweep(
      k0, 0.0, std::min(top, 32766.0), kTol,
      [&](double i) { return std::min(i, servers) / (r * (1.0 - (i - 1.0) / c)); },
      [&](double i) { return r * (1.0 - (i - 1.0) / c) / std::min(i, servers); },
      [&](double i, double t) {
        num += i * t;
        den += t;
      });
  *result = num / den;
}

void finsrc_(double *fns, double *fnc, double *rho, double *result, double *hint) {
  const double s = *fns, c = *fnc, r = *rho;
  *hint = 0.0;
  double e = 0.0;
  if (s < 1.0) e = 100.0 * s - 101.0;
  if (c < 0.0) e -= (1.0 - c) * 1000.0;
  if (r < 0.0) e -= (1.0 - r) * 1000.0;
  if (e < 0.0) {
    *result = e;
    return;
  }
  if (c == 0.0) {
    *result = 0.0;
    *hint = s;
    return;
  }
  double tc = r / (r / c + 1.0);
  if (c <= s) {
    *hint = s - c;
    *result = tc;
    return;
  }
  if (r > 0.0) tc = std::max(tc, (1.0 - s / r) * c);
  if (s > 32700.0) {
    *result = tc;
    return;
  }
  int32_t inat = int32_t(std::min(std::floor(tc + 1.0), 2147483647.0));
  int32_t ins = int32_t(std::floor(s));
  double fs = s - ins;
  double f = c <= 32700.0 ? std::floor(c) : c;
  double fc = c <= 32700.0 ? c - f : 0.0;
  double r0 = 0.0, r1 = 0.0, r2 = 0.0;
  srcfin_(&ins, &f, rho, &inat, &r0);
  int32_t ins1 = ins + 1;
  double f1 = f + 1.0;
  if (fs > 0.0 && fc > 0.0) srcfin_(&ins1, &f1, rho, &inat, &r1);
  if (fs < fc) {
    srcfin_(&ins, &f1, rho, &inat, &r2);
    *result = r0 + fs * (r1 - r2) + fc * (r2 - r0);
  } else {
    if (fs > 0.0) srcfin_(&ins1, &f, rho, &inat, &r2);
    *result = r0 + fs * (r2 - r0) + fc * (r1 - r2);
  }
}

void hint_(double *darg, double *dhint) { *dhint = 1.0 + std::fabs(*darg); }
