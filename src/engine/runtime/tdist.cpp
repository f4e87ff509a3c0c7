// Student t, chi-square and F distribution functions.  The outer routines
// accept fractional degrees of freedom and interpolate between the whole
// numbers computed by the inner ones (finite series of the classical
// closed forms).
#include <algorithm>
#include <cmath>

#include "engine/runtime/probability.h"

namespace {

constexpr double kTolZero = 1e-8;
constexpr double kBigInt = 214748000.0;
constexpr double kTwoOverPi = 0.6366197723675813;

double Phi(double x) {
  double p = 0.0, h = 0.0;
  psnrml_(&x, &p, &h);
  return p;
}

// Interpolates an integer-argument function g between floor(d) and
// floor(d) + 1, leaving out a part whose weight is at most 1e-8.
template <class G>
double interpolate(double d, G g) {
  double whole = std::floor(d), f = d - whole;
  double r = 0.0;
  if (1.0 - f > kTolZero) r += (1.0 - f) * g(int32_t(whole));
  if (f > kTolZero) r += f * g(int32_t(whole) + 1);
  return r;
}

}  // namespace

void lsiptd_(double *tval, int32_t *kdf, double *ans, int32_t *kerr) {
  *kerr = 0;
  const int32_t k = *kdf;
  const double t = *tval;
  if (k < 1) {
    *kerr = 1;
    *ans = 0.0;
    return;
  }
  if (k >= 100000) {
    *ans = Phi(t);
    return;
  }
  double a = std::fabs(t) / std::sqrt(double(k)), b = 1.0 / (1.0 + a * a);
  double c = 0.0, s = 0.0;
  int32_t offset = 0;
  bool done = false;
  if (k % 2 == 0) {
    c = a * std::sqrt(b);
    s = 1.0 - c;
    offset = 1;
    done = k == 2;
  } else {
    s = 1.0 - kTwoOverPi * std::atan(a);
    if (k == 1) {
      done = true;
    } else {
      c = kTwoOverPi * a * b;
      s -= c;
      done = k == 3;
    }
  }
  if (!done)
    for (int32_t i = 1; i <= (k - 2) / 2; ++i) {
      double d = 2.0 * i - offset;
      c = c * b * d / (d + 1.0);
      s -= c;
    }
  s = std::max(s, 0.0);
  *ans = 1.0 - s / 2.0;
  if (t < 0.0) *ans = 1.0 - *ans;
}

void lsrptd_(double *t, double *dgf, double *ans, double *hint) {
  const double d = *dgf;
  if (d >= kBigInt) {
    *ans = Phi(*t);
    return;
  }
  if (d >= 1.0) {
    *ans = interpolate(d, [&](int32_t k) {
      double r = 0.0;
      int32_t e = 0;
      lsiptd_(t, &k, &r, &e);
      return r;
    });
    *hint = (*t > 3.0 || *t < -3.0) ? *t : 0.0;
    return;
  }
  *ans = d - 1.0;
  *hint = 1.0 - d;
}

void lsipcx_(int32_t *kdf, double *t, double *pcx, int32_t *kerr) {
  *kerr = 0;
  *pcx = 0.0;
  const int32_t k = *kdf;
  const double x = *t;
  if (k < 1) {
    *kerr = 1;
    return;
  }
  if (x <= 0.0) return;
  // Far tails: beyond these the other tail is below 1e-20.
  double w = 12.0 * std::sqrt(2.0 * k) + 80.0;
  if (x <= k - w) return;
  if (x >= k + w) {
    *pcx = 1.0;
    return;
  }
  const double a = x / 2.0;
  if (x < k) {
    // Below the mean the lower tail is summed directly (its power series),
    // which keeps full relative accuracy where 1 - upper tail would not.
    double sh = k / 2.0, term = 1.0, sum = 1.0, lg = 0.0, viol = 0.0, s1 = sh + 1.0;
    for (int32_t n = 1; n < 100000; ++n) {
      term *= a / (sh + n);
      sum += term;
      if (term < sum * 1e-17) break;
    }
    logama_(&s1, &lg, &viol);
    *pcx = std::min(1.0, std::exp(-a + sh * std::log(a) - lg) * sum);
    return;
  }
  const bool big = x > 40.0, even = k % 2 == 0;
  double y = 0.0;
  if (even || (k > 2 && !big)) y = std::exp(-a);
  double s = even ? y : 2.0 * Phi(-std::sqrt(x));
  double upper = s;
  if (k >= 3) {
    double z = even ? 1.0 : 0.5;
    int32_t steps = (k - 1) / 2;
    if (!big) {
      double c = even ? 1.0 : 0.5641895835477563 / std::sqrt(a), e = 0.0;
      for (int32_t i = 0; i < steps; ++i) {
        c = c * a / z;
        e += c;
        z += 1.0;
      }
      upper = e * y + s;
    } else {
      double e = even ? 0.0 : 0.5723649429247001, la = std::log(a);
      for (int32_t i = 0; i < steps; ++i) {
        e += std::log(z);
        s += std::exp(z * la - a - e);
        z += 1.0;
      }
      upper = s;
    }
  }
  *pcx = 1.0 - upper;
}

void lsrpcx_(double *dgf, double *t, double *pcx, double *hint) {
  const double d = *dgf;
  if (d < 1.0) {
    *pcx = d - 1.0;
    *hint = 1.0 - d;
    return;
  }
  *hint = *t - d;
  if (d < kBigInt) {
    *pcx = interpolate(d, [&](int32_t k) {
      double r = 0.0;
      int32_t e = 0;
      lsipcx_(&k, t, &r, &e);
      return r;
    });
    return;
  }
  *pcx = Phi((*t - d) / std::sqrt(2.0 * d));
}

void lsipfd_(int32_t *m, int32_t *n, double *x, double *f, double *hint) {
  *hint = *x - 1.0;
  const int32_t mm = *m, nn = *n;
  const double w = *x * mm / nn, z = 1.0 / (1.0 + w);
  const bool modd = mm % 2 != 0, nodd = nn % 2 != 0;
  double d = 0.0, p = 0.0;
  if (modd && nodd) {
    d = z * 0.3183098861837907 / std::sqrt(w);
    p = std::atan(std::sqrt(w)) * kTwoOverPi;
  } else if (modd) {
    p = std::sqrt(w * z);
    d = p * z / (2.0 * w);
  } else if (nodd) {
    d = z * std::sqrt(z) / 2.0;
    p = 1.0 - std::sqrt(z);
  } else {
    d = z * z;
    p = w * z;
  }
  const double i2 = modd ? 1.0 : 2.0;
  for (int32_t j = (nodd ? 1 : 2) + 2; j <= nn; j += 2) {
    d = (i2 / (j - 2) + 1.0) * d * z;
    if (modd)
      p += d * (2.0 * w / z) / (j - 1);
    else
      p = (p + w) * z;
  }
  for (int32_t k = (modd ? 1 : 2) + 2; k <= mm; k += 2) {
    double j = k + nn - 2.0;
    d = w * z * d * j / (k - 2);
    p -= (2.0 / z) * d / j;
  }
  *f = p;
}

void lsrpfd_(double *dfa, double *dfb, double *x, double *fans, double *hint) {
  const double a = *dfa, b = *dfb, xx = *x;
  *fans = 0.0;
  *hint = 0.0;
  if (a < 1.0) *fans = a - 1.0;
  if (b < 1.0) *fans += b - 1.0;
  if (*fans < 0.0) return;
  *hint = (xx - 1.0) * (a + b);
  if (xx <= 0.0) return;
  if (a > 9999999.0 || b > 9999999.0) {
    *fans = xx > 1.0 ? 1.0 : 0.0;
    return;
  }
  if (a >= 500.0 && b >= 500.0) {
    *fans = Phi((xx - 1.0) / std::sqrt(2.0 / a + 2.0 / b));
    return;
  }
  if (b >= 750.0 * a) {
    double t = a * xx, h = 0.0, aa = a;
    lsrpcx_(&aa, &t, fans, &h);
    return;
  }
  if (a >= 750.0 * b) {
    double t = b / xx, h = 0.0, bb = b, p = 0.0;
    lsrpcx_(&bb, &t, &p, &h);
    *fans = 1.0 - p;
    return;
  }
  int32_t ia = int32_t(std::floor(a)), ib = int32_t(std::floor(b));
  double fa = a - ia, fb = b - ib;
  auto F = [&](int32_t m, int32_t n) {
    double r = 0.0;
    lsipfd_(&m, &n, x, &r, hint);
    return r;
  };
  if (fa + fb > 1.0 - kTolZero) {
    double keep = *hint;
    double ga = F(ia + 1, ib), gb = F(ia, ib + 1);
    double mix = (fa * ga + fb * gb) / (fa + fb);
    if (fa + fb > 1.0 + kTolZero) {
      *fans = (fa + fb - 1.0) * F(ia + 1, ib + 1) + (2.0 - fa - fb) * mix;
    } else {
      *fans = mix;
      *hint = keep;
    }
    return;
  }
  double r = 0.0;
  if (1.0 - fa - fb > kTolZero) r += (1.0 - fa - fb) * F(ia, ib);
  if (fa > kTolZero) r += fa * F(ia + 1, ib);
  if (fb > kTolZero) r += fb * F(ia, ib + 1);
  *fans = r;
}
