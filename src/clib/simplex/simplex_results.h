// Results read out of a simplex work record after a pass, in the record's
// own space: objective, values, slacks, duals, reduced costs, basis and
// iteration count, and forward and backward solves with its factorization.
// Each returns 0, or 1 when the record holds no usable result (a finished
// record ended optimal, infeasible or unbounded).
#pragma once

struct glp_t;
struct spvec_t;

int getObjective(glp_t *glp, double *obj);
int getSolution(glp_t *glp, double *x);
int getSlack(glp_t *glp, double *s);
int getDual(glp_t *glp, double *y);
int getReducedCost(glp_t *glp, double *d);
int getNumberIteration(glp_t *glp, double *iter);
int getBasis(glp_t *glp, int *basis);
// Also accept a record that ended infeasible-or-unbounded; the result is
// the LU layer's code.
int computeFtran(glp_t *glp, spvec_t *in, spvec_t *out);
int computeBtran(glp_t *glp, spvec_t *in, spvec_t *out);
