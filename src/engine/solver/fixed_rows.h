// Solving a row for one variable fixed by it (the structural analyzer's
// numerical core) and the rounding helpers of integer values.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/tka_state.h"

// Evaluates the row at the variable's current value: returns the
// evaluator's code (0 success, 5 arithmetic error with its surrogate value),
// the value and the flatness hint.
using row_evaluator = std::function<int32_t(double *value, double *flatr)>;

// Bounds and kind of the variable a row is solved for; *x is the variable's
// value cell, which the evaluator reads.
struct fixed_var {
  double *x;
  double lower, upper;
  bool integer;
};

// Solves the row for the variable: nosoln 0 unique root, -1 root that the
// row does not tie down, 1 no solution; *var.x holds the root (or the last
// trial point) and *frow the row's value there.
void secslvrow_(tka_type *l, const fixed_var &var, const row_evaluator &eval,
                int32_t *numaritherrs, int32_t *nosoln, double *frow);
// Forward-difference partial derivative of the row (base value frow at the
// current point); nerr 1 when the moved point cannot be evaluated.
void cmprtlrow_(const fixed_var &var, const row_evaluator &eval, double frow, double *part,
                int32_t *nerr);
// Whether row j (1-based) may take variable i (1-based) in the transversal:
// 0 and 1 eligible, 2 not now (linear-only mode; try again), other not.
using transversal_check = std::function<int32_t(int32_t row, int32_t var)>;
// Maximum transversal of the row-variable structure (rows list their
// variables in icn(ip(j)..ip(j)+lenr(j)-1), 1-based); iperm(i) = row of
// variable i.  eligible decides each pairing; linterrupt when the host or
// the time limit stops the run.
void trnrec_(tka_type *l, int32_t *n, int32_t *m, int32_t *icn, int32_t *licn, int32_t *ip,
             int32_t *lenr, int32_t *iperm, int32_t *numnz, int32_t *rowpr, int32_t *nzarp,
             int32_t *lstcv, int32_t *nzout, logical32 *ltryagain, logical32 *linterrupt,
             const transversal_check &eligible);
double roundup_(double *dval);
double rounddown_(double *dval);
double nearestint_(double *dval);
