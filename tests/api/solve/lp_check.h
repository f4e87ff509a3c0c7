// Optimality check of a solved LP through the public getters: primal
// feasibility, sign conditions of duals and reduced costs, complementary
// slackness, reduced costs = c - A^T y, and primal objective = dual bound.
// Ranged rows are equalities with a bounded slack column in the model, so
// rows are checked by their type alone.
#pragma once

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "varno.h"

namespace lpcheck {

struct Lp {
  int m = 0, n = 0, sense = 1;
  double objconst = 0;
  std::vector<double> c, b, l, u, coef, r;
  std::vector<char> type;
  std::vector<int> beg, len, row;
};

inline int read_lp(pVXmodel md, Lp &lp) {
  int rc = VXgetInfo(md, VX_IINFO_NUM_CONS, &lp.m);
  if (rc == 0) rc = VXgetInfo(md, VX_IINFO_NUM_VARS, &lp.n);
  int nz = 0;
  if (rc == 0) rc = VXgetInfo(md, VX_IINFO_NUM_NONZ, &nz);
  if (rc != 0) return rc;
  lp.c.resize(lp.n + 1);
  lp.l.resize(lp.n + 1);
  lp.u.resize(lp.n + 1);
  lp.len.resize(lp.n + 1);
  lp.beg.resize(lp.n + 2);
  lp.b.resize(lp.m + 1);
  lp.r.assign(lp.m + 1, 0.0);
  lp.type.resize(lp.m + 1);
  lp.coef.resize(nz + 1);
  lp.row.resize(nz + 1);
  rc = VXgetLPData(md, &lp.sense, &lp.objconst, lp.c.data(), lp.b.data(), lp.type.data(),
                   lp.beg.data(), lp.len.data(), lp.coef.data(), lp.row.data(), lp.l.data(),
                   lp.u.data());
  if (rc != 0) return rc;
  return 0;
}

inline void row_bounds(const Lp &lp, int i, double *lo, double *hi) {
  const double b = lp.b[i], r = lp.r[i];
  const bool ranged = r != 0.0 && std::fabs(r) < 1e30;
  switch (lp.type[i]) {
    case 'L': *lo = ranged ? b - std::fabs(r) : -1e30, *hi = b; break;
    case 'G': *lo = b, *hi = ranged ? b + std::fabs(r) : 1e30; break;
    case 'E': *lo = (ranged && r < 0) ? b + r : b, *hi = (ranged && r > 0) ? b + r : b; break;
    default: *lo = -1e30, *hi = 1e30; break;
  }
}

// Empty string when every condition holds within tol (relative).
inline std::string check_optimal(pVXmodel md, double tol = 1e-6) {
  Lp lp;
  std::ostringstream err;
  if (read_lp(md, lp) != 0) return "cannot read the LP";
  const int m = lp.m, n = lp.n;
  std::vector<double> x(n + 1), y(m + 1), s(m + 1), dj(n + 1);
  double obj = 0;
  if (VXgetPrimalSolution(md, x.data()) || VXgetDualSolution(md, y.data()) ||
      VXgetSlacks(md, s.data()) || VXgetReducedCosts(md, dj.data()) || VXgetObjective(md, &obj))
    return "getters failed";
  std::vector<double> act(m, 0.0);
  double scale = 1.0;
  for (int j = 0; j < n; j++)
    for (int k = lp.beg[j]; k < lp.beg[j] + lp.len[j]; k++) act[lp.row[k]] += lp.coef[k] * x[j];
  // Primal feasibility.
  for (int j = 0; j < n; j++) {
    if (x[j] < lp.l[j] - tol * (1 + std::fabs(lp.l[j])) ||
        x[j] > lp.u[j] + tol * (1 + std::fabs(lp.u[j])))
      err << "column " << j << " out of bounds: " << x[j] << "\n";
  }
  for (int i = 0; i < m; i++) {
    double lo, hi;
    row_bounds(lp, i, &lo, &hi);
    if (act[i] < lo - tol * (1 + std::fabs(lo)) || act[i] > hi + tol * (1 + std::fabs(hi)))
      err << "row " << i << " violated: " << act[i] << " not in [" << lo << "," << hi << "]\n";
    const double slack = lp.type[i] == 'G' ? act[i] - lp.b[i] : lp.b[i] - act[i];
    if (std::fabs(slack - s[i]) > tol * (1 + std::fabs(lp.b[i]) + std::fabs(act[i])))
      err << "slack " << i << " is " << s[i] << ", expected " << slack << "\n";
  }
  // Reduced costs, in minimization terms (sense folded in).
  double ymax = 1.0;
  for (int i = 0; i < m; i++) ymax = std::max(ymax, std::fabs(y[i]));
  for (int j = 0; j < n; j++) {
    double d = lp.c[j];
    double mag = std::fabs(lp.c[j]);
    for (int k = lp.beg[j]; k < lp.beg[j] + lp.len[j]; k++) {
      d -= y[lp.row[k]] * lp.coef[k];
      mag += std::fabs(y[lp.row[k]] * lp.coef[k]);
    }
    if (std::fabs(d - dj[j]) > tol * (1 + mag)) err << "dj " << j << " != c - A'y\n";
  }
  const double sg = lp.sense == -1 ? -1.0 : 1.0;
  // Dual bound: sum of y_i times the active row bound plus reduced costs
  // times the active column bound; signs checked on the way.
  double dual = lp.objconst;
  for (int i = 0; i < m; i++) {
    double lo, hi;
    row_bounds(lp, i, &lo, &hi);
    const double yi = sg * y[i];  // minimization sign
    const double t = tol * ymax;
    if (yi > t) {
      if (lo <= -1e30) err << "row " << i << " dual " << y[i] << " has the wrong sign\n";
      dual += sg * yi * lo;
      if (std::fabs(act[i] - lo) * yi > tol * (1 + std::fabs(lo)) * (1 + yi))
        err << "row " << i << " not complementary\n";
    } else if (yi < -t) {
      if (hi >= 1e30) err << "row " << i << " dual " << y[i] << " has the wrong sign\n";
      dual += sg * yi * hi;
      if (std::fabs(act[i] - hi) * -yi > tol * (1 + std::fabs(hi)) * (1 - yi))
        err << "row " << i << " not complementary\n";
    } else {
      // A multiplier within the sign tolerance still counts, at the row's
      // activity, so the bound is not shifted by dropping it.
      dual += sg * yi * act[i];
    }
  }
  for (int j = 0; j < n; j++) {
    const double d = sg * dj[j];
    const double t = tol * (1 + std::fabs(lp.c[j])) * ymax;
    if (d > t) {
      if (lp.l[j] <= -1e30) err << "column " << j << " dj " << dj[j] << " has the wrong sign\n";
      dual += sg * d * lp.l[j];
      if (std::fabs(x[j] - lp.l[j]) * d > tol * (1 + std::fabs(lp.l[j])) * (1 + d))
        err << "column " << j << " not complementary\n";
    } else if (d < -t) {
      if (lp.u[j] >= 1e30) err << "column " << j << " dj " << dj[j] << " has the wrong sign\n";
      dual += sg * d * lp.u[j];
      if (std::fabs(x[j] - lp.u[j]) * -d > tol * (1 + std::fabs(lp.u[j])) * (1 - d))
        err << "column " << j << " not complementary\n";
    } else {
      dual += sg * d * x[j];
    }
  }
  double pobj = lp.objconst;
  for (int j = 0; j < n; j++) pobj += lp.c[j] * x[j];
  scale = 1 + std::fabs(pobj);
  if (std::fabs(pobj - obj) > tol * scale) err << "objective " << obj << " != c'x " << pobj << "\n";
  if (std::fabs(dual - pobj) > 10 * tol * scale)
    err << "dual bound " << dual << " != objective " << pobj << "\n";
  return err.str();
}

}  // namespace lpcheck
