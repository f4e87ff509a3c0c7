// Reverse-communication root finder: secant steps on the values, a
// regula-falsi bracket with bisection when one end is replaced twice in a
// row, stepping back from unusable points, and secant steps on the caller's
// hint values where no value can be used.
#include "engine/solver/root_finder.h"

#include <cmath>

namespace {
// Tolerances held in single precision, used in double arithmetic.
const double TOLSTP = double(1e-7f);
const double TOLFRL = double(1e-14f);
const double TOLFAB = double(1e-17f);

struct Finder {
  double *xv, *fv, *hint;
  int32_t *isfz;
  int32_t instat;
  // 1-based slot access.
  double &X(int k) { return xv[k - 1]; }
  double &F(int k) { return fv[k - 1]; }
  double &H(int k) { return hint[k - 1]; }
  int32_t &S(int k) { return isfz[k - 1]; }
  int32_t &state() { return isfz[3]; }

  void finish(double c) {
    if (instat == 3 && ((X(1) > X(3) && c < X(2)) || (X(1) <= X(3) && c > X(3))))
      c = (X(2) + X(3)) / 2;
    X(1) = c;
  }
  void shift() {
    X(2) = X(1);
    F(2) = F(1);
    H(2) = H(1);
  }
  void restart(int k) {
    const int o = 3 - k;
    X(3) = X(o);
    F(3) = F(o);
    H(3) = H(o);
    S(3) = 0;
    X(2) = X(k);
    F(2) = F(k);
    H(2) = H(k);
    S(2) = S(k);
    X(1) = 1.0078125 * X(2) - 0.0078125 * X(3);
    state() = 2;
  }
  void retreat() {
    state() = 3;
    X(3) = X(1);
    H(3) = H(1);
    finish(0.75 * X(2) + 0.25 * X(1));
  }
  void hint_step() {
    if (H(1) == 0) {
      if (H(2) > 0)
        H(1) = TOLSTP;
      else if (H(2) < 0)
        H(1) = -TOLSTP;
    } else if (H(2) == 0) {
      H(2) = H(1) > 0 ? TOLSTP : -TOLSTP;
    }
    const double d = H(1) - H(2);
    if (std::fabs(d) <= TOLFAB) {
      double c = -4 * X(1);
      if (c == 0) c = 16;
      finish(c);
      return;
    }
    const double c = (H(1) * X(2) - H(2) * X(1)) / d;
    if (std::fabs(H(1)) < std::fabs(H(2))) shift();
    finish(c);
  }
  void secant() {
    double r = 0;
    if (instat != 0) {
      r = X(2);
      if (std::fabs(F(1)) < std::fabs(F(2))) {
        r = X(1);
        F(2) = 0.5 * F(2) + 0.5 * F(1);
      }
    }
    const double d = F(1) - F(2);
    if (std::fabs(d) <= TOLFAB) {
      hint_step();
      return;
    }
    double c = (F(1) * X(2) - F(2) * X(1)) / d;
    const double q = TOLSTP * std::fabs(r);
    if (std::fabs(F(1)) >= std::fabs(F(2))) {
      c += X(2) > X(1) ? q : -q;
      finish(c);
    } else {
      c += X(2) > X(1) ? -q : q;
      shift();
      finish(c);
    }
  }
  void bracket() {
    state() = 4;
    if (X(2) <= X(1)) {
      X(3) = X(1);
      F(3) = F(1);
      S(3) = S(1);
    } else {
      X(3) = X(2);
      F(3) = F(2);
      S(3) = S(2);
      X(2) = X(1);
      F(2) = F(1);
    }
    X(1) = (F(2) * X(3) - F(3) * X(2)) / (F(2) - F(3));
    S(2) = 0;
  }
  void bracketing_step() {
    double c = 0;
    bool accepted = false;
    if (S(1) == S(2)) {
      c = (X(1) + (S(1) == S(3) ? X(2) : X(3))) / 2;
      accepted = true;
    } else {
      const int t = std::fabs(F(3)) >= std::fabs(F(2)) ? 2 : 3;
      if (F(t) != F(1)) {
        c = (F(t) * X(1) - F(1) * X(t)) / (F(t) - F(1));
        accepted = X(2) < c && c < X(3);
      }
    }
    if (S(1) == S(3)) {
      X(3) = X(1);
      F(3) = F(1);
    } else {
      X(2) = X(1);
      F(2) = F(1);
    }
    if (!accepted) c = (F(2) * X(3) - F(3) * X(2)) / (F(2) - F(3));
    X(1) = c;
    if (std::fabs(c) >= TOLFAB) {
      if (std::fabs(X(2) - X(3)) <= TOLFRL * std::fabs(c)) state() = 0;
      S(2) = S(1);
    } else if (std::fabs(c - X(3)) <= TOLFAB) {
      state() = 0;
    }
  }

  void run() {
    instat = state();
    if (S(1) != 0 && std::fabs(F(1)) <= TOLFAB * (1 + std::fabs(X(1))) && F(1) <= TOLFRL) {
      state() = 0;
      return;
    }
    const int32_t iprod = S(1) * S(2);
    switch (instat) {
      case 0:
        X(3) = X(4) = X(2);
        F(3) = F(4) = F(2);
        H(3) = H(4) = H(2);
        S(3) = S(2);
        if (S(2) != 0 && std::fabs(F(2)) <= TOLFAB) {
          X(1) = X(2);
          state() = 0;
          return;
        }
        if (iprod == 1) {
          state() = 3;
          secant();
        } else if (iprod == -1) {
          bracket();
        } else if (S(2) != 0) {
          restart(2);
        } else if (S(1) != 0) {
          restart(1);
        } else {
          state() = 1;
          hint_step();
        }
        return;
      case 1:
        if (S(1) == 0)
          hint_step();
        else
          restart(1);
        return;
      case 2:
        if (iprod == -1) {
          bracket();
        } else if (iprod == 1) {
          state() = 3;
          secant();
        } else {
          retreat();
        }
        return;
      case 4:
        bracketing_step();
        return;
      default:
        if (iprod == -1) {
          bracket();
        } else if (iprod == 1) {
          secant();
        } else if (std::fabs(H(1)) + TOLFAB < std::fabs(H(3))) {
          const double c = (H(1) * X(3) - H(3) * X(1)) / (H(1) - H(3));
          X(3) = X(1);
          H(3) = H(1);
          X(1) = c;
        } else {
          retreat();
        }
        return;
    }
  }
};
}  // namespace

void rooter_(double *xv, double *fv, double *hint, int32_t *isfz) {
  Finder f{xv, fv, hint, isfz, 0};
  f.run();
}
