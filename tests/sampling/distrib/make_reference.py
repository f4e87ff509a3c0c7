#!/usr/bin/env python3
"""Writes reference_values.inc: values of the distribution catalogue computed
independently with mpmath at 40 digits. Run from this folder:
    python3 make_reference.py > reference_values.inc
Each row: law, kind (0 density, 1 distribution, 2 quantile), point or
probability, up to three parameters in the catalogue's order, reference."""
import mpmath as mp

mp.mp.dps = 40
rows = []


def add(law, kind, x, params, value):
    p = list(params) + [0.0] * (3 - len(params))
    rows.append((law, kind, x, p, value))


def quantile(cdf, p, lo, hi):
    lo, hi, p = mp.mpf(lo), mp.mpf(hi), mp.mpf(p)
    for _ in range(200):
        mid = (lo + hi) / 2
        if cdf(mid) < p:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


# Location-scale and closed-form laws.
def normal_cdf(x, m, s):
    return mp.ncdf(x, m, s)


for (m, s) in [(0, 1), (2.5, 0.7), (-3, 4)]:
    for z in [-6, -3.2, -1, -0.1, 0, 0.4, 1.7, 5]:
        x = m + z * s
        add('Normal', 0, x, (m, s), mp.npdf(x, m, s))
        add('Normal', 1, x, (m, s), normal_cdf(x, m, s))
    for p in [1e-6, 0.001, 0.02, 0.3, 0.5, 0.77, 0.975, 0.999999]:
        add('Normal', 2, p, (m, s), m + s * mp.sqrt(2) * mp.erfinv(2 * mp.mpf(p) - 1))

for (mu, sg) in [(0, 1), (1.2, 0.4)]:
    for x in [0.05, 0.5, 1, 2.7, 9]:
        add('LogNormal', 0, x, (mu, sg), mp.npdf(mp.log(x), mu, sg) / x)
        add('LogNormal', 1, x, (mu, sg), mp.ncdf(mp.log(x), mu, sg))
    for p in [0.01, 0.4, 0.93]:
        add('LogNormal', 2, p, (mu, sg), mp.exp(mu + sg * mp.sqrt(2) * mp.erfinv(2 * mp.mpf(p) - 1)))

for (l, s) in [(0, 1), (-2, 3.5)]:
    for z in [-40, -2, -0.3, 0, 0.8, 12]:
        x = l + z * s
        zz = mp.mpf(x - l) / s
        add('Cauchy', 0, x, (l, s), s / (mp.pi * ((x - l) ** 2 + s * s)))
        add('Cauchy', 1, x, (l, s), mp.mpf(1) / 2 + mp.atan(zz) / mp.pi)
        add('Gumbel', 0, x if z > -3 else l - s, (l, s),
            (lambda t: mp.exp(-t) * mp.exp(-mp.exp(-t)) / s)(mp.mpf((x if z > -3 else l - s) - l) / s))
        xg = x if z > -3 else l - s
        add('Gumbel', 1, xg, (l, s), mp.exp(-mp.exp(-mp.mpf(xg - l) / s)))
        add('Laplace', 0, x, (l, s), mp.exp(-abs(zz)) / (2 * s))
        add('Laplace', 1, x, (l, s), mp.exp(zz) / 2 if x < l else 1 - mp.exp(-zz) / 2)
        add('Logistic', 0, x, (l, s), mp.exp(-zz) / (s * (1 + mp.exp(-zz)) ** 2))
        add('Logistic', 1, x, (l, s), 1 / (1 + mp.exp(-zz)))
    for p in [0.001, 0.25, 0.5, 0.75, 0.999]:
        p = mp.mpf(p)
        add('Cauchy', 2, p, (l, s), l + s * mp.tan(mp.pi * (p - mp.mpf(1) / 2)))
        add('Gumbel', 2, p, (l, s), l - s * mp.log(-mp.log(p)))
        add('Laplace', 2, p, (l, s), l + s * mp.log(2 * p) if p < 0.5 else l - s * mp.log(2 - 2 * p))
        add('Logistic', 2, p, (l, s), l + s * mp.log(p / (1 - p)))

for (lo, hi, md) in [(0, 2, 1), (-1, 4, 3), (1, 5, 1)]:
    lo, hi, md = mp.mpf(lo), mp.mpf(hi), mp.mpf(md)
    for x in [lo + (hi - lo) * f for f in (0.1, 0.35, 0.6, 0.95)]:
        pdf = 2 * (x - lo) / ((md - lo) * (hi - lo)) if x <= md else 2 * (hi - x) / ((hi - md) * (hi - lo))
        cdf = (x - lo) ** 2 / ((md - lo) * (hi - lo)) if x <= md else 1 - (hi - x) ** 2 / ((hi - md) * (hi - lo))
        add('Triangular', 0, x, (lo, hi, md), pdf)
        add('Triangular', 1, x, (lo, hi, md), cdf)
    for p in [0.05, 0.5, 0.9]:
        add('Triangular', 2, p, (lo, hi, md),
            quantile(lambda t: (t - lo) ** 2 / ((md - lo) * (hi - lo)) if t <= md
                     else 1 - (hi - t) ** 2 / ((hi - md) * (hi - lo)), p, lo + 1e-9, hi - 1e-9))
for (lo, hi) in [(0, 1), (-2, 7)]:
    for x in [lo + 0.3, (lo + hi) / 2, hi - 0.01]:
        add('Uniform', 0, x, (lo, hi), mp.mpf(1) / (hi - lo))
        add('Uniform', 1, x, (lo, hi), mp.mpf(x - lo) / (hi - lo))
    for p in [0.2, 0.9]:
        add('Uniform', 2, p, (lo, hi), lo + mp.mpf(p) * (hi - lo))

# Pareto (scale, shape) and Weibull (scale, shape).
for (xm, a) in [(1, 1), (2, 3.5)]:
    for x in [xm * 1.01, xm * 2, xm * 30]:
        add('Pareto', 0, x, (xm, a), a * mp.mpf(xm) ** a / mp.mpf(x) ** (a + 1))
        add('Pareto', 1, x, (xm, a), 1 - (mp.mpf(xm) / x) ** a)
    for p in [0.1, 0.6, 0.95]:
        add('Pareto', 2, p, (xm, a), xm * (1 - mp.mpf(p)) ** (-mp.mpf(1) / a))
for (lam, k) in [(1, 1.5), (3, 0.7), (2, 4)]:
    for x in [0.2, 1, 2.5, 4]:
        u = mp.mpf(x) / lam
        add('Weibull', 0, x, (lam, k), (mp.mpf(k) / lam) * u ** (k - 1) * mp.exp(-u ** k))
        add('Weibull', 1, x, (lam, k), 1 - mp.exp(-u ** k))
    for p in [0.05, 0.5, 0.9]:
        add('Weibull', 2, p, (lam, k), lam * (-mp.log(1 - mp.mpf(p))) ** (1 / mp.mpf(k)))


# Gamma family (scale, shape), beta, F, Student's t.
def gamma_cdf(x, sc, sh):
    return mp.gammainc(sh, 0, x / sc, regularized=True)


for (sc, sh) in [(1, 3), (2, 0.5), (0.5, 7.3), (1.5, 1)]:
    for x in [0.3, 1, 2.2, 6]:
        add('Gamma', 0, x, (sc, sh), mp.mpf(x) ** (sh - 1) * mp.exp(-mp.mpf(x) / sc) / (mp.gamma(sh) * mp.mpf(sc) ** sh))
        add('Gamma', 1, x, (sc, sh), gamma_cdf(x, sc, sh))
    for p in [0.05, 0.5, 0.95]:
        add('Gamma', 2, p, (sc, sh), quantile(lambda t: gamma_cdf(t, sc, sh), p, 0, 100))
for df in [1, 3, 7.5]:
    for x in [0.4, 2, 5]:
        add('ChiSquare', 0, x, (df,), mp.mpf(x) ** (df / 2.0 - 1) * mp.exp(-mp.mpf(x) / 2) / (mp.gamma(df / 2.0) * 2 ** (df / 2.0)))
        add('ChiSquare', 1, x, (df,), gamma_cdf(x, 2, df / 2.0))
    for p in [0.1, 0.95]:
        add('ChiSquare', 2, p, (df,), quantile(lambda t: gamma_cdf(t, 2, df / 2.0), p, 0, 100))
for lam in [0.5, 2]:
    for x in [0.1, 1, 3]:
        add('Exponential', 0, x, (lam,), lam * mp.exp(-lam * mp.mpf(x)))
        add('Exponential', 1, x, (lam,), 1 - mp.exp(-lam * mp.mpf(x)))
    for p in [0.3, 0.99]:
        add('Exponential', 2, p, (lam,), -mp.log(1 - mp.mpf(p)) / lam)


def beta_cdf(x, a, b):
    return mp.betainc(a, b, 0, x, regularized=True)


for (a, b) in [(2, 3), (0.5, 0.5), (2, 2.5), (4.2, 1.7)]:
    for x in [0.05, 0.3, 0.5, 0.9]:
        add('Beta', 0, x, (a, b), mp.mpf(x) ** (a - 1) * (1 - mp.mpf(x)) ** (b - 1) / mp.beta(a, b))
        add('Beta', 1, x, (a, b), beta_cdf(x, a, b))
    for p in [0.1, 0.5, 0.85]:
        add('Beta', 2, p, (a, b), quantile(lambda t: beta_cdf(t, a, b), p, 0, 1))


def f_cdf(x, d1, d2):
    return mp.betainc(d1 / 2.0, d2 / 2.0, 0, d1 * x / (d1 * x + d2), regularized=True)


for (d1, d2) in [(1, 2), (3, 10), (5, 7)]:
    for x in [0.2, 1, 2.5, 6]:
        x = mp.mpf(x)
        pdf = mp.sqrt((d1 * x) ** d1 * d2 ** d2 / (d1 * x + d2) ** (d1 + d2)) / (x * mp.beta(d1 / 2.0, d2 / 2.0))
        add('FDist', 0, x, (d1, d2), pdf)
        add('FDist', 1, x, (d1, d2), f_cdf(x, d1, d2))
    for p in [0.1, 0.5, 0.95]:
        add('FDist', 2, p, (d1, d2), quantile(lambda t: f_cdf(t, d1, d2), p, 0, 1000))


def t_cdf(x, df):
    x = mp.mpf(x)
    tail = mp.betainc(df / 2.0, 0.5, 0, df / (df + x * x), regularized=True) / 2
    return 1 - tail if x > 0 else tail


for df in [1, 4, 9.5]:
    for x in [-3, -0.5, 0, 1.2, 4]:
        add('StudentsT', 0, x, (df,), mp.gamma((df + 1) / 2.0) / (mp.sqrt(df * mp.pi) * mp.gamma(df / 2.0)) * (1 + mp.mpf(x) ** 2 / df) ** (-(df + 1) / 2.0))
        add('StudentsT', 1, x, (df,), t_cdf(x, df))
    for p in [0.05, 0.5, 0.9, 0.975]:
        add('StudentsT', 2, p, (df,), quantile(lambda t: t_cdf(t, df), p, -100, 100))

# Discrete laws.
for (n, p) in [(10, 0.5), (40, 0.13), (7, 0.9)]:
    cum = mp.mpf(0)
    for k in range(0, n + 1):
        pm = mp.binomial(n, k) * mp.mpf(p) ** k * (1 - mp.mpf(p)) ** (n - k)
        cum += pm
        if k % 3 == 0 or k == n - 1:
            add('Binomial', 0, k, (n, p), pm)
            add('Binomial', 1, k, (n, p), cum)
for lam in [0.3, 1, 4.5, 60, 1234.5]:
    cum = mp.mpf(0)
    top = int(lam + 8 * mp.sqrt(lam) + 10)
    for k in range(0, top):
        pm = mp.exp(-lam) * mp.mpf(lam) ** k / mp.factorial(k)
        cum += pm
        if k in (0, 1, 2, 5, int(lam), int(lam) + 3, int(lam + 2 * lam ** 0.5)):
            add('Poisson', 0, k, (lam,), pm)
            add('Poisson', 1, k, (lam,), cum)
for p in [0.3, 0.8]:
    for k in [0, 1, 4, 9]:
        add('Geometric', 0, k, (p,), (1 - mp.mpf(p)) ** k * p)
        add('Geometric', 1, k, (p,), 1 - (1 - mp.mpf(p)) ** (k + 1))
for p in [0.2, 0.7]:
    cum = mp.mpf(0)
    for k in range(1, 12):
        pm = -mp.mpf(p) ** k / (k * mp.log(1 - mp.mpf(p)))
        cum += pm
        if k in (1, 2, 5, 11):
            add('Logarithmic', 0, k, (p,), pm)
            add('Logarithmic', 1, k, (p,), cum)
for (r, p) in [(5, 0.4), (2.5, 0.7)]:
    cum = mp.mpf(0)
    for k in range(0, 25):
        pm = mp.gamma(k + r) / (mp.gamma(r) * mp.factorial(k)) * mp.mpf(p) ** r * (1 - mp.mpf(p)) ** k
        cum += pm
        if k in (0, 1, 3, 7, 15):
            add('NegativeBinomial', 0, k, (r, p), pm)
            add('NegativeBinomial', 1, k, (r, p), cum)
for (N, D, n) in [(50, 20, 10), (10, 8, 5)]:
    cum = mp.mpf(0)
    for k in range(0, min(D, n) + 1):
        pm = mp.binomial(D, k) * mp.binomial(N - D, n - k) / mp.binomial(N, n)
        cum += pm
        if pm > 0:
            add('HyperGeometric', 0, k, (N, D, n), pm)
            add('HyperGeometric', 1, k, (N, D, n), cum)
for (n, a, b) in [(10, 2, 3), (25, 0.7, 1.9)]:
    cum = mp.mpf(0)
    for k in range(0, n + 1):
        pm = mp.binomial(n, k) * mp.beta(k + a, n - k + b) / mp.beta(a, b)
        cum += pm
        if k % 4 == 1:
            add('BetaBinomial', 0, k, (n, a, b), pm)
            add('BetaBinomial', 1, k, (n, a, b), cum)


# Symmetric stable law, characteristic function exp(-|t|^alpha).
def stable_cdf(x, al):
    f = lambda t: mp.sin(t * x) * mp.exp(-t ** al) / t
    return mp.mpf(1) / 2 + mp.quad(f, mp.linspace(0, 60, 61)) / mp.pi


def stable_pdf(x, al):
    f = lambda t: mp.cos(t * x) * mp.exp(-t ** al)
    return mp.quad(f, mp.linspace(0, 60, 61)) / mp.pi


for al in [0.8, 1.5, 1.9]:
    for x in [-2, 0.5, 1.3, 4]:
        add('StableParetian', 0, x, (al,), stable_pdf(x, al))
        add('StableParetian', 1, x, (al,), stable_cdf(x, al))

print('// Generated by make_reference.py (mpmath, 40 digits); do not edit.')
for law, kind, x, p, v in rows:
    print('{"%s", %d, %.17g, %.17g, %.17g, %.17g, %.17g},' % (law, kind, float(x), float(p[0]), float(p[1]), float(p[2]), float(v)))
