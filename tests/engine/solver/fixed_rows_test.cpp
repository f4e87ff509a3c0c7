// The root finder, solving a row for its fixed variable, the transversal
// and the rounding helpers, on rows given as small functions.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/solver/fixed_rows.h"
#include "sampling/distrib/distrib.h"
#include "solver_fixture.h"

namespace {

TEST(RootFinder, OppositeSignsBracketAtOnce) {
  double xv[4] = {0, 4, 0, 0}, fv[4] = {-2, 6, 0, 0}, hint[4] = {};
  int32_t isfz[4] = {-1, 1, 0, 0};
  rooter_(xv, fv, hint, isfz);
  EXPECT_EQ(isfz[3], 4);
  EXPECT_DOUBLE_EQ(xv[0], 1.0);  // regula falsi of (0,-2) and (4,6)
  EXPECT_EQ(xv[1], 0.0);
  EXPECT_EQ(xv[2], 4.0);
}

TEST(RootFinder, TinySecondStartValueIsTheRoot) {
  double xv[4] = {1, 3, 0, 0}, fv[4] = {5, 1e-18, 0, 0}, hint[4] = {};
  int32_t isfz[4] = {1, 1, 0, 0};
  rooter_(xv, fv, hint, isfz);
  EXPECT_EQ(isfz[3], 0);
  EXPECT_EQ(xv[0], 3.0);
}

TEST(RootFinder, EqualHintsOfUnusablePoints) {
  struct Case {
    double x1, h, next;
  } cases[] = {{2.0, 0.0, -8.0}, {0.0, 0.0, 16.0}, {-1.5, 3.0, 6.0}};
  for (auto c : cases) {
    double xv[4] = {c.x1, 7, 0, 0}, fv[4] = {}, hint[4] = {c.h, c.h, 0, 0};
    int32_t isfz[4] = {0, 0, 0, 0};
    rooter_(xv, fv, hint, isfz);
    EXPECT_EQ(isfz[3], 1);
    EXPECT_DOUBLE_EQ(xv[0], c.next) << c.x1;
  }
}

TEST(RootFinder, SameSignTwiceInTheBracketBisects) {
  // Bracket [0, 4] with f(0) = -2, f(4) = 6; new point 1 with value -1
  // (sign of the previous iterate set to -1).
  double xv[4] = {1, 0, 4, 0}, fv[4] = {-1, -2, 6, 0}, hint[4] = {};
  int32_t isfz[4] = {-1, -1, 1, 4};
  rooter_(xv, fv, hint, isfz);
  // Point 1 replaces the negative end 0; the midpoint of 1 and the kept
  // end 4.
  EXPECT_DOUBLE_EQ(xv[0], 2.5);
  EXPECT_EQ(xv[1], 1.0);
  EXPECT_EQ(xv[2], 4.0);
}

TEST(RootFinder, NarrowBracketEndsTheSearch) {
  double xv[4] = {1.0, 1.0 - 1e-16, 1.0 + 1e-16, 0}, fv[4] = {3e-10, -1e-9, 1e-9, 0}, hint[4] = {};
  int32_t isfz[4] = {1, -1, 1, 4};
  rooter_(xv, fv, hint, isfz);
  EXPECT_EQ(isfz[3], 0);
}

TEST(RootFinder, FindsTheRootOfACubic) {
  auto f = [](double x) { return x * x * x - 2 * x - 5; };
  double xv[4] = {1, 1.2, 0, 0}, fv[4] = {f(1), f(1.2), 0, 0}, hint[4] = {};
  int32_t isfz[4] = {fv[0] < 0 ? -1 : 1, fv[1] < 0 ? -1 : 1, 0, 0};
  int rounds = 0;
  do {
    rooter_(xv, fv, hint, isfz);
    fv[0] = f(xv[0]);
    isfz[0] = fv[0] < 0 ? -1 : 1;
  } while (isfz[3] != 0 && ++rounds < 120);
  EXPECT_LT(rounds, 120);
  EXPECT_NEAR(xv[0], 2.0945514815423265, 1e-12);
}

TEST(Rounding, Helpers) {
  struct Case {
    double in, up, down, near;
  } cases[] = {
      {2.2, 3, 2, 2},           {-2.5, -2, -3, -3},        {2.5, 3, 2, 3},
      {1e12, 2147483640, 2147483640, 2147483640},
      {-1e12, -2147483640, -2147483640, -2147483640},     {4.0, 4, 4, 4},
      {-2147483640, -2147483640, -2147483640, -2147483640},
  };
  for (auto c : cases) {
    double v = c.in;
    EXPECT_EQ(roundup_(&v), c.up) << c.in;
    EXPECT_EQ(rounddown_(&v), c.down) << c.in;
    EXPECT_EQ(nearestint_(&v), c.near) << c.in;
  }
}

class FixedRows : public SolverState {
 protected:
  double x = 0;
  int evaluations = 0;
  // A row as a function of the variable's value.
  row_evaluator row(std::function<double(double)> f) {
    return [this, f](double *value, double *flatr) {
      ++evaluations;
      *flatr = 0;
      *value = f(x);
      return 0;
    };
  }
  int32_t solve(std::function<double(double)> f, double lo, double up, bool integer,
                double start, double *frow = nullptr) {
    x = start;
    evaluations = 0;
    int32_t naerr = -1, nosoln = -9;
    double fr = 0;
    secslvrow_(l, {&x, lo, up, integer}, row(f), &naerr, &nosoln, &fr);
    if (frow != nullptr) *frow = fr;
    EXPECT_EQ(naerr, 0);
    return nosoln;
  }
};

TEST_F(FixedRows, VariableMinusConstantIsGuessed) {
  double fr = 1;
  EXPECT_EQ(solve([](double v) { return v - 5; }, 0, 1e30, false, 0, &fr), 0);
  EXPECT_EQ(x, 5.0);
  EXPECT_EQ(fr, 0.0);
  // Start, the two guess evaluations and the first uniqueness probe.
  EXPECT_EQ(evaluations, 4);
}

TEST_F(FixedRows, RowThatDoesNotDependOnTheVariable) {
  EXPECT_EQ(solve([](double) { return 0.0; }, -10, 10, false, 2, nullptr), -1);
  EXPECT_EQ(x, 2.0);
}

TEST_F(FixedRows, NonZeroConstantRowHasNoSolution) {
  EXPECT_EQ(solve([](double) { return 3.0; }, -10, 10, false, 1), 1);
}

TEST_F(FixedRows, EmptyIntegerRangeEvaluatesNothing) {
  EXPECT_EQ(solve([](double v) { return v; }, 0.3, 0.7, true, 0.5), 1);
  EXPECT_EQ(evaluations, 0);
}

TEST_F(FixedRows, IntegralityOfTheRoot) {
  EXPECT_EQ(solve([](double v) { return 2 * v - 5; }, 0, 10, true, 0), 1);  // root 2.5
  EXPECT_EQ(solve([](double v) { return v - 3.0000000000001; }, 0, 10, true, 0), 0);
  EXPECT_EQ(x, 3.0000000000001);  // accepted as it is, not rounded
}

TEST_F(FixedRows, NonlinearRowsAreSolvedBySearch) {
  struct Case {
    std::function<double(double)> f;
    double lo, up, start, root;
  } cases[] = {
      {[](double v) { return v * v - 2; }, 0, 10, 1, std::sqrt(2.0)},
      {[](double v) { return std::exp(v) - 3; }, -5, 5, 0, std::log(3.0)},
      {[](double v) { return v * v * v + v - 10; }, -1e30, 1e30, -3, 2.0},
  };
  for (const auto &c : cases) {
    double fr = 1;
    EXPECT_EQ(solve(c.f, c.lo, c.up, false, c.start, &fr), 0) << c.root;
    EXPECT_NEAR(x, c.root, 1e-9);
    EXPECT_NEAR(fr, 0.0, 1e-9);
  }
}

TEST_F(FixedRows, FreeVariableMarkSearchesEverywhere) {
  // Lower 0 and upper -fpmax mark a free variable: the root -4 is allowed.
  EXPECT_EQ(solve([](double v) { return 2 * v + 8; }, 0, -1e307, false, 1), 0);
  EXPECT_NEAR(x, -4.0, 1e-12);
}

TEST_F(FixedRows, ArithmeticErrorsAreCountedAndAvoided) {
  x = 4;
  int32_t naerr = 0, nosoln = -9;
  double fr = 0;
  row_evaluator logrow = [this](double *value, double *flatr) {
    *flatr = 0;
    if (x <= 0) {
      *value = 0;
      return 5;
    }
    *value = std::log(x) - 1;
    return 0;
  };
  secslvrow_(l, {&x, -10, 10, false}, logrow, &naerr, &nosoln, &fr);
  EXPECT_EQ(nosoln, 0);
  EXPECT_NEAR(x, std::exp(1.0), 1e-9);
  EXPECT_GE(naerr, 1);  // the guess evaluates at 0
}

TEST_F(FixedRows, PartialDerivative) {
  x = 3;
  double part = 0;
  int32_t nerr = -1;
  cmprtlrow_({&x, -10, 10, false}, row([](double v) { return 4 * v - 1; }), 11.0, &part, &nerr);
  EXPECT_EQ(nerr, 0);
  EXPECT_DOUBLE_EQ(part, 4.0);
  EXPECT_EQ(x, 3.0);
  row_evaluator failing = [](double *, double *) { return 5; };
  cmprtlrow_({&x, -10, 10, false}, failing, 11.0, &part, &nerr);
  EXPECT_EQ(nerr, 1);
  EXPECT_EQ(x, 3.0);
}

TEST_F(FixedRows, TransversalStopsAtMinOfRowsAndVariables) {
  // Rows: 1 {1,2}, 2 {1}, 3 {2}; two variables.
  std::vector<int32_t> icn = {1, 2, 1, 2}, ip = {1, 3, 4}, lenr = {2, 1, 1};
  int32_t n = 2, m = 3, licn = 4, numnz = 0;
  std::vector<int32_t> iperm(2), rowpr(3), nzarp(3), lstcv(2), nzout(3);
  logical32 again = TKA_TRUE, interrupted = TKA_TRUE;
  std::vector<std::pair<int32_t, int32_t>> asked;
  trnrec_(l, &n, &m, icn.data(), &licn, ip.data(), lenr.data(), iperm.data(), &numnz,
          rowpr.data(), nzarp.data(), lstcv.data(), nzout.data(), &again, &interrupted,
          [&](int32_t j, int32_t i) {
            asked.emplace_back(j, i);
            return 0;
          });
  EXPECT_EQ(numnz, 2);
  EXPECT_FALSE(tka_true(again));
  EXPECT_FALSE(tka_true(interrupted));
  // Row 1 takes variable 1, row 2 takes it over by an augmenting path and
  // row 1 moves to variable 2; row 3 is never examined.
  EXPECT_EQ(iperm[0], 2);
  EXPECT_EQ(iperm[1], 1);
  for (auto [j, i] : asked) EXPECT_NE(j, 3);
}

TEST_F(FixedRows, TransversalHonoursEligibility) {
  // Rows: 1 {1,2}, 2 {1,2}; variable 2 is not eligible (linear-only mode).
  std::vector<int32_t> icn = {1, 2, 1, 2}, ip = {1, 3}, lenr = {2, 2};
  int32_t n = 2, m = 2, licn = 4, numnz = 0;
  std::vector<int32_t> iperm(2), rowpr(2), nzarp(2), lstcv(2), nzout(2);
  logical32 again = TKA_FALSE, interrupted = TKA_FALSE;
  trnrec_(l, &n, &m, icn.data(), &licn, ip.data(), lenr.data(), iperm.data(), &numnz,
          rowpr.data(), nzarp.data(), lstcv.data(), nzout.data(), &again, &interrupted,
          [](int32_t, int32_t i) { return i == 2 ? 2 : 0; });
  EXPECT_EQ(numnz, 1);
  EXPECT_TRUE(tka_true(again));
  EXPECT_EQ(iperm[0], 1);
  EXPECT_EQ(iperm[1], 0);
}

TEST_F(FixedRows, TransversalOfAChain) {
  // Rows: 1 {1}, 2 {1,2}, 3 {2,3}, 4 {3,4}: a perfect matching on the diagonal.
  std::vector<int32_t> icn = {1, 1, 2, 2, 3, 3, 4}, ip = {1, 2, 4, 6}, lenr = {1, 2, 2, 2};
  int32_t n = 4, m = 4, licn = 7, numnz = 0;
  std::vector<int32_t> iperm(4), rowpr(4), nzarp(4), lstcv(4), nzout(4);
  logical32 again = TKA_FALSE, interrupted = TKA_FALSE;
  trnrec_(l, &n, &m, icn.data(), &licn, ip.data(), lenr.data(), iperm.data(), &numnz,
          rowpr.data(), nzarp.data(), lstcv.data(), nzout.data(), &again, &interrupted,
          [](int32_t, int32_t) { return 1; });
  EXPECT_EQ(numnz, 4);
  EXPECT_EQ(iperm, (std::vector<int32_t>{1, 2, 3, 4}));
}

}  // namespace
