// Bound-flipping ratio test of the dual simplex with Harris tolerances:
// passes breakpoints of boxed variables while the slope of the dual
// objective stays positive, then picks the largest pivot among the
// breakpoints inside the tolerance band.
#pragma once

#include <vector>

// One breakpoint candidate: variable, ratio |d_j|/|alpha_j| and |alpha_j|.
struct dual_cand_t {
  int j;
  double ratio;
  double abs_alpha;
};

// status: the cbas array (-1 at lower, -2 at upper, -3 free, >= 0 basic);
// alpha: pivot-row entries of the variables listed in cols; dir: +1 when
// the leaving variable goes to its upper bound, -1 to its lower bound;
// slope: its primal infeasibility. A group of breakpoints is passed only
// when the slope stays above ptol beyond it. Returns the entering variable, or -1
// when the dual is unbounded (the LP is infeasible). flips receives the
// boxed variables to move to their opposite bound.
int dual_ratio_test(const int *status, const double *lb, const double *ub, const double *d,
                    const double *alpha, const std::vector<int> &cols, int dir, double slope,
                    double dtol, double ptol, double inf, std::vector<dual_cand_t> &cands,
                    std::vector<int> &flips);
