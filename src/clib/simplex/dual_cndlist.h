// Sorted candidate lists of infeasible basic positions for the dual row
// choice: a fresh sort after each factorization, incremental merges of the
// rows that turned infeasible in between, and the plain infeasibility count
// used when rows are chosen by full scans.
#pragma once

// Counters of the list between factorizations.
struct dual_cndlist_t {
  int cndpos = 0;      // cursor of the row choice into the list
  int rhscndmax = 20;  // rows that may turn infeasible between two merges
  int rhscndleft = 20; // what is left of rhscndmax
  int mergeleft = 0;   // merges allowed before a refactorization is requested
  int maxmerge = 0;    // refill value of mergeleft
};

// Sorts idx[0..count-1] by non-increasing score[idx[k]] (heap sort; equal
// scores keep no particular order).
void bisort(int count, int *idx, const double *score);

// rhscndleft = rhscndmax; mergeleft = maxmerge when refill; cndpos = 0.
void rhspar_reset(dual_cndlist_t *st, int refill);

// Fresh sorted list. Phase 1 (values = phase-1 basic values, tol = dual
// tolerance, bounds ignored) and phases 2/3 (values = basic values, tol =
// primal tolerance). marks get '0' listed / '1' feasible for every position.
// scores (m entries) must be zero on entry and are zero on return.
void rhssort_phase1(int m, int *list, char *marks, const double *values, const double *weights,
                    double tol, double *scores, int *len);
void rhssort_phase2(int m, int *list, char *marks, const double *values, const double *weights,
                    double tol, const int *rbas, const double *clb, const double *cub,
                    double *scores, int *len);

// Merges the positions that turned infeasible into the sorted list; rows no
// longer infeasible drop out. Rejected positions ('3') are left alone.
// scores and work (m entries each) must be zero on entry and are zero on
// return. Refills rhscndleft and resets cndpos (mergeleft unchanged).
void rhsmerg_phase1(dual_cndlist_t *st, int m, int *list, char *marks, const double *values,
                    const double *weights, double tol, double *scores, int *work, int *len);
void rhsmerg_phase2(dual_cndlist_t *st, int m, int *list, char *marks, const double *values,
                    const double *weights, double tol, const int *rbas, const double *clb,
                    const double *cub, double *scores, int *work, int *len);

// Number of infeasible positions (full-scan mode); list and marks untouched.
int rhsfull_phase1(int m, const double *values, double tol);
int rhsfull_phase2(int m, const double *values, double tol, const int *rbas, const double *clb,
                   const double *cub);
