// Routines of one dual simplex iteration that work on small arrays: rejected
// leaving rows, the list of basic fixed structurals, the sign-normalised
// pivot row of dual phase 3 and the check of the entering column's pivot.
#pragma once

#include <vector>

struct glp_t;

// Rejected leaving positions: each is marked '3' in glp->rhsf and skipped
// by the row choice until all are released, which happens unrejcnt basis
// updates after the first rejection (5) or when the row choice runs out of
// rows.
struct dual_rejrows_t {
  std::vector<int> rows;
  int unrejcnt = 0;
};

// Rejects position i. Returns 1 without listing it when the list already
// holds `limit` positions (too many rejections: the iteration fails),
// else 0.
int dual_reject_row(glp_t *glp, dual_rejrows_t *rj, int i, int limit);
// Releases every rejected position (mark '1').
void vxi_unreject_allrow(glp_t *glp, dual_rejrows_t *rj);
// Counts one basis update; the fifth after a first rejection releases all.
void dual_rejrows_update(glp_t *glp, dual_rejrows_t *rj);

// Removes structural j from the list of basic fixed structurals (the last
// entry takes its place); returns 1 when it was listed, else 0.
int dual_fixlist_remove(std::vector<int> *fixlist, int j);

// Phase-3 form of the pivot row for the variables in cols: entries of
// magnitude <= droptol become 0; a free variable (status -3) gets -|a|; a
// variable at its lower bound (-1, or fixed: -4) when the leaving variable
// goes to its upper bound (toupper 1), or at its upper bound (-2) when it
// goes to its lower bound, gets -a. The ratio-test candidates are then
// exactly the entries below -pvteps.
void dual_pivrow_phase3(const int *cbas, int toupper, const double *alpha,
                        const std::vector<int> &cols, double droptol, double *alpha3);

// Verdict of the pivot check of the entering column: the column's pivot
// pivcoe against the pivot row's pivrowcoe, with `updates` basis updates
// since the last factorization.
enum {
  DUAL_PIVOT_OK = 0,       // accepted
  DUAL_PIVOT_REJECT = 1,   // refused on a fresh factorization: reject the row
  DUAL_PIVOT_REFACT = 2    // refused between factorizations: refactorize (WFACT_NUMERR)
};
// *raise receives the factor by which the LU pivot threshold is to be
// raised (0: none; 0.2 for a disagreement on a fresh factorization, 0.1
// for one between factorizations).
int dual_pivot_check(double pivcoe, double pivrowcoe, int updates, double pvteps, double pvtbig,
                     double cond2est, double *raise);

// Degeneracy of a phase-3 iteration whose entering variable has the
// phase-3 reduced cost d3 (negated at the upper bound): a step with
// d3 <= ceps, or a forced one, adds 1 to *degflag (degenerate iterations in
// a row), else *degflag becomes 0; d3 < ceps (after the absorption below)
// adds 1 to *toldeg. Under a perturbation a degenerate step moves d3 into
// the entering variable's cost shift: the return value is the amount to
// absorb (d3), else 0.
double dual_phase3_degenerate(double d3, double ceps, int forcedeg, int perturb, int *degflag,
                              double *toldeg);
