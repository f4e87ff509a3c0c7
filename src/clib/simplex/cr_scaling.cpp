// Curtis-Reid least-squares scale factors: row and column log-scales rho,
// gamma minimizing sum (ln|a_ij| - rho_i - gamma_j)^2, found by conjugate
// gradients on the column system left after eliminating the rows (the
// iteration of Curtis and Reid, preconditioned by the column counts).
#include <cmath>
#include <cstdlib>
#include <vector>

#include "clib/simplex/scaling.h"

double cr_scaler_factor(const int *colbeg, const void *, const double *val, const void *, int n) {
  double s = 0.0;
  for (int j = 0; j < n; j++)
    for (int k = colbeg[j]; k < colbeg[j + 1]; k++) {
      double a = std::fabs(val[k]);
      if (a > 0) {
        double l = std::log(a);
        s += l * l;
      }
    }
  return s;
}

double cr_scaler_m2(const int *colbeg, const int *rowind, const double *val, const void *, int n,
                    const double *rho, const double *gamma) {
  double s = 0.0;
  for (int j = 0; j < n; j++)
    for (int k = colbeg[j]; k < colbeg[j + 1]; k++) {
      double a = std::fabs(val[k]);
      if (a > 0) {
        double d = std::log(a) - rho[rowind[k]] - gamma[j];
        s += d * d;
      }
    }
  return s;
}

int cr_scaler(const int *colbeg, const int *rowind, const double *val, const int *, const int *,
              const void *, int m, int n, double *rowscale, double *colscale) {
  if (m < 0 || n < 0) return 0;
  std::vector<double> r, sigma, c, tau, rho, gamma, res, z, p, q, t;
  try {
    r.assign(m, 0.0);
    sigma.assign(m, 0.0);
    rho.assign(m, 0.0);
    t.assign(m, 0.0);
    c.assign(n, 0.0);
    tau.assign(n, 0.0);
    gamma.assign(n, 0.0);
    res.assign(n, 0.0);
    z.assign(n, 0.0);
    p.assign(n, 0.0);
    q.assign(n, 0.0);
  } catch (...) {
    return 0;
  }
  for (int j = 0; j < n; j++)
    for (int k = colbeg[j]; k < colbeg[j + 1]; k++) {
      double a = std::fabs(val[k]);
      if (a == 0) continue;
      double l = std::log(a);
      int i = rowind[k];
      c[j] += 1;
      r[i] += 1;
      tau[j] += l;
      sigma[i] += l;
    }
  for (int i = 0; i < m; i++) {
    if (r[i] == 0) r[i] = 1;
    rho[i] = sigma[i] / r[i];
  }
  for (int j = 0; j < n; j++)
    if (c[j] == 0) c[j] = 1;
  // Column residual with gamma = 0.
  for (int j = 0; j < n; j++) {
    double d = tau[j];
    for (int k = colbeg[j]; k < colbeg[j + 1]; k++)
      if (val[k] != 0) d -= rho[rowind[k]];
    res[j] = d;
  }
  double s = 0.0;
  for (int j = 0; j < n; j++) {
    z[j] = res[j] / c[j];
    p[j] = z[j];
    s += res[j] * z[j];
  }
  const double tol = 0.01 * (n > 0 ? colbeg[n] : 0);
  int iter = 0;
  const int cap = 10 * (m + n) + 100;  // guard against a stalled residual
  while (s > tol && iter < cap) {
    // q = (Dc - E^T Dr^-1 E) p
    for (int i = 0; i < m; i++) t[i] = 0.0;
    for (int j = 0; j < n; j++)
      for (int k = colbeg[j]; k < colbeg[j + 1]; k++)
        if (val[k] != 0) t[rowind[k]] += p[j];
    double pq = 0.0;
    for (int j = 0; j < n; j++) {
      double v = c[j] * p[j];
      for (int k = colbeg[j]; k < colbeg[j + 1]; k++)
        if (val[k] != 0) v -= t[rowind[k]] / r[rowind[k]];
      q[j] = v;
      pq += p[j] * v;
    }
    iter++;
    if (!(pq > 0)) break;
    double alpha = s / pq;
    double snew = 0.0;
    for (int j = 0; j < n; j++) {
      gamma[j] += alpha * p[j];
      res[j] -= alpha * q[j];
      z[j] = res[j] / c[j];
      snew += res[j] * z[j];
    }
    double beta = snew / s;
    for (int j = 0; j < n; j++) p[j] = z[j] + beta * p[j];
    s = snew;
  }
  // Rows from the columns: rho_i = (sigma_i - sum of gamma over row i) / r_i.
  for (int i = 0; i < m; i++) t[i] = 0.0;
  for (int j = 0; j < n; j++)
    for (int k = colbeg[j]; k < colbeg[j + 1]; k++)
      if (val[k] != 0) t[rowind[k]] += gamma[j];
  for (int i = 0; i < m; i++) rho[i] = (sigma[i] - t[i]) / r[i];
  for (int i = 0; i < m; i++) {
    double f = std::exp(-rho[i]);
    rowscale[i] = f < 1e-8 ? 1e-8 : f;
  }
  for (int j = 0; j < n; j++) {
    double f = std::exp(-gamma[j]);
    colscale[j] = f < 1e-8 ? 1e-8 : f;
  }
  return iter;
}
