// Rows that fix a variable once the variables before them are known: the
// row-variable pairing (maximum transversal), solving one row for its
// variable with the reverse-communication root finder and checking that the
// value is integral and unique, and the rounding helpers.
#include "engine/solver/fixed_rows.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/compiler/compile_driver.h"
#include "sampling/distrib/distrib.h"
#include "engine/tka_format.h"
#include "engine/tka_routines.h"
#include "engine/tka_tables.h"

namespace {
// A row value at or below this magnitude counts as zero (1e-12 in single
// precision).
const double ZEROTL = double(1e-12f);
// Difference step of the partial derivative (2^-12).
constexpr double DELTA = 0.000244140625;
constexpr int kSearchRounds = 120;
const double kStep = double(0.01f);
const double kGrow = double(1.1f);

int32_t sign_class(double v) { return v < 0 ? -1 : 1; }

// Nearest integer, halves away from zero.
double nearest(double v) { return std::round(v); }

std::string real20(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%20.8f", v);
  return buf;
}

void trace(tka_type *l, const std::string &line) { tka_puts(l, &l->lterm, line.c_str()); }
}  // namespace

double roundup_(double *dval) {
  const double M = gnmaxint, a = *dval;
  if (a >= M) return M;
  if (a < -M) return -M;
  double r = nearest(a);
  return a > r ? r + 1 : r;
}

double rounddown_(double *dval) {
  const double M = gnmaxint, a = *dval;
  if (a > M) return M;
  if (a < -M) return -M;
  double r = nearest(a);
  return r > a ? r - 1 : r;
}

double nearestint_(double *dval) {
  const double M = gnmaxint, a = *dval;
  if (a > M) return M;
  if (a <= -M) return -M;
  return nearest(a);
}

void secslvrow_(tka_type *l, const fixed_var &var, const row_evaluator &eval,
                int32_t *numaritherrs, int32_t *nosoln, double *frow) {
  *numaritherrs = 0;
  double xv[4] = {}, fv[4] = {}, hint[4] = {};
  int32_t isfz[4] = {};
  // Evaluates at t: the code, value into *v, flatness hint into *f.
  auto at = [&](double t, double *v, double *f) {
    *var.x = t;
    double flat = 0;
    int32_t code = eval(v, &flat);
    if (code == 5) ++*numaritherrs;
    if (f != nullptr) *f = flat;
    return code;
  };
  double dl = var.lower, du = var.upper;
  if (dl == 0 && du == -l->fpmax) {
    dl = -l->fpmax;
    du = l->fpmax;
  }
  if (var.integer) {
    dl = roundup_(&dl);
    du = rounddown_(&du);
  }
  if (dl > du) {
    *nosoln = 1;
    return;
  }
  double d = *var.x;
  if (var.integer) d = nearestint_(&d);
  d = std::clamp(d, dl, du);
  xv[0] = d;
  double flat = 0;
  int32_t code = at(d, &fv[0], &flat);
  bool found = false;
  if (code == 0 && std::fabs(fv[0]) <= ZEROTL) {
    found = true;
  } else {
    if (code == 0) {
      isfz[0] = sign_class(fv[0]);
      hint[0] = flat;
    } else {
      isfz[0] = 0;
      hint[0] = fv[0];
    }
    // Guess for a row "variable minus terms without it".
    double v0 = 0;
    if (at(0.0, &v0, nullptr) == 0) {
      double t = -v0;
      if (std::fabs(t - xv[0]) <= 1e-11) t += kStep;
      double vt = 0;
      if (at(t, &vt, nullptr) == 0 && std::fabs(vt) <= ZEROTL && dl <= t && t <= du) {
        xv[0] = t;
        fv[0] = vt;
        found = true;
      }
    }
  }
  *nosoln = 0;
  if (!found) {
    xv[1] = kGrow * xv[0] + kStep;
    if (std::fabs(xv[1] - xv[0]) <= 1e-11) xv[1] = xv[0] + kStep;
    code = at(xv[1], &fv[1], &flat);
    if (code != 0 || xv[1] < dl || xv[1] > du) {
      isfz[1] = 0;
      hint[1] = fv[1];
    } else {
      isfz[1] = sign_class(fv[1]);
      hint[1] = flat;
    }
    isfz[3] = 0;
    bool converged = false;
    for (int32_t i = 1; i <= kSearchRounds; ++i) {
      rooter_(xv, fv, hint, isfz);
      code = at(xv[0], &fv[0], &flat);
      if (code > 0) {
        hint[0] = xv[0] - 1;
        isfz[0] = 0;
      } else if (xv[0] < dl - l->dpflftol) {
        double a = 1e-5 / i;
        hint[0] = std::min(du, dl + a) - xv[0];
        isfz[0] = 0;
      } else if (xv[0] > du + l->dpflftol) {
        double a = 1e-5 / i;
        hint[0] = xv[0] - std::max(dl, du - a);
        isfz[0] = 0;
      } else {
        hint[0] = flat;
        isfz[0] = sign_class(fv[0]);
      }
      if (l->lgtrac > 2) {
        trace(l, " AFTER ROOTER, I, X, F( X), ISFZ:");
        trace(l, tka_fmt_int(i, 4) + real20(xv[0]) + real20(fv[0]) + tka_fmt_int(isfz[3], 4));
      }
      if (isfz[3] == 0) {
        converged = true;
        break;
      }
    }
    if (!converged) *nosoln = 1;
  }
  if (*nosoln == 0) {
    double r = xv[0];
    if (var.integer && std::fabs(nearestint_(&r) - xv[0]) > ZEROTL) {
      *nosoln = 1;
    } else {
      // The row must change when the variable moves off the root.
      bool decided = false;
      auto probe = [&](double t) {
        t = std::clamp(t, dl, du);
        if (std::fabs(t - xv[0]) <= ZEROTL) return;
        double v = 0;
        if (at(t, &v, nullptr) != 0) return;
        *nosoln = std::fabs(v) > ZEROTL ? 0 : -1;
        decided = true;
      };
      if (std::fabs(xv[0]) > ZEROTL && !var.integer) {
        probe(xv[0] * 1.1);
        if (!decided) probe(xv[0] / 1.1);
      }
      const double s = var.integer ? 1.0 : 0.1;
      if (!decided) probe(xv[0] + s);
      if (!decided) probe(xv[0] - s);
      if (!decided) *nosoln = 0;
    }
  }
  *var.x = xv[0];
  *frow = fv[0];
  if (l->lgtrac > 2)
    trace(l, " EXIT SECSLV, NOSOLN, X, F(X):" + tka_fmt_int(*nosoln, 3) + real20(xv[0]) +
                 real20(fv[0]));
}

void cmprtlrow_(const fixed_var &var, const row_evaluator &eval, double frow, double *part,
                int32_t *nerr) {
  const double s = *var.x;
  *var.x = s + DELTA;
  double v = 0, flat = 0;
  int32_t code = eval(&v, &flat);
  *var.x = s;
  if (code > 0) {
    *nerr = 1;
    return;
  }
  *part = (v - frow) / DELTA;
  *nerr = 0;
}

void trnrec_(tka_type *l, int32_t *n, int32_t *m, int32_t *icn, int32_t *licn, int32_t *ip,
             int32_t *lenr, int32_t *iperm, int32_t *numnz, int32_t *rowpr, int32_t *nzarp,
             int32_t *lstcv, int32_t *nzout, logical32 *ltryagain, logical32 *linterrupt,
             const transversal_check &eligible) {
  (void)licn;
  // 1-based views of the caller's arrays.
  auto ICN = [&](int32_t p) -> int32_t & { return icn[p - 1]; };
  auto IP = [&](int32_t j) -> int32_t & { return ip[j - 1]; };
  auto LENR = [&](int32_t j) -> int32_t & { return lenr[j - 1]; };
  auto IPERM = [&](int32_t i) -> int32_t & { return iperm[i - 1]; };
  auto ROWPR = [&](int32_t j) -> int32_t & { return rowpr[j - 1]; };
  auto NZARP = [&](int32_t j) -> int32_t & { return nzarp[j - 1]; };
  auto NZOUT = [&](int32_t j) -> int32_t & { return nzout[j - 1]; };
  auto LSTCV = [&](int32_t i) -> int32_t & { return lstcv[i - 1]; };
  auto E = [&](int32_t j) { return IP(j) + LENR(j) - 1; };
  const int32_t mxasgn = std::min(*n, *m);
  *ltryagain = TKA_FALSE;
  *linterrupt = TKA_FALSE;
  auto ok = [&](int32_t j, int32_t i) {
    int32_t code = eligible(j, i);
    if (code == 2) *ltryagain = TKA_TRUE;
    return code == 0 || code == 1;
  };
  for (int32_t j = 1; j <= *m; ++j) NZARP(j) = LENR(j) - 1;
  for (int32_t i = 1; i <= *n; ++i) LSTCV(i) = IPERM(i) = 0;
  *numnz = 0;
  if (mxasgn <= 0) return;
  for (int32_t jord = 1; jord <= *m; ++jord) {
    windoz_();
    if (interruptcheck_ui_(l) != 0) {
      *linterrupt = TKA_TRUE;
      *numnz = 0;
      return;
    }
    int32_t j = jord;
    ROWPR(j) = -1;
    bool done = false;  // a pair was added or the pass ended
    for (int32_t k = 1; k <= jord && !done; ++k) {
      // Cheap assignment.
      if (NZARP(j) >= 0) {
        int32_t found = 0;
        for (int32_t p = E(j) - NZARP(j); p <= E(j); ++p) {
          int32_t i = ICN(p);
          if (IPERM(i) == 0 && ok(j, i)) {
            found = p;
            break;
          }
        }
        if (found != 0) {
          int32_t p = found, i = ICN(p);
          IPERM(i) = j;
          NZARP(j) = E(j) - p - 1;
          ++*numnz;
          for (int32_t back = 1; back <= jord; ++back) {
            j = ROWPR(j);
            if (j == -1) break;
            p = IP(j) + LENR(j) - NZOUT(j) - 2;
            i = ICN(p);
            IPERM(i) = j;
          }
          if (*numnz >= mxasgn) return;
          done = true;
          break;
        }
        NZARP(j) = -1;
      }
      // Depth-first search from the current row.
      NZOUT(j) = LENR(j) - 1;
      bool extended = false;
      for (int32_t kk = 1; kk <= jord; ++kk) {
        if (NZOUT(j) >= 0) {
          int32_t e = E(j);
          for (int32_t p = e - NZOUT(j); p <= e; ++p) {
            int32_t i = ICN(p);
            if (LSTCV(i) != jord && ok(j, i)) {
              int32_t j1 = j;
              j = IPERM(i);
              LSTCV(i) = jord;
              ROWPR(j) = j1;
              NZOUT(j1) = e - p - 1;
              extended = true;
              break;
            }
          }
          if (extended) break;
        }
        // Nothing left in this row: back to the previous row of the path.
        j = ROWPR(j);
        if (j == -1) break;
      }
      if (!extended) {
        done = true;  // the pass for jord ends without a new pair
        break;
      }
    }
    if (!done) {
      if (l->lgtrac > 0) tka_puts(l, &l->lterm, " TROUBLE FINDING TRANSVERSAL...EXITING...");
      *numnz = 0;
      *ltryagain = TKA_FALSE;
      return;
    }
  }
}
