// Row-wise copy of the constraint matrix for the dual simplex and the pivot
// row alpha_r = rho_r' A over the nonbasic variables, computed row by row
// from the nonzeros of rho_r.
#pragma once

#include <vector>

struct glp_t;

struct dual_rowcopy_t {
  int m = 0, n = 0;
  std::vector<int> beg;      // m+1 row starts
  std::vector<int> col;      // structural column of each entry
  std::vector<double> val;   // its coefficient
  std::vector<double> lcoef; // coefficient of row i's logical column n+i
  std::vector<char> mark;    // n+m work marks of the pivot row
};

// Builds the copy from the work record's columns (structural and logical).
void dual_rowcopy_build(const glp_t *glp, dual_rowcopy_t *rc);
// Pivot-row entries alpha[j] for the nonbasic variables j (status < 0) that
// meet a nonzero of rho; their indices go to cols (previous list cleared).
void dual_pivot_row(dual_rowcopy_t *rc, const int *status, const double *rho, double *alpha,
                    std::vector<int> &cols);
