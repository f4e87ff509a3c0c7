// Reverse-communication root finder and the root-search driver. The finder
// never evaluates the function: it proposes the next trial point in xv[0],
// the caller evaluates there and calls again. All state lives in the
// caller's four arrays (the working variables are local), so searches may
// run on several threads at once.
#include "sampling/distrib/rooter.h"

#include <cmath>

#include "sampling/distrib/distrib.h"
#include "varno/errors.h"

namespace {

// Single-precision tolerances widened to double.
const double TOLFAB = 9.99999983775159e-18;
const double TOLFRL = 9.9999998245167e-15;
const double TOLSTP = 9.999999974752427e-07;

void copy_slot(double *xv, double *fv, double *hint, int to, int from) {
  xv[to] = xv[from];
  fv[to] = fv[from];
  hint[to] = hint[from];
}

}  // namespace

int rooter_(double *xv, double *fv, double *hint, int *isfz) {
  if (isfz[0] != 0 && std::fabs(fv[0]) <= TOLFAB * (1.0 + std::fabs(xv[0])) && fv[0] <= TOLFRL) {
    isfz[3] = 0;
    return 0;
  }
  fv[3] = fv[0];
  const int s0 = isfz[0], s1 = isfz[1], prod = s0 * s1, entry = isfz[3];
  double xtry = xv[0], base = 0.0;
  enum { P0, P1, H, S, S1, R, B, Q, LINE } step;
  switch (entry) {
    case 0:
      for (int k = 2; k <= 3; k++) {
        copy_slot(xv, fv, hint, k, 1);
        isfz[k] = isfz[1];
      }
      if (s1 == 0) {
        if (s0 != 0) {
          step = P0;
        } else {
          isfz[3] = 1;
          step = H;
        }
      } else if (std::fabs(fv[1]) <= TOLFAB) {
        xv[0] = xv[1];
        isfz[3] = 0;
        return 0;
      } else if (prod == 1) {
        isfz[3] = 3;
        step = S;
      } else if (prod == -1) {
        step = B;
      } else {
        step = P1;
      }
      break;
    case 1: step = s0 != 0 ? P0 : H; break;
    case 2:
      if (prod == -1) {
        step = B;
      } else if (prod == 1) {
        isfz[3] = 3;
        step = S1;
      } else {
        step = R;
      }
      break;
    case 3:
      if (prod == -1)
        step = B;
      else if (prod == 1)
        step = S1;
      else if (std::fabs(hint[0]) + TOLFAB < std::fabs(hint[2]))
        step = LINE;
      else
        step = R;
      break;
    default: step = Q; break;
  }

  bool guard = false;  // safeguard G after H, S or R entered from state 3
  switch (step) {
    case P0:  // slot 0 is inside, slot 1 outside
    case P1: {
      if (step == P0) {
        copy_slot(xv, fv, hint, 2, 1);
        copy_slot(xv, fv, hint, 1, 0);
        isfz[1] = s0;
      } else {
        copy_slot(xv, fv, hint, 2, 0);
      }
      isfz[2] = 0;
      xtry = 1.0078125 * xv[1] - 0.0078125 * xv[2];
      isfz[3] = 2;
      break;
    }
    case LINE: {
      xtry = (xv[2] * hint[0] - xv[0] * hint[2]) / (hint[0] - hint[2]);
      xv[2] = xv[0];
      hint[2] = hint[0];
      break;
    }
    case R: {
      guard = entry == 3;
      double x0 = xv[0];
      xv[2] = xv[0];
      hint[2] = hint[0];
      isfz[3] = 3;
      xtry = 0.75 * xv[1] + 0.25 * x0;
      break;
    }
    case B: {
      isfz[3] = 4;
      if (xv[0] < xv[1]) {
        copy_slot(xv, fv, hint, 2, 1);
        isfz[2] = isfz[1];
        xv[1] = xv[0];
        fv[1] = fv[0];
      } else {
        copy_slot(xv, fv, hint, 2, 0);
        isfz[2] = isfz[0];
      }
      xtry = (xv[2] * fv[1] - xv[1] * fv[2]) / (fv[1] - fv[2]);
      isfz[1] = 0;
      break;
    }
    case Q: {
      const int s2 = isfz[2];
      bool accepted = false;
      if (s0 == s1) {
        double other = s0 == s2 ? xv[1] : xv[2];
        xtry = 0.5 * (xv[0] + other);
        accepted = true;
      } else {
        int e = std::fabs(fv[2]) < std::fabs(fv[1]) ? 2 : 1;
        if (fv[e] != fv[0]) {
          double t = (xv[0] * fv[e] - xv[e] * fv[0]) / (fv[e] - fv[0]);
          if (xv[1] < t && t < xv[2]) {
            xtry = t;
            accepted = true;
          }
        }
      }
      if (s0 == s2) {
        xv[2] = xv[0];
        fv[2] = fv[0];
      } else {
        xv[1] = xv[0];
        fv[1] = fv[0];
      }
      if (!accepted) xtry = (xv[2] * fv[1] - xv[1] * fv[2]) / (fv[1] - fv[2]);
      isfz[1] = s0;
      if (std::fabs(xtry) >= TOLFAB) {
        if (std::fabs(xv[1] - xv[2]) <= std::fabs(xtry) * TOLFRL) isfz[3] = 0;
      } else if (std::fabs(xtry - xv[2]) <= TOLFAB) {
        isfz[3] = 0;
      }
      break;
    }
    case S1:
    case S:
    case H: {
      guard = entry == 3;
      bool do_h = step == H;
      if (step == S1) {
        base = xv[1];
        if (std::fabs(fv[0]) < std::fabs(fv[1])) {
          base = xv[0];
          fv[1] = 0.5 * (fv[0] + fv[1]);
        }
      }
      if (!do_h) {
        double d = fv[0] - fv[1];
        if (std::fabs(d) <= TOLFAB) {
          do_h = true;
        } else {
          xtry = (xv[1] * fv[0] - fv[1] * xv[0]) / d;
          double nudge = std::fabs(base) * TOLSTP;
          if (std::fabs(fv[0]) >= std::fabs(fv[1])) {
            xtry += xv[1] > xv[0] ? nudge : -nudge;
          } else {
            xtry += xv[1] > xv[0] ? -nudge : nudge;
            copy_slot(xv, fv, hint, 1, 0);
          }
        }
      }
      if (do_h) {
        double h0 = hint[0], h1 = hint[1];
        if (h0 == 0.0) {
          if (h1 > 0.0) h0 = TOLSTP;
          if (h1 < 0.0) h0 = -TOLSTP;
          hint[0] = h0;
        } else if (h1 == 0.0) {
          h1 = h0 > 0.0 ? TOLSTP : -TOLSTP;
          hint[1] = h1;
        }
        double d = h0 - h1;
        if (std::fabs(d) <= TOLFAB) {
          xtry = -4.0 * xv[0];
          if (xtry == 0.0) xtry = 16.0;
        } else {
          xtry = (xv[1] * h0 - xv[0] * h1) / d;
          if (std::fabs(h0) < std::fabs(h1)) copy_slot(xv, fv, hint, 1, 0);
        }
      }
      break;
    }
  }
  if (guard) {
    double w = xv[2], x0 = xv[0];
    bool stands = w < x0 ? xtry >= xv[1] : xtry <= w;
    if (!stands) xtry = 0.5 * (w + xv[1]);
  }
  xv[0] = xtry;
  return 0;
}

int vxi_root_search(const std::function<int(double, double *)> &f, double lo, double hi,
                    double start0, double start1, bool quantile, double *result) {
  double xv[4] = {start0, start1, 0.0, 0.0}, fv[4] = {0.0, 0.0, 0.0, 0.0};
  double hint[4] = {0.0, 0.0, 0.0, 0.0};
  int isfz[4] = {0, 0, 0, 0};
  int code = 0;
  for (int i = 0; i < 2; i++) {
    double v = 0.0;
    code = f(xv[i], &v);
    if (code != 0 && code != VXERR_DIST_TRUNCATED) return code;
    fv[i] = v;
    isfz[i] = v > 0.0 ? 1 : -1;
    hint[i] = v > 0.0 ? xv[i] - lo : xv[i] - hi;
  }
  isfz[3] = 0;
  for (int calls = 0; calls < 20000; calls++) {
    rooter_(xv, fv, hint, isfz);
    if (isfz[3] == 0) {
      *result = xv[0];
      return quantile && code == VXERR_DIST_TRUNCATED ? 0 : code;
    }
    double x = xv[0];
    if (x < lo) {
      isfz[0] = 0;
      hint[0] = x - lo;
    } else if (x > hi) {
      isfz[0] = 0;
      hint[0] = x - hi;
    } else if (std::isnan(x)) {
      break;  // no further trial can be proposed
    } else {
      double v = 0.0;
      code = f(x, &v);
      if (code != 0 && code != VXERR_DIST_TRUNCATED) return code;
      fv[0] = v;
      isfz[0] = v > 0.0 ? 1 : -1;
      hint[0] = v > 0.0 ? x - lo : x - hi;
    }
  }
  *result = xv[0];
  return VXERR_DIST_ROOTER_ITERLIM;
}
